// The symbol table's lookup index answers exactly as a table keyed by the joined text
// Parent & "." & Name (case-insensitive) does: scopes, letter case, constant views, names that
// hold a "." and a table grown far past its first size.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

class SymbolIndexTest : public FrontEndTest {
protected:
    bool Declare(const std::string& Name, const std::string& Parent = "Program", int Type = etByte,
                 int Class = ecVariable)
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
        return s ? std::string(s->ResolvedName.str()) : "-";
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
        {"COUNTER", "step", 0, "Step_counter"},      // letters compare without case
        {"counter", "Other", 0, "Program_counter"},  // not in the routine: the global
        {"Counter", "Program", 0, "Program_counter"},
        {"klimit", "Step", etByte, "B_kLimit"},
        {"KLIMIT", "Program", etWord, "W_kLimit"},
        {"5", "Step", etByte, "B_5"},
        {"5", "Step", etWord, "W_5"},
        {"300", "Program", etByte, "-"},  // a word constant has no byte view
        {"300", "Program", etWord, "W_300"},
        {"W_300", "Step", 0, "W_300"},  // a view named directly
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
    // The same where the first part is "Program", whose keys have an index of their own.
    ASSERT_TRUE(Declare("fgh", "Program.d"));
    EXPECT_FALSE(Declare("d.fgh", "Program"));
    EXPECT_FALSE(Declare("D.FGH", "Step"));  // a local may not hide it
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E25", "E25", "E25"}));
    EXPECT_EQ(Found("fgh", "program.D"), "Program.d_fgh");
    EXPECT_EQ(Found("d.fgh", "Program"), "Program.d_fgh");
    EXPECT_EQ(Found("d.fgh", "Step"), "Program.d_fgh");
    EXPECT_EQ(Found("fgh", "Program"), "-");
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

TEST_F(SymbolIndexTest, EachScopeListsItsOwnSymbolsInTableOrderRunAfterRun)
{
    for (int run = 0; run < 2; ++run) {
        C.Symbols.InitSymbols();
        const int scopes = 40 + run;  // more scopes than the scope table first has room for
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(Declare("var" + std::to_string(i), "R" + std::to_string((i * 7) % scopes)));
        for (int r = 0; r < scopes; ++r) {
            std::vector<std::string> expected, listed;
            for (int i = 0; i < 400; ++i)
                if ((i * 7) % scopes == r) expected.push_back("var" + std::to_string(i));
            for (const Symbol* s : C.Symbols.GetSymbolsByParent("r" + std::to_string(r)))
                listed.push_back(s->Name);
            EXPECT_EQ(listed, expected) << "run " << run << ", scope R" << r;
        }
        EXPECT_TRUE(C.Symbols.GetSymbolsByParent("R99").empty());
    }
}

TEST_F(SymbolIndexTest, ADeclaredConstantMayNotTakeTheNameOfAnyScopesSymbol)
{
    ASSERT_TRUE(Declare("Early", "Drive"));
    ASSERT_TRUE(Declare("Limit", "Drive"));
    EXPECT_FALSE(Declare("Limit", "Program", etUntyped, ecNamedConstant));
    ASSERT_TRUE(Declare("Late", "Steer"));  // named after the index of names was first asked
    EXPECT_FALSE(Declare("late", "Program", etUntyped, ecNamedConstant));
    EXPECT_TRUE(Declare("Fresh", "Program", etUntyped, ecNamedConstant));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E25", "E25"}));
    C.Symbols.InitSymbols();
    EXPECT_TRUE(Declare("Limit", "Program", etUntyped, ecNamedConstant));
}

TEST_F(SymbolIndexTest, TheFirstSymbolOfADeclaringLineIsFoundForAnyLineNumber)
{
    for (int lineNo : {1, 5000, 1 << 23, -4}) {
        Symbol s;
        s.Name = "num" + std::to_string(lineNo < 0 ? -lineNo : lineNo);
        s.SymbolClass = ecVariable;
        s.SymbolType = etByte;
        s.ParentName = "Program";
        s.DeclareLineNo = lineNo;
        ASSERT_TRUE(C.Symbols.AddSymbol(C, s));
        s.Name += "b";  // a second symbol of the same line is not the one found
        ASSERT_TRUE(C.Symbols.AddSymbol(C, s));
    }
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(5000), "num5000");
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(1 << 23), "num" + std::to_string(1 << 23));
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(-4), "num4");
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(4999), "");
    EXPECT_EQ(C.Symbols.GetSymbolNameByDeclareLine(0), "");
}

