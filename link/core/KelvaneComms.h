// The serial port module: opens a port by name, sets the line to 9600 baud 8N1, makes reads
// return at once, reads, writes and closes. It shows its own failures through the message sink
// and hands the caller plain results; it never throws. Handles are small positive numbers; -1
// (or any number that names no open port) is "no port", with which reads and writes do nothing.
#pragma once

#include "link/core/ISerialPort.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qarn::link {

// Where the link's messages go: a modal message box with the default title and an OK button.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& Text, bool CriticalIcon) = 0;
};

using SerialPortFactory = std::function<std::unique_ptr<ISerialPort>()>;

class KelvaneComms {
public:
    static constexpr int kNoPort = -1;
    static constexpr std::size_t kReadBufferSize = 12000;

    KelvaneComms(IMessageSink& Messages, SerialPortFactory MakePort);
    ~KelvaneComms();

    // The handle (1 or more), or a failure code from -12 to -1 (0 after an unexpected failure).
    int OpenCommPort(const std::string& PortName);
    // 9600 baud, 8 data bits, no parity, one stop bit, flag word masked to 0x3601. Non-zero on
    // success; -1 after an unexpected failure.
    int ConfigCommPorts(int Handle);
    // Restore 0: save the port's time-outs and make reads return at once. Any other value: put
    // back the values saved from this same handle.
    int ConfigCommTimeouts(int Handle, int Restore, bool ShowErrors);
    // Up to 12000 bytes that have arrived, NULs included. Non-zero when the read succeeded (also
    // with 0 bytes); 0 when the link failed or there is no port (Text and BytesRead then kept).
    int ReadCommPort(int Handle, std::string& Text, int& BytesRead);
    // The number of bytes written; 0 on failure (with a message unless ShowErrors is false) or
    // with no port (silently).
    int WriteCommPort(int Handle, std::string_view Text, bool ShowErrors = true);
    // Bytes written to the port but not yet sent on the wire (0 with no port).
    std::size_t OutputPending(int Handle) const;
    // Drain, restore the time-outs, close; every step runs even after a failed one.
    void CloseCommPort(int Handle, bool ShowErrors);

    bool IsOpen(int Handle) const { return Port(Handle) != nullptr; }
    // A few words on the port's last failure ("" when there is no such port).
    std::string LastError(int Handle) const;

    // The line flags the configuration keeps (binary, XON/XOFF input, error char, RTS control).
    static constexpr std::uint32_t kKeptLineFlags = 0x3601;

private:
    ISerialPort* Port(int Handle) const;
    int SaveAndSetTimeouts(int Handle, ISerialPort& Port, bool ShowErrors);
    int RestoreTimeouts(int Handle, ISerialPort& Port, bool ShowErrors);
    void Show(const std::string& Text, bool Critical = false);

    IMessageSink& mMessages;
    SerialPortFactory mMakePort;
    std::map<int, std::unique_ptr<ISerialPort>> mPorts;
    int mNextHandle = 1;
    // The time-outs a connection found on its port, put back when that connection closes.
    struct SavedTimeouts {
        PortTimeouts Values;
        bool Saved = false;
        int Handle = kNoPort;  // the handle they were read from
    } mSavedTimeouts;
};

}  // namespace qarn::link
