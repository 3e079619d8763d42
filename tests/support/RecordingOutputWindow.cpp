/*
 * Records the output calls of a compile so that tests can compare them as plain data. The calls
 * append to Events, and posted messages also go to Messages and may raise a counter. The query
 * methods build their lists afresh from those two vectors and change nothing.
 */
#include "support/RecordingOutputWindow.h"

namespace qarn::test {

void RecordingOutputWindow::StartCompile(const std::string& FileName)
{
    Events.push_back({"StartCompile", FileName});
    // Only the counters start again; Events and Messages go on growing, so after a second compile
    // they hold both runs.
    ErrorCount = 0;
    WarningCount = 0;
}

void RecordingOutputWindow::StartCompileStage(const std::string& Text)
{
    Events.push_back({"StartCompileStage", Text});
}

bool RecordingOutputWindow::EndCompileStage(const std::string& Text)
{
    Events.push_back({"EndCompileStage", Text});
    // The result covers the whole compile so far: an error in an earlier stage makes later stages
    // return false too, while warnings do not matter.
    return ErrorCount == 0;
}

void RecordingOutputWindow::LogSourceFileOpen(const std::string& PathName,
                                              const std::string& FileName)
{
    Events.push_back({"LogSourceFileOpen", PathName + "|" + FileName});
}

void RecordingOutputWindow::PostMessage(const std::string& PathName, const std::string& FileName,
                                        int LineNo, const std::string& SourceExcerpt,
                                        const std::string& Message, int Severity)
{
    Events.push_back({"PostMessage", Message});
    Messages.push_back({PathName, FileName, LineNo, SourceExcerpt, Message, Severity});
    // Messages of other severities are recorded but raise neither counter.
    if (Severity == 0) ++ErrorCount;
    if (Severity == 1) ++WarningCount;
}

void RecordingOutputWindow::EndCompile(const std::string& Text)
{
    Events.push_back({"EndCompile", Text});
}

std::vector<std::string> RecordingOutputWindow::Codes() const
{
    std::vector<std::string> codes;
    // "E5: text" gives "E5". Without a colon, find returns npos and substr keeps the whole
    // message.
    for (const auto& m : Messages) codes.push_back(m.Message.substr(0, m.Message.find(':')));
    return codes;
}

std::vector<std::string> RecordingOutputWindow::CodeLines() const
{
    std::vector<std::string> lines;
    for (const auto& m : Messages)
        lines.push_back(m.FileName + ":" + std::to_string(m.LineNo) + " " +
                        m.Message.substr(0, m.Message.find(':')));
    return lines;
}

std::vector<std::string> RecordingOutputWindow::StageLines() const
{
    std::vector<std::string> lines;
    // Start and end texts share one list, in call order.
    for (const auto& e : Events)
        if (e.Kind == "StartCompileStage" || e.Kind == "EndCompileStage") lines.push_back(e.Text);
    return lines;
}

std::vector<std::string> RecordingOutputWindow::Kinds() const
{
    std::vector<std::string> kinds;
    for (const auto& e : Events) kinds.push_back(e.Kind);
    return kinds;
}

}  // namespace qarn::test
