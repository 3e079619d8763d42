// DataTable headers with initial values, data lines and fill lines.
#include <gmock/gmock.h>

#include <algorithm>

#include "ParserTestKit.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the DataTable line parsers directly against a Tune symbol and reads the joined text back
// from that symbol. Header opens a block and parses the table's first line, which makes the table
// current. Data and Fill then append to whatever C.gCurrentDataTable names, so a test calls Header
// first or sets that state by hand. Each test compares the stored text, the message codes, or
// both.
class DataTableTest : public ParserTest {
protected:
    DataTableTest() { Variable("Tune", etDataTable); }

    // A header line inside its block, as the second pass hands it over.
    void Header(const std::string& ArgText)
    {
        // A fill line is taken only while a block is open; without this entry Fill reports E22.
        // Nothing here pops it, so a test that needs a closed table pops it itself.
        C.gStateStack.push_back(1);
        SourceLine& line = NewLine("DEFINE DATATABLE " + ArgText, "Program", "D4");
        ParseDataTableStart(C, ArgText, line);
    }
    void Data(const std::string& Text) { AppendDataTableValues(C, Text, NewLine(Text)); }
    void Fill(const std::string& Count)
    {
        ParseDataTableFill(C, Count, NewLine("RESERVE " + Count, "Program", "R2"));
    }
    std::string Contents(const std::string& Name = "Tune")
    {
        // The name must already be declared, because the lookup's result is used at once.
        return SafeCStr(C.Symbols.FindSymbol(Name, "Program")->DefaultValue());
    }
};

TEST_F(DataTableTest, HeaderValuesAndDataLinesAppend)
{
    Header("Tune = 1, 2, 3");
    Data("4, 5");
    EXPECT_EQ(Contents(), "1,2,3,4,5");
    EXPECT_TRUE(C.Symbols.FindSymbol("Tune", "Program")->IsDefaulted());
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(DataTableTest, QuotedTextGivesCharacterCodes)
{
    // Each quoted character becomes one value: A is 65 and B is 66, so two items give three
    // values.
    Header("Tune = \"AB\", 7");
    EXPECT_EQ(Contents(), "65,66,7");
}

TEST_F(DataTableTest, HeaderWithoutValuesStartsEmpty)
{
    Header("Tune");
    EXPECT_EQ(Contents(), "");
    // The table becomes current even without values, which is how the next data line finds it. The
    // first value then gets no comma before it.
    EXPECT_EQ(C.gCurrentDataTable, "Tune");
    Data("9");
    EXPECT_EQ(Contents(), "9");
}

TEST_F(DataTableTest, HeaderErrors)
{
    Header("Tune 1, 2");
    EXPECT_THAT(Codes(), ElementsAre("E16"));
    EXPECT_EQ(Contents(), "");
    ClearMessages();
    Header("");
    EXPECT_THAT(Codes(), ElementsAre("E22"));
}

TEST_F(DataTableTest, RefusedItemsLeaveNoGap)
{
    Header("Tune = 1");
    // 300 is beyond a byte, so the line adds neither a value nor a separator; a stray separator
    // would show as "1,,2".
    Data("300");
    Data("2");
    EXPECT_EQ(Contents(), "1,2");
    EXPECT_THAT(Codes(), ElementsAre("E53"));
}

TEST_F(DataTableTest, UnknownTableIsACountedError)
{
    // With a block open, Fill gets as far as looking up the table, so both lines report E64 and
    // not the E22 of a fill outside a block.
    C.gStateStack.push_back(1);
    C.gCurrentDataTable = "Nowhere";
    Data("1, 2");
    Fill("3");
    EXPECT_THAT(Codes(), ElementsAre("E64", "E64"));
    EXPECT_EQ(Env.Output.ErrorCount, 2);
    EXPECT_EQ(Env.Host.Boxes.size(), 2u);
}

TEST_F(DataTableTest, VariableIsNotATable)
{
    C.gStateStack.push_back(1);
    // bVal exists but is no DataTable, so it gets the same E64 as an unknown name and its own
    // value stays unset.
    C.gCurrentDataTable = "bVal";
    Data("1");
    EXPECT_THAT(Codes(), ElementsAre("E64"));
    EXPECT_TRUE(SafeCStr(C.Symbols.FindSymbol("bVal", "Program")->DefaultValue()).empty());
}

struct FillCase {
    const char* Count;
    int Zeros;  // -1: refused
    const char* Code;
};

class FillTest : public DataTableTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, Count)
{
    const FillCase& c = GetParam();
    Header("Tune");
    Fill(c.Count);
    if (c.Zeros < 0) {
        EXPECT_THAT(Codes(), ElementsAre(c.Code)) << c.Count;
        EXPECT_EQ(Contents(), "") << c.Count;
        return;
    }
    EXPECT_THAT(Codes(), IsEmpty()) << c.Count;
    std::string expected;
    for (int i = 0; i < c.Zeros; ++i) expected += i ? ",0" : "0";
    EXPECT_EQ(Contents(), expected) << c.Count;
}

