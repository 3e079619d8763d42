// Compiles the back-end golden cases (tests/golden/be2-*) through the compiler's own API and
// compares the messages, the object file and the listing with each case's expected files.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/BlockStructure.h"
#include "compiler/SourceLoader.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so the object file is compared byte for byte, line ends included. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Drops one trailing carriage return per line, so expected files may use either line ending. A
// missing file gives an empty list.
std::vector<std::string> ReadLines(const fs::path& File) {
  std::vector<std::string> lines;
  std::ifstream in(File, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Runs while the test suite is being registered, before any test starts. Only directories whose
// names start with "be2-" count.
std::vector<fs::path> Cases() {
  std::vector<fs::path> cases;
  const fs::path root = fs::path(QARN_SOURCE_DIR) / "tests" / "golden";
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory() && entry.path().filename().string().rfind("be2-", 0) == 0)
      cases.push_back(entry.path());
  // The directory iterator promises no order; sorting keeps the order of the tests the same
  // everywhere.
  std::sort(cases.begin(), cases.end());
  return cases;
}

// A compiler whose load stage reads the key file with the source loader.
class LoadingCompiler : public Compiler {
 public:
  using Compiler::Compiler;

 protected:
  // Connects the load stage to the real source loader, so each case is read from its own directory
  // on disk.
  bool LoadKeyFile(const std::string& PathName, const std::string& FileName) override {
    return LoadSourceFile(*this, PathName, FileName, true, nullptr);
  }
  void ChangeStateAtEnd(SourceLine& Line) override { ChangeCompileState(*this, 10, Line); }
};

class GoldenCompileTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenCompileTest, MatchesExpectedOutput) {
  const fs::path dir = GetParam();
  ScriptedHost host;
  FakeSettings settings;
  RecordingOutputWindow output;
  RecordingObjectCodeWindow listing;
  LoadingCompiler compiler(&host, &settings);
  settings.SetConfig(DefaultConfigPath(), cfgInstructionFile);
  settings.SetConfig(dir.string() + "/", cfgSourceDirectory);
  settings.SetConfig(1, cfgShowObjectCode);
  // Fatal, since compiling without the instruction table would only bury the real cause under
  // later differences. The settings above must be in place before this call.
  ASSERT_TRUE(compiler.LoadInstructionConfig());
  TempDir objects;

  compiler.CompileSource(dir.string() + "/", "main.txt", objects.Folder(), "main.obj", &listing,
                         &output);

  std::vector<std::string> expectedMessages = ReadLines(dir / "expected.msg");
  // Because a missing file reads as no lines, a case without expected.msg demands a compile
  // without messages.
  EXPECT_EQ(output.CodeLines(), expectedMessages);
  EXPECT_THAT(host.Boxes, ::testing::IsEmpty());
  // Absence has a meaning here: without expected.obj the compile must leave no object file. A
  // missing expected.lst, in contrast, just leaves the listing unchecked.
  if (fs::exists(dir / "expected.obj")) {
    EXPECT_EQ(objects.Read("main.obj"), ReadBytes(dir / "expected.obj"));
  } else {
    EXPECT_FALSE(fs::exists(objects.Path() / "main.obj"));
  }
  if (fs::exists(dir / "expected.lst")) {
    EXPECT_EQ(listing.Lines, ReadLines(dir / "expected.lst"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCompileTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           // GoogleTest does not allow a hyphen in a parameterized test's name, so
                           // "be2-loop" would become "be2_loop". Other special characters in a
                           // directory name are not replaced.
                           std::string name = info.param.filename().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace qarn::test
