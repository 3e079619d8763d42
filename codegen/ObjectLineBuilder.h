// Small helpers the generators share: one instruction line in a call, the byte or word form
// of a type, and the element roles of a line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/ObjectLine.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {

// A new instruction line made by CreateObjectLine.
inline ObjectLine NewInstruction(Compiler& C, int OpCode, const SourceLine& Line,
                                 std::string_view Comment,
                                 std::initializer_list<std::string_view> Args = {}) {
  ObjectLine line;
  line.CreateObjectLine(C, OpCode, Line, Comment, Args);
  return line;
}
inline ObjectLine NewInstruction(Compiler& C, int OpCode, const SourceLine& Line,
                                 std::string_view Comment, const std::vector<std::string>& Args) {
  ObjectLine line;
  line.CreateObjectLine(C, OpCode, Line, Comment, Args);
  return line;
}

// The parts one after another, in one allocation (for comments built from names).
inline std::string JoinText(std::initializer_list<std::string_view> Parts) {
  std::size_t size = 0;
  for (std::string_view p : Parts) size += p.size();
  std::string text;
  text.reserve(size);
  for (std::string_view p : Parts) text.append(p);
  return text;
}

// Byte and Boolean are one byte; Word and DataPointer two.
inline bool IsByteSized(int Type) { return Type == etByte || Type == etBoolean; }
inline bool IsWordSized(int Type) { return Type == etWord || Type == etDataPointer; }

// An element's value as text (a literal's or constant's value).
inline std::string ElementValueText(const LineElement& E) { return SafeCStr(E.ElementValue); }

// The line's input elements in written order.
inline std::vector<const LineElement*> Inputs(const SourceLine& Line) {
  return Line.GetElements(ecAnyClass, euInput, etAnyType);
}

}  // namespace qarn
