#include "compiler/ListingComposer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "compiler/DecimalDigits.h"
#include "compiler/Interfaces.h"
#include "compiler/NoCaseWord.h"
#include "compiler/OpCodes.h"

namespace qarn {
namespace {

constexpr size_t kLabelWidth = 21;
constexpr size_t kOpcodeWidth = 29;
constexpr size_t kValueWidth = 25;
constexpr size_t kWrapAt = 20;

int AddressOf(const ObjectLine& Line)
{
    return Line.AddressValue();
}

// The opcode's name cut to 28 characters and padded to the field's width, for every opcode; the
// field is copied as a whole row, three blanks more than its width.
struct OpcodeColumn {
    char Text[32];
};

const OpcodeColumn& OpcodeField(int OpCode)
{
    static const std::array<OpcodeColumn, kLastOpCode + 1> fields = [] {
        std::array<OpcodeColumn, kLastOpCode + 1> all;
        for (int op = 0; op <= kLastOpCode; ++op) {
            std::memset(all[op].Text, ' ', sizeof all[op].Text);
            const std::string_view name = std::string_view(GetOpCodeInfo(op).Name).substr(0, 28);
            std::memcpy(all[op].Text, name.data(), name.size());
        }
        return all;
    }();
    GetOpCodeInfo(OpCode);  // an opcode outside the table fails here, as it always did
    return fields[static_cast<size_t>(OpCode)];
}

// The field writers below put their text at P and return its end; the caller has made room.
// Texts of up to 32 characters (most names and comments) are moved in a few fixed-size pieces
// that may overlap, longer ones by memcpy.
[[gnu::always_inline]] inline char* PutText(char* P, const char* Text, size_t Count)
{
    if (Count >= 8 && Count <= 16) {
        std::memcpy(P, Text, 8);
        std::memcpy(P + Count - 8, Text + Count - 8, 8);
    } else if (Count > 16 && Count <= 32) {
        std::memcpy(P, Text, 16);
        std::memcpy(P + Count - 16, Text + Count - 16, 16);
    } else if (Count >= 4 && Count < 8) {
        std::memcpy(P, Text, 4);
        std::memcpy(P + Count - 4, Text + Count - 4, 4);
    } else if (Count > 0 && Count < 4) {
        P[0] = Text[0];
        P[Count / 2] = Text[Count / 2];
        P[Count - 1] = Text[Count - 1];
    } else if (Count > 32) {
        std::memcpy(P, Text, Count);
    }
    return P + Count;
}

[[gnu::always_inline]] inline char* PutText(char* P, std::string_view Text)
{
    return PutText(P, Text.data(), Text.size());
}

char* PutChars(char* P, size_t Count, char C)
{
    std::memset(P, C, Count);
    return P + Count;
}

char* PutBlanks(char* P, size_t Count)
{
    return PutChars(P, Count, ' ');
}

// "[" four hex digits "]/" and at least four decimal digits.
[[gnu::always_inline]] inline char* PutAddressField(char* P, int Address)
{
    const unsigned a = static_cast<unsigned>(Address);
    *P++ = '[';
    P = PutFourHex(P, a);
    *P++ = ']';
    *P++ = '/';
    if (a < 10000) return PutFourDecimal(P, a);
    if (a < 10000 * 256) return PutFourDecimal(PutByteDecimal(P, a / 10000), a % 10000);
    char digits[16];
    const size_t length =
        static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, Address).ptr - digits);
    if (length < 4) P = PutChars(P, 4 - length, '0');
    std::memcpy(P, digits, length);  // (a rare length: no fixed-size moves)
    return P + length;
}

[[gnu::always_inline]] inline char* PutLabelField(char* P, std::string_view Label)
{
    if (Label.empty()) return PutBlanks(P, kLabelWidth);
    const std::string_view shown = Label.substr(0, 19);
    P = PutText(P, shown);
    *P++ = ':';
    return PutBlanks(P, kLabelWidth - shown.size() - 1);
}

char* PutPadded(char* P, std::string_view Text, size_t Width)
{
    P = PutText(P, Text);
    return Text.size() < Width ? PutBlanks(P, Width - Text.size()) : P;
}

// The line's comment as listed: ";" and its text, the whole cut to 37 characters and "..."
// when it is longer than 40; nothing for a line made without one.
[[gnu::always_inline]] inline char* PutCommentField(char* P, const ObjectLine& Line)
{
    if (!Line.HasComment()) return P;
    const std::string_view text = Line.CommentText();
    *P++ = ';';
    if (text.size() < 40) return PutText(P, text);
    P = PutText(P, text.substr(0, 36));
    return PutText(P, "...", 3);
}

