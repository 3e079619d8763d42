// Case-insensitive text comparison, the one rule for keywords, tokens, symbol names, collection
// keys, setting sub-keys, file names and port names. Letters compare by their ASCII case only;
// other 8-bit characters compare as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "compiler/NoCaseWord.h"

namespace qarn {

inline char UpperChar(char C)
{
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

inline std::string UpperCase(std::string_view Text)
{
    std::string out(Text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

inline bool EqualsNoCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (UpperChar(A[i]) != UpperChar(B[i])) return false;
    return true;
}

inline bool StartsWithNoCase(std::string_view Text, std::string_view Prefix)
{
    return Text.size() >= Prefix.size() && EqualsNoCase(Text.substr(0, Prefix.size()), Prefix);
}

// Whether Part occurs in Text (case-insensitive); an empty Part occurs in every text.
inline bool ContainsNoCase(std::string_view Text, std::string_view Part)
{
    if (Part.empty()) return true;
    if (Part.size() > Text.size()) return false;
    const char first = UpperChar(Part[0]);
    const std::size_t last = Text.size() - Part.size();  // the last place Part can start
    if (first < 'A' || first > 'Z') {
        // A first character that is no letter matches only itself: the search can skip ahead.
        for (std::size_t i = Text.find(first); i <= last; i = Text.find(first, i + 1))
            if (EqualsNoCase(Text.substr(i, Part.size()), Part)) return true;
        return false;
    }
    for (std::size_t i = 0; i <= last; ++i)
        if (UpperChar(Text[i]) == first && EqualsNoCase(Text.substr(i, Part.size()), Part))
            return true;
    return false;
}

// Hash and equality for unordered containers keyed case-insensitively: the one hash, HashNoCase.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view Text) const { return HashNoCase(Text); }
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const { return EqualsNoCase(A, B); }
};

}  // namespace qarn
