// Assignments, operands, statement argument lists and return values.
#include <gmock/gmock.h>

#include <functional>
#include <type_traits>

#include "ParserTestKit.h"
#include "compiler/DataStorage.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Feeds source text to the parsers and compares the elements left on the line, in order, and the
// message codes reported. Three tables drive parameterized suites; the single tests beside them
// cover what a row cannot show, such as symbols left behind, full message texts and effects of an
// earlier line. An element reads as class, type and use, then name and value: "Lit,Byte,In B_5=5"
// is a byte literal read as input. Rows do not see each other's constants, which is why 5 is a new
// literal in each row that uses it.
struct AssignmentCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
    const char* Token;
    int Purpose;
};

// Serves both the TEST_P table and the TEST_F tests. GetParam() has a value just in the TEST_P
// body, so a TEST_F test must not call it.
class AssignmentTest : public ParserTest, public ::testing::WithParamInterface<AssignmentCase> {};

TEST_P(AssignmentTest, ElementsTokenAndMessages)
{
    const AssignmentCase& c = GetParam();
    SourceLine& line = Assign(c.Text);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
    EXPECT_EQ(line.Token, c.Token) << c.Text;
    EXPECT_EQ(line.Purpose, c.Purpose) << c.Text;
}

// An operand's place is given by the kinds' own types: use and class swapped do not compile.
static_assert(std::is_invocable_v<decltype(ParseOperand), Compiler&, std::string_view, SourceLine&,
                                  eElementUse, eElementClass, bool, eElementType>);
// Holds as long as the kinds do not convert to each other; as plain int parameters the swapped
// call would compile. The positive check above matters too, because a negative one alone would
// also pass after an unrelated change of the signature.
static_assert(!std::is_invocable_v<decltype(ParseOperand), Compiler&, std::string_view, SourceLine&,
                                   eElementClass, eElementUse, bool, eElementType>);
static_assert(!std::is_invocable_v<decltype(AddOperand), Compiler&, std::string_view, SourceLine&,
                                   eElementUse, eElementType, bool, eElementClass>);

