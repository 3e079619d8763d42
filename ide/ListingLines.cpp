/*
 * Keeps each listing line as a start offset and a 32-bit reference, and finds or composes its text
 * on reading. Lines are only added at the end, so the starts ascend and LineOf can search them by
 * halves. UseObjectLines must come before AppendObjectLine, which refers to the newest share. The
 * readers get their bytes through LineText; though const, they change the composer and mLastPiece,
 * so two reads of one object must not run at once.
 */
#include "ide/ListingLines.h"

#include <algorithm>
#include <array>

namespace qarn {

namespace {
// Bytes outside A to Z, those of multi-byte UTF-8 characters included, are returned unchanged.
char LowerAscii(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// Finds a text in lines, ASCII letters compared without regard to case: the last character of
// the place tried tells how far the text can move on (Horspool's rule).
class NoCaseSearcher {
public:
    // Needle must not be empty, and its bytes must outlive the searcher, which keeps only a view
    // of them.
    explicit NoCaseSearcher(std::string_view Needle) : mNeedle(Needle)
    {
        mSkip.fill(Needle.size());
        // For "abc" the table gives 2 for a, 1 for b and 3 for the rest. The needle's last
        // character is left out of the loop, so its own skip is never 0 and the search always
        // moves on.
        for (std::size_t i = 0; i + 1 < Needle.size(); ++i)
            mSkip[static_cast<unsigned char>(LowerAscii(Needle[i]))] = Needle.size() - 1 - i;
    }
    // The first place at or after From in Text; npos when there is none.
    std::size_t Find(std::string_view Text, std::size_t From) const
    {
        const std::size_t Last = mNeedle.size() - 1;
        const char LastChar = LowerAscii(mNeedle[Last]);
        // Looking for "abc" in "xxabc": at 0 the last character tried is a, which moves the place
        // on by 2; at 2 it is c, and the two characters before it match.
        for (std::size_t At = From; At + Last < Text.size();) {
            const char C = LowerAscii(Text[At + Last]);
            if (C == LastChar && Same(Text.substr(At, Last))) return At;
            At += mSkip[static_cast<unsigned char>(C)];
        }
        return std::string_view::npos;
    }

private:
    bool Same(std::string_view Part) const
    {
        for (std::size_t i = 0; i < Part.size(); ++i)
            if (LowerAscii(Part[i]) != LowerAscii(mNeedle[i])) return false;
        return true;
    }
    std::string_view mNeedle;
    std::array<std::size_t, 256> mSkip;
};
}  // namespace

void ListingLines::Append(std::string_view Text)
{
    // AppendOne returns the length it took, and one more is removed for the line break. Empty text
    // adds one empty line, and "a\n" adds "a" and then an empty line.
    for (std::size_t Taken; (Taken = AppendOne(Text)) < Text.size();) Text.remove_prefix(Taken + 1);
}

std::size_t ListingLines::AppendOne(std::string_view Text)
{
    // With no line break find gives npos, the largest value, so the minimum is the whole text.
    const std::size_t Length = std::min(Text.find('\n'), Text.size());
    const std::string_view Line = Text.substr(0, Length);
    const auto Offset = static_cast<std::uint32_t>(mText.size());
    mText.append(Line);
    AddEntry(kTextLine | Offset, Length,
             static_cast<int>(std::count(Line.begin(), Line.end(), '\t')));
    return Length;
}

void ListingLines::UseObjectLines(SharedObjectLines Lines)
{
    // Passing the share already in use again adds nothing, which keeps its numbering.
    if (!Lines || (!mShares.empty() && mShares.back().Lines == Lines)) return;
    const std::size_t Base =
        mShares.empty() ? 0 : mShares.back().Base + mShares.back().Lines->size();
    // Most object lines list on one line.
    mLines.reserve(mLines.size() + Lines->size());
    // Numbers run on over the shares: after a first share of 100 lines the second has Base 100.
    // Base is capped at kNextPiece to fit its field; object lines from there on exceed kObjectBits
    // and are stored as text.
    mShares.push_back(
        {static_cast<std::uint32_t>(std::min<std::size_t>(Base, kNextPiece)), std::move(Lines)});
}

void ListingLines::AppendObjectLine(std::size_t Index)
{
    if (mShares.empty() || Index >= mShares.back().Lines->size()) return;
    const Share& In = mShares.back();
    const ObjectLine& Line = (*In.Lines)[Index];
    const std::size_t Object = In.Base + Index;
    if (ListingComposer::ListsOnOneLine(Line)) {
        const ListingLineMeasure M = ListingComposer::MeasureSingleLine(Line);
        // Only the measure is needed here; the text itself is not composed until the line is read.
        if (Object <= kObjectBits && !M.LineBreak)
            return AddEntry(static_cast<std::uint32_t>(Object), M.Length, M.Tabs);
        return AppendComposed(Line, 1);
    }
    mMeasures.clear();
    ListingComposer::MeasureListingLines(Line, mMeasures);
    const bool Breaks = std::any_of(mMeasures.begin(), mMeasures.end(),
                                    [](const ListingLineMeasure& M) { return M.LineBreak; });
    if (Object > kObjectBits || Breaks) return AppendComposed(Line, mMeasures.size());
    for (std::size_t Piece = 0; Piece < mMeasures.size(); ++Piece)
        AddEntry(static_cast<std::uint32_t>(Object) | (Piece > 0 ? kNextPiece : 0),
                 mMeasures[Piece].Length, mMeasures[Piece].Tabs);
}

// Kept as text: an object line past the numbers a line can refer to, or one with a line break
// among its texts, which makes more lines of it.
void ListingLines::AppendComposed(const ObjectLine& Line, std::size_t Pieces)
{
    for (std::size_t Piece = 0; Piece < Pieces; ++Piece) Append(mComposer.ListingLine(Line, Piece));
}

void ListingLines::AddEntry(std::uint32_t Ref, std::size_t Length, int Tabs)
{
    mLines.push_back({mLength, Ref});
    // The extra 1 is the line break: "ab" and "c" start at 0 and 3, and the total length is 5.
    mLength += static_cast<std::uint32_t>(Length + 1);
    // Length already counts a TAB once, so 7 more make it eight columns.
    mWidestColumns = std::max(mWidestColumns, static_cast<int>(Length) + 7 * Tabs);
}

// Assigning a fresh object also resets mLastPiece, which would otherwise describe a line of the
// old listing.
void ListingLines::Clear()
{
    *this = ListingLines();
}

const ObjectLine& ListingLines::ObjectLineOf(std::uint32_t Object) const
{
    auto In = mShares.end() - 1;
    // The last share is tried first. Otherwise the share wanted stands just before the first one
    // with a higher Base: with Bases 0, 100 and 200, object 150 finds 200 and steps back to 100.
    if (Object < In->Base)
        In = std::upper_bound(mShares.begin(), mShares.end(), Object,
                              [](std::uint32_t O, const Share& S) { return O < S.Base; }) -
             1;
    return (*In->Lines)[Object - In->Base];
}

std::string_view ListingLines::LineText(int Index) const
{
    const auto I = static_cast<std::size_t>(Index);
    const std::uint32_t Ref = mLines[I].Ref;
    if (Ref & kTextLine) {
        // A text line's length is not stored but follows from the next start, less the line break:
        // starts 0 and 3 give 3 - 0 - 1 = 2 bytes. The last line uses mLength instead.
        const std::uint32_t End = I + 1 < mLines.size() ? mLines[I + 1].Start : mLength;
        return std::string_view(mText).substr(Ref & ~kTextLine, End - mLines[I].Start - 1);
    }
    return mComposer.ListingLine(ObjectLineOf(Ref & kObjectBits), PieceOf(I));
}

// The number of lines before the line that show the same object line: counted back, or one
// more than that of the line before when that was the last asked for (lines are mostly read
// in order, and a wrapped value may have thousands of pieces).
std::size_t ListingLines::PieceOf(std::size_t Index) const
{
    const auto NextPiece = [this](std::size_t I) {
        // The text bit is tested too, because in a text line the kNextPiece bit is part of the
        // offset.
        return (mLines[I].Ref & (kTextLine | kNextPiece)) == kNextPiece;
    };
    std::size_t Piece = 0;
    if (NextPiece(Index) && mLastPiece.Index + 1 == Index) {
        Piece = mLastPiece.Piece + 1;
    } else {
        for (std::size_t I = Index; I > 0 && NextPiece(I); --I) ++Piece;
    }
    mLastPiece = {Index, Piece};
    return Piece;
}

int ListingLines::LineOf(int Pos) const
{
    const auto After =
        std::upper_bound(mLines.begin(), mLines.end(), static_cast<std::uint32_t>(std::max(0, Pos)),
                         [](std::uint32_t P, const Entry& E) { return P < E.Start; });
    return std::max(0, static_cast<int>(After - mLines.begin()) - 1);
}

// Needs at least one line and a Pos that is not negative.
char ListingLines::ByteAt(int Pos) const
{
    const int Index = LineOf(Pos);
    const std::string_view Bytes = LineText(Index);
    const auto Offset = static_cast<std::size_t>(Pos - Start(Index));
    return Offset < Bytes.size() ? Bytes[Offset] : '\n';
}

std::string ListingLines::Text(int From, int To) const
{
    From = std::clamp(From, 0, TextLength());
    To = std::clamp(To, From, TextLength());
    std::string Out;
    Out.reserve(static_cast<std::size_t>(To - From));
    // For lines "ab" and "c", Text(1, 4) takes "b" and a break from the first line, as its End of
    // 4 lies past its 2 bytes, then "c" from the second, whose End of 1 does not reach its break.
    for (int Index = LineOf(From); Index < Count() && Start(Index) < To; ++Index) {
        const std::string_view Bytes = LineText(Index);
        const auto Begin = static_cast<std::size_t>(std::max(From - Start(Index), 0));
        const auto End = static_cast<std::size_t>(To - Start(Index));
        if (Begin < Bytes.size()) Out.append(Bytes.substr(Begin, End - Begin));
        if (End > Bytes.size()) Out += '\n';
    }
    return Out;
}

int ListingLines::FindNoCase(std::string_view Needle, int From) const
{
    // The empty needle must be turned away here, since NoCaseSearcher computes its size less one.
    if (Needle.empty() || From < 0 || From > TextLength() || mLines.empty()) return -1;
    const auto Same = [](char A, char B) { return LowerAscii(A) == LowerAscii(B); };
    if (Needle.find('\n') != std::string_view::npos) {
        // A text over several lines is looked for in the whole text.
        const std::string Whole = Text(0, TextLength());
        const auto Hit =
            std::search(Whole.begin() + From, Whole.end(), Needle.begin(), Needle.end(), Same);
        return Hit == Whole.end() ? -1 : static_cast<int>(Hit - Whole.begin());
    }
    const NoCaseSearcher Searcher(Needle);
    for (int Index = LineOf(From); Index < Count(); ++Index) {
        const std::string_view Bytes = LineText(Index);
        // Skip is above 0 only in the line that holds From; later lines are searched from their
        // first byte.
        const std::size_t Skip = static_cast<std::size_t>(std::max(From - Start(Index), 0));
        if (const std::size_t Hit = Searcher.Find(Bytes, Skip); Hit != std::string_view::npos)
            return Start(Index) + static_cast<int>(Hit);
    }
    return -1;
}

}  // namespace qarn
