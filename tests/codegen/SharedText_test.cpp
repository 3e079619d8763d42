// The shared text of object lines: copies share one block, the block outlives the table of
// recent texts that handed it out, and interned texts read exactly as they were given.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "compiler/SharedText.h"

namespace qarn {
namespace {

TEST(SharedText, EmptyTextNeedsNoBlock)
{
    SharedText none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.str(), "");
    EXPECT_TRUE(SharedText("").empty());
    EXPECT_TRUE(SharedText::Intern("").empty());
}

TEST(SharedText, CopiesShareAndMovesEmptyTheSource)
{
    SharedText a("Motor speed");
    SharedText b = a;
    EXPECT_TRUE(a.SameBlock(b));
    EXPECT_EQ(b.str(), "Motor speed");
    SharedText c = std::move(a);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(c.SameBlock(b));
    c = SharedText("other");
    EXPECT_EQ(b.str(), "Motor speed");
    EXPECT_EQ(c.str(), "other");
    b = b;  // assigning a text to itself keeps it
    EXPECT_EQ(b.str(), "Motor speed");
}

TEST(SharedText, InternGivesOneBlockPerText)
{
    const SharedText a = SharedText::Intern("W_Counter");
    const SharedText b = SharedText::Intern(std::string("W_") + "Counter");
    EXPECT_TRUE(a.SameBlock(b));
    const SharedText other = SharedText::Intern("w_counter");  // case counts
    EXPECT_FALSE(a.SameBlock(other));
    EXPECT_EQ(other.str(), "w_counter");
}

TEST(SharedText, TextsOutliveTheTable)
{
    const SharedText kept = SharedText::Intern("Line14");
    SharedText::ForgetInterned();
    EXPECT_EQ(kept.str(), "Line14");
    EXPECT_FALSE(kept.SameBlock(SharedText::Intern("Line14")));
}

TEST(SharedText, ManyDistinctTextsStayIntact)
{
    std::vector<SharedText> texts;
    for (int i = 0; i < 20000; ++i) texts.push_back(SharedText::Intern("Name" + std::to_string(i)));
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(texts[i].str(), "Name" + std::to_string(i));
    // A text used again after the table started afresh still reads the same.
    EXPECT_EQ(SharedText::Intern("Name5").str(), "Name5");
}

// A text given as a view of a text only the table holds (here a part of one) reads the same
// when giving it starts the table afresh. Each round interns two new texts; the one extra text
// shifts which of the two meets a restart, so both kinds do.
TEST(SharedText, AViewOfATableTextSurvivesARestart)
{
    SharedText::ForgetInterned();
    for (int i = 0; i < 40000; ++i) {
        if (i == 6000) SharedText::Intern("OneMore");
        const std::string whole = "PartOfAText" + std::to_string(i) + "x";
        const std::string_view held = SharedText::Intern(whole).str();
        const SharedText& part = SharedText::Intern(held.substr(0, held.size() - 1));
        ASSERT_EQ(part.str(), whole.substr(0, whole.size() - 1));
    }
}

TEST(SharedText, CopiesMayCrossThreads)
{
    const SharedText shared = SharedText::Intern("Program");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&shared] {
            for (int i = 0; i < 10000; ++i) {
                SharedText copy = shared;
                ASSERT_EQ(copy.str(), "Program");
            }
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(shared.str(), "Program");
}

}  // namespace
}  // namespace qarn
