// Selection, case and loop statements.
#include "compiler/StatementParsers.h"

namespace qarn {

// Temporary stubs: filled in once the shared line and element model is in place.
void ParseSelectExpression(Compiler&, const std::string&, SourceLine&) {}
void ParseCaseValues(Compiler&, const std::string&, SourceLine&) {}
void ParseLoopCondition(Compiler&, const std::string&, SourceLine&) {}
void ParsePostTestLoopStart(Compiler&, const std::string&, SourceLine&) {}
void ParseEndlessLoopStart(Compiler&, const std::string&, SourceLine&) {}

}  // namespace qarn
