#include "compiler/LabelTable.h"

#include "compiler/NoCase.h"

namespace qarn {

void LabelTable::Clear()
{
    mEntries.clear();
    mIndex.Reset();
}

bool LabelTable::SameLabel(const SharedText& Stored, std::string_view Label)
{
    const std::string_view text = Stored.str();
    return text == Label || EqualsNoCase(text, Label);  // mostly written alike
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
    mEntries.push_back({Label, Address});
    return true;
}

const int* LabelTable::Find(std::string_view Label) const
{
    if (mEntries.empty() || Label.empty()) return nullptr;
    return At(Slot(nullptr, Label, HashNoCase(Label)));
}

}  // namespace qarn
