// The serial port module against the recording port: open failures and their messages, the
// line and time-out settings, reads and writes with and without a port, and the close.
#include "link/core/KelvaneComms.h"
#include "link/core/RecordingSerialPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qarn::link;

namespace {

// The defaulted comparison lets a test compare the whole list of messages at once, with text, icon
// flag and order.
struct Message {
    std::string Text;
    bool Critical;
    bool operator==(const Message&) const = default;
};

struct RecordingSink : IMessageSink {
    void ShowMessage(const std::string& Text, bool Critical) override
    {
        Shown.push_back({Text, Critical});
    }
    std::vector<Message> Shown;
};

// Line is shared by the test and the ports the factory makes, so a test can set up failures
// beforehand and still look at the line after the port object is gone. Comms comes last because it
// uses Sink and its factory reads Line.
struct CommsFixture : ::testing::Test {
    std::shared_ptr<FakeLine> Line = std::make_shared<FakeLine>();
    RecordingSink Sink;
    // The factory runs for each port that is opened, and every new port is attached to the same
    // Line. Counters and recorded writes therefore add up over several connections.
    KelvaneComms Comms{Sink, [this] { return std::make_unique<RecordingSerialPort>(Line); }};
};

}  // namespace

struct OpenFailureCase {
    PortOpenError Error;
    int Code;
    std::string Message;  // "" when nothing is shown
};

// Joins the fixture with the parameter interface, so each case runs as a separate test with a new
// Line, Sink and Comms.
class OpenFailure : public CommsFixture, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailure, ReturnsItsCodeAndShowsItsReasonWithTheCriticalIcon)
{
    Line->OpenResult = GetParam().Error;
    EXPECT_EQ(Comms.OpenCommPort("COM1"), GetParam().Code);
    if (GetParam().Message.empty())
        EXPECT_TRUE(Sink.Shown.empty());
    else
        EXPECT_EQ(Sink.Shown, (std::vector<Message>{{GetParam().Message, true}}));
    // The failure code is passed where a handle belongs: a caller that stores the result unchecked
    // holds a number that counts as not open.
    EXPECT_FALSE(Comms.IsOpen(GetParam().Code));
}

// NoPermission and NotSerial share the code -3 and the same text, so a caller cannot tell these
// two apart.
INSTANTIATE_TEST_SUITE_P(
    Causes, OpenFailure,
    ::testing::Values(
        OpenFailureCase{PortOpenError::NotFound, -1,
                        "Failed to open 'COM1' - Specified port was not found"},
        OpenFailureCase{PortOpenError::Busy, -2,
                        "Failed to open 'COM1' - Specified port is already opened for another "
                        "application"},
        OpenFailureCase{PortOpenError::NoPermission, -3,
                        "Failed to open 'COM1' - Specified port can not be opend"},
        OpenFailureCase{PortOpenError::NotSerial, -3,
                        "Failed to open 'COM1' - Specified port can not be opend"},
        OpenFailureCase{PortOpenError::NoMemory, -4,
                        "Failed to open 'COM1' - Not enough memory. Please close some "
                        "applications and try again"},
        OpenFailureCase{PortOpenError::NotPresent, -10,
                        "Failed to open 'COM1' - PC device Hardware not present, connected or "
                        "switched on"}));

