// The symbol table: scratch words, declaration and lookup by scope, constant views, duplicates
// and storage-label clashes, and the formatting of the controller's memory replies.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

// Drives the symbol table from both ends: symbols go in through AddSymbol and the constant calls,
// and come back through FindSymbol and the listing calls. Declare puts each symbol on a fresh
// source line, so the n-th call in a test sits on line n and a refusal can be checked by its place
// as well as its code. A refused call uses up a line too. The later tests leave the table out and
// work on a lone Symbol, checking how it formats a memory reply, takes a default value and is
// copied.
class SymbolTest : public FrontEndTest {
protected:
    // A symbol as the declaration parsers hand it over, declared on a line of its own.
    bool Declare(const std::string& Name, int Type, const std::string& Parent = "Program",
                 int Class = ecVariable)
    {
        // The line gets its file name and number before AddSymbol runs, because a refusal is
        // reported against them, as in "main.txt:2 E25".
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.FileName = "main.txt";
        line.FileLineNo = line.LineNumber;
        Symbol s;
        s.Name = Name;
        s.SymbolType = Type;
        s.SymbolClass = Class;
        s.ParentName = Parent;
        s.DeclareLineNo = line.LineNumber;
        return C.Symbols.AddSymbol(C, s);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Symbol* s : C.Symbols.GetAllSymbols()) names.push_back(s->Name);
        return names;
    }
    SymbolManager& Table() { return C.Symbols; }
};

TEST_F(SymbolTest, NewTableHoldsOnlyTheScratchWords)
{
    ASSERT_EQ(Names(), (std::vector<std::string>{"%SysTemp", "%SysTemp2"}));
    // Unlike a declared global such as Program_Total, a scratch word is stored under its bare
    // name, with no parent in front.
    for (const Symbol* s : Table().GetVariableSymbols()) {
        EXPECT_EQ(s->SymbolType, etWord);
        EXPECT_EQ(s->SymbolClass, ecVariable);
        EXPECT_EQ(s->DebugValue(), "0");
        EXPECT_TRUE(s->IsDefaulted());
        EXPECT_EQ(s->ResolvedName, s->Name);
    }
    // The loop above would pass on an empty list; this count makes sure it looked at both words.
    EXPECT_EQ(Table().GetVariableSymbols().size(), 2u);
    ASSERT_NE(Table().FindSymbol("%systemp", "Program"), nullptr);
}

TEST_F(SymbolTest, LocalVariableIsKeyedByItsRoutineAndFoundFromThere)
{
    ASSERT_TRUE(Declare("Speed", etByte, "Drive"));
    const Symbol* s = Table().FindSymbol("SPEED", "drive");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ResolvedName, "Drive_Speed");
    // A lookup tries the given routine and then Program, never another routine: Speed of Drive
    // stays hidden from Other, while the global Total below is seen from Drive.
    EXPECT_EQ(Table().FindSymbol("Speed", "Other"), nullptr);
    ASSERT_TRUE(Declare("Total", etWord));
    EXPECT_EQ(Table().FindSymbol("Total", "Drive")->ResolvedName, "Program_Total");
}

// Lookups fold the case of letters only; the characters next to the letter ranges and 8-bit
// characters stay as they are. Names of many lengths, with the letters in every position.
TEST_F(SymbolTest, NamesOfAnyLengthAreFoundInEitherCaseOfTheirLetters)
{
    // '@' and '[' lie 32 below '`' and '{', the same distance as between capital and small
    // letters. A fold that shifts characters without checking the letter range would therefore
    // make these pairs equal.
    const std::string chars = "a@Z[b`z{Y~\xC3m\xE9";
    auto swapCase = [](std::string Text) {
        for (char& c : Text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return Text;
    };
    std::vector<std::string> names;
    // Three is the shortest length used because a name of two characters is refused with E62. The
    // starting point in chars moves with the length, so the letters change position: length 3
    // takes indexes 4 and 5 and gives "qb`".
    for (std::size_t length = 3; length <= 21; ++length) {
        std::string name = "q";
        for (std::size_t i = 1; i < length; ++i) name += chars[(i + length) % chars.size()];
        ASSERT_TRUE(Declare(name, etByte, "Drive")) << name;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        const Symbol* s = Table().FindSymbol(swapCase(name), "dRIVE");
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->Name, name);
        std::string other = name;
        for (char& c : other) {
            if (c == '@')
                c = '`';
            else if (c == '[')
                c = '{';
        }
        // A name without '@' or '[' comes through the loop unchanged and would rightly be found,
        // so only altered names are expected to be missing.
        if (other != name) {
            EXPECT_EQ(Table().FindSymbol(other, "Drive"), nullptr) << name;
        }
    }
}