// The operator picks the token, and a refused target or source does not stop the other operand
// from being read. 300 is above 255, so a byte target gives E53 and a nameless element, while
// 40000 fits a word. A byte may go into a Boolean but not the reverse. Products need a word
// target, since 255 * 255 is 65025, and byte factors. With a target of no usable type, a literal
// source takes its word label, as in W_3=3.
const AssignmentCase kAssignments[] = {
    {"bVal = 5", {"Var,Byte,Out Program_bVal", "Lit,Byte,In B_5=5"}, {}, "M2", 5},
    {"wVal = 5", {"Var,Word,Out Program_wVal", "Lit,Word,In W_5=5"}, {}, "M2", 5},
    {"wVal = 40000", {"Var,Word,Out Program_wVal", "Lit,Word,In W_40000=40000"}, {}, "M2", 5},
    {"flag = TRUE", {"Var,Bool,Out Program_flag", "Const,Bool,In B_TRUE=255"}, {}, "M2", 5},
    {"bVal = Limit", {"Var,Byte,Out Program_bVal", "Const,Byte,In B_Limit=10"}, {}, "M2", 5},
    {"bVal = bTwo", {"Var,Byte,Out Program_bVal", "Var,Byte,In Program_bTwo"}, {}, "M2", 5},
    {"flag = bTwo",
     {"Var,Bool,Out Program_flag", "Var,Byte,In Program_bTwo"},
     {},
     "M2",
     5},  // Boolean from byte
    {"bVal = flag", {"Var,Byte,Out Program_bVal", "Var,Untyped,In Program_flag"}, {"E24"}, "M2", 5},
    {"bVal = 300", {"Var,Byte,Out Program_bVal", "Var,Untyped,None "}, {"E53"}, "M2", 5},
    {"bVal = Big", {"Var,Byte,Out Program_bVal", "Var,Untyped,None "}, {"E53"}, "M2", 5},
    {"bVal = wVal", {"Var,Byte,Out Program_bVal", "Var,Untyped,In Program_wVal"}, {"E24"}, "M2", 5},
    {"bVal = nothing", {"Var,Byte,Out Program_bVal", "Var,Untyped,None "}, {"E64"}, "M2", 5},
    {"bVal = bTwo + 1",
     {"Var,Byte,Out Program_bVal", "Var,Byte,In Program_bTwo", "Lit,Byte,In B_1=1"},
     {},
     "M1",
     5},
    {"wVal = wTwo - wVal",
     {"Var,Word,Out Program_wVal", "Var,Word,In Program_wTwo", "Var,Word,In Program_wVal"},
     {},
     "M4",
     5},
    {"bVal = bTwo / 2",
     {"Var,Byte,Out Program_bVal", "Var,Byte,In Program_bTwo", "Lit,Byte,In B_2=2"},
     {},
     "M3",
     5},
    {"bVal = bTwo MOD 3",
     {"Var,Byte,Out Program_bVal", "Var,Byte,In Program_bTwo", "Lit,Byte,In B_3=3"},
     {},
     "M6",
     5},
    {"flag = flag AND flag",
     {"Var,Bool,Out Program_flag", "Var,Bool,In Program_flag", "Var,Bool,In Program_flag"},
     {},
     "M7",
     5},
    {"bVal = bTwo OR bVal",
     {"Var,Byte,Out Program_bVal", "Var,Byte,In Program_bTwo", "Var,Byte,In Program_bVal"},
     {},
     "M8",
     5},
    // A pointer moves by a word-sized step; a pointer alone cannot be assigned.
    {"ptr = ptr2 + 1",
     {"Var,Pointer,Out Program_ptr", "Var,Pointer,In Program_ptr2", "Lit,Pointer,In W_1=1"},
     {},
     "M1",
     5},
    {"ptr = ptr2", {"Var,Pointer,Out Program_ptr"}, {"E65"}, "M2", 5},
    // The product of two bytes goes to a word.
    {"wVal = bVal * bTwo",
     {"Var,Word,Out Program_wVal", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {},
     "M5",
     5},
    {"bVal = bVal * bTwo", {"Var,Byte,Out Program_bVal"}, {"E24"}, "M5", 5},
    {"wVal = wTwo * bTwo",
     {"Var,Word,Out Program_wVal", "Var,Untyped,In Program_wTwo", "Var,Byte,In Program_bTwo"},
     {"E24"},
     "M5",
     5},
    {"bVal = bTwo = bVal", {"Var,Byte,Out Program_bVal"}, {"E33"}, "", 5},
    {"bVal = bTwo < bVal", {"Var,Byte,Out Program_bVal"}, {"E33"}, "", 5},
    {"bVal = bTwo + bVal bTwo", {"Var,Byte,Out Program_bVal"}, {"E31"}, "", 5},
    {"bVal = bTwo +", {"Var,Byte,Out Program_bVal"}, {"E31"}, "", 5},
    // Targets must be variables: a constant would be overwritten on the controller.
    {"5 = bVal + bTwo",
     {"Var,Untyped,None ", "Var,Byte,In Program_bVal", "Var,Byte,In Program_bTwo"},
     {"E24"},
     "M1",
     5},
    {"Limit = 3", {"Var,Untyped,Out W_Limit", "Lit,Untyped,In W_3=3"}, {"E24"}, "M2", 5},
    {"TRUE = 3", {"Var,Untyped,None ", "Lit,Untyped,In W_3=3"}, {"E24"}, "M2", 5},
    {"drive = 3", {"Var,Untyped,Out drive", "Lit,Untyped,In W_3=3"}, {"E24"}, "M2", 5},
    {"unknown = 3", {"Var,Untyped,None ", "Lit,Untyped,In W_3=3"}, {"E64"}, "M2", 5},
};

// Rows are numbered by position in the test names, so inserting one renumbers those after it; the
// streamed text identifies a failing row.
INSTANTIATE_TEST_SUITE_P(Table, AssignmentTest, ::testing::ValuesIn(kAssignments));

TEST_F(AssignmentTest, StoredConstantIsClassOneFromItsSecondUse)
{
    // Needed for its side effect: it stores the constant 5, so the next lines find it and get
    // class Const instead of Lit.
    Assign("bVal = 5");
    SourceLine& second = Assign("bTwo = 5");
    EXPECT_THAT(Describe(second), ElementsAre("Var,Byte,Out Program_bTwo", "Const,Byte,In B_5=5"));
    // The word view of a byte-sized constant is its zero high byte.
    SourceLine& word = Assign("wVal = 5");
    // W_5 shows 0 because it labels the high byte, which lies before B_5. A word read from W_5 is
    // therefore 0 * 256 + 5 = 5.
    EXPECT_THAT(Describe(word), ElementsAre("Var,Word,Out Program_wVal", "Const,Word,In W_5=0"));
    EXPECT_THAT(Codes(), IsEmpty());
}

// The labels of the constants' two views cannot be read as operands: taken as a word, B_5 would
// be retyped and laid out as two bytes, and "bVal = 5" would then store 0.
TEST_F(AssignmentTest, ConstantViewLabelsAreRefusedWhereverAnOperandIsRead)
{
    // Creates both views, B_5 and W_5, so that the names below exist and are refused for being
    // views, not for being unknown.
    Assign("bVal = 5");
    ClearMessages();
    struct Use {
        // Spelled exactly as in the parsed text, lower case included, because the message must
        // repeat it that way.
        const char* Operand;
        std::function<void()> Parse;
    };
    // Covers each place that reads an operand by its own route: a plain assignment, an expression,
    // a call argument, either side of a condition and a return value.
    const std::vector<Use> uses = {
        {"B_5", [&] { Assign("wVal = B_5"); }},
        {"w_5", [&] { Assign("wVal = w_5 + 1"); }},
        {"b_5", [&] { Assign("wVal = drive(b_5, 1)"); }},
        {"B_5", [&] { ParseIfCondition(C, "B_5 = bVal THEN", NewLine("IF")); }},
        {"W_5", [&] { ParseIfCondition(C, "wVal = W_5 THEN", NewLine("IF")); }},
        {"B_5", [&] { ParseReturnValue(C, "B_5", NewLine("RETURN B_5", "check")); }},
    };
    for (const Use& use : uses) {
        ClearMessages();
        use.Parse();
        // Exactly one message is allowed, and ASSERT guards the access to Messages[0] below.
        ASSERT_THAT(Codes(), ElementsAre("E69")) << use.Operand;
        EXPECT_EQ(Env.Output.Messages[0].Message,
                  std::string("E69: ") + use.Operand + " - " + C.Errors.GetErrorMessage("E69"));
    }
    // The constant keeps the entries its first use made.
    const Symbol* byteView = C.Symbols.FindSymbol("B_5", "Program");
    const Symbol* wordView = C.Symbols.FindSymbol("W_5", "Program");
    ASSERT_NE(byteView, nullptr);
    ASSERT_NE(wordView, nullptr);
    // A refused use must leave no trace: a type changed to word here would alter the layout
    // checked next.
    EXPECT_EQ(byteView->SymbolType, etByte);
    EXPECT_EQ(SafeCStr(byteView->DefaultValue()), "5");
    EXPECT_TRUE(wordView->IsHighByte);
    // Laid out as the zero high byte directly before the value byte.
    std::vector<std::string> data;
    // Picks the two labels out of the storage lines in the order they come, so the comparison also
    // fixes that W_5 precedes B_5.
    for (const ObjectLine& l : AllocateDataStorage(C))
        if (l.label() == "W_5" || l.label() == "B_5")
            data.push_back(std::string(l.label()) + " " + std::string(l.Value()));
    EXPECT_THAT(data, ElementsAre("W_5 0", "B_5 5"));
}

// The line is refused with E53, yet the word entry W_300 stays. There is no B_300, since 300 does
// not fit a byte.
TEST_F(AssignmentTest, RefusedLiteralIsStillRegistered)
{
    Assign("bVal = 300");
    ASSERT_NE(C.Symbols.FindSymbol("W_300", "Program"), nullptr);
    EXPECT_EQ(C.Symbols.FindSymbol("B_300", "Program"), nullptr);
}

// Unlike a literal on the right-hand side, one in target position leaves no symbol, not even its
// word view.
TEST_F(AssignmentTest, RefusedTargetRegistersNoConstant)
{
    Assign("77 = bVal");
    EXPECT_EQ(C.Symbols.FindSymbol("W_77", "Program"), nullptr);
}

TEST_F(AssignmentTest, QuotedTextTargetIsRefused)
{
    SourceLine& line = NewLine("x");
    // Calls ParseOperand directly, as an output, so the result is the returned element; the line
    // serves as context.
    const LineElement e = ParseOperand(C, "\"abc\"", line, euOutput, ecVariable, false, etUntyped);
    EXPECT_EQ(Describe(e), "Var,Untyped,None ");
    EXPECT_THAT(Codes(), ElementsAre("E24"));
}

TEST_F(AssignmentTest, LocalVariableIsFoundInItsRoutine)
{
    // The second argument puts the line inside routine drive, so speed resolves to drive_speed
    // instead of a Program_ name. The literal's label takes no routine prefix.
    SourceLine& line = Assign("speed = 4", "drive");
    EXPECT_THAT(Describe(line), ElementsAre("Var,Byte,Out drive_speed", "Lit,Byte,In B_4=4"));
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(AssignmentTest, MismatchMessageNamesOperandAndBothKinds)
{
    Assign("bVal = wVal");
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    const std::string& m = Env.Output.Messages[0].Message;
    // With start position 0, rfind can match at the very beginning or not at all, so this is a
    // prefix test. The operand appears as typed, wVal and not Program_wVal.
    EXPECT_EQ(m.rfind("E24: wVal - ", 0), 0u) << m;
    // The names of the two kinds are looked up in the message table, so rewording them there does
    // not break the test.
    EXPECT_NE(m.find(C.Errors.GetErrorMessage("E2000")), std::string::npos) << m;
    EXPECT_NE(m.find(C.Errors.GetErrorMessage("E2010")), std::string::npos) << m;
}

// --- Statement argument lists ---

struct ArgumentsCase {
    // The text after the statement's keyword, handed to the parser apart from the full line.
    const char* Args;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class ArgumentsTest : public ParserTest, public ::testing::WithParamInterface<ArgumentsCase> {};

// The templates of SET MOTOR: motor number, direction letter, speed variable.
std::vector<LineElement> MotorTemplates()
{
    // One template per argument, in source order; their number is also the number of arguments the
    // statement demands. The lists in braces do not decide the outcome in these tests: Limit,
    // worth 10, passes as the first argument although 1 to 4 are listed.
    std::vector<LineElement> t(3);
    t[0].SetClassTypeUse(ecLiteral, etByte, euInput, {1, 2, 3, 4});
    t[1].SetClassTypeUse(ecLiteral, etByte, euInput, {"F", "B"});
    t[2].SetClassTypeUse(ecVariable, etByte, euInput);
    return t;
}

TEST_P(ArgumentsTest, SetMotor)
{
    const ArgumentsCase& c = GetParam();
    SourceLine& line = NewLine(std::string("SET MOTOR ") + c.Args, "Program", "s19");
    ParseArguments(C, c.Args, line, MotorTemplates());
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Args;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Args;
}

// A wrong number of arguments (none, two or four) gives E31 and leaves no elements, and so does a
// list in parentheses, with E67. A wrong kind is judged per argument: the others keep their
// elements and the bad one turns untyped. The literal templates accept a constant but no variable,
// while the byte variable template also accepts the literal 7. 256 is one above the byte range,
// hence E53 and no name.
const ArgumentsCase kArguments[] = {
    {"1, \"F\", bVal", {"Lit,Byte,In B_1=1", "Lit,Byte,In B_F=F", "Var,Byte,In Program_bVal"}, {}},
    {"Limit, \"B\", 7", {"Const,Byte,In B_Limit=10", "Lit,Byte,In B_B=B", "Lit,Byte,In B_7=7"}, {}},
    {"1, \"F\"", {}, {"E31"}},
    {"1, \"F\", bVal, bTwo", {}, {"E31"}},
    {"", {}, {"E31"}},
    {"(1, \"F\", bVal)", {}, {"E67"}},
    // A variable where a literal is expected, a word where a byte variable is expected.
    {"bTwo, \"F\", bVal",
     {"Var,Untyped,In Program_bTwo", "Lit,Byte,In B_F=F", "Var,Byte,In Program_bVal"},
     {"E24"}},
    {"1, \"F\", wVal",
     {"Lit,Byte,In B_1=1", "Lit,Byte,In B_F=F", "Var,Untyped,In Program_wVal"},
     {"E24"}},
    {"1, \"F\", 256", {"Lit,Byte,In B_1=1", "Lit,Byte,In B_F=F", "Var,Untyped,None "}, {"E53"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ArgumentsTest, ::testing::ValuesIn(kArguments));

TEST_F(ArgumentsTest, NoTemplatesExamineNothing)
{
    SourceLine& line = NewLine("EMERGENCY STOP now please", "Program", "S10");
    // An empty template list and an omitted one must act alike: the surplus words are neither
    // reported nor turned into elements.
    ParseArguments(C, "now please", line, {});
    ParseArguments(C, "now please", line);
    EXPECT_THAT(Describe(line), IsEmpty());
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(ArgumentsTest, DataTableArgumentMustBeATable)
{
    std::vector<LineElement> tune(1);
    // With the data table type this template is stricter than SET MOTOR's variable template, which
    // lets a literal through.
    tune[0].SetClassTypeUse(ecVariable, etDataTable, euInput);
    SourceLine& good = NewLine("PLAY TUNE Tab", "Program", "s30");
    ParseArguments(C, "Tab", good, tune);
    EXPECT_THAT(Describe(good), ElementsAre("Var,Table,In Program_Tab"));
    EXPECT_THAT(Codes(), IsEmpty());
    // A literal or a constant is a counted error, never only a box.
    for (const char* arg : {"12", "Limit", "\"x\"", "bVal"}) {
        ClearMessages();
        SourceLine& bad = NewLine(std::string("PLAY TUNE ") + arg, "Program", "s30");
        ParseArguments(C, arg, bad, tune);
        EXPECT_THAT(Codes(), ElementsAre("E24")) << arg;
    }
    ClearMessages();
    SourceLine& unknown = NewLine("PLAY TUNE Nowhere", "Program", "s30");
    ParseArguments(C, "Nowhere", unknown, tune);
    // An unknown name is told apart from a known one of the wrong kind: E64 here, E24 above.
    EXPECT_THAT(Codes(), ElementsAre("E64"));
    EXPECT_THAT(Env.Host.Boxes, IsEmpty());
}

TEST_F(ArgumentsTest, EventHandlerTemplate)
{
    std::vector<LineElement> watch(2);
    watch[0].SetClassTypeUse(ecLiteral, etByte, euInput);
    // The template asks for a handler as a word. An accepted handler keeps its bare name, tick,
    // without a Program_ prefix; the routine drive is refused with E24.
    watch[1].SetClassTypeUse(ecEventHandler, etWord, euInput);
    SourceLine& line = NewLine("SET EVENT WATCH 3, tick", "Program", "s35");
    ParseArguments(C, "3, tick", line, watch);
    EXPECT_THAT(Describe(line), ElementsAre("Lit,Byte,In B_3=3", "Handler,Word,In tick"));
    ClearMessages();
    SourceLine& bad = NewLine("SET EVENT WATCH 3, drive", "Program", "s35");
    ParseArguments(C, "3, drive", bad, watch);
    EXPECT_THAT(Codes(), ElementsAre("E24"));
}

// --- Return values ---

struct ReturnCase {
    // The routine the RETURN stands in. It decides the type demanded: a word in drive, a byte in
    // check, no value in noret, tick or Program.
    const char* Parent;
    const char* Args;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class ReturnTest : public ParserTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, Value)
{
    const ReturnCase& c = GetParam();
    SourceLine& line = NewLine(std::string("RETURN ") + c.Args, c.Parent, "s31");
    ParseReturnValue(C, c.Args, line);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Parent << " " << c.Args;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Parent << " " << c.Args;
}

// Returned values carry the use Out, even literals and constants. Limit is 10, so its word view
// W_Limit shows the high byte 0. 70000 exceeds even a word's 65535, hence E53 with a nameless
// element. An empty RETURN in drive is accepted without a message. A value gives E36 in noret, but
// E66 in the handler tick and in Program, and in these cases no element is added.
const ReturnCase kReturns[] = {
    {"drive", "wVal", {"Var,Word,Out Program_wVal"}, {}},
    {"drive", "dir", {"Var,Word,Out drive_dir"}, {}},
    {"drive", "500", {"Lit,Word,Out W_500=500"}, {}},
    {"drive", "Limit", {"Const,Word,Out W_Limit=0"}, {}},
    {"check", "70000", {"Var,Untyped,None "}, {"E53"}},
    {"check", "bVal", {"Var,Byte,Out Program_bVal"}, {}},
    {"check", "wVal", {"Var,Untyped,Out Program_wVal"}, {"E24"}},
    {"drive", "", {}, {}},
    {"drive", "wVal wTwo", {}, {"E34"}},
    {"noret", "bVal", {}, {"E36"}},
    {"tick", "bVal", {}, {"E66"}},
    {"Program", "bVal", {}, {"E66"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ReturnTest, ::testing::ValuesIn(kReturns));

TEST_F(ReturnTest, SurplusTextIsNamed)
{
    SourceLine& line = NewLine("RETURN wVal wTwo", "drive", "s31");
    ParseReturnValue(C, "wVal wTwo", line);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    // Just the surplus word is named, not the whole text or the valid first operand.
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E34: wTwo - ", 0), 0u);
}

}  // namespace
}  // namespace qarn::test
