/*
 * Generates the code for assignments from built-in functions: each generator takes the target from
 * the line's output element and the arguments from its input elements, then appends instructions
 * to Out that write the result into that target. Most cases pass through One, or through
 * OneWithByte when the first argument is a number emitted by value. Where an instruction delivers
 * more results than the function returns, the scratch name "%SysTemp" fills the unused place.
 * Functions that depend on a type or a constant check it before appending anything, so a reported
 * error leaves Out as it was.
 */
#include "codegen/FunctionGenerators.h"

#include "codegen/ObjectLineBuilder.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// Takes the result a function does not return, since the two-result instructions still need an
// operand in that place. Its content does not outlast the line, because other generators write to
// the same name.
constexpr char kSysTemp[] = "%SysTemp";
// Needed only by NOT on a word, where both halves must be held at the same time.
constexpr char kSysTemp2[] = "%SysTemp2";

// The element that receives the result. It comes back by reference, so there is no null to test
// for; the condition generators recognise a line without an output by an empty ElementName.
const LineElement& Target(const SourceLine& Line)
{
    return Line.GetElement(ecVariable, euOutput, etAnyType);
}

// Index counts the input elements from 1, whatever their class, so constants, literals and
// variables share one numbering.
const LineElement& Argument(const SourceLine& Line, int Index)
{
    return Line.GetElement(ecAnyClass, euInput, etAnyType, Index);
}

// One instruction commented with the line's text.
void One(Compiler& C, int OpCode, const SourceLine& Line,
         std::initializer_list<std::string_view> Args, ObjectLines& Out)
{
    AddInstruction(Out, C, OpCode, Line, Line.ParsedLine, Args);
}

// One instruction whose first argument is a byte, listed as its Args[0] and emitted as
// ByteValue; the address arguments follow.
void OneWithByte(Compiler& C, int OpCode, const SourceLine& Line, const std::string& ByteValue,
                 std::initializer_list<std::string_view> Args, ObjectLines& Out)
{
    // AddInstruction hands back the line it has just added, and setArg1 then replaces the emitted
    // form of the first argument only. With a constant N of value 3, the listing shows N while the
    // instruction carries 3. The number must therefore stay first in Args.
    AddInstruction(Out, C, OpCode, Line, Line.ParsedLine, Args).setArg1(ByteValue);
}

// An input-number function: the number listed by its name, emitted as its value.
void ReadInput(Compiler& C, int OpCode, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    const LineElement& number = *operands.First;
    OneWithByte(C, OpCode, Line, ElementValueText(number),
                {number.ElementName, operands.Target->ElementName}, Out);
}

// The joystick is chosen by argument 1, a constant 1 or 2; argument 2 is the axis byte. The
// instruction's two results are Second and Third.
void ReadJoystick(Compiler& C, SourceLine& Line, const LineOperands& Operands,
                  std::string_view Second, std::string_view Third, ObjectLines& Out)
{
    const LineElement& joystick = *Operands.First;
    // The joystick number selects the opcode and is not an operand, so it has to be known at
    // compile time; a variable is refused here.
    if (joystick.ElementClass != ecNamedConstant && joystick.ElementClass != ecLiteral) {
        C.ReportError(msgJoystickNotConstant, &Line, joystick.ElementName);
        return;
    }
    const std::string number = ElementValueText(joystick);
    double value = 0;
    // The test of numeric comes before each use of value, so text that does not parse ends in the
    // range error, not in a comparison with the initial 0. A constant 2 selects opReadJoystickTwo;
    // 3 or 1.5 matches neither branch and is reported as the name, " = " and the number.
    const bool numeric = TryParseNumber(number, value);
    int opCode = 0;
    if (numeric && value == 1) {
        opCode = opReadJoystickOne;
    } else if (numeric && value == 2) {
        opCode = opReadJoystickTwo;
    } else {
        C.ReportError(msgValueOutOfRange, &Line, joystick.ElementName + " = " + number);
        return;
    }
    const LineElement& axis = *Operands.Second;
    // Only the axis is emitted as a byte. The order of Second and Third decides which result the
    // caller keeps.
    OneWithByte(C, opCode, Line, ElementValueText(axis), {axis.ElementName, Second, Third}, Out);
}

}  // namespace

void GenerateReadBattery(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    One(C, opReadBattery, Line, {Target(Line).ElementName}, Out);
}

void GenerateSetDataPointer(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    One(C, opSetDataPointer, Line, {Target(Line).ElementName, Argument(Line, 1).ElementName}, Out);
}

void GeneratePop(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    // The argument list gives no type to go by, so the target's type alone decides how much is
    // popped. The program must pop in the size it pushed.
    const LineElement& target = Target(Line);
    if (IsByteSized(target.ElementType)) return One(C, opPopByte, Line, {target.ElementName}, Out);
    if (IsWordSized(target.ElementType)) return One(C, opPopWord, Line, {target.ElementName}, Out);
    C.ReportError(msgTypeMismatch, &Line, target.ElementName);
}

void GenerateReadJoystick(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    // Keeps the instruction's third operand and discards the second; GenerateReadJoystick2 swaps
    // the two names and is otherwise the same.
    ReadJoystick(C, Line, operands, kSysTemp, operands.Target->ElementName, Out);
}

