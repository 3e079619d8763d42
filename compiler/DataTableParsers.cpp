// DataTable contents: the header's initial values, data lines and fill lines, collected into the
// table symbol's DefaultValue as one comma-separated list of decimal byte values.
#include <algorithm>
#include <cctype>
#include <string>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/OperandLiterals.h"
#include "compiler/SourceLine.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

constexpr int kMaxFillCount = 20000;

// The table being filled; a counted "E64" when it is not a DataTable of the program.
Symbol* CurrentDataTable(Compiler& C, SourceLine& Line)
{
    Symbol* table = C.Symbols.FindSymbol(C.gCurrentDataTable, kProgramScope, 0);
    if (table && table->SymbolClass == ecVariable && table->SymbolType == etDataTable) return table;
    C.MsgBox("Compiler error. DataTable Data encountered for unknown Data Table");
    C.ReportError(msgUnknownName, &Line, C.gCurrentDataTable);
    return nullptr;
}

// All DataTables together may hold no more than the controller can address. A fill line may add
// 20000 bytes, so without this bound a program within the load bounds could make billions.
constexpr std::size_t kMaxDataTableBytes = 65536;

// Appends Values (comma-separated byte values) to Table; the line that would take the tables
// beyond their bound reports "E76" once, and no more data is taken after it.
void AppendValues(Compiler& C, Symbol& Table, const std::string& Values, SourceLine& Line)
{
    if (Values.empty()) return;  // nothing survived: no empty item enters the table
    if (C.gDataTableBytes > kMaxDataTableBytes) return;  // already reported
    const std::size_t items =
        1 + static_cast<std::size_t>(std::count(Values.begin(), Values.end(), ','));
    if (C.gDataTableBytes + items > kMaxDataTableBytes) {
        C.ReportError(msgDataTablesTooLarge, &Line);
        C.gDataTableBytes = kMaxDataTableBytes + 1;
        return;
    }
    C.gDataTableBytes += items;
    Table.AppendDefaultText(Values, ",");
}

// The number a text begins with, blanks within it ignored; 0 when it begins with none.
double LeadingNumber(const std::string& Text)
{
    std::string s;
    for (char c : Text)
        if (c != ' ' && c != '\t') s += c;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == '.')) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    double number = 0;
    return TryParseNumber(s.substr(0, i), number) ? number : 0;
}

}  // namespace

bool ParseDataTableHeader(Compiler& C, const std::string& ArgText, SourceLine& Line,
                          std::string& Name, std::string& Rest)
{
    SplitFirstToken(ArgText, Name, Rest);
    if (Name.empty()) {
        C.ReportError(msgSyntaxError, &Line);
        return false;
    }
    C.gCurrentDataTable = Name;
    return true;
}

void ParseDataTableStart(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string name, rest;
    if (!ParseDataTableHeader(C, ArgText, Line, name, rest) || rest.empty()) return;
    std::string word, data;
    SplitFirstToken(rest, word, data);
    if (!TokenIs(C.Commands.GetCommandToken(word), tkEquals)) {
        C.ReportError(msgAssignmentExpected, &Line);
        return;
    }
    AppendDataTableValues(C, data, Line);
}

void AppendDataTableValues(Compiler& C, const std::string& Text, SourceLine& Line)
{
    Symbol* table = CurrentDataTable(C, Line);
    if (!table) return;
    AppendValues(C, *table, ParseDataList(C, Text, Line), Line);
}

void ParseDataTableFill(Compiler& C, const std::string& CountText, SourceLine& Line)
{
    const int state = C.gStateStack.empty() ? 0 : C.gStateStack.back();
    if (state != 1) {
        C.ReportError(msgSyntaxError, &Line);
        return;
    }
    Symbol* table = CurrentDataTable(C, Line);
    if (!table) return;
    const double n = LeadingNumber(CountText);
    if (n < 1) {
        C.ReportError(msgSyntaxError, &Line);
        return;
    }
    if (n > kMaxFillCount) {
        C.ReportError(msgValueOutOfRange, &Line);
        return;
    }
    const int count = static_cast<int>(RoundHalfEven(n));
    std::string zeros;
    zeros.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) zeros += i == 0 ? "0" : ",0";
    AppendValues(C, *table, zeros, Line);
}

namespace {

std::vector<const Symbol*> EmptyDataTables(const Compiler& C)
{
    std::vector<const Symbol*> empty;
    for (const Symbol* sym : C.Symbols.GetVariableSymbols())
        if (sym->SymbolType == etDataTable && Trim(SafeCStr(sym->DefaultValue())).empty())
            empty.push_back(sym);
    return empty;
}

const Symbol* TableNamedBy(const std::vector<const Symbol*>& Tables, const LineElement& E)
{
    if (E.ElementClass != ecVariable || E.ElementType != etDataTable) return nullptr;
    for (const Symbol* table : Tables)
        if (EqualsNoCase(table->ResolvedName, E.ElementName)) return table;
    return nullptr;
}

}  // namespace

void ReportUsesOfEmptyDataTables(Compiler& C)
{
    const std::vector<const Symbol*> empty = EmptyDataTables(C);
    if (empty.empty()) return;
    for (const auto& line : C.gSourceLines)
        for (const LineElement& e : static_cast<const SourceLine&>(*line).GetAllElements())
            if (const Symbol* table = TableNamedBy(empty, e))
                C.ReportError(msgDataTableWithoutData, line.get(), table->Name);
}

}  // namespace qarn
