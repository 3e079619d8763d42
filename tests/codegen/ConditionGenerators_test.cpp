// Conditions and structure labels: comparison jumps in byte and word form, call conditions on
// NOT, the else line and the labelled NOPs.
#include "codegen/ConditionGenerators.h"

#include <gtest/gtest.h>

#include "GeneratorTestKit.h"

namespace qarn::test {
namespace {

using Lines = std::vector<std::string>;

// Builds lines by hand, without the parser. The structure links that the generators turn into jump
// labels must therefore be set by each test or helper.
class ConditionTest : public GeneratorTest {
protected:
    // "IF a op b THEN" on line 10, whose next structure line is 14.
    SourceLine& Comparison(const std::string& Token, LineElement A, LineElement B,
                           const std::string& Text = "IF a = 5 THEN")
    {
        SourceLine& line = LineAt(10, Text, tkIf, lpStatement);
        line.StructNextLineNo = 14;
        // The operator goes in ahead of its operands. A must be added before B, since they become
        // the first and second arguments of the jump in that order.
        line.AddElement(Operator(Token, "op"));
        line.AddElement(std::move(A));
        line.AddElement(std::move(B));
        return line;
    }
};

TEST_F(ConditionTest, ByteEqualityJumpsOnInequalityToTheNextStructureLine)
{
    SourceLine& line = Comparison(tkEquals, Var("Program_a", etByte), Lit("B_5", 5, etByte));
    // The parts between the bars are label, operation code, arguments and comment. The jump is
    // taken when the condition fails: with a = 7 it goes to Line14, with a = 5 control falls
    // through into the THEN part.
    EXPECT_EQ(Describe(Collect(GenerateIf, Env.C, line)),
              Lines{"|81|Program_a B_5 Line14|;IF a = 5 THEN"});
    EXPECT_TRUE(Codes().empty());
}

// Operation codes expected for one comparison token. In each row the word code is the byte code
// plus 6, as in 81 and 87.
struct JumpCase {
    const char* Token;
    int ByteOpCode;
    int WordOpCode;
};

// Every comparison spelling jumps on the opposite test.
const JumpCase kJumps[] = {
    {"M2", 81, 87},  {"M9", 83, 89},  {"M15", 83, 89}, {"M10", 82, 88}, {"M14", 82, 88},
    {"M11", 85, 91}, {"M12", 84, 90}, {"M13", 80, 86}, {"M16", 80, 86}, {"m13", 80, 86},
};

TEST_F(ConditionTest, EveryOperatorInByteAndWordForm)
{
    // Ten tokens with seven operand pairs each give 70 generated jumps.
    for (const JumpCase& row : kJumps) {
        SCOPED_TRACE(row.Token);
        struct Operands {
            LineElement A, B;
            bool Byte;
        };
        // Booleans compare as bytes and data pointers as words. Two untyped literals have no sized
        // operand to follow and end up in word form.
        const Operands forms[] = {
            {Var("b", etByte), Var("c", etByte), true},
            {Var("f", etBoolean), Lit("B_255", 255, etBoolean), true},
            {Var("w", etWord), Var("x", etWord), false},
            {Var("p", etDataPointer), Var("q", etDataPointer), false},
            // An untyped literal first takes the second operand's size.
            {Lit("B_5", 5, etUntyped), Var("b", etByte), true},
            {Lit("W_5", 5, etUntyped), Var("w", etWord), false},
            {Lit("W_5", 5, etUntyped), Lit("W_6", 6, etUntyped), false},
        };
        for (const Operands& form : forms) {
            SourceLine& line = Comparison(row.Token, form.A, form.B);
            ObjectLines code = Collect(GenerateIf, Env.C, line);
            // Stops the test here if no instruction came back, as the checks below index the first
            // one.
            ASSERT_EQ(code.size(), 1u);
            EXPECT_EQ(code[0].OpCode(), form.Byte ? row.ByteOpCode : row.WordOpCode)
                << form.A.ElementName << " " << form.B.ElementName;
            // One byte of operation code and three two-byte arguments, the same in both forms.
            EXPECT_EQ(code[0].ByteCount(), 7);
            EXPECT_EQ(code[0].Arg3Symbol(), "Line14");
        }
    }
    EXPECT_TRUE(Codes().empty());
}

// The line is complete, with target, call, argument and operator, yet a call to readbutton cannot
// be the condition itself. It gives E37 and no instruction, where NOT in the same position is
// accepted.
TEST_F(ConditionTest, BuiltInCallOtherThanNotIsRefused)
{
    SourceLine& line = LineAt(10, "IF readbutton(1) THEN", tkIf, lpStatement);
    line.StructNextLineNo = 12;
    line.AddElement(Var("%SysTemp", etBoolean, euOutput));
    line.AddElement(CallOf("readbutton"));
    line.AddElement(Lit("B_1", 1, etByte));
    line.AddElement(Operator(tkReadButton));
    EXPECT_TRUE(Collect(GenerateIf, Env.C, line).empty());
    EXPECT_EQ(Codes(), Lines{"E37"});
}

// With no elements at all there is no operator to find, and the answer is the same E37.
TEST_F(ConditionTest, ConditionWithoutOperatorIsRefused)
{
    SourceLine& line = LineAt(10, "IF", tkIf, lpStatement);
    EXPECT_TRUE(Collect(GenerateIf, Env.C, line).empty());
    EXPECT_EQ(Codes(), Lines{"E37"});
}

TEST_F(ConditionTest, WhileOpensWithItsLabelThenLeavesToItsEnd)
{
    SourceLine& line = LineAt(20, "WHILE w < 300", tkWhile, lpBlockStart);
    line.StructNextLineNo = 25;
    line.AddElement(Operator(tkLessThan));
    line.AddElement(Var("w", etWord));
    line.AddElement(Lit("W_300", 300, etWord));
    // The labelled NOP comes first so that a jump to Line20 runs the test again. With w = 299 the
    // loop body follows; with w = 300 the jump goes to Line25. The outer parentheses keep the
    // preprocessor from splitting the macro's argument at the comma inside the braces.
    EXPECT_EQ(Describe(Collect(GenerateWhile, Env.C, line)),
              (Lines{"Line20|0||;WHILE w < 300", "|91|w W_300 Line25|;WHILE w < 300"}));
}

// The label survives the refusal, so a jump to Line20 still has a target.
TEST_F(ConditionTest, WhileOnARefusedConditionKeepsOnlyItsLabel)
{
    SourceLine& line = LineAt(20, "WHILE", tkWhile, lpBlockStart);
    line.StructNextLineNo = 25;
    EXPECT_EQ(Describe(Collect(GenerateWhile, Env.C, line)), Lines{"Line20|0||;WHILE"});
    EXPECT_EQ(Codes(), Lines{"E37"});
}

TEST_F(ConditionTest, ElseJumpsToTheEndThenLabelsItself)
{
    SourceLine& line = LineAt(15, "ELSE", tkElse, lpBlockMiddle);
    line.StructPrevLineNo = 10;
    line.StructNextLineNo = 18;
    // The order matters. The finished THEN part meets the jump and skips to Line18, while a failed
    // condition lands on Line15 behind that jump. With the two swapped, the ELSE part would be
    // skipped on both paths.
    EXPECT_EQ(Describe(Collect(GenerateElse, Env.C, line)),
              (Lines{"|53|Line18|;End of If block - Jump around Else block", "Line15|0||;ELSE"}));
}

TEST_F(ConditionTest, LabelLinesGiveOneLabelledNop)
{
    for (const char* token : {tkIfEnd, tkRepeat, tkSelectEnd, tkForever}) {
        // One more than the present number of lines serves as the line number, and the expected
        // label is built from that same number.
        SourceLine& line =
            LineAt(static_cast<int>(Env.C.gSourceLines.size()) + 1, "END", token, lpBlockEnd);
        EXPECT_EQ(Describe(Collect(GenerateLineLabel, Env.C, line)),
                  Lines{"Line" + std::to_string(line.LineNumber) + "|0||;END"});
    }
}

// Adds the elements of a NOT call used as a condition. Its result goes to the boolean %SysTemp,
// which the IF then tests.
class NotConditionTest : public ConditionTest {
protected:
    SourceLine& NotOf(LineElement Value)
    {
        SourceLine& line = LineAt(30, "IF not(v) THEN", tkIf, lpStatement);
        line.StructNextLineNo = 33;
        line.AddElement(Var("%SysTemp", etBoolean, euOutput));
        line.AddElement(CallOf("not"));
        line.AddElement(std::move(Value));
        line.AddElement(Operator(tkNot));
        return line;
    }
};

TEST_F(NotConditionTest, ByteNotLeavesItsResultInTheScratchFlag)
{
    // The value is copied before it is complemented, so v itself keeps its value. The last
    // instruction takes the flag together with Line33, the next structure line.
    SourceLine& line = NotOf(Var("v", etByte));
    EXPECT_EQ(Describe(Collect(GenerateIf, Env.C, line)),
              (Lines{"|11|v %SysTemp|;Start of NOT code for Byte", "|60|%SysTemp|;IF not(v) THEN",
                     "|79|%SysTemp Line33|;IF not(v) THEN"}));
    // The output element already on the line is used; a second one must not be added.
    EXPECT_EQ(line.GetElements(ecVariable, euOutput, etAnyType).size(), 1u);
}

TEST_F(NotConditionTest, WordNotMovesOneByteIntoTheFlag)
{
    // The word is split into two scratch bytes and each is complemented. The result then moves as
    // a single byte because the target is boolean. Here that target is %SysTemp itself, so the
    // move names it twice.
    SourceLine& line = NotOf(Var("v", etWord));
    EXPECT_EQ(Describe(Collect(GenerateIf, Env.C, line)),
              (Lines{"|43|v %SysTemp %SysTemp2|;Start of NOT Code for Word", "|60|%SysTemp|;",
                     "|60|%SysTemp2|;", "|11|%SysTemp %SysTemp|;IF not(v) THEN",
                     "|79|%SysTemp Line33|;IF not(v) THEN"}));
}

TEST_F(NotConditionTest, ScratchTargetIsAddedWhenTheLineLacksOne)
{
    // Unlike NotOf, this line gets no output element. The generator has to add a boolean %SysTemp
    // of its own, which the lookup at the end finds on the line.
    SourceLine& line = LineAt(30, "IF not(v) THEN", tkIf, lpStatement);
    line.StructNextLineNo = 33;
    line.AddElement(CallOf("not"));
    line.AddElement(Var("v", etBoolean));
    line.AddElement(Operator(tkNot));
    ObjectLines code = Collect(GenerateIf, Env.C, line);
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(code[0].Arg2Symbol(), "%SysTemp");
    EXPECT_EQ(line.GetElement(ecVariable, euOutput, etAnyType).ElementType, etBoolean);
}

}  // namespace
}  // namespace qarn::test
