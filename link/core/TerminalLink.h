// One terminal's serial link: the port handle, the open and configuration steps, the writes of
// commands and keystrokes, the poll's read, and what a lost link does. A lost link (a failed
// write or read) is told to the user once, and the port is released at once so that it can be
// opened again; later writes and reads find no port and fail silently.
#pragma once

#include "link/core/KelvaneComms.h"

#include <string>
#include <string_view>

namespace qarn::link {

class TerminalLink {
public:
    TerminalLink(KelvaneComms& Comms, IMessageSink& Messages);
    ~TerminalLink();
    TerminalLink(const TerminalLink&) = delete;
    TerminalLink& operator=(const TerminalLink&) = delete;

    // Opens and configures the port (9600 8N1, reads that return at once); false when it could
    // not be opened or configured (the comms module has shown why).
    bool Open(const std::string& PortName);
    // Writes the text unchanged; false when nothing was sent (no port, or the link was lost).
    // ShowErrors false leaves telling the user to the caller (the download says how far it got).
    bool SendCmd(std::string_view Cmd, bool ShowErrors = true);
    // Bytes written but not yet on the wire.
    std::size_t OutputPending() const { return mComms.OutputPending(mPortHandle); }
    bool SendKeyStroke(int KeyAscii);

    enum class PollResult { Nothing, Received, Lost };
    // Takes what has arrived. Lost only for the read that found the link gone.
    PollResult Poll(std::string& Chunk);

    // Closes the port (the window's unloading); after a failed link it shows nothing.
    void CloseConnection();

    bool CommsFailed() const { return mCommsFailed; }
    bool HasPort() const { return mComms.IsOpen(mPortHandle); }
    int PortHandle() const { return mPortHandle; }

private:
    void LinkLost();

    KelvaneComms& mComms;
    IMessageSink& mMessages;
    int mPortHandle = KelvaneComms::kNoPort;
    bool mCommsFailed = false;
};

}  // namespace qarn::link
