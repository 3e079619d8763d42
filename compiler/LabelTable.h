// The label table's store: label text (compared without regard to case) to address, open
// addressed in one array. The labels are the object lines' own shared texts, so an entry
// costs no copy of its text, and a lookup with the very text of a label compares no characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/SharedText.h"

namespace qarn {

class LabelTable {
public:
    void Clear();
    // Makes room for Count labels, so that inserting them never grows the table.
    void Reserve(std::size_t Count);
    // Adds Label with Address; false (and nothing changes) when the label is there already.
    bool Insert(const SharedText& Label, int Address);
    // The label's address, nullptr when it is not there.
    const int* Find(std::string_view Label) const;
    // A label that shares its text block with a label of the table (object lines made near
    // each other share their interned texts) is found from the note on the block, without
    // hashing or probing.
    const int* Find(const SharedText& Label) const
    {
        if (mCount == 0 || Label.empty()) return nullptr;
        const std::uint32_t note = Label.LabelNote();
        if (note != 0 && note <= mEntries.size() && mEntries[note - 1].Label.SameBlock(Label))
            return &mEntries[note - 1].Address;
        const Entry& e = mEntries[Slot(&Label, Label.str(), Label.NoCaseHashValue())];
        return e.Label.empty() ? nullptr : &e.Address;
    }
    std::size_t size() const { return mCount; }

private:
    struct Entry {
        SharedText Label;
        std::uint32_t Hash = 0;  // the label's hash, its low 32 bits
        int Address = 0;
    };
    // The slot holding the label, or the empty slot where it belongs. A label found by its own
    // shared text, the usual case, is settled on the first entry of its hash.
    std::size_t Slot(const SharedText* Shared, std::string_view Label, std::size_t Hash) const
    {
        const std::uint32_t low = static_cast<std::uint32_t>(Hash);
        for (std::size_t i = Home(low);; i = (i + 1) & mMask) {
            const Entry& e = mEntries[i];
            if (e.Label.empty()) return i;
            if (e.Hash == low &&
                ((Shared && e.Label.SameBlock(*Shared)) || SameLabel(e.Label, Label)))
                return i;
        }
    }
    // The first slot to try: the hash's bits spread by a multiplication and the top ones taken, so
    // labels that differ in their last characters only still start far apart.
    std::size_t Home(std::uint32_t Hash) const
    {
        return static_cast<std::size_t>((Hash * 0x9E3779B97F4A7C15ull) >> mShift);
    }
    static bool SameLabel(const SharedText& Stored, std::string_view Label);
    void Resize(std::size_t Slots);
    std::vector<Entry> mEntries;  // size a power of two, or empty
    std::size_t mMask = 0;        // the size less one
    int mShift = 63;              // 64 less the number of bits of a slot number
    std::size_t mCount = 0;
};

}  // namespace qarn
