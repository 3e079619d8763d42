// golden_runner [--cfg FILE] CASE_DIR...
// Compiles every golden case (each argument a case folder or a folder of case folders) and
// compares what the compile reports and writes with the case's expected files. Prints a unified
// diff for every mismatch; exits 1 when a case fails, 2 on a usage error or when no case is
// found.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "GoldenCase.h"

namespace fs = std::filesystem;

namespace {

#ifndef QARN_PROGRAM_DIR
#define QARN_PROGRAM_DIR "."
#endif

struct Options {
    std::string ConfigPath = std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg";
    std::vector<fs::path> Roots;
};

bool ParseOptions(int Argc, char** Argv, Options& Opt)
{
    for (int i = 1; i < Argc; ++i) {
        std::string arg = Argv[i];
        if (arg == "--cfg") {
            if (++i >= Argc) return false;
            Opt.ConfigPath = Argv[i];
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            Opt.Roots.emplace_back(arg);
        }
    }
    return !Opt.Roots.empty();
}

// The case folders named by Root: Root itself, or its sub-folders that are cases, by name.
std::vector<fs::path> CasesOf(const fs::path& Root)
{
    if (qarn::golden::IsGoldenCase(Root)) return {Root};
    std::vector<fs::path> cases;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root, ec))
        if (entry.is_directory() && qarn::golden::IsGoldenCase(entry.path()))
            cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

}  // namespace

int main(int Argc, char** Argv)
{
    Options opt;
    if (!ParseOptions(Argc, Argv, opt)) {
        std::cerr << "usage: golden_runner [--cfg FILE] CASE_DIR...\n";
        return 2;
    }
    int run = 0, failed = 0;
    for (const fs::path& root : opt.Roots) {
        std::vector<fs::path> cases = CasesOf(root);
        if (cases.empty()) std::cerr << "no golden case in " << root.string() << "\n";
        for (const fs::path& dir : cases) {
            qarn::golden::CaseResult r = qarn::golden::RunGoldenCase(dir, opt.ConfigPath);
            ++run;
            std::cout << (r.Passed ? "PASS " : "FAIL ") << dir.filename().string() << "\n";
            if (!r.Passed) {
                ++failed;
                std::cout << r.Report;
            }
        }
    }
    std::cout << run << " case(s), " << failed << " failed\n";
    if (run == 0) return 2;
    return failed == 0 ? 0 : 1;
}
