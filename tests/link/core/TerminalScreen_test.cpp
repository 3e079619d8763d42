// The screen interpreter as a model of bytes: the four screen sequences, CR and LF, sequences
// split over chunks, unknown and broken sequences, the 25-line scroll with its log, the bound,
// the typing keys, and the display form the window shows.
#include "link/core/TerminalScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace qarn::link;

namespace {

// Kept as a separate string because hexadecimal escapes take in as many digits as follow: written
// together, the escape and "cde" would form one oversized number.
const std::string E = "\x1b";

// Chunks are fed in order to one screen, Screen is the whole text expected afterwards, and Pending
// is the start of a sequence still held back, empty unless a case says otherwise. Name becomes
// part of the test's name, so it has to be unique and free of blanks and punctuation.
struct ScreenCase {
    const char* Name;
    std::vector<std::string> Chunks;
    std::string Screen;
    std::string Pending = {};
};

// The lines "1" CR LF ... n CR LF.
std::string Lines(int From, int To)
{
    // A line's text is its own number, so an expected range shows directly which lines were kept.
    std::string Text;
    for (int i = From; i <= To; ++i) Text += std::to_string(i) + "\r\n";
    return Text;
}

std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

}  // namespace

class Interpreter : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Interpreter, LeavesTheScreenAsTheControllerMeantIt)
{
    TerminalScreen S;
    for (const std::string& C : GetParam().Chunks) S.ProcessScreenText(C);
    EXPECT_EQ(S.Text(), GetParam().Screen);
    EXPECT_EQ(S.PendingEscape(), GetParam().Pending);
    // Output from the controller leaves the caret at the end, also after a sequence has shortened
    // the text.
    EXPECT_EQ(S.Caret(), S.Text().size());
}

