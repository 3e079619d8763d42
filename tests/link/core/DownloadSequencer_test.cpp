// The download sequencer against a recording port: the bytes and their order, the screen, the
// pacing on a fake clock, the failure paths, a second download, cancelling, partial writes.
#include "link/core/DownloadSequencer.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qarn;
using namespace qarn::link;
using namespace std::chrono_literals;
using qarn::test::TempDir;

namespace {

// Writes and WriteTimes grow together, so the same index in both refers to the same write.
struct RecordingLink : IDownloadLink {
    std::vector<std::string> Writes;  // each write as it was handed over
    std::vector<LinkClock::time_point> WriteTimes;
    std::string Screen;
    std::vector<std::string> Messages;
    std::vector<bool> Running;
    int FailAtWrite = -1;         // 0-based write that returns 0
    std::size_t MaxPerWrite = 0;  // 0: the whole text
    std::size_t Pending = 0;      // what OutputPending reports (once)
    // Runs at the start of Write, before the write is recorded, so a hook that reads Writes.size()
    // sees the number of earlier writes.
    std::function<void()> DuringWrite;
    // Write dereferences this without a check, so it must be set before the sequencer's first
    // write; Fixture does so in its constructor.
    LinkClock::time_point* Clock = nullptr;

    std::size_t Write(std::string_view Bytes) override
    {
        // The number of writes recorded so far is the 0-based index of this one. The default
        // FailAtWrite of -1 therefore matches no write.
        const int Index = static_cast<int>(Writes.size());
        if (DuringWrite) DuringWrite();
        if (Index == FailAtWrite) {
            // A failed write leaves an empty entry: it counts in Writes.size() but adds nothing to
            // Wire().
            Writes.emplace_back();
            WriteTimes.push_back(*Clock);
            return 0;
        }
        // Returning fewer bytes than were handed over is how a port reports a partial write. The
        // sequencer has to offer the remainder again.
        const std::size_t N = MaxPerWrite ? std::min(MaxPerWrite, Bytes.size()) : Bytes.size();
        Writes.emplace_back(Bytes.substr(0, N));
        WriteTimes.push_back(*Clock);
        return N;
    }
    // The exchange reports the queued bytes once and 0 from then on, as if the port had emptied by
    // the next time it is asked.
    std::size_t OutputPending() override { return std::exchange(Pending, 0); }
    void WriteToScreen(const std::string& Text) override { Screen += Text; }
    void DownloadRunning(bool On) override { Running.push_back(On); }
    void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }

    // Joins the writes without their boundaries, so a test can compare the byte stream however it
    // was cut up.
    std::string Wire() const
    {
        std::string All;
        for (const std::string& W : Writes) All += W;
        return All;
    }
};

// The order of the members matters: Seq is built with a reference to Link, so Link must be
// constructed before it and destroyed after it. Now is moved by the tests alone, so no test waits
// in real time.
struct Fixture {
    TempDir Dir;
    LinkClock::time_point Now = LinkClock::time_point() + 1h;
    RecordingLink Link;
    DownloadSequencer Seq;

    // The pacing values are, in order, the wait after the stop command, the wait after the load
    // command and after a line, the baud rate and the bits per character.
    explicit Fixture(DownloadPacing Pacing = {1ms, 1ms, 9600, 10}) : Seq(Link, Pacing)
    {
        Link.Clock = &Now;
    }
    std::string File(const std::string& Content) { return Dir.Write("prog.obj", Content); }
    // Ticks at every time the sequencer asks for until it is idle.
    void RunToEnd()
    {
        // The bound turns a sequencer that keeps asking for another tick into a test failure
        // instead of an endless loop.
        for (int Guard = 0; Guard < 100000; ++Guard) {
            const auto Due = Seq.Tick(Now);
            if (!Due) return;
            // A due time may already have passed; taking the later of the two keeps the fake clock
            // from running backwards.
            Now = std::max(Now, *Due);
        }
        // FAIL returns from this function only, so the calling test carries on with its own
        // checks.
        FAIL() << "the download did not end";
    }
};

// Numbers the lines from 1 so that a lost, repeated or swapped line changes the text. Lines(2)
// gives :1,7,0,0 and :2,7,0,0, both ended by CR LF.
std::string Lines(int Count)
{
    std::string Text;
    for (int i = 1; i <= Count; ++i) Text += ":" + std::to_string(i) + ",7,0,0\r\n";
    return Text;
}

// Builds the complete byte stream of a successful download. Body must already have the CR LF line
// ends that go out on the wire, whatever line ends the file had.
std::string Framed(const std::string& Body)
{
    return std::string("X\rZ\r") + "L" + Body + "]\r";
}

}  // namespace

