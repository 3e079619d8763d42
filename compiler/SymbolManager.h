// The symbol table of one compile: every variable, parameter, DataTable, routine, event handler,
// line label and constant, keyed by parent name and name joined with "." (case-insensitive), in
// insertion order (the data area is laid out in that order). Constants live in "Program" as a
// "W_" word view and, when they fit a byte, a "B_" byte view directly after it.
//
// Lookups are hash probes; symbols stay where they were made, so a Symbol* stays valid until the
// next InitSymbols even while more symbols are added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/NoCaseIndex.h"
#include "compiler/Symbol.h"

namespace qarn {

class Compiler;
class SourceLine;

inline constexpr char kProgramScope[] = "Program";

// Whether Parent names the global scope; scope names compare case-insensitively, like the keys.
bool IsProgramScope(std::string_view Parent);

// Whether Name begins with "W_" or "B_" (any case): the labels of the constants' two views, which
// no declaration or operand may name.
bool IsConstantViewName(std::string_view Name);

// Parent & "_" & Name: the storage label of a symbol declared in the scope Parent.
std::string ScopedLabel(std::string_view Parent, std::string_view Name);

class SymbolManager {
public:
    SymbolManager();
    ~SymbolManager();
    // The table owns its symbols' storage and hands out pointers: it is neither copied nor
    // moved.
    SymbolManager(const SymbolManager&) = delete;
    SymbolManager& operator=(const SymbolManager&) = delete;

    // The text "Program" that the symbols of "Program" share: a symbol given it costs no
    // allocation.
    const SharedText& ProgramScopeText() const { return mProgramText; }

    // A new empty table holding only the scratch words "%SysTemp" and "%SysTemp2".
    void InitSymbols();
    // Counts the tables made so far: a record taken from one table (the label table's
    // addresses) can tell whether it still belongs to the table of today.
    std::uint64_t Generation() const { return mGeneration; }

    // ParentName.Name, else Program.Name, then the constant view (B_ for TypeHint 1 or 3, else
    // W_) which, when present, wins. nullptr when nothing is found.
    Symbol* FindSymbol(std::string_view Name, std::string_view ParentName, int TypeHint = 0);
    const Symbol* FindSymbol(std::string_view Name, std::string_view ParentName,
                             int TypeHint = 0) const;

    // Adds Sym (literals and configuration constants become their constant entries). Names are
    // checked (E41, E43, E62); a name or storage label that is already taken is refused with E25
    // and the name, and so is a declared constant whose name any scope already uses. E25 stands on
    // DeclaredOn when given (a parameter's routine header), else on the declaring line.
    // True when the symbol (or its constant entries) is in the table.
    bool AddSymbol(Compiler& C, Symbol Sym, const SourceLine* DeclaredOn = nullptr);

    // AddSymbol of the label "Line" & LineNo (a word of "Program") that a block-opening line
    // jumps by.
    bool AddLineLabel(Compiler& C, int LineNo);

    // AddConstant with Name as both name and value.
    void AddLiteralConstant(const std::string& Name, int Type);
    // The "W_" & Name entry and, when Value fits a byte (or Type is a byte type), the "B_" entry.
    // A constant already registered keeps its first entries.
    void AddConstant(const std::string& Name, const std::string& Value, int Type);
    // AddConstant with the text of Value, which is only made when the constant is new.
    void AddConstantValue(const std::string& Name, const Variant& Value, int Type);

    // Name of the first entry declared on line LineNo, or "".
    std::string GetSymbolNameByDeclareLine(int LineNo) const;
    // The entries of one scope, in table order.
    std::vector<Symbol*> GetSymbolsByParent(std::string_view ParentName) const;
    // The variables (class 0), in table order: the scratch words first.
    std::vector<Symbol*> GetVariableSymbols() const;

