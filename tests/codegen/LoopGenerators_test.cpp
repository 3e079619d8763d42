// Loop closers and the selection block: backward jumps, case tests, the default case's jumps.
#include "codegen/LoopGenerators.h"

#include <gtest/gtest.h>

#include "GeneratorTestKit.h"
#include "codegen/ConditionGenerators.h"

namespace qarn::test {
namespace {

using Lines = std::vector<std::string>;

class LoopTest : public GeneratorTest {};

// UNTIL leaves the loop once its condition holds, so the emitted test is the opposite one. Opcode
// 91 jumps to Line20 when w is 300 or more, and for w = 299 control falls through to the line
// after the loop.
TEST_F(LoopTest, PostTestLoopJumpsBackWhileTheConditionDoesNotHold)
{
    SourceLine& line = LineAt(24, "UNTIL w < 300", tkUntil, lpBlockEnd);
    // The jump target comes from this link to the opener: 20 becomes the label Line20.
    line.StructPrevLineNo = 20;
    line.AddElement(Operator(tkLessThan));
    line.AddElement(Var("w", etWord));
    line.AddElement(Lit("W_300", 300, etWord));
    EXPECT_EQ(Describe(Collect(GeneratePostTestLoopEnd, Env.C, line)),
              Lines{"|91|w W_300 Line20|;UNTIL w < 300"});
}

TEST_F(LoopTest, PostTestLoopOnARefusedConditionKeepsOneUnfilledLine)
{
    SourceLine& line = LineAt(24, "UNTIL readbutton(1)", tkUntil, lpBlockEnd);
    line.StructPrevLineNo = 20;
    line.AddElement(Var("%SysTemp", etBoolean, euOutput));
    line.AddElement(CallOf("readbutton"));
    line.AddElement(Operator(tkReadButton));
    ObjectLines code = Collect(GeneratePostTestLoopEnd, Env.C, line);
    EXPECT_EQ(Describe(code), Lines{"|0||"});
    EXPECT_EQ(code[0].ByteCount(), 1);
    EXPECT_EQ(code[0].SourceLineNo(), 0);
    EXPECT_EQ(Codes(), Lines{"E37"});
}

// The flag is copied to %SysTemp and inverted there, so f keeps its value. With f at 255 the
// scratch byte becomes 0, and opcode 79, which jumps on a false flag, goes back to Line20.
TEST_F(LoopTest, PostTestLoopOnNotTestsTheScratchFlag)
{
    SourceLine& line = LineAt(24, "UNTIL not(f)", tkUntil, lpBlockEnd);
    line.StructPrevLineNo = 20;
    line.AddElement(Var("%SysTemp", etBoolean, euOutput));
    line.AddElement(CallOf("not"));
    line.AddElement(Var("f", etBoolean));
    line.AddElement(Operator(tkNot));
    EXPECT_EQ(Describe(Collect(GeneratePostTestLoopEnd, Env.C, line)),
              (Lines{"|11|f %SysTemp|;Start of NOT code for Byte", "|60|%SysTemp|;UNTIL not(f)",
                     "|79|%SysTemp Line20|;UNTIL not(f)"}));
}

// The routine leaves its result on the stack, so the pop into %SysTemp must stand between the call
// and the flag test. Without it the test would read an old scratch value and the stack would keep
// a byte.
TEST_F(LoopTest, RoutineConditionPopsTheResultAndTestsTheFlag)
{
    SourceLine& line = LineAt(24, "UNTIL done(1)", tkUntil, lpBlockEnd);
    line.StructPrevLineNo = 20;
    line.AddElement(Var("%SysTemp", etBoolean, euOutput));
    line.AddElement(CallOf("done"));
    line.AddElement(Operator(tkUserRoutineCall));
    EXPECT_EQ(Describe(Collect(GeneratePostTestLoopEnd, Env.C, line)),
              (Lines{"|51|done|;UNTIL done(1)", "|24|%SysTemp|;Pop Byte %SysTemp",
                     "|79|%SysTemp Line20|;UNTIL done(1)"}));
}

// The parser names the constant compared with on the call marker; the false constant reverses
// the flag test, in both loops.
TEST_F(LoopTest, RoutineResultComparedWithFalseTestsTheOppositeFlag)
{
    struct Row {
        const char* Token;
        const char* Constant;
        int FlagOpCode;
    };
    // C2 is the false constant, and "c2" shows that its name is matched without regard to case.
    // Against C1 the jump is taken on a false flag (79), against C2 on a true one (78).
    const Row rows[] = {{tkUntil, "C1", 79},
                        {tkUntil, "C2", 78},
                        {tkUntil, "c2", 78},
                        {tkWhile, "C1", 79},
                        {tkWhile, "C2", 78}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Token) + " " + row.Constant);
        const bool closer = TokenIs(row.Token, tkUntil);
        // All rows share one compiler, so each takes the next free line number. LineAt only
        // appends and cannot go back to a lower number.
        SourceLine& line = LineAt(static_cast<int>(Env.C.gSourceLines.size()) + 1,
                                  "LOOP done() = x", row.Token, closer ? lpBlockEnd : lpBlockStart);
        line.StructPrevLineNo = 5;
        line.StructNextLineNo = 9;
        line.AddElement(Var("%SysTemp", etBoolean, euOutput));
        line.AddElement(CallOf("done"));
        line.AddElement(Operator(tkUserRoutineCall, row.Constant));
        ObjectLines code = closer ? Collect(GeneratePostTestLoopEnd, Env.C, line)
                                  : Collect(GenerateWhile, Env.C, line);
        // This must be an ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(code.empty());
        EXPECT_EQ(code.back().OpCode(), row.FlagOpCode);
        // Both loops jump when their condition fails, but in different directions: UNTIL goes back
        // to its opener, Line5, and WHILE goes forward to its closer, Line9.
        EXPECT_EQ(code.back().Arg2Symbol(), closer ? "Line5" : "Line9");
    }
}

