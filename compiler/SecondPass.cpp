// TEMPORARY STUB (foundation): the second pass's owner replaces this file. It lets the core link
// before the statement dispatch lands.
#include "compiler/SourceLine.h"

namespace qarn {

void SourceLine::ParseSourceLine() {}

}  // namespace qarn
