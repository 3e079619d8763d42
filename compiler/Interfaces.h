// The seams between the compiler core and the environment around it. The core never touches a
// window, a dialog or the settings file directly: the environment implements these small
// interfaces with real windows, and tests implement them with recording fakes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/Variant.h"

namespace qarn {

class ObjectLine;

// The compiler-output window of one compile or syntax check. It lays out, colours and counts the
// lines; the core only hands it the fields.
class IOutputWindow {
public:
    virtual ~IOutputWindow() = default;
    // Clears the window and writes the start line for the key file.
    virtual void StartCompile(const std::string& FileName) = 0;
    // A stage title.
    virtual void StartCompileStage(const std::string& Text) = 0;
    // A stage note, stage end or stage-failed line; true when no error has been counted.
    virtual bool EndCompileStage(const std::string& Text) = 0;
    virtual void LogSourceFileOpen(const std::string& PathName, const std::string& FileName) = 0;
    // One message about the user's program. Severity 0 is an error and is counted, 1 a warning,
    // anything else information.
    virtual void PostMessage(const std::string& PathName, const std::string& FileName, int LineNo,
                             const std::string& SourceExcerpt, const std::string& Message,
                             int Severity) = 0;
    // The final summary line.
    virtual void EndCompile(const std::string& Text) = 0;
    // The number of errors posted since StartCompile.
    virtual int GetErrorCount() = 0;
};

// The object-code window: shown before the write stage, filled with listing lines by it.
class IObjectCodeWindow {
public:
    virtual ~IObjectCodeWindow() = default;
    virtual void Show() = 0;
    // Appends one listing line (the window adds the line end).
    virtual void AddCodeLine(const std::string& Text) = 0;
    // Offered the compile's object lines before the write stage lists them. A window that takes
    // them (true) keeps a share of them, which never changes, and composes its listing lines
    // from them when it shows them: the stage then calls ListObjectLine for each object line in
    // order instead of composing its listing lines and passing each to AddCodeLine.
    virtual bool TakeObjectLines(std::shared_ptr<const std::vector<ObjectLine>> /*Lines*/)
    {
        return false;
    }
    // Appends the listing line(s) of the object line at Index of the lines taken.
    virtual void ListObjectLine(std::size_t /*Index*/) {}
};

// An open-file dialog request. Flags carries the dialog flags (4096: the file must exist).
struct FileDialogRequest {
    std::string DialogTitle;
    std::string FileName;   // initial file name
    std::string Directory;  // initial folder
    std::string Filter;     // "" for all files
    int Flags = 0;
};

inline constexpr int cdlOFNFileMustExist = 4096;

// Message boxes, file dialogs, the beep and the message loop.
class IHost {
public:
    virtual ~IHost() = default;
    // A modal box with the text, an OK button and the default title.
    virtual void MsgBox(const std::string& Text) = 0;
    // A modal open-file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> ShowOpen(const FileDialogRequest& Request) = 0;
    virtual void Beep() = 0;
    // Gives the message loop one turn, so windows and timers run during long work.
    virtual void Yield() = 0;
    // Offers the message loop a turn after a step of long work (a line of a compile stage). The
    // host may pass it up when the last turn it took was only a moment ago, so the offers cost
    // little however many there are; waits counted in turns use Yield, which always turns.
    virtual void OfferTurn() { Yield(); }
};

// The settings store as the core sees it: a setting by number and optional sub-key; an empty
// value when absent.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual Variant GetConfig(int Number, const std::string& SubKey = "") = 0;
    virtual void SetConfig(const Variant& NewValue, int Number, const std::string& SubKey = "") = 0;
};

// Setting numbers the core reads.
inline constexpr int cfgShowObjectCode = 4;
inline constexpr int cfgInstructionFile = 9;
inline constexpr int cfgSourceDirectory = 10;

}  // namespace qarn
