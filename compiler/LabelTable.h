// The label table's store: label text (compared without regard to case) to address, the labels
// in the order they came and found through the one lookup index. The labels are the object
// lines' own shared texts, and a lookup with the very text of a label compares no characters.
// An entry keeps the first characters of its label beside it, so a lookup with another text
// compares them without reading the label's block; a text found that way is noted on its own
// block, so the next lookup with it goes straight to its entry.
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
    // A label whose text block carries the note of an entry that holds its text (a label's
    // own block, or a text found before) is found without hashing or probing. A note may be
    // left from an earlier table: the entry is checked before it is trusted.
    const int* Find(const SharedText& Label) const
    {
        if (mEntries.empty() || Label.empty()) return nullptr;
        const std::uint32_t note = Label.LabelNote();
        if (note != 0 && note <= mEntries.size()) {
            const Entry& noted = mEntries[note - 1];
            if (noted.Label.SameBlock(Label) || Holds(noted, Label.str())) return &noted.Address;
        }
        const std::size_t slot = Slot(&Label, Label.str(), Label.NoCaseHashValue());
        if (mIndex[slot].Free()) return nullptr;
        Label.SetLabelNote(static_cast<std::uint32_t>(mIndex[slot].Position()));
        return &mEntries[mIndex[slot].Position() - 1].Address;
    }
    std::size_t size() const { return mEntries.size(); }

private:
    // The characters of a label an entry keeps beside it: an entry is 32 bytes.
    static constexpr std::size_t kHead = 19;
    struct Entry {
        SharedText Label;
        int Address = 0;
        std::uint8_t Size = 0;  // the label's length, kHead + 1 for any longer one
        char Head[kHead] = {};  // its first characters
    };
    static Entry MakeEntry(const SharedText& Label, int Address);
    // Whether the entry's label reads as Label, without regard to case.
    static bool Holds(const Entry& E, std::string_view Label);
    // The slot of the label's entry, or the free slot where it belongs. A label found by its own
    // shared text, the usual case, is settled on the first entry of its hash.
    std::size_t Slot(const SharedText* Shared, std::string_view Label, std::uint64_t Hash) const
    {
        return mIndex.Find(Hash, [&](const NoCaseIndex::Slot& S) {
            const Entry& stored = mEntries[S.Position() - 1];
            return (Shared && stored.Label.SameBlock(*Shared)) || Holds(stored, Label);
        });
    }
    const int* At(std::size_t SlotNo) const
    {
        const NoCaseIndex::Slot& slot = mIndex[SlotNo];
        return slot.Free() ? nullptr : &mEntries[slot.Position() - 1].Address;
    }
    static bool SameLabel(std::string_view Stored, std::string_view Label);
    // The labels in the order they came: an entry's place + 1 is the note on its text's block.
    std::vector<Entry> mEntries;
    NoCaseIndex mIndex;
};

}  // namespace qarn
