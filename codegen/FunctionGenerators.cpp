#include "codegen/FunctionGenerators.h"

#include "codegen/ObjectLineBuilder.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

constexpr char kSysTemp[] = "%SysTemp";
constexpr char kSysTemp2[] = "%SysTemp2";

const LineElement& Target(const SourceLine& Line) {
  return Line.GetElement(ecVariable, euOutput, etAnyType);
}

const LineElement& Argument(const SourceLine& Line, int Index) {
  return Line.GetElement(ecAnyClass, euInput, etAnyType, Index);
}

// One instruction commented with the line's text.
ObjectLines One(Compiler& C, int OpCode, const SourceLine& Line,
                const std::vector<std::string>& Args) {
  ObjectLines result;
  result.push_back(NewInstruction(C, OpCode, Line, Line.ParsedLine, Args));
  return result;
}

// One instruction whose first argument is a byte, listed as ByteListed and emitted as ByteValue.
ObjectLines OneWithByte(Compiler& C, int OpCode, const SourceLine& Line,
                        const std::string& ByteListed, const std::string& ByteValue,
                        const std::vector<std::string>& Addresses) {
  std::vector<std::string> args{ByteListed};
  args.insert(args.end(), Addresses.begin(), Addresses.end());
  ObjectLines result = One(C, OpCode, Line, args);
  result.front().setArg1(ByteValue);
  return result;
}

// An input-number function: the number listed by its name, emitted as its value.
ObjectLines ReadInput(Compiler& C, int OpCode, SourceLine& Line) {
  const LineElement& number = Argument(Line, 1);
  return OneWithByte(C, OpCode, Line, number.ElementName, ElementValueText(number),
                     {Target(Line).ElementName});
}

// The joystick is chosen by argument 1, a constant 1 or 2; argument 2 is the axis byte. The
// instruction's two results are Second and Third.
ObjectLines ReadJoystick(Compiler& C, SourceLine& Line, const std::string& Second,
                         const std::string& Third) {
  const LineElement& joystick = Argument(Line, 1);
  if (joystick.ElementClass != ecNamedConstant && joystick.ElementClass != ecLiteral) {
    C.ReportError("E52", &Line, joystick.ElementName);
    return {};
  }
  const std::string number = ElementValueText(joystick);
  double value = 0;
  const bool numeric = TryParseNumber(number, value);
  int opCode = 0;
  if (numeric && value == 1) {
    opCode = opReadJoystickOne;
  } else if (numeric && value == 2) {
    opCode = opReadJoystickTwo;
  } else {
    C.ReportError("E53", &Line, joystick.ElementName + " = " + number);
    return {};
  }
  const LineElement& axis = Argument(Line, 2);
  return OneWithByte(C, opCode, Line, axis.ElementName, ElementValueText(axis), {Second, Third});
}

}  // namespace

ObjectLines GenerateReadBattery(Compiler& C, SourceLine& Line) {
  return One(C, opReadBattery, Line, {Target(Line).ElementName});
}

ObjectLines GenerateSetDataPointer(Compiler& C, SourceLine& Line) {
  return One(C, opSetDataPointer, Line, {Target(Line).ElementName, Argument(Line, 1).ElementName});
}

ObjectLines GeneratePop(Compiler& C, SourceLine& Line) {
  const LineElement& target = Target(Line);
  if (IsByteSized(target.ElementType)) return One(C, opPopByte, Line, {target.ElementName});
  if (IsWordSized(target.ElementType)) return One(C, opPopWord, Line, {target.ElementName});
  C.ReportError("E24", &Line, target.ElementName);
  return {};
}

ObjectLines GenerateReadJoystick(Compiler& C, SourceLine& Line) {
  return ReadJoystick(C, Line, kSysTemp, Target(Line).ElementName);
}

ObjectLines GenerateReadJoystick2(Compiler& C, SourceLine& Line) {
  return ReadJoystick(C, Line, Target(Line).ElementName, kSysTemp);
}

// The digital input is listed by its value, unlike the other input numbers.
ObjectLines GenerateReadDigitalInput(Compiler& C, SourceLine& Line) {
  const std::string number = ElementValueText(Argument(Line, 1));
  return OneWithByte(C, opReadDigitalInput, Line, number, number, {Target(Line).ElementName});
}

ObjectLines GenerateReadAnalogInput(Compiler& C, SourceLine& Line) {
  return ReadInput(C, opReadAnalogInput, Line);
}

ObjectLines GenerateReadTimedInput(Compiler& C, SourceLine& Line) {
  const LineElement& number = Argument(Line, 1);
  return OneWithByte(C, opReadTimedInput, Line, number.ElementName, ElementValueText(number),
                     {Target(Line).ElementName, kSysTemp});
}

