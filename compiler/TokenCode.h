// A command token as one number: its bytes upper-cased (by the rule of UpperChar) in the low
// bytes and its length in the top byte. Two tokens of up to seven bytes have the same code
// exactly when TokenIs holds for them, so a parser can switch on the code instead of comparing
// texts one after the other. An empty or longer token has the code 0, which no token of one to
// seven bytes has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/NoCaseWord.h"

namespace qarn {

inline constexpr std::size_t kMaxCodedToken = 7;

// The code of a token written in the source of the compiler (usable as a case label).
constexpr std::uint64_t TokenCode(const char* Token)
{
    std::uint64_t code = 0;
    std::size_t size = 0;
    for (; Token[size] != '\0'; ++size) {
        if (size == kMaxCodedToken) return 0;
        char c = Token[size];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        code |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * size);
    }
    return code | (static_cast<std::uint64_t>(size) << 56);
}

// The code of a token met at run time.
inline std::uint64_t TokenCode(std::string_view Token)
{
    if (Token.empty()) return 0;
    if (Token.size() > kMaxCodedToken) return 0;
    return UpperWord(LoadShort(Token.data(), Token.size())) |
           (static_cast<std::uint64_t>(Token.size()) << 56);
}

}  // namespace qarn
