/*
 * Runs one case folder through the compiler and judges the outcome against the expected files
 * stored beside the source. RunGoldenCase reads the expected messages, builds a GoldenRun, fills
 * its settings, loads the instruction configuration and only then compiles or syntax-checks; the
 * recording windows and the temporary object folder collect the results. The comparisons share one
 * CaseResult: Passed is set once the compiler has run and a mismatch clears it, while Report grows
 * by appending, so one run can show differences in messages, object file and listing together.
 */
#include "GoldenCase.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "UnifiedDiff.h"
#include "compiler/Compiler.h"
#include "support/FakeSettings.h"
#include "support/RecordingObjectCodeWindow.h"
#include "support/RecordingOutputWindow.h"
#include "support/ScriptedHost.h"
#include "support/TempDir.h"

namespace qarn::golden {

namespace fs = std::filesystem;

namespace {

constexpr int cfgObjectFolder = 11;

std::optional<std::string> ReadBytes(const fs::path& Path)
{
    // Binary mode keeps CR LF as stored, which the byte comparison of object files depends on. A
    // file that cannot be opened gives nullopt, while an empty one gives "", and CompareObjectFile
    // treats the two differently.
    std::ifstream in(Path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text; CR LF and LF end lines, a final line end adds no empty line.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Text.size()) {
        std::size_t end = Text.find('\n', start);
        if (end == std::string::npos) end = Text.size();
        std::string line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // When the last line has no line end, end equals Text.size() and start moves one past it,
        // which ends the loop. "a\r\n\nb" gives "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

// Expected messages: the lines of the file without blank lines and trailing blanks.
std::vector<std::string> MessageLines(const std::string& Text)
{
    std::vector<std::string> out;
    for (std::string line : Lines(Text)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// The compiler as the environment drives it: a host that cancels every file dialog, the
// settings a case needs, and recording windows.
struct GoldenRun {
    test::ScriptedHost Host;
    test::FakeSettings Settings;
    test::RecordingOutputWindow Output;
    test::RecordingObjectCodeWindow ObjectCode;
    test::TempDir ObjectFolder;
    // The compiler is given pointers to Host and Settings, so it stays declared after them:
    // members are built in this order and destroyed in reverse.
    Compiler C{&Host, &Settings};
};

// Only ever clears Passed, so a later comparison that matches cannot hide an earlier mismatch.
void Compare(const std::vector<std::string>& Expected, const std::vector<std::string>& Actual,
             const std::string& Name, CaseResult& Result)
{
    std::string diff = UnifiedDiff(Expected, Actual, Name, Name + " (actual)");
    if (diff.empty()) return;
    Result.Passed = false;
    Result.Report += diff;
}

void CompareObjectFile(const fs::path& CaseDir, const GoldenRun& Run, CaseResult& Result)
{
    std::optional<std::string> expected = ReadBytes(CaseDir / "expected.obj");
    std::optional<std::string> actual = ReadBytes(Run.ObjectFolder.Path() / "main.obj");
    // Presence is compared before content, so an empty expected.obj still demands that a file is
    // written.
    if (expected.has_value() != actual.has_value()) {
        Result.Passed = false;
        Result.Report += expected ? "no object file was written, but the case expects one\n"
                                  : "an object file was written, but the case expects none\n";
        // Show what was written (or expected) against nothing.
        Result.Report += UnifiedDiff(Lines(expected.value_or("")), Lines(actual.value_or("")),
                                     "expected.obj", "main.obj (actual)");
        return;
    }
    // Presence is equal at this point, so one test covers both values before they are
    // dereferenced.
    if (!expected) return;
    Compare(Lines(*expected), Lines(*actual), "expected.obj", Result);
    // Lines drops the CR and the final line end, so "5\r\n" and "5\n" give equal lists; only the
    // raw bytes tell them apart. If the case has already failed, this note is left out.
    if (Result.Passed && *expected != *actual) {
        Result.Passed = false;
        Result.Report += "expected.obj: the lines match but the line ends differ\n";
    }
}

void ReportBoxes(const GoldenRun& Run, CaseResult& Result)
{
    for (const std::string& box : Run.Host.Boxes) Result.Report += "message box: " + box + "\n";
}

}  // namespace

bool IsGoldenCase(const fs::path& Dir)
{
    // The error_code form does not throw, so a folder that is missing or unreadable is simply no
    // case.
    std::error_code ec;
    return fs::is_regular_file(Dir / "main.txt", ec);
}

CaseResult RunGoldenCase(const fs::path& CaseDir, const std::string& ConfigPath)
{
    CaseResult result;
    std::optional<std::string> expectedMsg = ReadBytes(CaseDir / "expected.msg");
    if (!IsGoldenCase(CaseDir) || !expectedMsg) {
        result.Report = "not a case: main.txt and expected.msg are needed\n";
        return result;
    }
    GoldenRun run;
    const std::string folder = CaseDir.string() + "/";
    run.Settings.SetConfig(ConfigPath, cfgInstructionFile);
    run.Settings.SetConfig(folder, cfgSourceDirectory);
    run.Settings.SetConfig(run.ObjectFolder.Folder(), cfgObjectFolder);
    run.Settings.SetConfig(1, cfgShowObjectCode);
    // LoadInstructionConfig takes no path, so the settings have to be filled before this call.
    // Passed is still false here, which makes the early return a failure.
    if (!run.C.LoadInstructionConfig()) {
        result.Report = "the instruction configuration " + ConfigPath + " could not be read\n";
        return result;
    }
    if (fs::exists(CaseDir / "syntax-only"))
        run.C.SyntaxCheck(folder, "main.txt", &run.Output);
    else
        run.C.CompileSource(folder, "main.txt", run.ObjectFolder.Folder(), "main.obj",
                            &run.ObjectCode, &run.Output);
    result.Passed = true;
    Compare(MessageLines(*expectedMsg), run.Output.CodeLines(), "expected.msg", result);
    CompareObjectFile(CaseDir, run, result);
    // A missing expected.lst leaves the listing unchecked, unlike a missing expected.obj, which
    // demands that no object file exists.
    if (std::optional<std::string> lst = ReadBytes(CaseDir / "expected.lst"))
        Compare(Lines(*lst), run.ObjectCode.Lines, "expected.lst", result);
    // Message boxes do not fail a case by themselves; they are added to help explain one that
    // failed.
    if (!result.Passed) ReportBoxes(run, result);
    return result;
}

}  // namespace qarn::golden
