// Conditions of the conditional block and of the loops: comparisons with every operator
// spelling, call conditions, and their errors.
#include <gmock/gmock.h>

#include "ParserTestKit.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One row of a condition table: the text after the keyword, the line's expected elements in order,
// and the expected error codes in order. Empty Elements mean that the parser leaves nothing on the
// line.
struct ConditionCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

// Runs the conditional block's parser once for each row of kIfConditions.
class IfConditionTest : public ParserTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(IfConditionTest, Elements)
{
    const ConditionCase& c = GetParam();
    // The scope "Program" is why bVal shows up as Program_bVal in the expected elements.
    SourceLine& line = NewLine(std::string("IF ") + c.Text, "Program", "s38");
    ParseIfCondition(C, c.Text, line);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    // Order and number both count, so a follow-up error such as E18 after E48 has to be listed as
    // well.
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    // The token must survive errors too, so it is checked for refused rows as well as good ones.
    EXPECT_EQ(line.Token, "s38") << c.Text;
}

const ConditionCase kIfConditions[] = {
    {"bVal = 5 THEN",
     {"Op,Untyped,None ==M2", "Var,Byte,In Program_bVal", "Lit,Byte,In B_5=5"},
     {}},
    {"wVal = 5 THEN",
     {"Op,Untyped,None ==M2", "Var,Word,In Program_wVal", "Lit,Word,In W_5=5"},
     {}},
    {"bVal <= bTwo THEN",
     {"Op,Untyped,None <==M9", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal =< bTwo THEN",
     {"Op,Untyped,None =<=M15", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal >= bTwo THEN",
     {"Op,Untyped,None >==M10", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal => bTwo THEN",
     {"Op,Untyped,None =>=M14", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal < bTwo THEN",
     {"Op,Untyped,None <=M11", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal > bTwo THEN",
     {"Op,Untyped,None >=M12", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal <> bTwo THEN",
     {"Op,Untyped,None <>=M13", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal >< bTwo THEN",
     {"Op,Untyped,None ><=M16", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {}},
    {"bVal = Limit then",
     {"Op,Untyped,None ==M2", "Var,Byte,In Program_bVal", "Const,Byte,In B_Limit=10"},
     {}},
    {"flag = TRUE THEN",
     {"Op,Untyped,None ==M2", "Var,Bool,In Program_flag", "Const,Bool,In B_TRUE=255"},
     {}},
    // A literal met for the first time in front takes the other operand's width.
    {"5 = bVal THEN",
     {"Op,Untyped,None ==M2", "Lit,Byte,In B_5=5", "Var,Byte,In Program_bVal"},
     {}},
    {"5 = wVal THEN",
     {"Op,Untyped,None ==M2", "Lit,Word,In W_5=5", "Var,Word,In Program_wVal"},
     {}},
    {"300 = bVal THEN",
     {"Op,Untyped,None ==M2", "Lit,Untyped,In W_300=300", "Var,Byte,In Program_bVal"},
     {"E53"}},
    {"TRUE = flag THEN",
     {"Op,Untyped,None ==M2", "Const,Bool,In B_TRUE=255", "Var,Bool,In Program_flag"},
     {}},
    {"Limit = bVal THEN",
     {"Op,Untyped,None ==M2", "Var,Untyped,In W_Limit", "Var,Byte,In Program_bVal"},
     {"E24"}},
    {"bVal = wVal THEN",
     {"Op,Untyped,None ==M2", "Var,Byte,In Program_bVal", "Var,Untyped,In Program_wVal"},
     {"E24"}},
    {"wVal < 70000 THEN",
     {"Op,Untyped,None <=M11", "Var,Word,In Program_wVal", "Var,Untyped,None "},
     {"E53"}},
    {"bVal # 5 THEN",
     {"Var,Untyped,None ", "Var,Byte,In Program_bVal", "Lit,Byte,In B_5=5"},
     {"E29"}},
    {"bVal + 5 THEN",
     {"Var,Untyped,None ", "Var,Byte,In Program_bVal", "Lit,Byte,In B_5=5"},
     {"E29"}},
    {"bVal = 5", {}, {"E18"}},
    {"bVal = 5 THEN ELSE", {}, {"E18"}},
    {"bVal = THEN", {}, {"E19"}},
    {"bVal", {}, {"E19"}},
    {"", {}, {"E19"}},
    // Call conditions.
    {"ready(1) THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {}},
    {"check() THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None check", "Op,Untyped,None =F0"},
     {}},
    {"Not(wVal) THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None Not", "Var,Word,In Program_wVal",
      "Op,Untyped,None =F23"},
     {}},
    {"ready(1) = TRUE THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {"E18"}},
    {"ready(1)",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {"E18"}},
    // Nothing may follow THEN: a statement written after it would be dropped unseen.
    {"check() then",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None check", "Op,Untyped,None =F0"},
     {}},
    {"check() THEN ELSE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None check", "Op,Untyped,None =F0"},
     {"E18"}},
    {"check() THEN BEEP",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None check", "Op,Untyped,None =F0"},
     {"E18"}},
    // A routine's word result cannot be tested as a flag.
    {"wide() THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None wide", "Op,Untyped,None =F0"},
     {"E24"}},
    {"drive(1, wVal) THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None drive", "Lit,Byte,In B_1=1",
      "Var,Word,In Program_wVal", "Op,Untyped,None =F0"},
     {"E24"}},
    {"noret() THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None noret", "Op,Untyped,None =F0"},
     {"E31"}},
    // Only NOT among the built-in functions decides a condition.
    {"ReadButton(1) THEN", {}, {"E37"}},
    {"ReadBattery() THEN", {}, {"E37"}},
    {"nosuch(1) THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None nosuch", "Op,Untyped,None =F0"},
     {"E48", "E18"}},
    {"BEEP() THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None BEEP", "Op,Untyped,None =S9"},
     {"E48", "E18"}},
};

// Makes each row a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, IfConditionTest, ::testing::ValuesIn(kIfConditions));

TEST_F(IfConditionTest, RoutineConditionInsideARoutineFindsLocals)
{
    SourceLine& line = NewLine("IF ready(speed) THEN", "drive", "s38");
    ParseIfCondition(C, "ready(speed) THEN", line);
    EXPECT_THAT(Describe(line),
                ElementsAreArray({"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready",
                                  "Var,Byte,In drive_speed", "Op,Untyped,None =F0"}));
    EXPECT_THAT(Codes(), IsEmpty());
}

// Same row type as for IF, but run through the loop parser, whose conditions have no closing THEN.
class LoopConditionTest : public ParserTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(LoopConditionTest, Elements)
{
    const ConditionCase& c = GetParam();
    SourceLine& line = NewLine(std::string("WHILE ") + c.Text, "Program", "S49");
    ParseLoopCondition(C, c.Text, line);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    EXPECT_EQ(line.Token, "S49") << c.Text;
}

const ConditionCase kLoopConditions[] = {
    {"bVal < 10", {"Op,Untyped,None <=M11", "Var,Byte,In Program_bVal", "Lit,Byte,In B_10=10"}, {}},
    {"wVal <> wTwo",
     {"Op,Untyped,None <>=M13", "Var,Word,In Program_wVal", "Var,Word,In Program_wTwo"},
     {}},
    {"10 > bVal", {"Op,Untyped,None >=M12", "Lit,Byte,In B_10=10", "Var,Byte,In Program_bVal"}, {}},
    // A loop comparison ends after its second operand.
    {"bVal < 10 THEN", {}, {"E34"}},
    {"bVal <", {}, {"E19"}},
    {"bVal < THEN", {}, {"E19"}},
    {"b<1", {}, {"E34"}},
    {"", {}, {"E34"}},
    // Calls, optionally compared with TRUE or FALSE; FALSE marks the inverse test.
    {"ready(1)",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {}},
    {"ready(1) = TRUE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None C1=F0"},
     {}},
    {"ready(1) = FALSE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None C2=F0"},
     {}},
    {"ready(1) = false",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None C2=F0"},
     {}},
    {"Not(flag) = FALSE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None Not", "Var,Bool,In Program_flag",
      "Op,Untyped,None C2=F23"},
     {}},
    {"ready(1) = 5",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {"E33"}},
    {"ready(1) < TRUE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {"E33"}},
    {"ready(1) THEN",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None ready", "Lit,Byte,In B_1=1",
      "Op,Untyped,None =F0"},
     {"E33"}},
    {"wide() = TRUE",
     {"Var,Bool,Out %SysTemp", "Routine,Untyped,None wide", "Op,Untyped,None C1=F0"},
     {"E24"}},
    {"ReadBattery() = TRUE", {}, {"E37"}},
};

// The fixture names differ, so the instance name Table can be used again here.
INSTANTIATE_TEST_SUITE_P(Table, LoopConditionTest, ::testing::ValuesIn(kLoopConditions));

TEST_F(LoopConditionTest, WrongComparisonNamesTheText)
{
    SourceLine& line = NewLine("UNTIL ready(1) = 5", "Program", "S48");
    ParseLoopCondition(C, "ready(1) = 5", line);
    // Must hold before Messages[0] is read.
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The message quotes the part after the call, "= 5", and not the whole condition.
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E33: = 5 - ", 0), 0u);
}

}  // namespace
}  // namespace qarn::test
