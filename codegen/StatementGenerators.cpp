#include "codegen/StatementGenerators.h"

#include "codegen/ObjectLineBuilder.h"

namespace qarn {
namespace {

const LineElement& Input(const SourceLine& Line, int Index) {
  return Line.GetElement(ecAnyClass, euInput, etAnyType, Index);
}

ObjectLines One(ObjectLine Line) {
  ObjectLines lines;
  lines.push_back(std::move(Line));
  return lines;
}

// An instruction without arguments.
ObjectLines Bare(Compiler& C, int OpCode, SourceLine& Line) {
  return One(NewInstruction(C, OpCode, Line, Line.ParsedLine));
}

// An instruction whose one argument is the storage of the first input.
ObjectLines OnFirstInput(Compiler& C, int OpCode, SourceLine& Line) {
  return One(NewInstruction(C, OpCode, Line, Line.ParsedLine, {Input(Line, 1).ElementName}));
}

// Byte, byte, address: the listed texts of the two bytes, their values, and input 3's storage.
ObjectLines ByteByteAddress(Compiler& C, int OpCode, SourceLine& Line, const std::string& List1,
                            const std::string& List2) {
  const LineElement& in1 = Input(Line, 1);
  const LineElement& in2 = Input(Line, 2);
  ObjectLine line =
      NewInstruction(C, OpCode, Line, Line.ParsedLine, {List1, List2, Input(Line, 3).ElementName});
  line.setArg1(ElementValueText(in1));
  line.setArg2(ElementValueText(in2));
  return One(std::move(line));
}

// The value-listed motor and servo statements.
ObjectLines ValueValueAddress(Compiler& C, int OpCode, SourceLine& Line) {
  return ByteByteAddress(C, OpCode, Line, ElementValueText(Input(Line, 1)),
                         ElementValueText(Input(Line, 2)));
}

// The byte or word form by Type; 0 when the type has neither.
int SizedOpCode(int Type, int ByteForm, int WordForm) {
  if (IsByteSized(Type)) return ByteForm;
  if (IsWordSized(Type)) return WordForm;
  return 0;
}

// By the first input's type; "Code" naming it when the type has no form.
ObjectLines SizedOnFirstInput(Compiler& C, SourceLine& Line, int ByteForm, int WordForm,
                              const char* Code) {
  const LineElement& in = Input(Line, 1);
  const int op = SizedOpCode(in.ElementType, ByteForm, WordForm);
  if (op == 0) {
    C.ReportError(Code, &Line, in.ElementName);
    return {};
  }
  return OnFirstInput(C, op, Line);
}

}  // namespace

ObjectLines GeneratePlaySoundZero(Compiler& C, SourceLine& Line) {
  // Asking for the constant registers it, so its storage exists; the sound is always 0, 0.
  const std::string first = "B_" + C.GetConstant(tkC2);
  const std::string second = "B_" + C.GetConstant(tkC2);
  ObjectLine line = NewInstruction(C, opPlaySound, Line, Line.ParsedLine, {first, second});
  line.setArg1("0");
  line.setArg2("0");
  return One(std::move(line));
}

ObjectLines GenerateEmergencyStop(Compiler& C, SourceLine& Line) {
  return Bare(C, opEmergencyStop, Line);
}
ObjectLines GeneratePowerOff(Compiler& C, SourceLine& Line) { return Bare(C, opPowerOff, Line); }
ObjectLines GenerateEscape(Compiler& C, SourceLine& Line) { return Bare(C, opEscape, Line); }
ObjectLines GenerateDisableEvents(Compiler& C, SourceLine& Line) {
  return Bare(C, opDisableEvents, Line);
}
ObjectLines GenerateEnableEvents(Compiler& C, SourceLine& Line) {
  return Bare(C, opEnableEvents, Line);
}
ObjectLines GenerateStopMotors(Compiler& C, SourceLine& Line) {
  return Bare(C, opStopMotors, Line);
}
ObjectLines GenerateDeferEvents(Compiler& C, SourceLine& Line) {
  return Bare(C, opDeferEvents, Line);
}

ObjectLines GenerateWriteData(Compiler& C, SourceLine& Line) {
  const LineElement& in1 = Input(Line, 1);
  const LineElement& in2 = Input(Line, 2);
  const int op = SizedOpCode(in2.ElementType, opWriteDataByte, opWriteDataWord);
  if (op == 0) {
    C.ReportError("E24", &Line, in2.ElementName);
    return {};
  }
  return One(NewInstruction(C, op, Line, Line.ParsedLine, {in1.ElementName, in2.ElementName}));
}

ObjectLines GenerateSetMotor(Compiler& C, SourceLine& Line) {
  return ValueValueAddress(C, opSetMotor, Line);
}
ObjectLines GenerateSetServo(Compiler& C, SourceLine& Line) {
  return ValueValueAddress(C, opSetServo, Line);
}
ObjectLines GenerateSetServoPercent(Compiler& C, SourceLine& Line) {
  return ValueValueAddress(C, opSetServoPercent, Line);
}

ObjectLines GeneratePush(Compiler& C, SourceLine& Line) {
  return SizedOnFirstInput(C, Line, opPushByte, opPushWord, "E24");
}

ObjectLines GenerateCalibrateJoystick(Compiler& C, SourceLine& Line) {
  return ByteByteAddress(C, opCalibrateJoystick, Line, Input(Line, 1).ElementName,
                         Input(Line, 2).ElementName);
}

ObjectLines GenerateSetActionPort(Compiler& C, SourceLine& Line) {
  const LineElement& in1 = Input(Line, 1);
  const LineElement& in2 = Input(Line, 2);
  // The controller takes both as fixed bytes: a variable has no value to write there.
  for (const LineElement* in : {&in1, &in2}) {
    if (in->ElementClass == ecVariable && !in->ElementName.empty()) {
      C.ReportError("E24", &Line, in->ElementName);
      return {};
    }
  }
  ObjectLine line = NewInstruction(C, opSetActionPort, Line, Line.ParsedLine,
                                   {in1.ElementName, ElementValueText(in2)});
  line.setArg1(ElementValueText(in1));
  line.setArg2(ElementValueText(in2));
  return One(std::move(line));
}

ObjectLines GenerateDisplayHex(Compiler& C, SourceLine& Line) {
  return OnFirstInput(C, opDisplayHex, Line);
}
ObjectLines GenerateDisplayNumber(Compiler& C, SourceLine& Line) {
  return OnFirstInput(C, opDisplayNumber, Line);
}

ObjectLines GenerateSetLeds(Compiler& C, SourceLine& Line) {
  ObjectLines lines;
  lines.push_back(
      NewInstruction(C, opSetLeftLed, Line, Line.ParsedLine, {Input(Line, 1).ElementName}));
  lines.push_back(
      NewInstruction(C, opSetRightLed, Line, Line.ParsedLine, {Input(Line, 2).ElementName}));
  return lines;
}

ObjectLines GeneratePlaySound(Compiler& C, SourceLine& Line) {
  const std::string v1 = ElementValueText(Input(Line, 1));
  const std::string v2 = ElementValueText(Input(Line, 2));
  ObjectLine line = NewInstruction(C, opPlaySound, Line, Line.ParsedLine, {v1, v2});
  line.setArg1(v1);
  line.setArg2(v2);
  return One(std::move(line));
}

ObjectLines GeneratePlayTune(Compiler& C, SourceLine& Line) {
  return OnFirstInput(C, opPlayTune, Line);
}

ObjectLines GenerateIncrement(Compiler& C, SourceLine& Line) {
  return SizedOnFirstInput(C, Line, opIncrementByte, opIncrementWord, "E39");
}
ObjectLines GenerateDecrement(Compiler& C, SourceLine& Line) {
  return SizedOnFirstInput(C, Line, opDecrementByte, opDecrementWord, "E39");
}

ObjectLines GenerateWaitForTime(Compiler& C, SourceLine& Line) {
  return OnFirstInput(C, opWaitForTime, Line);
}

ObjectLines GenerateSetEventWatch(Compiler& C, SourceLine& Line) {
  if (Inputs(Line).size() != 2) {
    C.ReportError("E31", &Line);
    return {};
  }
  const LineElement& in1 = Input(Line, 1);
  const LineElement& in2 = Input(Line, 2);
  if (in2.ElementClass != ecEventHandler) {
    C.ReportError("E57", &Line, in2.ElementName);
    return {};
  }
  ObjectLine line =
      NewInstruction(C, opSetEventWatch, Line, Line.ParsedLine, {in1.ElementName, in2.ElementName});
  line.setArg1(ElementValueText(in1));
  return One(std::move(line));
}

ObjectLines GenerateRemoveEventWatch(Compiler& C, SourceLine& Line) {
  return OnFirstInput(C, opRemoveEventWatch, Line);
}

ObjectLines GenerateRaiseEvent(Compiler& C, SourceLine& Line) {
  const LineElement& in = Input(Line, 1);
  ObjectLine line = NewInstruction(C, opRaiseEvent, Line, Line.ParsedLine, {in.ElementName});
  line.setArg1(ElementValueText(in));
  return One(std::move(line));
}

}  // namespace qarn
