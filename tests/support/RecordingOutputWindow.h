// A compiler-output window that keeps everything it is told as data: every call in order (stage
// lines included) and every posted message with all its fields. It counts severity-0 messages
// as errors, as the real window does.
#pragma once

#include <string>
#include <vector>

#include "compiler/Interfaces.h"

namespace qarn::test {

struct PostedMessage {
    std::string PathName;
    std::string FileName;
    int LineNo = 0;
    std::string SourceExcerpt;
    std::string Message;
    int Severity = 0;
};

// One call on the window: Kind is "StartCompile", "StartCompileStage", "EndCompileStage",
// "LogSourceFileOpen", "PostMessage" or "EndCompile"; Text the text handed over (for a message,
// its Message; for a file open, path and name joined by "|").
struct OutputEvent {
    std::string Kind;
    std::string Text;
};

class RecordingOutputWindow : public IOutputWindow {
public:
    void StartCompile(const std::string& FileName) override;
    void StartCompileStage(const std::string& Text) override;
    bool EndCompileStage(const std::string& Text) override;
    void LogSourceFileOpen(const std::string& PathName, const std::string& FileName) override;
    void PostMessage(const std::string& PathName, const std::string& FileName, int LineNo,
                     const std::string& SourceExcerpt, const std::string& Message,
                     int Severity) override;
    void EndCompile(const std::string& Text) override;
    int GetErrorCount() override { return ErrorCount; }

    // The message codes posted, in order (the text before the first ":" of each message).
    std::vector<std::string> Codes() const;
    // "<file name>:<line number> <code>" for each message, as the golden cases write them.
    std::vector<std::string> CodeLines() const;
    // The texts of the stage lines (StartCompileStage and EndCompileStage), in order.
    std::vector<std::string> StageLines() const;
    // Kinds of all events, in order.
    std::vector<std::string> Kinds() const;

    std::vector<OutputEvent> Events;
    std::vector<PostedMessage> Messages;
    int ErrorCount = 0;
    int WarningCount = 0;
};

}  // namespace qarn::test