ObjectLines GenerateReadTimedInput2(Compiler& C, SourceLine& Line) {
  const LineElement& number = Argument(Line, 1);
  return OneWithByte(C, opReadTimedInput, Line, number.ElementName, ElementValueText(number),
                     {kSysTemp, Target(Line).ElementName});
}

ObjectLines GenerateGetProgramNumber(Compiler& C, SourceLine& Line) {
  return One(C, opGetProgramNumber, Line, {Target(Line).ElementName});
}

ObjectLines GenerateReadButton(Compiler& C, SourceLine& Line) {
  return ReadInput(C, opReadButton, Line);
}

ObjectLines GenerateReadPulseCountDigital(Compiler& C, SourceLine& Line) {
  return ReadInput(C, opReadPulseCountDigital, Line);
}

ObjectLines GenerateReadPulseCountTimed(Compiler& C, SourceLine& Line) {
  return ReadInput(C, opReadPulseCountTimed, Line);
}

// CONVERT WORD splits a word into two byte results. The first form delivers the second result
// into the target, the second form the first result; the other result goes to "%SysTemp".
ObjectLines GenerateConvertWord(Compiler& C, SourceLine& Line) {
  return One(C, opConvertWord, Line,
             {Argument(Line, 1).ElementName, kSysTemp, Target(Line).ElementName});
}

ObjectLines GenerateConvertWord2(Compiler& C, SourceLine& Line) {
  return One(C, opConvertWord, Line,
             {Argument(Line, 1).ElementName, Target(Line).ElementName, kSysTemp});
}

ObjectLines GenerateConvertByte(Compiler& C, SourceLine& Line) {
  return One(C, opConvertByte, Line, {Argument(Line, 1).ElementName, Target(Line).ElementName});
}

ObjectLines GenerateRandomizeByte(Compiler& C, SourceLine& Line) {
  return One(C, opRandomizeByte, Line, {Target(Line).ElementName});
}

ObjectLines GenerateComplementByte(Compiler& C, SourceLine& Line) {
  const std::string& target = Target(Line).ElementName;
  ObjectLines result;
  result.push_back(
      NewInstruction(C, opMoveByte, Line, "", {Argument(Line, 1).ElementName, target}));
  result.push_back(NewInstruction(C, opComplimentByte, Line, Line.ParsedLine, {target}));
  return result;
}

ObjectLines GenerateGetClockTicks(Compiler& C, SourceLine& Line) {
  return One(C, opGetClockTicks, Line, {Target(Line).ElementName});
}

// A byte or Boolean is copied into the target and complemented there. A word is split into its
// bytes in the scratch words, both complemented, and the result moved into the target in the
// target's own size, so a one-byte target never receives two bytes.
ObjectLines GenerateNot(Compiler& C, SourceLine& Line) {
  const LineElement& value = Argument(Line, 1);
  const LineElement& targetElement = Target(Line);
  const std::string& target = targetElement.ElementName;
  ObjectLines result;
  if (IsByteSized(value.ElementType)) {
    result.push_back(NewInstruction(C, opMoveByte, Line, "Start of NOT code for Byte",
                                    {value.ElementName, target}));
    result.push_back(NewInstruction(C, opComplimentByte, Line, Line.ParsedLine, {target}));
  } else if (value.ElementType == etWord) {
    result.push_back(NewInstruction(C, opConvertWord, Line, "Start of NOT Code for Word",
                                    {value.ElementName, kSysTemp, kSysTemp2}));
    result.push_back(NewInstruction(C, opComplimentByte, Line, "", {kSysTemp}));
    result.push_back(NewInstruction(C, opComplimentByte, Line, "", {kSysTemp2}));
    const int moveOp = IsWordSized(targetElement.ElementType) ? opMoveWord : opMoveByte;
    result.push_back(NewInstruction(C, moveOp, Line, Line.ParsedLine, {kSysTemp, target}));
  } else {
    C.ReportError("E24", &Line, value.ElementName);
  }
  return result;
}

ObjectLines GenerateReadData(Compiler& C, SourceLine& Line) {
  const LineElement& target = Target(Line);
  const std::string& pointer = Argument(Line, 1).ElementName;
  if (IsByteSized(target.ElementType))
    return One(C, opReadDataByte, Line, {pointer, target.ElementName});
  if (IsWordSized(target.ElementType))
    return One(C, opReadDataWord, Line, {pointer, target.ElementName});
  C.ReportError("E56", &Line);
  return {};
}

}  // namespace qarn