TEST(SplitProgramLines, EveryLineEndClosesALine)
{
    struct Row {
        std::string Data;
        std::vector<std::string> Lines;
    };
    // CR LF is one line end, but LF followed by CR is two, which is why the ninth row has an empty
    // line between a and b. A line end at the very end of the data adds no further empty line. The
    // last row passes an explicit length because a plain literal would be cut at its NUL.
    const Row Rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    };
    for (const Row& R : Rows) EXPECT_EQ(SplitProgramLines(R.Data), R.Lines) << R.Data;
}

TEST(DownloadSequencer, SendsTheFramedFileAndShowsProgress)
{
    struct Row {
        const char* Name;
        std::string Content;
        std::string Body;    // the lines as they reach the wire
        std::string Screen;  // after the clear
    };
    // The literal is split after the escape character because c is a hex digit: written in one
    // piece, the compiler would read it as part of the \x escape.
    const std::string Head =
        "\x1b"
        "cDownloading Program to Kelvane......";
    const auto Done = [](int N) {
        return "\r\nDownload Complete. Sent " + std::to_string(N) + " Lines in total. ";
    };
    const auto Progress = [](int N) {
        return "\r\nWorking.... " + std::to_string(N) + "  Lines Sent  ";
    };
    // Progress is shown after every 25th line, so 60 lines report 25 and 50. With exactly 25 lines
    // the progress text still comes, followed by the final count.
    const Row Rows[] = {
        {"empty file", "", "", Head + Done(0)},
        {"one line without a line end", "abc", "abc\r\n", Head + Done(1)},
        {"an empty line is sent as CR LF and counted", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n",
         Head + Done(3)},
        {"exactly 25 lines", Lines(25), Lines(25), Head + Progress(25) + Done(25)},
        {"60 lines", Lines(60), Lines(60), Head + Progress(25) + Progress(50) + Done(60)},
        {"LF line ends become CR LF", "a\nb\n", "a\r\nb\r\n", Head + Done(2)},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // A new fixture for each row, since the link keeps adding to its records and never clears
        // them.
        Fixture F;
        ASSERT_TRUE(F.Seq.Start(F.File(R.Content), F.Now));
        F.RunToEnd();
        EXPECT_EQ(F.Link.Wire(), Framed(R.Body));
        EXPECT_EQ(F.Link.Screen, R.Screen);
        EXPECT_TRUE(F.Link.Messages.empty());
        // One true and one false: the running state is switched on once and off once, also for a
        // file without lines.
        EXPECT_EQ(F.Link.Running, (std::vector<bool>{true, false}));
        EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::Complete);
        // Stop, load, end and every line are each one write of their own.
        ASSERT_EQ(F.Link.Writes.size(), 3 + SplitProgramLines(R.Content).size());
        EXPECT_EQ(F.Link.Writes[0], "X\rZ\r");
        EXPECT_EQ(F.Link.Writes[1], "L");
        EXPECT_EQ(F.Link.Writes.back(), "]\r");
    }
}

TEST(DownloadSequencer, EachWaitStartsWhenTheBytesHaveLeftTheWire)
{
    // One second after the stop command and 20 ms after the load command and each line; the two
    // differ so that a mix-up shows in the times.
    Fixture F(DownloadPacing{1000ms, 20ms, 9600, 10});
    const LinkClock::time_point T0 = F.Now;
    ASSERT_TRUE(F.Seq.Start(F.File("0123456789\r\n0123456789\r\n"), F.Now));
    F.RunToEnd();
    // Uses the default pacing, so the expected times hold only while the default baud rate and
    // character size equal the 9600 and 10 given to the fixture.
    const auto Wire = [](std::size_t N) { return DownloadPacing{}.WireTime(N); };
    EXPECT_EQ(Wire(12), 12500us);  // 12 characters of 10 bits at 9600 baud
    // A wait is added to the time the bytes need on the wire, not counted from the moment of the
    // write. The second line therefore goes out 32.5 ms after the first: 12.5 ms for its 12 bytes
    // and then the 20 ms wait.
    const std::vector<LinkClock::time_point> Expected = {
        T0,                                      // "X" CR "Z" CR
        T0 + Wire(4) + 1000ms,                   // "L"
        T0 + Wire(4) + 1000ms + Wire(1) + 20ms,  // first line
        T0 + Wire(4) + 1000ms + Wire(1) + 20ms + Wire(12) + 20ms,
        T0 + Wire(4) + 1000ms + Wire(1) + 20ms + 2 * (Wire(12) + 20ms),  // "]" CR
    };
    EXPECT_EQ(F.Link.WriteTimes, Expected);
    // The download ends when the end command has left the wire.
    EXPECT_EQ(F.Now, Expected.back() + Wire(2));
}

