// Fixed-opcode statements: each simple statement compiles to one controller instruction (the LED
// statement to two) whose opcode the token fixes; the data and counting statements choose the
// byte or word form by an operand's type. Every line carries the statement's normalised text as
// its comment. After a reported error a generator returns no lines.
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

void GeneratePlaySoundZero(Compiler& C, SourceLine& Line, ObjectLines& Out);      // S9
void GenerateEmergencyStop(Compiler& C, SourceLine& Line, ObjectLines& Out);      // S10
void GeneratePowerOff(Compiler& C, SourceLine& Line, ObjectLines& Out);           // s11
void GenerateEscape(Compiler& C, SourceLine& Line, ObjectLines& Out);             // s12
void GenerateDisableEvents(Compiler& C, SourceLine& Line, ObjectLines& Out);      // s13
void GenerateEnableEvents(Compiler& C, SourceLine& Line, ObjectLines& Out);       // s14
void GenerateWriteData(Compiler& C, SourceLine& Line, ObjectLines& Out);          // s17
void GenerateStopMotors(Compiler& C, SourceLine& Line, ObjectLines& Out);         // s18
void GenerateSetMotor(Compiler& C, SourceLine& Line, ObjectLines& Out);           // s19
void GenerateDeferEvents(Compiler& C, SourceLine& Line, ObjectLines& Out);        // s20
void GeneratePush(Compiler& C, SourceLine& Line, ObjectLines& Out);               // s21
void GenerateCalibrateJoystick(Compiler& C, SourceLine& Line, ObjectLines& Out);  // s22
void GenerateSetActionPort(Compiler& C, SourceLine& Line, ObjectLines& Out);      // s23
void GenerateDisplayHex(Compiler& C, SourceLine& Line, ObjectLines& Out);         // s24
void GenerateDisplayNumber(Compiler& C, SourceLine& Line, ObjectLines& Out);      // s25
void GenerateSetLeds(Compiler& C, SourceLine& Line, ObjectLines& Out);            // s26
void GenerateSetServo(Compiler& C, SourceLine& Line, ObjectLines& Out);           // s27
void GenerateSetServoPercent(Compiler& C, SourceLine& Line, ObjectLines& Out);    // s28
void GeneratePlaySound(Compiler& C, SourceLine& Line, ObjectLines& Out);          // s29
void GeneratePlayTune(Compiler& C, SourceLine& Line, ObjectLines& Out);           // s30
void GenerateIncrement(Compiler& C, SourceLine& Line, ObjectLines& Out);          // s32
void GenerateDecrement(Compiler& C, SourceLine& Line, ObjectLines& Out);          // s33
void GenerateWaitForTime(Compiler& C, SourceLine& Line, ObjectLines& Out);        // s34
void GenerateSetEventWatch(Compiler& C, SourceLine& Line, ObjectLines& Out);      // s35
void GenerateRemoveEventWatch(Compiler& C, SourceLine& Line, ObjectLines& Out);   // s36
void GenerateRaiseEvent(Compiler& C, SourceLine& Line, ObjectLines& Out);         // s37

}  // namespace qarn
