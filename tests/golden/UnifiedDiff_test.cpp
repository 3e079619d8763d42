// The diff the golden runner prints on a mismatch.
#include "UnifiedDiff.h"

#include <gtest/gtest.h>

namespace qarn::golden {
namespace {

using Lines = std::vector<std::string>;

TEST(UnifiedDiff, EqualListsGiveNothing)
{
    EXPECT_EQ(UnifiedDiff({"a", "b"}, {"a", "b"}, "x", "y"), "");
    EXPECT_EQ(UnifiedDiff({}, {}, "x", "y"), "");
}

// The removal comes before the addition because EditScript prefers '-' when both table entries are
// equal, as they are here (1 and 1).
TEST(UnifiedDiff, ChangedLineWithContext)
{
    EXPECT_EQ(UnifiedDiff({"a", "b", "c"}, {"a", "B", "c"}, "exp", "act"),
              "--- exp\n+++ act\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n");
}

// An empty range names the line before it, hence "-0,0" for a list without lines.
TEST(UnifiedDiff, AddedToAnEmptyFile)
{
    EXPECT_EQ(UnifiedDiff({}, {"main.txt:3 E24"}, "exp", "act"),
              "--- exp\n+++ act\n@@ -0,0 +1,1 @@\n+main.txt:3 E24\n");
}

TEST(UnifiedDiff, DistantChangesGiveSeparateHunks)
{
    Lines a, b;
    for (int i = 1; i <= 20; ++i) a.push_back(std::to_string(i));
    b = a;
    b[1] = "two";
    b[17] = "eighteen";
    std::string diff = UnifiedDiff(a, b, "e", "a");
    EXPECT_NE(diff.find("@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"), std::string::npos);
    EXPECT_NE(diff.find("@@ -15,6 +15,6 @@\n 15\n 16\n 17\n-18\n+eighteen\n 19\n 20\n"),
              std::string::npos);
}

TEST(UnifiedDiff, RemovedLastLine)
{
    EXPECT_EQ(UnifiedDiff({"a", "b"}, {"a"}, "e", "a"), "--- e\n+++ a\n@@ -1,2 +1,1 @@\n a\n-b\n");
}

}  // namespace
}  // namespace qarn::golden
