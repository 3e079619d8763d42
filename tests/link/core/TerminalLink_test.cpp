// A terminal's link against the simulated controller: a link that drops is told once, the port
// is released at once (free for the next connection), and nothing later repeats the message.
#include "link/core/SerialPort.h"
#include "link/core/TerminalLink.h"
#include "tests/sim/SimulatedController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace qarn::link;
using qarn::sim::SimulatedController;

namespace {

// Keeps the texts in the order they were shown, so a test can check both their wording and that
// none came twice.
struct RecordingSink : IMessageSink {
    void ShowMessage(const std::string& Text, bool) override { Shown.push_back(Text); }
    std::vector<std::string> Shown;
};

// Whether this process still has the device open.
bool HoldsDevice(const std::string& Path)
{
    // On Linux this folder has one symbolic link per open descriptor of the process, and a
    // terminal's link names its device.
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code Error;
        // A descriptor can be gone by the time its link is read. The error code form then gives an
        // empty path, which simply does not match, instead of throwing.
        if (std::filesystem::read_symlink(Entry.path(), Error).string() == Path) return true;
    }
    return false;
}

// The order of the members matters: Comms takes the sink and Link takes both, so each must be
// constructed after what it refers to and destroyed before it. Comms gets a function that makes
// ports rather than a port.
struct LinkFixture : ::testing::Test {
    RecordingSink Sink;
    KelvaneComms Comms{Sink, [] { return std::make_unique<SerialPort>(); }};
    TerminalLink Link{Comms, Sink};

    TerminalLink::PollResult PollUntilSomething()
    {
        std::string Chunk;
        // Up to 500 polls 2 ms apart, about a second. A result of Nothing therefore says that the
        // link stayed quiet all that time, which the drop test uses as a check of its own.
        for (int i = 0; i < 500; ++i) {
            const auto R = Link.Poll(Chunk);
            if (R != TerminalLink::PollResult::Nothing) return R;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return TerminalLink::PollResult::Nothing;
    }
};

}  // namespace

TEST_F(LinkFixture, OpensAndTalks)
{
    SimulatedController Sim;
    ASSERT_TRUE(Link.Open(Sim.Port()));
    EXPECT_TRUE(Link.SendCmd("M1F045\r"));
    // Waiting for the command to arrive first means that the reply polled for next has a cause.
    EXPECT_TRUE(Sim.WaitForReceived("M1F045\r", true));
    EXPECT_EQ(PollUntilSomething(), TerminalLink::PollResult::Received);
    EXPECT_TRUE(Sink.Shown.empty());
}

TEST_F(LinkFixture, AMissingPortIsNotOpened)
{
    EXPECT_FALSE(Link.Open("/dev/qarn-no-such-port"));
    // The failed state is set by an unsuccessful open as well, not just by a link that drops
    // later.
    EXPECT_TRUE(Link.CommsFailed());
    EXPECT_EQ(Sink.Shown,
              (std::vector<std::string>{
                  "Failed to open '/dev/qarn-no-such-port' - Specified port was not found"}));
}

TEST_F(LinkFixture, ABusyPortIsReportedAsBusy)
{
    SimulatedController Sim;
    SerialPort Holder;
    // The holder is another port in this same process, yet the link must be refused and give the
    // message about another application.
    ASSERT_EQ(Holder.Open(Sim.Port()), PortOpenError::None);
    EXPECT_FALSE(Link.Open(Sim.Port()));
    EXPECT_EQ(Sink.Shown, (std::vector<std::string>{"Failed to open '" + Sim.Port() +
                                                    "' - Specified port is already opened for "
                                                    "another application"}));
}

TEST_F(LinkFixture, ALinkThatDropsIsToldOnceAndThePortIsReleased)
{
    SimulatedController Sim;
    ASSERT_TRUE(Link.Open(Sim.Port()));
    // Shows that HoldsDevice can find the port while it is open; otherwise the negative check
    // below would prove nothing.
    ASSERT_TRUE(HoldsDevice(Sim.Port()));
    Sim.HangUp();
    // The loss is reported by a poll, with no send or close needed to discover it.
    EXPECT_EQ(PollUntilSomething(), TerminalLink::PollResult::Lost);
    EXPECT_TRUE(Link.CommsFailed());
    EXPECT_FALSE(Link.HasPort());
    // Checks the process's descriptors rather than the link's own word, so a port object dropped
    // without closing its device would be noticed.
    EXPECT_FALSE(HoldsDevice(Sim.Port()));
    // Later polls see an absent port and stay silent instead of reporting Lost again.
    EXPECT_EQ(PollUntilSomething(), TerminalLink::PollResult::Nothing);
    EXPECT_FALSE(Link.SendCmd("G\r"));
    // Closing, like the send before it, must add no message for a link already reported as lost.
    Link.CloseConnection();
    ASSERT_EQ(Sink.Shown.size(), 1u);
    // rfind with position 0 tests for a prefix. The system's error text follows it and may differ,
    // so it is not compared.
    EXPECT_EQ(Sink.Shown[0].rfind("An Error has occurred while attempting to read from the comm "
                                  "port. Error text is",
                                  0),
              0u);
}

TEST_F(LinkFixture, AWriteThatFailsIsToldOnceAndThePortCanBeLockedAgain)
{
    SimulatedController Sim({"--stop-reading"});
    ASSERT_TRUE(Link.Open(Sim.Port()));
    // Far more than the line can buffer while the simulator does not read, so the write runs into
    // its wait and fails.
    const std::string Big(4 << 20, 'x');
    EXPECT_FALSE(Link.SendCmd(Big));
    // The second send finds the link already failed; it returns false without another message.
    EXPECT_FALSE(Link.SendCmd("G\r"));
    EXPECT_EQ(Sink.Shown,
              (std::vector<std::string>{"CommPort Write Error. Operating System returned 0"}));
    // Link still exists at this point, so this open succeeds only if the failed write itself gave
    // up the port and its lock.
    SerialPort Again;
    EXPECT_EQ(Again.Open(Sim.Port()), PortOpenError::None);
}
