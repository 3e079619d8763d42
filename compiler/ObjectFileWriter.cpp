#include "compiler/ObjectFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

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

std::string PadRight(std::string Text, size_t Width) {
  if (Text.size() < Width) Text.append(Width - Text.size(), ' ');
  return Text;
}

std::string LabelField(const std::string& Label) {
  if (Label.empty()) return std::string(kLabelWidth, ' ');
  return PadRight(Label.substr(0, 19) + ":", kLabelWidth);
}

std::string CommentField(const std::string& Comment) {
  if (Comment.size() <= 40) return Comment;
  return Comment.substr(0, 37) + "...";
}

std::string ArgumentsField(const ObjectLine& Line) {
  const int count = Line.ArgCount();
  if (count == 0) return std::string(14, ' ');
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += ", ";
    text += Line.ArgSymbol(i);
  }
  return text;
}

// A data value of 24 characters or more, cut into pieces that end at a comma where one stands at
// positions 20 to 24, else after 20 characters. Only the first piece carries label and comment.
std::vector<std::string> WrapDataValue(std::string Value, std::string Label, std::string Comment) {
  std::vector<std::string> lines;
  const std::string indent(12, ' ');
  while (Value.size() > kWrapAt) {
    size_t p = kWrapAt;
    const size_t comma = Value.find(',', kWrapAt - 1);
    if (comma != std::string::npos && comma + 1 <= 24) p = comma + 1;
    lines.push_back(indent + Label + PadRight(Value.substr(0, p), kValueWidth) + Comment);
    Comment.clear();
    Label = std::string(kLabelWidth, ' ');
    Value = Value.substr(p);
  }
  lines.push_back(indent + Label + Value);
  return lines;
}

int AddressOf(const ObjectLine& Line) { return SafeCLng(Variant(Line.Address())); }

void WriteCrLf(std::ostream& Out, const std::string& Text) { Out << Text << "\r\n"; }

}  // namespace

std::string ListingAddressField(int Address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%03X%X", 0, static_cast<unsigned>(Address));
  std::string digits(hex);
  digits = digits.substr(digits.size() - 4);
  std::string dec = std::to_string(Address);
  if (dec.size() < 4) dec.insert(0, 4 - dec.size(), '0');
  return "[" + digits + "]/" + dec;
}

std::vector<std::string> ComposeListingLines(const ObjectLine& Line) {
  const std::string label = LabelField(Line.label());
  const std::string comment = CommentField(Line.Comment());
  if (Line.Purpose() == olDataLocation) {
    if (Line.Value().size() >= 24) return WrapDataValue(Line.Value(), label, comment);
    return {ListingAddressField(AddressOf(Line)) + " " + label +
            PadRight(Line.Value(), kValueWidth) + comment};
  }
  return {ListingAddressField(AddressOf(Line)) + " " + label +
          PadRight(Line.OpcodeName().substr(0, 28), kOpcodeWidth) + ArgumentsField(Line) +
          "\t\t\t" + comment};
}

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
    for (const ObjectLine& line : C.gObjectLines) {
      if (listing)
        for (const std::string& text : ComposeListingLines(line)) ObjectCodeForm->AddCodeLine(text);
      WriteObjectFileLine(out, line.ObjectCodeLine(), C.Host);
      if (!out) throw std::runtime_error("Cannot write the object file " + target.string());
      C.Yield();
    }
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
