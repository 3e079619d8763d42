#include "compiler/LabelTable.h"

#include <utility>

#include "compiler/NoCase.h"

namespace qarn {

void LabelTable::Clear() {
  mEntries.clear();
  mCount = 0;
}

std::size_t LabelTable::Slot(const SharedText* Shared, std::string_view Label,
                             std::size_t Hash) const {
  const std::size_t mask = mEntries.size() - 1;
  std::size_t i = Hash & mask;
  for (;; i = (i + 1) & mask) {
    const Entry& e = mEntries[i];
    if (e.Label.empty()) return i;
    if (e.Hash != Hash) continue;
    if (Shared && e.Label.SameBlock(*Shared)) return i;
    const std::string_view text = e.Label.str();
    if (text == Label || EqualsNoCase(text, Label)) return i;  // mostly written alike
  }
}

void LabelTable::Grow() {
  std::vector<Entry> old = std::move(mEntries);
  mEntries.clear();
  mEntries.resize(old.empty() ? 64 : old.size() * 2);
  for (Entry& e : old)
    if (!e.Label.empty()) mEntries[Slot(&e.Label, e.Label.str(), e.Hash)] = std::move(e);
}

bool LabelTable::Insert(const SharedText& Label, int Address) {
  if (Label.empty()) return false;
  if (2 * (mCount + 1) > mEntries.size()) Grow();
  const std::size_t hash = Label.NoCaseHashValue();
  Entry& e = mEntries[Slot(&Label, Label.str(), hash)];
  if (!e.Label.empty()) return false;
  e.Label = Label;
  e.Hash = hash;
  e.Address = Address;
  ++mCount;
  return true;
}

const int* LabelTable::Find(std::string_view Label) const {
  if (mEntries.empty() || Label.empty()) return nullptr;
  const Entry& e = mEntries[Slot(nullptr, Label, NoCaseHash{}(Label) | 1)];
  return e.Label.empty() ? nullptr : &e.Address;
}

const int* LabelTable::Find(const SharedText& Label) const {
  if (mEntries.empty() || Label.empty()) return nullptr;
  const Entry& e = mEntries[Slot(&Label, Label.str(), Label.NoCaseHashValue())];
  return e.Label.empty() ? nullptr : &e.Address;
}

}  // namespace qarn
