// The shared text: copies share one text, a new value changes only the holder it is given to,
// and it reads and compares like a string.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "compiler/SharedString.h"

namespace qarn {
namespace {

// Puts the string holder through construction, copying, assignment, moving and joining, each test
// with holders of its own. Comparing contents cannot tell a shared text from an equal copy, so the
// sharing tests also ask SharesWith or compare the addresses behind str(). The remaining tests
// look at the visible value, which must stay right however the text is held.
TEST(SharedStringTest, StartsEmpty)
{
    SharedString t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.str(), "");
    EXPECT_STREQ(t.c_str(), "");
    EXPECT_EQ(t, "");
}

TEST(SharedStringTest, CopiesShareTheText)
{
    const SharedString a("/src/");
    SharedString b = a;
    SharedString c;
    c = b;
    EXPECT_TRUE(b.SharesWith(a));
    EXPECT_TRUE(c.SharesWith(a));
    // Equal addresses mean both holders read the very same string object, not two equal ones.
    EXPECT_EQ(&c.str(), &a.str());
    EXPECT_EQ(c, "/src/");
}

TEST(SharedStringTest, ANewValueChangesOnlyItsHolder)
{
    const SharedString a("Program");
    SharedString b = a;
    // The new text must go to b alone; writing into the shared text would change a as well.
    b = std::string("drive");
    EXPECT_EQ(a, "Program");
    EXPECT_EQ(b, "drive");
    EXPECT_FALSE(b.SharesWith(a));
    SharedString c = a;
    c = "tick";
    EXPECT_EQ(a, "Program");
    EXPECT_EQ(c, "tick");
}

TEST(SharedStringTest, AnEqualValueKeepsTheTextShared)
{
    const SharedString a("Program");
    SharedString b = a;
    // Assigning equal contents must not split the holders, although the argument is a separate
    // string.
    b = std::string("Program");
    EXPECT_TRUE(b.SharesWith(a));
}

TEST(SharedStringTest, AHolderAloneReusesItsText)
{
    SharedString a("first");
    // The text grows, shrinks and becomes empty in turn, through a string, a view and a literal.
    a = std::string("second, longer than the first");
    EXPECT_EQ(a, "second, longer than the first");
    a = std::string_view("third");
    EXPECT_EQ(a, "third");
    a = "";
    EXPECT_TRUE(a.empty());
}

TEST(SharedStringTest, SelfAssignmentKeepsTheText)
{
    SharedString a("same");
    SharedString& alias = a;
    a = alias;
    EXPECT_EQ(a, "same");
    // str() refers to the holder's own text, so that text must not be released or cleared before
    // it has been read.
    a = alias.str();
    EXPECT_EQ(a, "same");
    // A move normally empties its source, but here source and target are one object and the four
    // characters must survive.
    a = std::move(alias);
    EXPECT_EQ(a.size(), 4u);
}

TEST(SharedStringTest, MovingLeavesTheSourceEmpty)
{
    SharedString a("moved");
    SharedString b = std::move(a);
    EXPECT_EQ(b, "moved");
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    SharedString c;
    c = std::move(b);
    EXPECT_EQ(c, "moved");
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(SharedStringTest, ReadsAndComparesLikeAString)
{
    const SharedString t("main.txt");
    const std::string& s = t;
    // The view is read in later statements, so it must point into the text t holds and not into a
    // temporary.
    const std::string_view v = t;
    std::string copy;
    copy = t;
    EXPECT_EQ(s, "main.txt");
    EXPECT_EQ(v, "main.txt");
    EXPECT_EQ(copy, "main.txt");
    EXPECT_TRUE(t == std::string("main.txt"));
    EXPECT_TRUE(std::string("main.txt") == t);
    EXPECT_TRUE(t != "other.txt");
    EXPECT_TRUE(t == SharedString("main.txt"));
    EXPECT_EQ(t[0], 'm');
    EXPECT_EQ(t.front(), 'm');
    EXPECT_EQ(t.back(), 't');
    EXPECT_EQ(t.length(), 8u);
}

TEST(SharedStringTest, JoinsWithTextLikeAString)
{
    const SharedString t("drive");
    EXPECT_EQ(t + "_" + "speed", "drive_speed");
    EXPECT_EQ(std::string("x:") + t, "x:drive");
    EXPECT_EQ("x:" + t, "x:drive");
    EXPECT_EQ(t + t, "drivedrive");
    EXPECT_EQ(t + '/', "drive/");
    EXPECT_EQ('/' + t, "/drive");
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "drive");
}

TEST(SharedStringTest, ManyHoldersReleaseTheTextOnce)
{
    SharedString* holders[4];
    const SharedString origin("folder");
    // With origin there are five holders. Deleting four must leave the text alive for the fifth.
    for (auto& h : holders) h = new SharedString(origin);
    for (auto& h : holders) delete h;
    EXPECT_EQ(origin, "folder");
}

}  // namespace
}  // namespace qarn
