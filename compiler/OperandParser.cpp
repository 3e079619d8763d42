// One operand of a statement, assignment, call, condition or case: resolved against the symbol
// table, or registered as a new literal or named configuration constant, and checked against the
// class and type its place expects.
#include <optional>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/OperandLiterals.h"
#include "compiler/SourceLine.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

void ReportKindMismatch(Compiler& C, SourceLine& Line, int Class, int Type, std::string_view Text,
                        int FoundClass, int FoundType)
{
    C.Errors.ReportTypeMismatch(Line, Class, Type, std::string(Text), FoundClass, FoundType);
}

// A constant may stand where a variable is read, and a named constant where a literal is.
bool ConstantAccepted(int Class, int FoundClass)
{
    return (Class == ecVariable && (FoundClass == ecNamedConstant || FoundClass == ecLiteral)) ||
           (Class == ecLiteral && FoundClass == ecNamedConstant);
}

// The element of an operand the symbol table already holds, made in E (an empty element).
void FromSymbol(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                eElementClass Class, bool IsSource, eElementType Type, Symbol& Sym, LineElement& E)
{
    E.ElementName = Sym.ResolvedName;  // shares the symbol's text
    E.ElementUse = Use;
    if (Sym.SymbolClass == Class) {
        if (!Text.empty() && Text[0] == '%') {  // the scratch words serve every type
            E.ElementClass = Class;
            E.ElementType = Type;
        } else if (Sym.SymbolType == Type || Type == etUntyped) {
            E.ElementClass = Class;
            E.ElementType = Sym.SymbolType;
        } else if (Sym.SymbolType == etUntyped) {
            E.ElementClass = Class;
            E.ElementType = Type;
            Sym.SymbolType = Type;
        } else {
            ReportKindMismatch(C, Line, Class, Type, Text, Sym.SymbolClass, Sym.SymbolType);
        }
        return;
    }
    // A DataTable is only ever a variable: no constant can stand for one.
    if (!IsSource || Type == etDataTable || !ConstantAccepted(Class, Sym.SymbolClass)) {
        ReportKindMismatch(C, Line, Class, Type, Text, Sym.SymbolClass, Sym.SymbolType);
        return;
    }
    E.ElementClass = ecLiteral;
    if (Type == etUntyped) return;
    if (ValueFitsType(Type, Sym.DefaultValue(), C.Host)) {
        E.ElementType = Type;
        E.ElementClass = Sym.SymbolClass;
        E.ElementValue = Sym.DefaultValue();
        Sym.SymbolType = Type;
    } else {
        C.ReportError(msgValueOutOfRange, &Line, std::string(Text));
    }
}

// Registers the constant of a literal or configuration constant element of type Type (or the
// call element's symbol, which the table refuses) so that later uses find it.
void RegisterConstant(Compiler& C, const LineElement& E, int Type)
{
    if (E.ElementClass == ecLiteral || E.ElementClass == ecNamedConstant) {
        // Spelled differently each time (a quoted or hexadecimal literal), an operand is not
        // found under its own text, so it comes here on every use.
        C.Symbols.AddConstantValue(std::string(E.ElementName.str()), E.ElementValue, Type);
        return;
    }
    Symbol S;
    S.Name = E.ElementName.str();
    S.SymbolClass = E.ElementClass;
    S.ParentName = C.Symbols.ProgramScopeText();
    S.SetDefaultValue(E.ElementValue);
    S.SymbolScope = ssGlobal;
    S.SymbolType = Type;
    C.Symbols.AddSymbol(C, std::move(S));
}

