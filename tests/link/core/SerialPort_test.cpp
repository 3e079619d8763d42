// The termios port against the simulated controller on a pseudo-terminal: what it opens and
// refuses, the lock, raw bytes both ways, reads that never wait, a hang-up, a line that stops
// taking bytes, and the settings it reads back.
#include "link/core/SerialPort.h"
#include "tests/sim/SimulatedController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace qarn::link;
using qarn::sim::SimulatedController;

namespace {

// Reads until Count bytes have come or a second has passed.
std::string ReadBytes(SerialPort& Port, std::size_t Count)
{
    std::string Got;
    char Buffer[256];
    // 500 rounds with a 2 ms pause after an empty read make up the second. A failed read ends the
    // loop early, and the short result then shows up in the caller's comparison.
    for (int i = 0; i < 500 && Got.size() < Count; ++i) {
        const PortReadResult R = Port.Read(Buffer, sizeof Buffer);
        if (!R.Ok) break;
        // Appending by count keeps NUL bytes, which a plain C string append would stop at.
        Got.append(Buffer, R.Count);
        if (R.Count == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Got;
}

}  // namespace

TEST(SerialDevicePath, ComNamesMapToSerialDevicesAndPathsStayAsWritten)
{
    // The device number is one less than the COM number, so Com10: becomes ttyS9; case and a
    // closing colon do not matter. COM0 would need device -1 and COMX has no number, so both stay
    // as written, and so does a path that merely contains a COM name.
    const struct {
        std::string Name, Path;
    } Cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com2", "/dev/ttyS1"},
        {"Com10:", "/dev/ttyS9"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/Com1", "/dev/Com1"},
        {"COM0", "COM0"},
        {"COMX", "COMX"},
        {"COM", "COM"},
        {"", ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(SerialDevicePath(C.Name), C.Path) << C.Name;
}

TEST(SerialPort, RefusesWhatIsNoSerialDevice)
{
    // An existing, readable file, so the refusal must come from its not being a terminal rather
    // than from a failed open.
    const auto File = std::filesystem::temp_directory_path() / "qarn_not_a_port";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a port tries it.
    std::ofstream(File) << "x";
    // Only the first name is absent. The others exist but are a regular file, a character device
    // that is no terminal, and a directory.
    const struct {
        std::string Name;
        PortOpenError Error;
    } Cases[] = {
        {"/dev/qarn-no-such-port", PortOpenError::NotFound},
        {File.string(), PortOpenError::NotSerial},
        {"/dev/null", PortOpenError::NotSerial},
        {"/tmp", PortOpenError::NotSerial},
    };
    for (const auto& C : Cases) {
        SerialPort Port;
        EXPECT_EQ(Port.Open(C.Name), C.Error) << C.Name;
        // A refused open must not keep a descriptor, even where the device itself could be opened
        // and was turned down afterwards.
        EXPECT_EQ(Port.Handle(), -1);
    }
    std::filesystem::remove(File);
}

TEST(SerialPort, ALockedPortIsBusyUntilItsHolderCloses)
{
    SimulatedController Sim;
    ASSERT_TRUE(Sim.Started());
    SerialPort First, Second;
    ASSERT_EQ(First.Open(Sim.Port()), PortOpenError::None);
    // Both ports live in this process, so the lock has to bar a second open here too and not just
    // one from another program.
    EXPECT_EQ(Second.Open(Sim.Port()), PortOpenError::Busy);
    EXPECT_TRUE(First.Close());
    // The same object that was refused opens now, so a failed Open leaves a port fit for another
    // try.
    EXPECT_EQ(Second.Open(Sim.Port()), PortOpenError::None);
}

TEST(SerialPort, BytesPassRawBothWays)
{
    SimulatedController Sim({"--silent"});
    ASSERT_TRUE(Sim.Started());
    SerialPort Port;
    ASSERT_EQ(Port.Open(Sim.Port()), PortOpenError::None);
    ASSERT_TRUE(Port.SetLineSettings({9600, 0x3601, 8, 0, 0}));
    // ReadBytes does its own waiting, so it needs reads that come back empty at once instead of
    // blocking.
    ASSERT_TRUE(Port.SetTimeouts({kReadReturnsAtOnce, 0, 0, 0, 0}));
    // The length is given because the NUL would otherwise end the string after three bytes. CR,
    // LF, NUL, 0xFF and escape are bytes that a terminal line outside raw mode may translate, mark
    // or act on.
    const std::string Out("a\r\n\0\xff\x1b[D\r", 9);
    EXPECT_EQ(Port.Write(Out.data(), Out.size()), Out.size());
    EXPECT_TRUE(Sim.WaitForReceived(Out, true));
    // Seven bytes with a NUL inside, so the length is explicit again. An input line that maps CR
    // to LF would already change the second byte.
    const std::string In("x\r\0\xe9\n\r\n", 7);
    Sim.Send(In);
    EXPECT_EQ(ReadBytes(Port, In.size()), In);
}

TEST(SerialPort, AReadWhileNothingArrivedSucceedsEmptyAndAtOnce)
{
    SimulatedController Sim;
    SerialPort Port;
    ASSERT_EQ(Port.Open(Sim.Port()), PortOpenError::None);
    Port.SetTimeouts({kReadReturnsAtOnce, 0, 0, 0, 0});
    char Buffer[16];
    const auto Start = std::chrono::steady_clock::now();
    const PortReadResult R = Port.Read(Buffer, sizeof Buffer);
    // An empty read counts as success; Ok turns false for a dead line, as the hang-up test
    // expects, and callers tell the two apart by it.
    EXPECT_TRUE(R.Ok);
    EXPECT_EQ(R.Count, 0u);
    // Half a second is generous for a busy machine yet still catches a read that waits for data.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(500));
}

TEST(SerialPort, AHangUpIsAFailedReadAndAFailedWrite)
{
    SimulatedController Sim;
    SerialPort Port;
    ASSERT_EQ(Port.Open(Sim.Port()), PortOpenError::None);
    Sim.HangUp();
    char Buffer[16];
    bool Failed = false;
    // The hang-up may take a moment to reach this end, so reads are repeated for about 200 * 2 =
    // 400 ms until one fails.
    for (int i = 0; i < 200 && !Failed; ++i) {
        Failed = !Port.Read(Buffer, sizeof Buffer).Ok;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(Failed);
    // Write reports failure through its count, so 0 for a two-byte command means that it was not
    // sent.
    EXPECT_EQ(Port.Write("G\r", 2), 0u);
    EXPECT_TRUE(Port.Close());
}

TEST(SerialPort, AWriteTheLineCannotTakeFailsWithinItsWait)
{
    SimulatedController Sim({"--stop-reading"});
    SerialPort Port;
    ASSERT_EQ(Port.Open(Sim.Port()), PortOpenError::None);
    Port.SetLineSettings({9600, 0, 8, 0, 0});
    // Short waits keep the test quick; the three-second limit below leaves ample room above them.
    Port.WriteWaitMs = 200;
    Port.DrainWaitMs = 100;
    // 4 << 20 is 4194304 bytes, far more than a pseudo-terminal buffers while its other end does
    // not read.
    const std::string Big(4 << 20, 'x');
    const auto Start = std::chrono::steady_clock::now();
    // The result is 0 and not a partial count, so a caller need only compare it with the full
    // length.
    EXPECT_EQ(Port.Write(Big.data(), Big.size()), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(3));
    // Output may still be stuck in the line here, so both Drain and Close have to return without
    // it being taken.
    Port.Drain();
    EXPECT_TRUE(Port.Close());
}

TEST(SerialPort, SettingsReadBackAsSet)
{
    SimulatedController Sim;
    SerialPort Port;
    ASSERT_EQ(Port.Open(Sim.Port()), PortOpenError::None);
    ASSERT_TRUE(Port.SetLineSettings({9600, 0x3601, 8, 0, 0}));
    PortLineSettings Line;
    ASSERT_TRUE(Port.GetLineSettings(Line));
    EXPECT_EQ(Line.BaudRate, 9600u);
    EXPECT_EQ(Line.ByteSize, 8);
    EXPECT_EQ(Line.Parity, 0);
    EXPECT_EQ(Line.StopBits, 0);
    // The flags read back may lack some of the bits that were set, but must not contain others.
    EXPECT_EQ(Line.Flags & ~0x3601u, 0u);
    // Both cases go to the same open port, so the second also shows that new timeouts replace the
    // earlier ones.
    const PortTimeouts Cases[] = {{kReadReturnsAtOnce, 0, 0, 0, 0}, {0, 0, 500, 0, 0}};
    for (const PortTimeouts& T : Cases) {
        ASSERT_TRUE(Port.SetTimeouts(T));
        PortTimeouts Back;
        ASSERT_TRUE(Port.GetTimeouts(Back));
        EXPECT_EQ(Back, T);
    }
}