// A line label and a symbol of the same name or storage label clash whichever comes first; a
// name that only looks like a label ("Line03") or a local of a routine does not.
TEST_F(SymbolIndexTest, ALineLabelClashesWithANameOrStorageLabelOfItsFormEitherWayRound)
{
    struct Step {
        const char* Name;  // nullptr: the label of line Label
        const char* Parent;
        int Class;
        bool Added;
    };
    struct Row {
        const char* What;
        int Label;
        std::vector<Step> Steps;
    };
    const Row rows[] = {
        {"global first", 3, {{"Line3", "Program", ecVariable, true}, {nullptr, "", 0, false}}},
        {"label first", 3, {{nullptr, "", 0, true}, {"LINE3", "Program", ecVariable, false}}},
        {"local after", 3, {{nullptr, "", 0, true}, {"line3", "Step", ecVariable, false}}},
        {"local before", 3, {{"Line3", "Step", ecVariable, true}, {nullptr, "", 0, true}}},
        {"constant", 4, {{"Line4", "Program", ecNamedConstant, true}, {nullptr, "", 0, false}}},
        {"routine label",
         5,
         {{"Program_Line5", "Program", ecRoutine, true}, {nullptr, "", 0, false}}},
        {"label, routine",
         5,
         {{nullptr, "", 0, true}, {"PROGRAM_LINE5", "Program", ecRoutine, false}}},
        {"leading zero", 3, {{"Line03", "Program", ecVariable, true}, {nullptr, "", 0, true}}},
        {"other number", 3, {{"Line30", "Program", ecVariable, true}, {nullptr, "", 0, true}}},
        {"twice", 6, {{nullptr, "", 0, true}, {nullptr, "", 0, false}}},
    };
    for (int i = 0; i < 8; ++i) C.AppendSourceLine(C.NewSourceLine());
    for (const Row& r : rows) {
        C.Symbols.InitSymbols();
        for (const Step& step : r.Steps) {
            const std::size_t before = Codes().size();
            const bool added = step.Name ? Declare(step.Name, step.Parent, etByte, step.Class)
                                         : C.Symbols.AddLineLabel(C, r.Label);
            EXPECT_EQ(added, step.Added) << r.What << ": " << (step.Name ? step.Name : "label");
            EXPECT_EQ(Codes().size() - before, step.Added ? 0u : 1u) << r.What;
            if (!step.Added && Codes().size() > before) {
                EXPECT_EQ(Codes().back(), "E25") << r.What;
            }
        }
    }
    // The labels are found as every other symbol is, in either case of their letters and from
    // inside a routine; a name of their form that no label has is not.
    C.Symbols.InitSymbols();
    ASSERT_TRUE(C.Symbols.AddLineLabel(C, 7));
    ASSERT_TRUE(Declare("Line07", "Program"));
    EXPECT_EQ(Found("LINE7", "Step"), "Program_Line7");
    EXPECT_EQ(Found("line07", "Program"), "Program_Line07");
    EXPECT_EQ(Found("Line8", "Program"), "-");
    EXPECT_EQ(Found("Line", "Program"), "-");
    const std::vector<Symbol*> program = C.Symbols.GetSymbolsByParent("Program");
    ASSERT_EQ(program.size(), 4u);  // the scratch words, then in table order
    EXPECT_EQ(program[2]->Name, "Line7");
    EXPECT_EQ(program[2]->SymbolClass, ecLineLabel);
}

}  // namespace
}  // namespace qarn::test
