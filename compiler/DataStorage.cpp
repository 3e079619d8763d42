#include "compiler/DataStorage.h"

#include <algorithm>
#include <cmath>

#include "compiler/Compiler.h"
#include "compiler/DecimalDigits.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Symbol.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

bool ReadNumber(const std::string& Text, double& Number)
{
    return TryParseNumber(Text, Number);
}

// The whole number of a numeric text, rounded half to even, as its 16-bit pattern (a negative
// hexadecimal literal such as 0FFFFH arrives as -1 and is the word 255,255).
long long WholeValue(double Number)
{
    const double rounded = RoundHalfEven(Number);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return 0;
    return static_cast<long long>(rounded) & 0xFFFF;
}

std::string CharCode(char C)
{
    return std::to_string(static_cast<unsigned char>(C));
}

// FormatByteConstant of a value's text.
std::string ByteConstantText(const std::string& Text)
{
    double number = 0;
    if (ReadNumber(Text, number)) {
        // A whole number stays as written; a fraction never reaches a one-byte location as text.
        if (number == std::floor(number) && Text.find_first_of(".eE") == std::string::npos)
            return Text;
        return std::to_string(WholeValue(number));
    }
    if (Text.empty()) return "0";
    return CharCode(Text[0]);
}

// Two byte values as "high,low".
std::string BytePair(unsigned High, unsigned Low)
{
    char text[16];
    char* p = PutDecimal(text, High);
    *p++ = ',';
    p = PutDecimal(p, Low);
    return std::string(text, p);
}

// FormatWordConstant of a value's text.
std::string WordConstantText(const std::string& Text)
{
    double number = 0;
    if (ReadNumber(Text, number)) {
        const long long n = WholeValue(number);
        return BytePair(static_cast<unsigned>(n / 256), static_cast<unsigned>(n % 256));
    }
    if (Text.empty()) return "0,0";
    const unsigned char first = static_cast<unsigned char>(Text[0]);
    if (Text.size() == 1) return BytePair(0, first);
    return BytePair(first, static_cast<unsigned char>(Text[1]));
}

void AddVariable(ObjectLines& Result, const Symbol& Sym, IHost* Host)
{
    switch (Sym.SymbolType) {
        case etByte:
            Result.emplace_back().CreateVariableLocation(Sym.ResolvedName, "0", 1, "Byte Variable");
            break;
        case etWord:
            Result.emplace_back().CreateVariableLocation(Sym.ResolvedName, "0,0", 2,
                                                         "Word Variable");
            break;
        case etBoolean:
            Result.emplace_back().CreateVariableLocation(Sym.ResolvedName, "0", 1,
                                                         "Boolean Variable");
            break;
        case etDataPointer:
            Result.emplace_back().CreateVariableLocation(Sym.ResolvedName, "0,0", 2,
                                                         "DataPointer Variable");
            break;
        case etDataTable:
            AllocateDataTable(Result, Sym, Host);
            break;
        default:
            break;
    }
}

// The bytes of one item of a constant used as a DataTable: a number as one byte, or two (high
// byte first) when it does not fit one; a text as the codes of its characters.
void AppendItemBytes(std::vector<std::string>& Bytes, const std::string& Item)
{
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
void AllocateConstantTable(ObjectLines& Result, const Symbol& Sym)
{
    std::vector<std::string> bytes;
    for (const std::string& item : SplitCommaList(SafeCStr(Sym.DefaultValue())))
        AppendItemBytes(bytes, item);
    std::string label(Sym.ResolvedName.str());
    for (size_t i = 0; i < bytes.size(); ++i) {
        Result.emplace_back().CreateVariableLocation(label, bytes[i], 1, "DataTable Byte");
        label = Sym.ResolvedName + std::to_string(i + 1);
    }
}

// The comment of a constant's location: the kind and the value as written.
std::string ConstantComment(const char* Kind, const std::string& Value)
{
    std::string comment(Kind);
    comment += " Constant (";
    comment += Value;
    comment += ')';
    return comment;
}

void AddConstantLocation(ObjectLines& Result, const Symbol& Sym)
{
    const Variant& v = Sym.DefaultValue();
    switch (Sym.SymbolType) {
        case etByte:
        case etBoolean: {
            const std::string text = SafeCStr(v);
            Result.emplace_back().CreateVariableLocation(
                Sym.Name, ByteConstantText(text), 1,
                ConstantComment(Sym.SymbolType == etByte ? " Byte" : " Boolean", text));
            break;
        }
        case etWord:
        case etDataPointer: {
            const std::string text = SafeCStr(v);
            if (Sym.IsHighByte) {
                Result.emplace_back().CreateVariableLocation(Sym.Name, ByteConstantText(text), 1,
                                                             ConstantComment(" Byte", text));
            } else {
                const char* kind = Sym.SymbolType == etWord ? " Word" : " DataPointer";
                Result.emplace_back().CreateVariableLocation(Sym.Name, WordConstantText(text), 2,
                                                             ConstantComment(kind, text));
            }
            break;
        }
        case etDataTable:
            AllocateConstantTable(Result, Sym);
            break;
        default:
            break;
    }
}

}  // namespace

std::string FormatByteConstant(const Variant& V)
{
    return ByteConstantText(SafeCStr(V));
}

std::string FormatWordConstant(const Variant& V)
{
    return WordConstantText(SafeCStr(V));
}

void AllocateDataTable(ObjectLines& Result, const Symbol& Sym, IHost* Host)
{
    const std::string data = SafeCStr(Sym.DefaultValue());
    if (Trim(data).empty()) return;  // a table without data gets no location
    int counter = 0;
    std::string label(Sym.ResolvedName.str());
    for (const std::string& item : SplitCommaList(data, Host)) {
        Result.emplace_back().CreateVariableLocation(label, item, 1, "DataTable Byte");
        ++counter;
        label = Sym.ResolvedName + std::to_string(counter);
    }
}

ObjectLines AllocateDataStorage(Compiler& C)
{
    ObjectLines result;
    AppendDataStorage(C, result);
    return result;
}

void AppendDataStorage(Compiler& C, ObjectLines& Out)
{
    const std::vector<Symbol*> symbols = C.Symbols.GetAllSymbols();
    // About one location per variable and constant (tables take more; the line labels among
    // the symbols take none). Out mostly has the room already: when it has not, it grows once
    // by what is needed rather than to twice the program.
    const auto located = [](const Symbol* Sym) {
        return Sym->SymbolClass == ecVariable || Sym->SymbolClass == ecNamedConstant;
    };
    const std::size_t needed = Out.size() + static_cast<std::size_t>(std::count_if(
                                                symbols.begin(), symbols.end(), located));
    if (Out.capacity() < needed) Out.reserve(needed + needed / 16);
    for (const Symbol* sym : symbols)
        if (sym->SymbolClass == ecVariable) AddVariable(Out, *sym, C.Host);
    for (const Symbol* sym : symbols)
        if (sym->SymbolClass == ecNamedConstant) AddConstantLocation(Out, *sym);
}

}  // namespace qarn
