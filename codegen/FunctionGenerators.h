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

void GenerateReadBattery(Compiler& C, SourceLine& Line, ObjectLines& Out);            // F1
void GenerateSetDataPointer(Compiler& C, SourceLine& Line, ObjectLines& Out);         // F4
void GeneratePop(Compiler& C, SourceLine& Line, ObjectLines& Out);                    // F5
void GenerateReadJoystick(Compiler& C, SourceLine& Line, ObjectLines& Out);           // F6
void GenerateReadDigitalInput(Compiler& C, SourceLine& Line, ObjectLines& Out);       // F7
void GenerateReadAnalogInput(Compiler& C, SourceLine& Line, ObjectLines& Out);        // F8
void GenerateReadTimedInput(Compiler& C, SourceLine& Line, ObjectLines& Out);         // F9
void GenerateReadTimedInput2(Compiler& C, SourceLine& Line, ObjectLines& Out);        // F10
void GenerateGetProgramNumber(Compiler& C, SourceLine& Line, ObjectLines& Out);       // F11
void GenerateReadButton(Compiler& C, SourceLine& Line, ObjectLines& Out);             // F12
void GenerateReadPulseCountDigital(Compiler& C, SourceLine& Line, ObjectLines& Out);  // F13
void GenerateReadPulseCountTimed(Compiler& C, SourceLine& Line, ObjectLines& Out);    // F14
void GenerateConvertWord(Compiler& C, SourceLine& Line, ObjectLines& Out);            // F15
void GenerateConvertWord2(Compiler& C, SourceLine& Line, ObjectLines& Out);           // F16
void GenerateConvertByte(Compiler& C, SourceLine& Line, ObjectLines& Out);            // F17
void GenerateRandomizeByte(Compiler& C, SourceLine& Line, ObjectLines& Out);          // F20
void GenerateComplementByte(Compiler& C, SourceLine& Line, ObjectLines& Out);         // F21
void GenerateGetClockTicks(Compiler& C, SourceLine& Line, ObjectLines& Out);          // F22
void GenerateNot(Compiler& C, SourceLine& Line, ObjectLines& Out);                    // F23
void GenerateReadJoystick2(Compiler& C, SourceLine& Line, ObjectLines& Out);          // F27
void GenerateReadData(Compiler& C, SourceLine& Line, ObjectLines& Out);               // F28

}  // namespace qarn
