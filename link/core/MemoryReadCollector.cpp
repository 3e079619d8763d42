#include "link/core/MemoryReadCollector.h"

#include "compiler/NoCase.h"
#include "link/core/CommandTexts.h"

namespace qarn::link {

std::size_t FindReplyEnd(std::string_view Reply, std::size_t From)
{
    for (std::size_t At = From; At + kMemoryReplyEnd.size() <= Reply.size(); ++At)
        if (EqualsNoCase(Reply.substr(At, kMemoryReplyEnd.size()), kMemoryReplyEnd))
            return At + kMemoryReplyEnd.size();
    return std::string_view::npos;
}

MemoryReadCollector::MemoryReadCollector(ProgramVariableList& List, IVariablesView& View,
                                         std::chrono::milliseconds Timeout)
    : mList(List), mView(View), mTimeout(Timeout)
{}

bool MemoryReadCollector::CanStart()
{
    if (!mTerm) {
        mView.ShowMessage(kTerminalNotOpen);
        return false;
    }
    if (!mTerm->IsDebugging()) {
        mView.ShowMessage(kNotInDebugMode);
        return false;
    }
    if (mList.State == ProgramVariableList::Status::Stale) {
        mView.ShowMessage(kCompileFirst);
        return false;
    }
    if (!mList.CanRead()) return false;
    if (mTerm->ScreenOff()) {
        // Only one refresh talks to the controller at a time.
        mView.ShowMessage(
            "Another variables window is reading values from the Kelvane. Press "
            "Refresh again when it has finished.");
        return false;
    }
    return true;
}

void MemoryReadCollector::StartRefresh(LinkClock::time_point Now)
{
    if (IsRefreshing() || !CanStart()) return;
    for (ProgramVariable& Variable : mList.Variables) Variable.HasValue = false;
    mReply.clear();
    mTerm->SetScreenOff(true);
    mView.RefreshRunning(true);
    ReadFrom(0, Now);
}

// Sends the read of the first variable with a storage address from Index on; the refresh ends
// when there is none left.
void MemoryReadCollector::ReadFrom(std::size_t Index, LinkClock::time_point Now)
{
    while (Index < mList.Variables.size() && !mList.Variables[Index].Address) ++Index;
    if (Index >= mList.Variables.size()) {
        EndRefresh(true, true);
        return;
    }
    mCurrent = Index;
    mDeadline = Now + mTimeout;
    IMemoryReadTerminal* Term = mTerm;
    if (!Term->SendCmd(MemoryRead(static_cast<unsigned>(*mList.Variables[Index].Address))) &&
        IsRefreshing())
        ConnectionLost();
}

void MemoryReadCollector::CharsReceived(std::string_view Text, LinkClock::time_point Now)
{
    if (!IsRefreshing()) return;
    const std::size_t From =
        mReply.size() >= kMemoryReplyEnd.size() ? mReply.size() - kMemoryReplyEnd.size() + 1 : 0;
    mReply.append(Text);
    if (FindReplyEnd(mReply, From) == std::string::npos) return;
    ReplyComplete(Now);
}

void MemoryReadCollector::ReplyComplete(LinkClock::time_point Now)
{
    ProgramVariable& Variable = mList.Variables[*mCurrent];
    Variable.Sym.SetDebugValue(mReply);
    Variable.HasValue = true;
    // What followed the reply's end in the same chunk belongs to no read: one is outstanding
    // at a time.
    mReply.clear();
    ReadFrom(*mCurrent + 1, Now);
}

std::optional<LinkClock::time_point> MemoryReadCollector::Tick(LinkClock::time_point Now)
{
    if (!IsRefreshing()) return std::nullopt;
    if (Now < mDeadline) return mDeadline;
    const std::string Name = mList.Variables[*mCurrent].Sym.Name;
    EndRefresh(true, true,
               "No reply from the Kelvane to the memory read of " + Name +
                   ". The refresh has been stopped.");
    return std::nullopt;
}

void MemoryReadCollector::ConnectionLost()
{
    if (IsRefreshing())
        EndRefresh(true, true, "The link to the Kelvane was lost. The refresh has been stopped.");
    mTerm = nullptr;
}

void MemoryReadCollector::TerminalClosing()
{
    mTerm = nullptr;
    if (IsRefreshing()) EndRefresh(false, true);
}

void MemoryReadCollector::WindowClosing()
{
    if (IsRefreshing()) EndRefresh(true, false);
}

void MemoryReadCollector::EndRefresh(bool GiveScreenBack, bool Show, const std::string& Message)
{
    mCurrent.reset();
    mReply.clear();
    if (GiveScreenBack && mTerm) mTerm->SetScreenOff(false);
    if (!Show) return;
    mView.FillVariableList();
    mView.RefreshRunning(false);
    if (!Message.empty()) mView.ShowMessage(Message);
}

}  // namespace qarn::link
