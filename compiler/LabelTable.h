// The label table's store: label text (compared without regard to case) to address, open
// addressed in one array. The labels are the object lines' own shared texts, so an entry
// costs no copy of its text, and a lookup with the very text of a label compares no characters.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compiler/SharedText.h"

namespace qarn {

class LabelTable {
 public:
  void Clear();
  // Adds Label with Address; false (and nothing changes) when the label is there already.
  bool Insert(const SharedText& Label, int Address);
  // The label's address, nullptr when it is not there.
  const int* Find(std::string_view Label) const;
  const int* Find(const SharedText& Label) const;
  std::size_t size() const { return mCount; }

 private:
  struct Entry {
    SharedText Label;
    std::size_t Hash = 0;
    int Address = 0;
  };
  // The slot holding the label, or the empty slot where it belongs.
  std::size_t Slot(const SharedText* Shared, std::string_view Label, std::size_t Hash) const;
  void Grow();
  std::vector<Entry> mEntries;  // size a power of two, or empty
  std::size_t mCount = 0;
};

}  // namespace qarn
