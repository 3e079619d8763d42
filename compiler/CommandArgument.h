// The argument text of a command line, as both parsing passes take it: the part of the
// normalised line after as many characters as the command's keyword has, trimmed; "" when the
// line is not longer than the keyword.
#pragma once

#include <string>
#include <string_view>

#include "compiler/Command.h"
#include "compiler/FunctionsV2.h"

namespace qarn {

inline std::string ArgumentText(std::string_view ParsedLine, const Command& Cmd)
{
    std::size_t keyword = Cmd.CommandText().size();
    return ParsedLine.size() > keyword ? Trim(ParsedLine.substr(keyword)) : std::string();
}

// The same text as a view into ParsedLine.
inline std::string_view ArgumentView(std::string_view ParsedLine, const Command& Cmd)
{
    std::size_t keyword = Cmd.CommandText().size();
    return ParsedLine.size() > keyword ? TrimView(ParsedLine.substr(keyword)) : std::string_view();
}

}  // namespace qarn
