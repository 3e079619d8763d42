// Address assignment and the label table: lays the object lines out from address 0, records
// the address of every labelled line and fills each address argument with its label's address.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/LabelTable.h"
#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;

class LabelManager {
public:
    // Gives every line its address in collection order; returns the program size in bytes.
    static int AssignAddresses(ObjectLines& Lines);

    // Builds the table anew. A label met a second time keeps its first address and reports "E25"
    // on the source line of the second.
    void BuildLabelTable(Compiler& C, const ObjectLines& Lines);

    // BuildLabelTable, then every address argument gets its label's address ("E59" when missing).
    void ResolveLabels(Compiler& C, ObjectLines& Lines);

    // The label's decimal address, or "" after reporting "E59" with the label as extra text.
    std::string GetLabelAddress(Compiler& C, const std::string& Label, int SourceLineNo);

    // Lookup without a message: the address, or "" when the label is unknown.
    std::string FindLabel(std::string_view Label) const;
    bool Exists() const { return mBuilt; }
    // The symbol table generation the table was built against (see SymbolManager::Generation).
    std::uint64_t SymbolGeneration() const { return mSymbolGeneration; }
    int Count() const { return static_cast<int>(mLabels.size()); }

private:
    // The label's address (-1 for a line without one), nullptr after reporting "E59".
    const int* LookUp(Compiler& C, const SharedText& Label, int SourceLineNo);
    const int* LookUp(Compiler& C, const std::string& Label, int SourceLineNo);
    [[gnu::cold]] static void Missing(Compiler& C, const std::string& Label, int SourceLineNo);
    [[gnu::cold, gnu::noinline]] static void Missing(Compiler& C, const SharedText& Label,
                                                     int SourceLineNo);
    LabelTable mLabels;  // -> address, -1 for a line that had none
    bool mBuilt = false;
    std::uint64_t mSymbolGeneration = 0;
};

}  // namespace qarn
