// Calls of user routines and built-in functions, and the built-in function argument table.
#include <gmock/gmock.h>

#include "ParserTestKit.h"
#include "compiler/FunctionArgTable.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct CallCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
    const char* Token;
};

class CallAssignmentTest : public ParserTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallAssignmentTest, ElementsTokenAndMessages)
{
    const CallCase& c = GetParam();
    SourceLine& line = Assign(c.Text);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    EXPECT_EQ(line.Token, c.Token) << c.Text;
    EXPECT_EQ(line.Purpose, lpCallAssignment) << c.Text;
}

const CallCase kUserRoutineCalls[] = {
    // The result target is matched against the return element but not added again.
    {"wVal = drive(1, wTwo)",
     {"0,2,2 Program_wVal", "6,0,0 drive", "2,1,1 B_1=1", "0,2,1 Program_wTwo"},
     {},
     "F0"},
    {"flag = ready(bVal)", {"0,3,2 Program_flag", "6,0,0 ready", "0,1,1 Program_bVal"}, {}, "F0"},
    {"wVal = drive(wVal, wTwo)",
     {"0,2,2 Program_wVal", "6,0,0 drive", "0,0,1 Program_wVal", "0,2,1 Program_wTwo"},
     {"E24"},
     "F0"},
    {"bVal = drive(1, wTwo)",
     {"0,1,2 Program_bVal", "6,0,0 drive", "2,1,1 B_1=1", "0,2,1 Program_wTwo"},
     {"E24"},
     "F0"},
    {"wVal = drive(1)", {"0,2,2 Program_wVal", "6,0,0 drive"}, {"E31"}, "F0"},
    {"bVal = noret()", {"0,1,2 Program_bVal", "6,0,0 noret"}, {"E31"}, "F0"},
    {"wVal = nosuch(1)", {"0,2,2 Program_wVal", "6,0,0 nosuch"}, {"E48"}, "F0"},
    // A refused target is reported once, not again against the result template.
    {"5 = drive(1, wTwo)",
     {"0,0,0 ", "6,0,0 drive", "2,1,1 B_1=1", "0,2,1 Program_wTwo"},
     {"E24"},
     "F0"},
    {"Limit = ReadBattery()", {"0,0,2 W_Limit", "6,0,0 ReadBattery"}, {"E24"}, "F1"},
    {"drive = ReadBattery()", {"0,0,2 drive", "6,0,0 ReadBattery"}, {"E24"}, "F1"},
    // Only user routines and built-in functions can be called.
    {"bVal = bTwo(1)", {"0,1,2 Program_bVal", "6,0,0 bTwo"}, {"E48"}, "F0"},
    {"bVal = tick()", {"0,1,2 Program_bVal", "6,0,0 tick"}, {"E48"}, "F0"},
    {"bVal = BEEP()", {"0,1,2 Program_bVal", "6,0,0 BEEP"}, {"E48"}, "S9"},
    {"bVal = TRUE()", {"0,1,2 Program_bVal", "6,0,0 TRUE"}, {"E48"}, "C1"},
    {"bVal = THEN(1)", {"0,1,2 Program_bVal", "6,0,0 THEN"}, {"E48"}, "R1"},
    {"wVal = (1)", {"0,2,2 Program_wVal"}, {"E42"}, ""},
    {"wVal = drive (1, wTwo)",
     {"0,2,2 Program_wVal", "6,0,0 drive", "2,1,1 B_1=1", "0,2,1 Program_wTwo"},
     {"E49"},
     "F0"},
    {"wVal = drive(1, wTwo", {"0,2,2 Program_wVal"}, {"E50"}, ""},
};

INSTANTIATE_TEST_SUITE_P(UserRoutines, CallAssignmentTest, ::testing::ValuesIn(kUserRoutineCalls));

