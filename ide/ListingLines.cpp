#include "ide/ListingLines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>

namespace qarn {

namespace {
char LowerAscii(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}
}  // namespace

namespace {
// The marker of a run of blanks; followed by the run's length (kShortestRun to 255), or by 1
// for the marker byte itself.
constexpr char kRun = '\x01';
constexpr std::size_t kShortestRun = 4;
constexpr std::size_t kLongestRun = 255;
// The marker of a piece kept once (ListingPieces), followed by its number.
constexpr char kPiece = '\x02';
// The run marker followed by these is no run: the marker bytes of the line itself, and the
// address field that starts a listing line (followed by the address in three bytes, low first).
constexpr char kRunOfMarker = '\x01';
constexpr char kRunOfPiece = '\x02';
constexpr char kRunOfAddress = '\x03';
// Where a listing line's fields start after its address field: the blank, the label (21
// characters) and the opcode name's column (29).
constexpr std::size_t kLabelAfterAddress = 1;
constexpr std::size_t kOpcodeAfterAddress = kLabelAfterAddress + 21;
}  // namespace

void ListingLines::Append(std::string_view Text)
{
    // A long text is cut at its line breaks first, so that no line asks for room for all the
    // lines after it.
    if (Text.size() > kBlockBytes / 16) {
        for (std::size_t Break; (Break = Text.find('\n')) != std::string_view::npos;) {
            AppendOne(Text.substr(0, Break));
            Text.remove_prefix(Break + 1);
        }
    }
    for (std::size_t Taken; (Taken = AppendOne(Text)) < Text.size();) Text.remove_prefix(Taken + 1);
}

void ListingLines::Clear()
{
    *this = ListingLines();
}

char* ListingLines::Room(std::size_t Bytes)
{
    if (mBlocks.empty() || Bytes > mBlockRoom) {
        // A line longer than a block gets a block of its own size.
        const std::size_t Size = std::max(kBlockBytes, Bytes);
        mBlocks.push_back(std::make_unique_for_overwrite<char[]>(Size));
        mBlockNext = mBlocks.back().get();
        mBlockRoom = Size;
    }
    char* At = mBlockNext;
    mBlockNext += Bytes;
    mBlockRoom -= Bytes;
    return At;
}

namespace {
// The first byte at or after P (up to End) that is not a blank; eight bytes are compared at a
// step, as the padded fields of a listing line are mostly long runs of blanks.
const char* SkipBlanks(const char* P, const char* End)
{
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    for (; End - P >= 8; P += 8) {
        std::uint64_t Word;
        std::memcpy(&Word, P, sizeof Word);
        if (const std::uint64_t Differ = Word ^ kBlanks) {
            const int Bit = std::endian::native == std::endian::little ? std::countr_zero(Differ)
                                                                       : std::countl_zero(Differ);
            return P + Bit / 8;
        }
    }
    while (P < End && *P == ' ') ++P;
    return P;
}

constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// The top bit of every byte of Word that is below 0x20 (a TAB, the marker or another control
// byte): adding 0x60 to a byte's low seven bits reaches its top bit from 0x20 upwards.
std::uint64_t ControlBytes(std::uint64_t Word)
{
    return ~(((Word & ~kTopBits) + 0x60 * kEveryByte) | Word) & kTopBits;
}

// The top bit of every byte of Word that equals C.
std::uint64_t BytesEqual(std::uint64_t Word, char C)
{
    const std::uint64_t Differ = Word ^ (static_cast<unsigned char>(C) * kEveryByte);
    return ~(((Differ & ~kTopBits) + ~kTopBits) | Differ) & kTopBits;
}

bool FourBlanks(const char* P)
{
    std::uint32_t Four;
    std::memcpy(&Four, P, sizeof Four);
    return Four == 0x20202020u;
}

// Writes a run of Length blanks as markers; the few left over after the longest runs stay
// blanks.
char* PutRun(std::size_t Length, char* Out)
{
    for (; Length >= kShortestRun; Length -= std::min(Length, kLongestRun)) {
        *Out++ = kRun;
        *Out++ = static_cast<char>(std::min(Length, kLongestRun));
    }
    // Fewer than four are left; four are written at once.
    std::memcpy(Out, "    ", 4);
    return Out + Length;
}

// Writes one byte in its stored form: a marker byte of the line itself after the run marker.
char* PutByte(char C, char* Out, int& Tabs)
{
    Tabs += C == '\t';
    if (C == kRun || C == kPiece) *Out++ = kRun;  // then kRunOfMarker or kRunOfPiece
    *Out++ = C;
    return Out;
}

}  // namespace

// Eight bytes are taken at a step and written as they are (TABs counted), unless they hold
// another control byte (then they are written one by one) or end in four blanks: those are in a
// run of blanks, which is then followed both ways and written as markers. So every run of
// twelve blanks or more becomes markers, and the listing's padded fields are found without
// looking at each byte.
const char* ListingLines::Encode(std::string_view Text, char*& Out, int& Tabs)
{
    const char* P = Text.data();
    const char* const End = P + Text.size();
    std::uint64_t Word;
    while (End - P >= 8) {
        std::memcpy(&Word, P, sizeof Word);
        if (const std::uint64_t Control = ControlBytes(Word)) {
            const std::uint64_t TabBytes = BytesEqual(Word, '\t');
            if (Control != TabBytes) {
                for (const char* const Next = P + 8; P < Next; ++P) {
                    if (*P == '\n') return P;
                    Out = PutByte(*P, Out, Tabs);
                }
                continue;
            }
            Tabs += static_cast<int>(((TabBytes >> 7) * kEveryByte) >> 56);
        } else if (FourBlanks(P + 4)) {
            // The run's blanks before P are written as they are (a run written as markers
            // before ends at a byte that is no blank).
            const char* Start = P + 4;
            while (Start > Text.data() && Start[-1] == ' ') --Start;
            if (Start < P) {
                Out -= P - Start;
            } else {
                std::memcpy(Out, &Word, sizeof Word);
                Out += Start - P;
            }
            P = SkipBlanks(P + 8, End);
            Out = PutRun(static_cast<std::size_t>(P - Start), Out);
            continue;
        }
        std::memcpy(Out, &Word, sizeof Word);
        Out += sizeof Word;
        P += sizeof Word;
    }
    // The last few bytes in one step too, taken from the eight that end the text, when they
    // hold no control byte.
    const auto Left = static_cast<unsigned>(End - P);
    if constexpr (std::endian::native == std::endian::little) {
        if (Left > 0 && Text.size() >= 8) {
            std::memcpy(&Word, End - 8, sizeof Word);
            const unsigned Before = 8 * (8 - Left);
            if ((ControlBytes(Word) >> Before) == 0) {
                Word >>= Before;
                std::memcpy(Out, &Word, sizeof Word);
                Out += Left;
                return End;
            }
        }
    }
    for (; P < End && *P != '\n'; ++P) Out = PutByte(*P, Out, Tabs);
    return P;
}

namespace {
// The value of every hex digit (capital letters only), -1 for any other byte.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> Values{};
    Values.fill(-1);
    for (int C = 0; C < 10; ++C) Values['0' + C] = static_cast<signed char>(C);
    for (int C = 0; C < 6; ++C) Values['A' + C] = static_cast<signed char>(10 + C);
    return Values;
}();

// "[" the low four hex digits of Address "]/" and Address in at least four decimal digits.
void PutAddressText(unsigned Address, std::string& Text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    char Field[24] = {'[',
                      kHex[(Address >> 12) & 15],
                      kHex[(Address >> 8) & 15],
                      kHex[(Address >> 4) & 15],
                      kHex[Address & 15],
                      ']',
                      '/'};
    char Digits[12];
    int Count = 0;
    for (unsigned Rest = Address; Rest > 0 || Count < 4; Rest /= 10)
        Digits[Count++] = static_cast<char>('0' + Rest % 10);
    char* P = Field + 7;
    while (Count > 0) *P++ = Digits[--Count];
    Text.append(Field, P);
}

// Whether the Count bytes (eight to twenty-four) from P are all blanks, compared eight at a time.
bool AllBlanks(const char* P, std::size_t Count)
{
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    std::uint64_t Words[3];
    std::memcpy(&Words[0], P, 8);
    std::memcpy(&Words[1], P + Count / 2 - 4, 8);
    std::memcpy(&Words[2], P + Count - 8, 8);
    return ((Words[0] ^ kBlanks) | (Words[1] ^ kBlanks) | (Words[2] ^ kBlanks)) == 0;
}

// The length of the address field that starts Line, and its address (below kMostAddress); 0
// when the line does not start with one that PutAddressText writes back the same.
constexpr unsigned kMostAddress = 1u << 24;
std::size_t AddressField(std::string_view Line, unsigned& Address)
{
    if (Line.size() < 11 || Line[0] != '[' || Line[5] != ']' || Line[6] != '/') return 0;
    unsigned Hex = 0;
    int NoDigit = 0;  // negative after a byte that is no hex digit
    for (std::size_t i = 1; i < 5; ++i) {
        const int Value = kHexValues[static_cast<unsigned char>(Line[i])];
        NoDigit |= Value;
        Hex = Hex << 4 | static_cast<unsigned>(Value & 15);
    }
    if (NoDigit < 0) return 0;
    // Up to eight digits (below kMostAddress), four of them or more without a leading zero.
    const std::size_t Last = std::min<std::size_t>(Line.size(), 7 + 9);
    std::size_t End = 7;
    Address = 0;
    for (; End < Last && static_cast<unsigned char>(Line[End] - '0') < 10; ++End)
        Address = Address * 10 + static_cast<unsigned>(Line[End] - '0');
    const std::size_t Digits = End - 7;
    if (Digits < 4 || Digits > 8 || (Digits > 4 && Line[7] == '0') || Address >= kMostAddress)
        return 0;
    return (Address & 0xFFFF) == Hex ? End : 0;
}

}  // namespace

