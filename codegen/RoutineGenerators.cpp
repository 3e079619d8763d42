#include "codegen/RoutineGenerators.h"

#include <vector>

#include "codegen/ObjectLineBuilder.h"
#include "compiler/MessageCodes.h"
#include "compiler/OperandLiterals.h"
#include "compiler/Symbol.h"

namespace qarn {
namespace {

bool IsNumberText(const std::string& Text)
{
    double ignored = 0;
    return TryParseNumber(Text, ignored);
}

// The storage label of the constant 0 of Type, registering the constant when needed.
std::string ZeroConstant(Compiler& C, std::string_view ParentName, int Type)
{
    Symbol* zero = C.Symbols.FindSymbol("0", ParentName, Type);
    if (!zero) {
        C.Symbols.AddLiteralConstant("0", Type);
        zero = C.Symbols.FindSymbol("0", ParentName, Type);
    }
    return zero ? std::string(zero->ResolvedName.str()) : std::string();
}

void AddPush(Compiler& C, SourceLine& Line, int Type, std::string_view Name,
             std::string_view Comment, ObjectLines& Out)
{
    AddInstruction(Out, C, IsByteSized(Type) ? opPushByte : opPushWord, Line, Comment, {Name});
}

void AddPop(Compiler& C, SourceLine& Line, int Type, std::string_view Name,
            std::string_view Comment, ObjectLines& Out)
{
    AddInstruction(Out, C, IsByteSized(Type) ? opPopByte : opPopWord, Line, Comment, {Name});
}

bool IsStackable(int Type)
{
    return IsByteSized(Type) || IsWordSized(Type);
}

const char* SizeWord(int Type)
{
    return IsByteSized(Type) ? "Byte" : "Word";
}

// The called routine's own variables that a call inside a routine saves: all but the one that
// receives the result.
std::vector<Symbol*> SavedLocals(Compiler& C, std::string_view Routine, std::string_view Target)
{
    std::vector<Symbol*> saved;
    for (Symbol* sym : C.Symbols.GetSymbolsByParent(Routine))
        if (sym->ResolvedName != Target && IsStackable(sym->SymbolType)) saved.push_back(sym);
    return saved;
}

void AddEntryLabel(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    ObjectLine& entry = Out.emplace_back();
    entry.setLabel(C.Symbols.GetSymbolNameByDeclareLine(Line.LineNumber));
    entry.CreateObjectLine(C, opNop, Line, Line.ParsedLine);
}

bool TypesAgree(Compiler& C, const LineElement& Formal, const LineElement& Actual)
{
    if (Actual.ElementType == Formal.ElementType) return true;
    if (Actual.ElementType != etUntyped) return false;
    return ValueFitsType(Formal.ElementType, Actual.ElementValue, C.Host);
}

}  // namespace

void GeneratePops(Compiler& C, SourceLine& Line, eElementUse Use, ObjectLines& Out)
{
    // Last element first.
    const std::vector<const LineElement*> elements =
        static_cast<const SourceLine&>(Line).GetElements(ecAnyClass, Use, etAnyType);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const LineElement& e = **it;
        if (!IsStackable(e.ElementType)) continue;
        AddPop(C, Line, e.ElementType, e.ElementName,
               JoinText({"Pop ", SizeWord(e.ElementType), " ", e.ElementName}), Out);
    }
}

void GenerateRoutineEntry(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddEntryLabel(C, Line, Out);
    GeneratePops(C, Line, euInput, Out);
    GenerateVariableDefaults(C, Line, Out);
}

void GenerateEventEntry(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddEntryLabel(C, Line, Out);
    GenerateVariableDefaults(C, Line, Out);
}

void GenerateVariableDefaults(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    if (IsProgramScope(Line.ParentName)) {
        const std::string start = C.Commands.GetCommandText(tkMainBlockStart);
        AddInstruction(Out, C, opNop, Line, start).setLabel(start);
    }
    for (const Symbol* sym : C.Symbols.GetSymbolsByParent(Line.ParentName)) {
        // Only Byte, Word and Boolean variables carry an initial value; a DataTable's data is its
        // storage, not a value to set.
        if (sym->SymbolClass != ecVariable || !sym->IsDefaulted()) continue;
        if (!IsByteSized(sym->SymbolType) && sym->SymbolType != etWord) continue;
        if (sym->SymbolType != etBoolean && SafeCStr(sym->DefaultValue()).empty()) {
            // An empty quoted text has no byte to give the variable: say so on its declaration.
            SourceLine* declared = C.GetSourceLine(sym->DeclareLineNo);
            C.ReportError(msgSyntaxError, declared ? declared : &Line, sym->Name);
            continue;
        }
        GenerateDefaultValue(C, sym->SymbolType, sym->ResolvedName, sym->DefaultValue(), Line,
                             JoinText({"Defaulting ", sym->Name}), Out);
    }
}

