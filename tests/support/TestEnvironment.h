// A compiler with recording fakes around it, for tests: a scripted host, in-memory settings, a
// recording output window and object-code window. LoadDefaultConfig reads the program's default
// instruction configuration (the copy beside the executable in the build tree).
#pragma once

#include <string>

#include "compiler/Compiler.h"
#include "support/FakeSettings.h"
#include "support/RecordingObjectCodeWindow.h"
#include "support/RecordingOutputWindow.h"
#include "support/ScriptedHost.h"

namespace qarn::test {

#ifdef QARN_PROGRAM_DIR
inline std::string DefaultConfigPath()
{
    return std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg";
}
#endif

struct TestEnvironment {
    ScriptedHost Host;
    FakeSettings Settings;
    RecordingOutputWindow Output;
    RecordingObjectCodeWindow ObjectCode;
    Compiler C{&Host, &Settings};

    TestEnvironment() { C.Errors.SetOutputWindow(&Output); }

    bool LoadConfig(const std::string& Path)
    {
        Settings.SetConfig(Path, cfgInstructionFile);
        return C.LoadInstructionConfig();
    }
#ifdef QARN_PROGRAM_DIR
    bool LoadDefaultConfig()
    {
        return LoadConfig(DefaultConfigPath());
    }
#endif

    // Appends a line to the compiler's source lines as if loaded from "main.txt" and already
    // normalised: its raw and parsed text are both Text.
    SourceLine& AddParsedLine(const std::string& Text, const std::string& FileName = "main.txt")
    {
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.SourceText = Text;
        line.ParsedLine = Text;
        line.FileName = FileName;
        line.FileLineNo = line.LineNumber;
        line.ParentName = C.gCurrentParent;
        return line;
    }
};

}  // namespace qarn::test
