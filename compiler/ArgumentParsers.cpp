// Statement argument lists, calls of user routines and built-in functions, the right side of
// assignments and return values.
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

// The separators of an assignment's words; a separator in the first position does not count.
void SplitWord(std::string_view Text, std::string_view& First, std::string_view& Rest)
{
    SplitFirstToken(Text, First, Rest, kDefaultTokenDelimiters, true);
}

bool IsArithmeticToken(std::string_view Token)
{
    switch (TokenCode(Token)) {
        case TokenCode(tkAdd):
        case TokenCode(tkDivide):
        case TokenCode(tkSubtract):
        case TokenCode(tkRemainder):
        case TokenCode(tkLogicalAnd):
        case TokenCode(tkLogicalOr):
            return true;
        default:
            return false;
    }
}

// The templates of a user routine: its parameters (use 1) and its return element (use 2), in
// declaration order on its header line. Nothing when Name is no routine of the program. A call
// reads only the codes of a template, so only they are taken from the header's elements.
// The templates are made in Scratch; false when Name is no routine of the program.
bool RoutineTemplates(Compiler& C, std::string_view Name, std::vector<LineElement>& Scratch)
{
    const Symbol* sym = C.Symbols.FindSymbol(Name, kProgramScope, 0);
    if (!sym || sym->SymbolClass != ecRoutine) return false;
    const SourceLine* header = C.GetSourceLine(sym->DeclareLineNo);
    if (!header) return false;
    Scratch.clear();
    Scratch.reserve(header->GetAllElements().size());  // one allocation for all of them
    for (const LineElement& e : header->GetAllElements()) {
        if (e.ElementClass != ecVariable) continue;
        Scratch.emplace_back().SetClassTypeUse(e.ElementClass, e.ElementType, e.ElementUse);
    }
    return true;
}

// The shared text of a token the parsers give a line themselves, made once.
template <const char* Token>
const SharedText& FixedToken()
{
    static const SharedText text{std::string_view(Token)};
    return text;
}

// Sets the line's token to the call's ("F0" for a user routine) and gives the called name's
// templates (the built-in function table's own, or made in Scratch); "E48" and nullptr when the
// name is neither a user routine nor a built-in function (a statement, declaration or constant
// keyword has no call form).
const std::vector<LineElement>* CallTemplates(Compiler& C, std::string_view Name,
                                              std::string_view Text, SourceLine& Line,
                                              std::vector<LineElement>& Scratch)
{
    const Command* cmd = C.Commands.FindCommand(Name);
    static const std::string none;
    const std::string& token = cmd ? cmd->Token() : none;
    const bool routine = token.empty();
    Line.Token = routine ? FixedToken<tkUserRoutineCall>() : cmd->TokenText();
    const std::vector<LineElement>* templates = nullptr;
    if (routine) {
        if (RoutineTemplates(C, Name, Scratch)) templates = &Scratch;
    } else if (IsBuiltInFunctionToken(token)) {
        templates = &SystemFunctionArgs(C, token, Line, Scratch);
    }
    if (!templates) C.ReportError(msgUnknownRoutine, &Line, std::string(Text));
    return templates;
}

}  // namespace

void ParseArguments(Compiler&, std::string_view, SourceLine&) {}

void ParseArguments(Compiler& C, std::string_view ArgText, SourceLine& Line,
                    const std::vector<LineElement>& Templates)
{
    if (Templates.empty()) return;
    if (!ArgText.empty() && ArgText[0] == '(') {
        C.ReportError(msgArgumentsStartWithParen, &Line);
        return;
    }
    TextPieces items;
    SplitCommaViews(ArgText, items, C.Host);
    if (items.size() != Templates.size()) {
        C.ReportError(msgWrongArgumentCount, &Line);
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LineElement& t = Templates[i];
        AddOperand(C, items[i], Line, euInput, t.Class(), true, t.Type());
    }
}

std::string ParseFunctionCall(Compiler& C, std::string_view Text, SourceLine& Line,
                              std::string_view ResultVar)
{
    const std::size_t close = Text.find(')');
    if (close == std::string_view::npos) {
        C.ReportError(msgParenMissing, &Line);
        return "";
    }
    std::string_view name, rest;
    SplitFirstToken(Text, name, rest, "(");
    if (name.empty()) {
        C.ReportError(msgCallWithoutName, &Line);
        return Trim(Text.substr(close + 1));
    }
    LineElement& call = Line.GetAllElements().emplace_back();
    call.ElementClass = ecRoutine;
    call.ElementName = SharedText::Intern(name);
    if (Text.substr(0, Text.find('(')).find(' ') != std::string_view::npos)
        C.ReportError(msgBlankBeforeParen, &Line);

    std::vector<LineElement> scratch;
    const std::vector<LineElement>* templates = CallTemplates(C, name, Text, Line, scratch);
    if (!templates) return "";
    const std::size_t argClose = rest.find(')');
    const std::string_view argsText = rest.substr(0, argClose);
    std::string after = argClose == std::string_view::npos ? "" : Trim(rest.substr(argClose + 1));
    TextPieces args;
    SplitCommaViews(argsText, args, C.Host);
    ParseCallArguments(C, name, ResultVar, args, Line, *templates);
    return after;
}

