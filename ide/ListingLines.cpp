#include "ide/ListingLines.h"

#include <algorithm>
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

// Writes one byte in its stored form: the marker byte of a line itself as the marker and 1.
char* PutByte(char C, char* Out, int& Tabs)
{
    Tabs += C == '\t';
    *Out++ = C;
    if (C == kRun) *Out++ = '\x01';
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

std::size_t ListingLines::AppendOne(std::string_view Text)
{
    // At most twice the text and a line end: a run never takes more than it holds, and a
    // marker byte of the line itself is kept as two. Encode writes up to eight bytes at once,
    // the last of them perhaps beyond what it keeps, so it is given room for that too.
    const std::size_t Asked = Text.size() * 2 + 8;
    char* const Start = Room(Asked);
    char* Out = Start;
    int Tabs = 0;
    const auto Length = static_cast<std::size_t>(Encode(Text, Out, Tabs) - Text.data());
    *Out++ = '\n';
    mWidestColumns = std::max(mWidestColumns, static_cast<int>(Length) + 7 * Tabs);
    // Give back what the line did not need.
    const auto Unused = static_cast<std::size_t>(Start + Asked - Out);
    mBlockNext -= Unused;
    mBlockRoom += Unused;
    mStarts.push_back(mLength);
    mBytes.push_back(Start);
    mLength += static_cast<std::uint32_t>(Length + 1);
    return Length;
}

std::string ListingLines::Line(int Index) const
{
    std::string Text;
    const auto I = static_cast<std::size_t>(Index);
    const std::uint32_t End = I + 1 < mStarts.size() ? mStarts[I + 1] : mLength;
    Text.reserve(End - mStarts[I] - 1);
    for (const char* P = mBytes[I]; *P != '\n'; ++P) {
        if (*P != kRun) {
            Text += *P;
        } else {
            const auto Run = static_cast<unsigned char>(*++P);
            if (Run == 1)
                Text += kRun;
            else
                Text.append(Run, ' ');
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
