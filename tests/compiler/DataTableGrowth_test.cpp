// A DataTable's data grows by appending each data and fill line to the table's value in place;
// the value and the variables window's text stay exactly what joining every list would give.
// A symbol's storage label is shared by the elements that name it.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

class DataTableGrowthTest : public FrontEndTest {};

TEST_F(DataTableGrowthTest, ManyDataAndFillLinesKeepEveryValueInOrder)
{
    std::vector<std::string> raw = {"DEFINE DATATABLE Tune = 1, 2"};
    std::string expected = "1,2";
    for (int i = 0; i < 3000; ++i) {
        const std::string item = std::to_string(i % 250);
        raw.push_back(item + ", 7");
        expected += "," + item + ",7";
        if (i % 1000 == 999) {
            raw.push_back("RESERVE 3");
            expected += ",0,0,0";
        }
    }
    raw.push_back("END DATATABLE");
    BothPasses(raw);
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    const Symbol* tune = C.Symbols.FindSymbol("Tune", kProgramScope);
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(SafeCStr(tune->DefaultValue()), expected);
    EXPECT_EQ(tune->DebugValue(), expected);
    EXPECT_TRUE(tune->IsDefaulted());
}

// Elements that name one variable share its storage label's text, however it is written.
TEST_F(DataTableGrowthTest, UsesOfOneVariableShareItsStorageLabel)
{
    BothPasses({"DEFINE BYTE Speed = 0", "DEFINE BYTE Other = 0", "MAIN", "Speed = Other + 1",
                "Other = SPEED", "END MAIN"});
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    const LineElement& first = LineAt(4).GetAllElements()[0];
    const LineElement& again = LineAt(5).GetAllElements()[1];
    const Symbol* speed = C.Symbols.FindSymbol("Speed", kProgramScope);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(first.ElementName, speed->ResolvedName);
    EXPECT_TRUE(first.ElementName.SameBlock(again.ElementName));
}

TEST(SymbolAppendTest, TheStorageLabelFollowsAChangedResolvedName)
{
    Symbol s;
    EXPECT_TRUE(s.ResolvedName.empty());
    s.ResolvedName = "V_Program_Speed";
    const SharedText first = s.ResolvedName;
    EXPECT_EQ(first, "V_Program_Speed");
    EXPECT_TRUE(s.ResolvedName.SameBlock(first));
    s.ResolvedName = "V_Main_Speed";
    EXPECT_EQ(s.ResolvedName, "V_Main_Speed");
    EXPECT_EQ(first, "V_Program_Speed");  // a holder of the old label keeps it
}

// Reading the value while the table grows gives the text joined so far, every time.
TEST(SymbolAppendTest, ReadsBetweenAppendsSeeEveryValueSoFar)
{
    Symbol s;
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        const std::string item = std::to_string(i);
        s.AppendDefaultText(item, ",");
        expected += (i ? "," : "") + item;
        if (i % 7 == 0) {
            EXPECT_EQ(s.DefaultValue().GetText(), expected) << i;
            EXPECT_EQ(s.DebugValue(), expected) << i;
        }
    }
    const Variant kept = s.DefaultValue();
    s.AppendDefaultText("x", ",");
    EXPECT_EQ(kept.GetText(), expected);  // an earlier read keeps what it read
    s.SetDefaultValue(Variant(5));
    EXPECT_EQ(s.DefaultValue(), Variant(5));  // a new value replaces the text being built
    EXPECT_EQ(s.DebugValue(), "5");
    s.AppendDefaultText("6", ",");
    EXPECT_EQ(s.DefaultValue().GetText(), "5,6");
    // A reply from the controller while the text grows changes what is shown, not the value.
    Symbol t;
    t.SymbolType = etDataTable;
    t.AppendDefaultText("1,2", ",");
    t.SetDebugValue("0100 01 02 03 04 05 06 07 08");
    EXPECT_NE(t.DebugValue(), "1,2");
    EXPECT_EQ(t.DefaultValue().GetText(), "1,2");
}

TEST(SymbolAppendTest, AppendsAsSettingTheJoinedTextWould)
{
    struct Row {
        Variant Start;
        bool HasStart;
        const char* Expected;
    };
    const Row rows[] = {
        {Variant(), false, "4,5"},   // nothing yet: the text alone
        {Variant(""), true, "4,5"},  // an empty text: the text alone
        {Variant("1,2"), true, "1,2,4,5"},
        {Variant(3), true, "3,4,5"},  // a number joins as its text
    };
    for (const Row& r : rows) {
        Symbol s;
        if (r.HasStart) s.SetDefaultValue(r.Start);
        s.AppendDefaultText("4,5", ",");
        EXPECT_EQ(SafeCStr(s.DefaultValue()), r.Expected);
        EXPECT_TRUE(s.DefaultValue().IsText());
        EXPECT_EQ(s.DebugValue(), r.Expected);
        EXPECT_TRUE(s.IsDefaulted());
    }
    // After a reply from the controller the text is built anew from the value.
    Symbol s;
    s.SymbolType = etDataTable;
    s.SetDefaultValue("9");
    s.SetDebugValue("0100 01 02 03 04 05 06 07 08");
    s.AppendDefaultText("8", ",");
    EXPECT_EQ(s.DebugValue(), "9,8");
}

}  // namespace
}  // namespace qarn::test