    // Table-order access (1-based Item; nullptr outside 1..Count).
    int Count() const { return static_cast<int>(mSymbols.size()); }
    Symbol* Item(int Position) const;
    std::vector<Symbol*> GetAllSymbols() const;

private:
    // The hashes of a key, worked out once for the index, the filters of names and the field
    // indexes.
    struct KeyHashes {
        std::uint64_t Key = 0;    // of the whole key, as a lookup hashes it
        std::uint64_t Name = 0;   // of the name part (a view's "W_" / "B_" by its letter)
        std::uint64_t Base = 0;   // of the name part without its "W_" / "B_"
        std::uint64_t Plain = 0;  // HashNoCase of the symbol's Name
        std::uint64_t Scope = 0;  // HashNoCase of the symbol's ParentName
        bool IsView = false;      // the name part starts with "W_" or "B_"
        bool InProgram = false;   // the scope part is "Program"
    };
    static KeyHashes HashKeyText(std::string_view Key);
    KeyHashes HashSymbolKey(const Symbol& Sym, bool Dotted,
                            const std::uint64_t* PlainNameHash) const;
    std::uint64_t InsertScopeHash(std::string_view ParentName) const;
    // Adds under ParentName.Name and indexes it; false when the key is taken. The hashes of the
    // name and of the storage label may come from the caller.
    bool Insert(Symbol&& Sym, const std::uint64_t* PlainNameHash = nullptr,
                const std::uint64_t* ResolvedHash = nullptr);
    Symbol* FindHashed(std::string_view Name, const std::uint64_t* KnownHash,
                       std::string_view ParentName, int TypeHint) const;
    std::optional<std::uint64_t> FindScopeHash(std::string_view ParentName) const;
    Symbol* FindWordView(std::string_view Name) const;
    // The symbol under the key Parent & "." & Prefix & Name, or nullptr.
    Symbol* Lookup(std::string_view Parent, std::string_view Name,
                   std::string_view Prefix = {}) const;
    Symbol* LookupHashed(std::uint64_t Hash, std::string_view Parent, std::string_view Prefix,
                         std::string_view Name, bool PlainParent) const;
    Symbol* LookupProgram(std::uint64_t Hash, std::string_view Prefix, std::string_view Name) const;
    static bool KeyInProgram(std::string_view Parent);
    std::size_t FindSlotJoined(std::uint64_t Hash, std::string_view Parent, std::string_view Prefix,
                               std::string_view Name, bool InProgram) const;
    std::size_t FindSlot(std::uint64_t Hash, std::string_view Parent, std::string_view Prefix,
                         std::string_view Name, bool PlainParent, bool InProgram) const;
    void NoteNames(const KeyHashes& Hashes);
    bool MayHaveView(std::uint64_t NameHash) const;
    bool MayHaveScopedName(std::uint64_t NameHash) const;
    bool AddNamed(Compiler& C, Symbol&& Sym, std::uint64_t NameHash, const SourceLine* DeclaredOn);
    bool AddDeclaredConstant(Compiler& C, Symbol& Sym, const SourceLine* DeclaredOn);
    void AddNewConstant(const std::string& Name, const std::string& Value, int Type);
    void ReportDuplicate(Compiler& C, const Symbol& Sym, const SourceLine* DeclaredOn);

    // HashNoCase("Program"), worked out once (before any symbol is added).
    const std::uint64_t mProgramHash;
    // The scope text "Program" that the symbols of "Program" share.
    const SharedText mProgramText{std::string_view(kProgramScope)};
    std::uint64_t mGeneration = 0;

    // The symbols live in blocks that are kept from run to run (a Symbol* stays valid until the
    // next InitSymbols); mSymbols holds them in table order.
    static constexpr std::size_t kSymbolsPerBlock = 64;
    struct SymbolBlock;
    struct SymbolBlockFree {
        void operator()(SymbolBlock* Block) const noexcept;
    };
    std::vector<std::unique_ptr<SymbolBlock, SymbolBlockFree>> mBlocks;
    std::vector<Symbol*> mSymbols;
    Symbol* Store(Symbol&& Sym);
    // The symbol at Position, found from its block: the few block addresses stay in the cache
    // where a list of every symbol's address would not, so an index hit reads one line less.
    Symbol* At(std::size_t Position) const;
    void EndSymbols() noexcept;