const char* ListingLines::EncodeText(const char* From, const char* To, char*& Out, int& Tabs)
{
    return From < To
               ? Encode(std::string_view(From, static_cast<std::size_t>(To - From)), Out, Tabs)
               : To;
}

// The opcode's column is the same 29 bytes on every line of that opcode: the number of its
// piece is looked for first among the columns seen before, by their first sixteen bytes, and
// only on a miss in the pieces themselves.
const char* ListingLines::EncodeColumn(const char* Column, char*& Out, int& Tabs)
{
    std::uint64_t Head[2];
    std::memcpy(Head, Column, sizeof Head);
    const std::uint64_t Key = (Head[0] * 0x9E3779B97F4A7C15ull ^ Head[1]) * 0xC2B2AE3D27D4EB4Full;
    std::uint32_t& Cached = mColumns[Key >> (64 - kColumnCacheBits)];
    const std::string_view Text(Column, kColumnWidth);
    if (Cached == 0 || mPieces.Piece(Cached - 1) != Text) {
        // A piece holds no TAB, so that the TABs of a line are those counted in its text, and no
        // line break, so that the line ends where its text does.
        const bool Tab = std::memchr(Column, '\t', kColumnWidth) != nullptr ||
                         std::memchr(Column, '\n', kColumnWidth) != nullptr;
        const std::int64_t Number = Tab ? -1 : mPieces.Number(Text);
        if (Number < 0) return EncodeText(Column, Column + kColumnWidth, Out, Tabs);
        Cached = static_cast<std::uint32_t>(Number) + 1;
    }
    *Out++ = kPiece;
    ListingPieces::PutNumber(Cached - 1, Out);
    return Column + kColumnWidth;
}

