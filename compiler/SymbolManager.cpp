#include "compiler/SymbolManager.h"

#include <cstring>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/NoCaseWord.h"
#include "compiler/OperandLiterals.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

std::string KeyOf(std::string_view Parent, std::string_view Name)
{
    std::string key(Parent);
    key += '.';
    key += Name;
    return key;
}

bool IsConstantViewName(std::string_view Name)
{
    if (Name.size() < 2 || Name[1] != '_') return false;
    const char letter = UpperChar(Name[0]);
    return letter == 'W' || letter == 'B';
}

constexpr std::uint64_t kHashBasis = 1469598103934665603ull;

// The last 1 to 7 bytes of Piece, from Pos on, as one word with the missing bytes zero.
std::uint64_t LoadTail(std::string_view Piece, std::size_t Pos)
{
    const std::size_t count = Piece.size() - Pos;
    if (Piece.size() >= 8)  // the word that ends with the text, without the bytes already read
        return LoadWord(Piece.data() + Piece.size() - 8) >> (8 * (8 - count));
    return LoadShort(Piece.data() + Pos, count);
}

// Spreads every bit of H over all bits of the result (the low bits choose the table slot).
std::uint64_t Mix(std::uint64_t H)
{
    H ^= H >> 33;
    H *= 0xFF51AFD7ED558CCDull;
    H ^= H >> 33;
    H *= 0xC4CEB9FE1A85EC53ull;
    return H ^ (H >> 33);
}

// A case-insensitive hash of Text, eight bytes at a step.
std::uint64_t HashPiece(std::string_view Piece)
{
    std::uint64_t h = kHashBasis ^ Piece.size();
    std::size_t i = 0;
    for (; i + 8 <= Piece.size(); i += 8)
        h = (h ^ UpperWord(LoadWord(Piece.data() + i))) * 0x9E3779B97F4A7C15ull;
    if (i < Piece.size()) h = (h ^ UpperWord(LoadTail(Piece, i))) * 0x9E3779B97F4A7C15ull;
    return Mix(h);
}

// The hash of a constant view's name part: its "W_" or "B_" (by the letter) and the hash of the
// base name, so a view name is hashed alike whether written out or given as prefix and base.
std::uint64_t ViewHash(char PrefixLetter, std::uint64_t BaseHash)
{
    return Mix(BaseHash ^ (static_cast<std::uint64_t>(UpperChar(PrefixLetter)) << 56));
}

// The hash of the name part of a key (the text after the scope's ".").
std::uint64_t NamePartHash(std::string_view Name)
{
    if (IsConstantViewName(Name)) return ViewHash(Name[0], HashPiece(Name.substr(2)));
    return HashPiece(Name);
}

std::uint64_t Combine(std::uint64_t Scope, std::uint64_t Rest)
{
    return (Scope * 0x9E3779B97F4A7C15ull) ^ Rest;
}

// The hash of a key text: the part before its first "." (the scope) and the part after it are
// hashed apart and combined, so a lookup hashes a scope and a name once for several probes.
std::uint64_t HashJoined(std::string_view Key)
{
    const std::size_t dot = Key.find('.');
    if (dot == std::string_view::npos) return Combine(HashPiece(Key), NamePartHash({}));
    return Combine(HashPiece(Key.substr(0, dot)), NamePartHash(Key.substr(dot + 1)));
}

// The hash of the key Parent & "." & Prefix & Name.
std::uint64_t KeyHash(std::string_view Parent, std::string_view Prefix, std::string_view Name)
{
    if (Parent.find('.') == std::string_view::npos) {
        if (Prefix.empty()) return Combine(HashPiece(Parent), NamePartHash(Name));
        if (Prefix.size() == 2 && IsConstantViewName(Prefix))
            return Combine(HashPiece(Parent), ViewHash(Prefix[0], HashPiece(Name)));
    }
    std::string key(Parent);
    key.append(".").append(Prefix).append(Name);
    return HashJoined(key);
}

bool PieceEquals(std::string_view Key, std::string_view Piece)
{
    return EqualsNoCaseWords(Key, Piece);
}

