// The argument table of the built-in functions: which arguments each takes (class, type and the
// allowed literal values, which are recorded but not checked) and which type its result has.
#include "compiler/FunctionArgTable.h"

#include <initializer_list>

#include "compiler/Compiler.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/TokenCode.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// One input template of a table row.
struct ArgTemplate {
    // The class the written argument must have: ecLiteral or ecVariable in the rows below.
    int Class;
    int Type;
    // Stays empty for variables; for literals it holds the listed values, numbers or text.
    std::vector<Variant> Allowed;
};

// One row: the input templates, then the result type.
struct FunctionRow {
    const char* Token;
    // In the order the arguments are written; empty for a function that takes none.
    std::vector<ArgTemplate> Inputs;
    int ResultType;
};

// Both ends are included, so Range(1, 4) gives 1, 2, 3, 4; a First above Last gives an empty list.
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
        {tkReadBattery, {}, etByte},
        {tkSetDataPointer, {Variable(etDataTable)}, etDataPointer},
        {tkReadJoystick,
         {LiteralByte(Range(1, 2)), LiteralByte({Variant("X"), Variant("Y")})},
         etByte},
        {tkReadDigitalInput, {LiteralByte(Range(1, 4))}, etByte},
        {tkReadAnalogInput, {LiteralByte(Range(1, 6))}, etByte},
        {tkReadTimedInput, {LiteralByte(Range(1, 4))}, etByte},
        {tkReadTimedInput2, {LiteralByte(Range(1, 4))}, etByte},
        {tkGetProgramNumber, {}, etByte},
        {tkReadButton, {LiteralByte(Range(1, 6))}, etByte},
        {tkReadPulseCountDigital, {LiteralByte(Range(1, 4))}, etByte},
        {tkReadPulseCountTimed, {LiteralByte(Range(1, 4))}, etByte},
        {tkConvertWord, {Variable(etWord)}, etByte},
        {tkConvertWord2, {Variable(etWord)}, etByte},
        {tkConvertByte, {Variable(etByte)}, etWord},
        {tkRandomizeByte, {}, etByte},
        {tkComplementByte, {Variable(etByte)}, etByte},
        {tkGetClockTicks, {}, etWord},
        {tkNot, {Variable(etUntyped)}, etBoolean},
        {tkReadJoystick2,
         {LiteralByte(Range(1, 2)), LiteralByte({Variant("X"), Variant("Y")})},
         etByte},
        {tkReadData, {Variable(etDataPointer)}, etUntyped},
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
    // Keeps the order of FunctionRows, since a position found by RowPosition is used as an index
    // here.
    static const auto built = [] {
        std::vector<std::vector<LineElement>> lists;
        for (const FunctionRow& row : FunctionRows()) {
            std::vector<LineElement> templates;
            for (const ArgTemplate& arg : row.Inputs)
                templates.push_back(Template(arg.Class, arg.Type, euInput, arg.Allowed));
            // The result comes last, so the tkF6 row yields two inputs and one output, and the
            // tkF1 row yields the output alone.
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
        case TokenCode(tkReceive):
        case TokenCode(tkTransmit):
        case TokenCode(tkReadInputs):
        case TokenCode(tkReadOutputs):
        case TokenCode(tkReadStatus):
            return true;
        default:
            return false;
    }
}

// The position of the row of the token with this code (TokenCode.h), or the number of rows.
std::size_t RowPosition(std::uint64_t Code)
{
    // The codes are computed once, in row order, so a lookup compares integers instead of strings.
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
        C.ReportError(msgTypeMismatch, &Line, target.ElementName);
        return {};
    }
    return {Template(ecVariable, target.ElementType, euOutput)};
}

}  // namespace

bool IsBuiltInFunctionToken(const std::string& Token)
{
    // Two or three characters with no leading zero, so "F0" and "F05" fail here. The length limit
    // also keeps the number below to two digits.
    if (Token.size() < 2 || Token.size() > 3 || UpperChar(Token[0]) != 'F' || Token[1] == '0')
        return false;
    int n = 0;
    for (std::size_t i = 1; i < Token.size(); ++i) {
        if (Token[i] < '0' || Token[i] > '9') return false;
        // "F17" gives 1, then 1 * 10 + 7 = 17.
        n = n * 10 + (Token[i] - '0');
    }
    // 18 and 19 are the gap in the numbering.
    return (n >= 1 && n <= 17) || (n >= 20 && n <= 28);
}

std::vector<LineElement> GetSystemFunctionArgs(Compiler& C, const std::string& Token,
                                               SourceLine& Line)
{
    std::vector<LineElement> scratch;
    // The result is copied into the return value before scratch is destroyed, so the caller owns
    // its list.
    return SystemFunctionArgs(C, Token, Line, scratch);
}

const std::vector<LineElement>& SystemFunctionArgs(Compiler& C, const std::string& Token,
                                                   SourceLine& Line,
                                                   std::vector<LineElement>& Scratch)
{
    Scratch.clear();
    const std::uint64_t code = TokenCode(Token);
    if (IsRefused(code)) {
        C.ReportError(msgNotAvailable, &Line);
        return Scratch;
    }
    if (code == TokenCode(tkPop)) {
        Scratch = PopTemplates(C, Line);
        return Scratch;
    }
    const std::size_t row = RowPosition(code);
    return row < RowTemplates().size() ? RowTemplates()[row] : Scratch;
}

}  // namespace qarn
