// The listing the object-code window shows: one line per instruction (address, label, opcode
// name, argument symbols, comment, in fixed fields) and one or more per data value, a long
// value wrapped at a comma near the twentieth character.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "compiler/Interfaces.h"
#include "compiler/ObjectLine.h"

namespace qarn {

class ListingRoom;

// The length of one listing line and the TABs in it, worked out without composing the line.
struct ListingLineMeasure {
    std::size_t Length = 0;
    int Tabs = 0;
    bool LineBreak = false;  // one of the texts it shows holds a line break
};

// Composes the listing lines of a run of object lines, reusing its room from line to line.
class ListingComposer {
public:
    ListingComposer();
    ~ListingComposer();
    ListingComposer(const ListingComposer&) = delete;
    ListingComposer& operator=(const ListingComposer&) = delete;
    ListingComposer(ListingComposer&&) noexcept;
    ListingComposer& operator=(ListingComposer&&) noexcept;

    // Adds the listing line(s) of Line to Window.
    void ListLine(const ObjectLine& Line, IObjectCodeWindow& Window)
    {
        if (ListsOnOneLine(Line))
            Window.AddCodeLine(SingleLine(Line));
        else
            ListWrapped(Line, Window);
    }

    // Every line but a long data value, which wraps over several listing lines, lists on one.
    static bool ListsOnOneLine(const ObjectLine& Line)
    {
        return Line.Purpose() != olDataLocation || Line.Value().size() < 24;
    }

    // The one listing line of a line that lists on one; the text is kept until the next call.
    const std::string& SingleLine(const ObjectLine& Line);

    // The listing line numbered Piece (from 0) of those Line makes; the text is kept until the
    // next call. The pieces of one wrapped value asked for in order cost one piece each: where
    // the last piece ended is kept, so Line must not change while it is asked for.
    const std::string& ListingLine(const ObjectLine& Line, std::size_t Piece);

    // Appends the measure of each listing line Line makes to Out, in order.
    static void MeasureListingLines(const ObjectLine& Line, std::vector<ListingLineMeasure>& Out);
    // The measure of the one listing line of a line that lists on one.
    static ListingLineMeasure MeasureSingleLine(const ObjectLine& Line);

    // Throws std::out_of_range, as composing it would, for a line whose listing cannot be
    // composed (an instruction with an opcode outside the table).
    static void CheckListable(const ObjectLine& Line);

private:
    void ListWrapped(const ObjectLine& Line, IObjectCodeWindow& Window);
    const std::string& WrappedPiece(const ObjectLine& Line, std::size_t Piece);

    std::unique_ptr<ListingRoom> mRoom;
    std::string mText;
    // Where the piece after the last one composed of a wrapped value starts.
    struct WrapPlace {
        const ObjectLine* Line = nullptr;
        std::size_t Piece = 0;
        std::size_t Offset = 0;  // in the value
    } mWrap;
};

// The listing line(s) of one object line: one for an instruction, one or more for a data value.
std::vector<std::string> ComposeListingLines(const ObjectLine& Line);

// "[" four hex digits "]/" and at least four decimal digits.
std::string ListingAddressField(int Address);

}  // namespace qarn
