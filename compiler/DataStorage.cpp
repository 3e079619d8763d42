#include "compiler/DataStorage.h"

#include <cmath>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Symbol.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

bool ReadNumber(const std::string& Text, double& Number) { return TryParseNumber(Text, Number); }

// The whole number of a numeric text, rounded half to even, as its 16-bit pattern (a negative
// hexadecimal literal such as 0FFFFH arrives as -1 and is the word 255,255).
long long WholeValue(double Number) {
  const double rounded = RoundHalfEven(Number);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return 0;
  return static_cast<long long>(rounded) & 0xFFFF;
}

std::string CharCode(char C) { return std::to_string(static_cast<unsigned char>(C)); }

void AddVariable(ObjectLines& Result, const Symbol& Sym, IHost* Host) {
  ObjectLine line;
  switch (Sym.SymbolType) {
    case etByte: line.CreateVariableLocation(Sym.ResolvedName, "0", 1, "Byte Variable"); break;
    case etWord: line.CreateVariableLocation(Sym.ResolvedName, "0,0", 2, "Word Variable"); break;
    case etBoolean:
      line.CreateVariableLocation(Sym.ResolvedName, "0", 1, "Boolean Variable");
      break;
    case etDataPointer:
      line.CreateVariableLocation(Sym.ResolvedName, "0,0", 2, "DataPointer Variable");
      break;
    case etDataTable: AllocateDataTable(Result, Sym, Host); return;
    default: return;
  }
  Result.push_back(std::move(line));
}

// The bytes of one item of a constant used as a DataTable: a number as one byte, or two (high
// byte first) when it does not fit one; a text as the codes of its characters.
void AppendItemBytes(std::vector<std::string>& Bytes, const std::string& Item) {
  double number = 0;
  if (ReadNumber(Item, number)) {
    const long long n = WholeValue(number);
    if (n > 255) Bytes.push_back(std::to_string(n / 256));
    Bytes.push_back(std::to_string(n % 256));
    return;
  }
  for (char c : Item) Bytes.push_back(CharCode(c));
}

// A constant that stands where a DataTable is expected is laid out like one, one location per
// byte, so every location holds exactly the byte it counts.
void AllocateConstantTable(ObjectLines& Result, const Symbol& Sym) {
  std::vector<std::string> bytes;
  for (const std::string& item : SplitCommaList(SafeCStr(Sym.DefaultValue())))
    AppendItemBytes(bytes, item);
  std::string label = Sym.ResolvedName;
  for (size_t i = 0; i < bytes.size(); ++i) {
    ObjectLine line;
    line.CreateVariableLocation(label, bytes[i], 1, "DataTable Byte");
    Result.push_back(std::move(line));
    label = Sym.ResolvedName + std::to_string(i + 1);
  }
}

void AddConstantLocation(ObjectLines& Result, const Symbol& Sym) {
  const Variant& v = Sym.DefaultValue();
  const std::string shown = " Byte Constant (" + SafeCStr(v) + ")";
  ObjectLine line;
  switch (Sym.SymbolType) {
    case etByte: line.CreateVariableLocation(Sym.Name, FormatByteConstant(v), 1, shown); break;
    case etBoolean:
      line.CreateVariableLocation(Sym.Name, FormatByteConstant(v), 1,
                                  " Boolean Constant (" + SafeCStr(v) + ")");
      break;
    case etWord:
    case etDataPointer:
      if (Sym.IsHighByte) {
        line.CreateVariableLocation(Sym.Name, FormatByteConstant(v), 1, shown);
      } else {
        const char* kind = Sym.SymbolType == etWord ? " Word" : " DataPointer";
        line.CreateVariableLocation(Sym.Name, FormatWordConstant(v), 2,
                                    std::string(kind) + " Constant (" + SafeCStr(v) + ")");
      }
      break;
    case etDataTable: AllocateConstantTable(Result, Sym); return;
    default: return;
  }
  Result.push_back(std::move(line));
}

}  // namespace

std::string FormatByteConstant(const Variant& V) {
  const std::string text = SafeCStr(V);
  double number = 0;
  if (ReadNumber(text, number)) {
    // A whole number stays as written; a fraction never reaches a one-byte location as text.
    if (number == std::floor(number) && text.find_first_of(".eE") == std::string::npos)
      return text;
    return std::to_string(WholeValue(number));
  }
  if (text.empty()) return "0";
  return CharCode(text[0]);
}

std::string FormatWordConstant(const Variant& V) {
  const std::string text = SafeCStr(V);
  double number = 0;
  if (ReadNumber(text, number)) {
    const long long n = WholeValue(number);
    return std::to_string(n / 256) + "," + std::to_string(n % 256);
  }
  if (text.empty()) return "0,0";
  if (text.size() == 1) return "0," + CharCode(text[0]);
  return CharCode(text[0]) + "," + CharCode(text[1]);
}

void AllocateDataTable(ObjectLines& Result, const Symbol& Sym, IHost* Host) {
  const std::string data = SafeCStr(Sym.DefaultValue());
  if (Trim(data).empty()) return;  // a table without data gets no location
  int counter = 0;
  std::string label = Sym.ResolvedName;
  for (const std::string& item : SplitCommaList(data, Host)) {
    ObjectLine line;
    line.CreateVariableLocation(label, item, 1, "DataTable Byte");
    Result.push_back(std::move(line));
    ++counter;
    label = Sym.ResolvedName + std::to_string(counter);
  }
}

ObjectLines AllocateDataStorage(Compiler& C) {
  ObjectLines result;
  const std::vector<Symbol*> symbols = C.Symbols.GetAllSymbols();
  result.reserve(symbols.size());  // about one location per symbol; tables take more
  for (const Symbol* sym : symbols)
    if (sym->SymbolClass == ecVariable) AddVariable(result, *sym, C.Host);
  for (const Symbol* sym : symbols)
    if (sym->SymbolClass == ecNamedConstant) AddConstantLocation(result, *sym);
  return result;
}

}  // namespace qarn
