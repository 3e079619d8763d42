// Calls of user routines and built-in functions, and the built-in function argument table.
#include <gmock/gmock.h>

#include "ParserTestKit.h"
#include "compiler/FunctionArgTable.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Checks how calls are parsed, in assignments and in CALL statements, and the argument templates
// that built-in functions are matched against. A case gives the source text and the expected
// result: the elements put on the line in order, the message codes and the line's token.
// GetSystemFunctionArgs supplies the templates, inputs first and result last, and the call cases
// show the effect of matching against them. A refused function yields no templates, which explains
// why some calls report two codes. The fixtures serve both table-driven tests and single tests.
struct CallCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
    const char* Token;
};

// The TEST_F cases on this fixture run without a parameter, so GetParam may be called only from
// TEST_P bodies and not from shared fixture code.
class CallAssignmentTest : public ParserTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallAssignmentTest, ElementsTokenAndMessages)
{
    const CallCase& c = GetParam();
    SourceLine& line = Assign(c.Text);
    // Elements are compared in order: the assignment target first, then the routine, then the
    // arguments from left to right.
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    EXPECT_EQ(line.Token, c.Token) << c.Text;
    // The purpose is expected even for calls that fail, such as one with no routine name.
    EXPECT_EQ(line.Purpose, lpCallAssignment) << c.Text;
}

