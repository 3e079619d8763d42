// The line normaliser: turns a raw source line into the form every parser works on. The comment
// is cut off, runs of blanks and control characters become one blank, operator characters get a
// blank on each side, text inside double quotes is kept exactly, and a quote left open is closed.
#pragma once

#include <string>
#include <string_view>

namespace qarn {

class CommandManager;

// The operator characters: every character of the keyword texts of the addition, assignment,
// division, subtraction, multiplication, less-than and greater-than operators.
std::string OperatorCharacters(const CommandManager& Commands);

struct NormalisedLine {
    std::string ParsedLine;    // trimmed
    std::string Comment;       // from the first ";" outside quotes, trimmed; "" when none
    bool ClosedQuote = false;  // a double quote was left open and has been closed
};

// Normalises Raw with the given operator characters (compared case-insensitively).
NormalisedLine NormaliseText(std::string_view Raw, std::string_view OperatorChars);

}  // namespace qarn
