// The numeric codes and command tokens shared by the parsers and the code generators.
// Codes are stored as plain int and compared as numbers, so the enumerators are unscoped.
#pragma once

#include <string_view>

#include "compiler/NoCase.h"

namespace qarn {

// Data type of an element or a symbol.
enum eElementType : int {
    etUntyped = 0,
    etByte = 1,
    etWord = 2,         // two bytes, high byte first
    etBoolean = 3,      // one byte, treated like Byte by the generators
    etDataPointer = 4,  // two bytes, treated like Word by the generators
    etDataTable = 5,
    etAnyType = 6,  // element filters only
};

// Kind of an element or a symbol (4 is not used).
enum eElementClass : int {
    ecVariable = 0,
    ecNamedConstant = 1,
    ecLiteral = 2,
    ecLineLabel = 3,
    ecOperator = 5,
    ecRoutine = 6,
    ecEventHandler = 7,
    ecAnyClass = 8,  // element filters only
};

// Role of an element in its line.
enum eElementUse : int {
    euNone = 0,
    euInput = 1,
    euOutput = 2,
    euAnyUse = 3,  // element filters only
};

// What a source line is (1 and 2 are not used).
enum eLinePurpose : int {
    lpNone = 0,
    lpStatement = 3,
    lpBlockStart = 4,
    lpAssignment = 5,
    lpBlockMiddle = 6,
    lpBlockEnd = 7,
    lpCallAssignment = 8,
    lpEmpty = 9,
    lpDeclareByte = 10,
    lpDeclareWord = 11,
    lpDeclareBoolean = 12,
    lpDeclareConstant = 13,
    lpDeclareRoutine = 14,
    lpDeclareEvent = 15,
    lpDeclareDataTable = 16,
    lpDeclareDataPointer = 17,
};

enum eSymbolScope : int {
    ssGlobal = 1,
    ssLocal = 2,
};

// Command tokens the compiler tests, one name each with its token and what it stands for.
// Tokens compare case-insensitively; the spelling here is the one the instruction
// configuration uses. A parser switches on them as `case TokenCode(tkIf):`.

// Block and statement tokens.
inline constexpr char tkMainBlockStart[] = "S1";  // opens the main block (its keyword: first label)
inline constexpr char tkRoutineEnd[] = "S2";      // closes a routine: the return sequence
inline constexpr char tkMainBlockEnd[] = "S3";    // closes the main block: END
inline constexpr char tkDataTableEnd[] = "S4";    // closes a DataTable (no code)
inline constexpr char tkIfEnd[] = "S5";           // closes the conditional block: its end label
inline constexpr char tkWhileEnd[] = "S6";        // closes the pre-test loop: jump back, end label
inline constexpr char tkCall[] = "S7";            // call of a user routine as a statement
inline constexpr char tkSetMotorsFrom[] = "S8";   // set the motors from variables (refused)
inline constexpr char tkPlaySoundZero[] = "S9";   // PLAY SOUND with both bytes 0
inline constexpr char tkEmergencyStop[] = "S10";  // EMERGENCY STOP
inline constexpr char tkPowerOff[] = "s11";       // POWER OFF
inline constexpr char tkEscape[] = "s12";         // ESCAPE to the controller's monitor
inline constexpr char tkDisableEvents[] = "s13";  // DISABLE EVENTS
inline constexpr char tkEnableEvents[] = "s14";   // ENABLE EVENTS
inline constexpr char tkSleep[] = "s15";          // sleep (refused)
inline constexpr char tkReset[] = "s16";          // reset (refused)
inline constexpr char tkWriteData[] = "s17";      // WRITE DATA BYTE or WORD through a pointer
inline constexpr char tkStopMotors[] = "s18";     // STOP MOTORS
inline constexpr char tkSetMotor[] = "s19";       // SET MOTOR motor, direction, speed
inline constexpr char tkDeferEvents[] = "s20";    // DEFER EVENTS
inline constexpr char tkPush[] = "s21";           // PUSH BYTE or WORD
inline constexpr char tkCalibrateJoystick[] = "s22";  // CALIBRATE JOYSTICK
inline constexpr char tkSetActionPort[] = "s23";      // SET ACTION PORT port, state
inline constexpr char tkDisplayHex[] = "s24";         // DISPLAY HEX
inline constexpr char tkDisplayNumber[] = "s25";      // DISPLAY NUMBER
inline constexpr char tkSetLeds[] = "s26";            // SET LEFT LED then SET RIGHT LED
inline constexpr char tkSetServo[] = "s27";           // SET SERVO
inline constexpr char tkSetServoPercent[] = "s28";    // SET SERVO PERCENT
inline constexpr char tkPlaySound[] = "s29";          // PLAY SOUND pitch, length
inline constexpr char tkPlayTune[] = "s30";           // PLAY TUNE from a DataTable
inline constexpr char tkReturnValue[] = "s31";        // return from a routine with a value
inline constexpr char tkIncrement[] = "s32";          // INCREMENT BYTE or WORD
inline constexpr char tkDecrement[] = "s33";          // DECREMENT BYTE or WORD
inline constexpr char tkWaitForTime[] = "s34";        // WAIT FOR TIME
inline constexpr char tkSetEventWatch[] = "s35";      // SET EVENT WATCH event, handler
inline constexpr char tkRemoveEventWatch[] = "s36";   // REMOVE EVENT WATCH
inline constexpr char tkRaiseEvent[] = "s37";         // RAISE EVENT
inline constexpr char tkIf[] = "s38";          // opens the conditional block with a condition
inline constexpr char tkElse[] = "s39";        // middle of the conditional block
inline constexpr char tkRepeat[] = "s40";      // opens the post-test loop
inline constexpr char tkSelectCase[] = "s41";  // opens the selection block on one selector
inline constexpr char tkCaseElse[] = "s42";    // the selection block's default case
inline constexpr char tkCase[] = "s43";        // a case of the selection block, with values
inline constexpr char tkSelectEnd[] = "s44";   // closes the selection block
inline constexpr char tkForever[] = "s45";     // opens the endless loop
inline constexpr char tkForeverEnd[] = "S46";  // closes the endless loop: jump back
inline constexpr char tkEventEnd[] = "S47";    // closes an event handler: COMPLETE EVENT
inline constexpr char tkUntil[] = "S48";       // closes the post-test loop with a condition
inline constexpr char tkWhile[] = "S49";       // opens the pre-test loop with a condition

// Declaration and first-pass tokens.
inline constexpr char tkDeclareByte[] = "D1";         // byte variable declaration
inline constexpr char tkDeclareWord[] = "D2";         // word variable declaration
inline constexpr char tkDeclareConstant[] = "D3";     // named constant declaration
inline constexpr char tkDeclareDataTable[] = "D4";    // DataTable declaration; opens the DataTable
inline constexpr char tkDeclareBoolean[] = "D5";      // boolean variable declaration
inline constexpr char tkDeclareDataPointer[] = "D6";  // data-pointer variable declaration
inline constexpr char tkDeclareRoutine[] = "D7";      // routine header
inline constexpr char tkDeclareEvent[] = "D8";        // event handler header
inline constexpr char tkInclude[] = "CD1";            // include: read the named file here
inline constexpr char tkCompilerOption[] = "CO1";     // compiler option, on unless told off

// Built-in functions ("F18" and "F19" are not used).
inline constexpr char tkUserRoutineCall[] = "F0";    // user routine in an expression (parser's)
inline constexpr char tkReadBattery[] = "F1";        // READ BATTERY
inline constexpr char tkReceive[] = "F2";            // receive (refused)
inline constexpr char tkTransmit[] = "F3";           // transmit (refused)
inline constexpr char tkSetDataPointer[] = "F4";     // SET DATA POINTER at a DataTable
inline constexpr char tkPop[] = "F5";                // POP BYTE or WORD
inline constexpr char tkReadJoystick[] = "F6";       // READ JOYSTICK ONE or TWO
inline constexpr char tkReadDigitalInput[] = "F7";   // READ DIGITAL INPUT
inline constexpr char tkReadAnalogInput[] = "F8";    // READ ANALOG INPUT
inline constexpr char tkReadTimedInput[] = "F9";     // READ TIMED INPUT, target second
inline constexpr char tkReadTimedInput2[] = "F10";   // READ TIMED INPUT, target third
inline constexpr char tkGetProgramNumber[] = "F11";  // GET PROGRAM NUMBER
inline constexpr char tkReadButton[] = "F12";        // READ BUTTON
inline constexpr char tkReadPulseCountDigital[] = "F13";  // READ PULSE COUNT DIGITAL
inline constexpr char tkReadPulseCountTimed[] = "F14";    // READ PULSE COUNT TIMED
inline constexpr char tkConvertWord[] = "F15";            // CONVERT WORD
inline constexpr char tkConvertWord2[] = "F16";           // CONVERT WORD, the other result
inline constexpr char tkConvertByte[] = "F17";            // CONVERT BYTE
inline constexpr char tkRandomizeByte[] = "F20";          // RANDOMIZE BYTE
inline constexpr char tkComplementByte[] = "F21";         // COMPLEMENT BYTE
inline constexpr char tkGetClockTicks[] = "F22";          // GET CLOCK TICKS
inline constexpr char tkNot[] = "F23";                    // logical NOT of a variable
inline constexpr char tkReadInputs[] = "F24";             // read all inputs (refused)
inline constexpr char tkReadOutputs[] = "F25";            // read all outputs (refused)
inline constexpr char tkReadStatus[] = "F26";             // read the controller status (refused)
inline constexpr char tkReadJoystick2[] = "F27";          // READ JOYSTICK ONE or TWO, target second
inline constexpr char tkReadData[] = "F28";  // READ DATA BYTE or WORD through a pointer

// Operators.
inline constexpr char tkAdd[] = "M1";               // addition
inline constexpr char tkEquals[] = "M2";            // assignment, and equality in comparisons
inline constexpr char tkDivide[] = "M3";            // division
inline constexpr char tkSubtract[] = "M4";          // subtraction
inline constexpr char tkMultiply[] = "M5";          // multiplication (byte operands, word target)
inline constexpr char tkRemainder[] = "M6";         // remainder
inline constexpr char tkLogicalAnd[] = "M7";        // logical AND
inline constexpr char tkLogicalOr[] = "M8";         // logical OR
inline constexpr char tkLessOrEqual[] = "M9";       // less than or equal
inline constexpr char tkGreaterOrEqual[] = "M10";   // greater than or equal
inline constexpr char tkLessThan[] = "M11";         // less than
inline constexpr char tkGreaterThan[] = "M12";      // greater than
inline constexpr char tkNotEqual[] = "M13";         // not equal
inline constexpr char tkGreaterOrEqual2[] = "M14";  // greater than or equal, second spelling
inline constexpr char tkLessOrEqual2[] = "M15";     // less than or equal, second spelling
inline constexpr char tkNotEqual2[] = "M16";        // not equal, second spelling

// Reserved words.
inline constexpr char tkKeywordList[] = "R0";     // the editor's keyword list
inline constexpr char tkThen[] = "R1";            // ends the condition of an IF line
inline constexpr char tkReserve[] = "R2";         // DataTable line appending a number of zero bytes
inline constexpr char tkReturnsByte[] = "R3";     // routine return type byte
inline constexpr char tkReturnsWord[] = "R4";     // routine return type word
inline constexpr char tkReturnsBoolean[] = "R5";  // routine return type boolean
inline constexpr char tkReturnsDataPointer[] = "R6";  // routine return type data pointer
inline constexpr char tkParamByte[] = "R7";           // parameter type byte
inline constexpr char tkParamWord[] = "R8";           // parameter type word
inline constexpr char tkParamBoolean[] = "R9";        // parameter type boolean
inline constexpr char tkParamDataPointer[] = "R10";   // parameter type data pointer
inline constexpr char tkDeclarationWord[] = "R11";  // first word of every declaration (first pass)
inline constexpr char tkBlockEndWord[] = "R12";     // first word of every block end (first pass)

// Named constants the compiler itself refers to.
inline constexpr char tkTrue[] = "C1";   // the true constant
inline constexpr char tkFalse[] = "C2";  // the false constant; also PLAY SOUND zero's byte
inline constexpr char tkOn[] = "C3";     // the on constant

// Whether Token is the token Name, compared case-insensitively.
inline bool TokenIs(std::string_view Token, std::string_view Name)
{
    return EqualsNoCase(Token, Name);
}

// A named constant: any command token beginning with "C" other than the include and the
// compiler option.
inline bool IsNamedConstantToken(std::string_view Token)
{
    return !Token.empty() && UpperChar(Token[0]) == 'C' && !TokenIs(Token, tkInclude) &&
           !TokenIs(Token, tkCompilerOption);
}

// Every command token the compiler itself tests and a configuration must bind, in token order
// ("F0" is given by the parser to user-routine calls and stands in no record, so it is absent).
// clang-format off
inline constexpr const char* kConfiguredCommandTokens[] = {
    tkMainBlockStart, tkRoutineEnd, tkMainBlockEnd, tkDataTableEnd, tkIfEnd, tkWhileEnd, tkCall,
    tkSetMotorsFrom, tkPlaySoundZero, tkEmergencyStop, tkPowerOff, tkEscape, tkDisableEvents,
    tkEnableEvents, tkSleep, tkReset, tkWriteData, tkStopMotors, tkSetMotor, tkDeferEvents, tkPush,
    tkCalibrateJoystick, tkSetActionPort, tkDisplayHex, tkDisplayNumber, tkSetLeds, tkSetServo,
    tkSetServoPercent, tkPlaySound, tkPlayTune, tkReturnValue, tkIncrement, tkDecrement,
    tkWaitForTime, tkSetEventWatch, tkRemoveEventWatch, tkRaiseEvent, tkIf, tkElse, tkRepeat,
    tkSelectCase, tkCaseElse, tkCase, tkSelectEnd, tkForever, tkForeverEnd, tkEventEnd, tkUntil,
    tkWhile, tkDeclareByte, tkDeclareWord, tkDeclareConstant, tkDeclareDataTable, tkDeclareBoolean,
    tkDeclareDataPointer, tkDeclareRoutine, tkDeclareEvent, tkInclude, tkCompilerOption,
    tkReadBattery, tkReceive, tkTransmit, tkSetDataPointer, tkPop, tkReadJoystick,
    tkReadDigitalInput, tkReadAnalogInput, tkReadTimedInput, tkReadTimedInput2, tkGetProgramNumber,
    tkReadButton, tkReadPulseCountDigital, tkReadPulseCountTimed, tkConvertWord, tkConvertWord2,
    tkConvertByte, tkRandomizeByte, tkComplementByte, tkGetClockTicks, tkNot, tkReadInputs,
    tkReadOutputs, tkReadStatus, tkReadJoystick2, tkReadData, tkAdd, tkEquals, tkDivide, tkSubtract,
    tkMultiply, tkRemainder, tkLogicalAnd, tkLogicalOr, tkLessOrEqual, tkGreaterOrEqual, tkLessThan,
    tkGreaterThan, tkNotEqual, tkGreaterOrEqual2, tkLessOrEqual2, tkNotEqual2, tkKeywordList,
    tkThen, tkReserve, tkReturnsByte, tkReturnsWord, tkReturnsBoolean, tkReturnsDataPointer,
    tkParamByte, tkParamWord, tkParamBoolean, tkParamDataPointer, tkDeclarationWord, tkBlockEndWord,
    tkTrue, tkFalse, tkOn,
};
// clang-format on

}  // namespace qarn
