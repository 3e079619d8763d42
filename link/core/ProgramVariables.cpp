#include "link/core/ProgramVariables.h"

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/NoCase.h"

#include <algorithm>
#include <cmath>

namespace qarn::link {

namespace {

// The decimal address text of the label table as a number; none for an empty or odd text.
std::optional<int> AddressNumber(const std::string& Text)
{
    double Number = 0;
    if (Text.empty() || !TryParseNumber(Text, Number)) return std::nullopt;
    if (Number < 0 || Number > 65535 || Number != std::floor(Number)) return std::nullopt;
    return static_cast<int>(Number);
}

}  // namespace

ProgramVariableList LoadProgramVariables(const Compiler& C)
{
    ProgramVariableList List;
    if (!C.Labels.Exists()) return List;
    const bool SameCompile = C.AddressesMatchSymbols();
    for (const Symbol* Sym : C.Symbols.GetVariableSymbols()) {
        ProgramVariable& Entry = List.Variables.emplace_back(ProgramVariable{*Sym, {}, false});
        // A label table of an earlier compile would give addresses of another program.
        if (SameCompile) Entry.Address = AddressNumber(C.Labels.FindLabel(Sym->ResolvedName));
        if (Entry.Address) Entry.Sym.Address = *Entry.Address;
        List.MaxNameLen = std::max(List.MaxNameLen, static_cast<int>(Sym->ResolvedName.size()));
    }
    if (List.Variables.empty()) return List;
    List.State =
        SameCompile ? ProgramVariableList::Status::Loaded : ProgramVariableList::Status::Stale;
    return List;
}

std::string VariableListEntry(const ProgramVariable& Variable, int Width)
{
    const Symbol& Sym = Variable.Sym;
    const auto W = static_cast<std::size_t>(std::max(Width, 0));
    std::string Column;
    if (EqualsNoCase(Sym.ParentName, "Program")) {
        const std::string Padded = std::string(100, ' ') + Sym.Name;
        Column = Padded.substr(Padded.size() - std::min(W, Padded.size()));
    } else {
        const std::size_t Room = W > Sym.Name.size() ? W - Sym.Name.size() : 0;
        Column = (Sym.ParentName + "()" + std::string(100, ' ')).substr(0, Room) + Sym.Name;
    }
    return Column + '\t' + (Variable.HasValue ? Sym.DebugValue() : std::string());
}

std::vector<std::string> VariableListEntries(const ProgramVariableList& List)
{
    std::vector<std::string> Entries;
    Entries.reserve(List.Variables.size());
    for (const ProgramVariable& Variable : List.Variables)
        Entries.push_back(VariableListEntry(Variable, List.MaxNameLen + 3));
    return Entries;
}

}  // namespace qarn::link