// The argument symbols joined by ", ", up to the first that is empty; blanks when there is none.
char* PutArgumentsField(char* P, const std::string_view (&Args)[3])
{
    if (Args[0].empty()) return PutBlanks(P, 14);
    P = PutText(P, Args[0]);
    for (int i = 1; i < 3 && !Args[i].empty(); ++i) {
        P = PutText(P, ", ", 2);
        P = PutText(P, Args[i]);
    }
    return P;
}

// The most characters a one-line listing line takes besides its value or argument symbols, with
// room for the fixed-size moves that pass the end of what they write.
constexpr size_t kListingFixed =
    7 + 10 + 1 + kLabelWidth + kOpcodeWidth + kValueWidth + 14 + 3 + 40 + 16;

}  // namespace

// Room for one listing line, grown only for a line longer than any before it, and the decimal
// digits of the last address's hundreds: the lines come in address order, so most share them
// with the line before.
class ListingRoom {
public:
    char* Get(size_t Size)
    {
        if (Size > mSize) {
            mSize = 2 * Size;
            mData = std::make_unique_for_overwrite<char[]>(mSize);
        }
        return mData.get();
    }

    // PutAddressField, with the hundreds' digits kept from the line before.
    char* PutAddress(char* P, int Address)
    {
        const unsigned a = static_cast<unsigned>(Address);
        if (Address < 0 || a >= 100000000) return PutAddressField(P, Address);
        if (a / 100 != mHundreds) SetHundreds(a / 100);
        P[0] = '[';
        PutFourHex(P + 1, a);
        P[5] = ']';
        P[6] = '/';
        std::memcpy(P + 7, mHundredsText, 8);
        P += 7 + mHundredsLength;
        std::memcpy(P, &digits_detail::kDecimalPairs[2 * (a % 100)], 2);
        return P + 2;
    }

private:
    // At least two digits, so that the address has at least four.
    void SetHundreds(unsigned Hundreds)
    {
        mHundreds = Hundreds;
        if (Hundreds < 100) {
            std::memcpy(mHundredsText, &digits_detail::kDecimalPairs[2 * Hundreds], 2);
            mHundredsLength = 2;
        } else {
            mHundredsLength =
                static_cast<size_t>(PutDecimal(mHundredsText, Hundreds) - mHundredsText);
        }
    }

    std::unique_ptr<char[]> mData;
    size_t mSize = 0;
    unsigned mHundreds = ~0u;
    char mHundredsText[16] = {};
    size_t mHundredsLength = 0;
};

