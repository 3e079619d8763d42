// A piece of a shared text, such as one line of a file's bytes: the lines of a file view the one
// copy of the file instead of each holding a copy of its own. It reads and compares like the
// text it views; a text assigned to it is copied and held by this slice alone. The place and
// length are kept in 32 bits each (the compile loads no file near 4 GB), so a slice is two words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/SharedText.h"

namespace qarn {

class TextSlice {
public:
    TextSlice() noexcept = default;
    // Count characters of Whole from Offset on (as far as Whole reaches); Whole stays alive as
    // long as the slice or a copy of it does.
    TextSlice(const SharedText& Whole, std::size_t Offset, std::size_t Count) noexcept
        : mWhole(Whole)
    {
        const std::size_t size = mWhole.size();
        const std::size_t start = Offset < size ? Offset : size;
        mOffset = static_cast<std::uint32_t>(start);
        mSize = static_cast<std::uint32_t>(Count < size - start ? Count : size - start);
    }
    explicit TextSlice(std::string_view Text) { assign(Text); }
    TextSlice(const TextSlice&) noexcept = default;
    TextSlice(TextSlice&& Other) noexcept
        : mWhole(std::move(Other.mWhole)), mOffset(Other.mOffset), mSize(Other.mSize)
    {
        Other.mOffset = Other.mSize = 0;
    }
    ~TextSlice() = default;

    TextSlice& operator=(const TextSlice&) noexcept = default;
    TextSlice& operator=(TextSlice&& Other) noexcept
    {
        if (this != &Other) {
            mWhole = std::move(Other.mWhole);
            mOffset = Other.mOffset;
            mSize = Other.mSize;
            Other.mOffset = Other.mSize = 0;
        }
        return *this;
    }
    TextSlice& operator=(std::string_view Text) { return assign(Text); }
    TextSlice& operator=(const std::string& Text) { return assign(Text); }
    TextSlice& operator=(const char* Text) { return assign(std::string_view(Text)); }
    // Copies Text into a text of this slice's own.
    TextSlice& assign(std::string_view Text);

    std::string_view view() const noexcept { return {data(), mSize}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    explicit operator std::string() const { return str(); }

    const char* data() const noexcept { return mWhole.data() + mOffset; }
    std::size_t size() const noexcept { return mSize; }
    std::size_t length() const noexcept { return mSize; }
    bool empty() const noexcept { return mSize == 0; }
    char operator[](std::size_t Index) const noexcept { return data()[Index]; }

    friend bool operator==(const TextSlice& A, std::string_view B) noexcept
    {
        return A.view() == B;
    }
    friend bool operator==(const TextSlice& A, const TextSlice& B) noexcept
    {
        return A.view() == B.view();
    }

private:
    SharedText mWhole;  // keeps the viewed characters alive
    std::uint32_t mOffset = 0;
    std::uint32_t mSize = 0;
};

std::string operator+(const TextSlice& A, std::string_view B);
std::string operator+(std::string_view A, const TextSlice& B);
std::ostream& operator<<(std::ostream& Out, const TextSlice& Text);

}  // namespace qarn
