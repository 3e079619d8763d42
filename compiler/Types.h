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

// Command tokens the compiler tests (eCommandToken). Tokens compare case-insensitively; the
// spelling here is the one the instruction configuration uses.
inline constexpr char tkS1[] = "S1";
inline constexpr char tkS2[] = "S2";
inline constexpr char tkS3[] = "S3";
inline constexpr char tkS4[] = "S4";
inline constexpr char tkS5[] = "S5";
inline constexpr char tkS6[] = "S6";
inline constexpr char tkS7[] = "S7";
inline constexpr char tkS8[] = "S8";
inline constexpr char tkS9[] = "S9";
inline constexpr char tkS10[] = "S10";
inline constexpr char tks11[] = "s11";
inline constexpr char tks12[] = "s12";
inline constexpr char tks13[] = "s13";
inline constexpr char tks14[] = "s14";
inline constexpr char tks15[] = "s15";
inline constexpr char tks16[] = "s16";
inline constexpr char tks17[] = "s17";
inline constexpr char tks18[] = "s18";
inline constexpr char tks19[] = "s19";
inline constexpr char tks20[] = "s20";
inline constexpr char tks21[] = "s21";
inline constexpr char tks22[] = "s22";
inline constexpr char tks23[] = "s23";
inline constexpr char tks24[] = "s24";
inline constexpr char tks25[] = "s25";
inline constexpr char tks26[] = "s26";
inline constexpr char tks27[] = "s27";
inline constexpr char tks28[] = "s28";
inline constexpr char tks29[] = "s29";
inline constexpr char tks30[] = "s30";
inline constexpr char tks31[] = "s31";
inline constexpr char tks32[] = "s32";
inline constexpr char tks33[] = "s33";
inline constexpr char tks34[] = "s34";
inline constexpr char tks35[] = "s35";
inline constexpr char tks36[] = "s36";
inline constexpr char tks37[] = "s37";
inline constexpr char tks38[] = "s38";
inline constexpr char tks39[] = "s39";
inline constexpr char tks40[] = "s40";
inline constexpr char tks41[] = "s41";
inline constexpr char tks42[] = "s42";
inline constexpr char tks43[] = "s43";
inline constexpr char tks44[] = "s44";
inline constexpr char tks45[] = "s45";
inline constexpr char tkS46[] = "S46";
inline constexpr char tkS47[] = "S47";
inline constexpr char tkS48[] = "S48";
inline constexpr char tkS49[] = "S49";
inline constexpr char tkD1[] = "D1";
inline constexpr char tkD2[] = "D2";
inline constexpr char tkD3[] = "D3";
inline constexpr char tkD4[] = "D4";
inline constexpr char tkD5[] = "D5";
inline constexpr char tkD6[] = "D6";
inline constexpr char tkD7[] = "D7";
inline constexpr char tkD8[] = "D8";
inline constexpr char tkCD1[] = "CD1";
inline constexpr char tkCO1[] = "CO1";
inline constexpr char tkF0[] = "F0";
inline constexpr char tkF1[] = "F1";
inline constexpr char tkF2[] = "F2";
inline constexpr char tkF3[] = "F3";
inline constexpr char tkF4[] = "F4";
inline constexpr char tkF5[] = "F5";
inline constexpr char tkF6[] = "F6";
inline constexpr char tkF7[] = "F7";
inline constexpr char tkF8[] = "F8";
inline constexpr char tkF9[] = "F9";
inline constexpr char tkF10[] = "F10";
inline constexpr char tkF11[] = "F11";
inline constexpr char tkF12[] = "F12";
inline constexpr char tkF13[] = "F13";
inline constexpr char tkF14[] = "F14";
inline constexpr char tkF15[] = "F15";
inline constexpr char tkF16[] = "F16";
inline constexpr char tkF17[] = "F17";
inline constexpr char tkF20[] = "F20";
inline constexpr char tkF21[] = "F21";
inline constexpr char tkF22[] = "F22";
inline constexpr char tkF23[] = "F23";
inline constexpr char tkF24[] = "F24";
inline constexpr char tkF25[] = "F25";
inline constexpr char tkF26[] = "F26";
inline constexpr char tkF27[] = "F27";
inline constexpr char tkF28[] = "F28";
inline constexpr char tkM1[] = "M1";
inline constexpr char tkM2[] = "M2";
inline constexpr char tkM3[] = "M3";
inline constexpr char tkM4[] = "M4";
inline constexpr char tkM5[] = "M5";
inline constexpr char tkM6[] = "M6";
inline constexpr char tkM7[] = "M7";
inline constexpr char tkM8[] = "M8";
inline constexpr char tkM9[] = "M9";
inline constexpr char tkM10[] = "M10";
inline constexpr char tkM11[] = "M11";
inline constexpr char tkM12[] = "M12";
inline constexpr char tkM13[] = "M13";
inline constexpr char tkM14[] = "M14";
inline constexpr char tkM15[] = "M15";
inline constexpr char tkM16[] = "M16";
inline constexpr char tkR0[] = "R0";
inline constexpr char tkR1[] = "R1";
inline constexpr char tkR2[] = "R2";
inline constexpr char tkR3[] = "R3";
inline constexpr char tkR4[] = "R4";
inline constexpr char tkR5[] = "R5";
inline constexpr char tkR6[] = "R6";
inline constexpr char tkR7[] = "R7";
inline constexpr char tkR8[] = "R8";
inline constexpr char tkR9[] = "R9";
inline constexpr char tkR10[] = "R10";
inline constexpr char tkR11[] = "R11";
inline constexpr char tkR12[] = "R12";
inline constexpr char tkC1[] = "C1";
inline constexpr char tkC2[] = "C2";
inline constexpr char tkC3[] = "C3";

