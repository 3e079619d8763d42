// Loop closers and the selection block: backward jumps, case tests and jumps to the block's end.
// The loop openers and the selection's closer are compiled by the condition generators.
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

// The post-test loop's closer: jumps back to the opener while the condition does not hold.
void GeneratePostTestLoopEnd(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The pre-test loop's closer: jump back to the opener, then the label its condition leaves to.
void GenerateEndWhile(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The endless loop's closer: jump back to the opener.
void GenerateEndlessLoopEnd(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The selection's opener: a NOP.
void GenerateSelectStart(Compiler& C, SourceLine& Line, ObjectLines& Out);

// A case with one or more values: ends the previous case's body, then tests the selector.
void GenerateCase(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The default case: ends the previous case's body, then the default part's label.
void GenerateCaseElse(Compiler& C, SourceLine& Line, ObjectLines& Out);

}  // namespace qarn
