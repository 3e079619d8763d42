// The second pass: runs over the whole program after loading. It gives every line its purpose,
// drives the block-structure state machine for every block, registers the line labels of block
// lines, builds the argument templates of the simple statements and hands the operands to the
// statement parsers, which append the line's elements.
#include <array>
#include <cstdint>
#include <iterator>

#include "compiler/BlockStructure.h"
#include "compiler/CommandArgument.h"
#include "compiler/Compiler.h"
#include "compiler/MessageCodes.h"
#include "compiler/StatementParsers.h"
#include "compiler/TokenCode.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

// --- Argument templates ---

LineElement Template(int Class, int Type, std::vector<Variant> Values = {})
{
    LineElement t;
    t.SetClassTypeUse(Class, Type, euInput, std::move(Values));
    return t;
}

std::vector<Variant> Range(int From, int To)
{
    std::vector<Variant> values;
    for (int v = From; v <= To; ++v) values.emplace_back(v);
    return values;
}

// The event numbers a watch can name: 3 to 6 and 9 to 27.
std::vector<Variant> EventNumbers()
{
    std::vector<Variant> values = Range(3, 6);
    for (const Variant& v : Range(9, 27)) values.push_back(v);
    return values;
}

LineElement ByteLiteral(std::vector<Variant> Values = {})
{
    return Template(ecLiteral, etByte, std::move(Values));
}

struct StatementTemplates {
    const char* Token;
    std::vector<LineElement> (*Build)();
    // The list, built once: the templates are the same for every line and are only read.
    const std::vector<LineElement>& Get() const;
};

// The statements with arguments, one template per argument in written order.
const StatementTemplates kTemplates[] = {
    {tkWriteData,
     [] {
         return std::vector{Template(ecVariable, etDataPointer), Template(ecVariable, etUntyped)};
     }},
    {tkSetMotor,
     [] {
         return std::vector{ByteLiteral(Range(1, 4)), ByteLiteral({"F", "B"}),
                            Template(ecVariable, etByte)};
     }},
    {tkPush, [] { return std::vector{Template(ecVariable, etUntyped)}; }},
    {tkCalibrateJoystick,
     [] {
         return std::vector{ByteLiteral(Range(1, 2)), ByteLiteral(), ByteLiteral()};
     }},
    {tkSetActionPort,
     [] {
         return std::vector{ByteLiteral(Range(1, 3)), Template(ecVariable, etByte)};
     }},
    {tkDisplayHex, [] { return std::vector{Template(ecVariable, etByte)}; }},
    {tkDisplayNumber, [] { return std::vector{Template(ecVariable, etByte)}; }},
    {tkSetLeds,
     [] {
         return std::vector{Template(ecVariable, etByte), Template(ecVariable, etByte)};
     }},
    {tkSetServo,
     [] {
         return std::vector{ByteLiteral(Range(1, 3)), ByteLiteral({"B", "F"}),
                            Template(ecVariable, etByte)};
     }},
    {tkSetServoPercent,
     [] {
         return std::vector{ByteLiteral(Range(1, 3)), ByteLiteral({"B", "F"}),
                            Template(ecVariable, etByte)};
     }},
    {tkPlaySound,
     [] {
         return std::vector{ByteLiteral(), ByteLiteral()};
     }},
    {tkPlayTune, [] { return std::vector{Template(ecVariable, etDataTable)}; }},
    {tkIncrement, [] { return std::vector{Template(ecVariable, etUntyped)}; }},
    {tkDecrement, [] { return std::vector{Template(ecVariable, etUntyped)}; }},
    {tkWaitForTime, [] { return std::vector{Template(ecVariable, etWord)}; }},
    {tkSetEventWatch,
     [] {
         return std::vector{ByteLiteral(EventNumbers()), Template(ecEventHandler, etWord)};
     }},
    {tkRemoveEventWatch, [] { return std::vector{ByteLiteral(EventNumbers())}; }},
    {tkRaiseEvent, [] { return std::vector{ByteLiteral(EventNumbers())}; }},
};

