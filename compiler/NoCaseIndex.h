// The one lookup index of the compiler: texts compared without regard to case (or, for the
// interning, as they are) found by their hash in one open-addressed array. The index keeps no
// texts: a slot holds the high half of a text's hash and the position + 1 of its entry in the
// owner's own list (with one flag bit the owner may use), so a slot is eight bytes and the index
// of a large program stays small enough for the cache. The owner compares the text of an entry
// whose half hash matches; the table is kept at most half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qarn {

class NoCaseIndex {
public:
    struct Slot {
        std::uint32_t Tag = 0;    // the hash's high half, whose low bits also give its home
        std::uint32_t Entry = 0;  // position + 1 (0 for a free slot), flag in the top bit
        static constexpr std::uint32_t kFlag = std::uint32_t{1} << 31;
        std::size_t Position() const { return Entry & ~kFlag; }
        bool Flagged() const { return (Entry & kFlag) != 0; }
        bool Free() const { return Entry == 0; }
    };

    NoCaseIndex() { Reset(); }

    static std::uint32_t TagOf(std::uint64_t Hash)
    {
        return static_cast<std::uint32_t>(Hash >> 32);
    }

    // Empties the index, keeping the room of the last run (the next run of the program fills it
    // again), with at least room for Count entries.
    void Reset(std::size_t Count = 0);
    // Lets the index and its room go.
    void Release();
    // Room for Count entries, so that adding them never grows the index.
    void Reserve(std::size_t Count);

    // The slot whose entry IsEntry(slot) takes for the text hashed to Hash, or the free slot
    // where that text belongs. IsEntry is asked only about slots of the same half hash.
    template <class IsEntryFn>
    std::size_t Find(std::uint64_t Hash, IsEntryFn&& IsEntry) const
    {
        const std::uint32_t tag = TagOf(Hash);
        for (std::size_t i = tag & mMask;; i = (i + 1) & mMask) {
            const Slot& slot = mSlots[i];
            if (slot.Free()) return i;
            if (slot.Tag == tag && IsEntry(slot)) return i;
        }
    }
    const Slot& operator[](std::size_t SlotNo) const { return mSlots[SlotNo]; }

    // Fills the free slot SlotNo (from Find with the same Hash) with Position; the index may grow,
    // which moves its slots.
    void Fill(std::size_t SlotNo, std::uint64_t Hash, std::size_t Position, bool Flag = false)
    {
        mSlots[SlotNo] = Make(Hash, Position, Flag);
        if (2 * ++mCount > mSlots.size()) Grow();
    }
    // Adds Position under Hash, without looking for the text first.
    void Add(std::uint64_t Hash, std::size_t Position, bool Flag = false)
    {
        Fill(Find(Hash, [](const Slot&) { return false; }), Hash, Position, Flag);
    }

    std::size_t size() const { return mCount; }
    std::size_t Slots() const { return mSlots.size(); }

private:
    static Slot Make(std::uint64_t Hash, std::size_t Position, bool Flag)
    {
        return {TagOf(Hash), static_cast<std::uint32_t>(Position + 1) | (Flag ? Slot::kFlag : 0)};
    }
    void Resize(std::size_t Slots);
    void Grow() { Resize(2 * mSlots.size()); }

    std::vector<Slot> mSlots;  // size a power of two
    std::size_t mMask = 0;     // the size less one
    std::size_t mCount = 0;
};

}  // namespace qarn