// The depth of a failure decides which elements remain. A wrong type costs only that element its
// type: in drive(wVal, wTwo) the first argument becomes Untyped with E24, and the second is still
// added. A wrong number of arguments, as in drive(1), gives E31 and adds none of them. A missing
// closing parenthesis gives E50 before the routine is added or a token set. A blank before the
// parenthesis gives E49, but the call is still parsed to its end. For BEEP, TRUE and THEN the line
// takes the keyword's own token although the call is refused with E48.
const CallCase kUserRoutineCalls[] = {
    // The result target is matched against the return element but not added again.
    {"wVal = drive(1, wTwo)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None drive", "Lit,Byte,In B_1=1",
      "Var,Word,In Program_wTwo"},
     {},
     "F0"},
    {"flag = ready(bVal)",
     {"Var,Bool,Out Program_flag", "Routine,Untyped,None ready", "Var,Byte,In Program_bVal"},
     {},
     "F0"},
    {"wVal = drive(wVal, wTwo)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None drive", "Var,Untyped,In Program_wVal",
      "Var,Word,In Program_wTwo"},
     {"E24"},
     "F0"},
    {"bVal = drive(1, wTwo)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None drive", "Lit,Byte,In B_1=1",
      "Var,Word,In Program_wTwo"},
     {"E24"},
     "F0"},
    {"wVal = drive(1)", {"Var,Word,Out Program_wVal", "Routine,Untyped,None drive"}, {"E31"}, "F0"},
    {"bVal = noret()", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None noret"}, {"E31"}, "F0"},
    {"wVal = nosuch(1)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None nosuch"},
     {"E48"},
     "F0"},
    // A refused target is reported once, not again against the result template.
    {"5 = drive(1, wTwo)",
     {"Var,Untyped,None ", "Routine,Untyped,None drive", "Lit,Byte,In B_1=1",
      "Var,Word,In Program_wTwo"},
     {"E24"},
     "F0"},
    {"Limit = ReadBattery()",
     {"Var,Untyped,Out W_Limit", "Routine,Untyped,None ReadBattery"},
     {"E24"},
     "F1"},
    {"drive = ReadBattery()",
     {"Var,Untyped,Out drive", "Routine,Untyped,None ReadBattery"},
     {"E24"},
     "F1"},
    // Only user routines and built-in functions can be called.
    {"bVal = bTwo(1)", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None bTwo"}, {"E48"}, "F0"},
    {"bVal = tick()", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None tick"}, {"E48"}, "F0"},
    {"bVal = BEEP()", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None BEEP"}, {"E48"}, "S9"},
    {"bVal = TRUE()", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None TRUE"}, {"E48"}, "C1"},
    {"bVal = THEN(1)", {"Var,Byte,Out Program_bVal", "Routine,Untyped,None THEN"}, {"E48"}, "R1"},
    {"wVal = (1)", {"Var,Word,Out Program_wVal"}, {"E42"}, ""},
    {"wVal = drive (1, wTwo)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None drive", "Lit,Byte,In B_1=1",
      "Var,Word,In Program_wTwo"},
     {"E49"},
     "F0"},
    {"wVal = drive(1, wTwo", {"Var,Word,Out Program_wVal"}, {"E50"}, ""},
};

// Two tables feed the same suite, so each instantiation needs its own prefix to keep the test
// names apart.
INSTANTIATE_TEST_SUITE_P(UserRoutines, CallAssignmentTest, ::testing::ValuesIn(kUserRoutineCalls));

// A named constant is accepted where the template asks for a literal, as in ReadTimedInput(Limit).
// Untyped templates accept more than one type, so Not takes a word or a byte and ReadData fills
// either. Receive shows how two codes arise: E39 comes from the refused function, which yields no
// templates, and E31 follows because the call still has a target to match. Tab = Pop() works the
// same way, with E24 for the target type first. ReadDigitalInput(1, 2) has one argument too many,
// so it gets E31 and neither argument is added.
const CallCase kBuiltInCalls[] = {
    {"bVal = ReadBattery()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadBattery"},
     {},
     "F1"},
    {"ptr = SetDataPointer(Tab)",
     {"Var,Pointer,Out Program_ptr", "Routine,Untyped,None SetDataPointer",
      "Var,Table,In Program_Tab"},
     {},
     "F4"},
    {"wVal = Pop()", {"Var,Word,Out Program_wVal", "Routine,Untyped,None Pop"}, {}, "F5"},
    {"flag = Pop()", {"Var,Bool,Out Program_flag", "Routine,Untyped,None Pop"}, {}, "F5"},
    {"ptr = Pop()", {"Var,Pointer,Out Program_ptr", "Routine,Untyped,None Pop"}, {}, "F5"},
    {"bVal = ReadJoystick(2, \"Y\")",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadJoystick", "Lit,Byte,In B_2=2",
      "Lit,Byte,In B_Y=Y"},
     {},
     "F6"},
    {"bVal = ReadDigitalInput(3)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadDigitalInput", "Lit,Byte,In B_3=3"},
     {},
     "F7"},
    {"bVal = ReadAnalogInput(6)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadAnalogInput", "Lit,Byte,In B_6=6"},
     {},
     "F8"},
    {"bVal = ReadTimedInput(Limit)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadTimedInput",
      "Const,Byte,In B_Limit=10"},
     {},
     "F9"},
    {"bVal = ReadTimedInput2(2)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadTimedInput2", "Lit,Byte,In B_2=2"},
     {},
     "F10"},
    {"bVal = GetProgramNumber()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None GetProgramNumber"},
     {},
     "F11"},
    {"bVal = ReadButton(5)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadButton", "Lit,Byte,In B_5=5"},
     {},
     "F12"},
    {"bVal = ReadPulseCountDigital(1)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadPulseCountDigital",
      "Lit,Byte,In B_1=1"},
     {},
     "F13"},
    {"bVal = ReadPulseCountTimed(4)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadPulseCountTimed", "Lit,Byte,In B_4=4"},
     {},
     "F14"},
    {"bVal = ConvertWord(wVal)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ConvertWord", "Var,Word,In Program_wVal"},
     {},
     "F15"},
    {"bVal = ConvertWord2(wVal)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ConvertWord2", "Var,Word,In Program_wVal"},
     {},
     "F16"},
    {"wVal = ConvertByte(bVal)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None ConvertByte", "Var,Byte,In Program_bVal"},
     {},
     "F17"},
    {"bVal = RandomizeByte()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None RandomizeByte"},
     {},
     "F20"},
    {"bVal = ComplementByte(bTwo)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ComplementByte",
      "Var,Byte,In Program_bTwo"},
     {},
     "F21"},
    {"wVal = GetClockTicks()",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None GetClockTicks"},
     {},
     "F22"},
    {"flag = Not(wVal)",
     {"Var,Bool,Out Program_flag", "Routine,Untyped,None Not", "Var,Word,In Program_wVal"},
     {},
     "F23"},
    {"flag = Not(bVal)",
     {"Var,Bool,Out Program_flag", "Routine,Untyped,None Not", "Var,Byte,In Program_bVal"},
     {},
     "F23"},
    {"bVal = ReadJoystick2(1, \"X\")",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadJoystick2", "Lit,Byte,In B_1=1",
      "Lit,Byte,In B_X=X"},
     {},
     "F27"},
    {"wVal = ReadData(ptr)",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None ReadData", "Var,Pointer,In Program_ptr"},
     {},
     "F28"},
    {"bVal = ReadData(ptr)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadData", "Var,Pointer,In Program_ptr"},
     {},
     "F28"},
    // Refused functions, wrong result types and wrong arguments.
    {"bVal = Receive()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None Receive"},
     {"E39", "E31"},
     "F2"},
    {"bVal = ReadStatus()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadStatus"},
     {"E39", "E31"},
     "F26"},
    {"Tab = Pop()",
     {"Var,Table,Out Program_Tab", "Routine,Untyped,None Pop"},
     {"E24", "E31"},
     "F5"},
    {"wVal = ReadBattery()",
     {"Var,Word,Out Program_wVal", "Routine,Untyped,None ReadBattery"},
     {"E24"},
     "F1"},
    {"bVal = GetClockTicks()",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None GetClockTicks"},
     {"E24"},
     "F22"},
    {"bVal = Not(bTwo)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None Not", "Var,Byte,In Program_bTwo"},
     {"E24"},
     "F23"},
    {"bVal = ReadDigitalInput(bTwo)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadDigitalInput",
      "Var,Untyped,In Program_bTwo"},
     {"E24"},
     "F7"},
    {"bVal = ReadDigitalInput(1, 2)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ReadDigitalInput"},
     {"E31"},
     "F7"},
    {"ptr = SetDataPointer(12)",
     {"Var,Pointer,Out Program_ptr", "Routine,Untyped,None SetDataPointer", "Var,Untyped,None "},
     {"E24"},
     "F4"},
    {"bVal = ConvertWord(bTwo)",
     {"Var,Byte,Out Program_bVal", "Routine,Untyped,None ConvertWord",
      "Var,Untyped,In Program_bTwo"},
     {"E24"},
     "F15"},
};

