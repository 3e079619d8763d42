// Operands, statement argument lists, calls, assignments and return values.
#include "compiler/StatementParsers.h"

namespace qarn {

// Temporary stubs: filled in once the shared line and element model is in place.
void ParseArguments(Compiler&, const std::string&, SourceLine&) {}
std::string ParseFunctionCall(Compiler&, const std::string&, SourceLine&, const std::string&) { return ""; }
void ParseAssignmentExpression(Compiler&, const std::string&, int, SourceLine&) {}
void ParseReturnValue(Compiler&, const std::string&, SourceLine&) {}

}  // namespace qarn
