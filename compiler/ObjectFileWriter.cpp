#include "compiler/ObjectFileWriter.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Interfaces.h"

namespace qarn {
namespace {

constexpr size_t kLongLine = 256;
constexpr size_t kLabelWidth = 21;
constexpr size_t kOpcodeWidth = 29;
constexpr size_t kValueWidth = 25;
constexpr size_t kWrapAt = 20;

// Appends Text, then blanks up to Width characters from where Text began.
void AppendPadded(std::string& Out, std::string_view Text, size_t Width) {
  Out.append(Text);
  if (Text.size() < Width) Out.append(Width - Text.size(), ' ');
}

void AppendLabelField(std::string& Out, std::string_view Label) {
  if (Label.empty()) {
    Out.append(kLabelWidth, ' ');
    return;
  }
  const std::string_view shown = Label.substr(0, 19);
  Out.append(shown);
  Out += ':';
  Out.append(kLabelWidth - shown.size() - 1, ' ');
}

void AppendCommentField(std::string& Out, std::string_view Comment) {
  if (Comment.size() <= 40) {
    Out.append(Comment);
    return;
  }
  Out.append(Comment.substr(0, 37));
  Out.append("...");
}

// A data value of 24 characters or more, cut into pieces that end at a comma where one stands at
// positions 20 to 24, else after 20 characters. Only the first piece carries label and comment.
std::vector<std::string> WrapDataValue(std::string_view Value, const ObjectLine& Line) {
  std::vector<std::string> lines;
  bool first = true;
  while (Value.size() > kWrapAt) {
    size_t p = kWrapAt;
    const size_t comma = Value.find(',', kWrapAt - 1);
    if (comma != std::string_view::npos && comma + 1 <= 24) p = comma + 1;
    std::string text(12, ' ');
    if (first) AppendLabelField(text, Line.label()); else text.append(kLabelWidth, ' ');
    AppendPadded(text, Value.substr(0, p), kValueWidth);
    if (first) AppendCommentField(text, Line.Comment());
    lines.push_back(std::move(text));
    first = false;
    Value.remove_prefix(p);
  }
  std::string last(12, ' ');
  last.append(kLabelWidth, ' ');
  last.append(Value);
  lines.push_back(std::move(last));
  return lines;
}

int AddressOf(const ObjectLine& Line) { return Line.AddressValue(); }

void WriteCrLf(std::ostream& Out, const std::string& Text) { Out << Text << "\r\n"; }

}  // namespace


namespace {

// The listing line of an object line that takes one line (all but long data values).
bool ListsOnOneLine(const ObjectLine& Line) {
  return Line.Purpose() != olDataLocation || Line.Value().size() < 24;
}

// The opcode's name cut to 28 characters and padded to the field's width, made once per opcode.
std::string_view OpcodeField(int OpCode) {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> all;
    for (int op = 0; op <= kLastOpCode; ++op) {
      std::string field;
      AppendPadded(field, std::string_view(GetOpCodeInfo(op).Name).substr(0, 28), kOpcodeWidth);
      all.push_back(std::move(field));
    }
    return all;
  }();
  GetOpCodeInfo(OpCode);  // an opcode outside the table fails here, as it always did
  return fields[static_cast<size_t>(OpCode)];
}

// The field writers below put their text at P and return its end; the caller has made room.
char* PutText(char* P, std::string_view Text) {
  if (!Text.empty()) std::memcpy(P, Text.data(), Text.size());
  return P + Text.size();
}

char* PutChars(char* P, size_t Count, char C) {
  std::memset(P, C, Count);
  return P + Count;
}

char* PutBlanks(char* P, size_t Count) { return PutChars(P, Count, ' '); }

// "[" four hex digits "]/" and at least four decimal digits.
char* PutAddressField(char* P, int Address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const unsigned a = static_cast<unsigned>(Address);
  *P++ = '[';
  for (int i = 0; i < 4; ++i) *P++ = kHex[(a >> (12 - 4 * i)) & 0xF];
  *P++ = ']';
  *P++ = '/';
  char digits[16];
  const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, Address).ptr - digits);
  if (length < 4) P = PutChars(P, 4 - length, '0');
  return PutText(P, std::string_view(digits, length));
}

char* PutLabelField(char* P, std::string_view Label) {
  if (Label.empty()) return PutBlanks(P, kLabelWidth);
  const std::string_view shown = Label.substr(0, 19);
  P = PutText(P, shown);
  *P++ = ':';
  return PutBlanks(P, kLabelWidth - shown.size() - 1);
}

char* PutPadded(char* P, std::string_view Text, size_t Width) {
  P = PutText(P, Text);
  return Text.size() < Width ? PutBlanks(P, Width - Text.size()) : P;
}

char* PutCommentField(char* P, std::string_view Comment) {
  if (Comment.size() <= 40) return PutText(P, Comment);
  P = PutText(P, Comment.substr(0, 37));
  return PutText(P, "...");
}

char* PutArgumentsField(char* P, const ObjectLine& Line) {
  const int count = Line.ArgCount();
  if (count == 0) return PutBlanks(P, 14);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) P = PutText(P, ", ");
    P = PutText(P, Line.ArgSymbol(i));
  }
  return P;
}

