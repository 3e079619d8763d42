// The element list of a line (blocks that never move) and the allowed-value list of a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/LineElement.h"

namespace qarn {
namespace {

// The tests fill element lists and single elements, then compare addresses and shared text blocks
// as well as values, because other code may hold pointers to elements. They show that elements
// stay in place while a list grows or is moved, that writing a value leaves the codes beside it
// alone, and that copies share their text. The last test covers the list of allowed values, which
// is copied with its element.
LineElement Named(const std::string& Name)
{
    LineElement e;
    e.ElementName = Name;
    return e;
}

TEST(LineElementList, KeepsOrderAndAddressesWhileGrowingOverSeveralBlocks)
{
    LineElementList list;
    // Each address is taken right after its push and compared once all 40 are in. A plain vector
    // would have moved its elements on the way.
    std::vector<const LineElement*> seen;
    for (int i = 0; i < 40; ++i) {
        list.push_back(Named("e" + std::to_string(i)));
        seen.push_back(&list.back());
    }
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list.front().ElementName, "e0");
    EXPECT_EQ(list.back().ElementName, "e39");
    int i = 0;
    for (const LineElement& e : list) {
        EXPECT_EQ(&e, seen[i]) << i;
        EXPECT_EQ(e.ElementName, "e" + std::to_string(i));
        EXPECT_EQ(&list[i], seen[i]) << i;
        ++i;
    }
    EXPECT_EQ(i, 40);
}

TEST(LineElementList, EmptyListHasNoElementsToVisit)
{
    LineElementList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
}

TEST(LineElementList, MovingHandsOverTheSameElements)
{
    LineElementList list;
    for (int i = 0; i < 6; ++i) list.push_back(Named(std::to_string(i)));
    // Taken before both moves, so the comparisons below show that the blocks are handed on and not
    // copied.
    const LineElement* third = &list[2];
    LineElementList moved(std::move(list));
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_EQ(&moved[2], third);
    LineElementList assigned;
    // The target already holds an element, so the assignment must drop it: the size has to be 6,
    // not 7.
    assigned.push_back(Named("old"));
    assigned = std::move(moved);
    ASSERT_EQ(assigned.size(), 6u);
    EXPECT_EQ(&assigned[2], third);
    EXPECT_EQ(assigned[5].ElementName, "5");
}

// The codes live in the room behind the value's word: no value written may touch them.
TEST(LineElement, WritingTheValueLeavesTheCodesAndNameAsTheyWere)
{
    // Nothing, a bool, numbers, text and empty text, in all 36 ordered pairs. -1 as an integer has
    // all its bits set, so a write that is too wide would show in the codes.
    const std::vector<Variant> values = {Variant(),     Variant(true),  Variant(-1LL),
                                         Variant(-1.0), Variant("txt"), Variant("")};
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            LineElement e;
            // 32767 and -32768 are the ends of the 16-bit range; a narrower store or a lost sign
            // would change them.
            e.SetClassTypeUse(-2, 32767, -32768);
            e.ElementName = SharedText::Intern("V_Program_gByte7");
            // The value is written by copy, over an old value, by move, and by copy again, since
            // each way may replace the value's word differently.
            e.ElementValue = values[i];
            e.ElementValue = values[j];
            Variant moved = values[i];
            e.ElementValue = std::move(moved);
            e.ElementValue = values[j];
            EXPECT_EQ(e.ElementClass, -2) << i << " " << j;
            EXPECT_EQ(e.ElementType, 32767) << i << " " << j;
            EXPECT_EQ(e.ElementUse, -32768) << i << " " << j;
            EXPECT_EQ(e.ElementName, "V_Program_gByte7");
            EXPECT_EQ(e.ElementValue, values[j]);
            // The copy must come first, because the next line moves from e.
            LineElement copy = e;
            LineElement taken = std::move(e);
            for (const LineElement* c : {&copy, &taken}) {
                EXPECT_EQ(c->ElementClass, -2);
                EXPECT_EQ(c->ElementType, 32767);
                EXPECT_EQ(c->ElementUse, -32768);
                EXPECT_EQ(c->ElementValue, values[j]);
            }
        }
    }
}

TEST(LineElement, CopiesShareTheNameAndTheValueText)
{
    LineElement e;
    e.ElementName = SharedText("a name longer than any short string");
    e.ElementValue = Variant("a value longer than any short string");
    LineElementList list;
    list.push_back(e);
    list.push_back(e);
    // SameBlock asks for the same storage, not equal text. The strings are long so that no short
    // form kept in place could be involved.
    EXPECT_TRUE(list[0].ElementName.SameBlock(e.ElementName));
    EXPECT_TRUE(list[1].ElementName.SameBlock(e.ElementName));
    EXPECT_TRUE(list[1].ElementValue.GetSharedText().SameBlock(e.ElementValue.GetSharedText()));
}

TEST(RestrictedValueList, IsEmptyUntilValuesAreGivenAndCopiesThem)
{
    LineElement e;
    EXPECT_TRUE(e.RestrictedToValues.empty());
    EXPECT_EQ(e.RestrictedToValues.begin(), e.RestrictedToValues.end());
    e.SetClassTypeUse(1, 2, 3, {Variant(7), Variant("F")});
    LineElement copy = e;
    // Emptied only after the copy was taken: the copy keeping 7 and "F" proves that it does not
    // depend on the list of e.
    e.RestrictedToValues = std::vector<Variant>{};
    EXPECT_TRUE(e.RestrictedToValues.empty());
    ASSERT_EQ(copy.RestrictedToValues.size(), 2u);
    EXPECT_EQ(copy.RestrictedToValues[0], Variant(7));
    EXPECT_EQ(copy.RestrictedToValues[1], Variant("F"));
    std::vector<Variant> walked(copy.RestrictedToValues.begin(), copy.RestrictedToValues.end());
    EXPECT_EQ(walked.size(), 2u);
}

}  // namespace
}  // namespace qarn
