// The one lookup index: texts found without regard to case through the one hash, across growth
// and a reset, with the owner's flag kept on each slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/NoCase.h"
#include "compiler/NoCaseIndex.h"

namespace qarn {
namespace {

// Every other letter of Text made lower-case.
std::string LowerMix(std::string Text)
{
    for (std::size_t i = 0; i < Text.size(); i += 2)
        if (Text[i] >= 'A' && Text[i] <= 'Z') Text[i] = static_cast<char>(Text[i] - 'A' + 'a');
    return Text;
}

// An owner of the kind the symbol table, the label table and the interning are: the texts in a
// list of its own, the index holding their positions.
class Names {
public:
    // False when the text (in any case) is there already.
    bool Add(const std::string& Text, bool Flag = false)
    {
        const std::uint64_t hash = HashNoCase(Text);
        const std::size_t slot = SlotOf(Text, hash);
        if (!Index[slot].Free()) return false;
        Index.Fill(slot, hash, Texts.size(), Flag);
        Texts.push_back(Text);
        return true;
    }
    // The position of the text, -1 when it is not there.
    int Find(const std::string& Text) const
    {
        const NoCaseIndex::Slot& slot = Index[SlotOf(Text, HashNoCase(Text))];
        return slot.Free() ? -1 : static_cast<int>(slot.Position() - 1);
    }
    bool Flagged(const std::string& Text) const
    {
        return Index[SlotOf(Text, HashNoCase(Text))].Flagged();
    }
    NoCaseIndex Index;
    std::vector<std::string> Texts;

private:
    std::size_t SlotOf(const std::string& Text, std::uint64_t Hash) const
    {
        return Index.Find(Hash, [&](const NoCaseIndex::Slot& Slot) {
            return EqualsNoCase(Texts[Slot.Position() - 1], Text);
        });
    }
};

TEST(NoCaseIndex, TextsEqualWithoutCaseHashAlikeAtEveryLength)
{
    // Lengths around the eight-byte steps, where the last bytes are read with the word before.
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    for (std::size_t n = 0; n <= upper.size(); ++n) {
        const std::string a = upper.substr(0, n);
        const std::string b = LowerMix(a);
        EXPECT_EQ(HashNoCase(a), HashNoCase(b)) << a;
        EXPECT_EQ(NoCaseHash{}(a), HashNoCase(b)) << a;
        if (n > 0) {
            EXPECT_NE(HashNoCase(a), HashNoCase(a.substr(0, n - 1))) << a;
        }
    }
}

TEST(NoCaseIndex, FindsEveryTextInAnyCaseAfterGrowing)
{
    Names names;
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(names.Add("Name" + std::to_string(i), i % 3 == 0));
    EXPECT_EQ(names.Index.size(), 5000u);
    EXPECT_GE(names.Index.Slots(), 2 * names.Index.size());
    for (int i = 0; i < 5000; i += 7) {
        EXPECT_EQ(names.Find("NAME" + std::to_string(i)), i);
        EXPECT_EQ(names.Flagged("name" + std::to_string(i)), i % 3 == 0);
    }
    EXPECT_FALSE(names.Add("nAmE42"));
    EXPECT_EQ(names.Find("Name5000"), -1);
    EXPECT_EQ(names.Find(""), -1);
}

TEST(NoCaseIndex, ResetEmptiesAndKeepsTheRoom)
{
    Names names;
    for (int i = 0; i < 300; ++i) names.Add("Label" + std::to_string(i));
    const std::size_t room = names.Index.Slots();
    names.Index.Reset();
    names.Texts.clear();
    EXPECT_EQ(names.Index.size(), 0u);
    EXPECT_EQ(names.Index.Slots(), room);
    EXPECT_EQ(names.Find("Label7"), -1);
    EXPECT_TRUE(names.Add("label7"));
    EXPECT_EQ(names.Find("LABEL7"), 0);
    names.Index.Reserve(10000);
    EXPECT_GE(names.Index.Slots(), 20000u);
    EXPECT_EQ(names.Find("Label7"), 0);  // reserving keeps what is there
}

}  // namespace
}  // namespace qarn
