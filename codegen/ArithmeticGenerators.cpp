#include "codegen/ArithmeticGenerators.h"

#include "codegen/ObjectLineBuilder.h"
#include "compiler/MessageCodes.h"

namespace qarn {
namespace {

constexpr char kSysTemp[] = "%SysTemp";
constexpr char kSysTemp2[] = "%SysTemp2";

bool IsConstantOrLiteral(const LineElement& E)
{
    return E.ElementClass == ecNamedConstant || E.ElementClass == ecLiteral;
}

// The MOVE of a plain assignment, or 0 after reporting why there is none (-1: no line, no
// message, for an untyped target).
int AssignmentOpCode(Compiler& C, SourceLine& Line, LineElement& Target, const LineElement& Source)
{
    const bool fixed = IsConstantOrLiteral(Source);
    // Boolean is a one-byte value like Byte, so the two copy into each other with MOVE BYTE.
    if (IsByteSized(Target.ElementType)) {
        if (fixed || IsByteSized(Source.ElementType)) return opMoveByte;
        C.ReportError(msgTypeMismatch, &Line);
        return 0;
    }
    if (Target.ElementType == etWord) {
        if (fixed || Source.ElementType == etWord) return opMoveWord;
        C.ReportError(msgTypeMismatch, &Line);
        return 0;
    }
    if (Target.ElementType == etUntyped) {
        if (Source.ElementClass != ecNamedConstant) Target.ElementType = Source.ElementType;
        return -1;
    }
    C.ReportError(msgDataPointerAssigned, &Line);
    return 0;
}

// Division and remainder through the scratch words.
void DivideSequence(Compiler& C, SourceLine& Line, bool Byte, bool Remainder, std::string_view X,
                    std::string_view Y, std::string_view T, ObjectLines& Out)
{
    // The comments by [Remainder][Byte].
    static constexpr std::string_view kPrep[2][2] = {
        {"Prep for Divide Word", "Prep for Divide Byte"},
        {"Prep for Mod Word", "Prep for Mod Byte"}};
    static constexpr std::string_view kCleanup[2][2] = {
        {"Cleanup after Divide Word", "Cleanup after Divide Byte"},
        {"Cleanup after Mod Word", "Cleanup after Mod Byte"}};
    const int move = Byte ? opMoveByte : opMoveWord;
    const std::string_view prep = kPrep[Remainder][Byte];
    AddInstruction(Out, C, move, Line, prep, {X, kSysTemp});
    AddInstruction(Out, C, move, Line, prep, {Y, kSysTemp2});
    AddInstruction(Out, C, Byte ? opDivideByte : opDivideWord, Line, Line.ParsedLine,
                   {kSysTemp, kSysTemp2});
    AddInstruction(Out, C, move, Line, kCleanup[Remainder][Byte],
                   {Remainder ? kSysTemp2 : kSysTemp, T});
}

// The one instruction of an operator token; 0 for division, remainder and unknown tokens.
int OperatorOpCode(std::string_view Token, bool Byte)
{
    if (TokenIs(Token, tkAdd)) return Byte ? opAddByte : opAddWord;
    if (TokenIs(Token, tkSubtract)) return Byte ? opSubtractByte : opSubtractWord;
    if (TokenIs(Token, tkMultiply)) return opMultiplyByte;
    if (TokenIs(Token, tkLogicalAnd)) return opLogicalAnd;
    if (TokenIs(Token, tkLogicalOr)) return opLogicalOr;
    return 0;
}

}  // namespace

void GenerateAssignment(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    LineElement* found = nullptr;  // the first output variable
    for (LineElement& e : Line.GetAllElements()) {
        if (e.ElementClass == ecVariable && e.ElementUse == euOutput) {
            found = &e;
            break;
        }
    }
    LineElement scratch;
    LineElement& target = found ? *found : scratch;
    const LineElement& source = Line.GetElement(ecAnyClass, euInput, etAnyType);

    const int op = AssignmentOpCode(C, Line, target, source);
    if (op > 0)
        AddInstruction(Out, C, op, Line, Line.ParsedLine, {source.ElementName, target.ElementName});
    else
        Out.emplace_back();  // an unfilled one-byte NOP stands in for the refused copy
}

void GenerateMathOperation(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const LineOperands operands = Operands(Line);
    const LineElement& target = *operands.Target;
    const std::string_view x = operands.First->ElementName;
    const std::string_view y = operands.Second->ElementName;
    // A Boolean target is one byte: the word form would write two bytes into it.
    const bool byte = IsByteSized(target.ElementType);

    const std::string_view t = target.ElementName;
    if (TokenIs(Line.Token, tkDivide)) return DivideSequence(C, Line, byte, false, x, y, t, Out);
    if (TokenIs(Line.Token, tkRemainder)) return DivideSequence(C, Line, byte, true, x, y, t, Out);
    const int op = OperatorOpCode(Line.Token, byte);
    if (op != 0) AddInstruction(Out, C, op, Line, Line.ParsedLine, {x, y, t});
}

}  // namespace qarn
