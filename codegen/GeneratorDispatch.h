// The generator dispatch: the object lines of one source line, chosen by its token.
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class SourceLine;

// Appends the object lines of Line to Out (nothing when it generates none). What
// SourceLine::GenerateObjectLines returns, without a vector of its own.
void AppendObjectLines(SourceLine& Line, ObjectLines& Out);

}  // namespace qarn
