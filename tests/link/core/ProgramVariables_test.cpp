// The variable list of the variables window from real compiles: the variables in table order
// with the addresses of their storage, addresses only from the compile that made the symbols,
// and the text of the list entries.
#include "link/core/ProgramVariables.h"

#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qarn;
using namespace qarn::link;

namespace {

// The trailing slash lets a case name be appended directly, giving a folder path such as
// tests/golden/sample-robot/ once the callers add their own slash.
const std::string kGolden = std::string(QARN_SOURCE_DIR) + "/tests/golden/";

// Holds one environment for a whole test, so a second compile or syntax check works on whatever
// the first one left behind. The stale and copy tests depend on that carry-over.
struct Fixture {
    test::TempDir Obj;
    test::TestEnvironment Env;

    Fixture()
    {
        // A fatal assertion cannot be used in a constructor, so a configuration that fails to load
        // is recorded here and the test body still runs.
        EXPECT_TRUE(Env.LoadDefaultConfig());
        Env.Settings.SetConfig(Variant(1), cfgShowObjectCode);
    }
    // Compiles a golden case in place but sends main.obj to the temporary folder, so the object
    // file does not land among the golden files. The source directory setting has to follow the
    // case, since the same environment may have compiled another one before.
    bool Compile(const std::string& Case)
    {
        Env.Settings.SetConfig(Variant(kGolden + Case + "/"), cfgSourceDirectory);
        return Env.C.CompileSource(kGolden + Case + "/", "main.txt", Obj.Folder(), "main.obj",
                                   &Env.ObjectCode, &Env.Output);
    }
    // Compiles a source given as text, with the temporary folder serving for both source and
    // object. The source directory setting stays as the previous call left it.
    bool CompileText(const std::string& Source)
    {
        Obj.Write("src.txt", Source);
        return Env.C.CompileSource(Obj.Folder(), "src.txt", Obj.Folder(), "src.obj",
                                   &Env.ObjectCode, &Env.Output);
    }
    // Checks a case without an object folder or an object code sink; the result is judged through
    // LoadProgramVariables, not through a return value.
    void SyntaxCheck(const std::string& Case)
    {
        Env.Settings.SetConfig(Variant(kGolden + Case + "/"), cfgSourceDirectory);
        Env.C.SyntaxCheck(kGolden + Case + "/", "main.txt", &Env.Output);
    }
};

// Builds separate strings, so a result taken before a compile can be compared with one taken after
// it.
std::vector<std::string> Names(const ProgramVariableList& List)
{
    std::vector<std::string> Result;
    for (const ProgramVariable& V : List.Variables) Result.emplace_back(V.Sym.ResolvedName.str());
    return Result;
}

}  // namespace

TEST(ProgramVariables, EveryVariableWithTheAddressOfItsStorage)
{
    Fixture F;
    ASSERT_TRUE(F.Compile("datatable-bodies"));
    const ProgramVariableList List = LoadProgramVariables(F.Env.C);
    EXPECT_EQ(List.State, ProgramVariableList::Status::Loaded);
    EXPECT_EQ(Names(List),
              (std::vector<std::string>{"%SysTemp", "%SysTemp2", "Program_tune", "Program_blank",
                                        "Program_unused", "Program_cursor", "Program_value"}));
    // Program_cursor has 14 characters too, so the maximum does not hinge on the variable without
    // storage.
    EXPECT_EQ(List.MaxNameLen, 14);  // Program_unused
    for (const ProgramVariable& V : List.Variables) {
        SCOPED_TRACE(std::string(V.Sym.ResolvedName.str()));
        // The label table is the independent source the loaded addresses are checked against. It
        // gives an address as decimal text, hence the to_string below.
        const std::string Label = F.Env.C.Labels.FindLabel(V.Sym.ResolvedName);
        if (V.Sym.ResolvedName == "Program_unused") {
            // A DataTable without data has no storage: no address, never read from 0.
            EXPECT_EQ(Label, "");
            EXPECT_FALSE(V.Address);
            // The checks below dereference the address, which is empty for this variable.
            continue;
        }
        // Fatal, because the next lines dereference the optional.
        ASSERT_TRUE(V.Address);
        EXPECT_EQ(std::to_string(*V.Address), Label);
        EXPECT_EQ(V.Sym.Address, *V.Address);
        // Loading supplies addresses only; a value has to come from a later read of the
        // controller.
        EXPECT_FALSE(V.HasValue);
    }
    // The scratch words are the first four bytes of the data area, just after the code.
    EXPECT_EQ(*List.Variables[1].Address, *List.Variables[0].Address + 2);
}

