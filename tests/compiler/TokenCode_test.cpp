// The token code: two tokens of up to seven bytes share a code exactly when they are the same
// token by TokenIs, and the code of a written token equals the code of the same text met at
// run time.
#include <gtest/gtest.h>

#include <string>

#include "compiler/TokenCode.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

TEST(TokenCode, SameCodeExactlyWhenTokenIsHolds)
{
    const std::string tokens[] = {"S1",
                                  "s1",
                                  "S11",
                                  "s11",
                                  "S10",
                                  "F0",
                                  "f0",
                                  "F",
                                  "M2",
                                  "m2",
                                  "CD1",
                                  "cD1",
                                  "R1",
                                  "[1",
                                  "{1",
                                  "@1",
                                  "`1",
                                  "S1 ",
                                  " S1",
                                  "ABCDEFG",
                                  "abcdefg",
                                  "\xe9"
                                  "1",
                                  "\xc9"
                                  "1",
                                  std::string("S1\0", 3)};
    for (const std::string& a : tokens)
        for (const std::string& b : tokens)
            EXPECT_EQ(TokenCode(std::string_view(a)) == TokenCode(std::string_view(b)),
                      TokenIs(a, b))
                << "[" << a << "] [" << b << "]";
}

TEST(TokenCode, WrittenTokensHaveTheirRunTimeCode)
{
    for (const char* token : {tkMainBlockStart, tkPowerOff, tkWhile, tkInclude, tkReadData,
                              tkNotEqual2, tkBlockEndWord, "A", "ABCDEFG"})
        EXPECT_EQ(TokenCode(token), TokenCode(std::string_view(token))) << token;
    static_assert(TokenCode(tkMainBlockStart) == TokenCode("s1"));
}

TEST(TokenCode, EmptyAndLongTokensHaveCodeZero)
{
    EXPECT_EQ(TokenCode(std::string_view()), 0u);
    EXPECT_EQ(TokenCode(std::string_view("ABCDEFGH")), 0u);
    EXPECT_EQ(TokenCode(""), 0u);
    EXPECT_EQ(TokenCode("ABCDEFGH"), 0u);
    EXPECT_NE(TokenCode(std::string_view("ABCDEFG")), 0u);
}

}  // namespace
}  // namespace qarn
