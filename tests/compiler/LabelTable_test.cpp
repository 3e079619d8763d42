// The label table's store: case-insensitive lookup, the first address kept on a second insert,
// and growth past its first size.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compiler/LabelTable.h"
#include "compiler/NoCase.h"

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

// Labels longer than the characters an entry keeps are told apart by the rest of their text, in
// either case of their letters.
TEST(LabelTable, LongLabelsDifferingLateAreToldApart)
{
    LabelTable t;
    const std::string base = "Program_SomeLongName";  // longer than an entry's own characters
    const std::vector<std::string> labels = {base.substr(0, 19), base.substr(0, 20), base + "A",
                                             base + "B", base + "AB"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        ASSERT_TRUE(t.Insert(SharedText(labels[i]), static_cast<int>(i))) << labels[i];
    EXPECT_FALSE(t.Insert(SharedText(UpperCase(base + "a")), 9));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const SharedText lookup(UpperCase(labels[i]));
        for (int round = 0; round < 2; ++round) {  // the second time through the note
            ASSERT_NE(t.Find(lookup), nullptr) << labels[i];
            EXPECT_EQ(*t.Find(lookup), static_cast<int>(i)) << labels[i];
        }
        ASSERT_NE(t.Find(std::string_view(labels[i])), nullptr);
        EXPECT_EQ(*t.Find(std::string_view(labels[i])), static_cast<int>(i));
    }
    EXPECT_EQ(t.Find(SharedText(base + "C")), nullptr);
    EXPECT_EQ(t.Find(SharedText(base.substr(0, 18))), nullptr);
}

// A text found once carries the note of its entry; a later table with other labels in that
// place never takes the note on trust.
TEST(LabelTable, ANoteLeftFromAnEarlierTableIsCheckedFirst)
{
    const std::string longer = "Program_SomeLongName";  // longer than an entry's own characters
    const std::pair<std::string, std::string> pairs[] = {{"Alpha", "Beta"},
                                                         {longer + "A", longer + "B"}};
    for (const auto& [first, other] : pairs) {
        LabelTable t;
        const SharedText lookup(UpperCase(first));
        ASSERT_TRUE(t.Insert(SharedText(first), 10));
        ASSERT_NE(t.Find(lookup), nullptr);
        EXPECT_EQ(*t.Find(lookup), 10);
        t.Clear();
        ASSERT_TRUE(t.Insert(SharedText(other), 20));  // where the first label stood
        EXPECT_EQ(t.Find(lookup), nullptr) << first;
        ASSERT_TRUE(t.Insert(SharedText(first), 30));
        ASSERT_NE(t.Find(lookup), nullptr);
        EXPECT_EQ(*t.Find(lookup), 30);
        EXPECT_EQ(*t.Find(SharedText(UpperCase(other))), 20);
    }
}

}  // namespace
}  // namespace qarn