TEST(DownloadSequencer, BytesStillQueuedInThePortDelayTheWait)
{
    Fixture F(DownloadPacing{10ms, 20ms, 9600, 10});
    const LinkClock::time_point T0 = F.Now;
    ASSERT_TRUE(F.Seq.Start(F.File(""), F.Now));
    // Set after Start and before the first tick of RunToEnd, so it is reported the first time the
    // sequencer asks for the queue.
    F.Link.Pending = 96;  // the port still holds 96 characters when the stop's wire time is over
    F.RunToEnd();
    ASSERT_GE(F.Link.WriteTimes.size(), 2u);
    // 96 characters of 10 bits at 9600 baud take 100 ms. That time goes between the stop command's
    // own wire time and the 10 ms wait, so the wait begins with an empty queue.
    EXPECT_EQ(F.Link.WriteTimes[1], T0 + DownloadPacing{}.WireTime(4) + 100ms + 10ms);
}

TEST(DownloadSequencer, APartialWriteIsCompletedBeforeTheLineCounts)
{
    Fixture F;
    // The first line has 10 bytes with its CR LF and so needs four writes of 3, 3, 3 and 1. Even
    // the stop command, with 4 bytes, takes two.
    F.Link.MaxPerWrite = 3;
    ASSERT_TRUE(F.Seq.Start(F.File(Lines(30)), F.Now));
    F.RunToEnd();
    EXPECT_EQ(F.Link.Wire(), Framed(Lines(30)));
    // Counts lines, not writes: the pieces of one line together add one.
    EXPECT_EQ(F.Seq.LinesSent(), 30);
    EXPECT_NE(F.Link.Screen.find("Working.... 25  Lines Sent  "), std::string::npos);
    EXPECT_NE(F.Link.Screen.find("Download Complete. Sent 30 Lines"), std::string::npos);
}

TEST(DownloadSequencer, AFailedWriteStopsTheDownloadWithOneMessage)
{
    // Wire holds the bytes expected before the failure and Sent the number of complete lines,
    // which is the number the message has to give.
    struct Row {
        const char* Name;
        int FailAt;        // 0 stop, 1 load, 2.. lines, 62 end
        std::string Wire;  // what reached the port
        int Sent;
    };
    const std::string Body = Lines(60);
    // The split lines have lost their line ends, so First puts CR LF back when it rebuilds the
    // part that was sent.
    const std::vector<std::string> L = SplitProgramLines(Body);
    const auto First = [&](int N) {
        std::string Text;
        for (int i = 0; i < N; ++i) Text += L[static_cast<std::size_t>(i)] + "\r\n";
        return Text;
    };
    const Row Rows[] = {
        {"stop command", 0, "", 0},
        {"load command", 1, "X\rZ\r", 0},
        {"first line", 2, "X\rZ\rL", 0},
        {"line 31", 32, "X\rZ\rL" + First(30), 30},
        {"end command", 62, "X\rZ\rL" + First(60), 60},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Fixture F;
        F.Link.FailAtWrite = R.FailAt;
        // Start succeeds in every row, even when the stop command is the write that fails. A lost
        // link is reported through the message and the outcome, not through the return value.
        ASSERT_TRUE(F.Seq.Start(F.File(Body), F.Now));
        F.RunToEnd();
        EXPECT_EQ(F.Link.Wire(), R.Wire);
        // No write after the failed one: no further line and no end command on a dead link.
        EXPECT_EQ(F.Link.Writes.size(), static_cast<std::size_t>(R.FailAt + 1));
        EXPECT_EQ(F.Seq.LinesSent(), R.Sent);
        EXPECT_EQ(F.Link.Messages,
                  std::vector<std::string>{"Download Failed. The link to the Kelvane was lost "
                                           "after " +
                                           std::to_string(R.Sent) + " of 60 Lines were sent."});
        // A failure at the end command comes after all 60 lines have gone out, and even then the
        // screen must not claim completion.
        EXPECT_EQ(F.Link.Screen.find("Download Complete"), std::string::npos);
        EXPECT_NE(F.Link.Screen.find("Download Failed. Sent " + std::to_string(R.Sent) + " of 60"),
                  std::string::npos);
        EXPECT_EQ(F.Link.Running, (std::vector<bool>{true, false}));
        EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::LinkFailed);
        EXPECT_FALSE(F.Seq.IsRunning());
    }
}

