#include "codegen/RoutineGenerators.h"

#include <algorithm>

#include "codegen/ObjectLineBuilder.h"
#include "compiler/OperandLiterals.h"
#include "compiler/Symbol.h"

namespace qarn {
namespace {

void Append(ObjectLines& To, ObjectLines&& From) {
  const size_t needed = To.size() + From.size();
  if (To.capacity() < needed) To.reserve(std::max(needed, 2 * To.capacity()));
  for (ObjectLine& line : From) To.push_back(std::move(line));
}

bool IsNumberText(const std::string& Text) {
  double ignored = 0;
  return TryParseNumber(Text, ignored);
}

// The storage label of the constant 0 of Type, registering the constant when needed.
std::string ZeroConstant(Compiler& C, const std::string& ParentName, int Type) {
  Symbol* zero = C.Symbols.FindSymbol("0", ParentName, Type);
  if (!zero) {
    C.Symbols.AddLiteralConstant("0", Type);
    zero = C.Symbols.FindSymbol("0", ParentName, Type);
  }
  return zero ? zero->ResolvedName : "";
}

ObjectLine Push(Compiler& C, SourceLine& Line, int Type, std::string_view Name,
                std::string_view Comment) {
  return NewInstruction(C, IsByteSized(Type) ? opPushByte : opPushWord, Line, Comment, {Name});
}

ObjectLine Pop(Compiler& C, SourceLine& Line, int Type, std::string_view Name,
               std::string_view Comment) {
  return NewInstruction(C, IsByteSized(Type) ? opPopByte : opPopWord, Line, Comment, {Name});
}

bool IsStackable(int Type) { return IsByteSized(Type) || IsWordSized(Type); }

const char* SizeWord(int Type) { return IsByteSized(Type) ? "Byte" : "Word"; }

// The called routine's own variables that a call inside a routine saves: all but the one that
// receives the result.
std::vector<Symbol*> SavedLocals(Compiler& C, const std::string& Routine,
                                 const std::string& Target) {
  std::vector<Symbol*> saved;
  for (Symbol* sym : C.Symbols.GetSymbolsByParent(Routine))
    if (sym->ResolvedName != Target && IsStackable(sym->SymbolType)) saved.push_back(sym);
  return saved;
}

ObjectLines EntryLabel(Compiler& C, SourceLine& Line) {
  ObjectLine entry;
  entry.setLabel(C.Symbols.GetSymbolNameByDeclareLine(Line.LineNumber));
  entry.CreateObjectLine(C, opNop, Line, Line.ParsedLine);
  ObjectLines lines;
  lines.push_back(std::move(entry));
  return lines;
}

bool TypesAgree(Compiler& C, const LineElement& Formal, const LineElement& Actual) {
  if (Actual.ElementType == Formal.ElementType) return true;
  if (Actual.ElementType != etUntyped) return false;
  std::string value = SafeCStr(Actual.ElementValue);
  return CheckValueBounds(Formal.ElementType, value, C.Host);
}

}  // namespace

ObjectLines GeneratePops(Compiler& C, SourceLine& Line, int Use) {
  ObjectLines lines;
  const std::vector<const LineElement*> elements =
      static_cast<const SourceLine&>(Line).GetElements(ecAnyClass, Use, etAnyType);
  lines.reserve(elements.size());
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const LineElement& e = **it;
    if (!IsStackable(e.ElementType)) continue;
    lines.push_back(Pop(C, Line, e.ElementType, e.ElementName,
                        JoinText({"Pop ", SizeWord(e.ElementType), " ", e.ElementName})));
  }
  return lines;
}

ObjectLines GenerateRoutineEntry(Compiler& C, SourceLine& Line) {
  ObjectLines lines = EntryLabel(C, Line);
  Append(lines, GeneratePops(C, Line, euInput));
  Append(lines, GenerateVariableDefaults(C, Line));
  return lines;
}

ObjectLines GenerateEventEntry(Compiler& C, SourceLine& Line) {
  ObjectLines lines = EntryLabel(C, Line);
  Append(lines, GenerateVariableDefaults(C, Line));
  return lines;
}

ObjectLines GenerateVariableDefaults(Compiler& C, SourceLine& Line) {
  ObjectLines lines;
  if (Line.ParentName == kProgramScope) {
    const std::string start = C.Commands.GetCommandText(tkS1);
    ObjectLine nop = NewInstruction(C, opNop, Line, start);
    nop.setLabel(start);
    lines.push_back(std::move(nop));
  }
  for (const Symbol* sym : C.Symbols.GetSymbolsByParent(Line.ParentName)) {
    // Only Byte, Word and Boolean variables carry an initial value; a DataTable's data is its
    // storage, not a value to set.
    if (sym->SymbolClass != ecVariable || !sym->IsDefaulted()) continue;
    if (!IsByteSized(sym->SymbolType) && sym->SymbolType != etWord) continue;
    if (sym->SymbolType != etBoolean && SafeCStr(sym->DefaultValue()).empty()) {
      // An empty quoted text has no byte to give the variable: say so on its declaration.
      SourceLine* declared = C.GetSourceLine(sym->DeclareLineNo);
      C.ReportError("E22", declared ? declared : &Line, sym->Name);
      continue;
    }
    std::optional<ObjectLine> line = GenerateDefaultValue(
        C, sym->SymbolType, sym->ResolvedName, sym->DefaultValue(), Line, "Defaulting " + sym->Name);
    if (line) lines.push_back(std::move(*line));
  }
  return lines;
}

