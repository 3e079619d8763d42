#include "codegen/ConditionGenerators.h"

#include <string_view>

#include "codegen/FunctionGenerators.h"
#include "codegen/ObjectLineBuilder.h"
#include "codegen/RoutineGenerators.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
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
    {tkEquals, opIfByteNotEqual, opIfWordNotEqual},
    {tkLessOrEqual, opIfByteGreaterThan, opIfWordGreaterThan},
    {tkLessOrEqual2, opIfByteGreaterThan, opIfWordGreaterThan},
    {tkGreaterOrEqual, opIfByteLessThan, opIfWordLessThan},
    {tkGreaterOrEqual2, opIfByteLessThan, opIfWordLessThan},
    {tkLessThan, opIfByteGreaterThanOrEqual, opIfWordGreaterThanOrEqual},
    {tkGreaterThan, opIfByteLessThanOrEqual, opIfWordLessThanOrEqual},
    {tkNotEqual, opIfByteEqual, opIfWordEqual},
    {tkNotEqual2, opIfByteEqual, opIfWordEqual},
};

const ComparisonJump* FindComparison(std::string_view Token)
{
    for (const ComparisonJump& jump : kComparisonJumps)
        if (TokenIs(Token, jump.Token)) return &jump;
    return nullptr;
}

void AddLabelledNop(Compiler& C, const SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opNop, Line, Line.ParsedLine).setLabel(LineLabelText(Line.LineNumber));
}

// The type that chooses the byte or word form: the first operand's, or the second's when the
// first is an untyped literal, so a byte is never compared as a word.
int ComparisonType(const LineElement& First, const LineElement& Second)
{
    return First.ElementType != etUntyped ? First.ElementType : Second.ElementType;
}

void AddComparison(Compiler& C, const SourceLine& Line, const ComparisonJump& Jump,
                   std::string_view Target, ObjectLines& Out)
{
    const auto [first, second] = FirstInputs<2>(Line);
    const LineElement& a = *first;
    const LineElement& b = *second;
    const int opCode = IsByteSized(ComparisonType(a, b)) ? Jump.ByteOpCode : Jump.WordOpCode;
    AddInstruction(Out, C, opCode, Line, Line.ParsedLine, {a.ElementName, b.ElementName, Target});
}

// The flag test after a call condition: leaves when the result is false, or, for a loop
// condition compared with the false constant, when it is true.
void AddFlagJump(Compiler& C, const SourceLine& Line, std::string_view Target, ObjectLines& Out)
{
    const int opCode = ConditionComparesWithFalse(Line) ? opIfFlagTrue : opIfFlagFalse;
    AddInstruction(Out, C, opCode, Line, Line.ParsedLine, {kSysTemp, Target});
}

// NOT writes into the line's first output element; a call condition already has "%SysTemp".
void EnsureSysTempTarget(SourceLine& Line)
{
    if (!Line.GetElement(ecVariable, euOutput, etAnyType).ElementName.empty()) return;
    LineElement target;
    target.ElementName = SharedText::Intern(kSysTemp);
    target.SetClassTypeUse(ecVariable, etBoolean, euOutput);
    Line.AddElement(target);
}

}  // namespace

bool ConditionComparesWithFalse(const SourceLine& Line)
{
    const LineElement& marker = Line.GetElement(ecOperator, euAnyUse, etAnyType);
    return TokenIs(marker.ElementName, tkFalse);
}

void GenerateConditionJump(Compiler& C, SourceLine& Line, int JumpLineNo, bool& Ok,
                           ObjectLines& Out)
{
    Ok = true;
    const LineLabelText target(JumpLineNo);
    const std::string token =
        SafeCStr(Line.GetElement(ecOperator, euAnyUse, etAnyType).ElementValue);
    if (const ComparisonJump* jump = FindComparison(token)) {
        AddComparison(C, Line, *jump, target, Out);
    } else if (TokenIs(token, tkUserRoutineCall)) {
        GenerateRoutineCall(C, Line, Out);
        AddFlagJump(C, Line, target, Out);
    } else if (TokenIs(token, tkNot)) {
        EnsureSysTempTarget(Line);
        GenerateNot(C, Line, Out);
        AddFlagJump(C, Line, target, Out);
    } else {
        C.ReportError(msgUnknownConditionOperator, &Line);
        Ok = false;
    }
}

void GenerateIf(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    bool ok = true;
    GenerateConditionJump(C, Line, Line.StructNextLineNo, ok, Out);
}

void GenerateElse(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opJump, Line, "End of If block - Jump around Else block",
                   {LineLabelText(Line.StructNextLineNo)});
    AddLabelledNop(C, Line, Out);
}

void GenerateLineLabel(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddLabelledNop(C, Line, Out);
}

void GenerateWhile(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddLabelledNop(C, Line, Out);
    bool ok = true;
    GenerateConditionJump(C, Line, Line.StructNextLineNo, ok, Out);
}

}  // namespace qarn