// Cursor up erases the current line and as many above it as its digit says: from lines a, b, c, d,
// a count of 1 removes d and c, and 0 removes just d. It takes one digit, so a count of 12 is
// consumed as unknown. The start of a known form is held at the end of a chunk, but "[?" can
// become none of them and is dropped, so that the text after it appears.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Interpreter,
    ::testing::Values(
        ScreenCase{"CrBecomesCrLfAndLfIsDropped", {"ab\r\ncd"}, "ab\r\ncd"},
        ScreenCase{"BareLfIsDropped", {"a\nb\n\n"}, "ab"},
        ScreenCase{"NulsAreRemoved", {std::string("a\0b\0", 4)}, "ab"},
        ScreenCase{"HighBytesPassUnchanged", {"\xb0\xe9\xff"}, "\xb0\xe9\xff"},
        ScreenCase{"ClearLowerCase", {"abc" + E + "cde"}, "de"},
        ScreenCase{"ClearCapital", {"abc" + E + "Cde"}, "de"},
        ScreenCase{"DeleteLast", {"abc" + E + "[D"}, "ab"},
        ScreenCase{"DeleteLastLowerCase", {"abc" + E + "[d"}, "ab"},
        ScreenCase{"DeleteLastOnEmptyScreen", {E + "[D"}, ""},
        ScreenCase{"DeleteLastTwice", {"abc" + E + "[D" + E + "[D"}, "a"},
        ScreenCase{"CursorUpOne", {"a\rb\rc\rd" + E + "[1A"}, "a\r\nb\r\n"},
        ScreenCase{"CursorUpZeroErasesTheLine", {"a\rb" + E + "[0A"}, "a\r\n"},
        ScreenCase{"CursorUpLowerCase", {"a\rb\rc" + E + "[1a"}, "a\r\n"},
        ScreenCase{"CursorUpPastTheTopEmptiesTheScreen", {"a\rb" + E + "[5A" + "x"}, "x"},
        ScreenCase{
            "CursorUpTwiceInOneChunk", {"a\rb\rc\rd" + E + "[0A" + E + "[0Ay"}, "a\r\nb\r\ny"},
        ScreenCase{"EraseToEndAtTheEnd", {"abc" + E + "[0J" + "d"}, "abcd"},
        ScreenCase{"EraseToEndLowerCase", {"abc" + E + "[0jd"}, "abcd"},
        ScreenCase{"EscapeSplitOverChunks", {"x" + E, "[D"}, ""},
        ScreenCase{"EscapeSplitAfterTheBracket", {"xy" + E + "[", "Dz"}, "xz"},
        ScreenCase{"CursorUpSplitAfterItsCount", {"a\rb" + E + "[0", "A!"}, "a\r\n!"},
        ScreenCase{"HeldStartWaitsForMore", {"ab" + E + "["}, "ab", E + "["},
        ScreenCase{"LoneEscapeAtTheEndIsHeld", {"ab" + E}, "ab", E},
        ScreenCase{"LoneEscapeBeforeALineEndIsDropped", {"a" + E + "\r\nb"}, "a\r\nb"},
        ScreenCase{"UnknownSequenceIsConsumed", {"a" + E + "[5;1mb"}, "ab"},
        ScreenCase{"UnknownTwoByteEscapeIsConsumed", {"a" + E + "Zb"}, "ab"},
        ScreenCase{"UnknownSequenceNeverSilencesTheScreen", {"a" + E + "[?", "b", "c"}, "abc"},
        ScreenCase{"BrokenSequenceShowsTheByteThatBrokeIt", {"a" + E + "[5\rb"}, "a\r\nb"},
        ScreenCase{"CursorUpWithoutADigitIsIgnored", {"a\rb" + E + "[xAcd"}, "a\r\nbcd"},
        ScreenCase{"MultiDigitCursorUpIsAnUnknownSequence", {"ab" + E + "[12Ac"}, "abc"},
        ScreenCase{"EscapeBeforeAnEightBitByteIsDropped", {"a" + E + "\xe9"}, "a\xe9"},
        ScreenCase{"NulInsideASequenceIsRemovedFirst", {"ab" + E + std::string("\0[D", 3)}, "a"},
        ScreenCase{
            "DebugPromptEndsWithItsArrow",
            {"[0012] *Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step -> " + E + "[D"},
            "[0012] *Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step ->"}),
    [](const ::testing::TestParamInfo<ScreenCase>& Info) { return Info.param.Name; });

TEST(Screen, ANewScreenHoldsNoEscapeOfAnother)
{
    TerminalScreen First;
    // Leaves an escape and bracket held. If that state were shared between screens, the D below
    // would complete a delete sequence and vanish.
    First.ProcessScreenText("x\x1b[");
    TerminalScreen Second;
    Second.ProcessScreenText("D");
    EXPECT_EQ(Second.Text(), "D");
}

TEST(Screen, EraseToEndFromTheCaretTheUserPlaced)
{
    TerminalScreen S;
    S.ProcessScreenText("hello\rworld");
    // Places the caret after "hel", so the erase has to run over the line break and the second
    // line, not just to the end of the current one.
    S.SetCaret(3);
    S.ProcessScreenText("\x1b[0J");
    EXPECT_EQ(S.Text(), "hel");
    EXPECT_EQ(S.Caret(), 3u);
}

TEST(Screen, ScrollsAt25LinesAfterAClearAnd26Before)
{
    TerminalScreen Before;
    Before.ProcessScreenText(Lines(1, 26));
    EXPECT_EQ(Before.Text(), Lines(2, 26));  // the count starts at 0: 26 CRs make 26, one too many
    EXPECT_EQ(Before.LinesOnScreen(), 25);
    TerminalScreen After;
    // After a clear the count starts at 1: 24 line ends make 25, which still fits.
    After.ProcessScreenText(
        "\x1b"
        "c" +
        Lines(1, 24));
    EXPECT_EQ(After.Text(), Lines(1, 24));
    After.ProcessScreenText("25\r");
    EXPECT_EQ(After.Text(), Lines(2, 25));
}

