// The block-structure state machine: every opening by the block on top, every closer mismatch,
// the sticky error state, the main-block flags and the links between the lines of a block.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

// Drives ChangeCompileState and ExitCompileState directly on lines made here, without running a
// parser. Two stacks in C carry the state: gStateStack holds the open block kinds above a base
// entry of csOutside, and gStructStack holds the lines that opened them, so the two must grow
// together. The tables start from stacks filled by hand and check which openers are refused and
// what a mismatched closer reports. Other tests run real sequences of openers and closers, then
// look at the messages, the main-block flags and the line numbers that tie a block together.
class BlockTest : public FrontEndTest {
protected:
    // Tests keep the returned reference while they append more lines, and its address goes on
    // gStructStack, so an append must not move lines already stored.
    SourceLine& NewLine(const std::string& Text = "x")
    {
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.FileName = "main.txt";
        line.ParsedLine = Text;
        // With both numbers equal, the position in a recorded message picks out exactly one of
        // these lines.
        line.FileLineNo = line.LineNumber;
        return line;
    }
    // Puts Top on the stack as if its block had been opened.
    void OpenBlock(int Top)
    {
        // A fresh gStateStack already has csOutside at the bottom, so pushing it again would add a
        // level that no opener made.
        if (Top == csOutside) return;
        // Pushing by hand skips the checks under test, so a row can start from a block that could
        // not be opened at that point.
        C.gStateStack.push_back(Top);
        C.gStructStack.push_back(&NewLine());
    }
};

// One starting block, one opener and the outcome: {0, 5, "E1"} means that opening 5 with 0 on top
// is refused with E1, while {2, 5, ""} enters 5.
struct OpenCase {
    int Top;
    int New;
    const char* Code;  // "" when the block is entered
};

// Every cell of the opening table; an event handler is checked like a routine.
const OpenCase kOpenCases[] = {
    {0, 1, ""},   {0, 2, ""},   {0, 3, ""},   {0, 4, ""},   {0, 5, "E1"}, {0, 6, "E1"},
    {0, 7, "E1"}, {0, 8, "E1"}, {0, 9, "E1"}, {0, 10, ""},  {1, 1, "E2"}, {1, 2, "E3"},
    {1, 3, "E3"}, {1, 4, "E1"}, {1, 5, "E1"}, {1, 6, "E1"}, {1, 7, "E1"}, {1, 8, "E1"},
    {1, 9, "E1"}, {1, 10, ""},  {2, 1, "E3"}, {2, 2, "E4"}, {2, 3, "E4"}, {2, 4, "E5"},
    {2, 5, ""},   {2, 9, ""},   {2, 10, ""},  {3, 1, "E3"}, {3, 2, "E4"}, {3, 3, "E4"},
    {3, 4, "E5"}, {3, 5, ""},   {3, 6, ""},   {3, 7, ""},   {3, 8, ""},   {3, 9, ""},
    {4, 1, "E3"}, {4, 2, "E4"}, {4, 3, "E4"}, {4, 4, "E5"}, {4, 5, ""},   {4, 8, ""},
    {5, 1, "E3"}, {5, 2, "E4"}, {5, 4, "E5"}, {5, 5, ""},   {5, 9, ""},   {6, 1, "E3"},
    {6, 3, "E4"}, {6, 4, "E5"}, {6, 7, ""},   {7, 2, "E4"}, {7, 6, ""},   {8, 1, "E3"},
    {8, 8, ""},   {9, 4, "E5"}, {9, 5, ""},
};

