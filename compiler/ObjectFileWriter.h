// The object file: each object line's object-file text goes to the object file (CR LF lines,
// long lines split one item per line) and, when the listing setting is on, its listing line or
// lines (ListingComposer) to the object-code window. The file is written to a temporary file of
// a unique name in the object folder (AtomicFileWriter) and renamed over the old one only when
// everything was written.
#pragma once

#include <ostream>
#include <string>

#include "compiler/ObjectLine.h"

namespace qarn {

class Compiler;
class IHost;
class IObjectCodeWindow;

// The whole write stage: stage lines "E1010" and "E1011"; any run-time failure reports "E3003"
// with its text ("E75" when memory ran out), leaves the old object file untouched and gives
// false.
bool WriteObjectCodeStage(Compiler& C, IObjectCodeWindow* ObjectCodeForm,
                          const std::string& ObjFolder, const std::string& ObjFileName);

// The work of the stage without its stage lines: writes C.gObjectLines to ObjFileName in the
// folder ObjFolder (joined as a path). Throws std::runtime_error with the system's reason (or
// std::out_of_range for an opcode outside the table) on failure; the old file is then kept.
void WriteObjectFile(Compiler& C, IObjectCodeWindow* ObjectCodeForm, const std::string& ObjFolder,
                     const std::string& ObjFileName);

// One object-file line, or its comma-separated items one per line when it has 256 characters or
// more. Lines end with CR LF. Host (may be null) gets a turn after each item of a split line.
void WriteObjectFileLine(std::ostream& Out, const std::string& Text, IHost* Host = nullptr);

}  // namespace qarn
