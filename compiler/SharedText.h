// The one shared text: an immutable text held by reference, so copies point at one block and a
// text that many holders carry is stored once (the lines of one file share its file and folder
// names, the lines of one routine its name, object lines their labels and names). A new value
// given to one holder changes that holder only. An empty text needs no block. Intern hands out
// the thread's earlier block for a text it has seen recently, so repeated texts cost no
// allocation. It reads, compares and joins like a string (its characters end with a NUL).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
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

    // A new text for this holder only, the other holders keep theirs; an equal text stays shared.
    SharedText& operator=(std::string_view Text)
    {
        if (Text != str()) *this = SharedText(Text);
        return *this;
    }
    SharedText& operator=(const std::string& Text) { return *this = std::string_view(Text); }
    SharedText& operator=(const char* Text) { return *this = std::string_view(Text); }

    std::string_view str() const
    {
        return mBlock ? std::string_view(mBlock->Chars(), mBlock->Size) : std::string_view();
    }
    operator std::string_view() const { return str(); }
    // The characters, followed by a NUL.
    const char* c_str() const { return mBlock ? mBlock->Chars() : ""; }
    const char* data() const { return c_str(); }
    std::size_t size() const { return mBlock ? mBlock->Size : 0; }
    std::size_t length() const { return size(); }
    char operator[](std::size_t Index) const { return c_str()[Index]; }
    char front() const { return c_str()[0]; }
    char back() const { return c_str()[size() - 1]; }
    bool empty() const { return !mBlock; }
    friend bool operator==(const SharedText& A, const SharedText& B)
    {
        return A.mBlock == B.mBlock || A.str() == B.str();
    }
    friend bool operator==(const SharedText& A, std::string_view B) { return A.str() == B; }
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

// A followed by B, in one allocation.
std::string JoinTwo(std::string_view A, std::string_view B);

std::string operator+(const SharedText& A, std::string_view B);
std::string operator+(std::string_view A, const SharedText& B);
std::string operator+(const SharedText& A, const SharedText& B);
std::string operator+(const SharedText& A, char B);
std::string operator+(char A, const SharedText& B);
std::ostream& operator<<(std::ostream& Out, const SharedText& Text);

}  // namespace qarn
