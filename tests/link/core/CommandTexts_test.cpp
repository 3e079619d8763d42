// The command texts of the manual controls, the download framing and the memory read.
#include "link/core/CommandTexts.h"
#include "link/core/DebugPrompt.h"

#include <gtest/gtest.h>

using namespace qarn::link;

TEST(CommandTexts, EveryCommandHasItsExactBytes)
{
    // Motor commands pad the power to three digits and servo commands to two, so 7 becomes 007 in
    // one and 07 in the other. A memory address is sent as four upper-case hex digits: 291 is
    // 0x123 and gives 0123.
    const struct {
        std::string Made, Expected;
    } Cases[] = {
        {MotorForward(3, 45), "M3F045\r"},
        {MotorForward(3, 100), "M3F100\r"},
        {MotorBackward(1, 7), "M1B007\r"},
        {MotorOff(4), "M4F000\r"},
        {ServoForward(2, 90), "S2F90\r"},
        {ServoBackward(1, 7), "S1B07\r"},
        {ServoCentre(2), "S2F00\r"},
        {ActionPort(1, true), "A11\r"},
        {ActionPort(3, false), "A30\r"},
        {kRunCommand, "G\r"},
        {kScanStartCommand, "R\r"},
        {kScanStopCommand, "\r"},
        {kDownloadStop, "X\rZ\r"},
        {kDownloadLoad, "L"},
        {kDownloadEnd, "]\r"},
        {MemoryRead(291), "M0123\r"},
        {MemoryRead(20), "M0014\r"},
        {MemoryRead(0), "M0000\r"},
        {MemoryRead(0xBEEF), "MBEEF\r"},
    };
    for (const auto& C : Cases) EXPECT_EQ(C.Made, C.Expected);
    // Joined, the three parts give the bytes of kDownloadStop followed by the lone CR of
    // kScanStopCommand.
    EXPECT_EQ(kStopCommands[0] + kStopCommands[1] + kStopCommands[2], "X\rZ\r\r");
}

TEST(DebugPrompt, TheLastSixtyOneCharactersInAnyCaseMakeThePrompt)
{
    const std::string Prompt(kDebugPrompt);
    ASSERT_EQ(Prompt.size(), 61u);
    std::string Lower = Prompt;
    // tolower is undefined for negative values other than EOF, so the char is made unsigned first.
    for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    // The prompt must be the very end of the screen text: anything may stand before it, but one
    // trailing space is enough for a no. substr(1) leaves 60 characters, one too few to match.
    const struct {
        std::string Screen;
        bool AtPrompt;
    } Cases[] = {
        {Prompt, true},
        {"[0012] " + Prompt, true},
        {"x\r\n" + Lower, true},
        {Prompt.substr(1), false},
        {Prompt + " ", false},
        {Prompt + "\r\n", false},
        {"", false},
    };
    for (const auto& C : Cases) EXPECT_EQ(EndsWithDebugPrompt(C.Screen), C.AtPrompt) << C.Screen;
}
