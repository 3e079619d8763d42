// Conditions: a comparison of two operands around a comparison word, or the call of a routine or
// of the built-in NOT whose result decides. Shared by the conditional block and the two loops.
#include "compiler/Compiler.h"
#include "compiler/FunctionArgTable.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/StatementParsers.h"
#include "compiler/TokenCode.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

constexpr char kSysTemp[] = "%SysTemp";

bool IsComparisonToken(const std::string& Token)
{
    switch (TokenCode(Token)) {
        case TokenCode(tkEquals):
        case TokenCode(tkLessOrEqual):
        case TokenCode(tkGreaterOrEqual):
        case TokenCode(tkLessThan):
        case TokenCode(tkGreaterThan):
        case TokenCode(tkNotEqual):
        case TokenCode(tkGreaterOrEqual2):
        case TokenCode(tkLessOrEqual2):
        case TokenCode(tkNotEqual2):
            return true;
        default:
            return false;
    }
}

// A first operand met for the first time is untyped; it takes the type of the operand it is
// compared with, so that both are read in the same width.
void TypeLikeOther(Compiler& C, const std::string& Text, SourceLine& Line, LineElement& First,
                   int OtherType)
{
    const bool untypedConstant =
        First.ElementType == etUntyped &&
        (First.ElementClass == ecLiteral || First.ElementClass == ecNamedConstant) &&
        !First.ElementName.empty();
    if (!untypedConstant || OtherType < etByte || OtherType > etDataPointer) return;
    if (!ValueFitsType(OtherType, First.ElementValue, C.Host)) {
        C.ReportError(msgValueOutOfRange, &Line, Text);
        return;
    }
    std::string_view base = First.ElementName;
    if (StartsWithNoCase(base, "W_") || StartsWithNoCase(base, "B_")) base.remove_prefix(2);
    const bool byteView = OtherType == etByte || OtherType == etBoolean;
    First.ElementName = SharedText::Intern(JoinTwo(byteView ? "B_" : "W_", base));
    First.ElementType = OtherType;
}

// The result type of the user routine called on this line: 0 when it has none or is unknown.
int CalledRoutineResultType(Compiler& C, const SourceLine& Line)
{
    const LineElement& call = Line.GetElement(ecRoutine, euAnyUse, etAnyType);
    const Symbol* sym = C.Symbols.FindSymbol(call.ElementName, kProgramScope, 0);
    if (!sym || sym->SymbolClass != ecRoutine) return etUntyped;
    const SourceLine* header = C.GetSourceLine(sym->DeclareLineNo);
    return header
               ? static_cast<int>(header->GetElement(ecVariable, euOutput, etAnyType).ElementType)
               : static_cast<int>(etUntyped);
}

// The token of the name before the call's "(".
std::string CalledToken(Compiler& C, std::string_view Text)
{
    std::string name, rest;
    SplitFirstToken(Text, name, rest, "(");
    return C.Commands.GetCommandToken(name);
}

}  // namespace

void ParseComparisonOperator(Compiler& C, const std::string& OpText, SourceLine& Line)
{
    LineElement op;
    const std::string token = C.Commands.GetCommandToken(OpText);
    if (IsComparisonToken(token)) {
        op.ElementName = SharedText::Intern(OpText);
        op.ElementClass = ecOperator;
        op.ElementValue = SharedText::Intern(token);
    } else {
        C.ReportError(msgNotAComparison, &Line);
    }
    Line.AddElement(std::move(op));
}

void SplitComparison(std::string_view ArgText, std::string& A, std::string& Op, std::string& B,
                     std::string& Rest)
{
    std::string rest1, rest2;
    SplitFirstToken(ArgText, A, rest1);
    SplitFirstToken(rest1, Op, rest2);
    SplitFirstToken(rest2, B, Rest, kDefaultTokenDelimiters, true);
}

void ParseComparison(Compiler& C, const std::string& A, const std::string& Op, const std::string& B,
                     SourceLine& Line)
{
    LineElement first = ParseOperand(C, A, Line, euInput, ecVariable, false, etUntyped);
    ParseComparisonOperator(C, Op, Line);
    LineElement second = ParseOperand(C, B, Line, euInput, ecVariable, true, first.Type());
    TypeLikeOther(C, A, Line, first, second.ElementType);
    Line.AddElement(std::move(first));
    Line.AddElement(std::move(second));
}

std::optional<std::string> ParseCallCondition(Compiler& C, std::string_view ArgText,
                                              SourceLine& Line)
{
    // Only a user routine or NOT can decide a condition: no other built-in function has a
    // flag result that the condition could test.
    const std::string called = CalledToken(C, ArgText);
    if (IsBuiltInFunctionToken(called) && !TokenIs(called, tkNot)) {
        C.ReportError(msgUnknownConditionOperator, &Line);
        return std::nullopt;
    }
    const SharedText keptToken = Line.Token;
    LineElement result;
    result.ElementName = SharedText::Intern(kSysTemp);
    result.SetClassTypeUse(ecVariable, etBoolean, euOutput);
    Line.AddElement(std::move(result));
    const std::string after = ParseFunctionCall(C, ArgText, Line, kSysTemp);
    LineElement marker;
    marker.ElementClass = ecOperator;
    marker.ElementValue = Line.Token;  // the line's own shared token
    const bool routineCall = TokenIs(Line.Token, tkUserRoutineCall);
    Line.AddElement(std::move(marker));
    Line.Token = keptToken;
    // The result is tested as one byte flag: a word result would unbalance the stack.
    if (routineCall) {
        const int type = CalledRoutineResultType(C, Line);
        if (type != etUntyped && type != etByte && type != etBoolean)
            C.Errors.ReportTypeMismatch(
                Line, ecVariable, etBoolean,
                std::string(Line.GetElement(ecRoutine, euAnyUse, etAnyType).ElementName.str()),
                ecVariable, type);
    }
    return after;
}

void ParseIfCondition(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    const std::string thenWord = C.Commands.GetCommandText(tkThen);
    if (ArgText.find(')') == std::string::npos) {
        std::string a, op, b, rest;
        SplitComparison(ArgText, a, op, b, rest);
        if (a.empty() || b.empty() || EqualsNoCase(b, thenWord) || op.empty()) {
            C.ReportError(msgIncompleteCondition, &Line);
            return;
        }
        if (!EqualsNoCase(rest, thenWord)) {
            C.ReportError(msgThenExpected, &Line);
            return;
        }
        ParseComparison(C, a, op, b, Line);
        return;
    }
    const std::optional<std::string> after = ParseCallCondition(C, ArgText, Line);
    if (!after) return;
    // The call must be followed by the R1 keyword alone, as a comparison must.
    if (!EqualsNoCase(Trim(*after), thenWord)) C.ReportError(msgThenExpected, &Line);
}

}  // namespace qarn