// Key (a joined key text) equals Parent & "." & Prefix & Name, case-insensitively.
bool KeyEquals(std::string_view Key, std::string_view Parent, std::string_view Prefix,
               std::string_view Name)
{
    if (Key.size() != Parent.size() + 1 + Prefix.size() + Name.size()) return false;
    const char* at = Key.data();
    if (!PieceEquals({at, Parent.size()}, Parent)) return false;
    at += Parent.size();
    if (*at++ != '.') return false;
    if (!Prefix.empty() && !PieceEquals({at, Prefix.size()}, Prefix)) return false;
    at += Prefix.size();
    return PieceEquals({at, Name.size()}, Name);
}

// The bit of a name in the filter of names that have a constant view.
constexpr std::size_t kViewFilterBits = 1u << 16;
std::size_t ViewBit(std::uint64_t NameHash) { return NameHash & (kViewFilterBits - 1); }

Symbol ScratchWord(const char* Name)
{
    Symbol s;
    s.Name = Name;
    s.ResolvedName = Name;
    s.SymbolClass = ecVariable;
    s.SymbolType = etWord;
    s.SymbolScope = ssGlobal;
    s.ParentName = kProgramScope;
    s.SetDefaultValue(0);
    return s;
}

Symbol ConstantEntry(std::string Name, int Type, Variant Value, bool IsHighByte)
{
    Symbol s;
    s.ResolvedName = Name;
    s.Name = std::move(Name);
    s.SymbolClass = ecNamedConstant;
    s.SymbolType = Type;
    s.SymbolScope = ssGlobal;
    s.ParentName = kProgramScope;
    s.IsHighByte = IsHighByte;
    s.SetDefaultValue(std::move(Value));
    return s;
}

}  // namespace

SymbolManager::SymbolManager() { InitSymbols(); }

SymbolManager::KeyHashes SymbolManager::HashKey(std::string_view Key)
{
    KeyHashes h;
    const std::size_t dot = Key.find('.');
    const std::string_view scope = Key.substr(0, dot);
    const std::string_view name =
        dot == std::string_view::npos ? std::string_view() : Key.substr(dot + 1);
    h.IsView = IsConstantViewName(name);
    h.Base = HashPiece(h.IsView ? name.substr(2) : name);
    h.Name = h.IsView ? ViewHash(name[0], h.Base) : h.Base;
    h.Key = Combine(HashPiece(scope), h.Name);
    h.InProgram = EqualsNoCaseWords(scope, kProgramScope);
    return h;
}

void SymbolManager::InitSymbols()
{
    mSymbols.Clear();
    mKeySlots.assign(64, KeySlot{});
    mKeys.clear();
    mViewNames.assign(kViewFilterBits / 64, 0);
    mScopedNames.assign(kViewFilterBits / 64, 0);
    ClearIndex(mResolvedNames);
    mByParent.clear();
    mLastParent = nullptr;
    mByDeclareLine.clear();
    ClearIndex(mNames);
    Insert(ScratchWord("%SysTemp"));
    Insert(ScratchWord("%SysTemp2"));
}

bool SymbolManager::Insert(Symbol Sym)
{
    std::string key = KeyOf(Sym.ParentName, Sym.Name);
    const KeyHashes hashes = HashKey(key);
    std::size_t slot = FindSlot(hashes.Key, Sym.ParentName, {}, Sym.Name);
    if (mKeySlots[slot].Position != 0) return false;  // the key is taken
    std::size_t pos = mSymbols.size();
    NoteNames(hashes);
    mKeys.push_back(std::move(key));
    mKeySlots[slot] = {hashes.Key, pos + 1};
    auto owned = std::make_unique<Symbol>(std::move(Sym));
    const Symbol& s = *owned;
    mSymbols.Add(std::move(owned));
    if (2 * mSymbols.size() > mKeySlots.size()) GrowIndex();
    AddToIndex(mResolvedNames, pos);
    ParentList(s.ParentName).push_back(pos);
    AddToIndex(mNames, pos);
    if (s.DeclareLineNo != 0) mByDeclareLine.emplace(s.DeclareLineNo, pos);
    return true;
}

std::vector<std::size_t>& SymbolManager::ParentList(const std::string& ParentName)
{
    if (!mLastParent || !EqualsNoCaseWords(mLastParent->first, ParentName))
        mLastParent = &*mByParent.try_emplace(ParentName).first;
    return mLastParent->second;
}

void SymbolManager::ClearIndex(FieldIndex& Index)
{
    Index.Slots.assign(64, KeySlot{});
    Index.Used = 0;
}

bool SymbolManager::IndexHas(const FieldIndex& Index, std::string_view Text) const
{
    return IndexHasHashed(Index, HashPiece(Text), Text);
}