TEST(ProgramVariables, AddressesOnlyFromTheCompileThatMadeTheSymbols)
{
    // The steps share one environment and their order matters: each state is reached from what the
    // step before left in the symbols and the labels.
    Fixture F;
    EXPECT_EQ(LoadProgramVariables(F.Env.C).State, ProgramVariableList::Status::NotCompiled);
    F.SyntaxCheck("datatable-bodies");  // symbols, but no label table yet
    EXPECT_EQ(LoadProgramVariables(F.Env.C).State, ProgramVariableList::Status::NotCompiled);

    ASSERT_TRUE(F.Compile("datatable-bodies"));
    EXPECT_EQ(LoadProgramVariables(F.Env.C).State, ProgramVariableList::Status::Loaded);

    // A syntax check of another program: the label table is the datatable program's.
    F.SyntaxCheck("sample-robot");
    // Kept in a variable because the state, CanRead and the individual entries are all examined.
    ProgramVariableList Stale = LoadProgramVariables(F.Env.C);
    EXPECT_EQ(Stale.State, ProgramVariableList::Status::Stale);
    EXPECT_FALSE(Stale.CanRead());
    // A stale list still names its variables, but an address looked up in the other program's
    // labels would point at unrelated storage, so each must be empty.
    for (const ProgramVariable& V : Stale.Variables) EXPECT_FALSE(V.Address) << V.Sym.Name;

    // A full compile renews symbols and labels together, which brings the state back from Stale to
    // Loaded.
    ASSERT_TRUE(F.Compile("sample-robot"));
    EXPECT_EQ(LoadProgramVariables(F.Env.C).State, ProgramVariableList::Status::Loaded);

    // A compile that stops in its parse stage replaces the symbols but not the labels.
    EXPECT_FALSE(F.CompileText("DEFINE BYTE a\r\nMAIN\r\nnonsense here\r\nEND MAIN\r\n"));
    EXPECT_EQ(LoadProgramVariables(F.Env.C).State, ProgramVariableList::Status::Stale);
}

TEST(ProgramVariables, TheListIsACopyThatOutlivesTheNextCompile)
{
    Fixture F;
    ASSERT_TRUE(F.Compile("sample-robot"));
    ProgramVariableList List = LoadProgramVariables(F.Env.C);
    const std::vector<std::string> Before = Names(List);
    ASSERT_TRUE(F.Compile("datatable-bodies"));
    // The second compile has replaced the compiler's symbols by now, so names that merely referred
    // to them would have changed or dangled.
    EXPECT_EQ(Names(List), Before);
    // Writing to an entry must work on the list's own symbol as well. The text after the bracket
    // is hexadecimal: 2A is 2 * 16 + 10 = 42, shown in both forms with a tab between.
    List.Variables[2].Sym.SetDebugValue("] 2A");
    EXPECT_EQ(List.Variables[2].Sym.DebugValue(), "42\t(2Ah)");
}

TEST(ProgramVariables, ListEntries)
{
    struct Row {
        const char* Name;
        const char* Parent;
        int Width;
        bool HasValue;
        std::string Entry;
    };
    // Width counts the characters before the first tab, and the name ends flush against it.
    // "Speed" has 5 characters, so width 16 leaves 11 blanks. A parent other than the main
    // program, whose name matches in either case, goes at the left: "Move()" takes 6, "Count" 5,
    // leaving 5 blanks at width 16 and none at width 11.
    const Row Rows[] = {
        {"Speed", "Program", 16, true, std::string(11, ' ') + "Speed\t42\t(2Ah)"},
        {"Speed", "PROGRAM", 16, false, std::string(11, ' ') + "Speed\t"},
        {"Count", "Move", 16, true, "Move()" + std::string(5, ' ') + "Count\t42\t(2Ah)"},
        {"%SysTemp", "Program", 12, true, "    %SysTemp\t42\t(2Ah)"},
        {"Count", "Move", 11, false, "Move()Count\t"},
    };
    for (const Row& R : Rows) {
        ProgramVariable V;
        V.Sym.Name = R.Name;
        V.Sym.ParentName = R.Parent;
        V.Sym.SymbolType = 1;
        // Set for the rows without a value too, so an entry that ends at its tab shows that
        // HasValue decides, not the presence of debug text.
        V.Sym.SetDebugValue("0000] 2A 00");
        V.HasValue = R.HasValue;
        EXPECT_EQ(VariableListEntry(V, R.Width), R.Entry) << R.Name << " " << R.Width;
    }
}

TEST(ProgramVariables, TheEntriesOfACompiledProgram)
{
    Fixture F;
    ASSERT_TRUE(F.Compile("sample-robot"));
    ProgramVariableList List = LoadProgramVariables(F.Env.C);
    const std::vector<std::string> Entries = VariableListEntries(List);
    ASSERT_EQ(Entries.size(), List.Variables.size());
    // The column is three characters wider than the longest name, which leaves a gap even beside
    // that name.
    const std::size_t W = static_cast<std::size_t>(List.MaxNameLen) + 3;
    // Equal tab positions are what line the values up in one column, whatever the length of the
    // name or its parent.
    for (const std::string& Entry : Entries) EXPECT_EQ(Entry.find('\t'), W) << Entry;
    // The 8 is the length of %SysTemp. Nothing follows the tab because no value has been read yet.
    EXPECT_EQ(Entries[0], std::string(W - 8, ' ') + "%SysTemp\t");
}
