// The label table's store: label text (compared without regard to case) to address, the labels
// in the order they came and found through the one lookup index. The labels are the object
// lines' own shared texts, so an entry costs no copy of its text, and a lookup with the very
// text of a label compares no characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/NoCaseIndex.h"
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
        if (mEntries.empty() || Label.empty()) return nullptr;
        const std::uint32_t note = Label.LabelNote();
        if (note != 0 && note <= mEntries.size() && mEntries[note - 1].Label.SameBlock(Label))
            return &mEntries[note - 1].Address;
        return At(Slot(&Label, Label.str(), Label.NoCaseHashValue()));
    }
    std::size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        SharedText Label;
        int Address = 0;
    };
    // The slot of the label's entry, or the free slot where it belongs. A label found by its own
    // shared text, the usual case, is settled on the first entry of its hash.
    std::size_t Slot(const SharedText* Shared, std::string_view Label, std::uint64_t Hash) const
    {
        return mIndex.Find(Hash, [&](const NoCaseIndex::Slot& S) {
            const SharedText& stored = mEntries[S.Position() - 1].Label;
            return (Shared && stored.SameBlock(*Shared)) || SameLabel(stored, Label);
        });
    }
    const int* At(std::size_t SlotNo) const
    {
        const NoCaseIndex::Slot& slot = mIndex[SlotNo];
        return slot.Free() ? nullptr : &mEntries[slot.Position() - 1].Address;
    }
    static bool SameLabel(const SharedText& Stored, std::string_view Label);
    // The labels in the order they came: an entry's place + 1 is the note on its text's block.
    std::vector<Entry> mEntries;
    NoCaseIndex mIndex;
};

}  // namespace qarn
