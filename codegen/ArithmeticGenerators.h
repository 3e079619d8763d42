// Assignments: a plain copy becomes one MOVE with type checks; an assignment with one binary
// operator becomes one arithmetic or logic instruction, or for division and remainder a
// four-line sequence through the scratch words "%SysTemp" and "%SysTemp2" (the controller
// leaves the quotient in the first and the remainder in the second).
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

// M2: exactly one line, the MOVE or, after "E24"/"E35" and for an untyped target, an unfilled
// one-byte NOP.
void GenerateAssignment(Compiler& C, SourceLine& Line, ObjectLines& Out);

// M1, M3 to M8.
void GenerateMathOperation(Compiler& C, SourceLine& Line, ObjectLines& Out);

}  // namespace qarn
