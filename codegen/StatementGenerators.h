// Fixed-opcode statements: each simple statement compiles to one controller instruction (the LED
// statement to two) whose opcode the token fixes; the data and counting statements choose the
// byte or word form by an operand's type. Every line carries the statement's normalised text as
// its comment. After a reported error a generator returns no lines.
#pragma once

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class SourceLine;

ObjectLines GeneratePlaySoundZero(Compiler& C, SourceLine& Line);       // S9
ObjectLines GenerateEmergencyStop(Compiler& C, SourceLine& Line);       // S10
ObjectLines GeneratePowerOff(Compiler& C, SourceLine& Line);            // s11
ObjectLines GenerateEscape(Compiler& C, SourceLine& Line);              // s12
ObjectLines GenerateDisableEvents(Compiler& C, SourceLine& Line);       // s13
ObjectLines GenerateEnableEvents(Compiler& C, SourceLine& Line);        // s14
ObjectLines GenerateWriteData(Compiler& C, SourceLine& Line);           // s17
ObjectLines GenerateStopMotors(Compiler& C, SourceLine& Line);          // s18
ObjectLines GenerateSetMotor(Compiler& C, SourceLine& Line);            // s19
ObjectLines GenerateDeferEvents(Compiler& C, SourceLine& Line);         // s20
ObjectLines GeneratePush(Compiler& C, SourceLine& Line);                // s21
ObjectLines GenerateCalibrateJoystick(Compiler& C, SourceLine& Line);   // s22
ObjectLines GenerateSetActionPort(Compiler& C, SourceLine& Line);       // s23
ObjectLines GenerateDisplayHex(Compiler& C, SourceLine& Line);          // s24
ObjectLines GenerateDisplayNumber(Compiler& C, SourceLine& Line);       // s25
ObjectLines GenerateSetLeds(Compiler& C, SourceLine& Line);             // s26
ObjectLines GenerateSetServo(Compiler& C, SourceLine& Line);            // s27
ObjectLines GenerateSetServoPercent(Compiler& C, SourceLine& Line);     // s28
ObjectLines GeneratePlaySound(Compiler& C, SourceLine& Line);           // s29
ObjectLines GeneratePlayTune(Compiler& C, SourceLine& Line);            // s30
ObjectLines GenerateIncrement(Compiler& C, SourceLine& Line);           // s32
ObjectLines GenerateDecrement(Compiler& C, SourceLine& Line);           // s33
ObjectLines GenerateWaitForTime(Compiler& C, SourceLine& Line);         // s34
ObjectLines GenerateSetEventWatch(Compiler& C, SourceLine& Line);       // s35
ObjectLines GenerateRemoveEventWatch(Compiler& C, SourceLine& Line);    // s36
ObjectLines GenerateRaiseEvent(Compiler& C, SourceLine& Line);          // s37

}  // namespace qarn
