#include "compiler/LabelTable.h"

#include <utility>

#include "compiler/NoCase.h"

namespace qarn {

void LabelTable::Clear() {
  mEntries.clear();
  mCount = 0;
}

// The slot holding Label, or the empty slot where it belongs.
std::size_t LabelTable::Slot(std::string_view Label) const {
  const std::size_t mask = mEntries.size() - 1;
  std::size_t i = NoCaseHash{}(Label) & mask;
  while (!mEntries[i].Label.empty() && !EqualsNoCase(mEntries[i].Label.str(), Label))
    i = (i + 1) & mask;
  return i;
}

void LabelTable::Grow() {
  std::vector<Entry> old = std::move(mEntries);
  mEntries.clear();
  mEntries.resize(old.empty() ? 64 : old.size() * 2);
  for (Entry& e : old)
    if (!e.Label.empty()) mEntries[Slot(e.Label.str())] = std::move(e);
}

bool LabelTable::Insert(const SharedText& Label, int Address) {
  if (Label.empty()) return false;
  if (2 * (mCount + 1) > mEntries.size()) Grow();
  Entry& e = mEntries[Slot(Label.str())];
  if (!e.Label.empty()) return false;
  e.Label = Label;
  e.Address = Address;
  ++mCount;
  return true;
}

const int* LabelTable::Find(std::string_view Label) const {
  if (mEntries.empty() || Label.empty()) return nullptr;
  const Entry& e = mEntries[Slot(Label)];
  return e.Label.empty() ? nullptr : &e.Address;
}

}  // namespace qarn
