// Text and conversion helpers used by every subsystem: token splitting, value bounds, comma
// lists, quotes, byte lists and the forgiving conversions. The conversions never fail: a value
// that cannot be converted gives 0, "" or false. They hold no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/NoCase.h"
#include "compiler/TextPieces.h"
#include "compiler/Variant.h"

namespace qarn {

class IHost;

// Blank, "(", ")", "," and the double quote.
inline constexpr std::string_view kDefaultTokenDelimiters = " (),\"";

// Splits off the first token of Text (trimmed) at the first delimiter; the delimiter belongs to
// neither part and both parts are trimmed. With SkipFirstChar a delimiter at the first position
// does not end the token.
void SplitFirstToken(std::string_view Text, std::string& First, std::string& Rest,
                     std::string_view Delimiters = kDefaultTokenDelimiters,
                     bool SkipFirstChar = false);
// The same split giving both parts as views into Text: nothing is copied.
void SplitFirstToken(std::string_view Text, std::string_view& First, std::string_view& Rest,
                     std::string_view Delimiters = kDefaultTokenDelimiters,
                     bool SkipFirstChar = false);

// Whether Value fits the element type (1 byte, 2 word, 3 boolean, 4 data pointer). Value loses
// its surrounding quotes. Any other type shows a compiler-error box through Host and is accepted.
bool CheckValueBounds(int Type, std::string& Value, IHost* Host = nullptr);
// CheckValueBounds of the value's text (SafeCStr), without a copy of a text value.
bool ValueFitsType(int Type, const Variant& Value, IHost* Host = nullptr);

// The comma-separated items, each trimmed; empty items are kept. Offers the message loop a turn
// after each item when Host is given.
std::vector<std::string> SplitCommaList(std::string_view Text, IHost* Host = nullptr);
// The same items as views into Text, appended to Items; the same offers.
void SplitCommaViews(std::string_view Text, TextPieces& Items, IHost* Host = nullptr);

// Value without its surrounding double quotes. A leading quote is removed from Value itself; a
// trailing one only from the result.
std::string StripQuotes(std::string& Value);

// The 8-bit character codes of Value joined by "," ("AB" gives "65,66").
std::string StringToByteList(std::string_view Value);

// Appends every item of Src to Dest in order.
template <typename Dest, typename Src>
void AppendCollection(Dest& Destination, const Src& Source)
{
    for (const auto& item : Source) Destination.push_back(item);
}

// True when Text holds "(" and no double quote stands at or before its first "(".
bool HasUnquotedParen(std::string_view Text);

// Every NUL of Value becomes a blank (in Value); the result is Value trimmed of blanks.
std::string NullsToSpaces(std::string& Value);

// Blanks removed at both ends.
std::string Trim(std::string_view Text);
// The same, as a view into Text.
std::string_view TrimView(std::string_view Text);

// Reads decimal text (surrounding blanks, an optional sign, a fraction, an exponent) as a number.
bool TryParseNumber(std::string_view Text, double& Number);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double Number);

// The value as a whole number of 16 bits (-32768..32767) or 32 bits; 0 when it cannot be
// converted or is out of range.
int SafeCInt(const Variant& Value);
int SafeCLng(const Variant& Value);
// The value as a floating number; 0 when it cannot be converted.
double SafeCDbl(const Variant& Value);
// The value as text: numbers in plain decimal, truth values as True or False, nothing as "".
std::string SafeCStr(const Variant& Value);
// The value as a truth value: a number is True when not 0; the words True and False in any
// case; numeric text by its number; false otherwise.
bool SafeCBool(const Variant& Value);

// The shortest decimal text of a floating number with "." as the decimal point (9.75, 6300).
std::string FormatDouble(double Number);

}  // namespace qarn
