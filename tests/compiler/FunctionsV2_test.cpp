// Text and conversion helpers: token splitting, bounds, comma lists, quotes and the forgiving
// conversions with their rounding of halves to even.
#include <gtest/gtest.h>

#include "compiler/FunctionsV2.h"
#include "compiler/Types.h"
#include "support/ScriptedHost.h"

namespace qarn {
namespace {

// Tables of inputs and expected results drive the free text and conversion helpers. Several
// helpers change the string they are given, so the loops hand them a fresh copy for each case and
// some tests check the changed string too. The view-based and copy-free variants are held against
// their copying counterparts instead of against fixed results. Where a helper can yield or show a
// box, a ScriptedHost records it.
struct SplitCase {
    std::string Text;
    std::string Delimiters;
    bool SkipFirst;
    std::string First;
    std::string Rest;
};

// Outer spaces are trimmed before the search, so leading blanks do not give an empty first token.
// The delimiter found is dropped, as in "foo(1,2)" giving "1,2)", while "count = 5" splits at the
// space and keeps the "=". SkipFirst exempts the first character: "(a b" then gives "(a" and "b"
// instead of "" and "a b".
TEST(SplitFirstToken, SplitsAtTheFirstDelimiterAndTrimsBothParts)
{
    const std::string def(kDefaultTokenDelimiters);
    const SplitCase cases[] = {
        {"   ", def, false, "", ""},
        {"word", def, false, "word", ""},
        {"  CALL foo(1,2)  ", def, false, "CALL", "foo(1,2)"},
        {"foo(1,2)", def, false, "foo", "1,2)"},
        {"foo(", def, false, "foo", ""},
        {"(a b", def, true, "(a", "b"},
        {"(a b", def, false, "", "a b"},
        {"count = 5", def, false, "count", "= 5"},
        {"a,b", ",", false, "a", "b"},
        {"speed AS BYTE", def, false, "speed", "AS BYTE"},
        {"x\"y", def, false, "x", "y"},
    };
    for (const auto& c : cases) {
        // The old contents show that both outputs are overwritten, even for blank text.
        std::string first = "stale", rest = "stale";
        SplitFirstToken(c.Text, first, rest, c.Delimiters, c.SkipFirst);
        EXPECT_EQ(first, c.First) << "text [" << c.Text << "]";
        EXPECT_EQ(rest, c.Rest) << "text [" << c.Text << "]";
    }
}

// Input and first output are the same string here, so the rest has to be cut from the text before
// "alpha" replaces it.
TEST(SplitFirstToken, OutputMayAliasTheInput)
{
    std::string text = "alpha beta gamma", rest;
    SplitFirstToken(text, text, rest);
    EXPECT_EQ(text, "alpha");
    EXPECT_EQ(rest, "beta gamma");
}

// Empty text gives no items, but otherwise there is one more item than there are commas, so ","
// gives two empty ones. Quotes do not protect a comma: "x,y" in quotes falls into two items, each
// keeping its quote.
TEST(SplitCommaList, KeepsEmptyItemsAndTrims)
{
    using V = std::vector<std::string>;
    const std::pair<std::string, V> cases[] = {
        {"", {}},
        {",", {"", ""}},
        {"a", {"a"}},
        {"a, b", {"a", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {" \"x,y\" , z ", {"\"x", "y\"", "z"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(SplitCommaList(text), expected) << text;
}

TEST(SplitCommaList, YieldsAfterEachItem)
{
    test::ScriptedHost host;
    SplitCommaList("1,2,3,4", &host);
    // Four items give three yields: there is none after the last.
    EXPECT_EQ(host.YieldCount, 3);
}

// The views are the items of the copying split, also past the items kept in place, with as many
// yields; an item that is not empty is a view into the text.
TEST(SplitCommaViews, GivesTheItemsOfSplitCommaListAsViews)
{
    // The last text has 17 items, with blanks and an empty one among them, to reach beyond the
    // items held in place.
    const std::string texts[] = {"",
                                 ",",
                                 "a",
                                 "a, b",
                                 ",a,,b, ",
                                 " \"x,y\" , z ",
                                 "1,2,3,4,5,6,7,8",
                                 "1, 2,3 ,4,5,,7,8,9, 10 ,11,12,13,14,15,16,17"};
    for (const std::string& text : texts) {
        test::ScriptedHost listHost, viewHost;
        const std::vector<std::string> expected = SplitCommaList(text, &listHost);
        // The items point into text, so text must outlive them and stay unchanged while they are
        // read.
        TextPieces items;
        SplitCommaViews(text, items, &viewHost);
        ASSERT_EQ(items.size(), expected.size()) << text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i], expected[i]) << text << " item " << i;
            // An empty item need not point into the text, so the address checks apply only to
            // items with characters.
            if (items[i].empty()) continue;
            EXPECT_GE(items[i].data(), text.data()) << text << " item " << i;
            EXPECT_LE(items[i].data() + items[i].size(), text.data() + text.size());
        }
        EXPECT_EQ(viewHost.YieldCount, listHost.YieldCount) << text;
    }
}

// The test without a copy agrees with CheckValueBounds of the value's text.
TEST(ValueFitsType, AgreesWithCheckValueBoundsOfTheText)
{
    const Variant values[] = {
        Variant(),      Variant(true),     Variant(0),       Variant(255),   Variant(256),
        Variant(65534), Variant(65535),    Variant(-1),      Variant(2.5),   Variant(255.5),
        Variant("12"),  Variant("\"12\""), Variant("\"A\""), Variant("AB"),  Variant("\"ABC\""),
        Variant("\""),  Variant("\"\""),   Variant(" 300 "), Variant("x\""), Variant("0FFH"),
        Variant("")};
    // The loop relies on the type values from etByte to etDataPointer being consecutive.
    for (int type = etByte; type <= etDataPointer; ++type) {
        for (const Variant& v : values) {
            // CheckValueBounds strips quotes from the string it gets, so the text is made anew for
            // each type, and the failure note converts the value again to show it unstripped.
            std::string text = SafeCStr(v);
            EXPECT_EQ(ValueFitsType(type, v), CheckValueBounds(type, text))
                << "type " << type << " value [" << SafeCStr(v) << "]";
        }
    }
}

// The two quotes are treated differently: the leading one is also removed from the caller's
// variable, the trailing one only from the result. A string that is just one quote stays as it is
// in the variable, though the result is empty.
TEST(StripQuotes, RemovesLeadingQuoteFromTheVariableAndTrailingOnlyFromTheResult)
{
    std::string v = "\"word\"";
    EXPECT_EQ(StripQuotes(v), "word");
    EXPECT_EQ(v, "word\"");

    std::string lone = "\"";
    EXPECT_EQ(StripQuotes(lone), "");
    EXPECT_EQ(lone, "\"");

    std::string plain = "abc";
    EXPECT_EQ(StripQuotes(plain), "abc");
}

struct BoundsCase {
    int Type;
    std::string Value;
    bool Accepted;
};

// A Byte takes numbers up to 255 and a Word up to 65534, so 65535 is refused. Text that is not a
// number is judged by length: one character fits a Byte, two fit a Word, and "0FFH" is too long
// for a Byte. Boolean refuses even the single letter "T". Empty text is accepted for a Byte.
TEST(CheckValueBounds, JudgesValuesByType)
{
    const BoundsCase cases[] = {
        {etByte, "255", true},     {etByte, "256", false},
        {etByte, "-1", false},     {etByte, "A", true},
        {etByte, "AB", false},     {etByte, "", true},
        {etByte, "\"200\"", true}, {etByte, "254.6", true},
        {etByte, "255.5", false},  {etByte, "0FFH", false},
        {etWord, "65534", true},   {etWord, "40000", true},
        {etWord, "65535", false},  {etWord, "AB", true},
        {etWord, "ABC", false},    {etDataPointer, "65534", true},
        {etBoolean, "1", true},    {etBoolean, "256", false},
        {etBoolean, "T", false},
    };
    for (const auto& c : cases) {
        // The call may strip quotes from its argument, so it gets a copy and the failure note can
        // still show the original value.
        std::string value = c.Value;
        EXPECT_EQ(CheckValueBounds(c.Type, value), c.Accepted)
            << "type " << c.Type << " value [" << c.Value << "]";
    }
}

// Both quotes are gone from the caller's string afterwards, whereas StripQuotes alone would leave
// the trailing one.
TEST(CheckValueBounds, StripsQuotesInTheCallersValue)
{
    std::string v = "\"A\"";
    EXPECT_TRUE(CheckValueBounds(etByte, v));
    EXPECT_EQ(v, "A");
}

// A type without bounds is accepted after the box, even with 99999, which is too large for a Word.
TEST(CheckValueBounds, UnexpectedTypeShowsABoxAndAccepts)
{
    test::ScriptedHost host;
    std::string v = "99999";
    EXPECT_TRUE(CheckValueBounds(etDataTable, v, &host));
    ASSERT_EQ(host.Boxes.size(), 1u);
    EXPECT_EQ(host.Boxes[0], "Compiler Error - Unexpected Type in CheckValueBounds");
}

// SafeCInt covers the 16-bit range and returns 0 outside it instead of the nearest limit: 32767
// stays, 32768 becomes 0. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A true
// value converts to -1, not 1.
TEST(Conversions, RoundHalvesToEvenAndForgiveBadInput)
{
    const std::pair<Variant, int> ints[] = {
        {Variant("32768"), 0},
        {Variant("32767"), 32767},
        {Variant("-32768"), -32768},
        {Variant("2.5"), 2},
        {Variant("3.5"), 4},
        {Variant("-2.5"), -2},
        {Variant(""), 0},
        {Variant("abc"), 0},
        {Variant("  12 "), 12},
        {Variant("+7"), 7},
        {Variant(), 0},
        {Variant(true), -1},
        {Variant(2.5), 2},
        {Variant(100000), 0},
        {Variant("1e3"), 1000},
        {Variant("inf"), 0},
        {Variant("nan"), 0},
        {Variant("0.5"), 0},
    };
    for (const auto& [value, expected] : ints)
        EXPECT_EQ(SafeCInt(value), expected) << SafeCStr(value);

    EXPECT_EQ(SafeCLng(Variant("100000")), 100000);
    // 2147483648 is one above the largest 32-bit signed value, so it falls back to 0 like other
    // bad input.
    EXPECT_EQ(SafeCLng(Variant("2147483648")), 0);
    EXPECT_EQ(SafeCLng(Variant("1.5")), 2);
}

TEST(Conversions, TextAndTruthForms)
{
    EXPECT_EQ(SafeCStr(Variant()), "");
    EXPECT_EQ(SafeCStr(Variant(true)), "True");
    EXPECT_EQ(SafeCStr(Variant(false)), "False");
    EXPECT_EQ(SafeCStr(Variant(42)), "42");
    EXPECT_EQ(SafeCStr(Variant(9.75)), "9.75");
    EXPECT_EQ(SafeCStr(Variant(6300.0)), "6300");
    EXPECT_EQ(SafeCStr(Variant("text")), "text");

    // Words are compared without regard to case, numeric text is true when it is not zero, and
    // unreadable text counts as false.
    EXPECT_TRUE(SafeCBool(Variant("true")));
    EXPECT_TRUE(SafeCBool(Variant("TRUE")));
    EXPECT_FALSE(SafeCBool(Variant("False")));
    EXPECT_TRUE(SafeCBool(Variant("-1")));
    EXPECT_FALSE(SafeCBool(Variant("0")));
    EXPECT_TRUE(SafeCBool(Variant(1)));
    EXPECT_FALSE(SafeCBool(Variant("maybe")));
    EXPECT_FALSE(SafeCBool(Variant()));
}

TEST(TextHelpers, ByteListsParensAndNulls)
{
    EXPECT_EQ(StringToByteList("AB"), "65,66");
    EXPECT_EQ(StringToByteList(""), "");
    // The byte must be read as unsigned: 0xE9 is 233, but as a signed char it would come out as
    // -23.
    EXPECT_EQ(StringToByteList("\xE9"), "233");

    EXPECT_TRUE(HasUnquotedParen("f(1)"));
    EXPECT_FALSE(HasUnquotedParen("\"(\" x"));
    EXPECT_FALSE(HasUnquotedParen("x = \"a\" + f(1)"));
    EXPECT_FALSE(HasUnquotedParen("no paren"));

    // The explicit length 3 is needed, since a plain literal would end at its first null. The
    // variable keeps the replaced spaces; only the result is trimmed.
    std::string v("\0a\0", 3);
    EXPECT_EQ(NullsToSpaces(v), "a");
    EXPECT_EQ(v, " a ");

    std::vector<int> dest{1};
    AppendCollection(dest, std::vector<int>{2, 3});
    EXPECT_EQ(dest, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace qarn