    // The index of the keys Parent & "." & Name (case-insensitive) into mSymbols. A probe hashes
    // the pieces of a key where they stand and compares them with the symbol's own fields, so
    // neither a lookup nor the index builds a key text. A slot's flag tells a key in "Program".
    // The keys of "Program" have an index of their own: most lookups end there, and without the
    // routines' locals it stays small enough for the cache.
    NoCaseIndex mKeys;
    NoCaseIndex mProgramKeys;
    NoCaseIndex& Keys(bool InProgram) { return InProgram ? mProgramKeys : mKeys; }
    const NoCaseIndex& Keys(bool InProgram) const { return InProgram ? mProgramKeys : mKeys; }
    // Symbols whose scope holds a "." (only in faulty programs): their keys are compared as the
    // joined texts.
    std::size_t mDottedScopes = 0;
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
        std::string_view (*Field)(const Symbol&);
        NoCaseIndex Slots;
    };
    bool IndexHas(const FieldIndex& Index, std::string_view Text) const;
    bool IndexHasHashed(const FieldIndex& Index, std::uint64_t Hash, std::string_view Text) const;
    void AddToIndex(FieldIndex& Index, std::size_t Position, std::uint64_t Hash,
                    bool KnownAbsent = false);
    // Storage labels in use, so two symbols never share a label.
    FieldIndex mResolvedNames{[](const Symbol& S) { return S.ResolvedName.str(); }, {}};
    // Names in use in any scope, so a constant (which wins every lookup of its name) never
    // hides a routine's local. It holds the first mNamesIndexed symbols.
    FieldIndex mNames{[](const Symbol& S) { return std::string_view(S.Name); }, {}};
    std::size_t mNamesIndexed = 0;
    bool HasNameInAnyScope(std::string_view Name);

    // The scopes in the order they were made, each with the hash of its name and its symbols as a
    // chain through mNextInScope, and their index by name (compared with each one's first symbol).
    struct Scope {
        std::uint64_t Hash = 0;
        std::size_t First = 0;  // position + 1 of the scope's first symbol
        std::size_t Last = 0;   // position + 1 of its last symbol
        std::size_t Count = 0;  // its symbols
    };
    std::vector<Scope> mScopes;
    NoCaseIndex mScopeIndex;
    std::vector<std::size_t> mNextInScope;  // by position: position + 1 of the next, or 0
    // The scope the last symbol went to (its place in mScopes): the symbols of one scope are mostly
    // added one after another.
    std::size_t mLastScope = 0;
    std::size_t FindScope(std::uint64_t Hash, std::string_view ParentName) const;
    void AddToScope(std::size_t Position, std::uint64_t Hash);
    // The hash of the scope last looked up from a routine, with its text (never one with a ".").
    mutable std::string mLastFindScope;
    mutable std::uint64_t mLastFindScopeHash = 0;

    // The line labels "Line" & n are found by their number, not through the key index or the
    // index of storage labels: they are over half the symbols of a large program, and only a
    // symbol whose name or storage label has the same form can clash with one.
    std::vector<std::uint32_t> mLabelByLine;  // position + 1 by line number, 0 for none
    // The symbols that are no line label but have a name (or a view's base name) of the form
    // "Line" & digits, or a storage label of the form "Program_Line" & digits.
    std::size_t mLabelLikeSymbols = 0;
    Symbol* LabelNamed(std::string_view Name) const;
    Symbol* LabelStoredAs(std::string_view ResolvedName) const;
    Symbol* LabelOfLine(int LineNo) const;
    bool ResolvedNameTaken(std::uint64_t Hash, std::string_view ResolvedName) const;
    void NoteLabelLike(const Symbol& Sym, bool IsView);
    bool AddNumberedLabel(Compiler& C, Symbol&& Label, int LineNo, const SourceLine* DeclaredOn);

    // First entry per declaring line: position + 1 by line number (lines far out of the usual
    // range go to the map).
    std::vector<std::size_t> mByDeclareLine;
    std::unordered_map<int, std::size_t> mByFarDeclareLine;
    void NoteDeclareLine(int LineNo, std::size_t Position);
};

}  // namespace qarn