// The element of an operand met for the first time: a literal or a configuration constant, which
// is registered in the table so that later uses find it. The element is made in Result (an
// empty element), which stays empty when none can be made.
void FromLiteral(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                 eElementClass Class, eElementType Type, bool MustBeVariable, LineElement& Result)
{
    std::string text(Text);
    std::optional<LineElement> parsed = ParseConstantOperand(C, text, Line);
    if (!parsed) return;
    LineElement& E = *parsed;
    // A target, a selector or a DataTable must be a variable: a constant there would be
    // overwritten or misread on the controller.
    if (MustBeVariable || Type == etDataTable) {
        ReportKindMismatch(C, Line, Class, Type, Text, E.ElementClass, E.ElementType);
        return;
    }

    bool made = true;
    int symbolType = E.ElementType;
    if (Type != etUntyped) {
        if (ValueFitsType(Type, E.ElementValue, C.Host)) {
            symbolType = Type;
        } else {
            C.ReportError(msgValueOutOfRange, &Line, std::string(Text));
            made = false;
        }
    }
    RegisterConstant(C, E, symbolType);
    if (!made) return;
    Result = std::move(E);
    if (Type != etUntyped) Result.ElementType = static_cast<std::int16_t>(Type);
    Result.ElementUse = static_cast<std::int16_t>(Use);
    // The same view FindSymbol gives the operand on its next use.
    const bool byteView = Result.ElementType == etByte || Result.ElementType == etBoolean;
    Result.ElementName = SharedText::Intern(JoinTwo(byteView ? "B_" : "W_", Result.ElementName));
}

// A constant whose value needs a word has no byte view, so a byte lookup misses it; it is then
// a value out of range, not an unknown name.
bool IsWordOnlyConstant(Compiler& C, std::string_view Text, int Type)
{
    if (Type != etByte && Type != etBoolean) return false;
    const Symbol* word = C.Symbols.FindSymbol(Text, kProgramScope, etWord);
    return word && word->SymbolClass == ecNamedConstant && !word->IsHighByte;
}

// The operand's element is made in Out (an empty element), which stays empty when none can be
// made.
void ParseOperandChecked(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                         eElementClass Class, bool IsSource, eElementType Type, bool MustBeVariable,
                         LineElement& Out)
{
    if (MustBeVariable) IsSource = false;
    if (IsConstantViewName(Text)) {
        // The compiler's own constant labels: taken as an operand, one would be retyped and
        // laid out anew, changing the value every other use of the constant reads.
        C.ReportError(msgConstantViewOperand, &Line, std::string(Text));
        return;
    }
    if (Symbol* sym = C.Symbols.FindSymbol(Text, Line.ParentName, Type)) {
        FromSymbol(C, Text, Line, Use, Class, IsSource, Type, *sym, Out);
        return;
    }
    if (IsWordOnlyConstant(C, Text, Type)) {  // declared, but too large for a byte
        C.ReportError(msgValueOutOfRange, &Line, std::string(Text));
        return;
    }
    FromLiteral(C, Text, Line, Use, Class, Type, MustBeVariable, Out);
}

// An output that is not read (an assignment's target) must be a variable.
bool MustBeVariable(eElementUse Use, bool IsSource)
{
    return Use == euOutput && !IsSource;
}

}  // namespace

LineElement ParseOperand(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                         eElementClass Class, bool IsSource, eElementType Type)
{
    LineElement e;
    ParseOperandChecked(C, Text, Line, Use, Class, IsSource, Type, MustBeVariable(Use, IsSource),
                        e);
    return e;
}

LineElement& AddOperand(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                        eElementClass Class, bool IsSource, eElementType Type)
{
    LineElement& e = Line.GetAllElements().emplace_back();
    ParseOperandChecked(C, Text, Line, Use, Class, IsSource, Type, MustBeVariable(Use, IsSource),
                        e);
    return e;
}

LineElement& AddVariableOperand(Compiler& C, std::string_view Text, SourceLine& Line,
                                eElementUse Use, eElementType Type)
{
    LineElement& e = Line.GetAllElements().emplace_back();
    ParseOperandChecked(C, Text, Line, Use, ecVariable, false, Type, true, e);
    return e;
}

}  // namespace qarn
