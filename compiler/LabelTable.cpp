#include "compiler/LabelTable.h"

#include <bit>
#include <utility>

#include "compiler/NoCase.h"

namespace qarn {
namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

void LabelTable::Clear()
{
    mEntries.clear();
    mMask = 0;
    mShift = 63;
    mCount = 0;
}

bool LabelTable::SameLabel(const SharedText& Stored, std::string_view Label)
{
    const std::string_view text = Stored.str();
    return text == Label || EqualsNoCase(text, Label);  // mostly written alike
}

void LabelTable::Reserve(std::size_t Count)
{
    std::size_t slots = mEntries.empty() ? kFirstSlots : mEntries.size();
    while (slots < 2 * Count) slots *= 2;
    if (slots != mEntries.size()) Resize(slots);
}

void LabelTable::Resize(std::size_t Slots)
{
    std::vector<Entry> old = std::move(mEntries);
    mEntries.clear();
    mEntries.resize(Slots);
    mMask = Slots - 1;
    mShift = 64 - std::countr_zero(Slots);
    for (Entry& e : old) {
        if (e.Label.empty()) continue;
        const std::size_t slot = Slot(&e.Label, e.Label.str(), e.Hash);
        e.Label.SetLabelNote(static_cast<std::uint32_t>(slot + 1));
        mEntries[slot] = std::move(e);
    }
}

bool LabelTable::Insert(const SharedText& Label, int Address)
{
    if (Label.empty()) return false;
    if (2 * (mCount + 1) > mEntries.size())
        Resize(mEntries.empty() ? kFirstSlots : 2 * mEntries.size());
    const std::size_t hash = Label.NoCaseHashValue();
    const std::size_t slot = Slot(&Label, Label.str(), hash);
    Entry& e = mEntries[slot];
    if (!e.Label.empty()) return false;
    Label.SetLabelNote(static_cast<std::uint32_t>(slot + 1));
    e.Label = Label;
    e.Hash = static_cast<std::uint32_t>(hash);
    e.Address = Address;
    ++mCount;
    return true;
}

const int* LabelTable::Find(std::string_view Label) const
{
    if (mEntries.empty() || Label.empty()) return nullptr;
    const Entry& e = mEntries[Slot(nullptr, Label, NoCaseHash{}(Label) | 1)];
    return e.Label.empty() ? nullptr : &e.Address;
}

}  // namespace qarn
