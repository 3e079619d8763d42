/*
 * Sets up what a measured compile runs in and turns its result into text. Prepared writes a
 * generated program into a scratch folder once per size. A BenchCompiler built on that folder
 * fills its in-memory settings, loads the instruction configuration and runs the key file.
 * Messages gather in the output window and dialogs in the host, and Problems reads both
 * afterwards.
 */
#include "bench/BenchEnvironment.h"

#include <map>
#include <memory>
#include <random>
#include <stdexcept>

#include "compiler/NoCase.h"

#ifndef QARN_PROGRAM_DIR
#error "QARN_PROGRAM_DIR must name the build's program folder"
#endif

namespace qarn::bench {

void CountingOutputWindow::PostMessage(const std::string&, const std::string& FileName, int LineNo,
                                       const std::string& SourceExcerpt, const std::string& Message,
                                       int Severity)
{
    if (Severity == 0) ++Errors;
    // Stops at eight messages, so a program with thousands of errors doesn't grow the list; Errors
    // still counts every one of severity 0.
    if (First.size() < 8)
        First.push_back(FileName + ":" + std::to_string(LineNo) + " [" + SourceExcerpt + "] " +
                        Message);
}

Variant MemorySettings::GetConfig(int Number, const std::string& SubKey)
{
    // Both accessors upper-case the sub-key, so lookups ignore case; an unset entry gives a
    // default Variant.
    auto it = mValues.find({Number, UpperCase(SubKey)});
    return it == mValues.end() ? Variant() : it->second;
}

void MemorySettings::SetConfig(const Variant& NewValue, int Number, const std::string& SubKey)
{
    mValues[{Number, UpperCase(SubKey)}] = NewValue;
}

ScratchFolder::ScratchFolder(const std::string& Tag)
{
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        mPath = base / ("qarn-" + Tag + "-" + std::to_string(seed()));
        // False means the name is already taken, so another random one is tried; other failures
        // throw at once.
        if (std::filesystem::create_directory(mPath)) return;
    }
    throw std::runtime_error("cannot create a scratch folder in " + base.string());
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::string DefaultConfigPath()
{
    return std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg";
}

BenchCompiler::BenchCompiler(const std::string& SourceFolder) : mFolder(SourceFolder)
{
    // The settings have to be stored before the load below, which takes no path here.
    Settings.SetConfig(DefaultConfigPath(), cfgInstructionFile);
    Settings.SetConfig(SourceFolder, cfgSourceDirectory);
    Settings.SetConfig(1, cfgShowObjectCode);
    if (!C.LoadInstructionConfig())
        throw std::runtime_error("cannot load the instruction configuration " +
                                 DefaultConfigPath());
}

bool BenchCompiler::Compile()
{
    return C.CompileSource(mFolder, "main.txt", mFolder, "main.obj", &Listing, &Output);
}

bool BenchCompiler::Check()
{
    return C.SyntaxCheck(mFolder, "main.txt", &Output);
}

std::string BenchCompiler::Problems(bool Result) const
{
    // A large program draws the size caution; that is expected, not a problem.
    std::vector<std::string> boxes;
    for (const std::string& b : Host.Boxes)
        if (b.rfind("Caution. Program is larger than 20k", 0) != 0) boxes.push_back(b);
    // Even a compile that succeeds must leave no message of any severity and no other box to count
    // as clean.
    if (Result && Output.Errors == 0 && Output.First.empty() && boxes.empty()) return "";
    std::string text = Result ? "compiled with messages:" : "compile failed:";
    for (const std::string& m : Output.First) text += "\n  " + m;
    for (const std::string& b : boxes) text += "\n  box: " + b;
    return text;
}

const PreparedProgram& Prepared(int Lines)
{
    struct Entry {
        std::unique_ptr<ScratchFolder> Scratch;
        PreparedProgram Program;
    };
    // Entries stay until exit, when their folders are deleted; map nodes don't move, so returned
    // references survive later insertions.
    static std::map<int, Entry> cache;
    auto it = cache.find(Lines);
    if (it != cache.end()) return it->second.Program;
    Entry entry;
    entry.Scratch = std::make_unique<ScratchFolder>("bench");
    GeneratedProgram program = GenerateProgram(Lines);
    WriteProgram(program, entry.Scratch->Folder());
    entry.Program = {entry.Scratch->Folder(), program.TotalLines()};
    return cache.emplace(Lines, std::move(entry)).first->second.Program;
}

}  // namespace qarn::bench
