#include "compiler/TextSlice.h"

#include <ostream>

namespace qarn {

TextSlice& TextSlice::assign(std::string_view Text)
{
    // A fresh text (Text may view this slice's own characters, so it is copied first).
    SharedText own(Text);
    mWhole = std::move(own);
    mOffset = 0;
    mSize = static_cast<std::uint32_t>(mWhole.size());
    return *this;
}

std::string operator+(const TextSlice& A, std::string_view B)
{
    return JoinTwo(A.view(), B);
}

std::string operator+(std::string_view A, const TextSlice& B)
{
    return JoinTwo(A, B.view());
}

std::ostream& operator<<(std::ostream& Out, const TextSlice& Text)
{
    return Out << Text.view();
}

}  // namespace qarn
