// What a compile needs around it when it is measured: an output window that only counts (and
// keeps the first few messages, to say why a generated program did not compile), an object-code
// window that drops its lines, a host whose dialogs are cancelled, settings in memory, and a
// generated program written into a temporary folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/ProgramGenerator.h"
#include "compiler/Compiler.h"

namespace qarn::bench {

class CountingOutputWindow : public IOutputWindow {
public:
    void StartCompile(const std::string&) override
    {
        Errors = 0;
        First.clear();
    }
    void StartCompileStage(const std::string&) override {}
    bool EndCompileStage(const std::string&) override { return Errors == 0; }
    void LogSourceFileOpen(const std::string&, const std::string&) override {}
    void PostMessage(const std::string& PathName, const std::string& FileName, int LineNo,
                     const std::string& SourceExcerpt, const std::string& Message,
                     int Severity) override;
    void EndCompile(const std::string&) override {}
    int GetErrorCount() override { return Errors; }

    int Errors = 0;
    std::vector<std::string> First;  // the first messages of any severity, for diagnostics
};

class DroppingObjectCodeWindow : public IObjectCodeWindow {
public:
    void Show() override {}
    void AddCodeLine(const std::string& Text) override { Bytes += Text.size(); }
    std::size_t Bytes = 0;
};

class QuietHost : public IHost {
public:
    void MsgBox(const std::string& Text) override { Boxes.push_back(Text); }
    std::optional<std::string> ShowOpen(const FileDialogRequest&) override { return std::nullopt; }
    void Beep() override {}
    void Yield() override {}
    std::vector<std::string> Boxes;
};

class MemorySettings : public ISettings {
public:
    Variant GetConfig(int Number, const std::string& SubKey = "") override;
    void SetConfig(const Variant& NewValue, int Number, const std::string& SubKey = "") override;

private:
    std::map<std::pair<int, std::string>, Variant> mValues;
};

// A fresh temporary folder, removed with its contents when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& Tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The folder as text, ending in "/".
    std::string Folder() const { return mPath.string() + "/"; }

private:
    std::filesystem::path mPath;
};

// The default instruction configuration beside the build's executables.
std::string DefaultConfigPath();

// A compiler set up as the environment runs it: default configuration loaded, listing on,
// source folder = the program's folder; Compile and Check run the key file of a program.
class BenchCompiler {
public:
    explicit BenchCompiler(const std::string& SourceFolder);
    bool Compile();
    bool Check();
    // "" when the last run compiled cleanly, else a short account of what went wrong.
    std::string Problems(bool Result) const;

    QuietHost Host;
    MemorySettings Settings;
    CountingOutputWindow Output;
    DroppingObjectCodeWindow Listing;
    Compiler C{&Host, &Settings};

private:
    std::string mFolder;
};

// A generated program of about Lines lines, written once per size and kept until the process
// ends.
struct PreparedProgram {
    std::string Folder;
    int Lines = 0;
};
const PreparedProgram& Prepared(int Lines);

}  // namespace qarn::bench