// A listing line is taken field by field: its address field as the address, the opcode's
// column as a piece, the rest (blanks, label, arguments, comment) as text. Any other line is
// kept as text; it reads back the same either way, only in more bytes.
const char* ListingLines::EncodeLine(std::string_view Text, char*& Out, int& Tabs)
{
    const char* P = Text.data();
    const char* const End = P + Text.size();
    unsigned Address = 0;
    const std::size_t Field = AddressField(Text, Address);
    if (Field == 0) return EncodeText(P, End, Out, Tabs);
    *Out++ = kRun;
    *Out++ = kRunOfAddress;
    for (int Byte = 0; Byte < 3; ++Byte) *Out++ = static_cast<char>(Address >> 8 * Byte);
    P += Field;
    if (static_cast<std::size_t>(End - P) >= kOpcodeAfterAddress + kColumnWidth) {
        const char* const Column = P + kOpcodeAfterAddress;
        if (AllBlanks(P, kOpcodeAfterAddress)) {
            // Most lines have no label: the blank, the label's field and the break are one run.
            Out = PutRun(kOpcodeAfterAddress, Out);
            P = Column;
        } else if (P = EncodeText(P, Column, Out, Tabs); P < Column) {
            return P;  // the line ended
        }
        if (P = EncodeColumn(Column, Out, Tabs); P < Column + kColumnWidth) return P;
    }
    return EncodeText(P, End, Out, Tabs);
}

