// The shared text as a value: copies share one text, a new value changes only the holder it is
// given to, and it reads and compares like a string.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "compiler/SharedText.h"

namespace qarn {
namespace {

// A text made without a value must read as an empty string through each accessor, c_str included,
// so callers need no test for a missing text.
TEST(SharedTextTest, StartsEmpty)
{
    SharedText t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.str(), "");
    EXPECT_STREQ(t.c_str(), "");
    EXPECT_EQ(t, "");
}

TEST(SharedTextTest, CopiesShareTheText)
{
    const SharedText a("/src/");
    SharedText b = a;
    SharedText c;
    c = b;
    EXPECT_TRUE(b.SameBlock(a));
    EXPECT_TRUE(c.SameBlock(a));
    // Equal addresses show that str() hands out the shared storage itself and not a copy of it.
    EXPECT_EQ(c.str().data(), a.str().data());
    EXPECT_EQ(c, "/src/");
}

TEST(SharedTextTest, ANewValueChangesOnlyItsHolder)
{
    const SharedText a("Program");
    SharedText b = a;
    // The block still has another holder, so the new value must go into a block of its own;
    // writing in place would change a too.
    b = std::string("drive");
    EXPECT_EQ(a, "Program");
    EXPECT_EQ(b, "drive");
    EXPECT_FALSE(b.SameBlock(a));
    SharedText c = a;
    c = "tick";
    EXPECT_EQ(a, "Program");
    EXPECT_EQ(c, "tick");
}

TEST(SharedTextTest, AnEqualValueKeepsTheTextShared)
{
    const SharedText a("Program");
    SharedText b = a;
    // The value comes from a separate string, so sharing is kept by comparing the text, not the
    // address.
    b = std::string("Program");
    EXPECT_TRUE(b.SameBlock(a));
}

TEST(SharedTextTest, AHolderAloneReusesItsText)
{
    SharedText a("first");
    // The text grows from 5 to 29 characters and then shrinks to 5 and to none, so a stale length
    // or leftover characters would show.
    a = std::string("second, longer than the first");
    EXPECT_EQ(a, "second, longer than the first");
    a = std::string_view("third");
    EXPECT_EQ(a, "third");
    a = "";
    EXPECT_TRUE(a.empty());
}

TEST(SharedTextTest, SelfAssignmentKeepsTheText)
{
    SharedText a("same");
    SharedText& alias = a;
    a = alias;
    EXPECT_EQ(a, "same");
    // The source is a reference into the text being replaced, so that text must not be released or
    // overwritten before it is read.
    a = alias.str();
    EXPECT_EQ(a, "same");
    // Moving onto itself must not empty the holder, although a move from another one does empty
    // its source.
    a = std::move(alias);
    EXPECT_EQ(a.size(), 4u);
}

TEST(SharedTextTest, MovingLeavesTheSourceEmpty)
{
    SharedText a("moved");
    SharedText b = std::move(a);
    EXPECT_EQ(b, "moved");
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    SharedText c;
    c = std::move(b);
    EXPECT_EQ(c, "moved");
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(SharedTextTest, ReadsAndComparesLikeAString)
{
    const SharedText t("main.txt");
    const std::string s(t);
    const std::string_view v = t;
    std::string copy;
    // Assigning to an existing string picks from other overloads than constructing one, so it
    // could fail to compile where the construction above works.
    copy = t;
    EXPECT_EQ(s, "main.txt");
    EXPECT_EQ(v, "main.txt");
    EXPECT_EQ(copy, "main.txt");
    EXPECT_TRUE(t == std::string("main.txt"));
    EXPECT_TRUE(std::string("main.txt") == t);
    EXPECT_TRUE(t != "other.txt");
    EXPECT_TRUE(t == SharedText("main.txt"));
    EXPECT_EQ(t[0], 'm');
    EXPECT_EQ(t.front(), 'm');
    EXPECT_EQ(t.back(), 't');
    EXPECT_EQ(t.length(), 8u);
}

TEST(SharedTextTest, JoinsWithTextLikeAString)
{
    const SharedText t("drive");
    EXPECT_EQ(t + "_" + "speed", "drive_speed");
    EXPECT_EQ(std::string("x:") + t, "x:drive");
    // With a literal on the left no member operator can serve, so this needs a free one.
    EXPECT_EQ("x:" + t, "x:drive");
    EXPECT_EQ(t + t, "drivedrive");
    EXPECT_EQ(t + '/', "drive/");
    EXPECT_EQ('/' + t, "/drive");
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "drive");
}

TEST(SharedTextTest, ManyHoldersReleaseTheTextOnce)
{
    SharedText* holders[4];
    const SharedText origin("folder");
    for (auto& h : holders) h = new SharedText(origin);
    // Origin is the fifth holder. If the four deletions released the text too early, the
    // comparison below would read freed memory.
    for (auto& h : holders) delete h;
    EXPECT_EQ(origin, "folder");
}

}  // namespace
}  // namespace qarn
