// The benchmark's generated programs: they have the size asked for, the same seed gives the same
// bytes, and they compile cleanly (a program full of errors would stop after the parse stage and
// the figures would measure the error paths instead of a compile).
#include <gtest/gtest.h>

#include "bench/BenchEnvironment.h"

namespace qarn::bench {
namespace {

TEST(ProgramGeneratorTest, SameSeedSameBytesOtherSeedOtherBytes)
{
    const GeneratedProgram a = GenerateProgram(2000, 7);
    const GeneratedProgram b = GenerateProgram(2000, 7);
    const GeneratedProgram c = GenerateProgram(2000, 8);
    ASSERT_EQ(a.Files.size(), 3u);
    for (std::size_t i = 0; i < a.Files.size(); ++i) {
        EXPECT_EQ(a.Files[i].Name, b.Files[i].Name);
        EXPECT_EQ(a.Files[i].Text, b.Files[i].Text);
    }
    EXPECT_NE(a.Files[0].Text, c.Files[0].Text);
}

TEST(ProgramGeneratorTest, KeyFileIncludesTheOtherFiles)
{
    const GeneratedProgram p = GenerateProgram(1000);
    for (std::size_t i = 1; i < p.Files.size(); ++i)
        EXPECT_NE(p.Files[0].Text.find("INCLUDE \"" + p.Files[i].Name + "\""), std::string::npos);
}

class GeneratedSizeTest : public ::testing::TestWithParam<std::pair<int, unsigned>> {};

TEST_P(GeneratedSizeTest, HasAboutTheLinesAskedForAndCompilesCleanly)
{
    const auto [lines, seed] = GetParam();
    const GeneratedProgram p = GenerateProgram(lines, seed);
    EXPECT_GE(p.TotalLines(), lines - lines / 50);
    EXPECT_LE(p.TotalLines(), lines + lines / 50 + 40);

    ScratchFolder folder("gen-test");
    WriteProgram(p, folder.Folder());
    BenchCompiler bench(folder.Folder());
    const bool ok = bench.Compile();
    EXPECT_EQ(bench.Problems(ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(static_cast<int>(bench.C.gSourceLines.size()), p.TotalLines());
    EXPECT_GT(bench.C.gObjectLines.size(), static_cast<std::size_t>(p.TotalLines() / 2));
    EXPECT_GT(bench.Listing.Bytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedSizeTest,
                         ::testing::Values(std::pair{200, 1u}, std::pair{1000, 1u},
                                           std::pair{3000, 2u}, std::pair{3000, 3u}));

}  // namespace
}  // namespace qarn::bench
