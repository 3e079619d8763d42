// One refresh of the variables window: while the controller stands at its debug prompt, reads
// each variable's memory through the terminal, one read at a time ("M" hhhh CR, then wait for
// the reply's end "-> " ESC "[D"), and lets each variable's symbol format its reply. The
// terminal's screen is switched off for the refresh (the replies come here instead) and given
// back however the refresh ends.
#pragma once

#include "link/core/DownloadSequencer.h"
#include "link/core/ProgramVariables.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::link {

// What a refresh needs of the terminal.
class IMemoryReadTerminal {
public:
    virtual ~IMemoryReadTerminal() = default;
    // The screen ends with the controller's debug prompt.
    virtual bool IsDebugging() = 0;
    // Received text goes to the listeners instead of the screen.
    virtual bool ScreenOff() = 0;
    virtual void SetScreenOff(bool Off) = 0;
    // Writes Cmd to the port; false when the write failed (the terminal then reports its link
    // as lost, which may arrive here as ConnectionLost before this returns).
    virtual bool SendCmd(const std::string& Cmd) = 0;
};

// What a refresh shows in its window.
class IVariablesView {
public:
    virtual ~IVariablesView() = default;
    // A message box (OK button, default title).
    virtual void ShowMessage(const std::string& Text) = 0;
    // True while a refresh runs: hourglass and "Refreshing........"; false after it.
    virtual void RefreshRunning(bool Running) = 0;
    // The values have changed: list them again.
    virtual void FillVariableList() = 0;
};

inline constexpr const char* kTerminalNotOpen = "Terminal Window is not open";
inline constexpr const char* kNotInDebugMode =
    "Note: Kelvane is not in debug mode. Variable Values cannot be gathered";

class MemoryReadCollector {
public:
    // The controller answers a memory read in well under a second; a reply that has not ended
    // after this long will not come.
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    MemoryReadCollector(ProgramVariableList& List, IVariablesView& View,
                        std::chrono::milliseconds Timeout = kDefaultTimeout);

    // The terminal whose replies this window takes, or none.
    void SetTerminal(IMemoryReadTerminal* Terminal) { mTerm = Terminal; }
    IMemoryReadTerminal* Terminal() const { return mTerm; }

    // Starts a refresh, or says why it cannot. Ignored while this window's refresh runs.
    void StartRefresh(LinkClock::time_point Now);
    // A chunk the terminal received while its screen was off.
    void CharsReceived(std::string_view Text, LinkClock::time_point Now);
    // Ends a read that has waited too long. The time of the next check, or nothing when no
    // refresh runs.
    std::optional<LinkClock::time_point> Tick(LinkClock::time_point Now);

    // The terminal's link failed: the refresh ends and the terminal is forgotten.
    void ConnectionLost();
    // The terminal closes: the refresh ends and the terminal is forgotten.
    void TerminalClosing();
    // The window closes: the refresh ends without showing anything.
    void WindowClosing();

    bool IsRefreshing() const { return mCurrent.has_value(); }
    // The variable whose read is outstanding (0-based), if any.
    std::optional<std::size_t> Current() const { return mCurrent; }

private:
    bool CanStart();
    void ReadFrom(std::size_t Index, LinkClock::time_point Now);
    void ReplyComplete(LinkClock::time_point Now);
    // Ends the refresh: the terminal's screen back, the pointer and caption back, and the values
    // read so far listed; then Message, when there is one.
    void EndRefresh(bool GiveScreenBack, bool Show, const std::string& Message = {});

    ProgramVariableList& mList;
    IVariablesView& mView;
    std::chrono::milliseconds mTimeout;
    IMemoryReadTerminal* mTerm = nullptr;
    std::optional<std::size_t> mCurrent;
    std::string mReply;
    LinkClock::time_point mDeadline{};
};

// The position just after the end of a memory-read reply ("-> " ESC "[D", letters in any case)
// in Reply, searching from From; npos when it is not there yet.
std::size_t FindReplyEnd(std::string_view Reply, std::size_t From = 0);

}  // namespace qarn::link