const CallCase kBuiltInCalls[] = {
    {"bVal = ReadBattery()", {"0,1,2 Program_bVal", "6,0,0 ReadBattery"}, {}, "F1"},
    {"ptr = SetDataPointer(Tab)",
     {"0,4,2 Program_ptr", "6,0,0 SetDataPointer", "0,5,1 Program_Tab"},
     {},
     "F4"},
    {"wVal = Pop()", {"0,2,2 Program_wVal", "6,0,0 Pop"}, {}, "F5"},
    {"flag = Pop()", {"0,3,2 Program_flag", "6,0,0 Pop"}, {}, "F5"},
    {"ptr = Pop()", {"0,4,2 Program_ptr", "6,0,0 Pop"}, {}, "F5"},
    {"bVal = ReadJoystick(2, \"Y\")",
     {"0,1,2 Program_bVal", "6,0,0 ReadJoystick", "2,1,1 B_2=2", "2,1,1 B_Y=Y"},
     {},
     "F6"},
    {"bVal = ReadDigitalInput(3)",
     {"0,1,2 Program_bVal", "6,0,0 ReadDigitalInput", "2,1,1 B_3=3"},
     {},
     "F7"},
    {"bVal = ReadAnalogInput(6)",
     {"0,1,2 Program_bVal", "6,0,0 ReadAnalogInput", "2,1,1 B_6=6"},
     {},
     "F8"},
    {"bVal = ReadTimedInput(Limit)",
     {"0,1,2 Program_bVal", "6,0,0 ReadTimedInput", "1,1,1 B_Limit=10"},
     {},
     "F9"},
    {"bVal = ReadTimedInput2(2)",
     {"0,1,2 Program_bVal", "6,0,0 ReadTimedInput2", "2,1,1 B_2=2"},
     {},
     "F10"},
    {"bVal = GetProgramNumber()", {"0,1,2 Program_bVal", "6,0,0 GetProgramNumber"}, {}, "F11"},
    {"bVal = ReadButton(5)", {"0,1,2 Program_bVal", "6,0,0 ReadButton", "2,1,1 B_5=5"}, {}, "F12"},
    {"bVal = ReadPulseCountDigital(1)",
     {"0,1,2 Program_bVal", "6,0,0 ReadPulseCountDigital", "2,1,1 B_1=1"},
     {},
     "F13"},
    {"bVal = ReadPulseCountTimed(4)",
     {"0,1,2 Program_bVal", "6,0,0 ReadPulseCountTimed", "2,1,1 B_4=4"},
     {},
     "F14"},
    {"bVal = ConvertWord(wVal)",
     {"0,1,2 Program_bVal", "6,0,0 ConvertWord", "0,2,1 Program_wVal"},
     {},
     "F15"},
    {"bVal = ConvertWord2(wVal)",
     {"0,1,2 Program_bVal", "6,0,0 ConvertWord2", "0,2,1 Program_wVal"},
     {},
     "F16"},
    {"wVal = ConvertByte(bVal)",
     {"0,2,2 Program_wVal", "6,0,0 ConvertByte", "0,1,1 Program_bVal"},
     {},
     "F17"},
    {"bVal = RandomizeByte()", {"0,1,2 Program_bVal", "6,0,0 RandomizeByte"}, {}, "F20"},
    {"bVal = ComplementByte(bTwo)",
     {"0,1,2 Program_bVal", "6,0,0 ComplementByte", "0,1,1 Program_bTwo"},
     {},
     "F21"},
    {"wVal = GetClockTicks()", {"0,2,2 Program_wVal", "6,0,0 GetClockTicks"}, {}, "F22"},
    {"flag = Not(wVal)", {"0,3,2 Program_flag", "6,0,0 Not", "0,2,1 Program_wVal"}, {}, "F23"},
    {"flag = Not(bVal)", {"0,3,2 Program_flag", "6,0,0 Not", "0,1,1 Program_bVal"}, {}, "F23"},
    {"bVal = ReadJoystick2(1, \"X\")",
     {"0,1,2 Program_bVal", "6,0,0 ReadJoystick2", "2,1,1 B_1=1", "2,1,1 B_X=X"},
     {},
     "F27"},
    {"wVal = ReadData(ptr)",
     {"0,2,2 Program_wVal", "6,0,0 ReadData", "0,4,1 Program_ptr"},
     {},
     "F28"},
    {"bVal = ReadData(ptr)",
     {"0,1,2 Program_bVal", "6,0,0 ReadData", "0,4,1 Program_ptr"},
     {},
     "F28"},
    // Refused functions, wrong result types and wrong arguments.
    {"bVal = Receive()", {"0,1,2 Program_bVal", "6,0,0 Receive"}, {"E39", "E31"}, "F2"},
    {"bVal = ReadStatus()", {"0,1,2 Program_bVal", "6,0,0 ReadStatus"}, {"E39", "E31"}, "F26"},
    {"Tab = Pop()", {"0,5,2 Program_Tab", "6,0,0 Pop"}, {"E24", "E31"}, "F5"},
    {"wVal = ReadBattery()", {"0,2,2 Program_wVal", "6,0,0 ReadBattery"}, {"E24"}, "F1"},
    {"bVal = GetClockTicks()", {"0,1,2 Program_bVal", "6,0,0 GetClockTicks"}, {"E24"}, "F22"},
    {"bVal = Not(bTwo)", {"0,1,2 Program_bVal", "6,0,0 Not", "0,1,1 Program_bTwo"}, {"E24"}, "F23"},
    {"bVal = ReadDigitalInput(bTwo)",
     {"0,1,2 Program_bVal", "6,0,0 ReadDigitalInput", "0,0,1 Program_bTwo"},
     {"E24"},
     "F7"},
    {"bVal = ReadDigitalInput(1, 2)",
     {"0,1,2 Program_bVal", "6,0,0 ReadDigitalInput"},
     {"E31"},
     "F7"},
    {"ptr = SetDataPointer(12)",
     {"0,4,2 Program_ptr", "6,0,0 SetDataPointer", "0,0,0 "},
     {"E24"},
     "F4"},
    {"bVal = ConvertWord(bTwo)",
     {"0,1,2 Program_bVal", "6,0,0 ConvertWord", "0,0,1 Program_bTwo"},
     {"E24"},
     "F15"},
};

