// An immutable text shared by reference: copies point at one block, so a name or comment that
// many object lines carry is stored once. An empty text needs no block. Intern hands out the
// thread's earlier block for a text it has seen recently, so repeated texts cost no allocation.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace qarn {

class SharedText {
public:
    SharedText() = default;
    explicit SharedText(std::string_view Text);
    SharedText(const SharedText& Other) noexcept : mBlock(Other.mBlock) { AddRef(); }
    SharedText(SharedText&& Other) noexcept : mBlock(std::exchange(Other.mBlock, nullptr)) {}
    SharedText& operator=(const SharedText& Other) noexcept
    {
        SharedText copy(Other);
        std::swap(mBlock, copy.mBlock);
        return *this;
    }
    SharedText& operator=(SharedText&& Other) noexcept
    {
        if (this != &Other) {
            Release();
            mBlock = std::exchange(Other.mBlock, nullptr);
        }
        return *this;
    }
    ~SharedText() { Release(); }

    std::string_view str() const
    {
        return mBlock ? std::string_view(mBlock->Chars(), mBlock->Size) : std::string_view();
    }
    operator std::string_view() const { return str(); }
    bool empty() const { return !mBlock; }
    // Whether both share one block (equal texts may still live in two).
    bool SameBlock(const SharedText& Other) const { return mBlock == Other.mBlock; }

    // The case-insensitive hash of the text (NoCaseHash), worked out once per block.
    std::size_t NoCaseHashValue() const;

    // The label table's note on the text's block: the entry + 1 that holds this very text, so
    // a lookup with a text that shares the block needs no hashing; 0 for none. It may be left
    // from an earlier table, so the table checks the entry before it trusts the note.
    std::uint32_t LabelNote() const
    {
        return mBlock ? mBlock->LabelNote.load(std::memory_order_relaxed) : 0;
    }
    void SetLabelNote(std::uint32_t Note) const
    {
        if (mBlock) mBlock->LabelNote.store(Note, std::memory_order_relaxed);
    }

    // Text from the thread's table of recent texts, added to it when new. The reference is the
    // table's: copy it before the next Intern or ForgetInterned.
    static const SharedText& Intern(std::string_view Text);
    // Empties the thread's table; texts still in use keep their blocks.
    static void ForgetInterned();

private:
    // The characters follow the block in the same allocation.
    struct Block {
        std::atomic<int> Refs{1};
        mutable std::atomic<std::uint32_t> LabelNote{0};  // in the room the count leaves
        mutable std::atomic<std::size_t> Hash{0};         // 0: not worked out yet
        std::size_t Size = 0;
        const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
    };
    void AddRef() const
    {
        if (mBlock) mBlock->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release()
    {
        if (mBlock && mBlock->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(mBlock);
        mBlock = nullptr;
    }
    static void Free(Block* B);
    friend class InternTable;
    Block* mBlock = nullptr;
};

}  // namespace qarn
