// The symbol table of one compile: every variable, parameter, DataTable, routine, event handler,
// line label and constant, keyed by parent name and name joined with "." (case-insensitive), in
// insertion order (the data area is laid out in that order). Constants live in "Program" as a
// "W_" word view and, when they fit a byte, a "B_" byte view directly after it.
//
// Lookups are hash probes; symbols are held by pointer, so a Symbol* stays valid until the next
// InitSymbols even while more symbols are added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/KeyedCollection.h"
#include "compiler/NoCase.h"
#include "compiler/Symbol.h"

namespace qarn {

class Compiler;

inline constexpr char kProgramScope[] = "Program";

class SymbolManager {
public:
    SymbolManager();
    // The table points into itself (see mLastParent): it is neither copied nor moved.
    SymbolManager(const SymbolManager&) = delete;
    SymbolManager& operator=(const SymbolManager&) = delete;

    // A new empty table holding only the scratch words "%SysTemp" and "%SysTemp2".
    void InitSymbols();

    // ParentName.Name, else Program.Name, then the constant view (B_ for TypeHint 1 or 3, else
    // W_) which, when present, wins. nullptr when nothing is found.
    Symbol* FindSymbol(std::string_view Name, std::string_view ParentName, int TypeHint = 0);
    const Symbol* FindSymbol(std::string_view Name, std::string_view ParentName,
                             int TypeHint = 0) const;

    // Adds Sym (literals and configuration constants become their constant entries). Names are
    // checked (E41, E43, E62); a name or storage label that is already taken is refused with E25
    // on the declaring line, and so is a declared constant whose name any scope already uses.
    // True when the symbol (or its constant entries) is in the table.
    bool AddSymbol(Compiler& C, Symbol Sym);

    // AddConstant with Name as both name and value.
    void AddLiteralConstant(const std::string& Name, int Type);
    // The "W_" & Name entry and, when Value fits a byte (or Type is a byte type), the "B_" entry.
    // A constant already registered keeps its first entries.
    void AddConstant(const std::string& Name, const std::string& Value, int Type);

    // Name of the first entry declared on line LineNo, or "".
    std::string GetSymbolNameByDeclareLine(int LineNo) const;
    // The entries of one scope, in table order.
    std::vector<Symbol*> GetSymbolsByParent(std::string_view ParentName) const;
    // The variables (class 0), in table order: the scratch words first.
    std::vector<Symbol*> GetVariableSymbols() const;

    // Table-order access (1-based Item; nullptr outside 1..Count).
    int Count() const { return mSymbols.Count(); }
    Symbol* Item(int Position) const;
    std::vector<Symbol*> GetAllSymbols() const;

private:
    // Adds under ParentName.Name and indexes it; false when the key is taken.
    bool Insert(Symbol Sym);
    Symbol* FindImpl(std::string_view Name, std::string_view ParentName, int TypeHint) const;
    // The symbol under the key Parent & "." & Prefix & Name, or nullptr.
    Symbol* Lookup(std::string_view Parent, std::string_view Name,
                   std::string_view Prefix = {}) const;
    Symbol* LookupHashed(std::uint64_t Hash, std::string_view Parent, std::string_view Prefix,
                         std::string_view Name) const;
    std::size_t FindSlot(std::uint64_t Hash, std::string_view Parent, std::string_view Prefix,
                         std::string_view Name) const;
    // The hashes of a key text, worked out once for the index and the filters of names.
    struct KeyHashes {
        std::uint64_t Key = 0;   // of the whole key, as a lookup hashes it
        std::uint64_t Name = 0;  // of the name part (after the first ".")
        std::uint64_t Base = 0;  // of the name part without its "W_" / "B_"
        bool IsView = false;     // the name part starts with "W_" or "B_"
        bool InProgram = false;  // the scope part is "Program"
    };
    static KeyHashes HashKey(std::string_view Key);
    void NoteNames(const KeyHashes& Hashes);
    bool MayHaveView(std::uint64_t NameHash) const;
    bool MayHaveScopedName(std::uint64_t NameHash) const;
    void GrowIndex();
    bool AddDeclaredConstant(Compiler& C, Symbol& Sym);
    void ReportDuplicate(Compiler& C, const Symbol& Sym);

    KeyedCollection<std::unique_ptr<Symbol>> mSymbols;
    // Open-addressed index of the keys Parent & "." & Name (case-insensitive) into mSymbols. A
    // probe hashes the pieces of a key where they stand, so a lookup builds no text; the table
    // is kept at most half full.
    struct KeySlot {
        std::uint64_t Hash = 0;
        std::size_t Position = 0;  // position in mSymbols + 1; 0 for a free slot
    };
    static void Place(std::vector<KeySlot>& Slots, const KeySlot& Slot);
    std::vector<KeySlot> mKeySlots;
    std::vector<std::string> mKeys;  // the key of each symbol, by position
    // A bit per name hash: set for every name that some "Program" key gives a constant view
    // ("W_" or "B_" and the name), so most lookups skip the probe for a view.
    std::vector<std::uint64_t> mViewNames;
    // A bit per name hash: set for the name part of every key whose scope is not "Program", so
    // a lookup from inside a routine of a name no routine declares goes straight to "Program".
    std::vector<std::uint64_t> mScopedNames;
    // The texts of one field of the symbols (case-insensitive), held as an open-addressed table
    // of positions: a text is compared with the field of the symbol it points to, so the index
    // keeps no copy of it.
    struct FieldIndex {
        std::string Symbol::*Field;
        std::vector<KeySlot> Slots;
        std::size_t Used = 0;
    };
    void ClearIndex(FieldIndex& Index);
    bool IndexHas(const FieldIndex& Index, std::string_view Text) const;
    bool IndexHasHashed(const FieldIndex& Index, std::uint64_t Hash, std::string_view Text) const;
    void AddToIndex(FieldIndex& Index, std::size_t Position);
    // Storage labels in use, so two symbols never share a label.
    FieldIndex mResolvedNames{&Symbol::ResolvedName, {}, 0};
    using ParentMap =
        std::unordered_map<std::string, std::vector<std::size_t>, NoCaseHash, NoCaseEqual>;
    ParentMap mByParent;
    // The entry of mByParent the last symbol went to (nodes stay put while the map grows): the
    // symbols of one scope are mostly added one after another.
    ParentMap::value_type* mLastParent = nullptr;
    std::vector<std::size_t>& ParentList(const std::string& ParentName);
    // Names in use in any scope, so a constant (which wins every lookup of its name) never
    // hides a routine's local.
    FieldIndex mNames{&Symbol::Name, {}, 0};
    std::unordered_map<int, std::size_t> mByDeclareLine;  // first entry per declaring line
};

}  // namespace qarn
