#include "compiler/Symbol.h"

#include <cstdint>

#include "compiler/FunctionsV2.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

// The first word of Text (blank or TAB separated) and the rest after it; NULs become blanks.
void SplitReplyWord(const std::string& Text, std::string& Word, std::string& Rest)
{
    SplitFirstToken(Text, Word, Rest, " \t");
    NullsToSpaces(Word);
    Word = Trim(Word);
}

bool IsHexDigit(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}

// Hexadecimal text as a 16-bit signed number; 0 when it is not hexadecimal or needs more bits.
int HexToInt16(const std::string& Hex)
{
    if (Hex.empty() || Hex.size() > 4) return 0;
    unsigned value = 0;
    for (char c : Hex) {
        if (!IsHexDigit(c)) return 0;
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (UpperChar(c) - 'A' + 10));
    }
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// The part of a memory reply after its first "]" (the address prefix).
std::string AfterAddress(const std::string& Reply)
{
    std::size_t pos = Reply.find(']');
    return pos == std::string::npos ? Reply : Reply.substr(pos + 1);
}

}  // namespace

void Symbol::SetDefaultValue(Variant Value)
{
    mDefaultValue = std::move(Value);
    mGrowing = false;
    mDebugStale = true;
    mIsDefaulted = true;
}

const std::string& Symbol::DebugValue() const
{
    if (mDebugStale) {
        mDebugValue = SafeCStr(mDefaultValue);
        mDebugStale = false;
    }
    return mDebugValue;
}

void Symbol::AppendDefaultText(std::string_view Text, std::string_view Separator)
{
    if (!mGrowing) {
        mDebugValue = SafeCStr(mDefaultValue);
        mGrowing = true;
    }
    if (!mDebugValue.empty()) mDebugValue.append(Separator);
    mDebugValue.append(Text);
    mDebugStale = false;
    mIsDefaulted = true;
}

void Symbol::SettleGrowingText() const
{
    mDefaultValue = Variant(mDebugValue);
    mGrowing = false;
}

void Symbol::SetDebugValue(const std::string& Reply)
{
    if (mGrowing) SettleGrowingText();  // the text being built is the value's, not the reply's
    mDebugStale = false;
    std::string text = AfterAddress(Reply);
    // The controller ends its reply lines with CR LF: they part the values like blanks and are
    // no part of one.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    if (SymbolType == etByte || SymbolType == etBoolean) {
        std::string word, rest;
        SplitReplyWord(text, word, rest);
        mDebugValue = std::to_string(HexToInt16(word)) + "\t(" + word + "h)";
    } else if (SymbolType == etDataTable) {
        std::string data = text.substr(0, text.find('['));
        data = Trim(data);
        NullsToSpaces(data);
        mDebugValue = Trim(data) + "(1st 8 bytes only)";
    } else {
        std::string high, low, rest, ignored;
        SplitReplyWord(text, high, rest);
        SplitReplyWord(rest, low, ignored);
        long value = static_cast<long>(HexToInt16(high)) * 256 + HexToInt16(low);
        mDebugValue = std::to_string(value) + "\t(" + high + low + "h)";
    }
}

}  // namespace qarn
