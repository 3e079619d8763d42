#include "compiler/BlockStructure.h"

#include "compiler/Compiler.h"
#include "compiler/MessageCodes.h"

namespace qarn {

namespace {

bool IsInnerBlock(int State)
{
    return State >= csConditional && State <= csEndlessLoop;
}

void Push(Compiler& C, int State, SourceLine& Line)
{
    C.gStateStack.push_back(State);
    C.gStructStack.push_back(&Line);
}

// The code that refuses opening New on top of Top, or nullptr when the opening is allowed.
// An event handler is checked like a routine: only inner blocks may open inside either.
const char* RefusalCode(int Top, int New)
{
    if (New >= csError) return nullptr;
    if (Top == csOutside) return IsInnerBlock(New) ? msgBlockNotAllowed : nullptr;
    if (Top == csDataTable) {
        if (New == csDataTable) return msgDataTableInDataTable;
        if (New == csRoutine || New == csEvent) return msgNestedDeclaration;
        return msgBlockNotAllowed;
    }
    if (New == csDataTable) return msgNestedDeclaration;
    if (New == csRoutine || New == csEvent) return msgRoutineInBlock;
    if (New == csMainBlock) return msgMainBlockInBlock;
    return nullptr;
}

}  // namespace

// The code of a closer that does not match the innermost open block Open.
const char* OpenBlockCode(int Open)
{
    switch (Open) {
        case csDataTable:
            return msgDataTableStillOpen;
        case csRoutine:
            return msgRoutineStillOpen;
        case csEvent:
            return msgEventStillOpen;
        case csMainBlock:
            return msgMainBlockStillOpen;
        case csConditional:
            return msgIfStillOpen;
        case csPreTestLoop:
            return msgWhileStillOpen;
        case csPostTestLoop:
            return msgRepeatStillOpen;
        case csSelection:
            return msgSelectStillOpen;
        default:
            return msgForeverStillOpen;
    }
}

int GetCompileState(const Compiler& C)
{
    return C.gStateStack.empty() ? csOutside : C.gStateStack.back();
}

int ChangeCompileState(Compiler& C, int NewState, SourceLine& Line)
{
    int top = GetCompileState(C);
    if (top == csError) return NewState;
    if (NewState <= csOutside) {
        C.MsgBox("Compiler Error - Attempting to ChangeCompileState to Undefined");
        return NewState;
    }
    if (const char* code = RefusalCode(top, NewState)) {
        C.ReportError(code, &Line);
        Push(C, csError, Line);
        return csError;
    }
    if (top == csOutside && NewState == csMainBlock) {
        if (C.gMainBlockOpened)
            C.ReportError(msgSecondMainBlock, &Line);  // reported, and still entered
        C.gMainBlockOpened = true;
    }
    Push(C, NewState, Line);
    return NewState;
}

void ExitCompileState(Compiler& C, int State, SourceLine& Line)
{
    int top = GetCompileState(C);
    if (top == csOutside || top == csError) return;
    if (State != top) {
        C.ReportError(OpenBlockCode(top), &Line);
        C.gStateStack.push_back(csError);
        return;
    }
    if (State == csDataTable || State == csRoutine || State == csEvent) {
        // These blocks only ever stand at the outermost level.
        C.gStateStack.assign(1, csOutside);
        return;
    }
    if (State == csMainBlock) {
        C.gMainBlockClosed = true;
        C.gStateStack.pop_back();
        return;
    }
    // An inner block: link its previous line (opener or middle) to this one.
    if (!C.gStructStack.empty()) {
        SourceLine* opener = C.gStructStack.back();
        opener->StructNextLineNo = Line.LineNumber;
        Line.StructPrevLineNo = opener->LineNumber;
        C.gStructStack.pop_back();
    }
    C.gStateStack.pop_back();
}

const SharedText& GetCurrentParent(const Compiler& C)
{
    return C.gCurrentParent;
}

void SetCurrentParent(Compiler& C, const std::string& Name)
{
    C.gCurrentParent = Name;
}

}  // namespace qarn