void GenerateReadJoystick2(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    ReadJoystick(C, Line, operands, operands.Target->ElementName, kSysTemp, Out);
}

// The digital input is listed by its value, unlike the other input numbers.
void GenerateReadDigitalInput(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    // Held in a local because the argument list only views the text, which must stay alive until
    // the instruction has been added.
    const std::string number = ElementValueText(Argument(Line, 1));
    OneWithByte(C, opReadDigitalInput, Line, number, {number, Target(Line).ElementName}, Out);
}

void GenerateReadAnalogInput(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ReadInput(C, opReadAnalogInput, Line, Out);
}

void GenerateReadTimedInput(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& number = Argument(Line, 1);
    // Shares its opcode with GenerateReadTimedInput2. This form keeps the first of the two results
    // and the other form the second, so a change to the operand order must be made in both.
    OneWithByte(C, opReadTimedInput, Line, ElementValueText(number),
                {number.ElementName, Target(Line).ElementName, kSysTemp}, Out);
}

void GenerateReadTimedInput2(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& number = Argument(Line, 1);
    OneWithByte(C, opReadTimedInput, Line, ElementValueText(number),
                {number.ElementName, kSysTemp, Target(Line).ElementName}, Out);
}

void GenerateGetProgramNumber(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    One(C, opGetProgramNumber, Line, {Target(Line).ElementName}, Out);
}

void GenerateReadButton(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ReadInput(C, opReadButton, Line, Out);
}

void GenerateReadPulseCountDigital(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ReadInput(C, opReadPulseCountDigital, Line, Out);
}

void GenerateReadPulseCountTimed(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ReadInput(C, opReadPulseCountTimed, Line, Out);
}

// CONVERT WORD splits a word into two byte results. The first form delivers the second result
// into the target, the second form the first result; the other result goes to "%SysTemp".
void GenerateConvertWord(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    One(C, opConvertWord, Line,
        {operands.First->ElementName, kSysTemp, operands.Target->ElementName}, Out);
}

void GenerateConvertWord2(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    One(C, opConvertWord, Line,
        {operands.First->ElementName, operands.Target->ElementName, kSysTemp}, Out);
}

void GenerateConvertByte(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    One(C, opConvertByte, Line, {operands.First->ElementName, operands.Target->ElementName}, Out);
}

void GenerateRandomizeByte(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    One(C, opRandomizeByte, Line, {Target(Line).ElementName}, Out);
}

void GenerateComplementByte(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const std::string_view target = Target(Line).ElementName;
    // The complement works in place on its single operand, so the argument is copied first;
    // otherwise the source variable itself would be changed. The copy has an empty comment, which
    // leaves the source text to appear once, on the instruction that completes the statement.
    AddInstruction(Out, C, opMoveByte, Line, "", {Argument(Line, 1).ElementName, target});
    AddInstruction(Out, C, opComplementByte, Line, Line.ParsedLine, {target});
}

void GenerateGetClockTicks(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    One(C, opGetClockTicks, Line, {Target(Line).ElementName}, Out);
}

// A byte or Boolean is copied into the target and complemented there. A word is split into its
// bytes in the scratch words, both complemented, and the result moved into the target in the
// target's own size, so a one-byte target never receives two bytes.
void GenerateNot(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& value = Argument(Line, 1);
    // For a NOT condition the caller must have added the output element beforehand. With a byte
    // variable b, the lines are then a move of b to "%SysTemp" and a complement of "%SysTemp",
    // which the caller's flag jump tests next.
    const LineElement& targetElement = Target(Line);
    const std::string_view target = targetElement.ElementName;
    if (IsByteSized(value.ElementType)) {
        AddInstruction(Out, C, opMoveByte, Line, "Start of NOT code for Byte",
                       {value.ElementName, target});
        AddInstruction(Out, C, opComplementByte, Line, Line.ParsedLine, {target});
    } else if (value.ElementType == etWord) {
        // Splitting into scratch leaves the source word unchanged while its halves are
        // complemented.
        AddInstruction(Out, C, opConvertWord, Line, "Start of NOT Code for Word",
                       {value.ElementName, kSysTemp, kSysTemp2});
        AddInstruction(Out, C, opComplementByte, Line, "", {kSysTemp});
        AddInstruction(Out, C, opComplementByte, Line, "", {kSysTemp2});
        const int moveOp = IsWordSized(targetElement.ElementType) ? opMoveWord : opMoveByte;
        AddInstruction(Out, C, moveOp, Line, Line.ParsedLine, {kSysTemp, target});
    } else {
        C.ReportError(msgTypeMismatch, &Line, value.ElementName);
    }
}

void GenerateReadData(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& target = Target(Line);
    const std::string_view pointer = Argument(Line, 1).ElementName;
    // The pointer operand does not tell the size of the data, so the target's type picks the byte
    // or word read. A target of neither size gets the function's own message and no instruction.
    if (IsByteSized(target.ElementType))
        return One(C, opReadDataByte, Line, {pointer, target.ElementName}, Out);
    if (IsWordSized(target.ElementType))
        return One(C, opReadDataWord, Line, {pointer, target.ElementName}, Out);
    C.ReportError(msgReadDataTypeMismatch, &Line);
}

}  // namespace qarn
