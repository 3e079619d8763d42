/*
 * Splits a declaration's argument text into a name and a rest, builds a Symbol from the name,
 * checks the rest and hands the symbol to C.Symbols. Variables, constants and DataPointers take
 * their parent from the line and their scope from the compile state, while DataTables, routines
 * and handlers are placed in the program scope. A routine header also collects its parameters and
 * then its return value as elements on the line. A bad initial or constant value is reported, yet
 * the symbol is still added.
 */
#include "compiler/DeclarationParsers.h"

#include "compiler/BlockStructure.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/OperandLiterals.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

bool InsideRoutineOrHandler(const Compiler& C)
{
    int state = GetCompileState(C);
    return state == csRoutine || state == csEvent;
}

// A symbol of a variable-like declaration with the scope, parent and declaring line of Line.
Symbol DeclaredSymbol(Compiler& C, std::string_view Name, int Type, int Class, SourceLine& Line)
{
    // Besides filling the symbol this marks Line itself as local when the compile state is a
    // routine or handler, so symbol and line agree on the scope. Outside of both, the two scopes
    // keep the values they had.
    Symbol s;
    s.Name = Name;
    s.SymbolType = Type;
    s.SymbolClass = Class;
    s.ParentName = Line.ParentName;
    s.DeclareLineNo = Line.LineNumber;
    if (InsideRoutineOrHandler(C)) {
        s.SymbolScope = ssLocal;
        Line.Scope = ssLocal;
    }
    return s;
}

// A symbol of the global scope declared on Line (DataTables, routines, handlers).
Symbol GlobalSymbol(std::string_view Name, int Type, int Class, const SourceLine& Line)
{
    // Ignores the compile state and the parent of Line: CurrentDataTable looks a table up under
    // kProgramScope, so a DataTable stored with another parent would not be found when its data
    // arrives.
    Symbol s;
    s.Name = Name;
    s.SymbolType = Type;
    s.SymbolClass = Class;
    s.ParentName = kProgramScope;
    s.DeclareLineNo = Line.LineNumber;
    return s;
}

// The initial value of a variable of Type written after "=" (ValueText), checked against the
// type. Sets Sym's default value, or reports E24.
void TakeInitialValue(Compiler& C, std::string ValueText, int Type, Symbol& Sym, SourceLine& Line)
{
    // Noted from the text as written, because the last step can't tell from value alone: a value
    // of the single character 7 is stored as the code 55 when it was quoted and as the text 7 when
    // it was not.
    bool quoted = !ValueText.empty() && ValueText.front() == '"';
    std::optional<LineElement> e = ParseConstantOperand(C, ValueText, Line);
    if (!e || e->ElementClass == ecRoutine) {  // unknown word, command, or a value with "("
        C.ReportError(msgTypeMismatch, &Line);
        return;
    }
    // A named constant contributes its own value, so the bounds check sees that value and not the
    // constant's name.
    std::string value = e->ElementClass == ecNamedConstant ? SafeCStr(e->ElementValue) : ValueText;
    if (!CheckValueBounds(Type, value, C.Host)) {
        C.ReportError(msgTypeMismatch, &Line);
        return;
    }
    if (quoted && value.size() == 1)  // a quoted character stands for its code
        Sym.SetDefaultValue(static_cast<int>(static_cast<unsigned char>(value[0])));
    else
        Sym.SetDefaultValue(value);
}

void DeclareVariable(Compiler& C, const std::string& ArgText, SourceLine& Line, int Type)
{
    std::string_view name, rest;
    SplitFirstToken(ArgText, name, rest);
    Symbol sym = DeclaredSymbol(C, name, Type, ecVariable, Line);
    // The three cases are no text after the name, text that begins with "=", and other text. The
    // name and rest are views into ArgText, which must outlive their use here.
    if (rest.empty())
        C.ReportError(msgNoInitialValue, &Line);
    else if (rest.front() == '=')
        TakeInitialValue(C, Trim(rest.substr(1)), Type, sym, Line);
    else
        C.ReportError(msgSyntaxError, &Line);
    C.Symbols.AddSymbol(C, std::move(sym));
}

// A hexadecimal constant value as decimal text; "" after E64 or E53.
std::string HexConstantValue(Compiler& C, const std::string& Value, SourceLine& Line)
{
    // The empty result can stand for failure since the text of a number has at least one digit. A
    // negative number keeps its minus sign: WordConstantText later masks -1 to 65535 and writes it
    // as "255,255".
    long number = 0;
    switch (ReadHexLiteral(Value, number)) {
        case HexLiteral::Ok:
            return std::to_string(number);
        case HexLiteral::NotHex:
            C.ReportError(msgUnknownName, &Line, Value);
            break;
        case HexLiteral::TooBig:
            C.ReportError(msgValueOutOfRange, &Line, Value);
            break;
    }
    return "";
}

