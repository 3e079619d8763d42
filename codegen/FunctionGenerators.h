// Built-in function generators: an assignment from a built-in function call compiles to the
// controller instructions that compute the function straight into the assignment's target.
// Each takes the source line and returns its object lines; after a reported error, none.
// GenerateNot also serves the condition generators for a condition on NOT: its result then goes
// to the line's "%SysTemp" output element.
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

ObjectLines GenerateReadBattery(Compiler& C, SourceLine& Line);            // F1
ObjectLines GenerateSetDataPointer(Compiler& C, SourceLine& Line);         // F4
ObjectLines GeneratePop(Compiler& C, SourceLine& Line);                    // F5
ObjectLines GenerateReadJoystick(Compiler& C, SourceLine& Line);           // F6
ObjectLines GenerateReadDigitalInput(Compiler& C, SourceLine& Line);       // F7
ObjectLines GenerateReadAnalogInput(Compiler& C, SourceLine& Line);        // F8
ObjectLines GenerateReadTimedInput(Compiler& C, SourceLine& Line);         // F9
ObjectLines GenerateReadTimedInput2(Compiler& C, SourceLine& Line);        // F10
ObjectLines GenerateGetProgramNumber(Compiler& C, SourceLine& Line);       // F11
ObjectLines GenerateReadButton(Compiler& C, SourceLine& Line);             // F12
ObjectLines GenerateReadPulseCountDigital(Compiler& C, SourceLine& Line);  // F13
ObjectLines GenerateReadPulseCountTimed(Compiler& C, SourceLine& Line);    // F14
ObjectLines GenerateConvertWord(Compiler& C, SourceLine& Line);            // F15
ObjectLines GenerateConvertWord2(Compiler& C, SourceLine& Line);           // F16
ObjectLines GenerateConvertByte(Compiler& C, SourceLine& Line);            // F17
ObjectLines GenerateRandomizeByte(Compiler& C, SourceLine& Line);          // F20
ObjectLines GenerateComplementByte(Compiler& C, SourceLine& Line);         // F21
ObjectLines GenerateGetClockTicks(Compiler& C, SourceLine& Line);          // F22
ObjectLines GenerateNot(Compiler& C, SourceLine& Line);                    // F23
ObjectLines GenerateReadJoystick2(Compiler& C, SourceLine& Line);          // F27
ObjectLines GenerateReadData(Compiler& C, SourceLine& Line);               // F28

}  // namespace qarn
