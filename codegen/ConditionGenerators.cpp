#include "codegen/ConditionGenerators.h"

#include <string_view>

#include "codegen/FunctionGenerators.h"
#include "codegen/ObjectLineBuilder.h"
#include "codegen/RoutineGenerators.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// The scratch word that receives the result of a call condition.
constexpr char kSysTemp[] = "%SysTemp";

// A comparison token and the jumps that test its opposite, in byte and in word form.
struct ComparisonJump {
  const char* Token;
  int ByteOpCode;
  int WordOpCode;
};

constexpr ComparisonJump kComparisonJumps[] = {
    {tkM2, opIfByteNotEqual, opIfWordNotEqual},
    {tkM9, opIfByteGreaterThan, opIfWordGreaterThan},
    {tkM15, opIfByteGreaterThan, opIfWordGreaterThan},
    {tkM10, opIfByteLessThan, opIfWordLessThan},
    {tkM14, opIfByteLessThan, opIfWordLessThan},
    {tkM11, opIfByteGreaterThanOrEqual, opIfWordGreaterThanOrEqual},
    {tkM12, opIfByteLessThanOrEqual, opIfWordLessThanOrEqual},
    {tkM13, opIfByteEqual, opIfWordEqual},
    {tkM16, opIfByteEqual, opIfWordEqual},
};

const ComparisonJump* FindComparison(std::string_view Token) {
  for (const ComparisonJump& jump : kComparisonJumps)
    if (TokenIs(Token, jump.Token)) return &jump;
  return nullptr;
}

ObjectLine LabelledNop(Compiler& C, const SourceLine& Line) {
  ObjectLine nop = NewInstruction(C, opNop, Line, Line.ParsedLine);
  nop.setLabel(LineLabelName(Line.LineNumber));
  return nop;
}

// The type that chooses the byte or word form: the first operand's, or the second's when the
// first is an untyped literal, so a byte is never compared as a word.
int ComparisonType(const SourceLine& Line) {
  const int first = Line.GetElement(ecAnyClass, euInput, etAnyType, 1).ElementType;
  if (first != etUntyped) return first;
  return Line.GetElement(ecAnyClass, euInput, etAnyType, 2).ElementType;
}

ObjectLine ComparisonLine(Compiler& C, const SourceLine& Line, const ComparisonJump& Jump,
                          const std::string& Target) {
  const LineElement& a = Line.GetElement(ecAnyClass, euInput, etAnyType, 1);
  const LineElement& b = Line.GetElement(ecAnyClass, euInput, etAnyType, 2);
  const int opCode = IsByteSized(ComparisonType(Line)) ? Jump.ByteOpCode : Jump.WordOpCode;
  return NewInstruction(C, opCode, Line, Line.ParsedLine, {a.ElementName, b.ElementName, Target});
}

// The flag test after a call condition: leaves when the result is false, or, for a loop
// condition compared with the false constant, when it is true.
ObjectLine FlagJump(Compiler& C, const SourceLine& Line, const std::string& Target) {
  const int opCode = ConditionComparesWithFalse(Line) ? opIfFlagTrue : opIfFlagFalse;
  return NewInstruction(C, opCode, Line, Line.ParsedLine, {kSysTemp, Target});
}

// NOT writes into the line's first output element; a call condition already has "%SysTemp".
void EnsureSysTempTarget(SourceLine& Line) {
  if (!Line.GetElement(ecVariable, euOutput, etAnyType).ElementName.empty()) return;
  LineElement target;
  target.ElementName = kSysTemp;
  target.SetClassTypeUse(ecVariable, etBoolean, euOutput);
  Line.AddElement(target);
}

}  // namespace

std::string LineLabelName(int LineNumber) { return "Line" + std::to_string(LineNumber); }

bool ConditionComparesWithFalse(const SourceLine& Line) {
  const LineElement& marker = Line.GetElement(ecOperator, euAnyUse, etAnyType);
  return TokenIs(marker.ElementName, tkC2);
}

ObjectLines GenerateConditionJump(Compiler& C, SourceLine& Line, int JumpLineNo, bool& Ok) {
  Ok = true;
  ObjectLines result;
  const std::string target = LineLabelName(JumpLineNo);
  const std::string token = SafeCStr(Line.GetElement(ecOperator, euAnyUse, etAnyType).ElementValue);
  if (const ComparisonJump* jump = FindComparison(token)) {
    result.push_back(ComparisonLine(C, Line, *jump, target));
  } else if (TokenIs(token, tkF0)) {
    AppendCollection(result, GenerateRoutineCall(C, Line));
    result.push_back(FlagJump(C, Line, target));
  } else if (TokenIs(token, tkF23)) {
    EnsureSysTempTarget(Line);
    AppendCollection(result, GenerateNot(C, Line));
    result.push_back(FlagJump(C, Line, target));
  } else {
    C.ReportError("E37", &Line);
    Ok = false;
  }
  return result;
}

ObjectLines GenerateIf(Compiler& C, SourceLine& Line) {
  bool ok = true;
  return GenerateConditionJump(C, Line, Line.StructNextLineNo, ok);
}

ObjectLines GenerateElse(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(NewInstruction(C, opJump, Line, "End of If block - Jump around Else block",
                                  {LineLabelName(Line.StructNextLineNo)}));
  result.push_back(LabelledNop(C, Line));
  return result;
}

ObjectLines GenerateLineLabel(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(LabelledNop(C, Line));
  return result;
}

ObjectLines GenerateWhile(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(LabelledNop(C, Line));
  bool ok = true;
  AppendCollection(result, GenerateConditionJump(C, Line, Line.StructNextLineNo, ok));
  return result;
}

}  // namespace qarn
