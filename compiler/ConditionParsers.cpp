// Conditions of the conditional block and comparison operators.
#include "compiler/StatementParsers.h"

namespace qarn {

// Temporary stubs: filled in once the shared line and element model is in place.
void ParseIfCondition(Compiler&, const std::string&, SourceLine&) {}
void ParseComparisonOperator(Compiler&, const std::string&, SourceLine&) {}

}  // namespace qarn
