#include "compiler/TextSlice.h"

#include <algorithm>
#include <ostream>

namespace qarn {

TextSlice::TextSlice(const SharedString& Whole, std::size_t Offset, std::size_t Count) noexcept
    : mWhole(Whole)
{
    const std::size_t start = std::min(Offset, mWhole.size());
    mData = mWhole.data() + start;
    mSize = std::min(Count, mWhole.size() - start);
}

TextSlice::TextSlice(TextSlice&& Other) noexcept
    : mWhole(std::move(Other.mWhole)), mData(Other.mData), mSize(Other.mSize)
{
    Other.mData = "";
    Other.mSize = 0;
}

TextSlice& TextSlice::operator=(TextSlice&& Other) noexcept
{
    if (this != &Other) {
        mWhole = std::move(Other.mWhole);
        mData = Other.mData;
        mSize = Other.mSize;
        Other.mData = "";
        Other.mSize = 0;
    }
    return *this;
}

TextSlice& TextSlice::assign(std::string_view Text)
{
    // A fresh text (Text may view this slice's own characters, so it is copied first).
    SharedString own(Text);
    mWhole = std::move(own);
    mData = mWhole.data();
    mSize = mWhole.size();
    return *this;
}

std::string operator+(const TextSlice& A, std::string_view B) { return JoinTwo(A.view(), B); }

std::string operator+(std::string_view A, const TextSlice& B) { return JoinTwo(A, B.view()); }

std::ostream& operator<<(std::ostream& Out, const TextSlice& Text) { return Out << Text.view(); }

}  // namespace qarn