std::size_t ListingLines::AppendOne(std::string_view Text)
{
    // At most twice the text and a line end: a run never takes more than it holds, a piece of
    // three bytes or more takes at most four, and a marker byte of the line itself is kept as
    // two. Encode writes up to eight bytes at once, the last of them perhaps beyond what it
    // keeps, so it is given room for that too.
    const std::size_t Asked = Text.size() * 2 + 8;
    char* const Start = Room(Asked);
    char* Out = Start;
    int Tabs = 0;
    const auto Length = static_cast<std::size_t>(EncodeLine(Text, Out, Tabs) - Text.data());
    *Out++ = '\n';
    mWidestColumns = std::max(mWidestColumns, static_cast<int>(Length) + 7 * Tabs);
    // Give back what the line did not need.
    const auto Unused = static_cast<std::size_t>(Start + Asked - Out);
    mBlockNext -= Unused;
    mBlockRoom += Unused;
    // A line in a block of its own starts it, and nothing follows it there: so every line
    // starts within the first kBlockBytes of its block.
    if (Asked > kBlockBytes) mBlockRoom = 0;
    mStarts.push_back(mLength);
    mWhere.push_back(
        static_cast<std::uint32_t>((mBlocks.size() - 1) << kBlockBits |
                                   static_cast<std::size_t>(Start - mBlocks.back().get())));
    mLength += static_cast<std::uint32_t>(Length + 1);
    return Length;
}

std::string ListingLines::Line(int Index) const
{
    std::string Text;
    const auto I = static_cast<std::size_t>(Index);
    const std::uint32_t End = I + 1 < mStarts.size() ? mStarts[I + 1] : mLength;
    Text.reserve(End - mStarts[I] - 1);
    const std::uint32_t Where = mWhere[I];
    for (const char* P = mBlocks[Where >> kBlockBits].get() + (Where & (kBlockBytes - 1));
         *P != '\n';) {
        const char C = *P++;
        if (C == kPiece) {
            Text += mPieces.Piece(ListingPieces::GetNumber(P));
        } else if (C != kRun) {
            Text += C;
        } else if (const char Kind = *P++; Kind == kRunOfMarker || Kind == kRunOfPiece) {
            Text += Kind;
        } else if (Kind == kRunOfAddress) {
            unsigned Address = 0;
            for (int Byte = 0; Byte < 3; ++Byte)
                Address |= static_cast<unsigned>(static_cast<unsigned char>(*P++)) << 8 * Byte;
            PutAddressText(Address, Text);
        } else {
            Text.append(static_cast<unsigned char>(Kind), ' ');
        }
    }
    return Text;
}

int ListingLines::LineOf(int Pos) const
{
    const auto After = std::upper_bound(mStarts.begin(), mStarts.end(),
                                        static_cast<std::uint32_t>(std::max(0, Pos)));
    return std::max(0, static_cast<int>(After - mStarts.begin()) - 1);
}

char ListingLines::ByteAt(int Pos) const
{
    const int Index = LineOf(Pos);
    const std::string Bytes = Line(Index);
    const auto Offset = static_cast<std::size_t>(Pos - Start(Index));
    return Offset < Bytes.size() ? Bytes[Offset] : '\n';
}

std::string ListingLines::Text(int From, int To) const
{
    From = std::clamp(From, 0, TextLength());
    To = std::clamp(To, From, TextLength());
    std::string Out;
    Out.reserve(static_cast<std::size_t>(To - From));
    for (int Index = LineOf(From); Index < Count() && Start(Index) < To; ++Index) {
        std::string Whole(Line(Index));
        Whole += '\n';
        const int Begin = std::max(From - Start(Index), 0);
        const int End = std::min(To - Start(Index), static_cast<int>(Whole.size()));
        Out.append(Whole, static_cast<std::size_t>(Begin), static_cast<std::size_t>(End - Begin));
    }
    return Out;
}

int ListingLines::FindNoCase(std::string_view Needle, int From) const
{
    if (Needle.empty() || From < 0 || From > TextLength() || mStarts.empty()) return -1;
    const auto Same = [](char A, char B) { return LowerAscii(A) == LowerAscii(B); };
    if (Needle.find('\n') != std::string_view::npos) {
        // A text over several lines is looked for in the whole text.
        const std::string Whole = Text(0, TextLength());
        const auto Hit =
            std::search(Whole.begin() + From, Whole.end(), Needle.begin(), Needle.end(), Same);
        return Hit == Whole.end() ? -1 : static_cast<int>(Hit - Whole.begin());
    }
    const auto Hash = [](char C) { return std::hash<char>()(LowerAscii(C)); };
    const std::boyer_moore_horspool_searcher Searcher(Needle.begin(), Needle.end(), Hash, Same);
    for (int Index = LineOf(From); Index < Count(); ++Index) {
        const std::string Bytes = Line(Index);
        const std::size_t Skip = static_cast<std::size_t>(std::max(From - Start(Index), 0));
        if (Skip >= Bytes.size()) continue;
        const auto Hit =
            std::search(Bytes.begin() + static_cast<std::ptrdiff_t>(Skip), Bytes.end(), Searcher);
        if (Hit != Bytes.end()) return Start(Index) + static_cast<int>(Hit - Bytes.begin());
    }
    return -1;
}

}  // namespace qarn
