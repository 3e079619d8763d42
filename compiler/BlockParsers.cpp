// Selection, case and loop lines: the selector, the case values, the loop conditions, and the
// openers that take no text.
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// Whether a default case stands before this case line in its selection block (walking back
// through the block's earlier middle lines to its opener).
bool FollowsDefaultCase(const Compiler& C, const SourceLine& Line)
{
    int n = Line.StructPrevLineNo;
    for (std::size_t steps = 0; n > 0 && steps <= C.gSourceLines.size(); ++steps) {
        const SourceLine* prev = C.GetSourceLine(n);
        if (!prev || prev->Purpose == lpBlockStart) return false;
        if (TokenIs(prev->Token, tkCaseElse)) return true;
        n = prev->StructPrevLineNo;
    }
    return false;
}

void ParseLoopComparison(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    std::string a, op, b, rest;
    SplitComparison(ArgText, a, op, b, rest);
    const std::string thenWord = C.Commands.GetCommandText(tkThen);
    if (a.empty() || b.empty() || EqualsNoCase(b, thenWord) || op.empty()) {
        C.ReportError(msgIncompleteCondition, &Line);
        return;
    }
    if (!rest.empty()) {  // a loop comparison ends after its second operand
        C.ReportError(msgUnexpectedText, &Line);
        return;
    }
    ParseComparison(C, a, op, b, Line);
}

void ParseLoopCall(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    const std::optional<std::string> after = ParseCallCondition(C, ArgText, Line);
    if (!after || after->empty()) return;
    std::string word, constant;
    SplitFirstToken(*after, word, constant);
    const bool equals = EqualsNoCase(Trim(word), C.Commands.GetCommandText(tkEquals));
    const std::string c = Trim(constant);
    const char* compared = nullptr;
    if (EqualsNoCase(c, C.Commands.GetCommandText(tkTrue)))
        compared = tkTrue;
    else if (EqualsNoCase(c, C.Commands.GetCommandText(tkFalse)))
        compared = tkFalse;
    if (!equals || !compared) {
        C.ReportError(msgUnknownArithmetic, &Line, *after);
        return;
    }
    // The generators test the inverse flag for C2; the marker is the line's last element.
    Line.GetAllElements().back().ElementName = SharedText::Intern(compared);
}

}  // namespace

void ParseSelectExpression(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    std::string selector, rest;
    SplitFirstToken(ArgText, selector, rest);
    if (!rest.empty()) {
        C.ReportError(msgUnexpectedText, &Line, rest);
        return;
    }
    AddVariableOperand(C, selector, Line, euInput, etUntyped);
}

void ParseDefaultCase(Compiler& C, SourceLine& Line)
{
    if (FollowsDefaultCase(C, Line))
        C.ReportError(msgSyntaxError, &Line);  // only one default, the last
}

void ParseCaseValues(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    const SourceLine* opener = C.FindStructStart(Line.StructPrevLineNo);
    if (!opener) {
        C.ReportError(msgCaseOutsideSelect, &Line);
        return;
    }
    if (FollowsDefaultCase(C, Line)) {  // the default case must be the last one
        C.ReportError(msgSyntaxError, &Line);
        return;
    }
    if (ArgText.empty()) {
        C.ReportError(msgUnexpectedText, &Line, std::string(ArgText));
        return;
    }
    const LineElement& selector = opener->GetElement(ecVariable, euAnyUse, etAnyType);
    Line.AddElement(selector);
    TextPieces items;
    SplitCommaViews(ArgText, items, C.Host);
    for (std::size_t i = 0; i < items.size(); ++i)
        AddOperand(C, items[i], Line, euInput, selector.Class(), true, selector.Type());
}

void ParseLoopCondition(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    if (ArgText.size() < 4) {
        C.ReportError(msgUnexpectedText, &Line);
        return;
    }
    if (ArgText.find(')') == std::string::npos)
        ParseLoopComparison(C, ArgText, Line);
    else
        ParseLoopCall(C, ArgText, Line);
}

void ParsePostTestLoopStart(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    if (!ArgText.empty()) C.ReportError(msgUnexpectedText, &Line);
}

void ParseEndlessLoopStart(Compiler& C, std::string_view ArgText, SourceLine& Line)
{
    if (!ArgText.empty()) C.ReportError(msgUnexpectedText, &Line);
}

}  // namespace qarn