void GenerateDefaultValue(Compiler& C, int Type, std::string_view Name, const Variant& Value,
                          SourceLine& Line, std::string_view Comment, ObjectLines& Out)
{
    const std::string text = SafeCStr(Value);
    const bool zero = IsNumberText(text) && SafeCInt(Value) == 0;
    if (Type == etBoolean) {
        // The flag instructions give exactly the true flag and false; any other value is moved in
        // as a byte, so the variable holds what it was declared with.
        const bool flag = text == "255" || zero || text.empty();
        if (flag) {
            const int op = text == "255" ? opSetFlagTrue : opSetFlagFalse;
            AddInstruction(Out, C, op, Line, Comment, {Name});
            return;
        }
        Type = etByte;
    }
    if (Type != etByte && Type != etWord) return;
    if (text.empty()) {
        // An empty quoted text has no byte to give the variable.
        C.ReportError(msgSyntaxError, &Line, std::string(Name));
        return;
    }
    const bool byte = Type == etByte;
    if (zero) {
        AddInstruction(Out, C, byte ? opClearByte : opClearWord, Line, Comment, {Name});
        return;
    }
    AddInstruction(Out, C, byte ? opMoveByte : opMoveWord, Line, Comment,
                   {JoinText({byte ? "B_" : "W_", text}), Name});
    C.Symbols.AddLiteralConstant(text, Type);
}

void GenerateCompleteEvent(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opCompleteEvent, Line, "Complete Event");
}

void GenerateReturn(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const Symbol* routine = C.Symbols.FindSymbol(Line.ParentName, kProgramScope);
    if (!routine || (routine->SymbolClass != ecRoutine && routine->SymbolClass != ecEventHandler)) {
        C.ReportError(msgBlockNotAllowed, &Line);
        return;
    }
    if (routine->SymbolClass == ecEventHandler) return GenerateCompleteEvent(C, Line, Out);

    const std::optional<LineElement> result = GetRoutineReturnElement(C, Line.ParentName);
    if (result) {
        const int type = result->ElementType;
        std::string value(Line.GetElement(ecAnyClass, euOutput, etAnyType).ElementName.str());
        if (value.empty()) {
            value = ZeroConstant(C, Line.ParentName, type);
            // A routine's end right after a return statement adds nothing.
            const ObjectLine* last = C.GetLastObjectLine();
            if (last && last->OpCode() == opReturn) return;
        }
        if (IsStackable(type))
            AddPush(C, Line, type, value, JoinText({"Push ", SizeWord(type), " ", value}), Out);
        else
            Out.emplace_back();  // a routine without a return value: an unfilled one-byte NOP
    }
    AddInstruction(Out, C, opReturn, Line, "Return");
}

void GeneratePushArguments(Compiler& C, SourceLine& Line, std::string_view RoutineName,
                           ObjectLines& Out)
{
    const SourceLine* header = FindRoutineHeader(C, RoutineName);
    if (!header) return;
    // The arguments are the call's inputs in written order, met in step with the parameters.
    const LineElementList& elements = static_cast<const SourceLine&>(Line).GetAllElements();
    auto next = elements.begin();
    for (const LineElement& formal : header->GetAllElements()) {
        if (formal.ElementClass != ecVariable || formal.ElementUse != euInput) continue;
        while (next != elements.end() && next->ElementUse != euInput) ++next;
        const LineElement* actual = next != elements.end() ? &*next++ : nullptr;
        if (!IsStackable(formal.ElementType)) continue;  // the callee pops nothing for it either
        if (actual && TypesAgree(C, formal, *actual)) {
            const std::string_view name = actual->ElementName;
            AddPush(C, Line, formal.ElementType, name,
                    JoinText({"Push ", SizeWord(formal.ElementType), " ", name}), Out);
            continue;
        }
        // Keep the stack balanced: the callee pops this parameter whatever was written.
        if (actual) C.ReportError(msgTypeMismatch, &Line, actual->ElementName);
        const std::string name = ZeroConstant(C, Line.ParentName, formal.ElementType);
        AddPush(C, Line, formal.ElementType, name,
                JoinText({"Push ", SizeWord(formal.ElementType), " ", name}), Out);
    }
}

void GenerateRoutineCall(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const std::string_view called = Line.GetElement(ecRoutine, euAnyUse, etAnyType).ElementName;
    const std::string_view target = Line.GetElement(ecVariable, euOutput, etAnyType).ElementName;
    const bool nested = !IsProgramScope(Line.ParentName);
    const std::vector<Symbol*> saved =
        nested ? SavedLocals(C, called, target) : std::vector<Symbol*>{};

    for (const Symbol* sym : saved)
        AddPush(C, Line, sym->SymbolType, sym->ResolvedName,
                JoinText({"Push ", called, "'s Local ", SizeWord(sym->SymbolType), " ", sym->Name}),
                Out);
    GeneratePushArguments(C, Line, called, Out);
    AddInstruction(Out, C, opCall, Line, Line.ParsedLine, {called});
    GeneratePops(C, Line, euOutput, Out);
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        AddPop(C, Line, (*it)->SymbolType, (*it)->ResolvedName,
               JoinText({"Pop Local ", SizeWord((*it)->SymbolType), " ", (*it)->Name}), Out);
}

}  // namespace qarn
