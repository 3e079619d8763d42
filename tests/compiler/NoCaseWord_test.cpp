// Word-at-a-time case folding and loads: the same answers as the byte-by-byte rule of NoCase.h,
// for every byte value and every length up to a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compiler/NoCase.h"
#include "compiler/NoCaseWord.h"

namespace qarn {
namespace {

// Builds the expected word byte by byte, first byte lowest and unused high bytes zero, so "aB"
// gives 0x4261 and a Count of 0 gives 0. The load tests compare LoadHead and LoadShort with it,
// while the folding and comparison tests take UpperChar and EqualsNoCase as their reference. The
// cast to unsigned char keeps bytes from 0x80 up from spreading sign bits over the word.
std::uint64_t BytesAsWord(const char* Text, std::size_t Count)
{
    std::uint64_t word = 0;
    for (std::size_t i = Count; i-- > 0;) word = (word << 8) | static_cast<unsigned char>(Text[i]);
    return word;
}

TEST(NoCaseWordTest, UpperWordFoldsEveryByteAsUpperCharDoes)
{
    for (int first = 0; first < 256; ++first) {
        char bytes[8];
        // Steps of 37 put eight different bytes in a word (0, 37, 74 ... 222, 3 for first = 0),
        // and over the 256 rounds each position takes every byte value.
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((first + 37 * i) & 0xFF);
        char upper[8];
        for (int i = 0; i < 8; ++i) upper[i] = UpperChar(bytes[i]);
        EXPECT_EQ(UpperWord(LoadWord(bytes)), LoadWord(upper)) << first;
    }
}

TEST(NoCaseWordTest, LoadHeadReadsTheFirstBytesOfShortAndLongTexts)
{
    const std::string text = "aBcD\x80\xFFxyZ_12";
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string piece = text.substr(0, size);
        // Sizes run to 12, so the same counts are asked of texts shorter and longer than a word.
        for (std::size_t count = 0; count <= std::min<std::size_t>(size, 8); ++count)
            EXPECT_EQ(LoadHead(piece, count), BytesAsWord(piece.data(), count))
                << size << " " << count;
    }
}

TEST(NoCaseWordTest, LoadShortReadsOneToSevenBytes)
{
    // Bytes with the top bit set stand between low ones, so a sign-extended byte would change the
    // result.
    const char text[] = "\x01\x82\x03\xC4\x05\x86\x07";
    for (std::size_t count = 1; count <= 7; ++count)
        EXPECT_EQ(LoadShort(text, count), BytesAsWord(text, count)) << count;
}

TEST(NoCaseWordTest, EqualsNoCaseWordsAgreesWithEqualsNoCase)
{
    // The literals after \xE0 and \xC0 are split because "bc" would be read as more hex digits.
    // Those two bytes, like @ and ` or [ and {, differ only in bit 0x20, just as the two cases of
    // a letter do. The 16-letter texts fill two words exactly and differ at the last byte.
    const std::string texts[] = {"",
                                 "a",
                                 "A",
                                 "b",
                                 "Line12",
                                 "LINE12",
                                 "line13",
                                 "Program.Count",
                                 "PROGRAM.count",
                                 "Program.Counx",
                                 "\xE0"
                                 "bc",
                                 "\xC0"
                                 "bc",
                                 "abcdefghijklmnop",
                                 "ABCDEFGHIJKLMNOP",
                                 "abcdefghijklmnoP",
                                 "abcdefghijklmnoq",
                                 "@[`{",
                                 "`{@["};
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(EqualsNoCaseWords(a, b), EqualsNoCase(a, b)) << a << " / " << b;
}

}  // namespace
}  // namespace qarn
