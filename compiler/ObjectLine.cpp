#include "compiler/ObjectLine.h"

namespace qarn {

// Temporary bodies until the source-line and message headers land.
void ObjectLine::CreateObjectLine(Compiler&, int OpCode, const SourceLine&,
                                  const std::string& Comment, const std::vector<std::string>&) {
  mOpCode = OpCode;
  mComment = ";" + Comment;
}
void ObjectLine::CreateVariableLocation(const std::string& Label, const std::string& Value,
                                        int ByteCount, const std::string& Comment) {
  mLabel = Label;
  mValue = Value;
  mPurpose = olDataLocation;
  mDataByteCount = ByteCount;
  mComment = ";" + Comment;
}
int ObjectLine::ByteCount() const {
  if (mPurpose == olDataLocation) return mDataByteCount;
  return 1 + ArgTypeSize(mArgType[0]) + ArgTypeSize(mArgType[1]) + ArgTypeSize(mArgType[2]);
}
std::string ObjectLine::OpcodeName() const { return GetOpcodeName(mOpCode); }
std::string ObjectLine::arg(int Index) const {
  return FormatArg(mArgValue[Index - 1], mArgType[Index - 1]);
}
int ObjectLine::ArgCount() const {
  if (mArgSymbol[0].empty()) return 0;
  if (mArgSymbol[1].empty()) return 1;
  if (mArgSymbol[2].empty()) return 2;
  return 3;
}
std::string ObjectLine::ObjectCodeLine() const {
  if (mPurpose == olDataLocation) return mValue;
  return std::to_string(mOpCode);
}
std::string FormatArg(const std::string& Text, int) { return Text; }

}  // namespace qarn