// The jump must come before the label. Line25 is where a failed WHILE test lands, and if the label
// stood first, leaving the loop would run straight into the jump back.
TEST_F(LoopTest, EndWhileJumpsBackThenLabelsTheExit)
{
    SourceLine& line = LineAt(25, "WEND", tkWhileEnd, lpBlockEnd);
    line.StructPrevLineNo = 20;
    EXPECT_EQ(Describe(Collect(GenerateEndWhile, Env.C, line)),
              (Lines{"|53|Line20|;End of While - Jump Back to While", "Line25|0||;WEND"}));
}

// No label is emitted, unlike at WEND, and the text "LOOP" is not carried into the comment.
TEST_F(LoopTest, EndlessLoopJumpsBackWithAnEmptyComment)
{
    SourceLine& line = LineAt(31, "LOOP", tkForeverEnd, lpBlockEnd);
    line.StructPrevLineNo = 27;
    EXPECT_EQ(Describe(Collect(GenerateEndlessLoopEnd, Env.C, line)), Lines{"|53|Line27|;"});
}

// A selection on s: opener 40, case 1, 2 on 41, case 3 on 43, default on 45, closer 47.
class SelectionTest : public GeneratorTest {
protected:
    // The links form a chain 40, 41, 43, 45, 47, in which the Next of each line names the line
    // whose Prev points back. Lines are added in ascending order because LineAt can only append,
    // so tests that build another selection start at 50.
    void SetUp() override
    {
        Opener(40, 41);
        Case(41, "CASE 1, 2", 40, 43, {{"B_1", 1}, {"B_2", 2}});
        Case(43, "CASE 3", 41, 45, {{"B_3", 3}});
        Default(45, 43, 47);
        Closer(47, 45);
    }

