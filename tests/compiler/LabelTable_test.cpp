// The label table's store: case-insensitive lookup, the first address kept on a second insert,
// and growth past its first size.
#include <gtest/gtest.h>

#include <string>

#include "compiler/LabelTable.h"

namespace qarn {
namespace {

TEST(LabelTable, FindsWithoutRegardToCase)
{
    LabelTable t;
    EXPECT_EQ(t.Find("Main"), nullptr);
    EXPECT_TRUE(t.Insert(SharedText("Main"), 12));
    ASSERT_NE(t.Find("MAIN"), nullptr);
    EXPECT_EQ(*t.Find("main"), 12);
    EXPECT_EQ(t.Find("Mai"), nullptr);
    EXPECT_EQ(t.Find(""), nullptr);
}

TEST(LabelTable, SecondInsertKeepsTheFirstAddress)
{
    LabelTable t;
    EXPECT_TRUE(t.Insert(SharedText("Line1"), 3));
    EXPECT_FALSE(t.Insert(SharedText("LINE1"), 9));
    EXPECT_EQ(*t.Find("line1"), 3);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_FALSE(t.Insert(SharedText(), 4));  // an empty label is never stored
}

TEST(LabelTable, GrowsAndClears)
{
    LabelTable t;
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(t.Insert(SharedText("L" + std::to_string(i)), i));
    EXPECT_EQ(t.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(*t.Find("l" + std::to_string(i)), i);
    t.Clear();
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.Find("L1"), nullptr);
}

// A lookup by shared text finds the label through its own block or through another text that
// reads the same without regard to case.
TEST(LabelTable, FindsBySharedTextOfAnyBlock)
{
    LabelTable t;
    const SharedText main("Main");
    EXPECT_EQ(t.Find(main), nullptr);
    EXPECT_TRUE(t.Insert(main, 5));
    ASSERT_NE(t.Find(main), nullptr);
    EXPECT_EQ(*t.Find(main), 5);
    ASSERT_NE(t.Find(SharedText("mAIN")), nullptr);
    EXPECT_EQ(*t.Find(SharedText("mAIN")), 5);
    EXPECT_EQ(t.Find(SharedText("Mains")), nullptr);
    EXPECT_EQ(t.Find(SharedText()), nullptr);
}

TEST(LabelTable, ReservedRoomHoldsWhatItWasMadeFor)
{
    LabelTable t;
    t.Reserve(3000);
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(t.Insert(SharedText("Lab" + std::to_string(i)), i));
    for (int i = 0; i < 3000; ++i) {
        const SharedText other("LAB" + std::to_string(i));
        ASSERT_NE(t.Find(other), nullptr) << i;
        EXPECT_EQ(*t.Find(other), i);
    }
    t.Reserve(10);  // never shrinks what it holds
    EXPECT_EQ(t.size(), 3000u);
    EXPECT_EQ(*t.Find("lab2999"), 2999);
    t.Clear();
    t.Reserve(1);
    EXPECT_EQ(t.Find("lab1"), nullptr);
    EXPECT_TRUE(t.Insert(SharedText("x"), 1));
    EXPECT_EQ(*t.Find("X"), 1);
}

}  // namespace
}  // namespace qarn
