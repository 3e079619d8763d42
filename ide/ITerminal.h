// The terminal window as the main window sees it: what the main window asks of it and the events
// it raises back. The controller link's terminal implements ITerminal and reports to the
// ITerminalEvents it was created with.
#pragma once

#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

namespace qarn {

class ITerminalEvents {
public:
    virtual ~ITerminalEvents() = default;
    // The serial link is open and configured and the connection start has been sent.
    virtual void ConnectionInitOK() = 0;
    // A read or write on the link failed.
    virtual void ConnectionLost() = 0;
    // The terminal closes, or could not open its link; the main window then closes it.
    virtual void FormClosing() = 0;
    // The user double-clicked a "[" on the screen: the (normally four hexadecimal) characters
    // that follow it.
    virtual void SyncToCodeLine(const QString& AddressHex) = 0;
    // A download has started (true) or ended in any way (false).
    virtual void DownloadRunning(bool Running) = 0;
};

class ITerminal {
public:
    virtual ~ITerminal() = default;
    // The terminal's window (a child window of the main window's frame); the main window shows
    // it, gives it the focus and closes it. It is deleted when it closes.
    virtual QWidget* Window() = 0;
    // Opens the serial port by name; the outcome arrives as ConnectionInitOK or FormClosing.
    virtual void OpenConnection(const QString& PortName) = 0;
    // Sends a program file (full path) to the controller line by line; returns at once, the
    // download goes on in the terminal's timer (DownloadRunning tells its start and end).
    virtual void DownloadSource(const QString& FileName) = 0;
};

// Creates a terminal window in the main window's frame, reporting to Events.
using TerminalFactory = std::function<ITerminal*(QMdiArea* Frame, ITerminalEvents& Events)>;

}  // namespace qarn
