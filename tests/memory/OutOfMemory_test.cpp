// Running out of memory during a compile: the program's allocator throws std::bad_alloc (it is
// linked here as in the program), the compile reports "E75", gives back what the run held, and
// the next compile works. Each case runs in a child process under an address-space limit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn::test {
namespace {

// The process's address space in bytes, from /proc/self/status.
std::size_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes << 10;
        }
    return 0;
}

// A program within every load bound that needs far more memory than the limit leaves: each of
// its lines becomes a source line, elements, symbols' uses and object lines.
void WriteLargeProgram(const TempDir& Dir)
{
    std::string text = "DEFINE WORD Total = 0\nMAIN\n";
    for (int i = 0; i < 240000; ++i) text += "    Total = Total + 1\n";
    text += "END MAIN\n";
    Dir.Write("big.txt", text);
    Dir.Write("small.txt", "DEFINE BYTE Count = 1\nMAIN\n    INCREMENT Count\nEND MAIN\n");
}

bool Has(const std::vector<std::string>& Codes, const std::string& Code)
{
    return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

// In the child: compile the large program under the limit, then the small one.
[[noreturn]] void CompileUnderALimit(const TempDir& Dir)
{
    TestEnvironment env;
    if (!env.LoadDefaultConfig()) std::_Exit(2);
    const rlimit limit{AddressSpaceInUse() + (64u << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    const bool large =
        env.C.CompileSource(Dir.Folder(), "big.txt", Dir.Folder(), "big.obj", nullptr, &env.Output);
    if (large || !Has(env.Output.Codes(), "E75")) std::_Exit(4);
    if (!env.C.gSourceLines.empty() || !env.C.gObjectLines.empty()) std::_Exit(5);
    env.Output.Messages.clear();
    const bool small = env.C.CompileSource(Dir.Folder(), "small.txt", Dir.Folder(), "small.obj",
                                           nullptr, &env.Output);
    std::_Exit(small && env.Output.Codes().empty() ? 0 : 6);
}

// The sanitizers' allocator reserves address space beyond any limit, so there the case is
// skipped.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(OutOfMemory, ACompileThatRunsOutIsReportedAndTheNextOneWorks)
{
    if (kSanitized) GTEST_SKIP() << "no address-space limit under the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    WriteLargeProgram(dir);
    EXPECT_EXIT(CompileUnderALimit(dir), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qarn::test
