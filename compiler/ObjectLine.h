// One line of object code: a controller instruction (opcode and up to three typed arguments) or a
// data location (initial bytes of a variable or constant), with its label, address, comment and
// the source line that produced it. ObjectCodeLine is the line's object-file text.
#pragma once

#include <string>
#include <vector>

#include "compiler/OpCodes.h"

namespace qarn {

class Compiler;
class SourceLine;

enum eObjectLinePurpose : int { olInstruction = 0, olDataLocation = 1 };

class ObjectLine {
 public:
  // Makes this line an instruction. Args are the generator's argument texts (labels, storage
  // names or byte values); a count that differs from the opcode's reports "E31" and stores none.
  void CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line,
                        const std::string& Comment, const std::vector<std::string>& Args = {});

  // Makes this line a data location of ByteCount bytes holding Value (a comma list of bytes).
  void CreateVariableLocation(const std::string& Label, const std::string& Value, int ByteCount,
                              const std::string& Comment);

  const std::string& label() const { return mLabel; }
  void setLabel(const std::string& Label) { mLabel = Label; }
  const std::string& Address() const { return mAddress; }
  void setAddress(const std::string& Address) { mAddress = Address; }
  const std::string& ParentName() const { return mParentName; }
  void setParentName(const std::string& Name) { mParentName = Name; }

  int Purpose() const { return mPurpose; }
  const std::string& Value() const { return mValue; }
  int ByteCount() const;
  int OpCode() const { return mOpCode; }
  // The opcode's name; throws std::out_of_range for a number outside 0 to 100.
  std::string OpcodeName() const;

  int Arg1Type() const { return mArgType[0]; }
  int Arg2Type() const { return mArgType[1]; }
  int Arg3Type() const { return mArgType[2]; }
  int ArgType(int Index) const { return mArgType[Index - 1]; }  // Index 1 to 3

  // Formatted value of an argument (decimal bytes joined by ","), and its raw value store.
  std::string arg1() const { return arg(1); }
  std::string arg2() const { return arg(2); }
  std::string arg3() const { return arg(3); }
  std::string arg(int Index) const;
  void setArg1(const std::string& V) { setArg(1, V); }
  void setArg2(const std::string& V) { setArg(2, V); }
  void setArg3(const std::string& V) { setArg(3, V); }
  void setArg(int Index, const std::string& Value) { mArgValue[Index - 1] = Value; }
  const std::string& ArgValue(int Index) const { return mArgValue[Index - 1]; }

  const std::string& Arg1Symbol() const { return mArgSymbol[0]; }
  const std::string& Arg2Symbol() const { return mArgSymbol[1]; }
  const std::string& Arg3Symbol() const { return mArgSymbol[2]; }
  const std::string& ArgSymbol(int Index) const { return mArgSymbol[Index - 1]; }

  const std::string& Comment() const { return mComment; }
  int ArgCount() const;
  // The object-file text; throws std::out_of_range for an opcode outside 0 to 100.
  std::string ObjectCodeLine() const;
  int SourceLineNo() const { return mSourceLineNo; }

 private:
  std::string mLabel;
  std::string mAddress;
  int mPurpose = olInstruction;
  int mOpCode = 0;
  int mArgType[3] = {atNone, atNone, atNone};
  std::string mArgSymbol[3];
  std::string mArgValue[3];
  std::string mValue;
  int mDataByteCount = 0;
  std::string mComment;
  int mSourceLineNo = 0;
  std::string mParentName;
};

// The compile's object code in address order.
using ObjectLines = std::vector<ObjectLine>;

// The value text of one argument of the given kind (decimal bytes joined by ",").
std::string FormatArg(const std::string& Text, int Kind);

}  // namespace qarn
