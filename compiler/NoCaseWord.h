// Case-insensitive comparison and hashing eight bytes at a time: a text's bytes loaded as one
// word and their ASCII lower-case letters made upper-case together, by the same rule as UpperChar.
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
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * kByteOnes;    // top bit: byte >= 'a'
    const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kByteOnes;  // top bit: byte > 'z'
    const std::uint64_t lower = atLeastA & ~aboveZ & ~Word & (0x80 * kByteOnes);
    return Word - (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// The Count (1 to 7) bytes at Text as one word, the missing bytes zero, read in at most three
// loads that stay inside the text.
inline std::uint64_t LoadShort(const char* Text, std::size_t Count)
{
    if (Count >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, Text, sizeof low);
        std::memcpy(&high, Text + Count - 4, sizeof high);
        return low | (static_cast<std::uint64_t>(high) << (8 * (Count - 4)));
    }
    const auto byte = [Text](std::size_t I) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(Text[I]));
    };
    return byte(0) | (byte(Count / 2) << (8 * (Count / 2))) |
           (byte(Count - 1) << (8 * (Count - 1)));
}

// The first Count (0 to 8) bytes of Text as one word, the missing bytes zero.
inline std::uint64_t LoadHead(std::string_view Text, std::size_t Count)
{
    if (Text.size() >= 8) {
        const std::uint64_t word = LoadWord(Text.data());
        return Count >= 8 ? word : word & ((std::uint64_t{1} << (8 * Count)) - 1);
    }
    return Count == 0 ? 0 : LoadShort(Text.data(), Count);
}

// EqualsNoCase, eight bytes at a step: the same spelling is the usual case, so a word is first
// compared as it stands and only folded when it differs.
inline bool EqualsNoCaseWords(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= A.size(); i += 8) {
        const std::uint64_t a = LoadWord(A.data() + i), b = LoadWord(B.data() + i);
        if (a != b && UpperWord(a) != UpperWord(b)) return false;
    }
    if (i == A.size()) return true;
    const std::uint64_t a = LoadShort(A.data() + i, A.size() - i);
    const std::uint64_t b = LoadShort(B.data() + i, B.size() - i);
    return a == b || UpperWord(a) == UpperWord(b);
}

// Spreads every bit of H over all bits of the result (both halves of a hash choose slots).
inline std::uint64_t MixHash(std::uint64_t H)
{
    H ^= H >> 33;
    H *= 0xFF51AFD7ED558CCDull;
    H ^= H >> 33;
    H *= 0xC4CEB9FE1A85EC53ull;
    return H ^ (H >> 33);
}

// The case of Word's letters dropped for hashing, all eight at once: the 0x20 between the cases
// cleared in every byte. Texts equal by EqualsNoCase fold alike; so do a few other byte pairs
// ('@' and '`', '[' and '{'), which costs a hash no more than a rare extra comparison, and the
// fold is one step where UpperWord takes seven.
inline std::uint64_t FoldWord(std::uint64_t Word)
{
    return Word & ~(0x20 * kByteOnes);
}

// The one case-insensitive hash of a text, eight folded bytes at a step: texts equal by
// EqualsNoCase hash alike.
inline std::uint64_t HashNoCase(std::string_view Text)
{
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 1469598103934665603ull ^ Text.size();
    std::size_t i = 0;
    for (; i + 8 <= Text.size(); i += 8) h = (h ^ FoldWord(LoadWord(Text.data() + i))) * kMul;
    if (i < Text.size()) {
        const std::size_t count = Text.size() - i;
        // The word that ends with the text, without the bytes already read.
        const std::uint64_t tail =
            Text.size() >= 8 ? LoadWord(Text.data() + Text.size() - 8) >> (8 * (8 - count))
                             : LoadShort(Text.data() + i, count);
        h = (h ^ FoldWord(tail)) * kMul;
    }
    return MixHash(h);
}

}  // namespace qarn
