#include "compiler/SharedText.h"

#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "compiler/NoCase.h"

namespace qarn {

// Open-addressed table of recent texts. It keeps a reference to each, and starts afresh when
// half full, so it never holds more than a bounded number of texts.
class InternTable {
 public:
  ~InternTable() { Clear(); }

  SharedText Find(std::string_view Text) {
    if (!mLast.empty() && mLast.str() == Text) return mLast;
    if (mSlots.empty()) mSlots.assign(kSlots, SharedText());
    size_t i = std::hash<std::string_view>{}(Text) & (kSlots - 1);
    while (!mSlots[i].empty()) {
      if (mSlots[i].str() == Text) return mLast = mSlots[i];
      i = (i + 1) & (kSlots - 1);
    }
    if (mCount + 1 > kSlots / 2) {
      Clear();
      mSlots.assign(kSlots, SharedText());
      i = std::hash<std::string_view>{}(Text) & (kSlots - 1);
    }
    mSlots[i] = SharedText(Text);
    ++mCount;
    return mLast = mSlots[i];
  }

  void Clear() {
    mSlots.clear();
    mSlots.shrink_to_fit();
    mLast = SharedText();
    mCount = 0;
  }

 private:
  static constexpr size_t kSlots = 16384;  // a power of two
  std::vector<SharedText> mSlots;
  SharedText mLast;
  size_t mCount = 0;
};

namespace {
InternTable& Table() {
  thread_local InternTable table;
  return table;
}
}  // namespace

SharedText::SharedText(std::string_view Text) {
  if (Text.empty()) return;
  void* memory = ::operator new(sizeof(Block) + Text.size());
  mBlock = new (memory) Block;
  mBlock->Size = Text.size();
  std::memcpy(mBlock->Chars(), Text.data(), Text.size());
}

void SharedText::Free(Block* B) {
  B->~Block();
  ::operator delete(B);
}

std::size_t SharedText::NoCaseHashValue() const {
  if (!mBlock) return NoCaseHash{}(std::string_view());
  std::size_t hash = mBlock->Hash.load(std::memory_order_relaxed);
  if (hash == 0) {
    hash = NoCaseHash{}(str()) | 1;  // never 0, the mark of a hash not worked out
    mBlock->Hash.store(hash, std::memory_order_relaxed);
  }
  return hash;
}

SharedText SharedText::Intern(std::string_view Text) {
  if (Text.empty()) return SharedText();
  return Table().Find(Text);
}

void SharedText::ForgetInterned() { Table().Clear(); }

}  // namespace qarn