TEST(DownloadSequencer, AFileThatCannotBeReadSendsNothing)
{
    Fixture F;
    EXPECT_FALSE(F.Seq.Start(F.Dir.Folder() + "missing.obj", F.Now));
    EXPECT_FALSE(F.Seq.Start(F.Dir.Folder(), F.Now));  // a folder
    EXPECT_TRUE(F.Link.Writes.empty());
    // The running state is never switched on for a file that cannot be read, so there is nothing
    // to switch off again.
    EXPECT_TRUE(F.Link.Running.empty());
    // The ends of these messages are the POSIX texts for a missing file and for reading a folder,
    // so the expectation depends on the platform's wording.
    EXPECT_EQ(
        F.Link.Messages,
        (std::vector<std::string>{"Error Dowloading file. Error text is: No such file or directory",
                                  "Error Dowloading file. Error text is: Is a directory"}));
    EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::Unreadable);
}

TEST(DownloadSequencer, ASecondDownloadIsRefusedAndTheFirstGoesOn)
{
    Fixture F;
    const std::string First = F.File(Lines(30));
    const std::string Second = F.Dir.Write("other.obj", "other\r\n");
    ASSERT_TRUE(F.Seq.Start(First, F.Now));
    // The result of Tick is dereferenced without a check, so the download must still be running
    // after ten steps. Thirty lines need 33 writes in all, which leaves it well short of the end.
    for (int i = 0; i < 10; ++i) F.Now = std::max(F.Now, *F.Seq.Tick(F.Now));
    EXPECT_FALSE(F.Seq.Start(Second, F.Now));
    EXPECT_EQ(F.Link.Messages, std::vector<std::string>{"A download is already running. Wait "
                                                        "until it has finished before starting "
                                                        "another."});
    F.RunToEnd();
    EXPECT_EQ(F.Link.Wire(), Framed(Lines(30)));
    EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::Complete);
    // A refused start reports no change of the running state; a second true here would mean that
    // it had disturbed the first download.
    EXPECT_EQ(F.Link.Running, (std::vector<bool>{true, false}));
    // Afterwards the next download runs.
    ASSERT_TRUE(F.Seq.Start(Second, F.Now));
    F.RunToEnd();
    // The link was not cleared in between, so the stream holds both downloads, each with its own
    // frame.
    EXPECT_EQ(F.Link.Wire(), Framed(Lines(30)) + Framed("other\r\n"));
}

TEST(DownloadSequencer, CancelStopsAtOnceWithoutAnotherWrite)
{
    Fixture F;
    ASSERT_TRUE(F.Seq.Start(F.File(Lines(30)), F.Now));
    // Twelve steps bring the download in among its lines, so the cancel meets it with lines and
    // the end command still to come.
    for (int i = 0; i < 12; ++i) F.Now = std::max(F.Now, *F.Seq.Tick(F.Now));
    const std::size_t Before = F.Link.Writes.size();
    F.Seq.Cancel();
    // An hour later every wait would be over, so a write left pending would show here. The empty
    // result says that no further tick is wanted.
    EXPECT_FALSE(F.Seq.Tick(F.Now + 1h));
    EXPECT_EQ(F.Link.Writes.size(), Before);
    EXPECT_EQ(F.Link.Wire().find("]\r"), std::string::npos);
    EXPECT_EQ(F.Link.Running, (std::vector<bool>{true, false}));
    // Unlike a failed write, a cancel shows no message; it is reported by the outcome and the
    // running state.
    EXPECT_TRUE(F.Link.Messages.empty());
    EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::Cancelled);
}

TEST(DownloadSequencer, ATickFromInsideAWriteDoesNothing)
{
    // A write may run the message loop (a message box), and the loop runs the timer.
    Fixture F;
    // The nested tick is set an hour ahead, past any wait. If the sequencer acted on it, the next
    // piece would be sent from inside the current write and the bytes would be out of order.
    F.Link.DuringWrite = [&] { F.Seq.Tick(F.Now + 1h); };
    ASSERT_TRUE(F.Seq.Start(F.File(Lines(3)), F.Now));
    F.RunToEnd();
    EXPECT_EQ(F.Link.Wire(), Framed(Lines(3)));
}

TEST(DownloadSequencer, ACancelFromInsideAWriteEndsTheDownload)
{
    Fixture F;
    F.Link.DuringWrite = [&] {
        // Stop, load and the first line are recorded at this point, so the cancel comes while the
        // second line is being written.
        if (F.Link.Writes.size() == 3) F.Seq.Cancel();
    };
    ASSERT_TRUE(F.Seq.Start(F.File(Lines(10)), F.Now));
    F.RunToEnd();
    EXPECT_EQ(F.Link.Writes.size(), 4u);  // the write that was under way when it was cancelled
    // The interrupted write returns its full count, yet the sequencer must not treat that as
    // progress and go on, nor replace the outcome set by the cancel.
    EXPECT_EQ(F.Seq.LastOutcome(), DownloadSequencer::Outcome::Cancelled);
    EXPECT_EQ(F.Link.Running, (std::vector<bool>{true, false}));
    EXPECT_TRUE(F.Link.Messages.empty());
}
