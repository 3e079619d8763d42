// The golden runner's judgement of one case: what passes, and what each kind of mismatch shows.
#include "GoldenCase.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace qarn::golden {
namespace {

const std::string kConfig = std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg";

// Each test gets a new fixture object and so its own Dir; the files have to be written before Run
// is called.
class GoldenCaseTest : public ::testing::Test {
protected:
    CaseResult Run() { return RunGoldenCase(Dir.Path(), kConfig); }
    test::TempDir Dir;
};

// With "syntax-only" present and no expected.obj, the case also requires that the check leaves no
// object file behind.
TEST_F(GoldenCaseTest, CleanSyntaxCheckPasses)
{
    Dir.Write("main.txt", "DEFINE BYTE speed = 1\nMAIN\n  speed = 2\nEND MAIN\n");
    Dir.Write("expected.msg", "");
    Dir.Write("syntax-only", "");
    CaseResult r = Run();
    EXPECT_TRUE(r.Passed) << r.Report;
}

TEST_F(GoldenCaseTest, MessageMismatchShowsAUnifiedDiff)
{
    Dir.Write("main.txt", "INCLUDE \"inc.txt\"\nMAIN\nEND MAIN\n");
    Dir.Write("inc.txt", "\nDEFINE BYTE speed = 300\n");
    Dir.Write("expected.msg", "main.txt:1 E60\n");
    Dir.Write("syntax-only", "");
    CaseResult r = Run();
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("--- expected.msg\n+++ expected.msg (actual)\n"), std::string::npos);
    EXPECT_NE(r.Report.find("-main.txt:1 E60\n+inc.txt:2 E24\n"), std::string::npos) << r.Report;
}

// The host cancels the file dialog, so the compile reports the INCLUDE line instead of waiting for
// an answer.
TEST_F(GoldenCaseTest, MissingIncludeIsCancelled)
{
    Dir.Write("main.txt", "INCLUDE \"gone.txt\"\nMAIN\nEND MAIN\n");
    Dir.Write("expected.msg", "main.txt:1 E60\n");
    Dir.Write("syntax-only", "");
    CaseResult r = Run();
    EXPECT_TRUE(r.Passed) << r.Report;
}

// Without "syntax-only" the program is fully compiled, and even an empty MAIN writes main.obj.
TEST_F(GoldenCaseTest, ObjectFileThatNoneExpected)
{
    Dir.Write("main.txt", "MAIN\nEND MAIN\n");
    Dir.Write("expected.msg", "");
    CaseResult r = Run();
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("an object file was written, but the case expects none"),
              std::string::npos);
    EXPECT_NE(r.Report.find("+++ main.obj (actual)"), std::string::npos);
}

// Both headers must appear in one report, because the listing is still compared after the object
// file has failed. "-wrong\n" also shows that the CR is removed before the diff.
TEST_F(GoldenCaseTest, ObjectFileAndListingAreComparedExactly)
{
    Dir.Write("main.txt", "MAIN\nEND MAIN\n");
    Dir.Write("expected.msg", "");
    Dir.Write("expected.obj", "wrong\r\n");
    Dir.Write("expected.lst", "wrong listing\n");
    CaseResult r = Run();
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("--- expected.obj"), std::string::npos);
    EXPECT_NE(r.Report.find("-wrong\n"), std::string::npos);
    EXPECT_NE(r.Report.find("--- expected.lst"), std::string::npos);
}

TEST_F(GoldenCaseTest, NoObjectFileWhenTheCompileFails)
{
    Dir.Write("main.txt", "MAIN\n  nonsense\nEND MAIN\n");
    Dir.Write("expected.msg", "main.txt:2 E15\n");
    // The content plays no part in the verdict: the messages match, so the case fails only because
    // main.obj is absent.
    Dir.Write("expected.obj", "5\r\n");
    CaseResult r = Run();
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("no object file was written"), std::string::npos);
}

// IsGoldenCase looks for main.txt alone, so the folder counts as a case and it is RunGoldenCase
// that rejects it.
TEST_F(GoldenCaseTest, FolderWithoutExpectedMessagesIsNoCase)
{
    Dir.Write("main.txt", "MAIN\nEND MAIN\n");
    EXPECT_TRUE(IsGoldenCase(Dir.Path()));
    CaseResult r = Run();
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("not a case"), std::string::npos);
}

// Both required files exist, so the run gets past the folder check and stops at loading the
// configuration.
TEST_F(GoldenCaseTest, UnreadableConfigurationFailsTheCase)
{
    Dir.Write("main.txt", "MAIN\nEND MAIN\n");
    Dir.Write("expected.msg", "");
    CaseResult r = RunGoldenCase(Dir.Path(), Dir.Folder() + "no-such.cfg");
    EXPECT_FALSE(r.Passed);
    EXPECT_NE(r.Report.find("could not be read"), std::string::npos);
}

}  // namespace
}  // namespace qarn::golden
