// Each declaration form with its symbol, its values and its errors, read through the first pass.
#include "compiler/DeclarationParsers.h"

#include "FrontEndTestKit.h"
#include "support/ElementKindNames.h"

namespace qarn::test {
namespace {

// Feeds declaration lines through the first pass and checks the symbols they leave together with
// the message codes they raise. Tables of cases cover single declarations, routine headers and
// names that clash with the global scope. The other tests mostly feed several lines in order,
// because scope and clashes depend on which routine is open and what was declared before. A line
// with an error often still declares its symbol, so codes and symbols are checked side by side.
struct DeclCase {
    const char* Line;
    std::vector<std::string> Codes;
    const char* Name;  // the symbol looked up afterwards ("" for none)
    int Type;
    int Class;
    const char* Default;  // SafeCStr of DefaultValue; "-" when no value was set
};

// A variable whose value is refused is still declared but has no default. A constant is stored
// under a prefix that follows its size: 10 gives B_limit, and 08000H, which is 32768, gives
// W_limit. Hex is read for constants only, so 0FFH is 255 there but E24 for a BYTE variable. 65535
// is refused for a word in both forms. A quoted letter becomes its code in a BYTE variable (65 for
// "A"), while a WORD variable or a constant keeps the text.
const DeclCase kDeclCases[] = {
    {"DEFINE WORD total = 300", {}, "total", etWord, ecVariable, "300"},
    {"DEFINE WORD total", {"E500"}, "total", etWord, ecVariable, "-"},
    {"DEFINE BYTE speed = 255", {}, "speed", etByte, ecVariable, "255"},
    {"DEFINE BYTE speed = 256", {"E24"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BYTE letter = \"A\"", {}, "letter", etByte, ecVariable, "65"},
    {"DEFINE BYTE digit = \"7\"", {}, "digit", etByte, ecVariable, "55"},
    {"DEFINE BYTE speed = 0FFH", {"E24"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BYTE speed = go(1)", {"E24"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BYTE speed = unknown", {"E64", "E24"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BYTE speed = IF", {"E63", "E24"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BYTE speed 5", {"E22"}, "speed", etByte, ecVariable, "-"},
    {"DEFINE BOOLEAN ready = TRUE", {}, "ready", etBoolean, ecVariable, "255"},
    {"DEFINE BOOLEAN ready = \"A\"", {"E24"}, "ready", etBoolean, ecVariable, "-"},
    {"DEFINE WORD pair = \"AB\"", {}, "pair", etWord, ecVariable, "AB"},
    {"DEFINE WORD big = 65535", {"E24"}, "big", etWord, ecVariable, "-"},
    {"DEFINE DATAPOINTER ptr", {}, "ptr", etDataPointer, ecVariable, "-"},
    {"DEFINE DATAPOINTER ptr = 5", {"E40"}, "ptr", etDataPointer, ecVariable, "-"},
    {"DEFINE CONSTANT limit = 10", {}, "B_limit", etByte, ecNamedConstant, "10"},
    {"DEFINE CONSTANT limit = 0FFH", {}, "B_limit", etByte, ecNamedConstant, "255"},
    {"DEFINE CONSTANT limit = 08000H", {}, "W_limit", etWord, ecNamedConstant, "32768"},
    {"DEFINE CONSTANT limit = 0FFFFH", {"E53"}, "W_limit", etWord, ecNamedConstant, "65535"},
    {"DEFINE CONSTANT limit = 0XYH", {"E64"}, "B_limit", etByte, ecNamedConstant, ""},
    {"DEFINE CONSTANT limit = 012345H", {"E53"}, "B_limit", etByte, ecNamedConstant, ""},
    {"DEFINE CONSTANT limit = \"A\"", {}, "B_limit", etByte, ecNamedConstant, "A"},
    {"DEFINE CONSTANT limit = 70000", {"E53"}, "W_limit", etWord, ecNamedConstant, "70000"},
    {"DEFINE CONSTANT limit", {"E23"}, "B_limit", etByte, ecNamedConstant, ""},
    {"DEFINE CONSTANT limit 5", {"E22"}, "B_limit", etByte, ecNamedConstant, ""},
    {"DEFINE CONSTANT limit = \"\"", {"E34"}, "B_limit", etByte, ecNamedConstant, ""},
    {"DEFINE CONSTANT ab = 5", {"E62"}, "", 0, 0, ""},
    {"DEFINE CONSTANT W_abc = 5", {"E41"}, "", 0, 0, ""},
    {"DEFINE BYTE B_abc = 5", {"E41"}, "", 0, 0, ""},
    {"DEFINE DATATABLE", {"E22"}, "", 0, 0, ""},
    {"DEFINE EVENT tick()", {}, "tick", etUntyped, ecEventHandler, "-"},
    {"DEFINE EVENT tick", {"E55"}, "tick", etUntyped, ecEventHandler, "-"},
    {"DEFINE EVENT tick(x)", {"E55"}, "tick", etUntyped, ecEventHandler, "-"},
};

class DeclTable : public FrontEndTest, public ::testing::WithParamInterface<DeclCase> {};

TEST_P(DeclTable, DeclaresAndReports)
{
    const DeclCase& c = GetParam();
    SourceLine& line = FirstPass(c.Line);
    EXPECT_EQ(Codes(), c.Codes);
    if (!*c.Name) {
        // Counting all symbols shows that the refused line declared nothing under any name, which
        // a lookup of one name could not show.
        EXPECT_EQ(C.Symbols.Count(), 2);  // only the scratch words
        return;
    }
    const Symbol* s = C.Symbols.FindSymbol(c.Name, "Program");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SymbolType, c.Type);
    EXPECT_EQ(s->SymbolClass, c.Class);
    // The "-" mark asks whether a value was set at all; an empty expected text only says that the
    // value reads as empty.
    if (std::string(c.Default) == "-") {
        EXPECT_FALSE(s->IsDefaulted());
    } else {
        EXPECT_EQ(SafeCStr(s->DefaultValue()), c.Default);
    }
    if (c.Class == ecVariable) {
        EXPECT_EQ(s->DeclareLineNo, line.LineNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DeclTable, ::testing::ValuesIn(kDeclCases));

TEST_F(FrontEndTest, PurposeFollowsTheDeclarationToken)
{
    const std::pair<const char*, int> cases[] = {
        {"DEFINE BYTE aaa = 1", lpDeclareByte},
        {"DEFINE WORD bbb = 1", lpDeclareWord},
        {"DEFINE BOOLEAN ccc = 1", lpDeclareBoolean},
        {"DEFINE CONSTANT ddd = 1", lpDeclareConstant},
        {"DEFINE DATAPOINTER eee", lpDeclareDataPointer},
    };
    // All five lines go into one program, so each needs a name of its own to keep clear of the
    // declared-twice rule.
    for (const auto& [text, purpose] : cases) EXPECT_EQ(FirstPass(text).Purpose, purpose) << text;
}

TEST_F(FrontEndTest, RoutineHeaderAddsParameterAndReturnElementsInOrder)
{
    SourceLine& header = FirstPass("DEFINE ROUTINE drive(speed AS BYTE, dir AS WORD) AS WORD");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(header.Purpose, lpDeclareRoutine);
    EXPECT_EQ(header.ParentName, "drive");
    EXPECT_EQ(C.gCurrentParent, "drive");
    const auto& e = header.GetAllElements();
    // The elements follow the header from left to right, and the return value comes last as an
    // output under the routine's own name. The count is asserted first because the lines below
    // index into the list.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].ElementName, "drive_speed");
    EXPECT_EQ(e[0].ElementType, etByte);
    EXPECT_EQ(e[0].ElementUse, euInput);
    EXPECT_EQ(e[1].ElementName, "drive_dir");
    EXPECT_EQ(e[1].ElementType, etWord);
    EXPECT_EQ(e[2].ElementName, "drive");
    EXPECT_EQ(e[2].ElementType, etWord);
    EXPECT_EQ(e[2].ElementUse, euOutput);
    // The lookup takes the name as written plus its routine; the resolved name joins the two, so
    // equal parameter names in two routines stay apart.
    const Symbol* speed = C.Symbols.FindSymbol("speed", "drive");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->ResolvedName, "drive_speed");
    EXPECT_EQ(speed->SymbolScope, ssLocal);
    const Symbol* routine = C.Symbols.FindSymbol("drive", "Program");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->SymbolClass, ecRoutine);
    EXPECT_EQ(routine->ResolvedName, "drive");
    EXPECT_NE(C.Symbols.FindSymbol("Line1", "Program"), nullptr);  // the header's label
}

struct HeaderCase {
    const char* Line;
    std::vector<std::string> Codes;
    std::vector<std::string> Elements;  // "name type use"
};

// A parameter with an unknown type is left out while its neighbours stay: aaa AS TEXT raises E30
// and only check_bbb remains. An unknown return type still adds an output, marked Untyped. A
// repeated parameter is reported, yet both elements are kept, so the elements follow the header's
// text and not the symbols.
const HeaderCase kHeaderCases[] = {
    {"DEFINE ROUTINE check() AS BYTE", {}, {"check Byte Out"}},
    {"DEFINE ROUTINE check()", {}, {}},
    {"DEFINE ROUTINE check(x)", {"E21", "E20"}, {"check Untyped Out"}},
    {"DEFINE ROUTINE check", {"E22"}, {}},
    {"DEFINE ROUTINE check() AS TEXT", {"E20"}, {"check Untyped Out"}},
    {"DEFINE ROUTINE check(aaa AS TEXT, bbb AS BOOLEAN)", {"E30"}, {"check_bbb Bool In"}},
    {"DEFINE ROUTINE check(aaa AS DATAPOINTER)", {}, {"check_aaa Pointer In"}},
    {"DEFINE ROUTINE check(aaa AS BYTE, aaa AS WORD)",
     {"E25"},
     {"check_aaa Byte In", "check_aaa Word In"}},
};

class HeaderTable : public FrontEndTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTable, ParametersAndReturnType)
{
    const HeaderCase& c = GetParam();
    SourceLine& header = FirstPass(c.Line);
    EXPECT_EQ(Codes(), c.Codes);
    std::vector<std::string> elements;
    // Each element is flattened to one text such as "check Byte Out", so a single comparison
    // covers count, order, type and use.
    for (const LineElement& e : header.GetAllElements())
        elements.push_back(e.ElementName + " " + TypeName(e.ElementType) + " " +
                           UseName(e.ElementUse));
    EXPECT_EQ(elements, c.Elements);
    EXPECT_NE(C.Symbols.FindSymbol("check", "Program"), nullptr);  // declared in every case
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderTable, ::testing::ValuesIn(kHeaderCases));

// A routine or handler named like the global scope, in any letter case, is refused on its
// header with its name and never becomes a symbol; names that only begin with it are fine.
struct ScopeNameCase {
    const char* Line;
    const char* Name;
    std::vector<std::string> Codes;
};

// E68 does not end the checks on the line: the handler with an argument also gets E55, after it.
const ScopeNameCase kScopeNameCases[] = {
    {"DEFINE ROUTINE Program()", "Program", {"main.txt:1 E68"}},
    {"DEFINE ROUTINE program(speed AS BYTE) AS BYTE", "program", {"main.txt:1 E68"}},
    {"DEFINE EVENT PROGRAM()", "PROGRAM", {"main.txt:1 E68"}},
    {"DEFINE EVENT pRoGrAm(x)", "pRoGrAm", {"main.txt:1 E68", "main.txt:1 E55"}},
    {"DEFINE ROUTINE Programs()", "Programs", {}},
    {"DEFINE EVENT ProgramEnd()", "ProgramEnd", {}},
};

class ScopeNameTable : public FrontEndTest, public ::testing::WithParamInterface<ScopeNameCase> {};

TEST_P(ScopeNameTable, RoutineOrHandlerNamedLikeTheGlobalScope)
{
    const ScopeNameCase& c = GetParam();
    FirstPass(c.Line);
    EXPECT_EQ(CodeLines(), c.Codes);
    const Symbol* sym = C.Symbols.FindSymbol(c.Name, "Program");
    if (c.Codes.empty()) {
        ASSERT_NE(sym, nullptr);
        EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(1), c.Name);
        return;
    }
    // The message repeats the name as the line spells it, for example pRoGrAm, and not the scope's
    // own spelling.
    EXPECT_EQ(Env.Output.Messages[0].Message,
              std::string("E68: ") + c.Name + " - " + C.Errors.GetErrorMessage("E68"));
    EXPECT_EQ(sym, nullptr);
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(1), "");
}

INSTANTIATE_TEST_SUITE_P(Names, ScopeNameTable, ::testing::ValuesIn(kScopeNameCases));

// A parameter has no declaring line of its own: a clash stands on its routine's header, named.
TEST_F(FrontEndTest, ParameterClashStandsOnTheHeaderWithItsName)
{
    FirstPass("DEFINE BYTE other = 1");
    FirstPass("DEFINE ROUTINE check(aaa AS BYTE, Aaa AS WORD, other AS BYTE)");
    EXPECT_EQ(CodeLines(), (std::vector<std::string>{"main.txt:2 E25", "main.txt:2 E25"}));
    const std::string text = C.Errors.GetErrorMessage("E25");
    EXPECT_EQ(Env.Output.Messages[0].Message, "E25: Aaa - " + text);
    EXPECT_EQ(Env.Output.Messages[1].Message, "E25: other - " + text);
}

TEST_F(FrontEndTest, CompilerOptionMakesParametersGlobalButKeepsTheirRoutine)
{
    // The option line comes before the routine whose parameter it changes.
    FirstPass("DEFINE OPTION");
    FirstPass("DEFINE ROUTINE drive(speed AS BYTE)");
    const Symbol* speed = C.Symbols.FindSymbol("speed", "drive");
    ASSERT_NE(speed, nullptr);
    // Only the scope mark changes; the parameter is still found through its routine and keeps it
    // as parent.
    EXPECT_EQ(speed->SymbolScope, ssGlobal);
    EXPECT_EQ(speed->ParentName, "drive");
}

TEST_F(FrontEndTest, DeclarationsInsideARoutineAreLocal)
{
    FirstPass("DEFINE ROUTINE drive()");
    // The returned line is read again after two more lines are parsed, so adding lines must not
    // move earlier ones.
    SourceLine& local = FirstPass("DEFINE BYTE count = 1");
    // Closing the routine brings the global scope back; without this line, other would be declared
    // as a local of drive.
    FirstPass("END ROUTINE");
    SourceLine& global = FirstPass("DEFINE BYTE other = 1");
    EXPECT_EQ(local.Scope, ssLocal);
    EXPECT_EQ(local.ParentName, "drive");
    EXPECT_EQ(C.Symbols.FindSymbol("count", "drive")->ResolvedName, "drive_count");
    EXPECT_EQ(C.Symbols.FindSymbol("count", "drive")->SymbolScope, ssLocal);
    EXPECT_EQ(global.Scope, ssGlobal);
    EXPECT_EQ(global.ParentName, "Program");
    EXPECT_TRUE(Codes().empty());
}

TEST_F(FrontEndTest, NamedConstantsFollowTheDeclaredTwiceRule)
{
    FirstPass("DEFINE BYTE speed = 1");
    FirstPass("DEFINE CONSTANT speed = 5");  // may not shadow the variable
    FirstPass("DEFINE CONSTANT limit = 5");
    FirstPass("DEFINE CONSTANT LIMIT = 6");  // declared twice
    FirstPass("DEFINE ROUTINE drive()");
    FirstPass("DEFINE CONSTANT limit = 7");  // constants are global: a third time
    EXPECT_EQ(CodeLines(),
              (std::vector<std::string>{"main.txt:2 E25", "main.txt:4 E25", "main.txt:6 E25"}));
    // The first declaration wins, so the value is 5 and neither 6 nor 7. With the type given, the
    // plain name reaches the constant stored as B_limit.
    EXPECT_EQ(SafeCStr(C.Symbols.FindSymbol("limit", "Program", etByte)->DefaultValue()), "5");
    EXPECT_EQ(C.Symbols.FindSymbol("speed", "Program")->SymbolClass, ecVariable);
}

TEST_F(FrontEndTest, ConstantMayNotShadowALocalOfAnyRoutine)
{
    // A constant wins every lookup of its name, so a constant declared after a routine's local
    // (or parameter) of the same name would silently take that variable's place in the routine.
    FirstPass("DEFINE ROUTINE drive(speed AS BYTE)");
    FirstPass("DEFINE BYTE count = 1");
    FirstPass("END ROUTINE");
    FirstPass("DEFINE CONSTANT count = 5");
    FirstPass("DEFINE CONSTANT Speed = 6");
    FirstPass("DEFINE ROUTINE other()");
    FirstPass("DEFINE CONSTANT COUNT = 7");
    FirstPass("END ROUTINE");
    EXPECT_EQ(CodeLines(),
              (std::vector<std::string>{"main.txt:4 E25", "main.txt:5 E25", "main.txt:7 E25"}));
    // The refused constants leave both names in drive bound to their own storage labels.
    EXPECT_EQ(C.Symbols.FindSymbol("count", "drive")->ResolvedName, "drive_count");
    EXPECT_EQ(C.Symbols.FindSymbol("speed", "drive")->ResolvedName, "drive_speed");
}

TEST_F(FrontEndTest, DataTableHeaderSetsTheCurrentTable)
{
    SourceLine& line = FirstPass("DEFINE DATATABLE tune = 1, 2");
    EXPECT_EQ(line.Purpose, lpDeclareDataTable);
    EXPECT_EQ(C.gCurrentDataTable, "tune");
    // No closing line was fed, so the table's block is still open and data lines would be expected
    // next.
    EXPECT_EQ(GetCompileState(C), csDataTable);
    const Symbol* s = C.Symbols.FindSymbol("tune", "Program");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SymbolType, etDataTable);
    // A global's label begins with Program in the same way as a local's begins with its routine,
    // as in drive_count.
    EXPECT_EQ(s->ResolvedName, "Program_tune");
}

}  // namespace
}  // namespace qarn::test
