#include "compiler/NoCaseIndex.h"

#include <algorithm>

namespace qarn {
namespace {

constexpr std::size_t kFirstSlots = 64;

std::size_t SlotsFor(std::size_t Count, std::size_t Start)
{
    std::size_t slots = std::max(Start, kFirstSlots);
    while (slots < 2 * Count) slots *= 2;
    return slots;
}

}  // namespace

void NoCaseIndex::Reset(std::size_t Count)
{
    mCount = 0;
    const std::size_t slots = SlotsFor(Count, mSlots.size());
    if (slots != mSlots.size()) {
        mSlots.assign(slots, Slot{});
        mMask = slots - 1;
    } else {
        std::fill(mSlots.begin(), mSlots.end(), Slot{});
    }
}

void NoCaseIndex::Release()
{
    mSlots.clear();
    mSlots.shrink_to_fit();
    mSlots.assign(kFirstSlots, Slot{});
    mMask = kFirstSlots - 1;
    mCount = 0;
}

void NoCaseIndex::Reserve(std::size_t Count)
{
    const std::size_t slots = SlotsFor(Count, mSlots.size());
    if (slots != mSlots.size()) Resize(slots);
}

void NoCaseIndex::Resize(std::size_t Slots)
{
    std::vector<Slot> old(Slots);
    old.swap(mSlots);
    mMask = Slots - 1;
    for (const Slot& slot : old) {
        if (slot.Free()) continue;
        std::size_t i = slot.Tag & mMask;
        while (!mSlots[i].Free()) i = (i + 1) & mMask;
        mSlots[i] = slot;
    }
}

}  // namespace qarn
