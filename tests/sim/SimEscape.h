// The control channel's byte form: printable ASCII stands for itself, every other byte (and the
// blank and the backslash) is written \xHH, so any bytes fit in one word of a reply line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qarn::sim {

inline std::string EscapeBytes(std::string_view Bytes)
{
    std::string Out;
    for (unsigned char C : Bytes) {
        if (C > 0x20 && C < 0x7F && C != '\\') {
            Out += static_cast<char>(C);
        } else {
            char Hex[5];
            std::snprintf(Hex, sizeof Hex, "\\x%02X", C);
            Out += Hex;
        }
    }
    return Out;
}

inline int HexDigit(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// Also takes \r, \n, \e (ESC), \0 and \\ as a person would type them.
inline std::string UnescapeBytes(std::string_view Text)
{
    std::string Out;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != '\\' || i + 1 >= Text.size()) {
            Out += Text[i];
            continue;
        }
        const char K = Text[++i];
        if (K == 'x' && i + 2 < Text.size() + 0 && HexDigit(Text[i + 1]) >= 0 &&
            HexDigit(Text[i + 2]) >= 0) {
            Out += static_cast<char>(HexDigit(Text[i + 1]) * 16 + HexDigit(Text[i + 2]));
            i += 2;
        } else if (K == 'r') {
            Out += '\r';
        } else if (K == 'n') {
            Out += '\n';
        } else if (K == 'e') {
            Out += '\x1b';
        } else if (K == '0') {
            Out += '\0';
        } else if (K == 's') {
            Out += ' ';
        } else {
            Out += K;
        }
    }
    return Out;
}

}  // namespace qarn::sim
