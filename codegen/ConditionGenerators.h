// Conditions and structure labels: the conditional block (opener, else line, end), the opener of
// the pre-test loop and the labelled NOPs that only mark jump targets. A condition compiles to the
// jump that is taken when the written condition does not hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "compiler/LineLabel.h"
#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

// The condition of a conditional block's opener: jumps to "Line" & StructNextLineNo when the
// condition does not hold. "E37" (and no lines) for a condition that is neither a comparison, a
// user routine call nor NOT.
void GenerateIf(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The else line: a jump to the block's end, then the else part's label.
void GenerateElse(Compiler& C, SourceLine& Line, ObjectLines& Out);

// A NOP labelled "Line" & LineNumber: the end of a conditional block and of a selection, the
// starts of the post-test and endless loops.
void GenerateLineLabel(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The pre-test loop's opener: its label, then the jump out of the loop of GenerateIf.
void GenerateWhile(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The condition of Line compiled into a jump to "Line" & JumpLineNo, taken when the condition
// does not hold. Ok is false after "E37" (nothing else is then produced). Shared by GenerateIf
// and the post-test loop's end.
void GenerateConditionJump(Compiler& C, SourceLine& Line, int JumpLineNo, bool& Ok,
                           ObjectLines& Out);

// True for a loop condition on a routine call that compares the result with the false constant
// (the keyword of C2): its jump then tests the opposite flag.
bool ConditionComparesWithFalse(const SourceLine& Line);

}  // namespace qarn
