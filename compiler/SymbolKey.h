// The keys of the symbol table, Parent & "." & Name (case-insensitive): their hashes, worked
// out from the pieces where they stand, and their comparisons with a symbol's own fields, so
// neither a lookup nor the index builds a key text. Only the symbol table uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/NoCase.h"
#include "compiler/NoCaseWord.h"
#include "compiler/Symbol.h"
#include "compiler/SymbolManager.h"

namespace qarn::symbolkey {

inline std::string KeyOf(std::string_view Parent, std::string_view Name)
{
    std::string key(Parent);
    key += '.';
    key += Name;
    return key;
}

// The hash of a constant view's name part: its "W_" or "B_" (by the letter) and the hash of the
// base name, so a view name is hashed alike whether written out or given as prefix and base.
inline std::uint64_t ViewHash(char PrefixLetter, std::uint64_t BaseHash)
{
    return MixHash(BaseHash ^ (static_cast<std::uint64_t>(UpperChar(PrefixLetter)) << 56));
}

// The hash of the name part of a key (the text after the scope's ".").
inline std::uint64_t NamePartHash(std::string_view Name)
{
    if (IsConstantViewName(Name)) return ViewHash(Name[0], HashNoCase(Name.substr(2)));
    return HashNoCase(Name);
}

inline std::uint64_t Combine(std::uint64_t Scope, std::uint64_t Rest)
{
    return (Scope * 0x9E3779B97F4A7C15ull) ^ Rest;
}

// The hash of a key text: the part before its first "." (the scope) and the part after it are
// hashed apart and combined, so a lookup hashes a scope and a name once for several probes.
inline std::uint64_t HashJoined(std::string_view Key)
{
    const std::size_t dot = Key.find('.');
    if (dot == std::string_view::npos) return Combine(HashNoCase(Key), NamePartHash({}));
    return Combine(HashNoCase(Key.substr(0, dot)), NamePartHash(Key.substr(dot + 1)));
}

// The hash of the key Parent & "." & Prefix & Name.
inline std::uint64_t KeyHash(std::string_view Parent, std::string_view Prefix,
                             std::string_view Name)
{
    if (Parent.find('.') == std::string_view::npos) {
        if (Prefix.empty()) return Combine(HashNoCase(Parent), NamePartHash(Name));
        if (Prefix.size() == 2 && IsConstantViewName(Prefix))
            return Combine(HashNoCase(Parent), ViewHash(Prefix[0], HashNoCase(Name)));
    }
    std::string key(Parent);
    key.append(".").append(Prefix).append(Name);
    return HashJoined(key);
}

inline bool PieceEquals(std::string_view Key, std::string_view Piece)
{
    return EqualsNoCaseWords(Key, Piece);
}

// Key (a joined key text) equals Parent & "." & Prefix & Name, case-insensitively.
inline bool KeyEquals(std::string_view Key, std::string_view Parent, std::string_view Prefix,
                      std::string_view Name)
{
    if (Key.size() != Parent.size() + 1 + Prefix.size() + Name.size()) return false;
    const char* at = Key.data();
    if (!PieceEquals({at, Parent.size()}, Parent)) return false;
    at += Parent.size();
    if (*at++ != '.') return false;
    if (!Prefix.empty() && !PieceEquals({at, Prefix.size()}, Prefix)) return false;
    at += Prefix.size();
    return PieceEquals({at, Name.size()}, Name);
}

// The bit of a name in the filter of names that have a constant view.
inline constexpr std::size_t kViewFilterBits = 1u << 16;
inline std::size_t ViewBit(std::uint64_t NameHash)
{
    return NameHash & (kViewFilterBits - 1);
}

// SymbolName equals Prefix & Name, case-insensitively.
inline bool NameMatches(std::string_view SymbolName, std::string_view Prefix, std::string_view Name)
{
    if (SymbolName.size() != Prefix.size() + Name.size()) return false;
    if (!Prefix.empty() && !PieceEquals(SymbolName.substr(0, Prefix.size()), Prefix)) return false;
    return PieceEquals(SymbolName.substr(Prefix.size()), Name);
}

// The symbol S is under the key Parent & "." & Prefix & Name, where neither its scope nor Parent
// holds a ".": the scopes and the name parts are compared apart.
inline bool KeyMatches(const Symbol& S, std::string_view Parent, std::string_view Prefix,
                       std::string_view Name)
{
    return NameMatches(S.Name, Prefix, Name) && PieceEquals(S.ParentName, Parent);
}

// KeyMatches for any scopes: the keys are compared as the joined texts.
[[gnu::cold]] inline bool JoinedKeyMatches(const Symbol& S, std::string_view Parent,
                                           std::string_view Prefix, std::string_view Name)
{
    return KeyEquals(KeyOf(S.ParentName, S.Name), Parent, Prefix, Name);
}

// The line labels found by their number: "Line" & n for 0 <= n < kLabelLines.
inline constexpr int kLabelLines = 1 << 22;

// Whether Text is Prefix (any case) followed by one or more digits: the names and storage
// labels that might be a line label's.
inline bool HasLabelForm(std::string_view Text, std::string_view Prefix)
{
    if (Text.size() <= Prefix.size() || !PieceEquals(Text.substr(0, Prefix.size()), Prefix))
        return false;
    for (const char c : Text.substr(Prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

// The n of the text Prefix & n (any case) when n is written as a line label writes it (no sign,
// no leading zero) and is below kLabelLines, else -1.
inline int LabelNumber(std::string_view Text, std::string_view Prefix)
{
    if (!HasLabelForm(Text, Prefix)) return -1;
    const std::string_view digits = Text.substr(Prefix.size());
    if (digits.size() > 7 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int n = 0;
    for (const char c : digits) n = 10 * n + (c - '0');
    return n < kLabelLines ? n : -1;
}

}  // namespace qarn::symbolkey
