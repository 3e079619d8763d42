// A DataTable's data grows by appending each data and fill line to the table's value in place;
// the value and the variables window's text stay exactly what joining every list would give.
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