namespace {

char* PutInstructionFields(char* P, const ObjectLine& Line, const std::string_view (&Args)[3])
{
    std::memcpy(P, OpcodeField(Line.OpCode()).Text, sizeof(OpcodeColumn::Text));
    P += kOpcodeWidth;
    P = PutArgumentsField(P, Args);
    return PutText(P, "\t\t\t", 3);
}

// Where the piece of a wrapped value that starts Rest (more than 20 characters) ends: after a
// comma at positions 20 to 24, else after 20 characters.
size_t WrapCut(std::string_view Rest)
{
    const size_t comma = Rest.find(',', kWrapAt - 1);
    return comma != std::string_view::npos && comma + 1 <= 24 ? comma + 1 : kWrapAt;
}

// A piece of a wrapped value that is not its last, written at Room (which has room for the
// longest); only the first piece carries label and comment. Its end results.
char* PutWrappedPiece(char* Room, std::string_view Piece, const ObjectLine& Line, bool First)
{
    char* at = PutBlanks(Room, 12);
    at = First ? PutLabelField(at, Line.label()) : PutBlanks(at, kLabelWidth);
    at = PutPadded(at, Piece, kValueWidth);
    return First ? PutCommentField(at, Line) : at;
}

// The last piece: the blanks of the address and label fields, then the rest of the value.
std::string LastWrappedPiece(std::string_view Rest)
{
    std::string last(12 + kLabelWidth, ' ');
    last.append(Rest);
    return last;
}

constexpr size_t kWrappedRoom = 12 + kLabelWidth + kValueWidth + 40;

// A data value of 24 characters or more, cut into pieces that end at a comma where one stands at
// positions 20 to 24, else after 20 characters. Only the first piece carries label and comment.
std::vector<std::string> WrapDataValue(std::string_view Value, const ObjectLine& Line)
{
    std::vector<std::string> lines;
    char room[kWrappedRoom];
    for (bool first = true; Value.size() > kWrapAt; first = false) {
        const size_t p = WrapCut(Value);
        lines.emplace_back(room, PutWrappedPiece(room, Value.substr(0, p), Line, first));
        Value.remove_prefix(p);
    }
    lines.push_back(LastWrappedPiece(Value));
    return lines;
}

// --- Measures: the lengths of the fields as the writers above make them ---

void CountEach(const char* P, const char* End, ListingLineMeasure& M)
{
    for (; P < End; ++P) {
        M.Tabs += *P == '\t';
        M.LineBreak |= *P == '\n';
    }
}

// The top bit of every byte of Word that is below 0x20 (a TAB, a line break or another control
// byte): adding 0x60 to a byte's low seven bits reaches its top bit from 0x20 upwards.
std::uint64_t ControlBytes(std::uint64_t Word)
{
    constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
    return ~(((Word & ~kTopBits) + 0x60 * kEveryByte) | Word) & kTopBits;
}

// Counts the TABs and line breaks of Text. Texts seldom hold a control byte: they are looked
// at eight bytes a step (a short one in one word) and only one that holds one byte by byte.
void CountControls(std::string_view Text, ListingLineMeasure& M)
{
    const char* p = Text.data();
    const size_t n = Text.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (n < 8) {
            if (n == 0 ||
                (ControlBytes(LoadShort(p, n)) & ((std::uint64_t{1} << (8 * n)) - 1)) == 0)
                return;
        } else {
            std::uint64_t found = ControlBytes(LoadWord(p + n - 8));
            for (size_t i = 0; i + 8 <= n; i += 8) found |= ControlBytes(LoadWord(p + i));
            if (found == 0) return;
        }
    }
    CountEach(p, p + n, M);
}

// "[" four hex digits "]/" and at least four decimal digits.
size_t AddressFieldLength(int Address)
{
    const unsigned a = static_cast<unsigned>(Address);
    if (a < 10000) return 11;
    size_t digits = 5;
    for (unsigned above = 100000; digits < 10 && a >= above; above *= 10) ++digits;
    return 7 + digits;
}

void MeasureLabelField(std::string_view Label, ListingLineMeasure& M)
{
    M.Length += kLabelWidth;
    CountControls(Label.substr(0, 19), M);
}

void MeasureCommentField(const ObjectLine& Line, ListingLineMeasure& M)
{
    if (!Line.HasComment()) return;
    const std::string_view text = Line.CommentText();
    const std::string_view shown = text.size() < 40 ? text : text.substr(0, 36);
    M.Length += text.size() < 40 ? 1 + text.size() : 40;
    CountControls(shown, M);
}

ListingLineMeasure MeasureInstruction(const ObjectLine& Line)
{
    ListingLineMeasure m;
    m.Length = AddressFieldLength(Line.AddressValue()) + 1 + kOpcodeWidth + 3;
    m.Tabs = 3;
    MeasureLabelField(Line.label(), m);
    if (Line.ArgSymbol(1).empty()) m.Length += 14;
    for (int i = 1; i <= 3 && !Line.ArgSymbol(i).empty(); ++i) {
        m.Length += Line.ArgSymbol(i).size() + (i > 1 ? 2 : 0);
        CountControls(Line.ArgSymbol(i), m);
    }
    MeasureCommentField(Line, m);
    return m;
}

ListingLineMeasure MeasureDataLine(const ObjectLine& Line)
{
    ListingLineMeasure m;
    const std::string_view value = Line.Value();
    m.Length = AddressFieldLength(Line.AddressValue()) + 1 + std::max(value.size(), kValueWidth);
    MeasureLabelField(Line.label(), m);
    CountControls(value, m);
    MeasureCommentField(Line, m);
    return m;
}

void MeasureWrapped(const ObjectLine& Line, std::vector<ListingLineMeasure>& Out)
{
    std::string_view value = Line.Value();
    for (bool first = true; value.size() > kWrapAt; first = false) {
        const size_t p = WrapCut(value);
        ListingLineMeasure& m = Out.emplace_back();
        m.Length = 12 + kValueWidth;
        if (first) {
            MeasureLabelField(Line.label(), m);
            MeasureCommentField(Line, m);
        } else {
            m.Length += kLabelWidth;
        }
        CountControls(value.substr(0, p), m);
        value.remove_prefix(p);
    }
    ListingLineMeasure& last = Out.emplace_back();
    last.Length = 12 + kLabelWidth + value.size();
    CountControls(value, last);
}

}  // namespace