const std::vector<LineElement>& StatementTemplates::Get() const
{
    static const auto built = [] {
        std::vector<std::vector<LineElement>> lists;
        for (const StatementTemplates& t : kTemplates) lists.push_back(t.Build());
        return lists;
    }();
    return built[static_cast<std::size_t>(this - kTemplates)];
}

const StatementTemplates* FindTemplates(std::uint64_t Code)
{
    static const auto codes = [] {
        std::array<std::uint64_t, std::size(kTemplates)> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = TokenCode(kTemplates[i].Token);
        return all;
    }();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == Code) return &kTemplates[i];
    return nullptr;
}

// The token of a command line, as its text and as its code (TokenCode.h) for the dispatch.
struct LineToken {
    const std::string& Text;
    std::uint64_t Code;
};

// --- Line kinds ---

void SetParent(Compiler& C, SourceLine& Line)
{
    Line.ParentName = GetCurrentParent(C);
}

// The declared name of a routine or handler header: the text before its first "(".
std::string HeaderName(std::string_view Arg)
{
    return Trim(Arg.substr(0, Arg.find('(')));
}

// Declaration, include and option lines; false when Token is none of them.
bool ParseDeclarationLine(Compiler& C, LineToken Token, std::string_view Arg, SourceLine& Line)
{
    switch (Token.Code) {
        case TokenCode(tkInclude):
        case TokenCode(tkCompilerOption):
        case TokenCode(tkDeclareByte):
        case TokenCode(tkDeclareWord):
        case TokenCode(tkDeclareConstant):
        case TokenCode(tkDeclareBoolean):
        case TokenCode(tkDeclareDataPointer):
            return true;
        case TokenCode(tkDeclareDataTable):
            ChangeCompileState(C, csDataTable, Line);
            ParseDataTableStart(C, std::string(Arg), Line);
            return true;
        case TokenCode(tkDeclareRoutine):
        case TokenCode(tkDeclareEvent):
            SetCurrentParent(C, HeaderName(Arg));
            ChangeCompileState(C, Token.Code == TokenCode(tkDeclareRoutine) ? csRoutine : csEvent,
                               Line);
            return true;
        default:
            return false;
    }
}

// The block state a block end closes: csOutside for a token that ends no outer block.
int OuterBlockEndState(std::uint64_t Code)
{
    switch (Code) {
        case TokenCode(tkRoutineEnd):
            return csRoutine;
        case TokenCode(tkMainBlockEnd):
            return csMainBlock;
        case TokenCode(tkEventEnd):
            return csEvent;
        case TokenCode(tkDataTableEnd):
            return csDataTable;
        default:
            return csOutside;
    }
}

// The ends of the main block, routines, handlers and DataTables; false for any other token.
bool ParseOuterBlockEnd(Compiler& C, LineToken Token, SourceLine& Line)
{
    const int state = OuterBlockEndState(Token.Code);
    if (state == csOutside) return false;
    Line.Purpose = lpBlockEnd;
    if (state == csDataTable) {
        SetParent(C, Line);
        ExitCompileState(C, csDataTable, Line);
    } else if (state == csRoutine || state == csMainBlock) {
        ExitCompileState(C, state, Line);
        SetParent(C, Line);
        SetCurrentParent(C, kProgramScope);
    } else {
        SetParent(C, Line);
        ExitCompileState(C, csEvent, Line);
        SetCurrentParent(C, kProgramScope);
    }
    return true;
}

