// The text slice: views a piece of a shared text and keeps it alive, owns a text assigned to
// it, and reads and compares like the text it views.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "compiler/TextSlice.h"

namespace qarn {
namespace {

// Covers the two ways a TextSlice gets its text: cut out of a SharedText by start and length,
// where it points into the shared characters, or assigned from a string, where it keeps its own
// copy. The tests then check lifetime, bounds, copy and move, and use in place of a string.
TEST(TextSliceTest, StartsEmpty)
{
    TextSlice t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t, "");
}

TEST(TextSliceTest, ViewsAPieceOfTheWholeText)
{
    const SharedText whole("first line\nsecond line\n");
    // "first line" and its line end take 11 characters, so the second line starts at 11; its own
    // 11 characters leave out the final line end.
    const TextSlice second(whole, 11, 11);
    EXPECT_EQ(second, "second line");
    // Equal addresses show that the slice views the text and has not copied it.
    EXPECT_EQ(second.data(), whole.data() + 11);
    EXPECT_EQ(second[0], 's');
    EXPECT_EQ(second.length(), 11u);
}

TEST(TextSliceTest, KeepsTheWholeTextAlive)
{
    // Declared outside the block so that it outlives whole and must hold the text by itself.
    TextSlice piece;
    {
        SharedText whole;
        whole = std::string("a text of some length that is read once");
        piece = TextSlice(whole, 2, 4);
    }
    EXPECT_EQ(piece, "text");
}

TEST(TextSliceTest, StaysInsideTheWholeText)
{
    const SharedText whole("short");
    // Only two characters follow position 3, so the length is cut to 2; a start past the end gives
    // an empty slice.
    EXPECT_EQ(TextSlice(whole, 3, 100), "rt");
    EXPECT_EQ(TextSlice(whole, 100, 2), "");
}

TEST(TextSliceTest, AnAssignedTextIsItsOwnCopy)
{
    std::string source = "DEFINE BYTE x";
    TextSlice t;
    t = source;
    source[0] = 'X';
    EXPECT_EQ(t, "DEFINE BYTE x");
    t = "other";
    EXPECT_EQ(t, "other");
    t = std::string_view("view");
    EXPECT_EQ(t, "view");
    // The argument points into the text being replaced, so those characters must be copied before
    // the old text is released.
    t.assign(t.view().substr(1));  // from its own characters
    EXPECT_EQ(t, "iew");
}

TEST(TextSliceTest, CopiesAndMovesKeepTheText)
{
    const SharedText whole("abc def");
    TextSlice a(whole, 4, 3);
    TextSlice b = a;
    EXPECT_EQ(b, "def");
    TextSlice c = std::move(a);
    EXPECT_EQ(c, "def");
    // A move empties its source, so a moved-from slice can still be read.
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    TextSlice d;
    d = std::move(c);
    EXPECT_EQ(d, "def");
    EXPECT_TRUE(c.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(TextSliceTest, ReadsAndComparesLikeAString)
{
    const TextSlice t("main text");
    const std::string_view v = t;
    EXPECT_EQ(v, "main text");
    EXPECT_EQ(t.str(), "main text");
    EXPECT_EQ(static_cast<std::string>(t), "main text");
    EXPECT_TRUE(t == std::string("main text"));
    // Comparison and + are checked with the slice on either side.
    EXPECT_TRUE(std::string("main text") == t);
    EXPECT_TRUE(t != "other");
    EXPECT_TRUE(t == TextSlice("main text"));
    EXPECT_EQ(t + "!", "main text!");
    EXPECT_EQ(" " + t, " main text");
    EXPECT_EQ(std::string("x ") + t, "x main text");
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "main text");
}

}  // namespace
}  // namespace qarn
