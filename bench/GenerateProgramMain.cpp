// qarn_generate_program LINES FOLDER [SEED] [--compile]: writes a generated program (key file
// main.txt and its include files) into FOLDER; with --compile also compiles it there and prints
// what the compile reported.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/BenchEnvironment.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LINES FOLDER [SEED] [--compile]\n", argv[0]);
        return 2;
    }
    try {
        const int lines = std::atoi(argv[1]);
        const std::string folder = std::string(argv[2]) + "/";
        unsigned seed = 1;
        bool compile = false;
        for (int i = 3; i < argc; ++i) {
            if (std::string(argv[i]) == "--compile")
                compile = true;
            else
                seed = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
        }
        const auto program = qarn::bench::GenerateProgram(lines, seed);
        qarn::bench::WriteProgram(program, folder);
        std::printf("%d lines in %zu files\n", program.TotalLines(), program.Files.size());
        if (!compile) return 0;
        qarn::bench::BenchCompiler bench(folder);
        const bool ok = bench.Compile();
        const std::string problems = bench.Problems(ok);
        std::printf("%s\n", problems.empty() ? "compiled cleanly" : problems.c_str());
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