    SourceLine& Opener(int Number, int Next, int SelectorType = etByte)
    {
        SourceLine& line = LineAt(Number, "SELECT s", tkSelectCase, lpBlockStart);
        line.StructNextLineNo = Next;
        line.AddElement(Var("s", SelectorType));
        return line;
    }
    SourceLine& Case(int Number, const std::string& Text, int Prev, int Next,
                     const std::vector<std::pair<std::string, int>>& Values,
                     int SelectorType = etByte)
    {
        SourceLine& line = LineAt(Number, Text, tkCase, lpBlockMiddle);
        line.StructPrevLineNo = Prev;
        line.StructNextLineNo = Next;
        // The selector is repeated as the first element of each case line, ahead of the values.
        // The tests generated for a case can therefore be built from its own elements.
        line.AddElement(Var("s", SelectorType));
        for (const auto& [name, value] : Values) line.AddElement(Lit(name, value, SelectorType));
        return line;
    }
    SourceLine& Default(int Number, int Prev, int Next)
    {
        SourceLine& line = LineAt(Number, "CASE ELSE", tkCaseElse, lpBlockMiddle);
        line.StructPrevLineNo = Prev;
        line.StructNextLineNo = Next;
        return line;
    }
    SourceLine& Closer(int Number, int Prev)
    {
        SourceLine& line = LineAt(Number, "END SELECT", tkSelectEnd, lpBlockEnd);
        line.StructPrevLineNo = Prev;
        return line;
    }
    // The result is dereferenced at once, so Number must be a line that has already been added.
    SourceLine& At(int Number) { return *Env.C.GetSourceLine(Number); }
};

TEST_F(SelectionTest, OpenerIsAPlainNop)
{
    EXPECT_EQ(Describe(Collect(GenerateSelectStart, Env.C, At(40))), Lines{"|0||;SELECT s"});
}

// The values are joined as an OR. With s = 1 the first test jumps to Line41a, at the start of the
// body; with s = 2 both tests fall through to it; with s = 5 the second test jumps to Line43. The
// line before is the opener, so there is no earlier body to end.
TEST_F(SelectionTest, FirstCaseWithTwoValuesTestsBothWithoutAnEndJump)
{
    EXPECT_EQ(Describe(Collect(GenerateCase, Env.C, At(41))),
              (Lines{"Line41|80|s B_1 Line41a|;CASE 1, 2", "|81|s B_2 Line43|;CASE 1, 2",
                     "Line41a|0||;Mini Jump point to get the OR"}));
}

TEST_F(SelectionTest, LaterCaseEndsThePreviousBodyAtTheCloser)
{
    EXPECT_EQ(Describe(Collect(GenerateCase, Env.C, At(43))),
              (Lines{"|53|Line47|;End of case block", "Line43|81|s B_3 Line45|;CASE 3"}));
}

TEST_F(SelectionTest, DefaultLastEndsThePreviousBodyThenLabelsItself)
{
    EXPECT_EQ(
        Describe(Collect(GenerateCaseElse, Env.C, At(45))),
        (Lines{"|53|Line47|;End of If block - Jump around Else block", "Line45|0||;CASE ELSE"}));
}

// Prev is the opener here, so no body comes before the default. An end jump would be reached from
// the opener itself and would skip the default body.
TEST_F(SelectionTest, DefaultRightAfterTheOpenerRunsItsOwnBody)
{
    Opener(50, 51);
    Default(51, 50, 53);
    Closer(53, 51);
    EXPECT_EQ(Describe(Collect(GenerateCaseElse, Env.C, At(51))), Lines{"Line51|0||;CASE ELSE"});
}

// A default case followed by another case still ends the previous body at the closer, never at
// the next case's test.
TEST_F(SelectionTest, DefaultBeforeAnotherCaseEndsThePreviousBodyAtTheCloser)
{
    Opener(50, 51);
    Case(51, "CASE 1", 50, 52, {{"B_1", 1}});
    Default(52, 51, 53);
    Case(53, "CASE 2", 52, 54, {{"B_2", 2}});
    Closer(54, 53);
    EXPECT_EQ(
        Describe(Collect(GenerateCaseElse, Env.C, At(52))),
        (Lines{"|53|Line54|;End of If block - Jump around Else block", "Line52|0||;CASE ELSE"}));
}

