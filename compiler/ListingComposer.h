// The listing the object-code window shows: one line per instruction (address, label, opcode
// name, argument symbols, comment, in fixed fields) and one or more per data value, a long
// value wrapped at a comma near the twentieth character.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compiler/Interfaces.h"
#include "compiler/ObjectLine.h"

namespace qarn {

class ListingRoom;

// Composes the listing lines of a run of object lines, reusing its room from line to line.
class ListingComposer {
public:
    ListingComposer();
    ~ListingComposer();
    ListingComposer(const ListingComposer&) = delete;
    ListingComposer& operator=(const ListingComposer&) = delete;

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

private:
    void ListWrapped(const ObjectLine& Line, IObjectCodeWindow& Window);

    std::unique_ptr<ListingRoom> mRoom;
    std::string mText;
};

// The listing line(s) of one object line: one for an instruction, one or more for a data value.
std::vector<std::string> ComposeListingLines(const ObjectLine& Line);

// "[" four hex digits "]/" and at least four decimal digits.
std::string ListingAddressField(int Address);

}  // namespace qarn
