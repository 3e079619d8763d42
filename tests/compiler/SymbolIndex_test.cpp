// The symbol table's lookup index answers exactly as a table keyed by the joined text
// Parent & "." & Name (case-insensitive) does: scopes, letter case, constant views, names that
// hold a "." and a table grown far past its first size.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

class SymbolIndexTest : public FrontEndTest {
protected:
    bool Declare(const std::string& Name, const std::string& Parent = "Program",
                 int Type = etByte, int Class = ecVariable)
    {
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.FileName = "main.txt";
        line.FileLineNo = line.LineNumber;
        Symbol s;
        s.Name = Name;
        s.SymbolType = Type;
        s.SymbolClass = Class;
        s.ParentName = Parent;
        s.DeclareLineNo = line.LineNumber;
        if (Class == ecNamedConstant) s.SetDefaultValue(7);
        return C.Symbols.AddSymbol(C, s);
    }
    // The resolved name FindSymbol gives, or "-" when it finds nothing.
    std::string Found(const std::string& Name, const std::string& Parent, int Type = 0)
    {
        const Symbol* s = C.Symbols.FindSymbol(Name, Parent, Type);
        return s ? s->ResolvedName : "-";
    }
};

TEST_F(SymbolIndexTest, ScopesCaseAndViewsAnswerAsTheJoinedKeyDoes)
{
    ASSERT_TRUE(Declare("counter", "Step"));  // a local may not hide a global declared before it
    ASSERT_TRUE(Declare("counter", "Program"));
    ASSERT_TRUE(Declare("kLimit", "Program", 0, ecNamedConstant));
    C.Symbols.AddLiteralConstant("5", etByte);
    C.Symbols.AddLiteralConstant("300", etWord);

    struct Row {
        const char* Name;
        const char* Parent;
        int Type;
        const char* Expected;
    };
    const Row rows[] = {
        {"counter", "Step", 0, "Step_counter"},
        {"COUNTER", "step", 0, "Step_counter"},       // letters compare without case
        {"counter", "Other", 0, "Program_counter"},   // not in the routine: the global
        {"Counter", "Program", 0, "Program_counter"},
        {"klimit", "Step", etByte, "B_kLimit"},
        {"KLIMIT", "Program", etWord, "W_kLimit"},
        {"5", "Step", etByte, "B_5"},
        {"5", "Step", etWord, "W_5"},
        {"300", "Program", etByte, "-"},  // a word constant has no byte view
        {"300", "Program", etWord, "W_300"},
        {"W_300", "Step", 0, "W_300"},     // a view named directly
        {"missing", "Step", 0, "-"},
        {"", "Step", 0, "-"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Found(r.Name, r.Parent, r.Type), r.Expected) << r.Name << " in " << r.Parent;
}

TEST_F(SymbolIndexTest, NamesWithADotMeetWhereTheirJoinedKeysMeet)
{
    // "a.b" & "." & "cde" and "a" & "." & "b.cde" are the same key text.
    ASSERT_TRUE(Declare("cde", "a.b"));
    EXPECT_FALSE(Declare("b.cde", "a"));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E25"}));
    EXPECT_EQ(Found("cde", "A.B"), "a.b_cde");
    EXPECT_EQ(Found("B.CDE", "a"), "a.b_cde");
    EXPECT_EQ(Found("cde", "a"), "-");
}

TEST_F(SymbolIndexTest, EverySymbolIsFoundAfterTheIndexHasGrown)
{
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(Declare("var" + std::to_string(i), "Program"));
        ASSERT_TRUE(Declare("loc" + std::to_string(i), "Routine" + std::to_string(i % 7)));
    }
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Found("VAR" + std::to_string(i), "Routine3"), "Program_var" + std::to_string(i));
        const std::string parent = "Routine" + std::to_string(i % 7);
        EXPECT_EQ(Found("loc" + std::to_string(i), parent), parent + "_loc" + std::to_string(i));
        EXPECT_EQ(Found("loc" + std::to_string(i), "Program"), "-");
    }
    // A new table forgets them all.
    C.Symbols.InitSymbols();
    EXPECT_EQ(Found("var1", "Program"), "-");
    EXPECT_TRUE(Declare("var1", "Program"));
}

}  // namespace
}  // namespace qarn::test
