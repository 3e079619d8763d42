#include "compiler/LabelManager.h"

#include <algorithm>
#include <unordered_map>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/NoCase.h"
#include "compiler/Symbol.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// Whether Label is one of the storage labels of variable Sym: its own, or for a DataTable with
// data, the label of one of its items (its resolved name followed by the item's position).
bool OwnsStorageLabel(const Symbol& Sym, std::string_view Label)
{
    if (Sym.SymbolType != etDataTable) return EqualsNoCase(Sym.ResolvedName, Label);
    if (!StartsWithNoCase(Label, Sym.ResolvedName)) return false;
    const std::string data = Trim(SafeCStr(Sym.DefaultValue()));
    const size_t items =
        data.empty() ? 0 : 1 + static_cast<size_t>(std::count(data.begin(), data.end(), ','));
    if (Label.size() == Sym.ResolvedName.size()) return items > 0;
    const std::string_view suffix = Label.substr(Sym.ResolvedName.size());
    if (suffix.empty() || suffix.size() > 9 || suffix[0] == '0') return false;
    size_t position = 0;
    for (char c : suffix) {
        if (c < '0' || c > '9') return false;
        position = position * 10 + static_cast<size_t>(c - '0');
    }
    return position < items;
}

// The source line a label clash is reported on: the instruction's own line, or for a data
// location the declaration of the variable that owns it. Data is laid out in declaration order,
// so the Occurrence-th location under a label (0 the first) belongs to the Occurrence-th owner.
const SourceLine* ClashLine(Compiler& C, const ObjectLine& Line, int Occurrence)
{
    if (Line.SourceLineNo() > 0 || Line.Purpose() != olDataLocation)
        return C.GetSourceLine(Line.SourceLineNo());
    const Symbol* owner = nullptr;
    int found = 0;
    for (const Symbol* sym : C.Symbols.GetVariableSymbols()) {
        if (!OwnsStorageLabel(*sym, Line.label())) continue;
        owner = sym;
        if (found++ == Occurrence) break;
    }
    return owner ? C.GetSourceLine(owner->DeclareLineNo) : nullptr;  // none for a constant
}

}  // namespace

namespace {

std::string AddressText(int Address)
{
    return Address < 0 ? std::string() : std::to_string(Address);
}

}  // namespace

int LabelManager::AssignAddresses(ObjectLines& Lines)
{
    SharedText::ForgetInterned();  // code generation is over: its recent texts are not needed
    int total = 0;
    for (ObjectLine& line : Lines) {
        line.setAddress(total);
        total += line.ByteCount();
    }
    return total;
}

void LabelManager::BuildLabelTable(Compiler& C, const ObjectLines& Lines)
{
    mLabels.Clear();
    mBuilt = true;
    mSymbolGeneration = C.Symbols.Generation();
    // Room for about one label in eight lines, what programs have, so that the table seldom grows
    // and the lines are gone through only once.
    mLabels.Reserve(Lines.size() / 8);
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> clashes;  // -> later occurrences
    for (const ObjectLine& line : Lines) {
        if (line.label().empty()) continue;
        // A clash keeps the first address, so jumps and data references stay where they were.
        if (!mLabels.Insert(line.LabelText(), line.HasAddress() ? line.AddressValue() : -1)) {
            const std::string label(line.label());
            C.ReportError(msgDuplicateName, ClashLine(C, line, ++clashes[label]), label);
        }
    }
}

void LabelManager::ResolveLabels(Compiler& C, ObjectLines& Lines)
{
    BuildLabelTable(C, Lines);
    const auto resolve = [&](ObjectLine& Line, int Index) {
        const int* address = LookUp(C, Line.ArgSymbolText(Index), Line.SourceLineNo());
        if (address && *address >= 0)
            Line.setArg(Index, *address);
        else
            Line.setArg(Index, std::string_view());
    };
    for (ObjectLine& line : Lines) {
        if (line.Arg1Type() == atAddress) resolve(line, 1);
        if (line.Arg2Type() == atAddress) resolve(line, 2);
        if (line.Arg3Type() == atAddress) resolve(line, 3);
        C.Yield();
    }
}

const int* LabelManager::LookUp(Compiler& C, const SharedText& Label, int SourceLineNo)
{
    const int* address = mLabels.Find(Label);
    if (!address) Missing(C, Label, SourceLineNo);
    return address;
}

const int* LabelManager::LookUp(Compiler& C, const std::string& Label, int SourceLineNo)
{
    const int* address = mLabels.Find(std::string_view(Label));
    if (!address) Missing(C, Label, SourceLineNo);
    return address;
}

void LabelManager::Missing(Compiler& C, const std::string& Label, int SourceLineNo)
{
    C.ReportError(msgLabelNotFound, SourceLineNo > 0 ? C.GetSourceLine(SourceLineNo) : nullptr,
                  Label);
}

void LabelManager::Missing(Compiler& C, const SharedText& Label, int SourceLineNo)
{
    Missing(C, std::string(Label.str()), SourceLineNo);
}

std::string LabelManager::GetLabelAddress(Compiler& C, const std::string& Label, int SourceLineNo)
{
    const int* address = LookUp(C, Label, SourceLineNo);
    return address ? AddressText(*address) : "";
}

std::string LabelManager::FindLabel(std::string_view Label) const
{
    const int* address = mLabels.Find(Label);
    return address ? AddressText(*address) : "";
}

}  // namespace qarn
