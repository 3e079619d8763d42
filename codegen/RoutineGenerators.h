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

#include "compiler/ObjectLine.h"
#include "compiler/Variant.h"

namespace qarn {

class Compiler;
class SourceLine;

ObjectLines GenerateRoutineEntry(Compiler& C, SourceLine& Line);      // D7
ObjectLines GenerateEventEntry(Compiler& C, SourceLine& Line);        // D8
ObjectLines GenerateReturn(Compiler& C, SourceLine& Line);            // s31, S2
ObjectLines GenerateCompleteEvent(Compiler& C, SourceLine& Line);     // S47
ObjectLines GenerateVariableDefaults(Compiler& C, SourceLine& Line);  // S1, and the entries
// S7, F0, and the conditions on a call.
ObjectLines GenerateRoutineCall(Compiler& C, SourceLine& Line);

// Pops into the line's elements of Use, last element first.
ObjectLines GeneratePops(Compiler& C, SourceLine& Line, int Use);

// One push per parameter of RoutineName, in parameter order. An argument that is missing or
// whose type does not agree ("E24") is replaced by a zero of the parameter's type, so the
// callee's pops always balance the pushes.
ObjectLines GeneratePushArguments(Compiler& C, SourceLine& Line, const std::string& RoutineName);

// The line that gives variable Name of Type its initial Value; nothing after "E22" (an empty
// text) or for a type that has no initial value.
std::optional<ObjectLine> GenerateDefaultValue(Compiler& C, int Type, const std::string& Name,
                                               const Variant& Value, SourceLine& Line,
                                               const std::string& Comment);

}  // namespace qarn