class OpenTable : public BlockTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTable, EntersOrRefusesWithItsCode)
{
    const OpenCase& c = GetParam();
    OpenBlock(c.Top);
    SourceLine& line = NewLine("opener");
    int entered = ChangeCompileState(C, c.New, line);
    bool refused = std::string(c.Code) != "";
    // A refusal puts csError in place of the requested state, both in the return value and on top
    // of the stack.
    EXPECT_EQ(entered, refused ? csError : c.New);
    EXPECT_EQ(GetCompileState(C), refused ? csError : c.New);
    EXPECT_EQ(C.gStructStack.back(), &line);  // the line is pushed either way
    std::vector<std::string> expected;
    if (refused) expected.push_back("main.txt:" + std::to_string(line.FileLineNo) + " " + c.Code);
    EXPECT_EQ(CodeLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryCell, OpenTable, ::testing::ValuesIn(kOpenCases));

struct CloseCase {
    int Open;
    int Closer;
    const char* Code;
};

// A closer that does not match the innermost block reports that block's code.
const CloseCase kCloseCases[] = {
    {1, 2, "E12"}, {2, 6, "E13"}, {3, 2, "E54"}, {4, 2, "E14"}, {5, 6, "E8"},
    {6, 2, "E9"},  {7, 2, "E10"}, {8, 5, "E11"}, {9, 2, "E51"},
};

class CloseTable : public BlockTest, public ::testing::WithParamInterface<CloseCase> {};

// The code depends on the innermost block, not on the closer or on the routine below it: {6, 2,
// "E9"} tries to close 2 while 6 is open and gets the code that belongs to 6.
TEST_P(CloseTable, MismatchedCloserReportsTheOpenBlock)
{
    const CloseCase& c = GetParam();
    OpenBlock(csRoutine);
    OpenBlock(c.Open);
    ExitCompileState(C, c.Closer, NewLine("closer"));
    EXPECT_EQ(Codes(), std::vector<std::string>{c.Code});
    EXPECT_EQ(GetCompileState(C), csError);
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, CloseTable, ::testing::ValuesIn(kCloseCases));

// Only the first mistake is reported. Later openers and closers find csError on top and leave it
// there; even a closer given csError, which equals the top state, must not pop it.
TEST_F(BlockTest, ErrorStateIsStickyAndSilent)
{
    OpenBlock(csDataTable);
    ChangeCompileState(C, csDataTable, NewLine());  // E2
    ChangeCompileState(C, csConditional, NewLine());
    ExitCompileState(C, csRoutine, NewLine());
    ExitCompileState(C, csError, NewLine());
    EXPECT_EQ(Codes(), std::vector<std::string>{"E2"});
    EXPECT_EQ(GetCompileState(C), csError);
}

// The base entry has to survive a stray closer, otherwise the stack would be empty for the next
// opener.
TEST_F(BlockTest, CloserAtTheOutermostLevelIsIgnored)
{
    ExitCompileState(C, csConditional, NewLine());
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
}

TEST_F(BlockTest, UndefinedStateShowsABoxAndChangesNothing)
{
    ChangeCompileState(C, csOutside, NewLine());
    EXPECT_EQ(
        Env.Host.Boxes,
        std::vector<std::string>{"Compiler Error - Attempting to ChangeCompileState to Undefined"});
    EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
}

// Unlike the refusals in the opening table, E6 does not lead to csError: the call still returns
// csMainBlock and the block becomes current.
TEST_F(BlockTest, SecondMainBlockIsReportedAndStillEntered)
{
    ChangeCompileState(C, csMainBlock, NewLine());
    EXPECT_TRUE(C.gMainBlockOpened);
    ExitCompileState(C, csMainBlock, NewLine());
    EXPECT_TRUE(C.gMainBlockClosed);
    EXPECT_EQ(ChangeCompileState(C, csMainBlock, NewLine()), csMainBlock);
    EXPECT_EQ(Codes(), std::vector<std::string>{"E6"});
    EXPECT_EQ(GetCompileState(C), csMainBlock);
}

// All three rounds share one C, so anything left on the stack by one end would also disturb the
// next opener.
TEST_F(BlockTest, RoutineHandlerAndDataTableEndsResetTheStack)
{
    for (int state : {csDataTable, csRoutine, csEvent}) {
        ChangeCompileState(C, state, NewLine());
        ExitCompileState(C, state, NewLine());
        EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
    }
    EXPECT_TRUE(Codes().empty());
}

TEST_F(BlockTest, RoutineCloserInsideAnOpenLoopReportsTheLoop)
{
    ChangeCompileState(C, csRoutine, NewLine());
    ChangeCompileState(C, csPreTestLoop, NewLine());
    ExitCompileState(C, csRoutine, NewLine());
    EXPECT_EQ(Codes(), std::vector<std::string>{"E9"});
}

TEST_F(BlockTest, ConditionalBlockIsChainedOpenerMiddleCloser)
{
    ChangeCompileState(C, csMainBlock, NewLine());
    SourceLine& opener = NewLine("IF");
    SourceLine& middle = NewLine("ELSE");
    SourceLine& closer = NewLine("END IF");
    ChangeCompileState(C, csConditional, opener);
    // The middle line closes the first half before it opens the second. In the reverse order it
    // would already be on top of gStructStack, and the closer would be paired with the wrong line.
    ExitCompileState(C, csConditional, middle);
    ChangeCompileState(C, csConditional, middle);
    ExitCompileState(C, csConditional, closer);
    EXPECT_EQ(opener.StructNextLineNo, middle.LineNumber);
    EXPECT_EQ(middle.StructPrevLineNo, opener.LineNumber);
    EXPECT_EQ(middle.StructNextLineNo, closer.LineNumber);
    EXPECT_EQ(closer.StructPrevLineNo, middle.LineNumber);
    EXPECT_EQ(GetCompileState(C), csMainBlock);
}

TEST_F(BlockTest, NestedLoopsLinkToTheirOwnOpeners)
{
    ChangeCompileState(C, csRoutine, NewLine());
    SourceLine& outer = NewLine("WHILE");
    SourceLine& inner = NewLine("FOREVER");
    SourceLine& innerEnd = NewLine("END FOREVER");
    SourceLine& outerEnd = NewLine("END WHILE");
    ChangeCompileState(C, csPreTestLoop, outer);
    ChangeCompileState(C, csEndlessLoop, inner);
    // Loops close from the inside out, because each closer is linked to the line on top of
    // gStructStack. Four separate lines make a crossed link show up as a wrong number.
    ExitCompileState(C, csEndlessLoop, innerEnd);
    ExitCompileState(C, csPreTestLoop, outerEnd);
    EXPECT_EQ(inner.StructNextLineNo, innerEnd.LineNumber);
    EXPECT_EQ(outer.StructNextLineNo, outerEnd.LineNumber);
    EXPECT_EQ(outerEnd.StructPrevLineNo, outer.LineNumber);
    EXPECT_EQ(GetCompileState(C), csRoutine);
}

}  // namespace
}  // namespace qarn::test
