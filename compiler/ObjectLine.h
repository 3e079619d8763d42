// One line of object code: a controller instruction (opcode and up to three typed arguments) or a
// data location (initial bytes of a variable or constant), with its label, address, comment and
// the source line that produced it. ObjectCodeLine is the line's object-file text.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/OpCodes.h"

namespace qarn {

class Compiler;
class SourceLine;

enum eObjectLinePurpose : int { olInstruction = 0, olDataLocation = 1 };

class ObjectLine {
 public:
  ObjectLine() = default;
  ObjectLine(const ObjectLine& Other) : d(Other.d ? std::make_unique<Data>(*Other.d) : nullptr) {}
  ObjectLine(ObjectLine&&) noexcept = default;
  ObjectLine& operator=(const ObjectLine& Other) {
    if (this != &Other) d = Other.d ? std::make_unique<Data>(*Other.d) : nullptr;
    return *this;
  }
  ObjectLine& operator=(ObjectLine&&) noexcept = default;
  ~ObjectLine() = default;

  // Makes this line an instruction. Args are the generator's argument texts (labels, storage
  // names or byte values); a count that differs from the opcode's reports "E31" and stores none.
  void CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                        std::initializer_list<std::string_view> Args = {});
  void CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                        const std::vector<std::string>& Args);

  // Makes this line a data location of ByteCount bytes holding Value (a comma list of bytes).
  void CreateVariableLocation(const std::string& Label, const std::string& Value, int ByteCount,
                              const std::string& Comment);

  const std::string& label() const { return R().mLabel; }
  void setLabel(const std::string& Label) { W().mLabel = Label; }
  const std::string& Address() const { return R().mAddress; }
  void setAddress(const std::string& Address) { W().mAddress = Address; }
  const std::string& ParentName() const { return R().mParentName; }
  void setParentName(const std::string& Name) { W().mParentName = Name; }

  int Purpose() const { return R().mPurpose; }
  const std::string& Value() const { return R().mValue; }
  int ByteCount() const;
  int OpCode() const { return R().mOpCode; }
  // The opcode's name; throws std::out_of_range for a number outside 0 to 100.
  std::string OpcodeName() const;

  int Arg1Type() const { return R().mArgType[0]; }
  int Arg2Type() const { return R().mArgType[1]; }
  int Arg3Type() const { return R().mArgType[2]; }
  int ArgType(int Index) const { return R().mArgType[Index - 1]; }  // Index 1 to 3

  // Formatted value of an argument (decimal bytes joined by ","), and its raw value store.
  std::string arg1() const { return arg(1); }
  std::string arg2() const { return arg(2); }
  std::string arg3() const { return arg(3); }
  std::string arg(int Index) const;
  void setArg1(const std::string& V) { setArg(1, V); }
  void setArg2(const std::string& V) { setArg(2, V); }
  void setArg3(const std::string& V) { setArg(3, V); }
  void setArg(int Index, const std::string& Value) { W().ArgText(2 * Index - 1) = Value; }
  const std::string& ArgValue(int Index) const { return R().ArgText(2 * Index - 1); }

  const std::string& Arg1Symbol() const { return R().ArgText(0); }
  const std::string& Arg2Symbol() const { return R().ArgText(2); }
  const std::string& Arg3Symbol() const { return R().ArgText(4); }
  const std::string& ArgSymbol(int Index) const { return R().ArgText(2 * Index - 2); }

  const std::string& Comment() const { return R().mComment; }
  int ArgCount() const;
  // The object-file text; throws std::out_of_range for an opcode outside 0 to 100.
  std::string ObjectCodeLine() const;
  // ObjectCodeLine appended to Out (the writer's way, without a text per line).
  void AppendObjectCodeLine(std::string& Out) const;
  int SourceLineNo() const { return R().mSourceLineNo; }

 private:
  // The fields live in one allocation of their own, so moving a line (as the object-code
  // collections grow and generators hand their lines on) copies one pointer, and a collection
  // of lines holds pointers rather than every field. A moved-from line reads as a new one.
  struct Data {
    std::string mLabel;
    std::string mAddress;
    int mPurpose = olInstruction;
    int mOpCode = 0;
    int mArgType[3] = {atNone, atNone, atNone};
    int mDataByteCount = 0;
    int mSourceLineNo = 0;
    std::string mValue;
    std::string mComment;
    std::string mParentName;
    // Symbol and value of each argument, in pairs: the first pair in place (most lines have
    // one argument), the others only as far as the last one used.
    std::string mFirstArg[2];
    std::vector<std::string> mMoreArgs;

    const std::string& ArgText(int Pos) const {
      if (Pos < 2) return mFirstArg[Pos];
      const size_t more = static_cast<size_t>(Pos - 2);
      return more < mMoreArgs.size() ? mMoreArgs[more] : NoText();
    }
    std::string& ArgText(int Pos);
    static const std::string& NoText();
  };
  static const Data& Empty();
  // CreateObjectLine with Count arguments, of which the first (up to three) are in Args.
  void Create(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
              const std::string_view* Args, std::size_t Count);
  const Data& R() const { return d ? *d : Empty(); }
  Data& W() {
    if (!d) d = std::make_unique<Data>();
    return *d;
  }
  std::unique_ptr<Data> d;
};

// The compile's object code in address order.
using ObjectLines = std::vector<ObjectLine>;

// The value text of one argument of the given kind (decimal bytes joined by ",").
std::string FormatArg(const std::string& Text, int Kind);

}  // namespace qarn
