// Case-insensitive comparison eight bytes at a time: a text's bytes loaded as one word and their
// ASCII lower-case letters made upper-case together, by the same rule as UpperChar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qarn {

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ull;

// Eight bytes from Text as one word (the first byte in the lowest bits).
inline std::uint64_t LoadWord(const char* Text)
{
    std::uint64_t word;
    std::memcpy(&word, Text, sizeof word);
    return word;
}

// Every byte of Word that is a lower-case ASCII letter made upper-case, all eight at once. Each
// byte is worked on alone: no carry or borrow crosses into its neighbour.
inline std::uint64_t UpperWord(std::uint64_t Word)
{
    const std::uint64_t low7 = Word & (0x7F * kByteOnes);
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * kByteOnes;  // top bit: byte >= 'a'
    const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kByteOnes;  // top bit: byte > 'z'
    const std::uint64_t lower = atLeastA & ~aboveZ & ~Word & (0x80 * kByteOnes);
    return Word - (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// The first Count (0 to 8) bytes of Text as one word, the missing bytes zero.
inline std::uint64_t LoadHead(std::string_view Text, std::size_t Count)
{
    if (Text.size() >= 8) {
        const std::uint64_t word = LoadWord(Text.data());
        return Count >= 8 ? word : word & ((std::uint64_t{1} << (8 * Count)) - 1);
    }
    std::uint64_t word = 0;
    for (std::size_t i = Count; i-- > 0;)
        word = (word << 8) | static_cast<unsigned char>(Text[i]);
    return word;
}

}  // namespace qarn
