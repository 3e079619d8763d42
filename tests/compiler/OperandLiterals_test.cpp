// Literals, configuration constants and calls as elements; the name rule; data lists; and the
// parameters and return element of a declared routine.
#include "compiler/OperandLiterals.h"

#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

class LiteralTest : public FrontEndTest {
protected:
    // The messages are compared with their place, as in "main.txt:1 E64", so the line gets a fixed
    // file name and number before any test parses against it.
    LiteralTest() : Line(C.AppendSourceLine(C.NewSourceLine()))
    {
        Line.FileName = "main.txt";
        Line.FileLineNo = 1;
    }
    SourceLine& Line;
};

// Class, Name and Value count only when Made is true; a refused row is checked by its Code alone.
struct LiteralCase {
    const char* Text;
    bool Made;  // false: no element (the Code was reported)
    int Class;
    const char* Name;
    const char* Value;
    const char* Code;  // "" when nothing is reported
};

// The 0FFH row gives 15*16 + 15 = 255, while 012345H is 74565, past the 65535 a word can hold,
// hence E53. A quoted digit differs from a quoted letter: "7" is named $7 and has its character
// code 55 as value, but "A" keeps its letter in both.
const LiteralCase kLiteralCases[] = {
    {"12", true, ecLiteral, "12", "12", ""},
    {"0FFH", true, ecLiteral, "255", "255", ""},
    {"0ffh", true, ecLiteral, "255", "255", ""},
    {"07FFFH", true, ecLiteral, "32767", "32767", ""},
    {"08000H", true, ecLiteral, "32768", "32768", ""},  // words are unsigned
    {"0FFFFH", true, ecLiteral, "65535", "65535", ""},
    {"0H", true, ecLiteral, "0", "0", ""},
    {"0ZH", false, 0, "", "", "E64"},
    {"012345H", false, 0, "", "", "E53"},
    {"\"A\"", true, ecLiteral, "A", "A", ""},
    {"\"7\"", true, ecLiteral, "$7", "55", ""},
    {"\"\"", true, ecLiteral, "", "", ""},
    {"\"a(b)\"", true, ecLiteral, "a(b)", "a(b)", ""},  // a quoted text, not a call
    {"go(x)", true, ecRoutine, "go(x)", "go", ""},
    {"(x)", true, ecRoutine, "(x)", "", ""},
    {"TRUE", true, ecNamedConstant, "TRUE", "255", ""},
    {"off", true, ecNamedConstant, "off", "0", ""},
    {"INCLUDE", false, 0, "", "", "E63"},  // the include keyword is no constant
    {"IF", false, 0, "", "", "E63"},
    {"nothing", false, 0, "", "", "E64"},
};

