#include "link/core/DownloadSequencer.h"

#include "link/core/CommandTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qarn::link {

namespace {

constexpr int kProgressEvery = 25;

// The whole file, or nothing with the reason in Failure.
std::optional<std::string> ReadProgramFile(const std::string& FileName, std::string& Failure)
{
    std::error_code Code;
    if (std::filesystem::is_directory(FileName, Code)) {
        Failure = std::strerror(EISDIR);
        return std::nullopt;
    }
    std::ifstream In(FileName, std::ios::binary);
    if (!In) {
        Failure = std::strerror(errno != 0 ? errno : ENOENT);
        return std::nullopt;
    }
    std::ostringstream Data;
    Data << In.rdbuf();
    if (In.bad()) {
        Failure = std::strerror(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    return std::move(Data).str();
}

}  // namespace

LinkClock::duration DownloadPacing::WireTime(std::size_t Count) const
{
    using namespace std::chrono;
    if (BaudRate <= 0) return LinkClock::duration::zero();
    const auto Bits = static_cast<long long>(Count) * BitsPerCharacter;
    return duration_cast<LinkClock::duration>(nanoseconds(Bits * 1'000'000'000LL / BaudRate));
}

std::vector<std::string> SplitProgramLines(std::string_view Data)
{
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    while (Start < Data.size()) {
        const std::size_t End = Data.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Lines.emplace_back(Data.substr(Start));
            break;
        }
        Lines.emplace_back(Data.substr(Start, End - Start));
        Start = End + 1;
        if (Data[End] == '\r' && Start < Data.size() && Data[Start] == '\n') ++Start;
    }
    return Lines;
}

DownloadSequencer::DownloadSequencer(IDownloadLink& Link, DownloadPacing Pacing)
    : mLink(Link), mPacing(Pacing)
{}

bool DownloadSequencer::Start(const std::string& FileName, LinkClock::time_point Now)
{
    if (IsRunning()) {
        mLink.ShowMessage(
            "A download is already running. Wait until it has finished before starting another.");
        return false;
    }
    std::string Failure;
    const std::optional<std::string> Data = ReadProgramFile(FileName, Failure);
    if (!Data) {
        mOutcome = Outcome::Unreadable;
        mLink.ShowMessage("Error Dowloading file. Error text is: " + Failure);
        return false;
    }
    mLines = SplitProgramLines(*Data);
    mLineCount = static_cast<int>(mLines.size());
    mNextLine = 0;
    mLinesSent = 0;
    mUnwritten.clear();
    mOutcome = Outcome::None;
    mWireFree = Now;
    mDueAt = Now;
    mStep = Step::Stop;
    mLink.DownloadRunning(true);
    Tick(Now);
    return true;
}

std::optional<LinkClock::time_point> DownloadSequencer::Tick(LinkClock::time_point Now)
{
    if (mStep == Step::Idle) return std::nullopt;
    if (!mInTick && Now >= mDueAt) {
        mInTick = true;
        Run(Now);
        mInTick = false;
    }
    if (mStep == Step::Idle) return std::nullopt;
    return mDueAt;
}

void DownloadSequencer::Cancel()
{
    if (mStep == Step::Idle) return;
    mStep = Step::Idle;
    mOutcome = Outcome::Cancelled;
    mUnwritten.clear();
    mLines.clear();
    mLink.DownloadRunning(false);
}

void DownloadSequencer::Run(LinkClock::time_point Now)
{
    switch (mStep) {
        case Step::Stop:
            Send(kDownloadStop, false, Step::Load, mPacing.PreLoadWait, Now);
            break;
        case Step::Load:
            mLink.WriteToScreen(
                "\x1b"
                "cDownloading Program to Kelvane......");
            Send(kDownloadLoad, false, Step::Line, mPacing.LineMargin, Now);
            break;
        case Step::Line:
            if (mNextLine >= mLines.size()) {
                mStep = Step::End;
                Run(Now);
                break;
            }
            Send(mLines[mNextLine++] + kLineEnd, true, Step::Line, mPacing.LineMargin, Now);
            break;
        case Step::End:
            Send(kDownloadEnd, false, Step::Done, std::chrono::milliseconds(0), Now);
            break;
        case Step::Done:
            mLink.WriteToScreen("\r\nDownload Complete. Sent " + std::to_string(mLinesSent) +
                                " Lines in total. ");
            Finish(Outcome::Complete);
            break;
        case Step::Drain:
            Drain(Now);
            break;
        case Step::Wait:
            mStep = mAfterWait;
            Run(Now);
            break;
        case Step::Idle:
            break;
    }
}

// Hands Text to the port; once all of it is on the wire and the wait has passed, Next follows.
void DownloadSequencer::Send(std::string Text, bool IsLine, Step Next,
                             std::chrono::milliseconds Wait, LinkClock::time_point Now)
{
    mUnwritten = std::move(Text);
    mUnwrittenIsLine = IsLine;
    mAfterWait = Next;
    mWait = Wait;
    mStep = Step::Drain;
    WriteMore(Now);
}

void DownloadSequencer::WriteMore(LinkClock::time_point Now)
{
    const std::size_t Written = mLink.Write(mUnwritten);
    if (mStep == Step::Idle) return;  // cancelled while the write ran the message loop
    if (Written == 0) {
        Fail();
        return;
    }
    const std::size_t Taken = std::min(Written, mUnwritten.size());
    mWireFree = std::max(mWireFree, Now) + mPacing.WireTime(Taken);
    mUnwritten.erase(0, Taken);
    mDueAt = mWireFree;
    if (mUnwritten.empty() && mUnwrittenIsLine) LineWritten();
}

void DownloadSequencer::LineWritten()
{
    ++mLinesSent;
    if (mLinesSent % kProgressEvery == 0)
        mLink.WriteToScreen("\r\nWorking.... " + std::to_string(mLinesSent) + "  Lines Sent  ");
}

// The bytes count as sent once their wire time has passed and the port holds none of them.
void DownloadSequencer::Drain(LinkClock::time_point Now)
{
    if (!mUnwritten.empty()) {
        WriteMore(Now);
        return;
    }
    if (Now < mWireFree) {
        mDueAt = mWireFree;
        return;
    }
    const std::size_t Pending = mLink.OutputPending();
    if (Pending > 0) {
        mDueAt = Now + std::max<LinkClock::duration>(mPacing.WireTime(Pending),
                                                     std::chrono::milliseconds(1));
        return;
    }
    mStep = Step::Wait;
    mDueAt = Now + mWait;
    if (mWait.count() == 0) Run(Now);
}

void DownloadSequencer::Finish(Outcome Result)
{
    mStep = Step::Idle;
    mOutcome = Result;
    mUnwritten.clear();
    mLines.clear();
    mLink.DownloadRunning(false);
}

// A write failed: nothing more is sent (no end command on a dead link), and one message says how
// far the download came. The message is the last thing done, as its box runs the message loop.
void DownloadSequencer::Fail()
{
    const std::string Sent = std::to_string(mLinesSent);
    const std::string Total = std::to_string(mLineCount);
    mLink.WriteToScreen("\r\nDownload Failed. Sent " + Sent + " of " + Total + " Lines. ");
    Finish(Outcome::LinkFailed);
    mLink.ShowMessage("Download Failed. The link to the Kelvane was lost after " + Sent + " of " +
                      Total + " Lines were sent.");
}

}  // namespace qarn::link
