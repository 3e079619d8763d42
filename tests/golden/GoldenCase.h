// One golden case: a folder holding a key file "main.txt" (other ".txt" files are its include
// files) and the expected results, "expected.msg" (one "<file>:<line> <code>" per message),
// optionally "expected.obj" (the exact object file; absent: no object file may be written),
// "expected.lst" (the exact listing lines) and "syntax-only" (a syntax check instead of a full
// compile).
#pragma once

#include <filesystem>
#include <string>

namespace qarn::golden {

struct CaseResult {
    bool Passed = false;
    std::string Report;  // what differs, as unified diffs, or why the case could not run
};

// Compiles (or syntax-checks) the case with the instruction configuration ConfigPath, the
// source folder set to the case folder, every file dialog cancelled and a temporary object
// folder, and compares the results with the expected files.
CaseResult RunGoldenCase(const std::filesystem::path& CaseDir, const std::string& ConfigPath);

// Whether Dir is a case folder (it holds "main.txt").
bool IsGoldenCase(const std::filesystem::path& Dir);

}  // namespace qarn::golden