// Each value but the last jumps into the body on a match (80), and the last jumps to the next
// block on a mismatch (81). With s = 9 the first two tests fall through and the third goes to
// Line53.
TEST_F(SelectionTest, ThreeValuesMatchTheFirstTwoAndMismatchTheLast)
{
    Opener(50, 51);
    Case(51, "CASE 1, 2, 3", 50, 53, {{"B_1", 1}, {"B_2", 2}, {"B_3", 3}});
    Closer(53, 51);
    EXPECT_EQ(
        Describe(Collect(GenerateCase, Env.C, At(51))),
        (Lines{"Line51|80|s B_1 Line51a|;CASE 1, 2, 3", "|80|s B_2 Line51a|;CASE 1, 2, 3",
               "|81|s B_3 Line53|;CASE 1, 2, 3", "Line51a|0||;Mini Jump point to get the OR"}));
}

TEST_F(SelectionTest, WordSelectorUsesTheWordTests)
{
    Opener(50, 51, etWord);
    Case(51, "CASE 300, 7", 50, 53, {{"W_300", 300}, {"W_7", 7}}, etWord);
    Closer(53, 51);
    ObjectLines code = Collect(GenerateCase, Env.C, At(51));
    // Two tests and the Line51a label. Opcodes 86 and 87 take the places of the byte tests 80 and
    // 81, in the same order.
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(code[0].OpCode(), 86);
    EXPECT_EQ(code[1].OpCode(), 87);
}

TEST_F(SelectionTest, SelectorOfAnotherTypeIsRefusedOncePerValue)
{
    for (int type : {etBoolean, etDataPointer, etUntyped}) {
        SCOPED_TRACE(type);
        // Messages and events are cleared on each pass, so the two E47 codes below belong to this
        // selector type alone.
        Env.Output.Messages.clear();
        Env.Output.Events.clear();
        const int n = static_cast<int>(Env.C.gSourceLines.size()) + 1;
        Opener(n, n + 1, type);
        Case(n + 1, "CASE 1, 2", n, n + 2, {{"B_1", 1}, {"B_2", 2}}, type);
        Closer(n + 2, n + 1);
        const std::string label = "Line" + std::to_string(n + 1);
        // A refused value still leaves an opcode 0 line in its place. The first one keeps the
        // case's label, so a jump from an earlier test to this case still has a target.
        EXPECT_EQ(Describe(Collect(GenerateCase, Env.C, At(n + 1))),
                  (Lines{label + "|0||", "|0||", label + "a|0||;Mini Jump point to get the OR"}));
        EXPECT_EQ(Codes(), (Lines{"E47", "E47"}));
    }
}

TEST_F(SelectionTest, CaseWithoutCloserIsRefused)
{
    // Next is 0, so the links never lead from this case to a closer. The case is dropped whole,
    // without even its label.
    SourceLine& line = Case(60, "CASE 1", 45, 0, {{"B_1", 1}});
    EXPECT_TRUE(Collect(GenerateCase, Env.C, line).empty());
    EXPECT_EQ(Codes(), Lines{"E46"});
}

TEST_F(SelectionTest, CaseWithoutInputsIsRefusedWithoutAnEndJump)
{
    SourceLine& line = LineAt(48, "CASE", tkCase, lpBlockMiddle);
    // Both links are usable: 43 is a case with a body to end and 47 is the closer. E22 is
    // therefore caused by the missing elements alone, and the empty result shows that the inputs
    // are checked before the end jump is written.
    line.StructPrevLineNo = 43;
    line.StructNextLineNo = 47;
    EXPECT_TRUE(Collect(GenerateCase, Env.C, line).empty());
    EXPECT_EQ(Codes(), Lines{"E22"});
}

}  // namespace
}  // namespace qarn::test
