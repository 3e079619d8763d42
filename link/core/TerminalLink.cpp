/*
 * Keeps one port handle and passes each operation to mComms, using mCommsFailed to remember
 * whether the link broke. Open comes first; SendCmd and Poll then move data, and a failure in
 * either goes through LinkLost, which closes the port.
 */
#include "link/core/TerminalLink.h"

namespace qarn::link {

TerminalLink::TerminalLink(KelvaneComms& Comms, IMessageSink& Messages)
    : mComms(Comms), mMessages(Messages)
{}

TerminalLink::~TerminalLink()
{
    if (mComms.IsOpen(mPortHandle)) mComms.CloseCommPort(mPortHandle, false);
}

bool TerminalLink::Open(const std::string& PortName)
{
    mPortHandle = mComms.OpenCommPort(PortName);
    // The steps stop at the first failure. The time-out step receives the outcome of the previous
    // attempt, so mCommsFailed is updated only afterwards.
    const bool Ok = mPortHandle >= 1 && mComms.ConfigCommPorts(mPortHandle) != 0 &&
                    mComms.ConfigCommTimeouts(mPortHandle, 0, !mCommsFailed) != 0;
    mCommsFailed = !Ok;
    return Ok;
}

bool TerminalLink::SendCmd(std::string_view Cmd, bool ShowErrors)
{
    // Empty text counts as sent even without a port, so it never triggers LinkLost.
    if (Cmd.empty()) return true;
    if (mComms.WriteCommPort(mPortHandle, Cmd, ShowErrors) != 0) return true;
    LinkLost();
    return false;
}

bool TerminalLink::SendKeyStroke(int KeyAscii)
{
    // Only the low byte is sent: 0x141 goes out as 0x41.
    const char Key = static_cast<char>(KeyAscii & 0xFF);
    return SendCmd(std::string_view(&Key, 1));
}

TerminalLink::PollResult TerminalLink::Poll(std::string& Chunk)
{
    // After a loss the port is gone: nothing more to read and nothing more to report.
    if (!mComms.IsOpen(mPortHandle)) return PollResult::Nothing;
    int Count = 0;
    if (mComms.ReadCommPort(mPortHandle, Chunk, Count) == 0) {
        // Fetched before LinkLost closes the port it is asked about.
        const std::string Reason = mComms.LastError(mPortHandle);
        mMessages.ShowMessage(
            "An Error has occurred while attempting to read from the comm "
            "port. Error text is" +
                (Reason.empty() ? std::string("the link was lost") : Reason),
            false);
        LinkLost();
        return PollResult::Lost;
    }
    return Count > 0 ? PollResult::Received : PollResult::Nothing;
}

void TerminalLink::LinkLost()
{
    mCommsFailed = true;
    // Released at once, quietly: the port is free for the next connection.
    if (mComms.IsOpen(mPortHandle)) mComms.CloseCommPort(mPortHandle, false);
}

void TerminalLink::CloseConnection()
{
    // The second argument is false after a loss and true otherwise.
    mComms.CloseCommPort(mPortHandle, !mCommsFailed);
}

}  // namespace qarn::link
