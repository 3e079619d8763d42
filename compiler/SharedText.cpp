#include "compiler/SharedText.h"

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "compiler/NoCase.h"
#include "compiler/NoCaseWord.h"

namespace qarn {

// Open-addressed table of recent texts. It keeps a reference to each, and starts afresh when
// half full, so it never holds more than a bounded number of texts.
class InternTable {
public:
    ~InternTable() { Clear(); }

    // The table's own reference: it stays valid until the next Find or Clear.
    const SharedText& Find(std::string_view Text)
    {
        if (mSlots.empty()) mSlots.assign(kSlots, SharedText());
        size_t i = Hash(Text) & (kSlots - 1);
        while (!mSlots[i].empty()) {
            if (Same(mSlots[i].str(), Text)) return mSlots[i];
            i = (i + 1) & (kSlots - 1);
        }
        // Made before a restart lets the table's texts go: Text may be a view of one of them.
        SharedText made(Text);
        if (mCount + 1 > kSlots / 2) {
            std::fill(mSlots.begin(), mSlots.end(), SharedText());
            mCount = 0;
            i = Hash(made.str()) & (kSlots - 1);
        }
        mSlots[i] = std::move(made);
        ++mCount;
        return mSlots[i];
    }

    void Clear()
    {
        mSlots.clear();
        mSlots.shrink_to_fit();
        mCount = 0;
    }

private:
    static constexpr size_t kSlots = 16384;  // a power of two
    // Eight bytes a step, multiplied and folded: cheaper than the library's hash for the short
    // names and labels kept here. The last step reads the final eight bytes (overlapping the step
    // before), so a text of up to sixteen bytes takes two loads and no loop.
    static size_t Hash(std::string_view Text)
    {
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const char* p = Text.data();
        const std::size_t size = Text.size();
        std::uint64_t h = size * kMul;
        if (size <= 8) {
            h = Mix(h, LoadShort(p, size));
        } else {
            for (std::size_t at = 0; at + 8 < size; at += 8) h = Mix(h, LoadWord(p + at));
            h = Mix(h, LoadWord(p + size - 8));
        }
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;  // every input bit reaches the low bits
        return static_cast<size_t>(h ^ (h >> 33));
    }
    // Equal texts, compared eight bytes a step (the texts here are short: no library call).
    static bool Same(std::string_view A, std::string_view B)
    {
        if (A.size() != B.size()) return false;
        const char* a = A.data();
        const char* b = B.data();
        std::size_t left = A.size();
        for (; left >= 8; a += 8, b += 8, left -= 8)
            if (LoadWord(a) != LoadWord(b)) return false;
        return left == 0 || LoadShort(a, left) == LoadShort(b, left);
    }
    static std::uint64_t Mix(std::uint64_t H, std::uint64_t Word)
    {
        H = (H ^ Word) * 0x9E3779B97F4A7C15ull;
        return H ^ (H >> 29);
    }
    std::vector<SharedText> mSlots;
    size_t mCount = 0;
};

namespace {
InternTable& Table()
{
    thread_local InternTable table;
    return table;
}
}  // namespace

SharedText::SharedText(std::string_view Text)
{
    if (Text.empty()) return;
    void* memory = ::operator new(sizeof(Block) + Text.size());
    mBlock = new (memory) Block;
    mBlock->Size = Text.size();
    std::memcpy(mBlock->Chars(), Text.data(), Text.size());
}

void SharedText::Free(Block* B)
{
    B->~Block();
    ::operator delete(B);
}

std::size_t SharedText::NoCaseHashValue() const
{
    if (!mBlock) return NoCaseHash{}(std::string_view());
    std::size_t hash = mBlock->Hash.load(std::memory_order_relaxed);
    if (hash == 0) {
        hash = NoCaseHash{}(str()) | 1;  // never 0, the mark of a hash not worked out
        mBlock->Hash.store(hash, std::memory_order_relaxed);
    }
    return hash;
}

namespace {
constinit const SharedText kNoText;
}  // namespace

const SharedText& SharedText::Intern(std::string_view Text)
{
    if (Text.empty()) return kNoText;
    return Table().Find(Text);
}

void SharedText::ForgetInterned()
{
    Table().Clear();
}

}  // namespace qarn
