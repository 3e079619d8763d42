#include "codegen/StatementGenerators.h"

#include "codegen/ObjectLineBuilder.h"
#include "compiler/MessageCodes.h"

namespace qarn {
namespace {

const LineElement& Input(const SourceLine& Line, int Index)
{
    return Line.GetElement(ecAnyClass, euInput, etAnyType, Index);
}

// An instruction without arguments.
void Bare(Compiler& C, int OpCode, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, OpCode, Line, Line.ParsedLine);
}

// An instruction whose one argument is the storage of the first input.
void OnFirstInput(Compiler& C, int OpCode, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, OpCode, Line, Line.ParsedLine, {Input(Line, 1).ElementName});
}

// Byte, byte, address: the listed texts of the two bytes, the values of inputs 1 and 2, and
// input 3's storage. With the values listed, each is read once.
void ByteByteAddress(Compiler& C, int OpCode, SourceLine& Line, bool ListValues, ObjectLines& Out)
{
    const auto [in1, in2, in3] = FirstInputs<3>(Line);
    const std::string value1 = ElementValueText(*in1);
    const std::string value2 = ElementValueText(*in2);
    const std::string_view list1 = ListValues ? std::string_view(value1) : in1->ElementName;
    const std::string_view list2 = ListValues ? std::string_view(value2) : in2->ElementName;
    ObjectLine& line =
        AddInstruction(Out, C, OpCode, Line, Line.ParsedLine, {list1, list2, in3->ElementName});
    line.setArg1(value1);
    line.setArg2(value2);
}

// The value-listed motor and servo statements.
void ValueValueAddress(Compiler& C, int OpCode, SourceLine& Line, ObjectLines& Out)
{
    ByteByteAddress(C, OpCode, Line, true, Out);
}

// The byte or word form by Type; 0 when the type has neither.
int SizedOpCode(int Type, int ByteForm, int WordForm)
{
    if (IsByteSized(Type)) return ByteForm;
    if (IsWordSized(Type)) return WordForm;
    return 0;
}

// By the first input's type; "Code" naming it when the type has no form.
void SizedOnFirstInput(Compiler& C, SourceLine& Line, int ByteForm, int WordForm, const char* Code,
                       ObjectLines& Out)
{
    const LineElement& in = Input(Line, 1);
    const int op = SizedOpCode(in.ElementType, ByteForm, WordForm);
    if (op == 0) {
        C.ReportError(Code, &Line, in.ElementName);
        return;
    }
    OnFirstInput(C, op, Line, Out);
}

}  // namespace

void GeneratePlaySoundZero(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    // Asking for the constant registers it, so its storage exists; the sound is always 0, 0.
    const std::string first = "B_" + C.GetConstant(tkFalse);
    const std::string second = "B_" + C.GetConstant(tkFalse);
    ObjectLine& line = AddInstruction(Out, C, opPlaySound, Line, Line.ParsedLine, {first, second});
    line.setArg1("0");
    line.setArg2("0");
}

void GenerateEmergencyStop(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opEmergencyStop, Line, Out);
}
void GeneratePowerOff(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opPowerOff, Line, Out);
}
void GenerateEscape(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opEscape, Line, Out);
}
void GenerateDisableEvents(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opDisableEvents, Line, Out);
}
void GenerateEnableEvents(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opEnableEvents, Line, Out);
}
void GenerateStopMotors(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opStopMotors, Line, Out);
}
void GenerateDeferEvents(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    Bare(C, opDeferEvents, Line, Out);
}

void GenerateWriteData(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& in1 = Input(Line, 1);
    const LineElement& in2 = Input(Line, 2);
    const int op = SizedOpCode(in2.ElementType, opWriteDataByte, opWriteDataWord);
    if (op == 0) {
        C.ReportError(msgTypeMismatch, &Line, in2.ElementName);
        return;
    }
    AddInstruction(Out, C, op, Line, Line.ParsedLine, {in1.ElementName, in2.ElementName});
}

void GenerateSetMotor(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ValueValueAddress(C, opSetMotor, Line, Out);
}
void GenerateSetServo(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ValueValueAddress(C, opSetServo, Line, Out);
}
void GenerateSetServoPercent(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ValueValueAddress(C, opSetServoPercent, Line, Out);
}

void GeneratePush(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    SizedOnFirstInput(C, Line, opPushByte, opPushWord, msgTypeMismatch, Out);
}

void GenerateCalibrateJoystick(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ByteByteAddress(C, opCalibrateJoystick, Line, false, Out);
}

void GenerateSetActionPort(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& in1 = Input(Line, 1);
    const LineElement& in2 = Input(Line, 2);
    // The controller takes both as fixed bytes: a variable has no value to write there.
    for (const LineElement* in : {&in1, &in2}) {
        if (in->ElementClass == ecVariable && !in->ElementName.empty()) {
            C.ReportError(msgTypeMismatch, &Line, in->ElementName);
            return;
        }
    }
    const std::string value2 = ElementValueText(in2);
    ObjectLine& line =
        AddInstruction(Out, C, opSetActionPort, Line, Line.ParsedLine, {in1.ElementName, value2});
    line.setArg1(ElementValueText(in1));
    line.setArg2(value2);
}

void GenerateDisplayHex(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    OnFirstInput(C, opDisplayHex, Line, Out);
}
void GenerateDisplayNumber(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    OnFirstInput(C, opDisplayNumber, Line, Out);
}

void GenerateSetLeds(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opSetLeftLed, Line, Line.ParsedLine, {Input(Line, 1).ElementName});
    AddInstruction(Out, C, opSetRightLed, Line, Line.ParsedLine, {Input(Line, 2).ElementName});
}

void GeneratePlaySound(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const std::string v1 = ElementValueText(Input(Line, 1));
    const std::string v2 = ElementValueText(Input(Line, 2));
    ObjectLine& line = AddInstruction(Out, C, opPlaySound, Line, Line.ParsedLine, {v1, v2});
    line.setArg1(v1);
    line.setArg2(v2);
}

void GeneratePlayTune(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    OnFirstInput(C, opPlayTune, Line, Out);
}

void GenerateIncrement(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    SizedOnFirstInput(C, Line, opIncrementByte, opIncrementWord, msgNotAvailable, Out);
}
void GenerateDecrement(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    SizedOnFirstInput(C, Line, opDecrementByte, opDecrementWord, msgNotAvailable, Out);
}

void GenerateWaitForTime(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    OnFirstInput(C, opWaitForTime, Line, Out);
}

void GenerateSetEventWatch(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    if (Inputs(Line).size() != 2) {
        C.ReportError(msgWrongArgumentCount, &Line);
        return;
    }
    const LineElement& in1 = Input(Line, 1);
    const LineElement& in2 = Input(Line, 2);
    if (in2.ElementClass != ecEventHandler) {
        C.ReportError(msgNotAnEventHandler, &Line, in2.ElementName);
        return;
    }
    AddInstruction(Out, C, opSetEventWatch, Line, Line.ParsedLine,
                   {in1.ElementName, in2.ElementName})
        .setArg1(ElementValueText(in1));
}

void GenerateRemoveEventWatch(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    OnFirstInput(C, opRemoveEventWatch, Line, Out);
}

void GenerateRaiseEvent(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineElement& in = Input(Line, 1);
    AddInstruction(Out, C, opRaiseEvent, Line, Line.ParsedLine, {in.ElementName})
        .setArg1(ElementValueText(in));
}

}  // namespace qarn