INSTANTIATE_TEST_SUITE_P(BuiltInFunctions, CallAssignmentTest, ::testing::ValuesIn(kBuiltInCalls));

TEST_F(CallAssignmentTest, UnknownRoutineNamesTheCall)
{
    Assign("wVal = nosuch(1)");
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E48: nosuch(1) - ", 0), 0u);
}

TEST_F(CallAssignmentTest, ReturnsTheTextAfterTheCall)
{
    SourceLine& line = NewLine("x");
    EXPECT_EQ(ParseFunctionCall(C, "noret() THEN more", line), "THEN more");
    EXPECT_EQ(ParseFunctionCall(C, "(1) rest", line), "rest");
    EXPECT_EQ(ParseFunctionCall(C, "nosuch(1) THEN", line), "");
}

// --- Call statements ---

struct CallStatementCase {
    const char* Args;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class CallStatementTest : public ParserTest,
                          public ::testing::WithParamInterface<CallStatementCase> {};

TEST_P(CallStatementTest, Call)
{
    const CallStatementCase& c = GetParam();
    SourceLine& line = NewLine(std::string("CALL ") + c.Args, "Program", "S7");
    line.Purpose = lpStatement;
    ParseFunctionCall(C, c.Args, line, "");
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Args;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Args;
}

const CallStatementCase kCallStatements[] = {
    {"noret()", {"6,0,0 noret"}, {}},
    // A routine that returns a value cannot be called as a statement; nor can a function.
    {"drive(1, wTwo)", {"6,0,0 drive"}, {"E31"}},
    {"ReadBattery()", {"6,0,0 ReadBattery"}, {"E31"}},
    {"Pop()", {"6,0,0 Pop"}, {"E24"}},
    {"SET MOTOR(1)", {"6,0,0 SET MOTOR"}, {"E49", "E48"}},
    {"noret", {}, {"E50"}},
};

INSTANTIATE_TEST_SUITE_P(Table, CallStatementTest, ::testing::ValuesIn(kCallStatements));

TEST_F(CallStatementTest, UserRoutineCallTakesTheRoutineToken)
{
    SourceLine& line = NewLine("CALL noret()", "Program", "S7");
    ParseFunctionCall(C, "noret()", line, "");
    EXPECT_EQ(line.Token, "F0");
}

// --- The built-in function argument table ---

struct TableCase {
    const char* Token;
    std::vector<std::string> Templates;  // "class,type,use" and "[allowed values]"
};

std::string DescribeTemplate(const LineElement& T)
{
    std::string text = std::to_string(T.ElementClass) + "," + std::to_string(T.ElementType) + "," +
                       std::to_string(T.ElementUse);
    if (!T.RestrictedToValues.empty()) {
        text += " [";
        for (std::size_t i = 0; i < T.RestrictedToValues.size(); ++i)
            text += (i ? " " : "") + SafeCStr(T.RestrictedToValues[i]);
        text += "]";
    }
    return text;
}

class FunctionArgTableTest : public ParserTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FunctionArgTableTest, Templates)
{
    const TableCase& c = GetParam();
    SourceLine& line = NewLine("x");
    std::vector<std::string> got;
    for (const LineElement& t : GetSystemFunctionArgs(C, c.Token, line))
        got.push_back(DescribeTemplate(t));
    EXPECT_THAT(got, ElementsAreArray(c.Templates)) << c.Token;
    EXPECT_THAT(Codes(), IsEmpty()) << c.Token;
}

