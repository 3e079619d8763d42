#include "compiler/LabelManager.h"

#include <algorithm>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Symbol.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// Whether Label is one of the storage labels of variable Sym: its own, or for a DataTable with
// data, the label of one of its items (its resolved name followed by the item's position).
bool OwnsStorageLabel(const Symbol& Sym, const std::string& Label) {
  if (Sym.SymbolType != etDataTable) return EqualsNoCase(Sym.ResolvedName, Label);
  if (!StartsWithNoCase(Label, Sym.ResolvedName)) return false;
  const std::string data = Trim(SafeCStr(Sym.DefaultValue()));
  const size_t items =
      data.empty() ? 0 : 1 + static_cast<size_t>(std::count(data.begin(), data.end(), ','));
  if (Label.size() == Sym.ResolvedName.size()) return items > 0;
  const std::string suffix = Label.substr(Sym.ResolvedName.size());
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
const SourceLine* ClashLine(Compiler& C, const ObjectLine& Line, int Occurrence) {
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

int LabelManager::AssignAddresses(ObjectLines& Lines) {
  int total = 0;
  for (ObjectLine& line : Lines) {
    line.setAddress(std::to_string(total));
    total += line.ByteCount();
  }
  return total;
}

void LabelManager::BuildLabelTable(Compiler& C, const ObjectLines& Lines) {
  mLabels.clear();
  mBuilt = true;
  std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> clashes;  // -> later occurrences
  for (const ObjectLine& line : Lines) {
    if (line.label().empty()) continue;
    // A clash keeps the first address, so jumps and data references stay where they were.
    if (!mLabels.emplace(line.label(), line.Address()).second)
      C.ReportError("E25", ClashLine(C, line, ++clashes[line.label()]), line.label());
  }
}

void LabelManager::ResolveLabels(Compiler& C, ObjectLines& Lines) {
  BuildLabelTable(C, Lines);
  for (ObjectLine& line : Lines) {
    for (int i = 1; i <= 3; ++i)
      if (line.ArgType(i) == atAddress)
        line.setArg(i, GetLabelAddress(C, line.ArgSymbol(i), line.SourceLineNo()));
    C.Yield();
  }
}

std::string LabelManager::GetLabelAddress(Compiler& C, const std::string& Label,
                                          int SourceLineNo) {
  auto it = mLabels.find(Label);
  if (it != mLabels.end()) return it->second;
  C.ReportError("E59", SourceLineNo > 0 ? C.GetSourceLine(SourceLineNo) : nullptr, Label);
  return "";
}

std::string LabelManager::FindLabel(const std::string& Label) const {
  auto it = mLabels.find(Label);
  return it == mLabels.end() ? "" : it->second;
}

}  // namespace qarn
