/*
 * Holds the data behind the lookups that OpCodes.h declares. Short constants spell out the
 * argument kinds, three constexpr builders turn them into rows, and the rows stand in opcode order
 * in one constant array. GetOpcodeName goes through GetOpCodeInfo, which checks the number, calls
 * ThrowOpCodeOutOfRange when it lies outside the table and otherwise indexes the array. Nothing
 * here is written at run time, so a lookup needs no setup call and no locking. An opcode past the
 * present last one needs eOpCode, kLastOpCode and the table changed together.
 */
#include "compiler/OpCodes.h"

#include <stdexcept>

namespace qarn {
namespace {

// The letters give the kinds in argument order, A for atAddress and B for atByte.
// InstructionByteCount derives an instruction's length from such a list, so a row with the wrong
// list gives the object-code model a wrong length. kNone leaves 1 byte, the opcode itself.
constexpr std::array<eArgType, 3> kNone{atNone, atNone, atNone};
// Unused places at the end must hold atNone: OpCodeArgCount counts the places that differ from it,
// which gives 1 here.
constexpr std::array<eArgType, 3> kA{atAddress, atNone, atNone};
constexpr std::array<eArgType, 3> kAA{atAddress, atAddress, atNone};
// Three addresses make the longest instruction of the table: 1 + 2 + 2 + 2 = 7 bytes.
constexpr std::array<eArgType, 3> kAAA{atAddress, atAddress, atAddress};
constexpr std::array<eArgType, 3> kB{atByte, atNone, atNone};
constexpr std::array<eArgType, 3> kBB{atByte, atByte, atNone};
constexpr std::array<eArgType, 3> kBA{atByte, atAddress, atNone};
// The order counts as well as the sum: kBBA takes 1 + 1 + 1 + 2 = 5 bytes with its address at
// offset 3 from the opcode, while kBAA takes 6 bytes with addresses at offsets 2 and 4.
constexpr std::array<eArgType, 3> kBBA{atByte, atByte, atAddress};
constexpr std::array<eArgType, 3> kBAA{atByte, atAddress, atAddress};

// Builds the row of an instruction the compiler may generate, with both flags off. The row keeps
// the two pointers and not the characters, so Name and Meaning must be string literals or other
// text that lives as long as the program.
constexpr OpCodeInfo Op(const char* Name, std::array<eArgType, 3> Kinds, const char* Meaning)
{
    // The values follow the member order of OpCodeInfo. The two bools stand side by side, Reserved
    // before Refused, so swapping them would still compile and mark the wrong kind of row.
    return {Name, Kinds, false, false, Meaning};
}
// Fills a gap in the numbering so that the rows after it keep their index. A reserved number still
// passes IsValidOpCode, and GetOpCodeInfo returns this row without throwing, so code that must not
// accept such a number has to look at the Reserved flag.
constexpr OpCodeInfo Reserved()
{
    return {"Reserved", kNone, true, false, "unused number"};
}
// Unlike a reserved row, this one keeps the instruction's real name, so GetOpcodeName(68) gives
// "READ EEPROM". The argument kinds are kNone whatever the instruction would take, so the argument
// count is 0 and the computed length 1 byte; neither describes a usable instruction.
constexpr OpCodeInfo Refused(const char* Name, const char* Meaning)
{
    return {Name, kNone, false, true, Meaning};
}

}  // namespace

// The position of a row is its opcode; the numbers at the line ends are comments that nothing
// checks. A row added or dropped in the middle would give every later opcode its neighbour's name
// and kinds. One row too many does not compile, but one too few does, and leaves the last row with
// null texts. To put a reserved number to use, replace its Reserved() row in place. constinit
// makes the compiler build the array, so initialisers of globals in other source files can read it
// too. The extern declaration in the header gives the const array external linkage.
constinit const std::array<OpCodeInfo, kLastOpCode + 1> kOpCodeTable{{
    Op("NOP", kNone, "do nothing"),                                             // 0
    Op("EMERGENCY STOP", kNone, "stop every output at once"),                   // 1
    Op("POWER OFF", kNone, "switch the controller off"),                        // 2
    Op("ESCAPE", kNone, "leave the program"),                                   // 3
    Op("SLEEP", kNone, "sleep until woken"),                                    // 4
    Op("END", kNone, "end of the program"),                                     // 5
    Op("DISABLE EVENTS", kNone, "stop event handlers from running"),            // 6
    Op("ENABLE EVENTS", kNone, "allow event handlers to run"),                  // 7
    Op("RESET", kNone, "restart the controller"),                               // 8
    Op("READ BATTERY", kA, "battery level into a byte"),                        // 9
    Reserved(),                                                                 // 10
    Op("MOVE BYTE", kAA, "copy a byte: source, destination"),                   // 11
    Op("MOVE WORD", kAA, "copy a word: source, destination"),                   // 12
    Op("TRANSMIT", kA, "send a byte on the serial line"),                       // 13
    Op("RECEIVE", kA, "receive a byte from the serial line"),                   // 14
    Op("SET DATA POINTER", kAA, "point a data pointer at a table"),             // 15
    Op("READ DATA BYTE", kAA, "read a byte through a data pointer"),            // 16
    Op("WRITE DATA BYTE", kAA, "write a byte through a data pointer"),          // 17
    Op("READ DATA WORD", kAA, "read a word through a data pointer"),            // 18
    Op("WRITE DATA WORD", kAA, "write a word through a data pointer"),          // 19
    Op("STOP MOTORS", kNone, "stop every motor"),                               // 20
    Op("SET MOTOR", kBBA, "motor, direction, speed variable"),                  // 21
    Op("DEFER EVENTS", kNone, "hold events until the current one ends"),        // 22
    Op("PUSH BYTE", kA, "push a byte onto the stack"),                          // 23
    Op("POP BYTE", kA, "pop a byte from the stack"),                            // 24
    Op("PUSH WORD", kA, "push a word onto the stack"),                          // 25
    Op("POP WORD", kA, "pop a word from the stack"),                            // 26
    Op("READ JOYSTICK ONE", kBAA, "joystick one into two targets"),             // 27
    Op("READ JOYSTICK TWO", kBAA, "joystick two into two targets"),             // 28
    Op("CALIBRATE JOYSTICK", kBBA, "calibrate a joystick axis"),                // 29
    Op("SET ACTION PORT", kBB, "action port, state"),                           // 30
    Op("READ DIGITAL INPUT", kBA, "input number, target byte"),                 // 31
    Op("READ ANALOG INPUT", kBA, "input number, target byte"),                  // 32
    Op("READ TIMED INPUT", kBAA, "input number, time and target"),              // 33
    Op("GET PROGRAM NUMBER", kA, "selected program number into a byte"),        // 34
    Op("READ BUTTON", kBA, "button number, target byte"),                       // 35
    Op("READ PULSE COUNT DIGITAL", kBA, "digital input pulse count"),           // 36
    Op("READ PULSE COUNT TIMED", kBA, "timed input pulse count"),               // 37
    Op("DISPLAY HEX", kA, "show a byte in hexadecimal"),                        // 38
    Op("DISPLAY NUMBER", kA, "show a byte in decimal"),                         // 39
    Op("SET SERVO", kBBA, "servo, mode, position variable"),                    // 40
    Op("SET SERVO PERCENT", kBBA, "servo, mode, percent variable"),             // 41
    Op("CONVERT BYTE", kAA, "byte to word"),                                    // 42
    Op("CONVERT WORD", kAAA, "word to two bytes"),                              // 43
    Op("SET LEFT LED", kA, "left LED from a byte"),                             // 44
    Op("SET RIGHT LED", kA, "right LED from a byte"),                           // 45
    Op("DIVIDE BYTE", kAA, "divide a byte in place"),                           // 46
    Op("DIVIDE WORD", kAA, "divide a word in place"),                           // 47
    Op("PLAY SOUND", kBB, "tone, length"),                                      // 48
    Op("PLAY TUNE", kA, "play the tune held in a DataTable"),                   // 49
    Op("LOOP UNTIL ZERO", kAA, "decrement a counter, jump while not zero"),     // 50
    Op("CALL", kA, "call a routine"),                                           // 51
    Op("RETURN", kNone, "return from a routine or handler"),                    // 52
    Op("JUMP", kA, "jump to a label"),                                          // 53
    Op("ADD BYTE", kAAA, "byte: first + second into third"),                    // 54
    Op("SUBTRACT BYTE", kAAA, "byte: first - second into third"),               // 55
    Op("INCREMENT BYTE", kA, "byte + 1"),                                       // 56
    Op("DECREMENT BYTE", kA, "byte - 1"),                                       // 57
    Op("MULTIPLY BYTE", kAAA, "byte: first * second into third"),               // 58
    Op("RANDOMIZE BYTE", kA, "random value into a byte"),                       // 59
    Op("COMPLIMENT BYTE", kA, "bitwise complement of a byte"),                  // 60
    Op("CLEAR BYTE", kA, "byte = 0"),                                           // 61
    Op("ADD WORD", kAAA, "word: first + second into third"),                    // 62
    Op("SUBTRACT WORD", kAAA, "word: first - second into third"),               // 63
    Op("INCREMENT WORD", kA, "word + 1"),                                       // 64
    Op("DECREMENT WORD", kA, "word - 1"),                                       // 65
    Op("CLEAR WORD", kA, "word = 0"),                                           // 66
    Op("GET CLOCK TICKS", kA, "clock ticks into a word"),                       // 67
    Refused("READ EEPROM", "not supported by the compiler"),                    // 68
    Refused("WRITE EEPROM", "not supported by the compiler"),                   // 69
    Op("WAIT FOR TIME", kA, "wait for the time held in a word"),                // 70
    Refused("ON ERROR CALL", "not supported by the compiler"),                  // 71
    Op("SET EVENT WATCH", kBA, "event number, handler"),                        // 72
    Op("REMOVE EVENT WATCH", kA, "stop watching a handler's event"),            // 73
    Op("RAISE EVENT", kB, "raise an event by number"),                          // 74
    Op("COMPLETE EVENT", kNone, "end the running event handler"),               // 75
    Op("SET FLAG TRUE", kA, "flag byte = true"),                                // 76
    Op("SET FLAG FALSE", kA, "flag byte = false"),                              // 77
    Op("IF FLAG TRUE", kAA, "flag, jump target when true"),                     // 78
    Op("IF FLAG FALSE", kAA, "flag, jump target when false"),                   // 79
    Op("IF BYTE EQUAL", kAAA, "compare bytes, jump target"),                    // 80
    Op("IF BYTE NOT EQUAL", kAAA, "compare bytes, jump target"),                // 81
    Op("IF BYTE LESS THAN", kAAA, "compare bytes, jump target"),                // 82
    Op("IF BYTE GREATER THAN", kAAA, "compare bytes, jump target"),             // 83
    Op("IF BYTE LESS THAN OR EQUAL", kAAA, "compare bytes, jump target"),       // 84
    Op("IF BYTE GREATER THAN OR EQUAL", kAAA, "compare bytes, jump target"),    // 85
    Op("IF WORD EQUAL", kAAA, "compare words, jump target"),                    // 86
    Op("IF WORD NOT EQUAL", kAAA, "compare words, jump target"),                // 87
    Op("IF WORD LESS THAN", kAAA, "compare words, jump target"),                // 88
    Op("IF WORD GREATER THAN", kAAA, "compare words, jump target"),             // 89
    Op("IF WORD LESS THAN OR EQUAL", kAAA, "compare words, jump target"),       // 90
    Op("IF WORD GREATER THAN OR EQUAL", kAAA, "compare words, jump target"),    // 91
    Reserved(),                                                                 // 92
    Reserved(),                                                                 // 93
    Reserved(),                                                                 // 94
    Op("LOGICAL AND", kAAA, "first AND second into third"),                     // 95
    Op("LOGICAL OR", kAAA, "first OR second into third"),                       // 96
    Reserved(),                                                                 // 97
    Reserved(),                                                                 // 98
    Reserved(),                                                                 // 99
    Op("SET MOTOR FROM VARS", kAAA, "motor, direction, speed from variables"),  // 100
}};

// Throws for whatever number it is given; the range test is the caller's, as in GetOpCodeInfo.
// Being defined here, it keeps the building of the message out of that inline function. It must
// never return, because the header declares it [[noreturn]].
void ThrowOpCodeOutOfRange(int OpCode)
{
    // The number is printed signed, as the caller passed it: -1, which IsValidOpCode refuses as a
    // huge unsigned value, reads "Opcode -1 is not in the opcode table".
    throw std::out_of_range("Opcode " + std::to_string(OpCode) + " is not in the opcode table");
}

// Copies the table's text into a new string. Names are not unique: 10 and 92 both give "Reserved",
// so a name cannot be turned back into a number. For 101 the exception of GetOpCodeInfo passes
// through, whereas OpCodeArgCount answers 0 for the same number.
std::string GetOpcodeName(int OpCode)
{
    return GetOpCodeInfo(OpCode).Name;
}

}  // namespace qarn