void ParseCallArguments(Compiler& C, std::string_view, std::string_view ResultVar,
                        const TextPieces& Args, SourceLine& Line,
                        const std::vector<LineElement>& Templates)
{
    // The result variable counts as the last argument.
    const std::size_t count = Args.size() + (ResultVar.empty() ? 0 : 1);
    if (count != Templates.size()) {
        C.ReportError(msgWrongArgumentCount, &Line);
        return;
    }
    // A target that failed its own check (it is left untyped) has been reported already; it is
    // not judged again against the result template.
    const bool targetParsed =
        Line.GetElement(ecVariable, euOutput, etAnyType).ElementType != etUntyped;
    for (std::size_t i = 0; i < count; ++i) {
        const LineElement& t = Templates[i];
        const std::string_view arg = i < Args.size() ? Args[i] : ResultVar;
        if (t.ElementUse == euOutput) {
            if (targetParsed) ParseOperand(C, arg, Line, euOutput, t.Class(), true, t.Type());
            continue;
        }
        AddOperand(C, arg, Line, t.Use(), t.Class(), true, t.Type());
    }
}

namespace {

// A Boolean is one byte: a plain copy into a Boolean target may read a byte variable (MOVE BYTE).
eElementType CopySourceType(Compiler& C, std::string_view Source, eElementType TargetType,
                            const SourceLine& Line)
{
    if (TargetType != etBoolean) return TargetType;
    const Symbol* sym = C.Symbols.FindSymbol(Source, Line.ParentName, etByte);
    if (sym && sym->SymbolClass == ecVariable && sym->SymbolType == etByte) return etByte;
    return TargetType;
}

}  // namespace

void ParseAssignmentExpression(Compiler& C, std::string_view Expr, eElementType TargetType,
                               SourceLine& Line)
{
    std::string_view x, rest;
    SplitWord(Expr, x, rest);
    if (rest.empty()) {
        if (TargetType == etDataPointer)
            C.ReportError(msgSingleOperandToPointer, &Line);
        else
            AddOperand(C, x, Line, euInput, ecVariable, true,
                       CopySourceType(C, x, TargetType, Line));
        Line.Token = FixedToken<tkEquals>();
        Line.Purpose = lpAssignment;
        return;
    }
    std::string_view op, remainder, y, tail;
    SplitWord(rest, op, remainder);
    SplitWord(remainder, y, tail);
    if (y.empty() || !tail.empty()) {
        C.ReportError(msgWrongArgumentCount, &Line);
        return;
    }
    const SharedText& token = C.Commands.GetCommandTokenText(op);
    if (IsArithmeticToken(token)) {
        Line.Token = token;
        Line.Purpose = lpAssignment;
        AddOperand(C, x, Line, euInput, ecVariable, true, TargetType);
        AddOperand(C, y, Line, euInput, ecVariable, true, TargetType);
    } else if (TokenIs(token, tkMultiply)) {
        // The product of two bytes goes to a Word or a DataPointer.
        Line.Token = FixedToken<tkMultiply>();
        Line.Purpose = lpAssignment;
        if (TargetType != etWord && TargetType != etDataPointer) {
            C.Errors.ReportTypeMismatch(Line, ecVariable, etWord, "Sum Variable", ecVariable,
                                        TargetType);
            return;
        }
        AddOperand(C, x, Line, euInput, ecVariable, true, etByte);
        AddOperand(C, y, Line, euInput, ecVariable, true, etByte);
    } else {
        C.ReportError(msgUnknownArithmetic, &Line);
    }
}

void ParseReturnValue(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    if (IsProgramScope(Line.ParentName)) {
        C.ReportError(msgReturnOutsideRoutine, &Line);
        return;
    }
    std::string value, rest;
    SplitFirstToken(ArgText, value, rest);
    if (!rest.empty()) {
        C.ReportError(msgUnexpectedText, &Line, rest);
        return;
    }
    if (value.empty()) return;  // a return without a value
    const Symbol* sym = C.Symbols.FindSymbol(Line.ParentName, kProgramScope, 0);
    const SourceLine* header = sym ? C.GetSourceLine(sym->DeclareLineNo) : nullptr;
    if (!sym || sym->SymbolClass != ecRoutine || !header) {
        C.ReportError(msgReturnOutsideRoutine, &Line);
        return;
    }
    const LineElement& result = header->GetElement(ecAnyClass, euOutput, etAnyType);
    if (result.ElementUse == euNone) {
        C.ReportError(msgNoReturnType, &Line);
        return;
    }
    AddOperand(C, value, Line, euOutput, result.Class(), true, result.Type());
}

}  // namespace qarn