std::string ListingAddressField(int Address)
{
    char field[32];
    return std::string(field, PutAddressField(field, Address));
}

std::vector<std::string> ComposeListingLines(const ObjectLine& Line)
{
    if (!ListingComposer::ListsOnOneLine(Line)) return {WrapDataValue(Line.Value(), Line)};
    ListingComposer composer;
    return {composer.SingleLine(Line)};
}

ListingComposer::ListingComposer() : mRoom(std::make_unique<ListingRoom>()) {}

ListingComposer::~ListingComposer() = default;
ListingComposer::ListingComposer(ListingComposer&&) noexcept = default;
ListingComposer& ListingComposer::operator=(ListingComposer&&) noexcept = default;

// The line is written in the room (enough for the longest it can be), then copied into the text.
const std::string& ListingComposer::SingleLine(const ObjectLine& Line)
{
    ListingRoom& room = *mRoom;
    char* start;
    char* p;
    if (Line.Purpose() == olDataLocation) {
        const std::string_view value = Line.Value();
        start = room.Get(kListingFixed + value.size());
        p = room.PutAddress(start, AddressOf(Line));
        *p++ = ' ';
        p = PutLabelField(p, Line.label());
        p = PutPadded(p, value, kValueWidth);
    } else {
        const std::string_view args[3] = {Line.ArgSymbol(1), Line.ArgSymbol(2), Line.ArgSymbol(3)};
        start = room.Get(kListingFixed + args[0].size() + args[1].size() + args[2].size() + 6);
        p = room.PutAddress(start, AddressOf(Line));
        *p++ = ' ';
        p = PutLabelField(p, Line.label());
        p = PutInstructionFields(p, Line, args);
    }
    p = PutCommentField(p, Line);
    mText.assign(start, p);
    return mText;
}

void ListingComposer::ListWrapped(const ObjectLine& Line, IObjectCodeWindow& Window)
{
    for (const std::string& piece : WrapDataValue(Line.Value(), Line)) Window.AddCodeLine(piece);
}

const std::string& ListingComposer::ListingLine(const ObjectLine& Line, std::size_t Piece)
{
    if (!ListsOnOneLine(Line)) return WrappedPiece(Line, Piece);
    if (Piece == 0) return SingleLine(Line);
    mText.clear();
    return mText;
}

// The pieces before Piece are passed over from the start of the value, or from where the last
// piece composed of the same line ended.
const std::string& ListingComposer::WrappedPiece(const ObjectLine& Line, std::size_t Piece)
{
    const std::string_view value = Line.Value();
    WrapPlace at{&Line, 0, 0};
    if (mWrap.Line == &Line && mWrap.Piece <= Piece) at = mWrap;
    for (; at.Piece < Piece && value.size() - at.Offset > kWrapAt; ++at.Piece)
        at.Offset += WrapCut(value.substr(at.Offset));
    const std::string_view rest = value.substr(at.Offset);
    mWrap = at;
    if (at.Piece < Piece) {
        mText.clear();  // no such piece
    } else if (rest.size() > kWrapAt) {
        const size_t p = WrapCut(rest);
        char room[kWrappedRoom];
        mText.assign(room, PutWrappedPiece(room, rest.substr(0, p), Line, Piece == 0));
        mWrap = {&Line, Piece + 1, at.Offset + p};
    } else {
        mText = LastWrappedPiece(rest);
    }
    return mText;
}

void ListingComposer::MeasureListingLines(const ObjectLine& Line,
                                          std::vector<ListingLineMeasure>& Out)
{
    if (ListsOnOneLine(Line))
        Out.push_back(MeasureSingleLine(Line));
    else
        MeasureWrapped(Line, Out);
}

ListingLineMeasure ListingComposer::MeasureSingleLine(const ObjectLine& Line)
{
    return Line.Purpose() == olDataLocation ? MeasureDataLine(Line) : MeasureInstruction(Line);
}

void ListingComposer::CheckListable(const ObjectLine& Line)
{
    if (Line.Purpose() != olDataLocation) GetOpCodeInfo(Line.OpCode());
}

}  // namespace qarn
