// The block-structure state machine. Both passes report every block opener and closer here: it
// checks that a block may open where it stands and that a closer closes the innermost open
// block, links the lines of each inner block (conditions, loops, selections) for the code
// generators, and falls into a sticky error state after the first structural error, which stops
// the loading of further lines.
#pragma once

#include <string>

#include "compiler/SharedText.h"

namespace qarn {

class Compiler;
class SourceLine;

enum eCompileState : int {
    csOutside = 0,
    csDataTable = 1,
    csRoutine = 2,
    csEvent = 3,
    csMainBlock = 4,
    csConditional = 5,
    csPreTestLoop = 6,
    csPostTestLoop = 7,
    csSelection = 8,
    csEndlessLoop = 9,
    csError = 10,  // sticky until the next reset
};

// Enters block NewState on Line. Returns the state entered: NewState, or csError when the
// change was refused (reported on Line). Nothing happens while the error state is on top.
int ChangeCompileState(Compiler& C, int NewState, SourceLine& Line);

// Closes the block of State on its closing (or middle) Line; a closer that does not match the
// innermost block is reported with that block's code and enters the error state.
void ExitCompileState(Compiler& C, int State, SourceLine& Line);

// The code that reports block State as still open (E12, E13, E54, E14, E8, E9, E10, E11, E51).
const char* OpenBlockCode(int State);

// The state on top of the stack.
int GetCompileState(const Compiler& C);

// The routine or handler the lines now being read belong to; lines take it without a copy.
const SharedText& GetCurrentParent(const Compiler& C);
void SetCurrentParent(Compiler& C, const std::string& Name);

}  // namespace qarn
