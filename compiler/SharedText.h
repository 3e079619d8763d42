// An immutable text shared by reference: copies point at one block, so a name or comment that
// many object lines carry is stored once. An empty text needs no block. Intern hands out the
// thread's earlier block for a text it has seen recently, so repeated texts cost no allocation.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace qarn {

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string_view Text);
  SharedText(const SharedText& Other) noexcept : mBlock(Other.mBlock) { AddRef(); }
  SharedText(SharedText&& Other) noexcept : mBlock(std::exchange(Other.mBlock, nullptr)) {}
  SharedText& operator=(const SharedText& Other) noexcept {
    SharedText copy(Other);
    std::swap(mBlock, copy.mBlock);
    return *this;
  }
  SharedText& operator=(SharedText&& Other) noexcept {
    if (this != &Other) {
      Release();
      mBlock = std::exchange(Other.mBlock, nullptr);
    }
    return *this;
  }
  ~SharedText() { Release(); }

  const std::string& str() const { return mBlock ? mBlock->Text : None(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return !mBlock; }
  // Whether both share one block (equal texts may still live in two).
  bool SameBlock(const SharedText& Other) const { return mBlock == Other.mBlock; }

  // The case-insensitive hash of the text (NoCaseHash), worked out once per block.
  std::size_t NoCaseHashValue() const;

  // Text from the thread's table of recent texts, added to it when new.
  static SharedText Intern(std::string_view Text);
  // Empties the thread's table; texts still in use keep their blocks.
  static void ForgetInterned();

 private:
  struct Block {
    std::atomic<int> Refs{1};
    mutable std::atomic<std::size_t> Hash{0};  // 0: not worked out yet
    std::string Text;
  };
  void AddRef() const {
    if (mBlock) mBlock->Refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (mBlock && mBlock->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete mBlock;
    mBlock = nullptr;
  }
  static const std::string& None();
  friend class InternTable;
  Block* mBlock = nullptr;
};

}  // namespace qarn
