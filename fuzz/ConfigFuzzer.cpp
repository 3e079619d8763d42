// Loads an arbitrary instruction configuration file, then compiles a fixed realistic program
// with whatever tables it gave: keywords that are empty, blank, repeated or prefixes of each
// other, and message codes that are missing, must neither crash nor hang a compile.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/BenchEnvironment.h"
#include "bench/ProgramGenerator.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The program every configuration is tried on, written once per process.
const std::string& ProgramFolder()
{
    static const std::string folder = [] {
        const std::string f = qarn::fuzz::ScratchFolder() + "program/";
        std::filesystem::create_directories(f);
        qarn::bench::WriteProgram(qarn::bench::GenerateProgram(150, 3), f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    using namespace qarn;
    const std::string& program = ProgramFolder();
    const std::string cfg = fuzz::ScratchFolder() + "fuzz.cfg";
    fuzz::WriteFile(fuzz::ScratchFolder(), "fuzz.cfg", fuzz::AsText(Data, Size));

    bench::BenchCompiler compiler(program);
    compiler.Settings.SetConfig(cfg, cfgInstructionFile);
    compiler.C.LoadInstructionConfig();
    compiler.Compile();
    compiler.Check();
    return 0;
}