// The openers, middles and ends of the inner blocks; false for any other token.
bool ParseInnerBlockLine(Compiler& C, LineToken Token, std::string_view Arg, SourceLine& Line)
{
    auto enter = [&](int Purpose, int State) {
        Line.Purpose = Purpose;
        SetParent(C, Line);
        ChangeCompileState(C, State, Line);
    };
    auto middle = [&](int State) {
        Line.Purpose = lpBlockMiddle;
        SetParent(C, Line);
        ExitCompileState(C, State, Line);
        ChangeCompileState(C, State, Line);
    };
    auto exit = [&](int State) {
        Line.Purpose = lpBlockEnd;
        SetParent(C, Line);
        ExitCompileState(C, State, Line);
    };
    switch (Token.Code) {
        case TokenCode(tkIf):
            enter(lpStatement, csConditional);
            ParseIfCondition(C, Arg, Line);
            break;
        case TokenCode(tkElse):
            middle(csConditional);
            break;
        case TokenCode(tkRepeat):
            enter(lpBlockStart, csPostTestLoop);
            ParsePostTestLoopStart(C, Arg, Line);
            break;
        case TokenCode(tkSelectCase):
            enter(lpBlockStart, csSelection);
            ParseSelectExpression(C, Arg, Line);
            break;
        case TokenCode(tkCaseElse):
            middle(csSelection);
            ParseDefaultCase(C, Line);
            break;
        case TokenCode(tkCase):
            middle(csSelection);
            ParseCaseValues(C, Arg, Line);
            break;
        case TokenCode(tkForever):
            enter(lpBlockStart, csEndlessLoop);
            ParseEndlessLoopStart(C, Arg, Line);
            break;
        case TokenCode(tkWhile):
            enter(lpBlockStart, csPreTestLoop);
            ParseLoopCondition(C, Arg, Line);
            break;
        case TokenCode(tkIfEnd):
            exit(csConditional);
            break;
        case TokenCode(tkWhileEnd):
            exit(csPreTestLoop);
            break;
        case TokenCode(tkSelectEnd):
            exit(csSelection);
            break;
        case TokenCode(tkForeverEnd):
            exit(csEndlessLoop);
            return true;  // the endless loop's end carries no label
        case TokenCode(tkUntil):
            exit(csPostTestLoop);
            Line.AddLineLabel();
            ParseLoopCondition(C, Arg, Line);
            return true;
        default:
            return false;
    }
    Line.AddLineLabel();
    return true;
}

// Text after a call's closing ")" has no meaning; it is refused rather than dropped unseen.
void RefuseTextAfterCall(Compiler& C, const std::string& After, SourceLine& Line)
{
    if (!After.empty()) C.ReportError(msgUnexpectedText, &Line, After);
}

// The simple statements without a template list: false for any other token.
bool IsPlainStatement(std::uint64_t Code)
{
    switch (Code) {
        case TokenCode(tkCall):
        case TokenCode(tkReturnValue):
        case TokenCode(tkSleep):
        case TokenCode(tkReset):
        case TokenCode(tkPlaySoundZero):
        case TokenCode(tkEmergencyStop):
        case TokenCode(tkPowerOff):
        case TokenCode(tkEscape):
        case TokenCode(tkDisableEvents):
        case TokenCode(tkEnableEvents):
        case TokenCode(tkStopMotors):
        case TokenCode(tkDeferEvents):
            return true;
        default:
            return false;
    }
}

// The simple statements; false for any other token.
bool ParseStatementLine(Compiler& C, LineToken Token, std::string_view Arg, SourceLine& Line)
{
    const StatementTemplates* templated = FindTemplates(Token.Code);
    if (!templated && !IsPlainStatement(Token.Code)) return false;
    Line.Purpose = lpStatement;
    SetParent(C, Line);
    switch (Token.Code) {
        case TokenCode(tkCall):
            RefuseTextAfterCall(C, ParseFunctionCall(C, Arg, Line, ""), Line);
            break;
        case TokenCode(tkReturnValue):
            ParseReturnValue(C, Arg, Line);
            break;
        case TokenCode(tkSleep):
        case TokenCode(tkReset):
            C.ReportError(msgNotAvailable, &Line);
            break;
        default:
            if (templated)
                ParseArguments(C, Arg, Line, templated->Get());
            else
                ParseArguments(C, Arg, Line);
    }
    return true;
}

