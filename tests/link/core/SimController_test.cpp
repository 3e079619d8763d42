// The simulated controller's side of the protocol, which the link's tests rely on: the load
// command's lines recorded byte for byte, memory replies, and the debug prompt.
#include "tests/sim/SimController.h"

#include <gtest/gtest.h>

using qarn::sim::SimController;

TEST(SimController, RecordsTheLinesOfALoadByteForByte)
{
    SimController C;
    // X and Z are answered at once with the stop and reset texts, which therefore lead the
    // collected answer.
    std::string Answer = C.Receive("X\rZ\r");
    Answer += C.Receive("L12,0,5\r\n");
    // The CR LF at the start is a line of its own and is recorded as empty, which is why the load
    // counts three lines. This chunk stops between CR and LF, so the pair must be recognised over
    // the gap.
    Answer += C.Receive("\r\n:lbl x\xe9\r");
    Answer += C.Receive("\n]");
    // The closing bracket alone does not end the load; it takes the CR that follows.
    EXPECT_EQ(C.LoadsCompleted(), 0);
    Answer += C.Receive("\r");
    EXPECT_EQ(C.LoadedLines(), (std::vector<std::string>{"12,0,5", "", ":lbl x\xe9"}));
    EXPECT_EQ(C.LoadsCompleted(), 1);
    EXPECT_EQ(Answer, "Program stopped\r\nReset\r\n\r\nProgram loaded: 3 lines\r\n");
    // The raw record keeps the LFs and the bracket that the recorded lines leave out.
    EXPECT_EQ(C.Received(), "X\rZ\rL12,0,5\r\n\r\n:lbl x\xe9\r\n]\r");
}

TEST(SimController, AnswersMemoryReadsAtTheDebugPrompt)
{
    SimController C;
    // Only two bytes are set; the remaining six of the eight in a reply read as 00.
    C.SetMemory(0x0123, std::string("\x01\xf4", 2));
    EXPECT_EQ(C.EnterDebug(0x0012), "\r\n" + SimController::DebugPromptText(0x0012));
    EXPECT_EQ(SimController::DebugPromptText(0x0012),
              "[0012] *Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step -> \x1b[D");
    // After a memory reply comes the short prompt with the address alone, not the full text with
    // its command list.
    EXPECT_EQ(C.Receive("M0123\r"), "\r\n[0123] 01 F4 00 00 00 00 00 00\r\n[0012] -> \x1b[D");
    // An empty line steps the program, and the simulated step moves the address on by 3, from
    // 0x0012 to 0x0015.
    EXPECT_EQ(C.Receive("\r"), "\r\n" + SimController::DebugPromptText(0x0015));  // one step
    EXPECT_EQ(C.Receive("G\r"), "\r\nRunning\r\n");
    EXPECT_FALSE(C.InDebug());
}

TEST(SimController, StartedAtTheDebugPromptShowsItWhenTheConnectionStarts)
{
    SimController C;
    C.StartInDebug(0x0100);
    // The prompt waits for the connection text and follows the ready message. The escape stands in
    // a literal of its own in the expected text because c is a hexadecimal digit and would be
    // taken into \x1b.
    EXPECT_EQ(C.Receive("]\rW\r\r"),
              "\x1b"
              "cKelvane Controller (simulated) ready\r\n\r\n" +
                  SimController::DebugPromptText(0x0100));
    EXPECT_EQ(C.Receive("\r"), "\r\n" + SimController::DebugPromptText(0x0103));
}

TEST(SimController, AnswersTheManualCommands)
{
    SimController C;
    EXPECT_EQ(C.Receive("]\rW\r\r"),
              "\x1b"
              "cKelvane Controller (simulated) ready\r\n");
    // The digits come back as typed, leading zero included; a speed of 000 is reported as off
    // instead.
    EXPECT_EQ(C.Receive("M3F045\r"), "Motor 3 forward 045\r\n");
    EXPECT_EQ(C.Receive("M3F000\r"), "Motor 3 off\r\n");
    EXPECT_EQ(C.Receive("S1B07\r"), "Servo 1 backward 07\r\n");
    // The first digit is the port and the second its state, so 21 switches port 2 on.
    EXPECT_EQ(C.Receive("A21\r"), "Action port 2 on\r\n");
    EXPECT_EQ(C.Receive("Q\r"), "?\r\n");
}
