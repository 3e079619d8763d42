// The declaration parsers: turn the argument text of a declaration line (the normalised line
// after its keyword, trimmed) into symbols and, for routine headers, into parameter and return
// elements on the header line. Each reports what is wrong on the declaring line and goes on.
#pragma once

#include <string>

namespace qarn {

class Compiler;
class SourceLine;

void DeclareByteVariable(Compiler& C, const std::string& ArgText, SourceLine& Line);
void DeclareWordVariable(Compiler& C, const std::string& ArgText, SourceLine& Line);
void DeclareBooleanVariable(Compiler& C, const std::string& ArgText, SourceLine& Line);
void DeclareConstant(Compiler& C, const std::string& ArgText, SourceLine& Line);
void DeclareDataTable(Compiler& C, const std::string& ArgText, SourceLine& Line);
void DeclareDataPointer(Compiler& C, const std::string& ArgText, SourceLine& Line);
// name(param type, ...) [return type]; makes the routine the current parent.
void DeclareRoutine(Compiler& C, const std::string& ArgText, SourceLine& Line);
// One parameter "name type" of the routine header Line; false when it was refused.
bool DeclareParameter(Compiler& C, const std::string& ParamText, SourceLine& Line);
// name(); makes the handler the current parent.
void DeclareEvent(Compiler& C, const std::string& ArgText, SourceLine& Line);

}  // namespace qarn
