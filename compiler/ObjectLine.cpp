#include "compiler/ObjectLine.h"

#include <charconv>

#include "compiler/Compiler.h"
#include "compiler/DecimalDigits.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"

namespace qarn {
namespace {

// A text that reads as a decimal number (the forgiving conversions' notion of numeric text).
bool IsNumberText(const std::string& Text)
{
    double ignored = 0;
    return TryParseNumber(Text, ignored);
}

// The word value of numeric text, as the two bytes of its 16-bit pattern.
std::string WordBytes(const std::string& Text)
{
    const long long whole = SafeCLng(Variant(Text));
    const unsigned v = static_cast<unsigned>(whole) & 0xFFFFu;
    return std::to_string(v / 256) + "," + std::to_string(v % 256);
}

int CharCode(char C)
{
    return static_cast<unsigned char>(C);
}

// Plain decimal digits (what the address stage and most generators write), read without the
// general number conversion.
bool ReadPlainDigits(std::string_view Text, unsigned& Value)
{
    if (Text.empty() || Text.size() > 9) return false;
    Value = 0;
    for (char c : Text) {
        if (c < '0' || c > '9') return false;
        Value = Value * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

// Plain decimal digits without a leading zero (other than "0" itself), as a number: -1 when
// Text is anything else, so the text of a number read back is the text that was set.
int CanonicalNumber(std::string_view Text)
{
    unsigned value = 0;
    if ((Text.size() > 1 && Text[0] == '0') || !ReadPlainDigits(Text, value)) return -1;
    return static_cast<int>(value);
}

}  // namespace

std::string FormatArg(const std::string& Text, int Kind)
{
    unsigned plain = 0;
    if (ReadPlainDigits(Text, plain)) {
        if (Kind == atByte)
            return std::to_string(plain <= 32767 ? static_cast<int>(plain)
                                                 : SafeCInt(Variant(Text)));
        plain &= 0xFFFFu;
        return std::to_string(plain / 256) + "," + std::to_string(plain % 256);
    }
    if (!Text.empty() && !IsNumberText(Text)) {
        // A character literal: its code, or the codes of its first two characters as a word.
        if (Kind == atByte || Text.size() == 1) return std::to_string(CharCode(Text[0]));
        return std::to_string(CharCode(Text[0])) + "," + std::to_string(CharCode(Text[1]));
    }
    if (Kind == atByte) return std::to_string(SafeCInt(Variant(Text)));
    if (Text.empty()) return "0,0";
    return WordBytes(Text);
}

void ObjectLine::CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line,
                                  std::string_view Comment,
                                  std::initializer_list<std::string_view> Args)
{
    Create(C, OpCode, Line, Comment, Args.begin(), Args.size());
}

void ObjectLine::CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line,
                                  std::string_view Comment, const std::vector<std::string>& Args)
{
    std::string_view views[3];
    for (size_t i = 0; i < Args.size() && i < 3; ++i) views[i] = Args[i];
    Create(C, OpCode, Line, Comment, views, Args.size());
}

namespace {

// The text a field had on the line made last: the lines of one source line share their parent
// name and mostly a generator's comment, so most lookups end here without a hash.
class RecentText {
public:
    const SharedText& Get(std::string_view Text)
    {
        if (mText.str() != Text) mText = SharedText::Intern(Text);
        return mText;
    }

private:
    SharedText mText;
};

thread_local RecentText tRecentParent;
thread_local RecentText tRecentComment;

// The comment as stored: a source line's own text is its ParsedLine itself; a generator's own
// comment ("Return", "Push Byte ...") is one of a few texts, stored once for the program.
const SharedText& StoredComment(std::string_view Comment, const SourceLine& Line)
{
    const SharedText& own = Line.ParsedLine;
    if (Comment.data() == own.data() && Comment.size() == own.size()) return own;
    return tRecentComment.Get(Comment);
}

}  // namespace

const SharedText& ObjectLine::NoText()
{
    static const SharedText none;
    return none;
}

ObjectLine::Extra& ObjectLine::Extras()
{
    if (!mExtra) mExtra = std::make_unique<Extra>();
    return *mExtra;
}

void ObjectLine::setLabel(std::string_view Label)
{
    if (Label.empty() && !mExtra) return;
    Extras().Label = SharedText::Intern(Label);
}

void ObjectLine::SetArgType(int Pos, int Kind)
{
    const int shift = 2 * Pos;
    m.Bits = static_cast<std::uint8_t>((m.Bits & ~(3 << shift)) | ((Kind & 3) << shift));
}

void ObjectLine::Create(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                        const std::string_view* Args, std::size_t Count)
{
    // Every number past the byte kept is outside the opcode table, as kOutsideOpCode is.
    m.OpCode =
        static_cast<std::uint8_t>(OpCode >= 0 && OpCode < kOutsideOpCode ? OpCode : kOutsideOpCode);
    m.SourceLineNo = Line.LineNumber;
    mParentName = tRecentParent.Get(Line.ParentName);
    m.Bits = static_cast<std::uint8_t>((m.Bits & kKindBits) | kCommented);
    mComment = StoredComment(Comment, Line);

    // Reserved numbers and numbers outside the table take no arguments and report nothing; an
    // opcode outside 0 to 100 fails later, when the write stage asks for its name.
    if (!IsValidOpCode(OpCode)) return;
    const OpCodeInfo& info = GetOpCodeInfo(OpCode);
    if (info.Refused) {
        C.ReportError(msgNotAvailable, &Line);
        return;
    }
    if (info.Reserved) return;
    if (static_cast<int>(Count) != OpCodeArgCount(OpCode)) {
        C.ReportError(msgWrongArgumentCount, &Line);
        return;
    }
    for (int i = 1; i < 3; ++i) {  // a line made again keeps no second or third argument
        if (!mArgSymbol[i].empty()) mArgSymbol[i] = SharedText();
        if (mExtra) mExtra->ArgText[i] = SharedText();
        m.ArgNumber[i] = kNoNumber;
    }
    for (int i = 0; i < 3; ++i) SetArgType(i, info.ArgKinds[i]);
    for (size_t i = 0; i < Count; ++i) mArgSymbol[i] = SharedText::Intern(Args[i]);
}

void ObjectLine::CreateVariableLocation(std::string_view Label, std::string_view Value,
                                        int ByteCount, std::string_view Comment)
{
    Extra& extra = Extras();
    extra.Label = SharedText::Intern(Label);
    extra.Value = SharedText::Intern(Value);
    extra.DataByteCount = ByteCount;
    m.Bits = static_cast<std::uint8_t>((m.Bits & kKindBits) | kDataLocation | kCommented);
    mComment = tRecentComment.Get(Comment);
}

std::string ObjectLine::Comment() const
{
    return HasComment() ? JoinTwo(";", mComment) : std::string();
}

void ObjectLine::setAddress(const std::string& Address)
{
    if (Address.empty()) {
        m.Address = -1;
        return;
    }
    int value = 0;
    std::from_chars(Address.data(), Address.data() + Address.size(), value);
    setAddress(value);
}

void ObjectLine::setArg(int Index, std::string_view Value)
{
    int number = CanonicalNumber(Value);
    if (number > kLargestNumber) number = -1;  // kept as the text
    m.ArgNumber[Index - 1] = number < 0 ? kNoNumber : static_cast<std::uint16_t>(number);
    if (number < 0 && !Value.empty()) Extras();
    if (mExtra) mExtra->ArgText[Index - 1] = number < 0 ? SharedText::Intern(Value) : SharedText();
}

void ObjectLine::SetLargeArg(int Index, int Number)
{
    if (Number < 0 || Number > kLargestNumber) {
        setArg(Index, std::to_string(Number));
        return;
    }
    m.ArgNumber[Index - 1] = static_cast<std::uint16_t>(Number);
    if (mExtra) mExtra->ArgText[Index - 1] = SharedText();
}

ObjectLine::ObjectLine(const ObjectLine& Other)
    : mComment(Other.mComment),
      mParentName(Other.mParentName),
      mArgSymbol{Other.mArgSymbol[0], Other.mArgSymbol[1], Other.mArgSymbol[2]},
      m(Other.m)
{
    if (Other.mExtra) mExtra = std::make_unique<Extra>(*Other.mExtra);
}

const SharedText& ObjectLine::ArgText(int Pos) const
{
    return mExtra ? mExtra->ArgText[Pos] : NoText();
}

std::string ObjectLine::ArgValue(int Index) const
{
    const int number = ArgNumber(Index - 1);
    return number < 0 ? std::string(ArgText(Index - 1).str()) : std::to_string(number);
}

std::string ObjectLine::OpcodeName() const
{
    return GetOpcodeName(m.OpCode);
}

std::string ObjectLine::arg(int Index) const
{
    return FormatArg(ArgValue(Index), ArgType(Index));
}

int ObjectLine::ArgCount() const
{
    if (ArgSymbol(1).empty()) return 0;
    if (ArgSymbol(2).empty()) return 1;
    if (ArgSymbol(3).empty()) return 2;
    return 3;
}

// Every argument the instruction declares is written, so the text always holds exactly the
// bytes that ByteCount counts (an unset value is 0, or 0,0 for a word or address).
std::string ObjectLine::ObjectCodeLine() const
{
    std::string text;
    AppendObjectCodeLine(text);
    return text;
}

// The value of argument Pos (0 to 2) written at P for plain numbers (returns the end), or
// nullptr when the value needs the general formatting.
[[gnu::always_inline]] inline char* ObjectLine::PutArgValue(char* P, int Pos) const
{
    const int kind = ArgType(Pos + 1);
    const int number = ArgNumber(Pos);
    if (number < 0 || (kind == atByte && number > 32767)) return nullptr;
    const unsigned plain = static_cast<unsigned>(number);
    if (kind == atByte) return PutDecimal(P, plain);
    P = PutByteDecimal(P, (plain >> 8) & 0xFF);
    *P++ = ',';
    return PutByteDecimal(P, plain & 0xFF);
}

// Plain numbers only (what the address stage writes): a value that needs the general formatting
// or a data location gives nullptr.
char* ObjectLine::PutObjectCode(char* P) const
{
    if (Purpose() == olDataLocation) return nullptr;
    GetOpCodeInfo(m.OpCode);  // an opcode outside the table is a failure of the caller
    char* p = PutByteDecimal(P, static_cast<unsigned>(m.OpCode));
    // The three arguments in turn, each after a comma when it is declared.
    const auto put = [this](char* At, int Pos) -> char* {
        if (!At || ArgType(Pos + 1) == atNone) return At;
        *At = ',';
        return PutArgValue(At + 1, Pos);
    };
    return put(put(put(p, 0), 1), 2);
}

// The text is composed in a small buffer and appended in one piece.
void ObjectLine::AppendObjectCodeLine(std::string& Out) const
{
    if (Purpose() == olDataLocation) {
        Out += Value();
        return;
    }
    char text[64];
    if (char* end = PutObjectCode(text)) {
        Out.append(text, end);
        return;
    }
    char* p = PutByteDecimal(text, static_cast<unsigned>(m.OpCode));
    for (int i = 0; i < 3; ++i) {
        if (ArgType(i + 1) == atNone) continue;
        *p++ = ',';
        char* end = PutArgValue(p, i);
        if (!end) {
            Out.append(text, p);
            Out += FormatArg(ArgValue(i + 1), ArgType(i + 1));
            p = text;
            continue;
        }
        p = end;
    }
    Out.append(text, p);
}

}  // namespace qarn