void TakeConstantValue(Compiler& C, std::string Value, Symbol& Sym, SourceLine& Line)
{
    // The hexadecimal form is tested while any quotes are still on the text, so this has to stay
    // ahead of StripQuotes.
    if (IsHexLiteralForm(Value)) {
        Value = HexConstantValue(C, Value, Line);
        if (Value.empty()) return;
    }
    Value = StripQuotes(Value);
    if (Value.empty()) {
        C.ReportError(msgUnexpectedText, &Line);
        return;
    }
    // The check gets a copy, so Value is stored as it stands whatever the check does to its
    // argument. Unlike in TakeInitialValue, a value out of bounds is reported and still becomes
    // the default value.
    std::string probe = Value;
    if (!CheckValueBounds(etWord, probe, C.Host)) C.ReportError(msgValueOutOfRange, &Line);
    Sym.SetDefaultValue(Value);
}

int ReturnType(const Compiler& C, const std::string& Word)
{
    // The order of this table is part of the result: the index plus one is returned as the type
    // number, so tkReturnsBoolean at index 2 gives 3. Entries must stay in step with the type
    // constants.
    static constexpr const char* kTokens[] = {tkReturnsByte, tkReturnsWord, tkReturnsBoolean,
                                              tkReturnsDataPointer};
    for (int i = 0; i < 4; ++i) {
        std::string keyword = C.Commands.GetCommandText(kTokens[i]);
        // The whole of Word must equal the keyword, so further text after a return type makes it
        // untyped. A command without a text is skipped, as it would match an empty Word.
        if (!keyword.empty() && EqualsNoCase(Word, keyword)) return i + 1;
    }
    return etUntyped;
}

// Expects a command token, not the word from the source; DeclareParameter translates the word
// first.
int ParameterType(const std::string& Token)
{
    if (TokenIs(Token, tkParamByte)) return etByte;
    if (TokenIs(Token, tkParamWord)) return etWord;
    if (TokenIs(Token, tkParamBoolean)) return etBoolean;
    if (TokenIs(Token, tkParamDataPointer)) return etDataPointer;
    return etUntyped;
}

// The parameter list of a routine header (Rest: the text after the name's "("); Rest becomes
// the text after the list.
void DeclareParameterList(Compiler& C, std::string& Rest, SourceLine& Line)
{
    // Rest must not be empty, as its first character is read below. A ")" at position 0 is an
    // empty list, and ") X" leaves "X" in Rest. At position 1 there is just one character before
    // it, too short for a name and a type, so that is reported like a missing ")".
    std::size_t close = Rest.find(')');
    if (close == std::string::npos || close <= 1) {
        if (Rest.front() != ')')
            C.ReportError(msgMisplacedParen, &Line);
        else
            Rest = Trim(Rest.substr(1));
        return;
    }
    std::string list, after;
    SplitFirstToken(Rest, list, after, ")");
    Rest = Trim(after);
    for (const std::string& item : SplitCommaList(list, C.Host)) DeclareParameter(C, item, Line);
}

// A routine or handler is a scope of its own: the name of the global scope (in any letter case)
// would make its locals globals and its entry the main block's. Reports E68 when Name is it.
bool RefusedScopeName(Compiler& C, const std::string& Name, SourceLine& Line)
{
    if (!IsProgramScope(Name)) return false;
    C.ReportError(msgScopeNameTaken, &Line, Name);
    return true;
}

void DeclareReturnElement(Compiler& C, const std::string& Name, const std::string& Rest,
                          SourceLine& Line)
{
    // The return value goes under the routine's own name, as an output. An unknown type is
    // reported, and the element is still added as untyped.
    LineElement ret;
    ret.ElementName = SharedText::Intern(Name);
    ret.ElementClass = ecVariable;
    ret.ElementUse = euOutput;
    ret.ElementType = ReturnType(C, Rest);
    if (ret.ElementType == etUntyped) C.ReportError(msgUnknownReturnType, &Line, Rest);
    Line.AddElement(std::move(ret));
}

}  // namespace

void DeclareByteVariable(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    DeclareVariable(C, ArgText, Line, etByte);
}

void DeclareWordVariable(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    DeclareVariable(C, ArgText, Line, etWord);
}