// A token no statement handles: its family tells what was misused.
void ReportMisplacedToken(Compiler& C, const std::string& Token, SourceLine& Line)
{
    char family = Token.empty() ? '\0' : UpperChar(Token[0]);
    if (family == 'F')
        C.ReportError(msgFunctionAsStatement, &Line);
    else if (family == 'R')
        C.ReportError(msgSyntaxError, &Line);
    else if (family == 'C')
        C.ReportError(msgConstantAsStatement, &Line);
    else
        C.ReportError(msgNotAStatement, &Line);  // an operator keyword cannot start a line
}

// The keyword of the assignment, looked up again only when the command table has changed.
const std::string& AssignmentKeyword(const Compiler& C)
{
    thread_local std::uint64_t generation = 0;
    thread_local std::string keyword;
    if (generation != C.Commands.Generation()) {
        keyword = C.Commands.GetCommandText(tkEquals);
        generation = C.Commands.Generation();
    }
    return keyword;
}

// A line that is no command: it must be an assignment "target = expression".
void ParseAssignmentLine(Compiler& C, SourceLine& Line)
{
    const std::string& assign = AssignmentKeyword(C);
    // The parts are views into the line's own text, which parsing leaves unchanged.
    const std::string_view parsed = Line.ParsedLine;
    if (!ContainsNoCase(parsed, assign)) {
        C.ReportError(HasUnquotedParen(parsed) ? msgNotAStatementParen : msgNotAStatement,
                      &Line);  // a quoted "(" is text
        return;
    }
    std::string_view target, rest, first, remainder;
    SplitFirstToken(parsed, target, rest);
    const eElementType targetType =
        AddOperand(C, target, Line, euOutput, ecVariable, false, etUntyped).Type();
    SplitFirstToken(rest, first, remainder);
    if (!EqualsNoCase(first, assign)) {
        C.ReportError(msgAssignmentExpected, &Line);
        return;
    }
    if (HasUnquotedParen(remainder)) {
        Line.Purpose = lpCallAssignment;
        RefuseTextAfterCall(C, ParseFunctionCall(C, remainder, Line, target), Line);
    } else {
        Line.Purpose = lpAssignment;
        ParseAssignmentExpression(C, remainder, targetType, Line);
    }
}

}  // namespace

void SourceLine::ParseSourceLine()
{
    Compiler& c = GetCompiler();
    if (ParsedLine.empty()) {
        Purpose = lpEmpty;
        return;
    }
    if (const Command* cmd = c.Commands.FindCommand(ParsedLine)) {
        Token = cmd->TokenText();
        ParseCommand(*cmd);
    } else if (GetCompileState(c) == csDataTable) {
        AppendDataTableValues(c, std::string(ParsedLine.str()), *this);
    } else {
        ParseAssignmentLine(c, *this);
    }
}

void SourceLine::ParseCommand(const Command& Cmd)
{
    Compiler& c = GetCompiler();
    const LineToken token{Cmd.Token(), TokenCode(Cmd.Token())};
    const std::string_view arg = ArgumentView(ParsedLine, Cmd);
    if (ParseDeclarationLine(c, token, arg, *this)) return;
    if (token.Code == TokenCode(tkMainBlockStart)) {
        Purpose = lpBlockStart;
        ChangeCompileState(c, csMainBlock, *this);
        SetCurrentParent(c, kProgramScope);
        SetParent(c, *this);
        AddLineLabel();
    } else if (ParseOuterBlockEnd(c, token, *this) || ParseInnerBlockLine(c, token, arg, *this) ||
               ParseStatementLine(c, token, arg, *this)) {
        return;
    } else if (token.Code == TokenCode(tkSetMotorsFrom)) {
        c.ReportError(msgNotAvailable, this);
    } else if (token.Code == TokenCode(tkReserve)) {
        ParseDataTableFill(c, std::string(arg), *this);
    } else {
        ReportMisplacedToken(c, token.Text, *this);
    }
}

}  // namespace qarn