TEST(Screen, ALongBurstIsScrolledAsItGoesAndEndsWith25Lines)
{
    TerminalScreen S;
    S.ProcessScreenText(
        "\x1b"
        "c" +
        Lines(1, 5000) + "tail");
    // 4977 to 5000 are 24 finished lines, and the unfinished tail is the 25th.
    EXPECT_EQ(S.Text(), Lines(4977, 5000) + "tail");
    EXPECT_EQ(S.LinesOnScreen(), 25);
}

TEST(Screen, CursorUpReachesBackOverAScrollInTheSameChunk)
{
    TerminalScreen S;
    S.ProcessScreenText(
        "\x1b"
        "c" +
        Lines(1, 200) + "x\x1b[9A");
    EXPECT_EQ(S.Text(), Lines(167, 191));
}

TEST(Screen, ALineWithoutEndIsBounded)
{
    TerminalScreen S;
    // 40 * 12000 is 480000 bytes without a line end, so scrolling by lines cannot limit them. Each
    // chunk has its own letter, and the last one, 39 % 26 = 13, is n; finding it at the end shows
    // that the oldest bytes are the ones cut.
    for (int i = 0; i < 40; ++i) S.ProcessScreenText(std::string(12000, 'a' + i % 26));
    EXPECT_LE(S.Text().size(), TerminalScreen::kMaxBytes);
    EXPECT_EQ(S.Text().back(), 'a' + 39 % 26);
}

TEST(Screen, EnterErasesTheLineBackToItsCr)
{
    // The LF goes with the erased line while its CR stays, so "one", CR, LF, "two" becomes "one"
    // and CR. An already empty last line gives the same result, and text without a CR is erased
    // entirely.
    const struct {
        std::string Before, After;
    } Cases[] = {
        {"one\r\ntwo", "one\r"}, {"one\r\n", "one\r"}, {"prompt", ""}, {"", ""},
        {"\r\nx", ""},  // the only CR stands at the first position
    };
    for (const auto& C : Cases) {
        TerminalScreen S;
        S.ProcessScreenText(C.Before);
        S.EraseCurrentLine();
        EXPECT_EQ(S.Text(), C.After) << C.Before;
        EXPECT_EQ(S.Caret(), S.Text().size());
    }
}

TEST(Screen, TypingGoesInAtTheCaret)
{
    TerminalScreen S;
    S.ProcessScreenText("ac");
    S.SetCaret(1);
    S.TypeAtCaret("b");
    EXPECT_EQ(S.Text(), "abc");
    // The caret moves past the typed text, so further keys continue after it.
    EXPECT_EQ(S.Caret(), 2u);
    S.SetCaret(3);
    S.TypeAtCaret("\r\n");
    // One delete takes CR and LF together; half a pair left on the screen would upset the lines.
    // The next delete takes a single character.
    S.DeleteBeforeCaret();
    EXPECT_EQ(S.Text(), "abc");
    S.DeleteBeforeCaret();
    EXPECT_EQ(S.Text(), "ab");
}

TEST(Screen, EveryByteReachesTheLogOnceWhenItLeavesTheScreen)
{
    const auto Path = std::filesystem::temp_directory_path() / "qarn_screen_log_test.Log";
    // Declared before the screen, which is given a pointer to it, so the log is destroyed after
    // the screen.
    SessionLog Log;
    ASSERT_TRUE(Log.Open(Path.string(), "Log Started today\r\n"));
    TerminalScreen S;
    S.SetLog(&Log);
    // The clear starts the count, so 30 lines push 1 to 6 into the log and leave 7 to 30 on the
    // screen.
    S.ProcessScreenText(
        "\x1b"
        "c" +
        Lines(1, 30));
    // The second clear has to send those remaining lines to the log before it empties the screen.
    // The length of 9 takes in the closing NUL, which must then appear neither on the screen nor
    // in the log.
    S.ProcessScreenText(
        std::string("\x1b"
                    "cafter\xe9\0",
                    9));
    // What still stands on the screen has not been logged, so the caller passes it to End as the
    // last part.
    ASSERT_TRUE(Log.End(S.Text() + "\r\n"));
    EXPECT_EQ(ReadFile(Path), "Log Started today\r\n" + Lines(1, 30) + "after\xe9\r\n");
    std::filesystem::remove(Path);
}