// The most characters a one-line listing line of Line can take.
size_t ListingLineBound(const ObjectLine& Line) {
  constexpr size_t kFixed = 7 + 10 + 1 + kLabelWidth + kOpcodeWidth + kValueWidth + 14 + 3 + 40;
  size_t bound = kFixed + Line.Value().size();
  for (int i = 1; i <= 3; ++i) bound += Line.ArgSymbol(i).size() + 2;
  return bound;
}

// The line is written in place: room for the longest it can be, then cut to what was written.
void ComposeSingleListingLine(std::string& text, const ObjectLine& Line) {
  text.resize(ListingLineBound(Line));
  char* const start = text.data();
  char* p = PutAddressField(start, AddressOf(Line));
  *p++ = ' ';
  p = PutLabelField(p, Line.label());
  if (Line.Purpose() == olDataLocation) {
    p = PutPadded(p, Line.Value(), kValueWidth);
  } else {
    p = PutText(p, OpcodeField(Line.OpCode()));
    p = PutArgumentsField(p, Line);
    p = PutText(p, "\t\t\t");
  }
  p = PutCommentField(p, Line.Comment());
  text.resize(static_cast<size_t>(p - start));
}

}  // namespace

std::string ListingAddressField(int Address) {
  char field[32];
  return std::string(field, PutAddressField(field, Address));
}

std::vector<std::string> ComposeListingLines(const ObjectLine& Line) {
  if (!ListsOnOneLine(Line)) return {WrapDataValue(Line.Value(), Line)};
  std::string text;
  ComposeSingleListingLine(text, Line);
  return {std::move(text)};
}

namespace {

// The object file's text is gathered here and written in large pieces.
constexpr size_t kWriteChunk = 1 << 16;

// The line's object-file text goes straight onto File; only a long line, split one item per
// line, is taken back off to be cut.
void AppendObjectFileLine(std::string& File, const ObjectLine& Line, IHost* Host) {
  const size_t start = File.size();
  Line.AppendObjectCodeLine(File);
  if (File.size() - start < kLongLine) {
    File += "\r\n";
    return;
  }
  const std::string code = File.substr(start);
  File.resize(start);
  for (const std::string& item : SplitCommaList(code)) {
    File += item;
    File += "\r\n";
    if (Host) Host->Yield();
  }
}

void Flush(std::ofstream& Out, std::string& File, const std::string& Target) {
  Out.write(File.data(), static_cast<std::streamsize>(File.size()));
  File.clear();
  if (!Out) throw std::runtime_error("Cannot write the object file " + Target);
}

}  // namespace

void WriteObjectFileLine(std::ostream& Out, const std::string& Text, IHost* Host) {
  if (Text.size() < kLongLine) {
    WriteCrLf(Out, Text);
    return;
  }
  for (const std::string& item : SplitCommaList(Text)) {
    WriteCrLf(Out, item);
    if (Host) Host->Yield();
  }
}

void WriteObjectFile(Compiler& C, IObjectCodeWindow* ObjectCodeForm, const std::string& ObjFolder,
                     const std::string& ObjFileName) {
  namespace fs = std::filesystem;
  const fs::path target(ObjFolder + ObjFileName);
  const fs::path temp(target.string() + ".tmp");
  const bool listing = SafeCBool(C.GetConfig(cfgShowObjectCode));
  if (listing && !ObjectCodeForm)
    throw std::runtime_error("No object-code window to receive the listing");

  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create the object file " + target.string());
  try {
    std::string file, text;
    file.reserve(kWriteChunk + kLongLine);
    for (const ObjectLine& line : C.gObjectLines) {
      if (listing && ListsOnOneLine(line)) {
        ComposeSingleListingLine(text, line);
        ObjectCodeForm->AddCodeLine(text);
      } else if (listing) {
        for (const std::string& piece : ComposeListingLines(line)) ObjectCodeForm->AddCodeLine(piece);
      }
      AppendObjectFileLine(file, line, C.Host);
      if (file.size() >= kWriteChunk) Flush(out, file, target.string());
      C.Yield();
    }
    Flush(out, file, target.string());
    out.close();
    if (!out) throw std::runtime_error("Cannot write the object file " + target.string());
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) throw std::runtime_error("Cannot replace the object file " + target.string() + ": " +
                                     ec.message());
  } catch (...) {
    out.close();
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

bool WriteObjectCodeStage(Compiler& C, IObjectCodeWindow* ObjectCodeForm,
                          const std::string& ObjFolder, const std::string& ObjFileName) {
  IOutputWindow* out = C.Errors.OutputWindow();
  if (out) out->StartCompileStage(C.Errors.GetErrorMessage("E1010"));
  try {
    WriteObjectFile(C, ObjectCodeForm, ObjFolder, ObjFileName);
  } catch (const std::exception& e) {
    C.ReportError("E3003", nullptr, std::string(e.what()));
    return false;
  }
  if (out) out->EndCompileStage(C.Errors.GetErrorMessage("E1011"));
  return true;
}

}  // namespace qarn
