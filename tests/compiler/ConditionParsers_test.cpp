// Conditions of the conditional block and of the loops: comparisons with every operator
// spelling, call conditions, and their errors.
#include <gmock/gmock.h>

#include "ParserTestKit.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct ConditionCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class IfConditionTest : public ParserTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(IfConditionTest, Elements)
{
    const ConditionCase& c = GetParam();
    SourceLine& line = NewLine(std::string("IF ") + c.Text, "Program", "s38");
    ParseIfCondition(C, c.Text, line);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    EXPECT_EQ(line.Token, "s38") << c.Text;
}

const ConditionCase kIfConditions[] = {
    {"bVal = 5 THEN", {"5,0,0 ==M2", "0,1,1 Program_bVal", "2,1,1 B_5=5"}, {}},
    {"wVal = 5 THEN", {"5,0,0 ==M2", "0,2,1 Program_wVal", "2,2,1 W_5=5"}, {}},
    {"bVal <= bTwo THEN", {"5,0,0 <==M9", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal =< bTwo THEN", {"5,0,0 =<=M15", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal >= bTwo THEN", {"5,0,0 >==M10", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal => bTwo THEN", {"5,0,0 =>=M14", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal < bTwo THEN", {"5,0,0 <=M11", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal > bTwo THEN", {"5,0,0 >=M12", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal <> bTwo THEN", {"5,0,0 <>=M13", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal >< bTwo THEN", {"5,0,0 ><=M16", "0,1,1 Program_bVal", "0,1,1 Program_bTwo"}, {}},
    {"bVal = Limit then", {"5,0,0 ==M2", "0,1,1 Program_bVal", "1,1,1 B_Limit=10"}, {}},
    {"flag = TRUE THEN", {"5,0,0 ==M2", "0,3,1 Program_flag", "1,3,1 B_TRUE=255"}, {}},
    // A literal met for the first time in front takes the other operand's width.
    {"5 = bVal THEN", {"5,0,0 ==M2", "2,1,1 B_5=5", "0,1,1 Program_bVal"}, {}},
    {"5 = wVal THEN", {"5,0,0 ==M2", "2,2,1 W_5=5", "0,2,1 Program_wVal"}, {}},
    {"300 = bVal THEN", {"5,0,0 ==M2", "2,0,1 W_300=300", "0,1,1 Program_bVal"}, {"E53"}},
    {"TRUE = flag THEN", {"5,0,0 ==M2", "1,3,1 B_TRUE=255", "0,3,1 Program_flag"}, {}},
    {"Limit = bVal THEN", {"5,0,0 ==M2", "0,0,1 W_Limit", "0,1,1 Program_bVal"}, {"E24"}},
    {"bVal = wVal THEN", {"5,0,0 ==M2", "0,1,1 Program_bVal", "0,0,1 Program_wVal"}, {"E24"}},
    {"wVal < 70000 THEN", {"5,0,0 <=M11", "0,2,1 Program_wVal", "0,0,0 "}, {"E53"}},
    {"bVal # 5 THEN", {"0,0,0 ", "0,1,1 Program_bVal", "2,1,1 B_5=5"}, {"E29"}},
    {"bVal + 5 THEN", {"0,0,0 ", "0,1,1 Program_bVal", "2,1,1 B_5=5"}, {"E29"}},
    {"bVal = 5", {}, {"E18"}},
    {"bVal = 5 THEN ELSE", {}, {"E18"}},
    {"bVal = THEN", {}, {"E19"}},
    {"bVal", {}, {"E19"}},
    {"", {}, {"E19"}},
    // Call conditions.
    {"ready(1) THEN", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {}},
    {"check() THEN", {"0,3,2 %SysTemp", "6,0,0 check", "5,0,0 =F0"}, {}},
    {"Not(wVal) THEN", {"0,3,2 %SysTemp", "6,0,0 Not", "0,2,1 Program_wVal", "5,0,0 =F23"}, {}},
    {"ready(1) = TRUE THEN",
     {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"},
     {"E18"}},
    {"ready(1)", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {"E18"}},
    // Nothing may follow THEN: a statement written after it would be dropped unseen.
    {"check() then", {"0,3,2 %SysTemp", "6,0,0 check", "5,0,0 =F0"}, {}},
    {"check() THEN ELSE", {"0,3,2 %SysTemp", "6,0,0 check", "5,0,0 =F0"}, {"E18"}},
    {"check() THEN BEEP", {"0,3,2 %SysTemp", "6,0,0 check", "5,0,0 =F0"}, {"E18"}},
    // A routine's word result cannot be tested as a flag.
    {"wide() THEN", {"0,3,2 %SysTemp", "6,0,0 wide", "5,0,0 =F0"}, {"E24"}},
    {"drive(1, wVal) THEN",
     {"0,3,2 %SysTemp", "6,0,0 drive", "2,1,1 B_1=1", "0,2,1 Program_wVal", "5,0,0 =F0"},
     {"E24"}},
    {"noret() THEN", {"0,3,2 %SysTemp", "6,0,0 noret", "5,0,0 =F0"}, {"E31"}},
    // Only NOT among the built-in functions decides a condition.
    {"ReadButton(1) THEN", {}, {"E37"}},
    {"ReadBattery() THEN", {}, {"E37"}},
    {"nosuch(1) THEN", {"0,3,2 %SysTemp", "6,0,0 nosuch", "5,0,0 =F0"}, {"E48", "E18"}},
    {"BEEP() THEN", {"0,3,2 %SysTemp", "6,0,0 BEEP", "5,0,0 =S9"}, {"E48", "E18"}},
};

INSTANTIATE_TEST_SUITE_P(Table, IfConditionTest, ::testing::ValuesIn(kIfConditions));

TEST_F(IfConditionTest, RoutineConditionInsideARoutineFindsLocals)
{
    SourceLine& line = NewLine("IF ready(speed) THEN", "drive", "s38");
    ParseIfCondition(C, "ready(speed) THEN", line);
    EXPECT_THAT(Describe(line), ElementsAreArray({"0,3,2 %SysTemp", "6,0,0 ready",
                                                  "0,1,1 drive_speed", "5,0,0 =F0"}));
    EXPECT_THAT(Codes(), IsEmpty());
}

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
    {"bVal < 10", {"5,0,0 <=M11", "0,1,1 Program_bVal", "2,1,1 B_10=10"}, {}},
    {"wVal <> wTwo", {"5,0,0 <>=M13", "0,2,1 Program_wVal", "0,2,1 Program_wTwo"}, {}},
    {"10 > bVal", {"5,0,0 >=M12", "2,1,1 B_10=10", "0,1,1 Program_bVal"}, {}},
    // A loop comparison ends after its second operand.
    {"bVal < 10 THEN", {}, {"E34"}},
    {"bVal <", {}, {"E19"}},
    {"bVal < THEN", {}, {"E19"}},
    {"b<1", {}, {"E34"}},
    {"", {}, {"E34"}},
    // Calls, optionally compared with TRUE or FALSE; FALSE marks the inverse test.
    {"ready(1)", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {}},
    {"ready(1) = TRUE", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 C1=F0"}, {}},
    {"ready(1) = FALSE", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 C2=F0"}, {}},
    {"ready(1) = false", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 C2=F0"}, {}},
    {"Not(flag) = FALSE",
     {"0,3,2 %SysTemp", "6,0,0 Not", "0,3,1 Program_flag", "5,0,0 C2=F23"},
     {}},
    {"ready(1) = 5", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {"E33"}},
    {"ready(1) < TRUE", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {"E33"}},
    {"ready(1) THEN", {"0,3,2 %SysTemp", "6,0,0 ready", "2,1,1 B_1=1", "5,0,0 =F0"}, {"E33"}},
    {"wide() = TRUE", {"0,3,2 %SysTemp", "6,0,0 wide", "5,0,0 C1=F0"}, {"E24"}},
    {"ReadBattery() = TRUE", {}, {"E37"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LoopConditionTest, ::testing::ValuesIn(kLoopConditions));

TEST_F(LoopConditionTest, WrongComparisonNamesTheText)
{
    SourceLine& line = NewLine("UNTIL ready(1) = 5", "Program", "S48");
    ParseLoopCondition(C, "ready(1) = 5", line);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E33: = 5 - ", 0), 0u);
}

}  // namespace
}  // namespace qarn::test
