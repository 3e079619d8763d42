// Error reporting: the message table and the compiler-output window of the current run. Every
// message about the user's program, every stage line and a few environment failures are raised
// by code; the text and severity come from the message table. Reporting never throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ErrorMessage.h"
#include "compiler/KeyedCollection.h"

namespace qarn {

class IHost;
class IOutputWindow;
class SourceLine;

class ErrorHandler {
public:
    // The message table becomes empty.
    void InitErrorMessages();
    // Adds the record under its code; false when the code is already present.
    bool AddErrorMessage(const ErrorMessage& Msg);
    const ErrorMessage* FindErrorMessage(std::string_view Code) const;
    int Count() const { return mErrorMessages.Count(); }

    void SetHost(IHost* Host) { mHost = Host; }
    IHost* Host() const { return mHost; }

    // Keeps Window for all later reports (nullptr: none). The window must tell OutputWindowClosed
    // before it goes away, so no dangling reference is ever kept.
    void SetOutputWindow(IOutputWindow* Window);
    // A compile or syntax check starts or ends: during a run, a code missing from the table
    // gives its message box once, however often it is raised.
    void StartRun();
    void EndRun() { mInRun = false; }
    // Forgets Window if it is the current one.
    void OutputWindowClosed(IOutputWindow* Window);
    IOutputWindow* OutputWindow() const { return mOutputWindow; }

    void NotifySourceFileOpen(const std::string& PathName, const std::string& FileName);

    // Reports Code, on Line when given, with an optional extra text. A severity-3 code goes to a
    // message box; others to the output window (or, when no window is alive, to a message box).
    void ReportError(const std::string& Code, const SourceLine* Line = nullptr,
                     const std::optional<std::string>& Extra = std::nullopt);
    // A stage line: the text of Code, then " " and Extra when given.
    void PostStageMessage(const std::string& Code,
                          const std::optional<std::string>& Extra = std::nullopt);
    // The type-mismatch message "E24" with two element-kind words; always counted as an error.
    void ReportTypeMismatch(const SourceLine& Line, int Class1, int Type1, const std::string& Name,
                            int Class2, int Type2);
    // One element-kind word (First selects the first column); "" when none applies.
    std::string DescribeElementKind(bool First, int Class, int Type) const;
    // The message text of Code; "" when the code is missing.
    std::string GetErrorMessage(std::string_view Code) const;
    // Errors counted in the current run: the output window's count while it is alive, else the
    // count of error-severity reports since the run started.
    int GetCompileErrorCount() const;

    // The 28-character excerpt of a parsed line used in messages.
    static std::string ComposeExcerpt(std::string_view ParsedLine);

private:
    void Post(const std::string& PathName, const std::string& FileName, int LineNo,
              const std::string& Excerpt, const std::string& Message, int Severity);
    void ShowBox(const std::string& Text) const;
    void ReportMissingCode(const std::string& Code);

    KeyedCollection<ErrorMessage> mErrorMessages;
    IOutputWindow* mOutputWindow = nullptr;
    IHost* mHost = nullptr;
    int mOwnErrorCount = 0;  // errors of this run, for when the window is gone
    // Codes this run found missing from the table: each gives its message box once.
    std::vector<std::string> mMissingCodes;
    bool mInRun = false;
};

}  // namespace qarn
