// A syntax check over a program of several files, run through the compile driver: nested
// includes, one missing include replaced in the file dialog and one cancelled. Every message
// carries the file and line it belongs to.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

// Each test writes a small program into a temporary folder, runs the syntax check on main.txt and
// reads back the recorded messages and the joined source lines. The constructor readies the
// settings and the instruction configuration, so the files and any dialog answers need only be in
// place before Check. Source lines are numbered from 1 across the files: an INCLUDE line keeps its
// own number and the lines of its file follow it. Host and Settings are declared before C, which
// is given their addresses, so they outlive it.
class MultiFileTest : public ::testing::Test {
protected:
    MultiFileTest()
    {
        Settings.SetConfig(DefaultConfigPath(), cfgInstructionFile);
        Settings.SetConfig(Dir.Folder(), cfgSourceDirectory);
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded and the
        // test body still runs.
        EXPECT_TRUE(C.LoadInstructionConfig());
    }
    bool Check() { return C.SyntaxCheck(Dir.Folder(), "main.txt", &Output); }

    TempDir Dir;
    ScriptedHost Host;
    FakeSettings Settings;
    RecordingOutputWindow Output;
    Compiler C{&Host, &Settings};
};

TEST_F(MultiFileTest, MessagesNameTheirFileAndLine)
{
    Dir.Write("main.txt",
              "; key file\n"
              "INCLUDE \"defs.txt\"\n"
              "INCLUDE \"gone.txt\"\n"
              "INCLUDE \"lost.txt\"\n"
              "MAIN\n"
              "  speed = 1\n"
              "END MAIN\n");
    Dir.Write("defs.txt", "DEFINE BYTE speed = 300\nINCLUDE \"inner.txt\"\nDEFINE WORD total\n");
    Dir.Write("inner.txt", "\n\nDEFINE BYTE speed = 1\n");
    std::string replacement = Dir.Write("chosen/other.txt", "DEFINE DATAPOINTER cursor = 1\n");
    // The answers are queued in the order the INCLUDE lines are met.
    Host.AnswerDialog(replacement);   // gone.txt: replaced
    Host.AnswerDialog(std::nullopt);  // lost.txt: cancelled
    EXPECT_FALSE(Check());
    // inner.txt's message stands between two of defs.txt, and the count in defs.txt goes on at 3
    // after the nested file.
    EXPECT_EQ(Output.CodeLines(),
              (std::vector<std::string>{"defs.txt:1 E24", "inner.txt:3 E25", "defs.txt:3 E500",
                                        "other.txt:1 E40", "main.txt:4 E60"}));
    ASSERT_EQ(Host.Dialogs.size(), 2u);
    EXPECT_EQ(Host.Dialogs[0].DialogTitle, "Cannot Find " + Dir.Folder() + "gone.txt");
    EXPECT_EQ(Host.Dialogs[1].DialogTitle, "Cannot Find " + Dir.Folder() + "lost.txt");
    // The replaced file's lines name the file chosen in the dialog.
    const SourceLine* replaced = C.GetSourceLine(10);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->FileName, "other.txt");
    EXPECT_EQ(replaced->PathName, Dir.Folder() + "chosen");
    EXPECT_EQ(replaced->SourceText, "DEFINE DATAPOINTER cursor = 1");
    // 7 lines of main.txt, 3 of defs.txt, 3 of inner.txt and 1 of other.txt; the cancelled file
    // adds none.
    EXPECT_EQ(C.gSourceLines.size(), 14u);
}

TEST_F(MultiFileTest, CleanProgramOverSeveralFilesPassesBothStages)
{
    Dir.Write("main.txt",
              "INCLUDE \"defs.txt\"\nMAIN\n  CALL drive(speed)\nEND MAIN\n"
              "INCLUDE \"routines.txt\"\n");
    Dir.Write("defs.txt", "DEFINE BYTE speed = 1\n");
    Dir.Write("routines.txt",
              "DEFINE ROUTINE drive(power AS BYTE)\n  INCREMENT power\n"
              "END ROUTINE\n");
    EXPECT_TRUE(Check());
    EXPECT_TRUE(Output.CodeLines().empty());
    const SourceLine* call = C.GetSourceLine(4);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->Token, "F0");
    EXPECT_EQ(C.GetSourceLine(8)->ParentName, "drive");
    EXPECT_EQ(C.GetSourceLine(8)->FileName, "routines.txt");
    EXPECT_EQ(C.GetSourceLine(8)->FileLineNo, 2);
}

TEST_F(MultiFileTest, RoutineLeftOpenAtTheEndIsReported)
{
    Dir.Write("main.txt", "MAIN\nEND MAIN\nINCLUDE \"tail.txt\"\n");
    Dir.Write("tail.txt", "DEFINE ROUTINE drive()\n");
    EXPECT_FALSE(Check());
    EXPECT_EQ(Output.Codes(), std::vector<std::string>{"E12"});
    // The joined program has only four lines, so 9999 is not the number of one of them.
    EXPECT_EQ(Output.Messages[0].LineNo, 9999);
}

}  // namespace
}  // namespace qarn::test