// The same tokens by what they do.
inline constexpr const char* tkMainStart = tkS1;
inline constexpr const char* tkRoutineEnd = tkS2;
inline constexpr const char* tkMainEnd = tkS3;
inline constexpr const char* tkDataTableEnd = tkS4;
inline constexpr const char* tkIfEnd = tkS5;
inline constexpr const char* tkWhileEnd = tkS6;
inline constexpr const char* tkCall = tkS7;
inline constexpr const char* tkPlaySoundZero = tkS9;
inline constexpr const char* tkEmergencyStop = tkS10;
inline constexpr const char* tkPowerOff = tks11;
inline constexpr const char* tkEscape = tks12;
inline constexpr const char* tkDisableEvents = tks13;
inline constexpr const char* tkEnableEvents = tks14;
inline constexpr const char* tkWriteData = tks17;
inline constexpr const char* tkStopMotors = tks18;
inline constexpr const char* tkSetMotor = tks19;
inline constexpr const char* tkDeferEvents = tks20;
inline constexpr const char* tkPush = tks21;
inline constexpr const char* tkCalibrateJoystick = tks22;
inline constexpr const char* tkSetActionPort = tks23;
inline constexpr const char* tkDisplayHex = tks24;
inline constexpr const char* tkDisplayNumber = tks25;
inline constexpr const char* tkSetLeds = tks26;
inline constexpr const char* tkSetServo = tks27;
inline constexpr const char* tkSetServoPercent = tks28;
inline constexpr const char* tkPlaySound = tks29;
inline constexpr const char* tkPlayTune = tks30;
inline constexpr const char* tkReturnValue = tks31;
inline constexpr const char* tkIncrement = tks32;
inline constexpr const char* tkDecrement = tks33;
inline constexpr const char* tkWaitForTime = tks34;
inline constexpr const char* tkSetEventWatch = tks35;
inline constexpr const char* tkRemoveEventWatch = tks36;
inline constexpr const char* tkRaiseEvent = tks37;
inline constexpr const char* tkReadBattery = tkF1;
inline constexpr const char* tkSetDataPointer = tkF4;
inline constexpr const char* tkPop = tkF5;
inline constexpr const char* tkReadJoystick = tkF6;
inline constexpr const char* tkReadDigitalInput = tkF7;
inline constexpr const char* tkReadAnalogInput = tkF8;
inline constexpr const char* tkReadTimedInput = tkF9;
inline constexpr const char* tkReadTimedInput2 = tkF10;
inline constexpr const char* tkGetProgramNumber = tkF11;
inline constexpr const char* tkReadButton = tkF12;
inline constexpr const char* tkReadPulseCountDigital = tkF13;
inline constexpr const char* tkReadPulseCountTimed = tkF14;
inline constexpr const char* tkConvertWord = tkF15;
inline constexpr const char* tkConvertWord2 = tkF16;
inline constexpr const char* tkConvertByte = tkF17;
inline constexpr const char* tkRandomizeByte = tkF20;
inline constexpr const char* tkComplementByte = tkF21;
inline constexpr const char* tkGetClockTicks = tkF22;
inline constexpr const char* tkNot = tkF23;
inline constexpr const char* tkReadJoystick2 = tkF27;
inline constexpr const char* tkReadData = tkF28;
inline constexpr const char* tkUserRoutineCall = tkF0;

// Whether Token is the token Name, compared case-insensitively.
inline bool TokenIs(std::string_view Token, std::string_view Name)
{
    return EqualsNoCase(Token, Name);
}

// A named constant: any command token beginning with "C" other than the include and the
// compiler option.
inline bool IsNamedConstantToken(std::string_view Token)
{
    return !Token.empty() && UpperChar(Token[0]) == 'C' && !TokenIs(Token, tkCD1) &&
           !TokenIs(Token, tkCO1);
}

// Every command token the compiler itself tests and a configuration must bind, in token order
// ("F0" is given by the parser to user-routine calls and stands in no record, so it is absent).
inline constexpr const char* kConfiguredCommandTokens[] = {
    tkS1,  tkS2,  tkS3,  tkS4,  tkS5,  tkS6,  tkS7,  tkS8,  tkS9,  tkS10, tks11, tks12, tks13,
    tks14, tks15, tks16, tks17, tks18, tks19, tks20, tks21, tks22, tks23, tks24, tks25, tks26,
    tks27, tks28, tks29, tks30, tks31, tks32, tks33, tks34, tks35, tks36, tks37, tks38, tks39,
    tks40, tks41, tks42, tks43, tks44, tks45, tkS46, tkS47, tkS48, tkS49, tkD1,  tkD2,  tkD3,
    tkD4,  tkD5,  tkD6,  tkD7,  tkD8,  tkCD1, tkCO1, tkF1,  tkF2,  tkF3,  tkF4,  tkF5,  tkF6,
    tkF7,  tkF8,  tkF9,  tkF10, tkF11, tkF12, tkF13, tkF14, tkF15, tkF16, tkF17, tkF20, tkF21,
    tkF22, tkF23, tkF24, tkF25, tkF26, tkF27, tkF28, tkM1,  tkM2,  tkM3,  tkM4,  tkM5,  tkM6,
    tkM7,  tkM8,  tkM9,  tkM10, tkM11, tkM12, tkM13, tkM14, tkM15, tkM16, tkR0,  tkR1,  tkR2,
    tkR3,  tkR4,  tkR5,  tkR6,  tkR7,  tkR8,  tkR9,  tkR10, tkR11, tkR12, tkC1,  tkC2,  tkC3,
};

}  // namespace qarn