std::optional<ObjectLine> GenerateDefaultValue(Compiler& C, int Type, const std::string& Name,
                                               const Variant& Value, SourceLine& Line,
                                               const std::string& Comment) {
  const std::string text = SafeCStr(Value);
  const bool zero = IsNumberText(text) && SafeCInt(Value) == 0;
  if (Type == etBoolean) {
    // The flag instructions give exactly the true flag and false; any other value is moved in
    // as a byte, so the variable holds what it was declared with.
    if (text == "255") return NewInstruction(C, opSetFlagTrue, Line, Comment, {Name});
    if (zero || text.empty()) return NewInstruction(C, opSetFlagFalse, Line, Comment, {Name});
    Type = etByte;
  }
  if (Type != etByte && Type != etWord) return std::nullopt;
  if (text.empty()) {
    // An empty quoted text has no byte to give the variable.
    C.ReportError("E22", &Line, Name);
    return std::nullopt;
  }
  const bool byte = Type == etByte;
  if (zero) return NewInstruction(C, byte ? opClearByte : opClearWord, Line, Comment, {Name});
  ObjectLine move = NewInstruction(C, byte ? opMoveByte : opMoveWord, Line, Comment,
                                   {(byte ? "B_" : "W_") + text, Name});
  C.Symbols.AddLiteralConstant(text, Type);
  return move;
}

ObjectLines GenerateCompleteEvent(Compiler& C, SourceLine& Line) {
  ObjectLines lines;
  lines.push_back(NewInstruction(C, opCompleteEvent, Line, "Complete Event"));
  return lines;
}

ObjectLines GenerateReturn(Compiler& C, SourceLine& Line) {
  const Symbol* routine = C.Symbols.FindSymbol(Line.ParentName, kProgramScope);
  if (!routine || (routine->SymbolClass != ecRoutine && routine->SymbolClass != ecEventHandler)) {
    C.ReportError("E1", &Line);
    return {};
  }
  if (routine->SymbolClass == ecEventHandler) return GenerateCompleteEvent(C, Line);

  ObjectLines lines;
  const std::optional<LineElement> result = GetRoutineReturnElement(C, Line.ParentName);
  if (result) {
    const int type = result->ElementType;
    std::string value = Line.GetElement(ecAnyClass, euOutput, etAnyType).ElementName;
    if (value.empty()) {
      value = ZeroConstant(C, Line.ParentName, type);
      // A routine's end right after a return statement adds nothing.
      const ObjectLine* last = C.GetLastObjectLine();
      if (last && last->OpCode() == opReturn) return {};
    }
    if (IsStackable(type))
      lines.push_back(Push(C, Line, type, value, JoinText({"Push ", SizeWord(type), " ", value})));
    else
      lines.emplace_back();  // a routine without a return value: an unfilled one-byte NOP
  }
  lines.push_back(NewInstruction(C, opReturn, Line, "Return"));
  return lines;
}

ObjectLines GeneratePushArguments(Compiler& C, SourceLine& Line, const std::string& RoutineName) {
  ObjectLines lines;
  const std::optional<std::vector<LineElement>> formals = GetRoutineParameters(C, RoutineName);
  if (!formals) return lines;
  lines.reserve(formals->size());
  const std::vector<const LineElement*> actuals = Inputs(Line);
  for (size_t i = 0; i < formals->size(); ++i) {
    const LineElement& formal = (*formals)[i];
    if (!IsStackable(formal.ElementType)) continue;  // the callee pops nothing for it either
    const LineElement* actual = i < actuals.size() ? actuals[i] : nullptr;
    std::string name;
    if (actual && TypesAgree(C, formal, *actual)) {
      name = actual->ElementName;
    } else {
      // Keep the stack balanced: the callee pops this parameter whatever was written.
      if (actual) C.ReportError("E24", &Line, actual->ElementName);
      name = ZeroConstant(C, Line.ParentName, formal.ElementType);
    }
    lines.push_back(Push(C, Line, formal.ElementType, name,
                         JoinText({"Push ", SizeWord(formal.ElementType), " ", name})));
  }
  return lines;
}

ObjectLines GenerateRoutineCall(Compiler& C, SourceLine& Line) {
  const std::string called = Line.GetElement(ecRoutine, euAnyUse, etAnyType).ElementName;
  const std::string target = Line.GetElement(ecVariable, euOutput, etAnyType).ElementName;
  const bool nested = Line.ParentName != kProgramScope;
  const std::vector<Symbol*> saved =
      nested ? SavedLocals(C, called, target) : std::vector<Symbol*>{};

  ObjectLines lines;
  // The saved locals' pushes and pops, the call, and room for a few arguments and results.
  lines.reserve(2 * saved.size() + 4);
  for (const Symbol* sym : saved)
    lines.push_back(Push(C, Line, sym->SymbolType, sym->ResolvedName,
                         JoinText({"Push ", called, "'s Local ", SizeWord(sym->SymbolType), " ",
                                   sym->Name})));
  Append(lines, GeneratePushArguments(C, Line, called));
  lines.push_back(NewInstruction(C, opCall, Line, Line.ParsedLine, {called}));
  Append(lines, GeneratePops(C, Line, euOutput));
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    lines.push_back(Pop(C, Line, (*it)->SymbolType, (*it)->ResolvedName,
                        JoinText({"Pop Local ", SizeWord((*it)->SymbolType), " ", (*it)->Name})));
  return lines;
}

}  // namespace qarn