// Each row runs with a fixture of its own, so messages of one row can't reach the next and nothing
// has to be cleared, unlike in the looped tables below.
class LiteralTable : public LiteralTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(LiteralTable, GivesItsElementOrReports)
{
    const LiteralCase& c = GetParam();
    // A copy the parser may change, since it edits the text it is handed.
    std::string text = c.Text;
    std::optional<LineElement> e = ParseConstantOperand(C, text, Line);
    // This has to stop the test on a mismatch, because the checks below read through the optional.
    ASSERT_EQ(e.has_value(), c.Made);
    if (c.Made) {
        EXPECT_EQ(e->ElementClass, c.Class);
        EXPECT_EQ(e->ElementType, etUntyped);
        EXPECT_EQ(e->ElementUse, euNone);
        EXPECT_EQ(e->ElementName, c.Name);
        EXPECT_EQ(SafeCStr(e->ElementValue), c.Value);
    }
    std::vector<std::string> expected;
    if (*c.Code) expected.push_back(std::string("main.txt:1 ") + c.Code);
    EXPECT_EQ(CodeLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, LiteralTable, ::testing::ValuesIn(kLiteralCases));

TEST_F(LiteralTest, QuotedTextLosesItsLeadingQuoteInTheCallersText)
{
    std::string text = "\"Hi\"";
    ParseConstantOperand(C, text, Line);
    EXPECT_EQ(text, "Hi\"");
}

TEST_F(LiteralTest, HexadecimalLiteralIsANumber)
{
    std::string text = "0FFH";
    // The table compares values as text, where a stored string "255" would pass too; this pins the
    // kind of the value.
    EXPECT_TRUE(ParseConstantOperand(C, text, Line)->ElementValue.IsNumber());
}

struct NameCase {
    const char* Name;
    const char* Code;
};

// The length rule wins over the character rule: _x reports E62 while the longer _xyz reports E41.
// An underscore after a leading W or b is refused, yet Wabc and Motor_1 pass.
const NameCase kNameCases[] = {
    {"abc", ""},     {"Motor_1", ""}, {"x.y1", ""},      {"", "E43"},        {"ab", "E62"},
    {"x", "E62"},    {"_x", "E62"},   {"9lives", "E41"}, {"_xyz", "E41"},    {"a+b", "E41"},
    {"ab=c", "E41"}, {"it's", "E41"}, {"W_abc", "E41"},  {"b_value", "E41"}, {"Wabc", ""},
};

TEST_F(LiteralTest, NameRule)
{
    for (const NameCase& c : kNameCases) {
        Env.Output.Messages.clear();
        bool valid = IsValidSymbolName(C, c.Name, &Line);
        EXPECT_EQ(valid, std::string(c.Code).empty()) << c.Name;
        std::vector<std::string> expected;
        if (*c.Code) expected.push_back(c.Code);
        EXPECT_EQ(Codes(), expected) << c.Name;
    }
}

TEST_F(LiteralTest, NameMessagesCarryTheName)
{
    IsValidSymbolName(C, "9lives", &Line);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    // rfind with position 0 tests for a prefix, so the wording after the dash is free to change.
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E41: 9lives - ", 0), 0u);
}

struct DataCase {
    const char* Text;
    const char* Values;
    std::vector<std::string> Codes;
};

class DataListTest : public LiteralTest {
protected:
    // One symbol for each outcome: a constant that fits a byte, one that is too large, one holding
    // text, and a variable, which a data list refuses with E38.
    DataListTest()
    {
        C.Symbols.AddConstant("Ten", "10", etUntyped);
        C.Symbols.AddConstant("Big", "300", etUntyped);
        C.Symbols.AddConstant("Word", "Hi", etUntyped);
        Symbol v;
        v.Name = "Speed";
        v.SymbolType = etByte;
        v.ParentName = "Program";
        C.Symbols.AddSymbol(C, v);
    }
};

TEST_F(DataListTest, ItemsBecomeByteValues)
{
    // A refused item is reported and left out while the rest is kept: 1, 300, 2 gives 1,2 and E53.
    // A comma inside quotes is data, code 44, not a separator. 0FFH becomes four character codes
    // here, though as a single operand it is 255.
    const DataCase cases[] = {
        {"1, 2, 255", "1,2,255", {}},
        {"\"AB\"", "65,66", {}},
        {"\"a,b\"", "97,44,98", {}},
        {" 1 ,  2 ", "1,2", {}},
        {"Ten", "10", {}},
        {"TRUE, off", "255,0", {}},
        {"0FFH", "48,70,70,72", {}},  // an unknown word: its character codes
        {"abc", "97,98,99", {}},
        {"1, 300, 2", "1,2", {"E53"}},
        {"-1", "", {"E53"}},
        {"Big", "", {"E53"}},
        {"Word", "72,105", {}},
        {"1, Speed, 2", "1,2", {"E38"}},
        {"IF", "", {"E38"}},
        {"1,", "1", {"E22"}},
        {"1,,2", "1,2", {"E22"}},
        {"\"\", 3", "3", {"E22"}},
        {"2.5", "2", {}},
        {"\"open", "111,112,101,110", {}},
    };
    for (const DataCase& c : cases) {
        // Codes are compared for one case at a time, so the messages of the case before must go
        // first.
        Env.Output.Messages.clear();
        EXPECT_EQ(ParseDataList(C, c.Text, Line), c.Values) << c.Text;
        EXPECT_EQ(Codes(), c.Codes) << c.Text;
    }
}

TEST_F(DataListTest, RefusedItemNamesItself)
{
    ParseDataList(C, "1, 300", Line);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E53: 300 - ", 0), 0u);
}

TEST_F(FrontEndTest, RoutineParametersAndReturnElementComeFromItsHeader)
{
    // The reference is read again after three more lines have been passed, so it relies on stored
    // source lines staying where they are.
    SourceLine& header = FirstPass("DEFINE ROUTINE drive(speed AS BYTE, dir AS WORD) AS WORD");
    FirstPass("END ROUTINE");
    FirstPass("DEFINE ROUTINE stop()");
    FirstPass("END ROUTINE");
    // The routine was declared as drive; the lookup ignores case.
    std::optional<std::vector<LineElement>> params = GetRoutineParameters(C, "DRIVE");
    ASSERT_TRUE(params.has_value());
    ASSERT_EQ(params->size(), 2u);
    EXPECT_EQ((*params)[0].ElementName, "drive_speed");
    EXPECT_EQ((*params)[1].ElementType, etWord);
    EXPECT_EQ(GetRoutineReturnElement(C, "drive")->ElementName, "drive");
    // A routine without a return type still has a return element, an untyped one; only an unknown
    // name gives no value.
    EXPECT_EQ(GetRoutineReturnElement(C, "stop")->ElementType, etUntyped);
    // An empty list means a declared routine without parameters, which callers must keep apart
    // from the missing value of an unknown one.
    EXPECT_TRUE(GetRoutineParameters(C, "stop")->empty());
    EXPECT_FALSE(GetRoutineParameters(C, "unknown").has_value());
    EXPECT_FALSE(GetRoutineReturnElement(C, "unknown").has_value());
    EXPECT_EQ(header.GetAllElements().size(), 3u);
    EXPECT_EQ(Codes(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qarn::test
