// The controller's instruction set: one entry per opcode with its name, the kinds of its
// arguments and what it does. The code generators name opcodes through eOpCode; the object-code
// model takes each instruction's length and argument kinds from this table.
#pragma once

#include <array>
#include <string>

namespace qarn {

// Kind of one instruction argument, with the bytes it occupies in the object code.
enum eArgType : int {
    atNone = 0,     // no argument (0 bytes)
    atByte = 1,     // a byte value set by the generator (1 byte)
    atWord = 2,     // a word value (2 bytes, high byte first)
    atAddress = 3,  // the address of a label, filled in by the address stage (2 bytes)
};

// Bytes of each argument kind, atNone to atAddress.
inline constexpr int kArgTypeSizes[] = {0, 1, 2, 2};

// Bytes an argument of this kind takes; 0 for an unknown kind.
inline int ArgTypeSize(int Kind)
{
    return static_cast<unsigned>(Kind) < 4 ? kArgTypeSizes[Kind] : 0;
}

// Bytes of an instruction with arguments of these kinds: the opcode byte and the arguments'.
inline int InstructionByteCount(int Kind1, int Kind2, int Kind3)
{
    return 1 + ArgTypeSize(Kind1) + ArgTypeSize(Kind2) + ArgTypeSize(Kind3);
}

// Arguments: a = address, b = byte value. Words and addresses are high byte first.
enum eOpCode : int {
    opNop = 0,            // -            do nothing
    opEmergencyStop = 1,  // -            stop every output at once
    opPowerOff = 2,       // -            switch the controller off
    opEscape = 3,         // -            leave the program to the controller's monitor
    opSleep = 4,          // -            sleep until woken
    opEnd = 5,            // -            end of the program
    opDisableEvents = 6,  // -            stop event handlers from running
    opEnableEvents = 7,   // -            allow event handlers to run
    opReset = 8,          // -            restart the controller
    opReadBattery = 9,    // a            battery level into a byte
    // 10 reserved
    opMoveByte = 11,               // a a          copy byte: source, destination
    opMoveWord = 12,               // a a          copy word: source, destination
    opTransmit = 13,               // a            send a byte on the serial line
    opReceive = 14,                // a            receive a byte from the serial line
    opSetDataPointer = 15,         // a a          point a data pointer at a table
    opReadDataByte = 16,           // a a          read a byte through a data pointer
    opWriteDataByte = 17,          // a a          write a byte through a data pointer
    opReadDataWord = 18,           // a a          read a word through a data pointer
    opWriteDataWord = 19,          // a a          write a word through a data pointer
    opStopMotors = 20,             // -            stop every motor
    opSetMotor = 21,               // b b a        motor, direction, speed variable
    opDeferEvents = 22,            // -            hold events until the current one completes
    opPushByte = 23,               // a            push a byte onto the stack
    opPopByte = 24,                // a            pop a byte from the stack
    opPushWord = 25,               // a            push a word onto the stack
    opPopWord = 26,                // a            pop a word from the stack
    opReadJoystickOne = 27,        // b a a        joystick one: axis, x and y targets
    opReadJoystickTwo = 28,        // b a a        joystick two: axis, x and y targets
    opCalibrateJoystick = 29,      // b b a        calibrate a joystick axis
    opSetActionPort = 30,          // b b          action port, state
    opReadDigitalInput = 31,       // b a          input number, target byte
    opReadAnalogInput = 32,        // b a          input number, target byte
    opReadTimedInput = 33,         // b a a        input number, time and target
    opGetProgramNumber = 34,       // a            selected program number into a byte
    opReadButton = 35,             // b a          button number, target byte
    opReadPulseCountDigital = 36,  // b a       digital input pulse count
    opReadPulseCountTimed = 37,    // b a       timed input pulse count
    opDisplayHex = 38,             // a            show a byte in hexadecimal
    opDisplayNumber = 39,          // a            show a byte in decimal
    opSetServo = 40,               // b b a        servo, mode, position variable
    opSetServoPercent = 41,        // b b a        servo, mode, percent variable
    opConvertByte = 42,            // a a          byte to word
    opConvertWord = 43,            // a a a        word to bytes
    opSetLeftLed = 44,             // a            left LED from a byte
    opSetRightLed = 45,            // a            right LED from a byte
    opDivideByte = 46,             // a a          divide byte in place
    opDivideWord = 47,             // a a          divide word in place
    opPlaySound = 48,              // b b          tone, length
    opPlayTune = 49,               // a            play the tune held in a DataTable
    opLoopUntilZero = 50,          // a a          decrement counter, jump while not zero
    opCall = 51,                   // a            call a routine
    opReturn = 52,                 // -            return from a routine or handler
    opJump = 53,                   // a            jump to a label
    opAddByte = 54,                // a a a        byte: first + second into third
    opSubtractByte = 55,           // a a a        byte: first - second into third
    opIncrementByte = 56,          // a            byte + 1
    opDecrementByte = 57,          // a            byte - 1
    opMultiplyByte = 58,           // a a a        byte: first * second into third
    opRandomizeByte = 59,          // a            random value into a byte
    opComplementByte = 60,         // a            bitwise complement of a byte
    opClearByte = 61,              // a            byte = 0
    opAddWord = 62,                // a a a        word: first + second into third
    opSubtractWord = 63,           // a a a        word: first - second into third
    opIncrementWord = 64,          // a            word + 1
    opDecrementWord = 65,          // a            word - 1
    opClearWord = 66,              // a            word = 0
    opGetClockTicks = 67,          // a            clock ticks into a word
    opReadEeprom = 68,             // refused      not supported by the compiler
    opWriteEeprom = 69,            // refused      not supported by the compiler
    opWaitForTime = 70,            // a            wait for the time held in a word
    opOnErrorCall = 71,            // refused      not supported by the compiler
    opSetEventWatch = 72,          // b a          event number, handler
    opRemoveEventWatch = 73,       // a            stop watching for a handler's event
    opRaiseEvent = 74,             // b            raise an event by number
    opCompleteEvent = 75,          // -            end the running event handler
    opSetFlagTrue = 76,            // a            flag byte = true
    opSetFlagFalse = 77,           // a            flag byte = false
    opIfFlagTrue = 78,             // a a          flag, jump target when true
    opIfFlagFalse = 79,            // a a          flag, jump target when false
    opIfByteEqual = 80,            // a a a        compare bytes, jump target
    opIfByteNotEqual = 81,
    opIfByteLessThan = 82,
    opIfByteGreaterThan = 83,
    opIfByteLessThanOrEqual = 84,
    opIfByteGreaterThanOrEqual = 85,
    opIfWordEqual = 86,  // a a a        compare words, jump target
    opIfWordNotEqual = 87,
    opIfWordLessThan = 88,
    opIfWordGreaterThan = 89,
    opIfWordLessThanOrEqual = 90,
    opIfWordGreaterThanOrEqual = 91,
    // 92 to 94 reserved
    opLogicalAnd = 95,  // a a a        first AND second into third
    opLogicalOr = 96,   // a a a        first OR second into third
    // 97 to 99 reserved
    opSetMotorFromVars = 100,  // a a a        motor, direction and speed from variables
};

constexpr int kLastOpCode = 100;

// One row of the opcode table.
struct OpCodeInfo {
    const char* Name;                  // the name the listing shows ("Reserved" for unused numbers)
    std::array<eArgType, 3> ArgKinds;  // kinds of arguments 1 to 3 (atNone after the last one)
    bool Reserved;                     // an unused number
    bool Refused;                      // an instruction the compiler refuses ("E39")
    const char* Meaning;               // a few words of what it does
};

// True for 0 to 100.
inline bool IsValidOpCode(int OpCode)
{
    return static_cast<unsigned>(OpCode) <= kLastOpCode;
}

// The rows of the opcode table, indexed by opcode number.
extern const std::array<OpCodeInfo, kLastOpCode + 1> kOpCodeTable;

// Throws the std::out_of_range of an opcode outside the table.
[[noreturn]] void ThrowOpCodeOutOfRange(int OpCode);

// The table row of an opcode; throws std::out_of_range outside 0 to 100.
inline const OpCodeInfo& GetOpCodeInfo(int OpCode)
{
    if (!IsValidOpCode(OpCode)) ThrowOpCodeOutOfRange(OpCode);
    return kOpCodeTable[static_cast<unsigned>(OpCode)];
}

// The opcode's name; throws std::out_of_range outside 0 to 100.
std::string GetOpcodeName(int OpCode);

// Number of arguments the opcode takes (0 for reserved and refused ones and outside the table).
inline int OpCodeArgCount(int OpCode)
{
    if (!IsValidOpCode(OpCode)) return 0;
    const std::array<eArgType, 3>& kinds = kOpCodeTable[static_cast<unsigned>(OpCode)].ArgKinds;
    return (kinds[0] != atNone) + (kinds[1] != atNone) + (kinds[2] != atNone);
}

}  // namespace qarn
