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

void ListingLines::Append(std::string_view Line)
{
    for (std::size_t Break; (Break = Line.find('\n')) != std::string_view::npos;) {
        AppendOne(Line.substr(0, Break));
        Line.remove_prefix(Break + 1);
    }
    AppendOne(Line);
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

// Writes Text (holding no marker byte) at Out with each run of kShortestRun or more blanks as
// markers; the end of what was written results. The blanks are found with memchr, which looks
// at many bytes in one step.
char* EncodeBlanks(std::string_view Text, char* Out)
{
    const char* P = Text.data();
    const char* const End = P + Text.size();
    const char* Copied = P;  // the start of what is not written yet
    while (const auto* Run =
               static_cast<const char*>(std::memchr(P, ' ', static_cast<std::size_t>(End - P)))) {
        P = SkipBlanks(Run + 1, End);
        auto Left = static_cast<std::size_t>(P - Run);
        if (Left < kShortestRun) continue;
        Out = std::copy(Copied, Run, Out);
        for (; Left >= kShortestRun; Left -= std::min(Left, kLongestRun)) {
            *Out++ = kRun;
            *Out++ = static_cast<char>(std::min(Left, kLongestRun));
        }
        Out = std::fill_n(Out, Left, ' ');
        Copied = P;
    }
    return std::copy(Copied, End, Out);
}
}  // namespace

char* ListingLines::Encode(std::string_view Line, char* Out, int& Tabs)
{
    if (Line.empty()) return Out;
    const char* const End = Line.data() + Line.size();
    for (const char* Tab = Line.data(); (Tab = static_cast<const char*>(std::memchr(
                                             Tab, '\t', static_cast<std::size_t>(End - Tab))));
         ++Tab)
        ++Tabs;
    // A marker byte of the line itself is kept as the marker followed by 1.
    for (std::size_t Marker; (Marker = Line.find(kRun)) != std::string_view::npos;) {
        Out = EncodeBlanks(Line.substr(0, Marker), Out);
        *Out++ = kRun;
        *Out++ = '\x01';
        Line.remove_prefix(Marker + 1);
    }
    return EncodeBlanks(Line, Out);
}

void ListingLines::AppendOne(std::string_view Line)
{
    // At most twice the line and its end: a run never takes more than it holds, and a marker
    // byte of the line itself is kept as two.
    char* const Start = Room(Line.size() * 2 + 1);
    int Tabs = 0;
    char* Out = Encode(Line, Start, Tabs);
    *Out++ = '\n';
    mWidestColumns = std::max(mWidestColumns, static_cast<int>(Line.size()) + 7 * Tabs);
    // Give back what the line did not need.
    const auto Unused = static_cast<std::size_t>(Start + Line.size() * 2 + 1 - Out);
    mBlockNext -= Unused;
    mBlockRoom += Unused;
    mStarts.push_back(mLength);
    mBytes.push_back(Start);
    mLength += static_cast<std::uint32_t>(Line.size() + 1);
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
