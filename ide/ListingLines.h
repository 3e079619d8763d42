// The lines of a listing. The listing of a compile is kept as a share of the compile's object
// lines (which never change) and, per listing line, where it starts in the text and which object
// line (and which piece of a wrapped value) it shows: its text is composed when it is read, so a
// long listing costs a few bytes a line beside the object lines the compile keeps anyway. Lines
// that come as text are kept as their bytes.
// Positions are 0-based offsets into the text that the lines make when each is followed by a
// line break ("\n").
#pragma once

#include "compiler/ListingComposer.h"
#include "compiler/ObjectLineList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qarn {

class ListingLines {
public:
    // Adds a line at the end (a text holding line breaks adds one line per piece).
    void Append(std::string_view Line);
    // The object lines that AppendObjectLine lists from now on; a share of them is kept until
    // Clear.
    void UseObjectLines(SharedObjectLines Lines);
    // Adds the listing line(s) of the object line at Index of those in use.
    void AppendObjectLine(std::size_t Index);
    // Lets every line go, and the shares of object lines with them.
    void Clear();

    int Count() const { return static_cast<int>(mLines.size()); }
    int TextLength() const { return static_cast<int>(mLength); }
    // The columns of the widest line, a TAB counting as the eight of a whole tab stop.
    int WidestColumns() const { return mWidestColumns; }
    // The text of a line without its line break.
    std::string Line(int Index) const { return std::string(LineText(Index)); }
    int Start(int Index) const
    {
        return static_cast<int>(mLines[static_cast<std::size_t>(Index)].Start);
    }
    // The line holding Pos (the last line for a position at or after the end; 0 when empty).
    int LineOf(int Pos) const;
    // The byte at Pos, "\n" at a line's end.
    char ByteAt(int Pos) const;
    // The text from From up to To, line breaks included.
    std::string Text(int From, int To) const;
    // The first position at or after From where Needle stands, ASCII letters compared without
    // regard to case; -1 when there is none.
    int FindNoCase(std::string_view Needle, int From) const;

private:
    // A listing line: where it starts in the text, and what it shows: bytes of mText from
    // Offset, or a piece of the object line numbered Object over all the shares (a piece after
    // an object line's first marked as following it).
    struct Entry {
        std::uint32_t Start;
        std::uint32_t Ref;
    };
    static constexpr std::uint32_t kTextLine = 0x80000000u;   // the rest is Offset
    static constexpr std::uint32_t kNextPiece = 0x40000000u;  // the rest is Object
    static constexpr std::uint32_t kObjectBits = kNextPiece - 1;

    struct Share {
        std::uint32_t Base;  // the number of its first object line over all the shares
        SharedObjectLines Lines;
    };

    // The line's text (composed lines: until the next read).
    std::string_view LineText(int Index) const;
    const ObjectLine& ObjectLineOf(std::uint32_t Object) const;
    std::size_t PieceOf(std::size_t Index) const;
    void AddEntry(std::uint32_t Ref, std::size_t Length, int Tabs);
    // Adds the first Pieces listing lines of Line as text.
    void AppendComposed(const ObjectLine& Line, std::size_t Pieces);
    // Adds the first line of Text (up to its first line break); its length results.
    std::size_t AppendOne(std::string_view Text);

    std::vector<Entry> mLines;
    std::vector<Share> mShares;
    std::string mText;  // the bytes of the lines that came as text
    std::uint32_t mLength = 0;
    int mWidestColumns = 0;
    std::vector<ListingLineMeasure> mMeasures;  // room for the measures of one object line
    mutable ListingComposer mComposer;
    // The line whose piece was asked for last.
    struct PieceAsked {
        std::size_t Index = ~std::size_t(0);
        std::size_t Piece = 0;
    };
    mutable PieceAsked mLastPiece;
};

}  // namespace qarn
