// Compiles arbitrary source text with the default instruction configuration: a full compile
// (all five stages, listing on), then a syntax check in the same compiler, as the environment
// runs them one after the other.
//
// Input: the key file's bytes; optionally a NUL byte, an include file's name, another NUL byte
// and that file's bytes. A name that is no plain file name becomes "inc.txt".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/BenchEnvironment.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string IncludeName(std::string_view Name)
{
    if (Name.empty() || Name.size() > 40) return "inc.txt";
    for (char c : Name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return "inc.txt";
    }
    if (Name == "." || Name == ".." || Name == "main.txt" || Name == "main.obj") return "inc.txt";
    return std::string(Name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    using namespace qarn;
    const std::string_view input = fuzz::AsText(Data, Size);
    if (fuzz::NamesSystemFiles(input)) return -1;  // never read /proc, /sys or /dev
    std::string_view key = input, name, include;
    if (std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
        key = input.substr(0, nul);
        std::string_view rest = input.substr(nul + 1);
        std::size_t nul2 = rest.find('\0');
        name = rest.substr(0, nul2);
        include = nul2 == std::string_view::npos ? std::string_view() : rest.substr(nul2 + 1);
    }
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder, "main.txt", key);
    const std::string includeName = IncludeName(name);
    fuzz::WriteFile(folder, includeName, include);

    bench::BenchCompiler compiler(folder);
    compiler.Compile();
    compiler.Check();
    return 0;
}