TEST(Screen, DisplayFormAndPositions)
{
    // Positions are 0 to 7, with CRs at 2 and 6 and the LF at 3. The display form drops the CRs
    // and keeps the LF, so a position moves back by the number of CRs before it: 4 becomes 3, and
    // the end, 8, becomes 6.
    const std::string Screen = "ab\r\ncd\rx";
    EXPECT_EQ(DisplayText(Screen), "ab\ncdx");
    EXPECT_EQ(DisplayPosition(Screen, 4), 3u);
    EXPECT_EQ(DisplayPosition(Screen, Screen.size()), 6u);
    EXPECT_EQ(ScreenPosition(Screen, 3), 4u);
    // Display position 5 fits both the lone CR at 6 and the x at 7; the earlier one is chosen.
    EXPECT_EQ(ScreenPosition(Screen, 5), 6u);
    // A position past the end is limited to the size of the text, so it remains usable as a caret.
    EXPECT_EQ(ScreenPosition(Screen, 99), Screen.size());
}

TEST(Screen, GarbageInAnyChunksNeverBreaksTheScreen)
{
    // Random bytes rich in the sequences' own bytes, cut into random chunks: whatever comes, the
    // screen stays bounded and holds back at most the start of one of its four forms.
    std::uint32_t Seed = 12345;
    const auto Next = [&Seed] {
        Seed = Seed * 1103515245u + 12345u;
        // Uses bits 16 to 30, giving 0 to 32767, because the low bits of such a generator repeat
        // after short periods.
        return (Seed >> 16) & 0x7FFF;
    };
    // 27 bytes counted explicitly, since a NUL is among them. Repeating the escape, bracket and CR
    // makes them more frequent, so that whole sequences actually come up.
    const std::string Alphabet("\x1b\x1b[[[cCdDaAjJ0019\r\r\n\0\xff\x80 x;?", 27);
    for (int Run = 0; Run < 300; ++Run) {
        TerminalScreen S;
        for (int Chunk = 0; Chunk < 40; ++Chunk) {
            std::string Bytes;
            // About one chunk in eight may run to 1499 bytes and the rest to 63. A length of 0
            // also occurs, so empty chunks are covered.
            const std::size_t Length = Next() % 8 == 0 ? Next() % 1500 : Next() % 64;
            for (std::size_t i = 0; i < Length; ++i)
                Bytes += Next() % 4 == 0 ? static_cast<char>(Next() & 0xFF)
                                         : Alphabet[Next() % Alphabet.size()];
            S.ProcessScreenText(Bytes);
            ASSERT_LE(S.Text().size(), TerminalScreen::kMaxBytes);
            ASSERT_LE(S.Caret(), S.Text().size());
            const std::string& Held = S.PendingEscape();
            // The longest start that can be held is escape, bracket and one digit; the next byte
            // either completes the sequence or breaks it.
            ASSERT_LE(Held.size(), 3u);
            if (!Held.empty()) {
                EXPECT_EQ(Held[0], '\x1b');
                if (Held.size() >= 2) {
                    EXPECT_EQ(Held[1], '[');
                }
                if (Held.size() == 3) {
                    EXPECT_TRUE(Held[2] >= '0' && Held[2] <= '9');
                }
            }
            // NULs come both from the alphabet and from the fully random bytes, also inside
            // sequences, and none may reach the text.
            EXPECT_EQ(S.Text().find('\0'), std::string::npos);
        }
    }
}
