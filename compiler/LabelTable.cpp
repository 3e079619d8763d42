#include "compiler/LabelTable.h"

#include <algorithm>
#include <cstring>

#include "compiler/NoCase.h"

namespace qarn {

void LabelTable::Clear()
{
    mEntries.clear();
    mIndex.Reset();
}

bool LabelTable::SameLabel(std::string_view Stored, std::string_view Label)
{
    return Stored == Label || EqualsNoCase(Stored, Label);  // mostly written alike
}

LabelTable::Entry LabelTable::MakeEntry(const SharedText& Label, int Address)
{
    Entry e{Label, Address};
    const std::size_t head = std::min(Label.size(), kHead);
    e.Size = static_cast<std::uint8_t>(Label.size() > kHead ? kHead + 1 : Label.size());
    std::memcpy(e.Head, Label.data(), head);
    return e;
}

bool LabelTable::Holds(const Entry& E, std::string_view Label)
{
    if (E.Size <= kHead) return E.Size == Label.size() && SameLabel({E.Head, E.Size}, Label);
    // A longer label: its block is read only when the first characters agree.
    return Label.size() > kHead && SameLabel({E.Head, kHead}, Label.substr(0, kHead)) &&
           SameLabel(E.Label.str(), Label);
}

void LabelTable::Reserve(std::size_t Count)
{
    mEntries.reserve(Count);
    mIndex.Reserve(Count);
}

bool LabelTable::Insert(const SharedText& Label, int Address)
{
    if (Label.empty()) return false;
    const std::uint64_t hash = Label.NoCaseHashValue();
    const std::size_t slot = Slot(&Label, Label.str(), hash);
    if (!mIndex[slot].Free()) return false;
    Label.SetLabelNote(static_cast<std::uint32_t>(mEntries.size() + 1));
    mIndex.Fill(slot, hash, mEntries.size());
    mEntries.push_back(MakeEntry(Label, Address));
    return true;
}

const int* LabelTable::Find(std::string_view Label) const
{
    if (mEntries.empty() || Label.empty()) return nullptr;
    return At(Slot(nullptr, Label, HashNoCase(Label)));
}

}  // namespace qarn
