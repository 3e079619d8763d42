// The table-driven number writers give the text the standard conversions give, for every value
// of their ranges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/DecimalDigits.h"

namespace qarn {
namespace {

// Room for the writers' four-byte stores behind the text.
struct Room {
    char Chars[32] = {};
    // The writers return the place just behind their last digit, so the text is cut there and
    // whatever they store beyond it is ignored.
    std::string Text(const char* End) const { return std::string(Chars, End); }
};

TEST(DecimalDigitsTest, EveryByteValue)
{
    for (unsigned v = 0; v < 256; ++v) {
        Room r;
        EXPECT_EQ(r.Text(PutByteDecimal(r.Chars, v)), std::to_string(v)) << v;
    }
}

TEST(DecimalDigitsTest, AnyNumber)
{
    // The values stand on both sides of a change in digit count and at the 16-bit and 32-bit
    // limits.
    for (unsigned v : {0u, 9u, 10u, 99u, 100u, 255u, 256u, 999u, 1000u, 32767u, 65535u, 65536u,
                       999999999u, 4294967295u}) {
        Room r;
        EXPECT_EQ(r.Text(PutDecimal(r.Chars, v)), std::to_string(v)) << v;
    }
}

TEST(DecimalDigitsTest, FourDecimalDigitsWithLeadingZeros)
{
    for (unsigned v = 0; v < 10000; ++v) {
        Room r;
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04u", v);
        EXPECT_EQ(r.Text(PutFourDecimal(r.Chars, v)), expected) << v;
    }
}

TEST(DecimalDigitsTest, FourHexDigitsOfTheLowSixteenBits)
{
    // The range runs past 0xFFFF to show that higher bits are dropped: 0x10005 is written as
    // "0005".
    for (unsigned v = 0; v < 0x20000; v += 7) {
        Room r;
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04X", v & 0xFFFF);
        EXPECT_EQ(r.Text(PutFourHex(r.Chars, v)), expected) << v;
    }
}

TEST(DecimalDigitsTest, WritersLeaveTheTextBeforeThemAlone)
{
    Room r;
    // Each writer starts where the one before ended, so its spare bytes are overwritten by the
    // next text. 42 is padded to "0042"; 7 is not padded.
    char* p = PutByteDecimal(r.Chars, 7);
    *p++ = ',';
    p = PutByteDecimal(p, 255);
    *p++ = ',';
    p = PutFourDecimal(p, 42);
    p = PutFourHex(p, 0xBEEF);
    EXPECT_EQ(r.Text(p), "7,255,0042BEEF");
}

}  // namespace
}  // namespace qarn
