// Whole runs of the real stages with the default instruction configuration: the stage lines in
// order, the object file, and the runs that stop early.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

// Compiles small programs through CompileSource and SyntaxCheck and checks how far each run gets.
// Source and object file share one temporary folder, while the windows and the host in Env record
// what the compiler reports. The clean run fixes the full sequence of stage lines. The other tests
// compare only the last stage line with it, together with the message codes and whether any object
// code came out.
class CompileRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no program is compiled
        // without its instruction configuration.
        ASSERT_TRUE(Env.LoadDefaultConfig());
        Env.Settings.SetConfig(Variant(Dir.Folder()), cfgSourceDirectory);
        Env.Settings.SetConfig(Variant(1), cfgShowObjectCode);
    }
    bool Compile(const std::string& Source)
    {
        Dir.Write("main.txt", Source);
        return Env.C.CompileSource(Dir.Folder(), "main.txt", Dir.Folder(), "main.obj",
                                   &Env.ObjectCode, &Env.Output);
    }
    // Looks the stage text up in the compiler's own message table, so rewording a message does not
    // break these tests.
    std::string Text(const char* Code) { return Env.C.Errors.GetErrorMessage(Code); }
    test::TempDir Dir;
    test::TestEnvironment Env;
};

TEST_F(CompileRunTest, ACleanProgramRunsEveryStageAndWritesTheObjectFile)
{
    ASSERT_TRUE(Compile("DEFINE BYTE speed = 5\r\nMAIN\r\n  speed = 10\r\nEND MAIN\r\n"))
        << (Env.Output.Messages.empty() ? "" : Env.Output.Messages[0].Message);
    EXPECT_TRUE(Env.Output.Messages.empty());
    // The 4 after E1013 matches the four lines of the source. Entries 6 and 9 are copied from the
    // output itself, so comparing the lists proves nothing about them; the two prefix checks that
    // follow do that and leave the rest of their text open.
    const std::vector<std::string> expected = {Text("E1000"),
                                               Text("E1013") + " 4",
                                               Text("E1001"),
                                               Text("E1004"),
                                               Text("E1005"),
                                               Text("E1006"),
                                               Env.Output.StageLines()[6],
                                               Text("E1007"),
                                               Text("E1008"),
                                               Env.Output.StageLines()[9],
                                               Text("E1009"),
                                               Text("E1010"),
                                               Text("E1011")};
    EXPECT_EQ(Env.Output.StageLines(), expected);
    EXPECT_EQ(Env.Output.StageLines()[6].rfind(Text("E1014") + " ", 0), 0u);
    EXPECT_EQ(Env.Output.StageLines()[9].rfind(Text("E1015") + " ", 0), 0u);
    EXPECT_EQ(Env.Output.Events.front().Kind, "StartCompile");
    EXPECT_EQ(Env.Output.Events.back().Text, Text("E1012"));
    EXPECT_EQ(Env.ObjectCode.ShowCount, 1);
    EXPECT_FALSE(Env.ObjectCode.Lines.empty());
    EXPECT_FALSE(Dir.Read("main.obj").empty());
    EXPECT_FALSE(Env.C.gObjectLines.empty());
}

TEST_F(CompileRunTest, AProgramWithoutAMainBlockStopsAfterParsing)
{
    EXPECT_FALSE(Compile("DEFINE BYTE speed = 5\r\n"));
    EXPECT_EQ(Env.Output.Codes(), std::vector<std::string>{"E26"});
    // E1005 is the fifth stage line of a clean run, so none of the later stages was started.
    EXPECT_EQ(Env.Output.StageLines().back(), Text("E1005"));
    EXPECT_EQ(Dir.Read("main.obj"), "");
    EXPECT_EQ(Env.ObjectCode.ShowCount, 0);
}

TEST_F(CompileRunTest, ARoutineLeftOpenIsReportedAtTheEndOfTheFile)
{
    EXPECT_FALSE(Compile("DEFINE ROUTINE go()\r\nMAIN\r\nEND MAIN\r\n"));
    ASSERT_FALSE(Env.Output.Messages.empty());
    const auto& last = Env.Output.Messages.back();
    EXPECT_EQ(Env.Output.Codes().back(), "E12");
    // The source has only three lines; 9999 marks a message raised at the end of the file, where
    // no source line is left to point to.
    EXPECT_EQ(last.LineNo, 9999);
    EXPECT_EQ(Env.Output.StageLines().back(), Text("E0"));
}

TEST_F(CompileRunTest, AMissingKeyFileFailsTheLoadStage)
{
    EXPECT_FALSE(Env.C.CompileSource(Dir.Folder(), "absent.txt", Dir.Folder(), "a.obj", nullptr,
                                     &Env.Output));
    EXPECT_EQ(Env.Output.Codes(), std::vector<std::string>{"E60"});
    ASSERT_EQ(Env.Host.Dialogs.size(), 1u);  // asked for the file, answered Cancel
    EXPECT_EQ(Env.Output.StageLines().back(), Text("E0"));
    // A failed run must still send the closing event, so the output window sees an end for every
    // start.
    EXPECT_EQ(Env.Output.Events.back().Kind, "EndCompile");
}

TEST_F(CompileRunTest, SyntaxCheckParsesWithoutGenerating)
{
    EXPECT_TRUE(Env.C.SyntaxCheck(Dir.Folder(), "main.txt", &Env.Output) == false);  // no file yet
    // Drops the records of the failed check. The assignment works in place, so the address passed
    // to the next run stays the same.
    Env.Output = test::RecordingOutputWindow();
    Dir.Write("main.txt", "MAIN\r\nEND MAIN\r\n");
    EXPECT_TRUE(Env.C.SyntaxCheck(Dir.Folder(), "main.txt", &Env.Output));
    EXPECT_EQ(Env.Output.StageLines().back(), Text("E1005"));
    EXPECT_TRUE(Env.C.gObjectLines.empty());
    // Exactly the two lines of this source are expected, so nothing may be carried over from the
    // failed check.
    EXPECT_EQ(Env.C.gSourceLines.size(), 2u);
}

}  // namespace
}  // namespace qarn