bool SymbolManager::IndexHasHashed(const FieldIndex& Index, std::uint64_t Hash,
                                   std::string_view Text) const
{
    const std::size_t mask = Index.Slots.size() - 1;
    for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
        const KeySlot& slot = Index.Slots[i];
        if (slot.Position == 0) return false;
        if (slot.Hash == Hash && PieceEquals((*mSymbols[slot.Position - 1]).*Index.Field, Text))
            return true;
    }
}

// Records the symbol at Position under its field's text, unless the text is already there.
void SymbolManager::AddToIndex(FieldIndex& Index, std::size_t Position)
{
    const std::string& text = (*mSymbols[Position]).*Index.Field;
    const std::uint64_t hash = HashPiece(text);
    if (IndexHasHashed(Index, hash, text)) return;
    if (2 * (Index.Used + 1) > Index.Slots.size()) {
        std::vector<KeySlot> old(2 * Index.Slots.size());
        old.swap(Index.Slots);
        for (const KeySlot& slot : old)
            if (slot.Position != 0) Place(Index.Slots, slot);
    }
    Place(Index.Slots, {hash, Position + 1});
    ++Index.Used;
}

std::size_t SymbolManager::FindSlot(std::uint64_t Hash, std::string_view Parent,
                                    std::string_view Prefix, std::string_view Name) const
{
    const std::size_t mask = mKeySlots.size() - 1;
    for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
        const KeySlot& slot = mKeySlots[i];
        if (slot.Position == 0) return i;
        if (slot.Hash == Hash && KeyEquals(mKeys[slot.Position - 1], Parent, Prefix, Name))
            return i;
    }
}

void SymbolManager::Place(std::vector<KeySlot>& Slots, const KeySlot& Slot)
{
    const std::size_t mask = Slots.size() - 1;
    std::size_t i = Slot.Hash & mask;
    while (Slots[i].Position != 0) i = (i + 1) & mask;
    Slots[i] = Slot;
}

void SymbolManager::GrowIndex()
{
    std::vector<KeySlot> old(2 * mKeySlots.size());
    old.swap(mKeySlots);
    for (const KeySlot& slot : old)
        if (slot.Position != 0) Place(mKeySlots, slot);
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
                                    std::string_view Prefix, std::string_view Name) const
{
    const KeySlot& slot = mKeySlots[FindSlot(Hash, Parent, Prefix, Name)];
    return slot.Position == 0 ? nullptr : mSymbols[slot.Position - 1].get();
}

Symbol* SymbolManager::Lookup(std::string_view Parent, std::string_view Name,
                              std::string_view Prefix) const
{
    return LookupHashed(KeyHash(Parent, Prefix, Name), Parent, Prefix, Name);
}

Symbol* SymbolManager::FindSymbol(std::string_view Name, std::string_view ParentName,
                                  int TypeHint)
{
    return FindImpl(Name, ParentName, TypeHint);
}

const Symbol* SymbolManager::FindSymbol(std::string_view Name, std::string_view ParentName,
                                        int TypeHint) const
{
    return FindImpl(Name, ParentName, TypeHint);
}

Symbol* SymbolManager::FindImpl(std::string_view Name, std::string_view ParentName,
                                int TypeHint) const
{
    // The name and the scopes are hashed once for the (up to) three probes.
    static const std::uint64_t programHash = HashPiece(kProgramScope);
    // For a name that is no view this is its plain hash, which the filters of names use too.
    const std::uint64_t nameHash = NamePartHash(Name);
    const bool inProgram = EqualsNoCaseWords(ParentName, kProgramScope);
    Symbol* result = nullptr;
    if (inProgram)  // "Program" holds no "."
        result = LookupHashed(Combine(programHash, nameHash), kProgramScope, {}, Name);
    else if (ParentName.find('.') != std::string_view::npos)
        result = Lookup(ParentName, Name);
    else if (MayHaveScopedName(nameHash))  // else no scope but "Program" has the name
        result = LookupHashed(Combine(HashPiece(ParentName), nameHash), ParentName, {}, Name);
    if (!result && !inProgram)
        result = LookupHashed(Combine(programHash, nameHash), kProgramScope, {}, Name);
    if (!IsConstantViewName(Name) && MayHaveView(nameHash)) {
        std::string_view view = (TypeHint == etByte || TypeHint == etBoolean) ? "B_" : "W_";
        // nameHash is HashPiece(Name) here: Name is no view name.
        const std::uint64_t viewHash = Combine(programHash, ViewHash(view[0], nameHash));
        if (Symbol* constant = LookupHashed(viewHash, kProgramScope, view, Name)) result = constant;
    }
    return result;
}

