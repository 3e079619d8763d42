#include "compiler/DelimitedReader.h"

#include "compiler/FunctionsV2.h"

namespace qarn {

namespace {

bool IsBlankLine(const std::string& Line)
{
    return Line.find_first_not_of(" \t") == std::string::npos;
}

// One quoted field starting at Line[Pos] == '"'; Pos ends on the comma or the line end.
DelimitedField ReadQuoted(const std::string& Line, std::size_t& Pos)
{
    DelimitedField field{"", true};
    ++Pos;
    // For "a""b"x, the text is a"b and x is dropped. Without a closing quote the field runs to the
    // end of the line.
    while (Pos < Line.size()) {
        char c = Line[Pos++];
        if (c != '"') {
            field.Text += c;
        } else if (Pos < Line.size() && Line[Pos] == '"') {
            field.Text += '"';
            ++Pos;
        } else {
            break;
        }
    }
    while (Pos < Line.size() && Line[Pos] != ',') ++Pos;
    return field;
}

}  // namespace

std::vector<DelimitedField> DelimitedReader::SplitLine(const std::string& Line)
{
    std::vector<DelimitedField> fields;
    std::size_t pos = 0;
    for (;;) {
        while (pos < Line.size() && (Line[pos] == ' ' || Line[pos] == '\t')) ++pos;
        if (pos < Line.size() && Line[pos] == '"') {
            fields.push_back(ReadQuoted(Line, pos));
        } else {
            std::size_t comma = Line.find(',', pos);
            std::size_t end = comma == std::string::npos ? Line.size() : comma;
            std::string text = Line.substr(pos, end - pos);
            std::size_t last = text.find_last_not_of(" \t");
            // A field of blanks only has no last character to keep and becomes empty.
            text.erase(last == std::string::npos ? 0 : last + 1);
            fields.push_back({text, false});
            pos = end;
        }
        if (pos >= Line.size()) break;
        ++pos;  // the comma; a comma at the very end leaves one empty field after it
        if (pos >= Line.size()) {
            fields.push_back({"", false});
            break;
        }
    }
    return fields;
}

bool DelimitedReader::ReadPhysicalLine(std::string& Line)
{
    Line.clear();
    // Peeking first means that a line break at the end of the input does not count as one more,
    // empty line.
    if (!mIn.good() || mIn.peek() == std::char_traits<char>::eof()) return false;
    char c;
    while (mIn.get(c)) {
        if (c == '\n') break;
        if (c == '\r') {
            // CR LF is taken as one line end, so the line number rises once; a lone CR ends a line
            // too.
            if (mIn.peek() == '\n') mIn.get(c);
            break;
        }
        Line += c;
    }
    ++mLineNumber;
    return true;
}

bool DelimitedReader::FillQueue()
{
    std::string line;
    while (mQueue.empty()) {
        if (!ReadPhysicalLine(line)) return false;
        // SplitLine would return one empty field for an empty line. The skipped line has already
        // been counted, so later numbers stay right.
        if (IsBlankLine(line)) continue;
        for (auto& field : SplitLine(line)) mQueue.push_back({std::move(field), mLineNumber});
    }
    return true;
}

bool DelimitedReader::AtEnd()
{
    return !FillQueue();
}

bool DelimitedReader::ReadFields(std::size_t Count, std::vector<DelimitedField>& Fields)
{
    Fields.clear();
    while (Fields.size() < Count) {
        if (!FillQueue()) return false;
        if (Fields.empty()) mFirstFieldLine = mQueue.front().Line;
        Fields.push_back(std::move(mQueue.front().Field));
        mQueue.pop_front();
    }
    return true;
}

}  // namespace qarn
