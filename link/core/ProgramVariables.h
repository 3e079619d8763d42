// The variables of the last compiled program as the variables window lists them: a copy of each
// variable symbol (so a later compile does not change an open window) with its storage address,
// and the text of its list entry.
#pragma once

#include "compiler/Symbol.h"

#include <optional>
#include <string>
#include <vector>

namespace qarn {
class Compiler;
}

namespace qarn::link {

struct ProgramVariable {
    Symbol Sym;
    // The data address of its storage; none for a variable that has no storage (an untyped
    // variable, a DataTable without data), which is listed without a value and never read.
    std::optional<int> Address;
    // Sym's DebugValue holds the controller's value from the last refresh.
    bool HasValue = false;
};

struct ProgramVariableList {
    enum class Status {
        Loaded,       // symbols and addresses of the same compile
        NotCompiled,  // no variables, or no full compile has built the label table
        Stale,        // the symbols are newer than the addresses (a syntax check or a failed
                      // compile ran since the last full compile): no address is known
    };
    Status State = Status::NotCompiled;
    std::vector<ProgramVariable> Variables;
    int MaxNameLen = 0;  // the longest ResolvedName

    bool CanRead() const { return State == Status::Loaded && !Variables.empty(); }
};

inline constexpr const char* kNoVariableInformation =
    "No Variable Information found. Have you compiled the program?";
inline constexpr const char* kCompileFirst =
    "The variable addresses are from an earlier compile. Please compile first, then view the "
    "variables again.";

// The variables (class 0) in table order, the scratch words first, each with the address of its
// storage label when the label table comes from the compile that made the symbol table.
ProgramVariableList LoadProgramVariables(const Compiler& C);

// The list entry of one variable: the name column, a TAB and the value (empty when the variable
// has no value from the controller). The name column is Width characters: a global's Name
// right-aligned, a local's ParentName and "()" then its Name at the right.
std::string VariableListEntry(const ProgramVariable& Variable, int Width);
// The entries of the whole list, with the width the longest storage name asks for.
std::vector<std::string> VariableListEntries(const ProgramVariableList& List);

}  // namespace qarn::link
