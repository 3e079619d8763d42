// The pieces of text a listing repeats on many lines (opcode names and argument symbols), each
// kept once: a line of the listing refers to a piece by its number. Numbers are given in the order
// the pieces first come, so the opcode names, which come first and most often, get the smallest.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qarn {

class ListingPieces {
public:
    // Pieces outside these lengths are not kept: a shorter one takes less room as it is, a
    // longer one has its length kept in one byte.
    static constexpr std::size_t kShortest = 3;
    static constexpr std::size_t kLongest = 255;
    // The numbers a piece can have (three bytes of seven bits each).
    static constexpr std::uint32_t kMostPieces = std::uint32_t(1) << 21;

    // The number of Piece (kShortest to kLongest bytes), kept now when it is new; -1 when no
    // more pieces can be kept.
    std::int64_t Number(std::string_view Piece);
    // The text of the piece numbered Number.
    std::string_view Piece(std::uint32_t Number) const;

    // Writes Number in one to three bytes at Out (which advances); reads it back from In.
    static void PutNumber(std::uint32_t Number, char*& Out);
    static std::uint32_t GetNumber(const char*& In);

private:
    static constexpr unsigned kBlockBits = 16;
    static constexpr std::size_t kBlockBytes = std::size_t(1) << kBlockBits;

    static std::uint32_t Hash(std::string_view Piece);
    std::uint32_t Store(std::string_view Piece);
    void Grow();

    std::vector<std::unique_ptr<unsigned char[]>> mBlocks;
    std::size_t mBlockUsed = kBlockBytes;  // bytes taken in the last block
    std::vector<std::uint32_t> mOffsets;   // per number: its block and the offset in it
    // Per hash slot: the number + 1 of its piece (high half) and the piece's hash, 0 when free.
    std::vector<std::uint64_t> mSlots;
};

}  // namespace qarn
