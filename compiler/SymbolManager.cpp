#include "compiler/SymbolManager.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "compiler/Compiler.h"
#include "compiler/LineLabel.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/NoCaseWord.h"
#include "compiler/OperandLiterals.h"
#include "compiler/SymbolKey.h"
#include "compiler/Types.h"

namespace qarn {

using namespace symbolkey;

namespace {

Symbol ScratchWord(const char* Name, const SharedText& Program)
{
    Symbol s;
    s.Name = Name;
    s.ResolvedName = Name;
    s.SymbolClass = ecVariable;
    s.SymbolType = etWord;
    s.SymbolScope = ssGlobal;
    s.ParentName = Program;
    s.SetDefaultValue(0);
    return s;
}

Symbol ConstantEntry(std::string Name, int Type, Variant Value, bool IsHighByte,
                     const SharedText& Program)
{
    Symbol s;
    s.ResolvedName = Name;
    s.Name = std::move(Name);
    s.SymbolClass = ecNamedConstant;
    s.SymbolType = Type;
    s.SymbolScope = ssGlobal;
    s.ParentName = Program;
    s.IsHighByte = IsHighByte;
    s.SetDefaultValue(std::move(Value));
    return s;
}

// ScopedLabel as a shared text, made in one allocation.
SharedText ScopedLabelText(std::string_view Parent, std::string_view Name)
{
    char buffer[96];
    const std::size_t size = Parent.size() + 1 + Name.size();
    if (size > sizeof buffer) return SharedText(ScopedLabel(Parent, Name));
    if (!Parent.empty()) std::memcpy(buffer, Parent.data(), Parent.size());
    buffer[Parent.size()] = '_';
    if (!Name.empty()) std::memcpy(buffer + Parent.size() + 1, Name.data(), Name.size());
    return SharedText(std::string_view(buffer, size));
}

}  // namespace

bool IsConstantViewName(std::string_view Name)
{
    if (Name.size() < 2 || Name[1] != '_') return false;
    const char letter = UpperChar(Name[0]);
    return letter == 'W' || letter == 'B';
}

bool IsProgramScope(std::string_view Parent)
{
    return EqualsNoCase(Parent, kProgramScope);
}

std::string ScopedLabel(std::string_view Parent, std::string_view Name)
{
    std::string label;
    label.reserve(Parent.size() + 1 + Name.size());
    return label.append(Parent).append(1, '_').append(Name);
}

struct SymbolManager::SymbolBlock {
    alignas(Symbol) std::byte Bytes[kSymbolsPerBlock * sizeof(Symbol)];
};

void SymbolManager::SymbolBlockFree::operator()(SymbolBlock* Block) const noexcept
{
    delete Block;
}

SymbolManager::SymbolManager() : mProgramHash(HashNoCase(kProgramScope))
{
    InitSymbols();
}

SymbolManager::~SymbolManager()
{
    EndSymbols();
}

// A new symbol at the end of the table order, in the block storage.
Symbol* SymbolManager::Store(Symbol&& Sym)
{
    const std::size_t pos = mSymbols.size();
    if (pos / kSymbolsPerBlock == mBlocks.size()) {
        std::unique_ptr<SymbolBlock, SymbolBlockFree> block(new SymbolBlock);
        mBlocks.push_back(std::move(block));
    }
    mNextInScope.push_back(0);
    mSymbols.push_back(nullptr);
    if (!Sym.ParentName.SameBlock(mProgramText) && Sym.ParentName == mProgramText)
        Sym.ParentName = mProgramText;
    std::byte* block = mBlocks[pos / kSymbolsPerBlock]->Bytes;
    void* place = block + (pos % kSymbolsPerBlock) * sizeof(Symbol);
    mSymbols.back() = new (place) Symbol(std::move(Sym));
    return mSymbols.back();
}

Symbol* SymbolManager::At(std::size_t Position) const
{
    std::byte* block = mBlocks[Position / kSymbolsPerBlock]->Bytes;
    return std::launder(
        reinterpret_cast<Symbol*>(block + (Position % kSymbolsPerBlock) * sizeof(Symbol)));
}

// Ends every symbol; the blocks stay for the next run.
void SymbolManager::EndSymbols() noexcept
{
    for (Symbol* s : mSymbols) s->~Symbol();
    mSymbols.clear();
    mNextInScope.clear();
}

// The hashes of the key as HashJoined works them out on the joined text: the scope is the text
// up to the key's first ".".
SymbolManager::KeyHashes SymbolManager::HashKeyText(std::string_view Key)
{
    KeyHashes h;
    const std::size_t dot = Key.find('.');
    const std::string_view scope = Key.substr(0, dot);
    const std::string_view name =
        dot == std::string_view::npos ? std::string_view() : Key.substr(dot + 1);
    h.IsView = IsConstantViewName(name);
    h.Base = HashNoCase(h.IsView ? name.substr(2) : name);
    h.Name = h.IsView ? ViewHash(name[0], h.Base) : h.Base;
    h.Key = Combine(HashNoCase(scope), h.Name);
    h.InProgram = EqualsNoCaseWords(scope, kProgramScope);
    return h;
}

// The hashes of Sym's key; PlainNameHash, when given, is HashNoCase(Sym.Name).
SymbolManager::KeyHashes SymbolManager::HashSymbolKey(const Symbol& Sym, bool Dotted,
                                                      const std::uint64_t* PlainNameHash) const
{
    const std::string_view parent = Sym.ParentName;
    if (Dotted) {
        KeyHashes h = HashKeyText(KeyOf(parent, Sym.Name));
        h.Scope = HashNoCase(parent);
        h.Plain = HashNoCase(Sym.Name);
        return h;
    }
    KeyHashes h;
    const std::string_view name = Sym.Name;
    h.IsView = IsConstantViewName(name);
    h.Plain = PlainNameHash ? *PlainNameHash : HashNoCase(name);
    h.Base = h.IsView ? HashNoCase(name.substr(2)) : h.Plain;
    h.Name = h.IsView ? ViewHash(name[0], h.Base) : h.Base;
    h.InProgram = EqualsNoCaseWords(parent, kProgramScope);
    h.Scope = h.InProgram ? mProgramHash : InsertScopeHash(parent);
    h.Key = Combine(h.Scope, h.Name);
    return h;
}

// The hash of the scope a new symbol goes to, taken from the scope of the last one when it is
// the same.
std::uint64_t SymbolManager::InsertScopeHash(std::string_view ParentName) const
{
    if (mLastScope < mScopes.size()) {
        const Scope& last = mScopes[mLastScope];
        if (PieceEquals(mSymbols[last.First - 1]->ParentName, ParentName)) return last.Hash;
    }
    return HashNoCase(ParentName);
}

void SymbolManager::InitSymbols()
{
    EndSymbols();
    ++mGeneration;
    mKeys.Reset();
    mProgramKeys.Reset();
    mDottedScopes = 0;
    mViewNames.assign(kViewFilterBits / 64, 0);
    mScopedNames.assign(kViewFilterBits / 64, 0);
    mResolvedNames.Slots.Reset();
    mNames.Slots.Reset();
    mNamesIndexed = 0;
    mScopes.clear();
    mScopeIndex.Reset();
    mLastScope = 0;
    std::fill(mByDeclareLine.begin(), mByDeclareLine.end(), 0);
    mByFarDeclareLine.clear();
    std::fill(mLabelByLine.begin(), mLabelByLine.end(), 0);
    mLabelLikeSymbols = 0;
    Insert(ScratchWord("%SysTemp", mProgramText));
    Insert(ScratchWord("%SysTemp2", mProgramText));
}

bool SymbolManager::Insert(Symbol&& Sym, const std::uint64_t* PlainNameHash,
                           const std::uint64_t* ResolvedHash)
{
    const bool dotted = Sym.ParentName.str().find('.') != std::string_view::npos;
    const KeyHashes h = HashSymbolKey(Sym, dotted, PlainNameHash);
    NoCaseIndex& keys = Keys(h.InProgram);
    const std::size_t slot = FindSlot(h.Key, Sym.ParentName, {}, Sym.Name, !dotted, h.InProgram);
    if (!keys[slot].Free()) return false;  // the key is taken
    if (!dotted && h.InProgram && !h.IsView && LabelNamed(Sym.Name)) return false;
    const std::uint64_t resolvedHash = ResolvedHash ? *ResolvedHash
                                       : Sym.ResolvedName == Sym.Name
                                           ? h.Plain
                                           : HashNoCase(Sym.ResolvedName);
    const std::size_t pos = mSymbols.size();
    const Symbol& s = *Store(std::move(Sym));
    NoteNames(h);
    NoteLabelLike(s, h.IsView);
    keys.Fill(slot, h.Key, pos, h.InProgram);
    if (dotted) ++mDottedScopes;
    // A storage label the caller has hashed it has also looked for, and not found.
    AddToIndex(mResolvedNames, pos, resolvedHash, ResolvedHash != nullptr);
    AddToScope(pos, h.Scope);
    if (s.DeclareLineNo != 0) NoteDeclareLine(s.DeclareLineNo, pos);
    return true;
}

// The slot of the scope ParentName (Hash: of its name) in the index of the scopes.
std::size_t SymbolManager::FindScope(std::uint64_t Hash, std::string_view ParentName) const
{
    return mScopeIndex.Find(Hash, [&](const NoCaseIndex::Slot& Slot) {
        const Scope& scope = mScopes[Slot.Position() - 1];
        return scope.Hash == Hash && PieceEquals(mSymbols[scope.First - 1]->ParentName, ParentName);
    });
}

// Appends the symbol at Position to the chain of its scope (Hash: of the scope's name).
void SymbolManager::AddToScope(std::size_t Position, std::uint64_t Hash)
{
    const std::string_view parent = mSymbols[Position]->ParentName;
    std::size_t i = mLastScope;
    if (i >= mScopes.size() || mScopes[i].Hash != Hash ||
        !PieceEquals(mSymbols[mScopes[i].First - 1]->ParentName, parent)) {
        const std::size_t slot = FindScope(Hash, parent);
        if (mScopeIndex[slot].Free()) {
            i = mScopes.size();
            mScopes.push_back({Hash, Position + 1, Position + 1, 1});
            mScopeIndex.Fill(slot, Hash, i);
            mLastScope = i;
            return;
        }
        i = mScopeIndex[slot].Position() - 1;
    }
    mNextInScope[mScopes[i].Last - 1] = Position + 1;
    mScopes[i].Last = Position + 1;
    ++mScopes[i].Count;
    mLastScope = i;
}

void SymbolManager::NoteDeclareLine(int LineNo, std::size_t Position)
{
    constexpr int kNearLines = 1 << 22;
    if (LineNo <= 0 || LineNo >= kNearLines) {
        mByFarDeclareLine.emplace(LineNo, Position);
        return;
    }
    const auto at = static_cast<std::size_t>(LineNo);
    if (at >= mByDeclareLine.size())
        mByDeclareLine.resize(std::max({at + 1, 2 * mByDeclareLine.size(), std::size_t{4096}}), 0);
    if (mByDeclareLine[at] == 0) mByDeclareLine[at] = Position + 1;
}

bool SymbolManager::IndexHas(const FieldIndex& Index, std::string_view Text) const
{
    return IndexHasHashed(Index, HashNoCase(Text), Text);
}

bool SymbolManager::IndexHasHashed(const FieldIndex& Index, std::uint64_t Hash,
                                   std::string_view Text) const
{
    return !Index
                .Slots[Index.Slots.Find(Hash,
                                        [&](const NoCaseIndex::Slot& Slot) {
                                            return PieceEquals(
                                                Index.Field(*At(Slot.Position() - 1)), Text);
                                        })]
                .Free();
}

// Records the symbol at Position under its field's text (Hash: of that text), unless the text
// is already there (KnownAbsent: the caller has made sure it is not).
void SymbolManager::AddToIndex(FieldIndex& Index, std::size_t Position, std::uint64_t Hash,
                               bool KnownAbsent)
{
    if (!KnownAbsent && IndexHasHashed(Index, Hash, Index.Field(*mSymbols[Position]))) return;
    Index.Slots.Add(Hash, Position);
}

// Whether the key Parent & "." & Prefix & Name is one of "Program": the text before its first
// "." is, which tells the index it goes to.
bool SymbolManager::KeyInProgram(std::string_view Parent)
{
    return EqualsNoCaseWords(Parent.substr(0, Parent.find('.')), kProgramScope);
}

// The slot of the key Parent & "." & Prefix & Name in the index of its scope (InProgram:
// KeyInProgram(Parent)), or the free slot where it would go. PlainParent: Parent holds no ".".
std::size_t SymbolManager::FindSlot(std::uint64_t Hash, std::string_view Parent,
                                    std::string_view Prefix, std::string_view Name,
                                    bool PlainParent, bool InProgram) const
{
    if (!PlainParent || mDottedScopes != 0)
        return FindSlotJoined(Hash, Parent, Prefix, Name, InProgram);
    return Keys(InProgram).Find(Hash, [&](const NoCaseIndex::Slot& Slot) {
        return KeyMatches(*At(Slot.Position() - 1), Parent, Prefix, Name);
    });
}

// The symbol under the key "Program." & Prefix & Name, or nullptr: the scope is told by the
// slot.
Symbol* SymbolManager::LookupProgram(std::uint64_t Hash, std::string_view Prefix,
                                     std::string_view Name) const
{
    const std::size_t slot =
        mDottedScopes != 0
            ? FindSlotJoined(Hash, kProgramScope, Prefix, Name, true)
            : mProgramKeys.Find(Hash, [&](const NoCaseIndex::Slot& Slot) {
                  return Slot.Flagged() && NameMatches(At(Slot.Position() - 1)->Name, Prefix, Name);
              });
    if (!mProgramKeys[slot].Free()) return At(mProgramKeys[slot].Position() - 1);
    return Prefix.empty() ? LabelNamed(Name) : nullptr;
}

// FindSlot where a scope holds a ".".
std::size_t SymbolManager::FindSlotJoined(std::uint64_t Hash, std::string_view Parent,
                                          std::string_view Prefix, std::string_view Name,
                                          bool InProgram) const
{
    return Keys(InProgram).Find(Hash, [&](const NoCaseIndex::Slot& Slot) {
        return JoinedKeyMatches(*At(Slot.Position() - 1), Parent, Prefix, Name);
    });
}

// A key "Program." & "W_" or "B_" & base makes base a name that may have a constant view; a key
// of any other scope makes its name part one that some scope but "Program" declares.
void SymbolManager::NoteNames(const KeyHashes& Hashes)
{
    if (Hashes.InProgram) {
        if (!Hashes.IsView) return;
        const std::size_t bit = ViewBit(Hashes.Base);
        mViewNames[bit / 64] |= std::uint64_t{1} << (bit % 64);
        return;
    }
    const std::size_t bit = ViewBit(Hashes.Name);
    mScopedNames[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool SymbolManager::MayHaveView(std::uint64_t NameHash) const
{
    const std::size_t bit = ViewBit(NameHash);
    return (mViewNames[bit / 64] >> (bit % 64)) & 1;
}

bool SymbolManager::MayHaveScopedName(std::uint64_t NameHash) const
{
    const std::size_t bit = ViewBit(NameHash);
    return (mScopedNames[bit / 64] >> (bit % 64)) & 1;
}

Symbol* SymbolManager::LookupHashed(std::uint64_t Hash, std::string_view Parent,
                                    std::string_view Prefix, std::string_view Name,
                                    bool PlainParent) const
{
    const bool inProgram = KeyInProgram(Parent);
    const NoCaseIndex::Slot& slot =
        Keys(inProgram)[FindSlot(Hash, Parent, Prefix, Name, PlainParent, inProgram)];
    return slot.Free() ? nullptr : At(slot.Position() - 1);
}

Symbol* SymbolManager::Lookup(std::string_view Parent, std::string_view Name,
                              std::string_view Prefix) const
{
    return LookupHashed(KeyHash(Parent, Prefix, Name), Parent, Prefix, Name,
                        Parent.find('.') == std::string_view::npos);
}

// The "W_" view of the constant Name, or nullptr.
Symbol* SymbolManager::FindWordView(std::string_view Name) const
{
    const std::uint64_t base = HashNoCase(Name);
    if (!MayHaveView(base)) return nullptr;
    return LookupProgram(Combine(mProgramHash, ViewHash('W', base)), "W_", Name);
}

Symbol* SymbolManager::FindSymbol(std::string_view Name, std::string_view ParentName, int TypeHint)
{
    return FindHashed(Name, nullptr, ParentName, TypeHint);
}

const Symbol* SymbolManager::FindSymbol(std::string_view Name, std::string_view ParentName,
                                        int TypeHint) const
{
    return FindHashed(Name, nullptr, ParentName, TypeHint);
}

// The hash of a scope a lookup comes from; the last one is remembered, as the lines of one
// routine are parsed one after another. Empty when the scope holds a ".".
std::optional<std::uint64_t> SymbolManager::FindScopeHash(std::string_view ParentName) const
{
    if (!mLastFindScope.empty() && PieceEquals(mLastFindScope, ParentName))
        return mLastFindScopeHash;
    if (ParentName.find('.') != std::string_view::npos) return std::nullopt;
    mLastFindScope.assign(ParentName);
    mLastFindScopeHash = HashNoCase(ParentName);
    return mLastFindScopeHash;
}

// FindSymbol; KnownHash, when given, is the hash of Name's name part (NamePartHash).
Symbol* SymbolManager::FindHashed(std::string_view Name, const std::uint64_t* KnownHash,
                                  std::string_view ParentName, int TypeHint) const
{
    // For a name that is no view nameHash is its plain hash, which the filters of names use too.
    const std::uint64_t nameHash = KnownHash ? *KnownHash : NamePartHash(Name);
    // A constant's view wins over every other symbol of its name, so it is looked for first: a
    // literal or named constant, met again, is found with one probe.
    if (!IsConstantViewName(Name) && MayHaveView(nameHash)) {
        std::string_view view = (TypeHint == etByte || TypeHint == etBoolean) ? "B_" : "W_";
        // nameHash is HashNoCase(Name) here: Name is no view name.
        const std::uint64_t viewHash = Combine(mProgramHash, ViewHash(view[0], nameHash));
        if (Symbol* constant = LookupProgram(viewHash, view, Name)) return constant;
    }
    const bool inProgram = EqualsNoCaseWords(ParentName, kProgramScope);
    Symbol* result = nullptr;
    if (inProgram) {
        // "Program" holds no "."
    } else if (MayHaveScopedName(nameHash)) {  // else no scope but "Program" has the name
        if (const std::optional<std::uint64_t> scope = FindScopeHash(ParentName))
            result = LookupHashed(Combine(*scope, nameHash), ParentName, {}, Name, true);
        else
            result = Lookup(ParentName, Name);
    } else if (ParentName.find('.') != std::string_view::npos) {
        // The filter knows the name parts of whole keys only, and a "." in the scope moves the
        // split of its key.
        result = Lookup(ParentName, Name);
    }
    return result ? result : LookupProgram(Combine(mProgramHash, nameHash), {}, Name);
}

// Whether a symbol of any scope has the name Name. The index of names is brought up to date
// here, as only declared constants ask.
bool SymbolManager::HasNameInAnyScope(std::string_view Name)
{
    for (; mNamesIndexed < mSymbols.size(); ++mNamesIndexed)
        AddToIndex(mNames, mNamesIndexed, HashNoCase(mSymbols[mNamesIndexed]->Name));
    return IndexHas(mNames, Name);
}

void SymbolManager::ReportDuplicate(Compiler& C, const Symbol& Sym, const SourceLine* DeclaredOn)
{
    if (!DeclaredOn) DeclaredOn = C.GetSourceLine(Sym.DeclareLineNo);
    C.ReportError(msgDuplicateName, DeclaredOn, Sym.Name);
}

// A constant declared by the program (not a literal or configuration constant met as an
// operand) obeys the name rules and may not repeat a name in sight, nor the name of any
// routine's local: the constant would take that variable's place inside its routine.
bool SymbolManager::AddDeclaredConstant(Compiler& C, Symbol& Sym, const SourceLine* DeclaredOn)
{
    if (!IsValidSymbolName(C, Sym.Name, nullptr)) return false;
    if (FindSymbol(Sym.Name, Sym.ParentName, 0) || HasNameInAnyScope(Sym.Name)) {
        ReportDuplicate(C, Sym, DeclaredOn);
        return false;
    }
    AddConstant(Sym.Name, SafeCStr(Sym.DefaultValue()), Sym.SymbolType);
    return true;
}

bool SymbolManager::AddSymbol(Compiler& C, Symbol Sym, const SourceLine* DeclaredOn)
{
    if (Sym.SymbolClass == ecNamedConstant && Sym.DeclareLineNo != 0)
        return AddDeclaredConstant(C, Sym, DeclaredOn);
    if (Sym.SymbolClass == ecLiteral || Sym.SymbolClass == ecNamedConstant) {
        AddConstantValue(Sym.Name, Sym.DefaultValue(), Sym.SymbolType);
        return true;
    }
    if (!IsValidSymbolName(C, Sym.Name, nullptr)) return false;
    // A valid name is no view name: its name-part hash is its plain hash.
    const std::uint64_t nameHash = HashNoCase(Sym.Name);
    return AddNamed(C, std::move(Sym), nameHash, DeclaredOn);
}

// AddSymbol of a symbol with a valid name (NameHash: its hash): refused with E25 when its key or
// its storage label is taken.
bool SymbolManager::AddNamed(Compiler& C, Symbol&& Sym, std::uint64_t NameHash,
                             const SourceLine* DeclaredOn)
{
    if (FindHashed(Sym.Name, &NameHash, Sym.ParentName, 0)) {
        ReportDuplicate(C, Sym, DeclaredOn);
        return false;
    }
    const bool ownLabel = Sym.SymbolClass == ecRoutine || Sym.SymbolClass == ecEventHandler;
    if (ownLabel)
        Sym.ResolvedName = Sym.Name;
    else
        Sym.ResolvedName = ScopedLabelText(Sym.ParentName, Sym.Name);
    const std::uint64_t resolvedHash = ownLabel ? NameHash : HashNoCase(Sym.ResolvedName);
    if (ResolvedNameTaken(resolvedHash, Sym.ResolvedName)) {
        ReportDuplicate(C, Sym, DeclaredOn);
        return false;
    }
    return Insert(std::move(Sym), &NameHash, &resolvedHash);
}

// The label belongs to the line that opens its block: a clash is reported there.
bool SymbolManager::AddLineLabel(Compiler& C, int LineNo)
{
    Symbol label;
    label.Name = LineLabelText(LineNo).str();
    label.SymbolClass = ecLineLabel;
    label.SymbolType = etWord;
    label.ParentName = mProgramText;
    label.SymbolScope = ssGlobal;
    const SourceLine* line = C.GetSourceLine(LineNo);
    if (LineNo < 0) return AddSymbol(C, std::move(label), line);
    if (LineNo < kLabelLines) return AddNumberedLabel(C, std::move(label), LineNo, line);
    // "Line" and digits make a valid name.
    const std::uint64_t nameHash = HashNoCase(label.Name);
    return AddNamed(C, std::move(label), nameHash, line);
}

// A line label of a number below kLabelLines goes to the list by number; it is looked for in
// the indexes only when some other symbol has a name or storage label of its form.
bool SymbolManager::AddNumberedLabel(Compiler& C, Symbol&& Label, int LineNo,
                                     const SourceLine* DeclaredOn)
{
    Label.ResolvedName = ScopedLabelText(Label.ParentName, Label.Name);
    bool taken = LabelOfLine(LineNo) != nullptr;
    if (!taken && mLabelLikeSymbols != 0)
        taken = FindSymbol(Label.Name, Label.ParentName) ||
                ResolvedNameTaken(HashNoCase(Label.ResolvedName), Label.ResolvedName);
    if (taken) {
        ReportDuplicate(C, Label, DeclaredOn);
        return false;
    }
    const std::size_t pos = mSymbols.size();
    const Symbol& s = *Store(std::move(Label));
    const auto at = static_cast<std::size_t>(LineNo);
    if (at >= mLabelByLine.size())
        mLabelByLine.resize(std::max({at + 1, 2 * mLabelByLine.size(), std::size_t{4096}}), 0);
    mLabelByLine[at] = static_cast<std::uint32_t>(pos + 1);
    AddToScope(pos, mProgramHash);
    if (s.DeclareLineNo != 0) NoteDeclareLine(s.DeclareLineNo, pos);
    return true;
}

Symbol* SymbolManager::LabelOfLine(int LineNo) const
{
    const auto at = static_cast<std::size_t>(LineNo);
    if (LineNo < 0 || at >= mLabelByLine.size() || mLabelByLine[at] == 0) return nullptr;
    return At(mLabelByLine[at] - 1);
}

// The line label whose name is Name ("Line" & n, any case), or nullptr.
Symbol* SymbolManager::LabelNamed(std::string_view Name) const
{
    if (Name.size() < 5 || UpperChar(Name[0]) != 'L') return nullptr;  // the common miss
    return LabelOfLine(LabelNumber(Name, "Line"));
}

// The line label whose storage label is ResolvedName ("Program_Line" & n, any case), or nullptr.
Symbol* SymbolManager::LabelStoredAs(std::string_view ResolvedName) const
{
    return LabelOfLine(LabelNumber(ResolvedName, "Program_Line"));
}

bool SymbolManager::ResolvedNameTaken(std::uint64_t Hash, std::string_view ResolvedName) const
{
    return IndexHasHashed(mResolvedNames, Hash, ResolvedName) || LabelStoredAs(ResolvedName);
}

// Counts Sym (no line label of the list) when a line label could clash with it.
void SymbolManager::NoteLabelLike(const Symbol& Sym, bool IsView)
{
    const std::string_view name = IsView ? std::string_view(Sym.Name).substr(2) : Sym.Name;
    if (HasLabelForm(name, "Line") || HasLabelForm(Sym.ResolvedName, "Program_Line"))
        ++mLabelLikeSymbols;
}

void SymbolManager::AddLiteralConstant(const std::string& Name, int Type)
{
    AddConstant(Name, Name, Type);
}

void SymbolManager::AddConstant(const std::string& Name, const std::string& Value, int Type)
{
    if (FindWordView(Name)) return;
    AddNewConstant(Name, Value, Type);
}

// The entries of a constant that has none yet.
void SymbolManager::AddConstantValue(const std::string& Name, const Variant& Value, int Type)
{
    // A constant met again keeps its first entries: its value is not even formatted.
    if (FindWordView(Name)) return;
    AddNewConstant(Name, SafeCStr(Value), Type);
}

void SymbolManager::AddNewConstant(const std::string& Name, const std::string& Value, int Type)
{
    std::string wordName = JoinTwo("W_", Name);
    bool wordType = Type == etUntyped || Type == etWord || Type == etDataPointer;
    std::string probe = Value;
    if (wordType && !CheckValueBounds(etByte, probe)) {
        Insert(ConstantEntry(std::move(wordName), etWord, Value, false, mProgramText));
        return;
    }
    Insert(ConstantEntry(std::move(wordName), wordType ? etByte : etWord, 0, true, mProgramText));
    Insert(ConstantEntry(JoinTwo("B_", Name), etByte, Value, false, mProgramText));
}

std::string SymbolManager::GetSymbolNameByDeclareLine(int LineNo) const
{
    if (LineNo > 0 && static_cast<std::size_t>(LineNo) < mByDeclareLine.size()) {
        const std::size_t pos = mByDeclareLine[static_cast<std::size_t>(LineNo)];
        return pos == 0 ? std::string() : mSymbols[pos - 1]->Name;
    }
    auto it = mByFarDeclareLine.find(LineNo);
    return it == mByFarDeclareLine.end() ? std::string() : mSymbols[it->second]->Name;
}

std::vector<Symbol*> SymbolManager::GetSymbolsByParent(std::string_view ParentName) const
{
    std::vector<Symbol*> result;
    const NoCaseIndex::Slot& slot = mScopeIndex[FindScope(HashNoCase(ParentName), ParentName)];
    if (slot.Free()) return result;
    const Scope& scope = mScopes[slot.Position() - 1];
    result.reserve(scope.Count);
    for (std::size_t pos = scope.First; pos != 0; pos = mNextInScope[pos - 1])
        result.push_back(mSymbols[pos - 1]);
    return result;
}

std::vector<Symbol*> SymbolManager::GetVariableSymbols() const
{
    std::vector<Symbol*> result;
    for (Symbol* s : mSymbols)
        if (s->SymbolClass == ecVariable) result.push_back(s);
    return result;
}

Symbol* SymbolManager::Item(int Position) const
{
    if (Position < 1 || Position > Count()) return nullptr;
    return mSymbols[static_cast<std::size_t>(Position - 1)];
}

std::vector<Symbol*> SymbolManager::GetAllSymbols() const
{
    return mSymbols;
}

}  // namespace qarn
