// "Line" & LineNumber: the label of a block-opening line, which the first pass declares as a
// symbol and the generators jump to. The text lives in the object (read it while it lives), so
// making it takes no allocation.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace qarn {

class LineLabelText {
public:
    explicit LineLabelText(int LineNumber)
    {
        std::memcpy(mText, "Line", 4);
        const char* end = std::to_chars(mText + 4, mText + sizeof mText, LineNumber).ptr;
        mSize = static_cast<std::size_t>(end - mText);
    }
    LineLabelText(const LineLabelText&) = delete;
    LineLabelText& operator=(const LineLabelText&) = delete;
    std::string_view str() const { return {mText, mSize}; }
    operator std::string_view() const { return str(); }

private:
    char mText[16];  // "Line" and up to eleven characters of a number
    std::size_t mSize = 0;
};

}  // namespace qarn