TEST_F(SymbolTest, DuplicatesAndLocalsHidingGlobalsAreRefusedOnTheirLine)
{
    ASSERT_TRUE(Declare("Speed", etByte, "Drive"));
    // Neither the other letter case nor the other type makes this a different symbol; scope and
    // name alone decide.
    EXPECT_FALSE(Declare("speed", etWord, "Drive"));  // line 2
    ASSERT_TRUE(Declare("Count", etByte));
    EXPECT_FALSE(Declare("Count", etByte, "Drive"));  // line 4
    EXPECT_EQ(CodeLines(), (std::vector<std::string>{"main.txt:2 E25", "main.txt:4 E25"}));
}

TEST_F(SymbolTest, StorageLabelsStayUnique)
{
    // Run_x.Val and Run.x_Val would both be stored under Run_x_Val.
    ASSERT_TRUE(Declare("Val", etByte, "Run_x"));
    EXPECT_FALSE(Declare("x_Val", etByte, "Run"));
    // A routine is stored under its own name, which a global's label may not repeat.
    ASSERT_TRUE(Declare("Program_abc", etUntyped, "Program", ecRoutine));
    // As a global, abc would get the label Program_abc, which the routine already holds, although
    // the two names differ.
    EXPECT_FALSE(Declare("abc", etByte));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E25", "E25"}));
}

TEST_F(SymbolTest, InvalidNamesAreRefusedWithoutALine)
{
    EXPECT_FALSE(Declare("ab", etByte));
    EXPECT_FALSE(Declare("w_abc", etByte));
    EXPECT_EQ(CodeLines(), (std::vector<std::string>{":0 E62", ":0 E41"}));
}

TEST_F(SymbolTest, ByteSizedConstantGetsAdjacentWordAndByteViews)
{
    // A value that fits a byte gives two entries, W_ first and B_ right behind it; 300 gives only
    // W_300. The second 5 adds nothing, although it arrives by another call and with another type.
    Table().AddLiteralConstant("5", etByte);
    Table().AddConstant("300", "300", etWord);
    Table().AddConstant("5", "5", etWord);  // already there: nothing added
    Table().AddConstant("7", "7", etUntyped);
    ASSERT_EQ(Names(), (std::vector<std::string>{"%SysTemp", "%SysTemp2", "W_5", "B_5", "W_300",
                                                 "W_7", "B_7"}));
    const Symbol* w5 = Table().FindSymbol("5", "Program", etWord);
    ASSERT_NE(w5, nullptr);
    EXPECT_EQ(w5->Name, "W_5");
    // The W_ entry holds the high byte, 0, and the B_ entry after it the low byte, 5, so side by
    // side they read as the word 0005h. This is why nothing may come between them.
    EXPECT_TRUE(w5->IsHighByte);
    EXPECT_EQ(w5->SymbolType, etWord);  // registered in a byte context
    EXPECT_EQ(SafeCStr(w5->DefaultValue()), "0");
    // The requested type picks the view: a boolean gets the byte view just as etByte does, and a
    // lookup without a type gets the word view.
    const Symbol* b5 = Table().FindSymbol("5", "Program", etBoolean);
    EXPECT_EQ(b5->Name, "B_5");
    EXPECT_EQ(SafeCStr(b5->DefaultValue()), "5");
    const Symbol* w300 = Table().FindSymbol("300", "Program");
    EXPECT_FALSE(w300->IsHighByte);
    EXPECT_EQ(w300->SymbolType, etWord);
    EXPECT_EQ(Table().FindSymbol("300", "Program", etByte), nullptr);
    EXPECT_EQ(Table().FindSymbol("W_7", "Program")->SymbolType, etByte);  // word context, fits
    for (const Symbol* s : Table().GetAllSymbols()) {
        if (s->SymbolClass == ecNamedConstant) {
            EXPECT_EQ(s->ResolvedName, s->Name);
        }
    }
}

