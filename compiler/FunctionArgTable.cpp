// The argument table of the built-in functions: which arguments each takes (class, type and the
// allowed literal values, which are recorded but not checked) and which type its result has.
#include "compiler/FunctionArgTable.h"

#include <initializer_list>

#include "compiler/Compiler.h"
#include "compiler/SourceLine.h"
#include "compiler/TokenCode.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// One input template of a table row.
struct ArgTemplate {
    int Class;
    int Type;
    std::vector<Variant> Allowed;
};

// One row: the input templates, then the result type.
struct FunctionRow {
    const char* Token;
    std::vector<ArgTemplate> Inputs;
    int ResultType;
};

std::vector<Variant> Range(int First, int Last)
{
    std::vector<Variant> values;
    for (int v = First; v <= Last; ++v) values.emplace_back(v);
    return values;
}

ArgTemplate LiteralByte(std::vector<Variant> Allowed)
{
    return {ecLiteral, etByte, std::move(Allowed)};
}
ArgTemplate Variable(int Type)
{
    return {ecVariable, Type, {}};
}

const std::vector<FunctionRow>& FunctionRows()
{
    static const std::vector<FunctionRow> rows = {
        {tkF1, {}, etByte},
        {tkF4, {Variable(etDataTable)}, etDataPointer},
        {tkF6, {LiteralByte(Range(1, 2)), LiteralByte({Variant("X"), Variant("Y")})}, etByte},
        {tkF7, {LiteralByte(Range(1, 4))}, etByte},
        {tkF8, {LiteralByte(Range(1, 6))}, etByte},
        {tkF9, {LiteralByte(Range(1, 4))}, etByte},
        {tkF10, {LiteralByte(Range(1, 4))}, etByte},
        {tkF11, {}, etByte},
        {tkF12, {LiteralByte(Range(1, 6))}, etByte},
        {tkF13, {LiteralByte(Range(1, 4))}, etByte},
        {tkF14, {LiteralByte(Range(1, 4))}, etByte},
        {tkF15, {Variable(etWord)}, etByte},
        {tkF16, {Variable(etWord)}, etByte},
        {tkF17, {Variable(etByte)}, etWord},
        {tkF20, {}, etByte},
        {tkF21, {Variable(etByte)}, etByte},
        {tkF22, {}, etWord},
        {tkF23, {Variable(etUntyped)}, etBoolean},
        {tkF27, {LiteralByte(Range(1, 2)), LiteralByte({Variant("X"), Variant("Y")})}, etByte},
        {tkF28, {Variable(etDataPointer)}, etUntyped},
    };
    return rows;
}

LineElement Template(int Class, int Type, int Use, std::vector<Variant> Allowed = {})
{
    LineElement t;
    t.SetClassTypeUse(Class, Type, Use, std::move(Allowed));
    return t;
}

// The templates of every row, inputs then result, built once: they are the same for every call.
const std::vector<std::vector<LineElement>>& RowTemplates()
{
    static const auto built = [] {
        std::vector<std::vector<LineElement>> lists;
        for (const FunctionRow& row : FunctionRows()) {
            std::vector<LineElement> templates;
            for (const ArgTemplate& arg : row.Inputs)
                templates.push_back(Template(arg.Class, arg.Type, euInput, arg.Allowed));
            templates.push_back(Template(ecVariable, row.ResultType, euOutput));
            lists.push_back(std::move(templates));
        }
        return lists;
    }();
    return built;
}

bool IsRefused(std::uint64_t Code)
{
    switch (Code) {
        case TokenCode(tkF2):
        case TokenCode(tkF3):
        case TokenCode(tkF24):
        case TokenCode(tkF25):
        case TokenCode(tkF26):
            return true;
        default:
            return false;
    }
}

// The position of the row of the token with this code (TokenCode.h), or the number of rows.
std::size_t RowPosition(std::uint64_t Code)
{
    static const std::vector<std::uint64_t> codes = [] {
        std::vector<std::uint64_t> all;
        for (const FunctionRow& row : FunctionRows()) all.push_back(TokenCode(row.Token));
        return all;
    }();
    std::size_t i = 0;
    while (i < codes.size() && codes[i] != Code) ++i;
    return i;
}

// POP takes the type of the variable it pops into.
std::vector<LineElement> PopTemplates(Compiler& C, SourceLine& Line)
{
    const LineElement& target = Line.GetElement(ecVariable, euOutput, etAnyType);
    if (target.ElementType < etByte || target.ElementType > etDataPointer) {
        C.ReportError("E24", &Line, target.ElementName);
        return {};
    }
    return {Template(ecVariable, target.ElementType, euOutput)};
}

}  // namespace

bool IsBuiltInFunctionToken(const std::string& Token)
{
    if (Token.size() < 2 || Token.size() > 3 || UpperChar(Token[0]) != 'F' || Token[1] == '0')
        return false;
    int n = 0;
    for (std::size_t i = 1; i < Token.size(); ++i) {
        if (Token[i] < '0' || Token[i] > '9') return false;
        n = n * 10 + (Token[i] - '0');
    }
    return (n >= 1 && n <= 17) || (n >= 20 && n <= 28);
}

std::vector<LineElement> GetSystemFunctionArgs(Compiler& C, const std::string& Token,
                                               SourceLine& Line)
{
    std::vector<LineElement> scratch;
    return SystemFunctionArgs(C, Token, Line, scratch);
}

const std::vector<LineElement>& SystemFunctionArgs(Compiler& C, const std::string& Token,
                                                   SourceLine& Line,
                                                   std::vector<LineElement>& Scratch)
{
    Scratch.clear();
    const std::uint64_t code = TokenCode(Token);
    if (IsRefused(code)) {
        C.ReportError("E39", &Line);
        return Scratch;
    }
    if (code == TokenCode(tkF5)) {
        Scratch = PopTemplates(C, Line);
        return Scratch;
    }
    const std::size_t row = RowPosition(code);
    return row < RowTemplates().size() ? RowTemplates()[row] : Scratch;
}

}  // namespace qarn
