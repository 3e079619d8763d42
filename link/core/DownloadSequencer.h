// Sends a program file to the controller: "X" CR "Z" CR (stop), a wait, "L" (load), every line of
// the file followed by CR LF, and "]" CR (end), with progress on the terminal screen. A small
// state machine driven by the terminal's timer: each Tick does what is due and says when it next
// has work, so the window's message loop keeps running (and the poll keeps showing what the
// controller sends) for the whole download.
//
// Pacing is tied to the link, not to the speed of the machine. A write only hands the bytes to
// the port; the sequencer counts them out at the line rate (ten bits a character) and waits until
// the port reports nothing left to send, and only then starts the wait that gives the controller
// time to act on what it received:
// - PreLoadWait, 1000 ms after the stop: the controller ends a running program and returns to its
//   monitor before it is asked to load. Counted in turns of an idle message loop, the measure such
//   waits were once given in, this wait was 100,000 turns, well under a second even on slow
//   machines (a turn costs a few microseconds); a full second is at least that on any machine.
// - LineMargin, 20 ms after each line (and after "L") has left the wire: the controller decodes
//   the line and stores its bytes before the next one arrives. In loop turns it was 2,000 after a
//   write that returned once the bytes had gone, at most about 20 ms. A typical line of 20
//   characters itself takes about 21 ms at 9600 baud, so the controller gets about as long again
//   to store a line as it took to receive it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::link {

using LinkClock = std::chrono::steady_clock;

struct DownloadPacing {
    std::chrono::milliseconds PreLoadWait{1000};
    std::chrono::milliseconds LineMargin{20};
    int BaudRate = 9600;
    int BitsPerCharacter = 10;  // start bit, eight data bits, stop bit

    // The time Count characters take on the wire.
    LinkClock::duration WireTime(std::size_t Count) const;
};

// What the download needs of the terminal.
class IDownloadLink {
public:
    virtual ~IDownloadLink() = default;
    // Writes the bytes to the serial port; the number written. 0 means the write failed: the
    // terminal has then marked its link as lost.
    virtual std::size_t Write(std::string_view Bytes) = 0;
    // Bytes written but not yet sent on the wire; 0 when the port cannot tell.
    virtual std::size_t OutputPending() = 0;
    // Shows text on the terminal screen through its screen interpreter.
    virtual void WriteToScreen(const std::string& Text) = 0;
    // True at the start of a download: hourglass pointer, no typing on the screen, download
    // commands disabled; false when it ends in any way.
    virtual void DownloadRunning(bool Running) = 0;
    // A message box (OK button, default title).
    virtual void ShowMessage(const std::string& Text) = 0;
};

// The lines of a program file, each without its line end (CR LF, LF or CR). A line end at the end
// of the file closes the last line; it does not start an empty one.
std::vector<std::string> SplitProgramLines(std::string_view Data);

class DownloadSequencer {
public:
    enum class Outcome { None, Complete, LinkFailed, Cancelled, Unreadable };

    explicit DownloadSequencer(IDownloadLink& Link, DownloadPacing Pacing = {});

    // Reads the file and starts sending it; the first write happens at once. Refused with a
    // message, sending nothing, while a download runs (that one goes on) or when the file cannot
    // be read. True when the download started.
    bool Start(const std::string& FileName, LinkClock::time_point Now);
    // Does whatever is due at Now (at most one write). The time at which it next has work, or
    // nothing when no download runs.
    std::optional<LinkClock::time_point> Tick(LinkClock::time_point Now);
    // Ends a running download at once without another write (the terminal is closing).
    void Cancel();

    bool IsRunning() const { return mStep != Step::Idle; }
    int LinesSent() const { return mLinesSent; }
    int LineCount() const { return mLineCount; }
    Outcome LastOutcome() const { return mOutcome; }
    const DownloadPacing& Pacing() const { return mPacing; }
    // The waits of the next download.
    void SetPacing(const DownloadPacing& Pacing) { mPacing = Pacing; }

private:
    enum class Step { Idle, Stop, Load, Line, End, Done, Drain, Wait };

    void Run(LinkClock::time_point Now);
    void Send(std::string Text, bool IsLine, Step Next, std::chrono::milliseconds Wait,
              LinkClock::time_point Now);
    void WriteMore(LinkClock::time_point Now);
    void Drain(LinkClock::time_point Now);
    void LineWritten();
    void Finish(Outcome Result);
    void Fail();

    IDownloadLink& mLink;
    DownloadPacing mPacing;
    std::vector<std::string> mLines;
    std::size_t mNextLine = 0;
    int mLinesSent = 0;
    int mLineCount = 0;
    Step mStep = Step::Idle;
    Step mAfterWait = Step::Idle;  // what follows the drain and the wait
    std::chrono::milliseconds mWait{0};
    std::string mUnwritten;  // the part of the last write the port has not taken yet
    bool mUnwrittenIsLine = false;
    LinkClock::time_point mWireFree{};  // when what was written has left the wire
    LinkClock::time_point mDueAt{};
    Outcome mOutcome = Outcome::None;
    bool mInTick = false;  // a callback may run the message loop, and with it the timer
};

}  // namespace qarn::link