TEST_F(SymbolTest, QuotedNumberLiteralStoresItsCharacterCode)
{
    Symbol s;
    s.Name = "$7";
    s.SymbolClass = ecLiteral;
    s.SymbolType = etByte;
    // 55 is the character code of the digit 7, so the stored value must be 55 and not 7.
    s.SetDefaultValue(55);
    EXPECT_TRUE(Table().AddSymbol(C, s));
    EXPECT_EQ(SafeCStr(Table().FindSymbol("$7", "Program", etByte)->DefaultValue()), "55");
}

TEST_F(SymbolTest, NameThatIsAConstantResolvesToTheConstant)
{
    // 10 fits a byte, so this one call creates both W_Limit and B_Limit, and the plain name Limit
    // leads to either of them.
    Table().AddConstant("Limit", "10", etUntyped);
    EXPECT_FALSE(Declare("Limit", etByte));  // a variable may not take a constant's name
    EXPECT_EQ(Codes(), std::vector<std::string>{"E25"});
    EXPECT_EQ(Table().FindSymbol("Limit", "Drive")->Name, "W_Limit");
    EXPECT_EQ(Table().FindSymbol("Limit", "Drive", etByte)->Name, "B_Limit");
}

TEST_F(SymbolTest, LookupsByDeclaringLineAndParent)
{
    Declare("Drive", etUntyped, "Program", ecRoutine);  // line 1
    Declare("Speed", etByte, "Drive");                  // line 2
    Declare("Dir", etByte, "drive");                    // line 3
    Declare("Total", etWord);                           // line 4
    EXPECT_EQ(Table().GetSymbolNameByDeclareLine(1), "Drive");
    EXPECT_EQ(Table().GetSymbolNameByDeclareLine(3), "Dir");
    EXPECT_EQ(Table().GetSymbolNameByDeclareLine(99), "");
    std::vector<std::string> local;
    for (const Symbol* s : Table().GetSymbolsByParent("DRIVE")) local.push_back(s->Name);
    // Dir named its parent "drive" and still belongs to the same scope. The routine Drive is not
    // in the list, since its own parent is Program.
    EXPECT_EQ(local, (std::vector<std::string>{"Speed", "Dir"}));
    std::vector<std::string> vars;
    for (const Symbol* s : Table().GetVariableSymbols()) vars.push_back(s->Name);
    EXPECT_EQ(vars, (std::vector<std::string>{"%SysTemp", "%SysTemp2", "Speed", "Dir", "Total"}));
}

TEST_F(SymbolTest, PointersStayValidWhileTheTableGrows)
{
    ASSERT_TRUE(Declare("First", etByte));
    // The pointer is taken before the table grows and used afterwards, so growth may not move a
    // symbol that is already stored.
    Symbol* first = Table().FindSymbol("First", "Program");
    for (int i = 0; i < 2000; ++i) Table().AddLiteralConstant(std::to_string(i), etWord);
    EXPECT_EQ(first, Table().FindSymbol("First", "Program"));
    EXPECT_EQ(first->Name, "First");
}