INSTANTIATE_TEST_SUITE_P(BuiltInFunctions, CallAssignmentTest, ::testing::ValuesIn(kBuiltInCalls));

// The message must quote the call with its arguments, not just the name. Searching backwards from
// position 0 and expecting 0 makes this a prefix check, so the text after the dash may change
// freely.
TEST_F(CallAssignmentTest, UnknownRoutineNamesTheCall)
{
    Assign("wVal = nosuch(1)");
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E48: nosuch(1) - ", 0), 0u);
}

// The caller goes on parsing with the returned text, which starts after the blank that follows the
// closing parenthesis. A call without a name still returns its remainder, but an unknown routine
// returns nothing, so the THEN after nosuch(1) is dropped.
TEST_F(CallAssignmentTest, ReturnsTheTextAfterTheCall)
{
    SourceLine& line = NewLine("x");
    EXPECT_EQ(ParseFunctionCall(C, "noret() THEN more", line), "THEN more");
    EXPECT_EQ(ParseFunctionCall(C, "(1) rest", line), "rest");
    EXPECT_EQ(ParseFunctionCall(C, "nosuch(1) THEN", line), "");
}

// --- Call statements ---

struct CallStatementCase {
    // The text after CALL; the test adds the keyword only to the text of the line, not to the text
    // it parses.
    const char* Args;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class CallStatementTest : public ParserTest,
                          public ::testing::WithParamInterface<CallStatementCase> {};

// A statement has no assignment target, so the routine is the first element and nothing on the
// line can match a result template.
TEST_P(CallStatementTest, Call)
{
    const CallStatementCase& c = GetParam();
    SourceLine& line = NewLine(std::string("CALL ") + c.Args, "Program", "S7");
    // ParseFunctionCall is called directly here, so the test sets the purpose itself beforehand.
    line.Purpose = lpStatement;
    ParseFunctionCall(C, c.Args, line, "");
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Args;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Args;
}

// The missing target explains the codes. ReadBattery() has one template, its result, and nothing
// to match it, hence E31. Pop() needs the target to learn its type, so it reports E24 and yields
// no templates; with no arguments either, the counts agree and no E31 follows. Without
// parentheses, noret is not taken as a call at all and leaves no elements.
const CallStatementCase kCallStatements[] = {
    {"noret()", {"Routine,Untyped,None noret"}, {}},
    // A routine that returns a value cannot be called as a statement; nor can a function.
    {"drive(1, wTwo)", {"Routine,Untyped,None drive"}, {"E31"}},
    {"ReadBattery()", {"Routine,Untyped,None ReadBattery"}, {"E31"}},
    {"Pop()", {"Routine,Untyped,None Pop"}, {"E24"}},
    {"SET MOTOR(1)", {"Routine,Untyped,None SET MOTOR"}, {"E49", "E48"}},
    {"noret", {}, {"E50"}},
};

INSTANTIATE_TEST_SUITE_P(Table, CallStatementTest, ::testing::ValuesIn(kCallStatements));

// The line starts with token S7, so finding F0 afterwards proves that the parser replaced the
// statement's token with the one for user routines.
TEST_F(CallStatementTest, UserRoutineCallTakesTheRoutineToken)
{
    SourceLine& line = NewLine("CALL noret()", "Program", "S7");
    ParseFunctionCall(C, "noret()", line, "");
    EXPECT_EQ(line.Token, "F0");
}

// --- The built-in function argument table ---

struct TableCase {
    const char* Token;
    std::vector<std::string> Templates;  // "Class,Type,Use" and "[allowed values]"
};

// Turns a template into one comparable string, with the allowed values in brackets when there are
// any: the first template of F6 becomes "Lit,Byte,In [1 2]".
std::string DescribeTemplate(const LineElement& T)
{
    std::string text = KindText(T.ElementClass, T.ElementType, T.ElementUse);
    if (!T.RestrictedToValues.empty()) {
        text += " [";
        for (std::size_t i = 0; i < T.RestrictedToValues.size(); ++i)
            text += (i ? " " : "") + SafeCStr(T.RestrictedToValues[i]);
        text += "]";
    }
    return text;
}

class FunctionArgTableTest : public ParserTest, public ::testing::WithParamInterface<TableCase> {};

// The line has no elements, so only functions whose templates do not depend on a target fit this
// table; F5 needs one and has its own test.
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

// Templates stand in call order with the result last, so F6 lists its two literals before the
// output byte. The row for f27 shows that the token's case does not matter. F0, S7 and F18 give an
// empty list without any message, which sets them apart from the refused functions that report
// E39.
const TableCase kTable[] = {
    {"F1", {"Var,Byte,Out"}},
    {"F4", {"Var,Table,In", "Var,Pointer,Out"}},
    {"F6", {"Lit,Byte,In [1 2]", "Lit,Byte,In [X Y]", "Var,Byte,Out"}},
    {"F7", {"Lit,Byte,In [1 2 3 4]", "Var,Byte,Out"}},
    {"F8", {"Lit,Byte,In [1 2 3 4 5 6]", "Var,Byte,Out"}},
    {"F9", {"Lit,Byte,In [1 2 3 4]", "Var,Byte,Out"}},
    {"F10", {"Lit,Byte,In [1 2 3 4]", "Var,Byte,Out"}},
    {"F11", {"Var,Byte,Out"}},
    {"F12", {"Lit,Byte,In [1 2 3 4 5 6]", "Var,Byte,Out"}},
    {"F13", {"Lit,Byte,In [1 2 3 4]", "Var,Byte,Out"}},
    {"F14", {"Lit,Byte,In [1 2 3 4]", "Var,Byte,Out"}},
    {"F15", {"Var,Word,In", "Var,Byte,Out"}},
    {"F16", {"Var,Word,In", "Var,Byte,Out"}},
    {"F17", {"Var,Byte,In", "Var,Word,Out"}},
    {"F20", {"Var,Byte,Out"}},
    {"F21", {"Var,Byte,In", "Var,Byte,Out"}},
    {"F22", {"Var,Word,Out"}},
    {"F23", {"Var,Untyped,In", "Var,Bool,Out"}},
    {"f27", {"Lit,Byte,In [1 2]", "Lit,Byte,In [X Y]", "Var,Byte,Out"}},
    {"F28", {"Var,Pointer,In", "Var,Untyped,Out"}},
    {"F0", {}},
    {"S7", {}},
    {"F18", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, FunctionArgTableTest, ::testing::ValuesIn(kTable));

TEST_F(FunctionArgTableTest, RefusedFunctionsReportE39)
{
    for (const char* token : {"F2", "F3", "F24", "F25", "F26"}) {
        // Messages pile up within a test, so without clearing them the second token would see two
        // E39 codes.
        ClearMessages();
        SourceLine& line = NewLine("x");
        EXPECT_THAT(GetSystemFunctionArgs(C, token, line), IsEmpty()) << token;
        EXPECT_THAT(Codes(), ElementsAre("E39")) << token;
    }
}

// Pop has no result type of its own: the template copies the type of the output element already on
// the line. A byte target gives "Var,Byte,Out" and a pointer target gives a pointer template.
TEST_F(FunctionArgTableTest, PopTakesTheTargetType)
{
    for (int type : {etByte, etWord, etBoolean, etDataPointer}) {
        SourceLine& line = NewLine("x");
        LineElement target;
        target.SetClassTypeUse(ecVariable, type, euOutput);
        target.ElementName = "Program_x";
        // The target has to be on the line before the templates are requested, because it is the
        // only source of the type.
        line.AddElement(target);
        const std::vector<LineElement> t = GetSystemFunctionArgs(C, "F5", line);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(DescribeTemplate(t[0]), "Var," + TypeName(type) + ",Out");
    }
    // Checked before the failing case below, so that the E24 expected there can only come from the
    // line without a target.
    EXPECT_THAT(Codes(), IsEmpty());
    SourceLine& none = NewLine("x");
    EXPECT_THAT(GetSystemFunctionArgs(C, "F5", none), IsEmpty());
    EXPECT_THAT(Codes(), ElementsAre("E24"));
}

// F17 and F20 lie on either side of a gap, as F18 and F19 are not recognised. F2 counts as
// built-in although its use is refused with E39, so this check alone does not mean a function can
// be called. F0 belongs to user routines, and the leading zero in F01 is rejected, so a token has
// one spelling apart from its case.
TEST(BuiltInFunctionToken, Recognised)
{
    for (const char* t : {"F1", "f9", "F17", "F20", "F28", "F2"})
        EXPECT_TRUE(IsBuiltInFunctionToken(t)) << t;
    for (const char* t : {"F0", "F18", "F19", "F29", "F01", "S7", "F", "", "FF"})
        EXPECT_FALSE(IsBuiltInFunctionToken(t)) << t;
}

}  // namespace
}  // namespace qarn::test
