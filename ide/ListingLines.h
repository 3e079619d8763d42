// The lines of a listing, kept in blocks that never move: adding a line copies its bytes once,
// and a long listing never needs one block of its whole size or a copy into a larger one. The
// listing's fields are padded with blanks, so a run of blanks (every run of twelve or more, and
// some shorter ones) is kept as two bytes, a marker and its length; the address field that
// starts a listing line is kept as its number; and the opcode's column (its name and blanks),
// which the listing repeats on many lines, as the number of that piece kept once
// (ListingPieces).
// A line is stored ended by "\n". Positions are 0-based offsets into the text that
// the lines make when each is followed by a line break ("\n").
#pragma once

#include "ide/ListingPieces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qarn {

class ListingLines {
public:
    // Adds a line at the end (a text holding line breaks adds one line per piece).
    void Append(std::string_view Line);
    // Lets every line go.
    void Clear();

    int Count() const { return static_cast<int>(mStarts.size()); }
    int TextLength() const { return static_cast<int>(mLength); }
    // The columns of the widest line, a TAB counting as the eight of a whole tab stop.
    int WidestColumns() const { return mWidestColumns; }
    // The text of a line without its line break.
    std::string Line(int Index) const;
    int Start(int Index) const
    {
        return static_cast<int>(mStarts[static_cast<std::size_t>(Index)]);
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
    // Small enough that the allocator keeps the blocks of a released listing for the next one.
    static constexpr unsigned kBlockBits = 16;
    static constexpr std::size_t kBlockBytes = std::size_t(1) << kBlockBits;

    // Adds the first line of Text (up to its first line break); its length results.
    std::size_t AppendOne(std::string_view Text);
    // These write the stored form of the first line of Text (or of its part from From up to
    // To, or of the opcode's column of kColumnWidth bytes from Column) at Out (which advances),
    // counting its TABs; where that ends (at To, or at a line break before) results.
    const char* EncodeLine(std::string_view Text, char*& Out, int& Tabs);
    static const char* EncodeText(const char* From, const char* To, char*& Out, int& Tabs);
    const char* EncodeColumn(const char* Column, char*& Out, int& Tabs);
    // Writes the stored form of the first line of Text at Out (which advances), counting its
    // TABs; where that line ends in Text results.
    static const char* Encode(std::string_view Text, char*& Out, int& Tabs);
    char* Room(std::size_t Bytes);

    std::vector<std::unique_ptr<char[]>> mBlocks;
    char* mBlockNext = nullptr;  // the first free byte of the last block
    std::size_t mBlockRoom = 0;  // bytes still free there
    std::vector<std::uint32_t> mStarts;
    std::vector<std::uint32_t> mWhere;  // per line: its block and where it starts there
    static constexpr std::size_t kColumnWidth = 29;
    static constexpr unsigned kColumnCacheBits = 8;
    ListingPieces mPieces;
    std::array<std::uint32_t, std::size_t(1) << kColumnCacheBits> mColumns{};  // number + 1
    std::uint32_t mLength = 0;
    int mWidestColumns = 0;
};

}  // namespace qarn