TEST_F(SymbolTest, InitSymbolsStartsAgain)
{
    Declare("Speed", etByte);
    Table().InitSymbols();
    EXPECT_EQ(Names(), (std::vector<std::string>{"%SysTemp", "%SysTemp2"}));
    // The reset has to clear the lookups by line and by parent together with the symbols; the two
    // left under Program are the new scratch words.
    EXPECT_EQ(Table().GetSymbolNameByDeclareLine(1), "");
    EXPECT_TRUE(Table().GetSymbolsByParent("Program").size() == 2);
}

// Reply is a std::string and not a plain C string so that a row can hold NUL characters.
struct DebugCase {
    int Type;
    std::string Reply;
    const char* Shown;
};

// A word reply has its high byte first: 01 F4 is 1 * 256 + 244 = 500. Digits that can't be read
// count as 0 but are still shown as they came, as in the zz row.
const DebugCase kDebugCases[] = {
    {etWord, "[0010] 01 F4", "500\t(01F4h)"},
    {etDataPointer, "[0010] 01 F4", "500\t(01F4h)"},
    {etByte, "[0010] FF", "255\t(FFh)"},
    {etBoolean, "[0010] 2A\t", "42\t(2Ah)"},
    {etByte, "[0010]", "0\t(h)"},
    {etByte, "[0010] zz", "0\t(zzh)"},
    {etWord, "01 F4", "500\t(01F4h)"},  // no address prefix: the whole reply
    {etDataTable, "[0010] 01 02 03 [0018]", "01 02 03(1st 8 bytes only)"},
    {etByte, std::string("[0010] 0A\0\0 rest", 15), "10\t(0Ah)"},  // NULs end the word
    // Line ends of the reply part values like blanks.
    {etDataTable, "\r\n[0010] 01 02 03 04 05 06 07 08\r\n[0042] -> \x1b[D",
     "01 02 03 04 05 06 07 08(1st 8 bytes only)"},
    {etWord, "[0010] 01 F4\r\n", "500\t(01F4h)"},
    {etByte, "[0010] 2A\r\n[0042] -> ", "42\t(2Ah)"},
};

TEST(SymbolDebugValue, FormatsTheControllersReplyByType)
{
    for (const DebugCase& c : kDebugCases) {
        Symbol s;
        s.SymbolType = c.Type;
        s.SetDebugValue(c.Reply);
        EXPECT_EQ(s.DebugValue(), c.Shown) << c.Reply;
    }
}

TEST(SymbolDefaultValue, SettingItMarksTheSymbolDefaulted)
{
    Symbol s;
    EXPECT_FALSE(s.IsDefaulted());
    EXPECT_EQ(s.SymbolScope, ssGlobal);
    s.SetDefaultValue(std::string("300"));
    EXPECT_TRUE(s.IsDefaulted());
    // Until a reply arrives, the debug value shows the default value.
    EXPECT_EQ(s.DebugValue(), "300");
}

// A copy of a symbol (the variables window keeps its own) takes its debug value apart from the
// symbol it was copied from, either way round.
TEST(SymbolDebugValue, ACopyKeepsItsOwnValue)
{
    Symbol s;
    s.SymbolType = etByte;
    s.ResolvedName = "Program_speed";
    s.SetDefaultValue(5);
    Symbol copy = s;
    copy.SetDebugValue("[0010] 2A");
    EXPECT_EQ(s.DebugValue(), "5");
    EXPECT_EQ(copy.DebugValue(), "42\t(2Ah)");
    EXPECT_EQ(copy.ResolvedName, "Program_speed");
    s.SetDebugValue("[0010] 07");
    // The copy already has a value of its own here, so assignment must replace it with 7 and still
    // leave the two independent when s changes to 8.
    copy = s;
    s.SetDebugValue("[0010] 08");
    EXPECT_EQ(copy.DebugValue(), "7\t(07h)");
    EXPECT_EQ(s.DebugValue(), "8\t(08h)");
    Symbol empty;
    copy = empty;  // a symbol that never had a value copies as none
    EXPECT_EQ(copy.DebugValue(), "");
}

}  // namespace
}  // namespace qarn::test
