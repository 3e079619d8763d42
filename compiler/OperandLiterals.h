// The small parsing rules several parsers share: how a literal or a named configuration constant
// becomes an element, what a valid symbol name is, how a DataTable data list becomes byte values,
// and how a routine's declared parameters and return value are found again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/LineElement.h"

namespace qarn {

class Compiler;
class SourceLine;

// Outcome of reading a hexadecimal literal (a text that begins with "0" and ends with "H").
enum class HexLiteral { Ok, NotHex, TooBig };

// Whether Text has the form of a hexadecimal literal: begins with "0", ends with "H" or "h".
bool IsHexLiteralForm(std::string_view Text);
// The unsigned 16-bit value (0..65535) of the digits before the final "H".
HexLiteral ReadHexLiteral(std::string_view Text, long& Value);

// The element of a literal (decimal, hexadecimal, quoted) or named configuration constant, or
// of a call ("(" outside quotes). Reports E64 (unknown word or bad hexadecimal), E53 (hexadecimal
// beyond 16 bits) or E63 (a command that is no constant) and gives nothing. A quoted Text loses
// its leading double quote. ElementUse is left 0.
std::optional<LineElement> ParseConstantOperand(Compiler& C, std::string& Text, SourceLine& Line);

// The name rule: at least three characters, a letter first, none of + - / * < > , ( ) = ' and
// the double quote, and no "W_" or "B_" prefix (kept for constants). Reports E43, E62 or E41 on
// Line (on no line when Line is null).
bool IsValidSymbolName(Compiler& C, const std::string& Name, const SourceLine* Line);

// The comma-separated decimal byte values of a data list (numbers 0..255, quoted texts, named
// constants, other words as their character codes). Refused items (E22 empty, E38 not a
// constant, E53 out of range) add nothing, so every item of the result is a number.
std::string ParseDataList(Compiler& C, const std::string& Text, SourceLine& Line);

// The parameter elements (class 0, use 1) of routine Name's header, in declaration order;
// nothing when the routine is unknown.
std::optional<std::vector<LineElement>> GetRoutineParameters(Compiler& C, const std::string& Name);
// The header line of routine Name, whose parameters are its elements of class 0 and use 1; null
// when the routine is unknown or has no header line.
const SourceLine* FindRoutineHeader(Compiler& C, std::string_view Name);
// The return element (class 0, use 2) of routine Name's header, the empty element when it has
// no return type; nothing when the routine is unknown.
std::optional<LineElement> GetRoutineReturnElement(Compiler& C, std::string_view Name);

}  // namespace qarn