void DeclareBooleanVariable(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    DeclareVariable(C, ArgText, Line, etBoolean);
}

void DeclareConstant(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string_view name, rest;
    SplitFirstToken(ArgText, name, rest);
    // A constant starts out untyped; AddConstantLocation creates no location for a symbol that
    // still has this type.
    Symbol sym = DeclaredSymbol(C, name, etUntyped, ecNamedConstant, Line);
    if (rest.empty())
        C.ReportError(msgConstantWithoutValue, &Line);
    else if (rest.front() != '=')
        C.ReportError(msgSyntaxError, &Line);
    else
        TakeConstantValue(C, Trim(rest.substr(1)), sym, Line);
    C.Symbols.AddSymbol(C, std::move(sym));
}

void DeclareDataTable(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string name, rest;
    // Makes the table the current one as well. The rest is not read here: ParseDataTableStart
    // takes the values, and it needs the symbol added below, or CurrentDataTable reports an
    // unknown name.
    if (!ParseDataTableHeader(C, ArgText, Line, name, rest)) return;
    C.Symbols.AddSymbol(C, GlobalSymbol(name, etDataTable, ecVariable, Line));
}

void DeclareDataPointer(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string_view name, rest;
    SplitFirstToken(ArgText, name, rest);
    Symbol sym = DeclaredSymbol(C, name, etDataPointer, ecVariable, Line);
    // A DataPointer takes no initial value; text after the name is reported and dropped, and the
    // symbol is added without it.
    if (!rest.empty()) C.ReportError(msgDataPointerWithValue, &Line);
    C.Symbols.AddSymbol(C, std::move(sym));
}

void DeclareRoutine(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string name, rest;
    SplitFirstToken(ArgText, name, rest);
    // Has to come before the parameter list: DeclareParameter builds its label and its symbol's
    // parent from Line.ParentName.
    Line.ParentName = name;
    SetCurrentParent(C, name);
    const bool refused = RefusedScopeName(C, name, Line);
    if (rest.empty()) {
        C.ReportError(msgSyntaxError, &Line);
    } else {
        DeclareParameterList(C, rest, Line);
        if (!rest.empty()) DeclareReturnElement(C, name, rest, Line);
    }
    // The symbol stays untyped even for a routine with a return value, whose type is held by the
    // return element on Line. A refused name holds back just this symbol.
    if (!refused) C.Symbols.AddSymbol(C, GlobalSymbol(name, etUntyped, ecRoutine, Line));
}

bool DeclareParameter(Compiler& C, const std::string& ParamText, SourceLine& Line)
{
    std::string_view name, typeWord;
    SplitFirstToken(ParamText, name, typeWord);
    int type = ParameterType(C.Commands.GetCommandToken(typeWord));
    // Leaves before the element and the symbol are made, so a parameter of unknown type appears
    // neither on the header nor in the table.
    if (type == etUntyped) {
        C.ReportError(msgUnknownParameterType, &Line);
        return false;
    }
    LineElement param;
    param.ElementName = SharedText::Intern(ScopedLabel(Line.ParentName, name));
    param.ElementClass = ecVariable;
    param.ElementUse = euInput;
    param.ElementType = type;
    Symbol sym;
    sym.Name = name;
    sym.SymbolType = type;
    sym.SymbolClass = ecVariable;
    // With gCompilerOption set the parameter is global in scope, but its parent is still the
    // routine.
    sym.SymbolScope = C.gCompilerOption ? ssGlobal : ssLocal;
    sym.ParentName = Line.ParentName;
    // A parameter has no declaring line of its own: it belongs to its routine's header.
    bool added = C.Symbols.AddSymbol(C, std::move(sym), &Line);
    // Added whatever AddSymbol returned, so the header keeps its parameter count and order even
    // when the symbol was refused.
    Line.AddElement(std::move(param));
    return added;
}

void DeclareEvent(Compiler& C, const std::string& ArgText, SourceLine& Line)
{
    std::string name, rest;
    SplitFirstToken(ArgText, name, rest);
    Line.ParentName = name;
    SetCurrentParent(C, name);
    const bool refused = RefusedScopeName(C, name, Line);
    // The split has taken the "(", so an empty pair of parentheses leaves exactly ")". Anything
    // else is reported, and the handler is declared all the same.
    if (rest != ")") C.ReportError(msgEventWithParameters, &Line);
    if (!refused) C.Symbols.AddSymbol(C, GlobalSymbol(name, etUntyped, ecEventHandler, Line));
}

}  // namespace qarn
