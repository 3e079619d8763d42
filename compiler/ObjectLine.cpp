#include "compiler/ObjectLine.h"

#include <charconv>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/SourceLine.h"

namespace qarn {
namespace {

// A text that reads as a decimal number (the forgiving conversions' notion of numeric text).
bool IsNumberText(const std::string& Text) {
  double ignored = 0;
  return TryParseNumber(Text, ignored);
}

// The word value of numeric text, as the two bytes of its 16-bit pattern.
std::string WordBytes(const std::string& Text) {
  const long long whole = SafeCLng(Variant(Text));
  const unsigned v = static_cast<unsigned>(whole) & 0xFFFFu;
  return std::to_string(v / 256) + "," + std::to_string(v % 256);
}

int CharCode(char C) { return static_cast<unsigned char>(C); }

// Plain decimal digits (what the address stage and most generators write), read without the
// general number conversion.
bool ReadPlainDigits(const std::string& Text, unsigned& Value) {
  if (Text.empty() || Text.size() > 9) return false;
  Value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    Value = Value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

void AppendNumber(std::string& Out, unsigned Value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
  Out.append(digits, end);
}

// FormatArg appended to Out; plain decimal digits (nearly every argument) without a temporary.
void AppendFormattedArg(std::string& Out, const std::string& Text, int Kind) {
  unsigned plain = 0;
  if (!ReadPlainDigits(Text, plain) || (Kind == atByte && plain > 32767)) {
    Out += FormatArg(Text, Kind);
    return;
  }
  if (Kind == atByte) {
    AppendNumber(Out, plain);
    return;
  }
  plain &= 0xFFFFu;
  AppendNumber(Out, plain / 256);
  Out += ',';
  AppendNumber(Out, plain % 256);
}

}  // namespace

const ObjectLine::Data& ObjectLine::Empty() {
  static const Data empty;
  return empty;
}

const std::string& ObjectLine::Data::NoText() {
  static const std::string none;
  return none;
}

std::string& ObjectLine::Data::ArgText(int Pos) {
  if (Pos < 2) return mFirstArg[Pos];
  const size_t needed = static_cast<size_t>(Pos - 1);
  if (mMoreArgs.size() < needed) {
    mMoreArgs.reserve(needed + (needed % 2));  // room for the pair's value as well
    mMoreArgs.resize(needed);
  }
  return mMoreArgs[needed - 1];
}

std::string FormatArg(const std::string& Text, int Kind) {
  unsigned plain = 0;
  if (ReadPlainDigits(Text, plain)) {
    if (Kind == atByte) return std::to_string(plain <= 32767 ? static_cast<int>(plain) : SafeCInt(Variant(Text)));
    plain &= 0xFFFFu;
    return std::to_string(plain / 256) + "," + std::to_string(plain % 256);
  }
  if (!Text.empty() && !IsNumberText(Text)) {
    // A character literal: its code, or the codes of its first two characters as a word.
    if (Kind == atByte || Text.size() == 1) return std::to_string(CharCode(Text[0]));
    return std::to_string(CharCode(Text[0])) + "," + std::to_string(CharCode(Text[1]));
  }
  if (Kind == atByte) return std::to_string(SafeCInt(Variant(Text)));
  if (Text.empty()) return "0,0";
  return WordBytes(Text);
}

void ObjectLine::CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line,
                                  std::string_view Comment,
                                  std::initializer_list<std::string_view> Args) {
  Create(C, OpCode, Line, Comment, Args.begin(), Args.size());
}

void ObjectLine::CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line,
                                  std::string_view Comment,
                                  const std::vector<std::string>& Args) {
  std::string_view views[3];
  for (size_t i = 0; i < Args.size() && i < 3; ++i) views[i] = Args[i];
  Create(C, OpCode, Line, Comment, views, Args.size());
}

void ObjectLine::Create(Compiler& C, int OpCode, const SourceLine& Line,
                        std::string_view Comment, const std::string_view* Args,
                        std::size_t Count) {
  Data& f = W();
  f.mOpCode = OpCode;
  f.mSourceLineNo = Line.LineNumber;
  f.mParentName = Line.ParentName.str();
  f.mPurpose = olInstruction;
  f.mComment.reserve(Comment.size() + 1);
  f.mComment.assign(1, ';').append(Comment);

  // Reserved numbers and numbers outside the table take no arguments and report nothing; an
  // opcode outside 0 to 100 fails later, when the write stage asks for its name.
  if (!IsValidOpCode(OpCode)) return;
  const OpCodeInfo& info = GetOpCodeInfo(OpCode);
  if (info.Refused) {
    C.ReportError("E39", &Line);
    return;
  }
  if (info.Reserved) return;
  if (static_cast<int>(Count) != OpCodeArgCount(OpCode)) {
    C.ReportError("E31", &Line);
    return;
  }
  f.mMoreArgs.clear();
  if (Count > 1) f.mMoreArgs.reserve(2 * (Count - 1));
  for (size_t i = 0; i < Count; ++i) {
    f.ArgText(static_cast<int>(2 * i)).assign(Args[i]);
    f.mArgType[i] = info.ArgKinds[i];
  }
}

void ObjectLine::CreateVariableLocation(const std::string& Label, const std::string& Value,
                                        int ByteCount, const std::string& Comment) {
  Data& f = W();
  f.mLabel = Label;
  f.mValue = Value;
  f.mPurpose = olDataLocation;
  f.mDataByteCount = ByteCount;
  f.mComment = ";" + Comment;
}

int ObjectLine::ByteCount() const {
  const Data& f = R();
  if (f.mPurpose == olDataLocation) return f.mDataByteCount;
  return 1 + ArgTypeSize(f.mArgType[0]) + ArgTypeSize(f.mArgType[1]) + ArgTypeSize(f.mArgType[2]);
}

std::string ObjectLine::OpcodeName() const { return GetOpcodeName(R().mOpCode); }

std::string ObjectLine::arg(int Index) const {
  return FormatArg(ArgValue(Index), R().mArgType[Index - 1]);
}

int ObjectLine::ArgCount() const {
  if (ArgSymbol(1).empty()) return 0;
  if (ArgSymbol(2).empty()) return 1;
  if (ArgSymbol(3).empty()) return 2;
  return 3;
}

// Every argument the instruction declares is written, so the text always holds exactly the
// bytes that ByteCount counts (an unset value is 0, or 0,0 for a word or address).
std::string ObjectLine::ObjectCodeLine() const {
  std::string text;
  AppendObjectCodeLine(text);
  return text;
}

void ObjectLine::AppendObjectCodeLine(std::string& Out) const {
  const Data& f = R();
  if (f.mPurpose == olDataLocation) {
    Out += f.mValue;
    return;
  }
  GetOpCodeInfo(f.mOpCode);  // an opcode outside the table is a failure of the caller
  AppendNumber(Out, static_cast<unsigned>(f.mOpCode));
  for (int i = 0; i < 3; ++i) {
    if (f.mArgType[i] == atNone) continue;
    Out += ',';
    AppendFormattedArg(Out, f.ArgText(2 * i + 1), f.mArgType[i]);
  }
}

}  // namespace qarn