void SymbolManager::ReportDuplicate(Compiler& C, const Symbol& Sym)
{
    C.ReportError("E25", C.GetSourceLine(Sym.DeclareLineNo));
}

// A constant declared by the program (not a literal or configuration constant met as an
// operand) obeys the name rules and may not repeat a name in sight, nor the name of any
// routine's local: the constant would take that variable's place inside its routine.
bool SymbolManager::AddDeclaredConstant(Compiler& C, Symbol& Sym)
{
    if (!IsValidSymbolName(C, Sym.Name, nullptr)) return false;
    if (FindSymbol(Sym.Name, Sym.ParentName, 0) || IndexHas(mNames, Sym.Name)) {
        ReportDuplicate(C, Sym);
        return false;
    }
    AddConstant(Sym.Name, SafeCStr(Sym.DefaultValue()), Sym.SymbolType);
    return true;
}

bool SymbolManager::AddSymbol(Compiler& C, Symbol Sym)
{
    if (Sym.SymbolClass == ecNamedConstant && Sym.DeclareLineNo != 0)
        return AddDeclaredConstant(C, Sym);
    if (Sym.SymbolClass == ecLiteral || Sym.SymbolClass == ecNamedConstant) {
        AddConstant(Sym.Name, SafeCStr(Sym.DefaultValue()), Sym.SymbolType);
        return true;
    }
    if (!IsValidSymbolName(C, Sym.Name, nullptr)) return false;
    if (FindSymbol(Sym.Name, Sym.ParentName, 0)) {
        ReportDuplicate(C, Sym);
        return false;
    }
    bool ownLabel = Sym.SymbolClass == ecRoutine || Sym.SymbolClass == ecEventHandler;
    Sym.ResolvedName = ownLabel ? Sym.Name : Sym.ParentName + "_" + Sym.Name;
    if (IndexHas(mResolvedNames, Sym.ResolvedName)) {
        ReportDuplicate(C, Sym);
        return false;
    }
    return Insert(std::move(Sym));
}

void SymbolManager::AddLiteralConstant(const std::string& Name, int Type)
{
    AddConstant(Name, Name, Type);
}

void SymbolManager::AddConstant(const std::string& Name, const std::string& Value, int Type)
{
    std::string wordName = "W_" + Name;
    if (Lookup(kProgramScope, Name, "W_")) return;
    bool wordType = Type == etUntyped || Type == etWord || Type == etDataPointer;
    std::string probe = Value;
    if (wordType && !CheckValueBounds(etByte, probe)) {
        Insert(ConstantEntry(wordName, etWord, Value, false));
        return;
    }
    Insert(ConstantEntry(wordName, wordType ? etByte : etWord, 0, true));
    Insert(ConstantEntry("B_" + Name, etByte, Value, false));
}

std::string SymbolManager::GetSymbolNameByDeclareLine(int LineNo) const
{
    auto it = mByDeclareLine.find(LineNo);
    return it == mByDeclareLine.end() ? std::string() : mSymbols[it->second]->Name;
}

std::vector<Symbol*> SymbolManager::GetSymbolsByParent(std::string_view ParentName) const
{
    std::vector<Symbol*> result;
    auto it = mByParent.find(ParentName);
    if (it == mByParent.end()) return result;
    result.reserve(it->second.size());
    for (std::size_t pos : it->second) result.push_back(mSymbols[pos].get());
    return result;
}

std::vector<Symbol*> SymbolManager::GetVariableSymbols() const
{
    std::vector<Symbol*> result;
    for (const auto& s : mSymbols)
        if (s->SymbolClass == ecVariable) result.push_back(s.get());
    return result;
}

Symbol* SymbolManager::Item(int Position) const
{
    if (Position < 1 || Position > mSymbols.Count()) return nullptr;
    return mSymbols[static_cast<std::size_t>(Position - 1)].get();
}

std::vector<Symbol*> SymbolManager::GetAllSymbols() const
{
    std::vector<Symbol*> result;
    result.reserve(mSymbols.size());
    for (const auto& s : mSymbols) result.push_back(s.get());
    return result;
}

}  // namespace qarn
