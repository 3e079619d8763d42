// TEMPORARY STUB (foundation): the generator dispatch's owner replaces this file. It lets the
// core link before the generators land.
#include "compiler/ObjectLine.h"
#include "compiler/SourceLine.h"

namespace qarn {

std::vector<ObjectLine> SourceLine::GenerateObjectLines() { return {}; }

}  // namespace qarn