// Halves round to the even number, so "2.5" gives 2 and "3.5" gives 4, while "0.4" becomes 0 and
// is refused. Spaces between digits are skipped ("1 2" is 12) and a trailing word is ignored.
// 20000 is the highest count: one more is E53, and anything that ends below 1 is E22.
const FillCase kFills[] = {
    {"3", 3, ""},     {"1", 1, ""},       {"20000", 20000, ""}, {"2.5", 2, ""},
    {"3.5", 4, ""},   {"1 2", 12, ""},    {"4 bytes", 4, ""},   {"20001", -1, "E53"},
    {"0", -1, "E22"}, {"0.4", -1, "E22"}, {"-5", -1, "E22"},    {"x", -1, "E22"},
    {"", -1, "E22"},
};

INSTANTIATE_TEST_SUITE_P(Table, FillTest, ::testing::ValuesIn(kFills));

TEST_F(DataTableTest, FillAppendsToData)
{
    Header("Tune = 7");
    Fill("2");
    Data("8");
    EXPECT_EQ(Contents(), "7,0,0,8");
}

// A table that ended without data has no storage: the lines that name it are refused once the
// whole program is parsed, so a table whose data comes after its first use is fine.
TEST_F(DataTableTest, UsesOfATableThatEndedWithoutDataAreRefused)
{
    Variable("Spare", etDataTable);
    // The reference is read after more lines are added, so the lines must keep their addresses.
    SourceLine& empty = Assign("ptr = SetDataPointer(Tab)");
    Assign("ptr2 = SetDataPointer(Tune)");
    Assign("ptr = SetDataPointer(Spare)");
    SourceLine& again = Assign("ptr2 = SetDataPointer(tab)");
    Header("Tune = 1, 2");
    C.gCurrentDataTable = "Spare";
    Fill("4");
    ASSERT_THAT(Codes(), IsEmpty());
    ReportUsesOfEmptyDataTables(C);
    // One report for each line that names the empty table, in any letter case. Tune and Spare got
    // data after their uses and are not reported.
    EXPECT_THAT(Codes(), ElementsAre("E70", "E70"));
    EXPECT_EQ(Env.Output.Messages[0].LineNo, empty.FileLineNo);
    EXPECT_EQ(Env.Output.Messages[0].Message, "E70: Tab - " + C.Errors.GetErrorMessage("E70"));
    EXPECT_EQ(Env.Output.Messages[1].LineNo, again.FileLineNo);
}

// All tables together hold at most what the controller can address: the line that would go
// beyond reports once, and no further data is taken.
TEST_F(DataTableTest, TablesTogetherStopAtTheControllersAddressSpace)
{
    Header("Tune = 1, 2");
    // 2 + 3 * 20000 makes 60002 bytes in Tune, which leaves room for 5534 more in any table.
    for (int i = 0; i < 3; ++i) Fill("20000");
    ASSERT_THAT(Codes(), IsEmpty());
    Variable("Spare", etDataTable);
    Header("Spare");
    Fill("5534");  // exactly 65536 bytes in all
    ASSERT_THAT(Codes(), IsEmpty());
    Data("7");
    Fill("10");
    Data("8, 9");
    EXPECT_THAT(Codes(), ElementsAre("E76"));
    const std::string spare = Contents("Spare");
    // 5534 values are parted by 5533 commas, so none of the three later lines added anything.
    EXPECT_EQ(std::count(spare.begin(), spare.end(), ','), 5533);
}

TEST_F(DataTableTest, FillOutsideATableIsRefused)
{
    Header("Tune");
    C.gStateStack.pop_back();  // the table's closing line
    Fill("3");
    EXPECT_THAT(Codes(), ElementsAre("E22"));
    EXPECT_EQ(Contents(), "");
    EXPECT_EQ(C.gCurrentDataTable, "Tune");  // still names the last table
}

}  // namespace
}  // namespace qarn::test