const TableCase kTable[] = {
    {"F1", {"0,1,2"}},
    {"F4", {"0,5,1", "0,4,2"}},
    {"F6", {"2,1,1 [1 2]", "2,1,1 [X Y]", "0,1,2"}},
    {"F7", {"2,1,1 [1 2 3 4]", "0,1,2"}},
    {"F8", {"2,1,1 [1 2 3 4 5 6]", "0,1,2"}},
    {"F9", {"2,1,1 [1 2 3 4]", "0,1,2"}},
    {"F10", {"2,1,1 [1 2 3 4]", "0,1,2"}},
    {"F11", {"0,1,2"}},
    {"F12", {"2,1,1 [1 2 3 4 5 6]", "0,1,2"}},
    {"F13", {"2,1,1 [1 2 3 4]", "0,1,2"}},
    {"F14", {"2,1,1 [1 2 3 4]", "0,1,2"}},
    {"F15", {"0,2,1", "0,1,2"}},
    {"F16", {"0,2,1", "0,1,2"}},
    {"F17", {"0,1,1", "0,2,2"}},
    {"F20", {"0,1,2"}},
    {"F21", {"0,1,1", "0,1,2"}},
    {"F22", {"0,2,2"}},
    {"F23", {"0,0,1", "0,3,2"}},
    {"f27", {"2,1,1 [1 2]", "2,1,1 [X Y]", "0,1,2"}},
    {"F28", {"0,4,1", "0,0,2"}},
    {"F0", {}},
    {"S7", {}},
    {"F18", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, FunctionArgTableTest, ::testing::ValuesIn(kTable));

TEST_F(FunctionArgTableTest, RefusedFunctionsReportE39)
{
    for (const char* token : {"F2", "F3", "F24", "F25", "F26"}) {
        ClearMessages();
        SourceLine& line = NewLine("x");
        EXPECT_THAT(GetSystemFunctionArgs(C, token, line), IsEmpty()) << token;
        EXPECT_THAT(Codes(), ElementsAre("E39")) << token;
    }
}

TEST_F(FunctionArgTableTest, PopTakesTheTargetType)
{
    for (int type : {etByte, etWord, etBoolean, etDataPointer}) {
        SourceLine& line = NewLine("x");
        LineElement target;
        target.SetClassTypeUse(ecVariable, type, euOutput);
        target.ElementName = "Program_x";
        line.AddElement(target);
        const std::vector<LineElement> t = GetSystemFunctionArgs(C, "F5", line);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(DescribeTemplate(t[0]), "0," + std::to_string(type) + ",2");
    }
    EXPECT_THAT(Codes(), IsEmpty());
    SourceLine& none = NewLine("x");
    EXPECT_THAT(GetSystemFunctionArgs(C, "F5", none), IsEmpty());
    EXPECT_THAT(Codes(), ElementsAre("E24"));
}

TEST(BuiltInFunctionToken, Recognised)
{
    for (const char* t : {"F1", "f9", "F17", "F20", "F28", "F2"})
        EXPECT_TRUE(IsBuiltInFunctionToken(t)) << t;
    for (const char* t : {"F0", "F18", "F19", "F29", "F01", "S7", "F", "", "FF"})
        EXPECT_FALSE(IsBuiltInFunctionToken(t)) << t;
}

}  // namespace
}  // namespace qarn::test
