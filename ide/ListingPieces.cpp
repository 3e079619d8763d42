#include "ide/ListingPieces.h"

#include <cstring>

namespace qarn {

namespace {
std::uint64_t Load8(const char* P)
{
    std::uint64_t Word;
    std::memcpy(&Word, P, sizeof Word);
    return Word;
}

std::uint64_t Load4(const char* P)
{
    std::uint32_t Word;
    std::memcpy(&Word, P, sizeof Word);
    return Word;
}

std::uint64_t Mix(std::uint64_t H, std::uint64_t Word)
{
    H = (H ^ Word) * 0x9E3779B97F4A7C15ull;
    return H ^ (H >> 29);
}
}  // namespace

// Eight bytes at a step and the last (overlapping) eight; two overlapping fours for a piece of
// four to seven bytes; a piece of three byte by byte.
std::uint32_t ListingPieces::Hash(std::string_view Piece)
{
    const char* P = Piece.data();
    const std::size_t Size = Piece.size();
    std::uint64_t H = Size * 0xC2B2AE3D27D4EB4Full;
    if (Size >= 8) {
        for (std::size_t i = 0; i + 8 < Size; i += 8) H = Mix(H, Load8(P + i));
        H = Mix(H, Load8(P + Size - 8));
    } else if (Size >= 4) {
        H = Mix(H, Load4(P) | Load4(P + Size - 4) << 32);
    } else {
        for (std::size_t i = 0; i < Size; ++i) H = Mix(H, static_cast<unsigned char>(P[i]));
    }
    return static_cast<std::uint32_t>(H ^ (H >> 32));
}

std::string_view ListingPieces::Piece(std::uint32_t Number) const
{
    const std::uint32_t Offset = mOffsets[Number];
    const unsigned char* At = mBlocks[Offset >> kBlockBits].get() + (Offset & (kBlockBytes - 1));
    return {reinterpret_cast<const char*>(At + 1), At[0]};
}

namespace {
// The same bytes, for the short pieces a listing has: eight bytes at a step.
bool SameBytes(const char* A, const char* B, std::size_t Size)
{
    for (; Size >= 8; A += 8, B += 8, Size -= 8)
        if (Load8(A) != Load8(B)) return false;
    for (; Size > 0; --Size)
        if (*A++ != *B++) return false;
    return true;
}
}  // namespace

std::int64_t ListingPieces::Number(std::string_view Piece)
{
    if (2 * (mOffsets.size() + 1) > mSlots.size()) Grow();
    const std::uint32_t H = Hash(Piece);
    const std::size_t Mask = mSlots.size() - 1;
    for (std::size_t Slot = H & Mask;; Slot = (Slot + 1) & Mask) {
        const std::uint64_t Taken = mSlots[Slot];
        if (Taken == 0) {
            if (mOffsets.size() >= kMostPieces) return -1;
            const std::uint32_t New = Store(Piece);
            mSlots[Slot] = (std::uint64_t(New) + 1) << 32 | H;
            return New;
        }
        if (static_cast<std::uint32_t>(Taken) != H) continue;
        const auto Number = static_cast<std::uint32_t>(Taken >> 32) - 1;
        const std::string_view Kept = this->Piece(Number);
        if (Kept.size() == Piece.size() && SameBytes(Kept.data(), Piece.data(), Piece.size()))
            return Number;
    }
}

// A piece is kept as its length in one byte and its bytes, in blocks that never move.
std::uint32_t ListingPieces::Store(std::string_view Piece)
{
    const std::size_t Bytes = Piece.size() + 1;
    if (mBlockUsed + Bytes > kBlockBytes) {
        mBlocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(kBlockBytes));
        mBlockUsed = 0;
    }
    unsigned char* At = mBlocks.back().get() + mBlockUsed;
    At[0] = static_cast<unsigned char>(Piece.size());
    std::memcpy(At + 1, Piece.data(), Piece.size());
    mOffsets.push_back(
        static_cast<std::uint32_t>(((mBlocks.size() - 1) << kBlockBits) | mBlockUsed));
    mBlockUsed += Bytes;
    return static_cast<std::uint32_t>(mOffsets.size() - 1);
}

// Twice the slots (at first 1024), every piece placed again by the hash its slot keeps.
void ListingPieces::Grow()
{
    std::vector<std::uint64_t> Slots(mSlots.empty() ? 1024 : 2 * mSlots.size(), 0);
    const std::size_t Mask = Slots.size() - 1;
    for (const std::uint64_t Taken : mSlots) {
        if (Taken == 0) continue;
        std::size_t Slot = static_cast<std::uint32_t>(Taken) & Mask;
        while (Slots[Slot] != 0) Slot = (Slot + 1) & Mask;
        Slots[Slot] = Taken;
    }
    mSlots = std::move(Slots);
}

void ListingPieces::PutNumber(std::uint32_t Number, char*& Out)
{
    while (Number >= 0x80) {
        *Out++ = static_cast<char>(0x80 | (Number & 0x7F));
        Number >>= 7;
    }
    *Out++ = static_cast<char>(Number);
}

std::uint32_t ListingPieces::GetNumber(const char*& In)
{
    std::uint32_t Number = 0;
    for (unsigned Shift = 0;; Shift += 7) {
        const auto Byte = static_cast<unsigned char>(*In++);
        Number |= static_cast<std::uint32_t>(Byte & 0x7F) << Shift;
        if (Byte < 0x80) return Number;
    }
}

}  // namespace qarn
