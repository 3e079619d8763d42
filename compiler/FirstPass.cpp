// The first pass: runs on each line as soon as the loader has read it. It normalises the line,
// sets its parent routine and takes the lines that begin with a declaration, block-closing or
// include keyword: declarations become symbols, DataTable, routine and handler blocks are
// opened and closed, includes are read in place and the compiler option is set.
#include "compiler/BlockStructure.h"
#include "compiler/Compiler.h"
#include "compiler/DeclarationParsers.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/NoCase.h"
#include "compiler/CommandArgument.h"
#include "compiler/SourceLoader.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

// Whether the line is one the first pass looks at: it begins with the R11, R12 or CD1 keyword.
bool IsFirstPassLine(const Compiler& C, std::string_view Parsed)
{
    if (Parsed.empty()) return false;
    // The three keyword texts, looked up again only when the command table has changed.
    thread_local std::uint64_t generation = 0;
    thread_local std::string keywords[3];
    if (generation != C.Commands.Generation()) {
        keywords[0] = C.Commands.GetCommandText(tkDeclarationWord);
        keywords[1] = C.Commands.GetCommandText(tkBlockEndWord);
        keywords[2] = C.Commands.GetCommandText(tkInclude);
        generation = C.Commands.Generation();
    }
    // (A table without one of the keywords: every line starts so.)
    for (const std::string& keyword : keywords)
        if (StartsWithNoCase(Parsed, keyword)) return true;
    return false;
}

void SetCompilerOption(Compiler& C, const std::string& ArgText)
{
    C.gCompilerOption = UpperCase(ArgText).find("OFF") == std::string::npos;
    if (C.gCompilerOption) C.Errors.PostStageMessage(msgCompilerOptionOn);
}

void IncludeFile(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string name = ArgText;
    name = StripQuotes(name);
    LoadSourceFile(C, SafeCStr(C.GetConfig(cfgSourceDirectory)), name, false, &Line);
}

// The variable and constant declarations: purpose, then the parser of the token.
void DeclareVariableLine(Compiler& c, const std::string& T, const std::string& Arg,
                         SourceLine& Line)
{
    if (TokenIs(T, tkDeclareByte)) {
        Line.Purpose = lpDeclareByte;
        DeclareByteVariable(c, Arg, Line);
    } else if (TokenIs(T, tkDeclareWord)) {
        Line.Purpose = lpDeclareWord;
        DeclareWordVariable(c, Arg, Line);
    } else if (TokenIs(T, tkDeclareConstant)) {
        Line.Purpose = lpDeclareConstant;
        DeclareConstant(c, Arg, Line);
    } else if (TokenIs(T, tkDeclareBoolean)) {
        Line.Purpose = lpDeclareBoolean;
        DeclareBooleanVariable(c, Arg, Line);
    } else {
        Line.Purpose = lpDeclareDataPointer;
        DeclareDataPointer(c, Arg, Line);
    }
}

// The block closers the first pass takes; the others wait for the second pass.
void ParseFirstPassCloser(Compiler& c, const std::string& T, SourceLine& Line)
{
    if (TokenIs(T, tkRoutineEnd)) {
        Line.Purpose = lpBlockEnd;
        ExitCompileState(c, csRoutine, Line);
        Line.ParentName = GetCurrentParent(c);
        SetCurrentParent(c, kProgramScope);
    } else if (TokenIs(T, tkDataTableEnd)) {
        Line.Purpose = lpBlockEnd;
        Line.ParentName = GetCurrentParent(c);
        ExitCompileState(c, csDataTable, Line);
    } else if (TokenIs(T, tkEventEnd)) {
        Line.Purpose = lpBlockEnd;
        Line.ParentName = GetCurrentParent(c);
        ExitCompileState(c, csEvent, Line);
        SetCurrentParent(c, kProgramScope);
    } else if (!TokenIs(T, tkMainBlockEnd) && !TokenIs(T, tkIfEnd) && !TokenIs(T, tkWhileEnd) &&
               !TokenIs(T, tkSelectEnd) && !TokenIs(T, tkForeverEnd)) {
        c.ReportError(msgSyntaxError, &Line);
    }
}

}  // namespace

void SourceLine::ParseDeclares()
{
    Compiler& c = GetCompiler();
    NormaliseLine();
    ParentName = GetCurrentParent(c);
    if (!IsFirstPassLine(c, ParsedLine)) return;
    const Command* cmd = c.Commands.FindCommand(ParsedLine);
    if (!cmd) return;
    Token = cmd->TokenText();
    if (GetCompileState(c) == csDataTable && !TokenIs(Token, tkDataTableEnd) &&
        !TokenIs(Token, tkInclude)) {
        c.ReportError(msgDataTableStillOpen, this);
        ChangeCompileState(c, csError, *this);
    }
    ParseDeclaration(*cmd);
}

void SourceLine::ParseDeclaration(const Command& Cmd)
{
    Compiler& c = GetCompiler();
    const std::string& t = Cmd.Token();
    std::string arg = ArgumentText(ParsedLine, Cmd);
    if (TokenIs(t, tkCompilerOption)) {
        SetCompilerOption(c, arg);
    } else if (TokenIs(t, tkInclude)) {
        IncludeFile(c, arg, *this);
    } else if (TokenIs(t, tkDeclareByte) || TokenIs(t, tkDeclareWord) ||
               TokenIs(t, tkDeclareConstant) || TokenIs(t, tkDeclareBoolean) ||
               TokenIs(t, tkDeclareDataPointer)) {
        ParentName = GetCurrentParent(c);
        DeclareVariableLine(c, t, arg, *this);
    } else if (TokenIs(t, tkDeclareDataTable)) {
        Purpose = lpDeclareDataTable;
        ParentName = GetCurrentParent(c);
        ChangeCompileState(c, csDataTable, *this);
        DeclareDataTable(c, arg, *this);
    } else if (TokenIs(t, tkDeclareRoutine)) {
        Purpose = lpDeclareRoutine;
        ChangeCompileState(c, csRoutine, *this);
        DeclareRoutine(c, arg, *this);
        AddLineLabel();
    } else if (TokenIs(t, tkDeclareEvent)) {
        Purpose = lpDeclareEvent;
        ChangeCompileState(c, csEvent, *this);
        DeclareEvent(c, arg, *this);
        AddLineLabel();
    } else {
        ParseFirstPassCloser(c, t, *this);
    }
}

void SourceLine::AddLineLabel()
{
    GetCompiler().Symbols.AddLineLabel(GetCompiler(), LineNumber);
}

}  // namespace qarn
