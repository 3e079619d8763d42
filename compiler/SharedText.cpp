#include "compiler/SharedText.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <new>
#include <vector>

#include "compiler/NoCase.h"
#include "compiler/NoCaseIndex.h"
#include "compiler/NoCaseWord.h"

namespace qarn {

// The table of recent texts: the texts in the order they came, found through the one lookup
// index by their case-insensitive hash (which each new block keeps, so the label table need not
// work it out again) and compared as they are. It keeps a reference to each, and starts afresh
// when it holds kTexts, so it never holds more than a bounded number of texts.
class InternTable {
public:
    // The table's own reference: it stays valid until the next Find or Clear.
    const SharedText& Find(std::string_view Text)
    {
        if (mTexts.capacity() == 0) {  // the room is taken at the first text
            mTexts.reserve(kTexts);
            mIndex.Reserve(kTexts);
        }
        const std::uint64_t hash = HashNoCase(Text);
        std::size_t slot = mIndex.Find(hash, [&](const NoCaseIndex::Slot& Slot) {
            return Same(mTexts[Slot.Position() - 1].str(), Text);
        });
        if (!mIndex[slot].Free()) return mTexts[mIndex[slot].Position() - 1];
        // Made before a restart lets the table's texts go: Text may be a view of one of them.
        SharedText made(Text);
        made.mBlock->Hash.store(hash | 1, std::memory_order_relaxed);
        if (mTexts.size() == kTexts) {
            mTexts.clear();
            mIndex.Reset(kTexts);
            slot = mIndex.Find(hash, [](const NoCaseIndex::Slot&) { return false; });
        }
        mIndex.Fill(slot, hash, mTexts.size());
        mTexts.push_back(std::move(made));
        return mTexts.back();
    }

    void Clear()
    {
        mTexts.clear();
        mTexts.shrink_to_fit();
        mIndex.Release();
    }

private:
    static constexpr std::size_t kTexts = 8192;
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
    std::vector<SharedText> mTexts;  // reserved for kTexts: a reference stays put while it grows
    NoCaseIndex mIndex;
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
    void* memory = ::operator new(sizeof(Block) + Text.size() + 1);
    mBlock = new (memory) Block;
    mBlock->Size = Text.size();
    std::memcpy(mBlock->Chars(), Text.data(), Text.size());
    mBlock->Chars()[Text.size()] = '\0';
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

std::string JoinTwo(std::string_view A, std::string_view B)
{
    std::string out;
    out.reserve(A.size() + B.size());
    return out.append(A).append(B);
}

std::string operator+(const SharedText& A, std::string_view B)
{
    return JoinTwo(A.str(), B);
}

std::string operator+(std::string_view A, const SharedText& B)
{
    return JoinTwo(A, B.str());
}

std::string operator+(const SharedText& A, const SharedText& B)
{
    return JoinTwo(A.str(), B.str());
}

std::string operator+(const SharedText& A, char B)
{
    return JoinTwo(A.str(), std::string_view(&B, 1));
}

std::string operator+(char A, const SharedText& B)
{
    return JoinTwo(std::string_view(&A, 1), B.str());
}

std::ostream& operator<<(std::ostream& Out, const SharedText& Text)
{
    return Out << Text.str();
}

}  // namespace qarn
