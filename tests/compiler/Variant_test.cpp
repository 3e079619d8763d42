// A value is a kind and one word: each kind reads back as given, copies share a text, a moved
// value leaves its source empty, and values are equal only when of one kind with equal values.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compiler/Variant.h"

namespace qarn {
namespace {

enum class K { Empty, Bool, Integer, Double, Text };

K KindOf(const Variant& V)
{
    if (V.IsBool()) return K::Bool;
    if (V.IsInteger()) return K::Integer;
    if (V.IsDouble()) return K::Double;
    if (V.IsText()) return K::Text;
    EXPECT_TRUE(V.IsEmpty());
    return K::Empty;
}

TEST(Variant, EachKindReadsBackAsGivenAndTheOtherReadsGiveNothing)
{
    struct Row {
        Variant Value;
        K Kind;
        bool Bool;
        long long Integer;
        double Double;
        const char* Text;
    };
    const std::string owned = "owned text longer than a short string";
    const Row rows[] = {
        {Variant(), K::Empty, false, 0, 0.0, ""},
        {Variant(true), K::Bool, true, 0, 0.0, ""},
        {Variant(false), K::Bool, false, 0, 0.0, ""},
        {Variant(-7), K::Integer, false, -7, -7.0, ""},
        {Variant(static_cast<unsigned char>(200)), K::Integer, false, 200, 200.0, ""},
        {Variant(9000000000LL), K::Integer, false, 9000000000LL, 9.0e9, ""},
        {Variant(2.5), K::Double, false, 0, 2.5, ""},
        {Variant(0.5f), K::Double, false, 0, 0.5, ""},
        {Variant("abc"), K::Text, false, 0, 0.0, "abc"},
        {Variant(static_cast<const char*>(nullptr)), K::Text, false, 0, 0.0, ""},
        {Variant(owned), K::Text, false, 0, 0.0, owned.c_str()},
        {Variant(std::string_view("view")), K::Text, false, 0, 0.0, "view"},
        {Variant(SharedText("shared")), K::Text, false, 0, 0.0, "shared"},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(KindOf(r.Value), r.Kind);
        EXPECT_EQ(r.Value.GetBool(), r.Bool);
        EXPECT_EQ(r.Value.GetInteger(), r.Integer);
        EXPECT_EQ(r.Value.GetDouble(), r.Double);
        EXPECT_EQ(r.Value.GetText(), r.Text);
        EXPECT_EQ(r.Value.GetSharedText().str(), r.Text);
        EXPECT_EQ(r.Value.IsNumber(), r.Kind == K::Integer || r.Kind == K::Double);
    }
}

TEST(Variant, EqualOnlyWhenOfOneKindWithEqualValues)
{
    const std::vector<Variant> distinct = {
        Variant(),    Variant(true), Variant(false), Variant(0),  Variant(1),
        Variant(1.0), Variant(0.0),  Variant("1"),   Variant(""), Variant("True"),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i)
        for (std::size_t j = 0; j < distinct.size(); ++j)
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
    // Equal texts in two blocks are equal all the same.
    EXPECT_EQ(Variant(SharedText("same")), Variant(SharedText("same")));
}

TEST(Variant, ACopySharesTheTextAndAMoveLeavesTheSourceEmpty)
{
    Variant a("a text that is not short at all");
    Variant b = a;
    EXPECT_TRUE(b.GetSharedText().SameBlock(a.GetSharedText()));
    Variant c = std::move(a);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(c.GetSharedText().SameBlock(b.GetSharedText()));
    EXPECT_EQ(c.GetText(), "a text that is not short at all");
}

TEST(Variant, AssigningBetweenKindsReplacesTheOldValueWhole)
{
    // Every pairing, with a text on either side, so a text is released once and never read
    // after another kind has taken its place (the sanitizer build checks the releases).
    const std::vector<Variant> values = {
        Variant(),     Variant(true),         Variant(42),
        Variant(4.25), Variant("first text"), Variant("second text")};
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            Variant copied = values[i];
            copied = values[j];
            EXPECT_EQ(copied, values[j]) << i << " " << j;
            Variant moved = values[i];
            Variant source = values[j];
            moved = std::move(source);
            EXPECT_EQ(moved, values[j]) << i << " " << j;
            EXPECT_TRUE(source.IsEmpty() || !values[j].IsText());
        }
    }
    Variant self("kept");
    const Variant& alias = self;
    self = alias;
    EXPECT_EQ(self.GetText(), "kept");
}

}  // namespace
}  // namespace qarn
