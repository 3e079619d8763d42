#include "compiler/LabelManager.h"

#include "compiler/Compiler.h"
#include "compiler/Symbol.h"

namespace qarn {
namespace {

// The source line a label clash is reported on: the instruction's own line, or for a data
// location the declaration of the variable that owns the storage label (none for a constant).
const SourceLine* ClashLine(Compiler& C, const ObjectLine& Line) {
  if (Line.SourceLineNo() > 0 || Line.Purpose() != olDataLocation)
    return C.GetSourceLine(Line.SourceLineNo());
  for (const Symbol* sym : C.Symbols.GetVariableSymbols())
    if (EqualsNoCase(sym->ResolvedName, Line.label())) return C.GetSourceLine(sym->DeclareLineNo);
  return nullptr;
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
  for (const ObjectLine& line : Lines) {
    if (line.label().empty()) continue;
    // A clash keeps the first address, so jumps and data references stay where they were.
    if (!mLabels.emplace(line.label(), line.Address()).second)
      C.ReportError("E25", ClashLine(C, line), line.label());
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
