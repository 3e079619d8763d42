// Routine linkage: labelled entries of routines and event handlers, the main block's labelled
// start with the variables' initial values, returns, and calls of user routines with their
// argument pushes, result pops and the saving of the called routine's own variables.
//
// Stack discipline: the caller pushes the arguments in parameter order, the callee pops them
// last parameter first; the callee pushes its return value before RETURN and the caller pops it
// into the call's output element right after CALL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compiler/ObjectLine.h"
#include "compiler/Types.h"
#include "compiler/Variant.h"

namespace qarn {

class Compiler;
class SourceLine;

void GenerateRoutineEntry(Compiler& C, SourceLine& Line, ObjectLines& Out);   // D7
void GenerateEventEntry(Compiler& C, SourceLine& Line, ObjectLines& Out);     // D8
void GenerateReturn(Compiler& C, SourceLine& Line, ObjectLines& Out);         // s31, S2
void GenerateCompleteEvent(Compiler& C, SourceLine& Line, ObjectLines& Out);  // S47
// S1, and the entries.
void GenerateVariableDefaults(Compiler& C, SourceLine& Line, ObjectLines& Out);
// S7, F0, and the conditions on a call.
void GenerateRoutineCall(Compiler& C, SourceLine& Line, ObjectLines& Out);

// Pops into the line's elements of Use, last element first.
void GeneratePops(Compiler& C, SourceLine& Line, eElementUse Use, ObjectLines& Out);

// One push per parameter of RoutineName, in parameter order. An argument that is missing or
// whose type does not agree ("E24") is replaced by a zero of the parameter's type, so the
// callee's pops always balance the pushes.
void GeneratePushArguments(Compiler& C, SourceLine& Line, std::string_view RoutineName,
                           ObjectLines& Out);

// The line that gives variable Name of Type its initial Value; nothing after "E22" (an empty
// text) or for a type that has no initial value.
void GenerateDefaultValue(Compiler& C, int Type, std::string_view Name, const Variant& Value,
                          SourceLine& Line, std::string_view Comment, ObjectLines& Out);

}  // namespace qarn
