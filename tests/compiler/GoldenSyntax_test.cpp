// Runs the syntax check over the front-end golden cases (tests/golden/fe2-*) through the
// compiler's own API and compares the reported messages with each case's expected.msg.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler/SourceLoader.h"
#include "support/TestEnvironment.h"

namespace qarn::test {
namespace {

namespace fs = std::filesystem;

// Makes one test of each matching golden directory: its main.txt goes through the syntax check,
// and the reported codes with their places must equal expected.msg in content and order. The
// directories are listed when the tests are registered, so a new one needs no change here.
// Expected lines are read without carriage returns or empty lines, and a file that cannot be
// opened reads as no expected messages.
std::vector<std::string> ReadLines(const fs::path& File)
{
    std::vector<std::string> lines;
    std::ifstream in(File);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<fs::path> Cases()
{
    std::vector<fs::path> cases;
    const fs::path root = fs::path(QARN_SOURCE_DIR) / "tests" / "golden";
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory() && entry.path().filename().string().rfind("fe2-", 0) == 0)
            cases.push_back(entry.path());
    // The directory iterator promises no order, so sorting keeps the order of the tests the same
    // on each machine.
    std::sort(cases.begin(), cases.end());
    return cases;
}

// A compiler whose load stage reads the key file with the source loader.
class LoadingCompiler : public Compiler {
public:
    using Compiler::Compiler;

protected:
    bool LoadKeyFile(const std::string& PathName, const std::string& FileName) override
    {
        return LoadSourceFile(*this, PathName, FileName, true, nullptr);
    }
};

// The compiler is given the addresses of the host and the settings, so it is declared after them:
// they are built before it and destroyed after it.
struct GoldenEnvironment {
    ScriptedHost Host;
    FakeSettings Settings;
    RecordingOutputWindow Output;
    LoadingCompiler C{&Host, &Settings};
};

class GoldenSyntaxTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenSyntaxTest, MessagesAsExpected)
{
    const fs::path dir = GetParam();
    GoldenEnvironment env;
    // The instruction file must be set before the configuration is loaded, and the configuration
    // loaded before the check runs.
    env.Settings.SetConfig(DefaultConfigPath(), cfgInstructionFile);
    ASSERT_TRUE(env.C.LoadInstructionConfig());
    env.Settings.SetConfig(dir.string() + "/", cfgSourceDirectory);
    env.C.SyntaxCheck(dir.string() + "/", "main.txt", &env.Output);
    const std::vector<std::string> actual = env.Output.CodeLines();
    const std::vector<std::string> expected = ReadLines(dir / "expected.msg");
    std::string listing;
    for (const std::string& line : actual) listing += line + "\n";
    EXPECT_EQ(actual, expected) << dir.filename() << " reported:\n" << listing;
    EXPECT_THAT(env.Host.Boxes, ::testing::IsEmpty()) << dir.filename();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenSyntaxTest, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) {
                             std::string name = Info.param.filename().string();
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "fe2-a" becomes "fe2_a". Directories that differ only in
                             // such characters would get the same name.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qarn::test
