// Reads a text file as a stream of comma-separated fields, the way the instruction configuration
// and the settings file are read: a comma or a line end ends a field; a field may be enclosed in
// double quotes (then it may hold commas, a doubled quote stands for one quote, and text after
// the closing quote up to the next comma is ignored); blanks around unquoted fields are dropped.
// Blank lines hold no fields, so they never shift the fields of the records around them.
#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <string>
#include <vector>

namespace qarn {

struct DelimitedField {
    std::string Text;
    bool Quoted = false;
};

class DelimitedReader {
public:
    explicit DelimitedReader(std::istream& In) : mIn(In) {}

    // Reads the next Count fields into Fields; false when the input ends first (Fields then
    // holds the fields that were left, fewer than Count).
    bool ReadFields(std::size_t Count, std::vector<DelimitedField>& Fields);
    // True when no field is left.
    bool AtEnd();
    // The 1-based number of the physical line the last fields read began on: a record's line is
    // that of its first field, also when a long line leaves it to end on the next line.
    int LineNumber() const { return mFirstFieldLine; }

    // The fields of one line of text.
    static std::vector<DelimitedField> SplitLine(const std::string& Line);

private:
    bool FillQueue();
    bool ReadPhysicalLine(std::string& Line);

    std::istream& mIn;
    struct QueuedField {
        DelimitedField Field;
        int Line = 0;
    };
    std::deque<QueuedField> mQueue;
    int mLineNumber = 0;
    int mFirstFieldLine = 0;
};

}  // namespace qarn
