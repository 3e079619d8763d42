#include "compiler/FunctionsV2.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "compiler/Interfaces.h"
#include "compiler/Types.h"

namespace qarn {

std::string_view TrimView(std::string_view Text)
{
    const char* b = Text.data();
    const char* e = b + Text.size();
    while (b != e && *b == ' ') ++b;
    if (b == e) return {};
    while (e[-1] == ' ') --e;  // stops at the first character that is no blank, at b or later
    return std::string_view(b, static_cast<std::size_t>(e - b));
}

std::string Trim(std::string_view Text)
{
    return std::string(TrimView(Text));
}

namespace {

// Membership of the delimiter characters, both cases of a letter.
class DelimiterSet {
public:
    explicit DelimiterSet(std::string_view Delimiters)
    {
        for (char d : Delimiters) {
            char u = UpperChar(d);
            mIn[static_cast<unsigned char>(u)] = true;
            if (u >= 'A' && u <= 'Z') mIn[static_cast<unsigned char>(u - 'A' + 'a')] = true;
        }
    }
    bool Has(char C) const { return mIn[static_cast<unsigned char>(C)]; }

private:
    bool mIn[256] = {};
};

// The position of the first delimiter of Text at or after From, or Text.size().
std::size_t FindDelimiter(std::string_view Text, std::string_view Delimiters, std::size_t From)
{
    // The default set is usually passed as itself, so the same view is tested first.
    const bool defaults = (Delimiters.data() == kDefaultTokenDelimiters.data() &&
                           Delimiters.size() == kDefaultTokenDelimiters.size()) ||
                          Delimiters == kDefaultTokenDelimiters;
    if (defaults) {
        static const DelimiterSet defaults(kDefaultTokenDelimiters);
        for (std::size_t i = From; i < Text.size(); ++i)
            if (defaults.Has(Text[i])) return i;
        return Text.size();
    }
    if (Delimiters.size() == 1 && UpperChar(Delimiters[0]) == Delimiters[0] &&
        !(Delimiters[0] >= 'A' && Delimiters[0] <= 'Z')) {
        std::size_t at = From < Text.size() ? Text.find(Delimiters[0], From) : Text.npos;
        return at == Text.npos ? Text.size() : at;
    }
    const DelimiterSet set(Delimiters);
    for (std::size_t i = From; i < Text.size(); ++i)
        if (set.Has(Text[i])) return i;
    return Text.size();
}

// Whether the view points into the buffer of Owner.
bool PointsInto(std::string_view View, const std::string& Owner)
{
    std::less_equal<const char*> le;
    return le(Owner.data(), View.data()) && le(View.data(), Owner.data() + Owner.size());
}

}  // namespace

void SplitFirstToken(std::string_view Text, std::string_view& First, std::string_view& Rest,
                     std::string_view Delimiters, bool SkipFirstChar)
{
    const std::string_view text = TrimView(Text);
    First = {};
    Rest = {};
    if (text.empty()) return;
    const std::size_t i = FindDelimiter(text, Delimiters, SkipFirstChar ? 1 : 0);
    if (i >= text.size()) {
        First = text;
        return;
    }
    First = TrimView(text.substr(0, i));
    Rest = TrimView(text.substr(i + 1));
}

void SplitFirstToken(std::string_view Text, std::string& First, std::string& Rest,
                     std::string_view Delimiters, bool SkipFirstChar)
{
    std::string_view first, rest;
    SplitFirstToken(Text, first, rest, Delimiters, SkipFirstChar);
    // Text may be First's or Rest's own text: the part read from that string is written last
    // (a string assigned from its own characters stays correct).
    if (PointsInto(Text, Rest)) {
        First.assign(first);
        Rest.assign(rest);
    } else {
        Rest.assign(rest);
        First.assign(first);
    }
}

namespace {

// Up to 15 decimal digits and nothing else: the value is a whole number below 2^53, so adding
// the digits up gives exactly what the general conversion would.
bool PlainDigits(std::string_view Digits, double& Value)
{
    if (Digits.size() > 15) return false;
    std::uint64_t n = 0;
    for (char c : Digits) {
        unsigned d = static_cast<unsigned char>(c) - '0';
        if (d > 9) return false;
        n = n * 10 + d;
    }
    Value = static_cast<double>(n);
    return true;
}

}  // namespace

bool TryParseNumber(std::string_view Text, double& Number)
{
    std::string_view s = TrimView(Text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Only plain decimal forms: a digit or a "." must start the number (no "inf", no "nan").
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
    double value = 0;
    if (PlainDigits(s, value)) {
        Number = negative ? -value : value;
        return true;
    }
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    Number = negative ? -value : value;
    return true;
}

double RoundHalfEven(double Number)
{
    double r = std::round(Number);
    if (std::fabs(Number - std::trunc(Number)) == 0.5) r = 2.0 * std::round(Number / 2.0);
    return r;
}

namespace {

// The value as a floating number; false when it has no numeric form.
bool ToNumber(const Variant& Value, double& Number)
{
    if (Value.IsEmpty()) {
        Number = 0;
        return true;
    }
    if (Value.IsBool()) {
        Number = Value.GetBool() ? -1 : 0;
        return true;
    }
    if (Value.IsNumber()) {
        Number = Value.GetDouble();
        return true;
    }
    return TryParseNumber(Value.GetText(), Number);
}

int ToWholeInRange(const Variant& Value, double Low, double High)
{
    double n = 0;
    if (!ToNumber(Value, n)) return 0;
    n = RoundHalfEven(n);
    if (n < Low || n > High) return 0;
    return static_cast<int>(n);
}

}  // namespace

int SafeCInt(const Variant& Value)
{
    return ToWholeInRange(Value, -32768.0, 32767.0);
}

int SafeCLng(const Variant& Value)
{
    return ToWholeInRange(Value, static_cast<double>(std::numeric_limits<int>::min()),
                          static_cast<double>(std::numeric_limits<int>::max()));
}

double SafeCDbl(const Variant& Value)
{
    double n = 0;
    return ToNumber(Value, n) ? n : 0;
}

std::string FormatDouble(double Number)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Number);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::string SafeCStr(const Variant& Value)
{
    if (Value.IsBool()) return Value.GetBool() ? "True" : "False";
    if (Value.IsInteger()) return std::to_string(Value.GetInteger());
    if (Value.IsDouble()) return FormatDouble(Value.GetDouble());
    return std::string(Value.GetText());
}

bool SafeCBool(const Variant& Value)
{
    if (Value.IsBool()) return Value.GetBool();
    if (Value.IsNumber()) return Value.GetDouble() != 0;
    if (!Value.IsText()) return false;
    std::string t = Trim(Value.GetText());
    if (EqualsNoCase(t, "True")) return true;
    if (EqualsNoCase(t, "False")) return false;
    double n = 0;
    return TryParseNumber(t, n) && n != 0;
}

namespace {

bool NumericWithin(std::string_view Value, double High, bool& Numeric)
{
    double n = 0;
    Numeric = TryParseNumber(Value, n);
    if (!Numeric) return false;
    n = RoundHalfEven(n);
    return n >= 0 && n <= High;
}

// What StripQuotes gives, done in place so the value is not copied.
void StripQuotesInPlace(std::string& Value)
{
    if (Value.size() > 1 && Value[0] == '"') Value.erase(0, 1);
    if (!Value.empty() && Value.back() == '"') Value.pop_back();
}

// The same quotes taken off a view.
std::string_view StripQuotesView(std::string_view Value)
{
    if (Value.size() > 1 && Value[0] == '"') Value.remove_prefix(1);
    if (!Value.empty() && Value.back() == '"') Value.remove_suffix(1);
    return Value;
}

// The bounds test of a value whose quotes are taken off already.
bool UnquotedValueFits(int Type, std::string_view Value, IHost* Host)
{
    bool numeric = false;
    switch (Type) {
        case etByte: {
            bool fits = NumericWithin(Value, 255, numeric);
            return numeric ? fits : Value.size() < 2;  // one character stands for its code
        }
        case etBoolean:
            return NumericWithin(Value, 255, numeric);
        case etWord:
        case etDataPointer: {
            bool fits = NumericWithin(Value, 65534, numeric);
            return numeric ? fits : Value.size() < 3;  // up to two characters stand for a word
        }
        default:
            if (Host) Host->MsgBox("Compiler Error - Unexpected Type in CheckValueBounds");
            return true;
    }
}

}  // namespace

bool CheckValueBounds(int Type, std::string& Value, IHost* Host)
{
    StripQuotesInPlace(Value);
    return UnquotedValueFits(Type, Value, Host);
}

bool ValueFitsType(int Type, const Variant& Value, IHost* Host)
{
    if (Value.IsText()) return UnquotedValueFits(Type, StripQuotesView(Value.GetText()), Host);
    std::string text = SafeCStr(Value);
    return CheckValueBounds(Type, text, Host);
}

void SplitCommaViews(std::string_view Text, TextPieces& Items, IHost* Host)
{
    if (Text.empty()) return;
    std::string_view rest = Text;
    for (;;) {
        if (!rest.empty() && rest[0] == ',') {
            Items.push_back(rest.substr(0, 0));
            rest.remove_prefix(1);
        } else {
            std::size_t comma = rest.find(',');
            if (comma == std::string_view::npos) break;
            Items.push_back(TrimView(rest.substr(0, comma)));
            rest.remove_prefix(comma + 1);
        }
        if (Host) Host->OfferTurn();
    }
    Items.push_back(TrimView(rest));
}

std::vector<std::string> SplitCommaList(std::string_view Text, IHost* Host)
{
    TextPieces pieces;
    SplitCommaViews(Text, pieces, Host);
    std::vector<std::string> items;
    items.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) items.emplace_back(pieces[i]);
    return items;
}

std::string StripQuotes(std::string& Value)
{
    if (Value.size() > 1 && Value[0] == '"') Value.erase(0, 1);
    if (!Value.empty() && Value.back() == '"') return Value.substr(0, Value.size() - 1);
    return Value;
}

std::string StringToByteList(std::string_view Value)
{
    std::string out;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(static_cast<unsigned char>(Value[i]));
    }
    return out;
}

bool HasUnquotedParen(std::string_view Text)
{
    std::size_t paren = Text.find('(');
    if (paren == std::string_view::npos) return false;
    std::size_t quote = Text.find('"');
    return quote == std::string_view::npos || quote > paren;
}

std::string NullsToSpaces(std::string& Value)
{
    for (char& c : Value)
        if (c == '\0') c = ' ';
    return Trim(Value);
}

}  // namespace qarn
