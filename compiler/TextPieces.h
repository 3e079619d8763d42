// The pieces of a text as views into it, in order: the first few are kept in place, so the usual
// short list (a statement's or a call's arguments) needs no allocation; more go to a vector.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace qarn {

class TextPieces {
public:
    void push_back(std::string_view Piece)
    {
        if (mSize < kInPlace) {
            mInPlace[mSize] = Piece;
        } else {
            if (mMore.empty()) mMore.assign(mInPlace.begin(), mInPlace.end());
            mMore.push_back(Piece);
        }
        ++mSize;
    }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    std::string_view operator[](std::size_t Pos) const
    {
        return mSize <= kInPlace ? mInPlace[Pos] : mMore[Pos];
    }

private:
    static constexpr std::size_t kInPlace = 8;
    std::array<std::string_view, kInPlace> mInPlace{};
    std::vector<std::string_view> mMore;  // all pieces, once there are more than kInPlace
    std::size_t mSize = 0;
};

}  // namespace qarn