TEST_F(CommsFixture, OpenGivesEachConnectionItsOwnHandle)
{
    // The same name is opened twice on purpose: a connection is known by its handle, not by its
    // name. Handles start at 1, apart from 0 and the negative failure codes.
    const int First = Comms.OpenCommPort("/dev/ttyUSB0");
    const int Second = Comms.OpenCommPort("/dev/ttyUSB0");
    EXPECT_GE(First, 1);
    EXPECT_GT(Second, First);
    EXPECT_EQ(Line->OpenedNames, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB0"}));
    EXPECT_TRUE(Sink.Shown.empty());
}

TEST_F(CommsFixture, ConfigurationSetsNineThousandSixHundredEightNoneOneAndMasksTheFlags)
{
    const int H = Comms.OpenCommPort("p");
    // Any value other than 0 means success, here and in the time-out and read calls.
    EXPECT_NE(Comms.ConfigCommPorts(H), 0);
    // Must hold before the element is used, and also shows that the settings were written in one
    // go.
    ASSERT_EQ(Line->LineWrites.size(), 1u);
    const PortLineSettings& Set = Line->LineWrites[0];
    EXPECT_EQ(Set.BaudRate, 9600u);
    EXPECT_EQ(Set.ByteSize, 8);
    // Going by the test's name, 0 means no parity here and, for StopBits below, one stop bit
    // rather than none.
    EXPECT_EQ(Set.Parity, 0);
    EXPECT_EQ(Set.StopBits, 0);
    EXPECT_EQ(Set.Flags, 0x3601u);  // every bit the port had, outside 0x3601 cleared
}

TEST_F(CommsFixture, ConfigurationFailuresAreShown)
{
    const int H = Comms.OpenCommPort("p");
    // The settings are read before they are written, so the read failure is tried first and then
    // cleared; left on, it would hide the write failure.
    Line->GetLineFails = true;
    EXPECT_EQ(Comms.ConfigCommPorts(H), 0);
    Line->GetLineFails = false;
    Line->SetLineFails = true;
    EXPECT_EQ(Comms.ConfigCommPorts(H), 0);
    EXPECT_EQ(Sink.Shown, (std::vector<Message>{
                              {"System Error obtaining Comm Port Configuration settings", false},
                              {"System Error Setting Comm Port Configuration settings", false}}));
}

TEST_F(CommsFixture, SaveMakesReadsReturnAtOnceAndRestorePutsBackTheValuesReadThen)
{
    // Copied before the save, because the save replaces the values on the line.
    const PortTimeouts Original = Line->Timeouts;
    const int H = Comms.OpenCommPort("p");
    EXPECT_NE(Comms.ConfigCommTimeouts(H, 0, true), 0);
    // The first value at its maximum and the others zero is the Windows setting for a read that
    // returns at once with whatever has already arrived.
    EXPECT_EQ(Line->Timeouts, (PortTimeouts{0xFFFFFFFFu, 0, 0, 0, 0}));
    Line->Timeouts = PortTimeouts{1, 2, 3, 4, 5};  // changed by someone in between
    EXPECT_NE(Comms.ConfigCommTimeouts(H, 1, true), 0);
    // The restore must use the copy taken by the save. Reading the line again at this point would
    // give 1, 2, 3, 4, 5 instead.
    EXPECT_EQ(Line->Timeouts, Original);
    EXPECT_TRUE(Sink.Shown.empty());
}

TEST_F(CommsFixture, RestoreBeforeAnySaveSaysSoOnlyWhenAsked)
{
    const int H = Comms.OpenCommPort("p");
    // With nothing saved, the result depends on the last argument: 0 when no message is wanted and
    // -1 when one is shown.
    EXPECT_EQ(Comms.ConfigCommTimeouts(H, 1, false), 0);
    EXPECT_TRUE(Sink.Shown.empty());
    EXPECT_EQ(Comms.ConfigCommTimeouts(H, 1, true), -1);
    EXPECT_EQ(Sink.Shown, (std::vector<Message>{{"Error. Attempt to restore comm port timeouts "
                                                 "before they we read successfully",
                                                 false}}));
    // Without saved values nothing may be written, since any values sent to the port would be made
    // up.
    EXPECT_TRUE(Line->TimeoutWrites.empty());
}

TEST_F(CommsFixture, SavedTimeoutsAreRestoredOnlyOnTheHandleThatSavedThem)
{
    const int First = Comms.OpenCommPort("p");
    Comms.ConfigCommTimeouts(First, 0, true);
    const int Second = Comms.OpenCommPort("p");
    // The save on the first handle has already written time-outs, so the count is taken here and
    // compared after the refused restore.
    const std::size_t Writes = Line->TimeoutWrites.size();
    EXPECT_EQ(Comms.ConfigCommTimeouts(Second, 1, false), 0);
    EXPECT_EQ(Line->TimeoutWrites.size(), Writes);
    // And once that connection has closed, its values go nowhere else either.
    Comms.CloseCommPort(First, false);
    // Opened after the first connection has closed, to show that its saved values are not handed
    // on to a later connection.
    const int Third = Comms.OpenCommPort("p");
    EXPECT_EQ(Comms.ConfigCommTimeouts(Third, 1, false), 0);
}

TEST_F(CommsFixture, AFailedTimeoutReadSetsNothing)
{
    const int H = Comms.OpenCommPort("p");
    Line->GetTimeoutsFails = true;
    EXPECT_EQ(Comms.ConfigCommTimeouts(H, 0, true), 0);
    // A save reads the old values and then sets the new ones. If the read fails it must stop
    // there, because the old values could not be put back later.
    EXPECT_TRUE(Line->TimeoutWrites.empty());
    EXPECT_EQ(
        Sink.Shown,
        (std::vector<Message>{{"System Error Occurred Getting Comm port timeout values", false}}));
}

TEST_F(CommsFixture, ReadsKeepEveryByteAndNothingArrivedIsASuccess)
{
    const int H = Comms.OpenCommPort("p");
    // Start values that a successful read must replace even when nothing arrived: Text becomes
    // empty and Count becomes 0.
    std::string Text = "old";
    int Count = -1;
    EXPECT_NE(Comms.ReadCommPort(H, Text, Count), 0);
    EXPECT_EQ(Count, 0);
    EXPECT_EQ(Text, "");
    // The explicit length keeps the NUL and what follows it. With 0xFF and CR LF also in the data,
    // a read that stops at a NUL or changes characters would fail the comparison.
    const std::string Bytes("a\0b\xff\r\n", 6);
    Line->ToRead.push_back(Bytes);
    EXPECT_NE(Comms.ReadCommPort(H, Text, Count), 0);
    EXPECT_EQ(Count, 6);
    EXPECT_EQ(Text, Bytes);
}

TEST_F(CommsFixture, OneReadTakesAtMostTwelveThousandBytes)
{
    const int H = Comms.OpenCommPort("p");
    // 12005 bytes arrive at once: the first read takes 12000 and the second the remaining 5, so
    // the limit splits the data without losing any.
    Line->ToRead.push_back(std::string(12005, 'x'));
    std::string Text;
    int Count = 0;
    Comms.ReadCommPort(H, Text, Count);
    EXPECT_EQ(Count, 12000);
    Comms.ReadCommPort(H, Text, Count);
    EXPECT_EQ(Count, 5);
}

TEST_F(CommsFixture, AFailedReadShowsNothingAndReturnsZero)
{
    const int H = Comms.OpenCommPort("p");
    Line->HungUp = true;
    std::string Text = "kept";
    int Count = 7;
    EXPECT_EQ(Comms.ReadCommPort(H, Text, Count), 0);
    // A failed read leaves both outputs as they were. The return value is what tells it from a
    // quiet line, which gives a nonzero result and a Count of 0.
    EXPECT_EQ(Text, "kept");
    EXPECT_EQ(Count, 7);
    EXPECT_TRUE(Sink.Shown.empty());
}

TEST_F(CommsFixture, WithoutAPortReadAndWriteDoNothing)
{
    // The constant for no port, zero, and a number that no open has returned all have to be turned
    // away in the same way.
    for (int Handle : {KelvaneComms::kNoPort, 0, 42}) {
        std::string Text = "kept";
        int Count = 3;
        EXPECT_EQ(Comms.ReadCommPort(Handle, Text, Count), 0);
        EXPECT_EQ(Text, "kept");
        EXPECT_EQ(Count, 3);
        EXPECT_EQ(Comms.WriteCommPort(Handle, "G\r"), 0);
    }
    EXPECT_TRUE(Sink.Shown.empty());
}

TEST_F(CommsFixture, WritesAreWholeAndAFailureIsShownEveryTime)
{
    const int H = Comms.OpenCommPort("p");
    // Six characters, CR and NUL make 8 bytes. The result is the number of bytes written, so a
    // command containing a NUL must not be measured as a C string.
    EXPECT_EQ(Comms.WriteCommPort(H, std::string("M1F045\r\0", 8)), 8);
    // An empty write returns 0 just as a failed one does; the message is what sets the two apart.
    EXPECT_EQ(Comms.WriteCommPort(H, ""), 0);  // nothing to write, nothing shown
    EXPECT_TRUE(Sink.Shown.empty());
    Line->WritesFail = true;
    EXPECT_EQ(Comms.WriteCommPort(H, "G\r"), 0);
    EXPECT_EQ(Comms.WriteCommPort(H, "G\r"), 0);
    const Message Failed{"CommPort Write Error. Operating System returned 0", false};
    EXPECT_EQ(Sink.Shown, (std::vector<Message>{Failed, Failed}));
    // Neither the empty write nor the failed ones reached the line.
    EXPECT_EQ(Line->Writes, (std::vector<std::string>{std::string("M1F045\r\0", 8)}));
}

TEST_F(CommsFixture, CloseDrainsRestoresAndClosesAndForgetsTheHandle)
{
    // Kept for comparison, because the save below changes the time-outs and the close has to put
    // these back.
    const PortTimeouts Original = Line->Timeouts;
    const int H = Comms.OpenCommPort("p");
    Comms.ConfigCommTimeouts(H, 0, true);
    Comms.CloseCommPort(H, true);
    // One drain, so output still queued can leave before the port closes.
    EXPECT_EQ(Line->Drains, 1);
    EXPECT_EQ(Line->Timeouts, Original);
    EXPECT_EQ(Line->Closes, 1);
    EXPECT_FALSE(Line->IsOpen);
    EXPECT_FALSE(Comms.IsOpen(H));
    EXPECT_TRUE(Sink.Shown.empty());
    Comms.CloseCommPort(H, true);  // a second close finds no port
    EXPECT_EQ(Line->Closes, 1);
}

TEST_F(CommsFixture, CloseRunsEveryStepAndShowsFailuresOnlyWhenAsked)
{
    const int H = Comms.OpenCommPort("p");
    // Two steps fail in this close: the restore, because nothing was saved on this handle, and the
    // close itself. Both messages must appear, in that order, so the first failure does not skip
    // the later step.
    Line->CloseFails = true;
    Comms.CloseCommPort(H, true);
    EXPECT_EQ(Line->Closes, 1);
    EXPECT_EQ(Sink.Shown,
              (std::vector<Message>{{"Error. Attempt to restore comm port timeouts before they "
                                     "we read successfully",
                                     false},
                                    {"System Error Closing Comm Port", false}}));
    Sink.Shown.clear();
    const int Quiet = Comms.OpenCommPort("p");
    // CloseFails is still set, so the same two steps fail again, but with false as the last
    // argument neither is shown.
    Comms.CloseCommPort(Quiet, false);
    EXPECT_TRUE(Sink.Shown.empty());
}
