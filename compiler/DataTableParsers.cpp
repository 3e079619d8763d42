// DataTable header values, data lines and fill lines.
#include "compiler/StatementParsers.h"

namespace qarn {

// Temporary stubs: filled in once the shared line and element model is in place.
void ParseDataTableStart(Compiler&, const std::string&, SourceLine&) {}
void AppendDataTableValues(Compiler&, const std::string&, SourceLine&) {}
void ParseDataTableFill(Compiler&, const std::string&, SourceLine&) {}

}  // namespace qarn
