// Small numbers written as text from tables: a byte's decimal digits with one store, four decimal
// or hexadecimal digits from two pairs. The writers put their text at P and return its end; the
// caller leaves room for the stores, which may write up to four bytes however long the number.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace qarn {

namespace digits_detail {

// Per byte value: its digits in the low three bytes (the first digit lowest), the digit count in
// the top byte.
constexpr std::array<std::uint32_t, 256> MakeByteTable()
{
    std::array<std::uint32_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        unsigned chars = 0, count = 0;
        if (v >= 100) chars |= ('0' + v / 100) << (8 * count++);
        if (v >= 10) chars |= ('0' + v / 10 % 10) << (8 * count++);
        chars |= ('0' + v % 10) << (8 * count++);
        table[v] = chars | (count << 24);
    }
    return table;
}

// Per value 0 to 99 its two decimal digits, per value 0 to 255 its two hexadecimal digits.
constexpr std::array<char, 200> MakeDecimalPairs()
{
    std::array<char, 200> pairs{};
    for (unsigned v = 0; v < 100; ++v) {
        pairs[2 * v] = static_cast<char>('0' + v / 10);
        pairs[2 * v + 1] = static_cast<char>('0' + v % 10);
    }
    return pairs;
}

constexpr std::array<char, 512> MakeHexPairs()
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (unsigned v = 0; v < 256; ++v) {
        pairs[2 * v] = kHex[v >> 4];
        pairs[2 * v + 1] = kHex[v & 0xF];
    }
    return pairs;
}

inline constexpr std::array<std::uint32_t, 256> kByteText = MakeByteTable();
inline constexpr std::array<char, 200> kDecimalPairs = MakeDecimalPairs();
inline constexpr std::array<char, 512> kHexPairs = MakeHexPairs();

}  // namespace digits_detail

// The decimal digits of a byte value (0 to 255); stores four bytes at P.
inline char* PutByteDecimal(char* P, unsigned Byte)
{
    const std::uint32_t entry = digits_detail::kByteText[Byte & 0xFF];
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(P, &entry, sizeof entry);
    } else {
        for (int i = 0; i < 4; ++i) P[i] = static_cast<char>(entry >> (8 * i));
    }
    return P + (entry >> 24);
}

// The decimal digits of a number above 255: kept out of line, so that the callers' usual path
// stays short.
[[gnu::noinline]] inline char* PutLargeDecimal(char* P, unsigned Value)
{
    return std::to_chars(P, P + 10, Value).ptr;
}

// The decimal digits of any non-negative number, without leading zeros.
inline char* PutDecimal(char* P, unsigned Value)
{
    if (Value < 256) return PutByteDecimal(P, Value);
    return PutLargeDecimal(P, Value);
}

// Exactly four decimal digits of Value (0 to 9999), leading zeros included.
inline char* PutFourDecimal(char* P, unsigned Value)
{
    std::memcpy(P, &digits_detail::kDecimalPairs[2 * (Value / 100)], 2);
    std::memcpy(P + 2, &digits_detail::kDecimalPairs[2 * (Value % 100)], 2);
    return P + 4;
}

// Exactly four hexadecimal digits (upper case) of the low 16 bits of Value.
inline char* PutFourHex(char* P, unsigned Value)
{
    std::memcpy(P, &digits_detail::kHexPairs[2 * ((Value >> 8) & 0xFF)], 2);
    std::memcpy(P + 2, &digits_detail::kHexPairs[2 * (Value & 0xFF)], 2);
    return P + 4;
}

}  // namespace qarn
