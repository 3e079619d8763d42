// Loading the instruction configuration: the delimited record format, message and command
// records, and every way a file can be broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compiler/DelimitedReader.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

// The tests write configuration text to a temporary file, load it through the environment, and
// then look at the command table, the message table and the boxes the fake host collected.
// GoogleTest builds a new fixture for each test, so tables and boxes do not carry over from one
// test to the next. Inside one test the boxes pile up, so the tests that load and then run must
// clear them or count on from what is there. The later tests go on to a syntax check or a compile,
// to show what a broken or thinned-out configuration does to a run. The splitter behind the loader
// is also tested alone, without the fixture.
class InstructionConfigTest : public ::testing::Test {
protected:
    // The file name is the same at each call, so a test that loads twice reads both contents from
    // one path.
    bool Load(const std::string& Content) { return Env.LoadConfig(Dir.Write("test.cfg", Content)); }
    // Declared before Env and so destroyed after it: the folder outlives the compiler that was
    // given paths into it.
    test::TempDir Dir;
    test::TestEnvironment Env;
};

TEST_F(InstructionConfigTest, ReadsQuotedAndTrimmedFieldsIntoBothTables)
{
    // One text holds the awkward cases together: a comma inside quotes, blanks around bare fields,
    // blanks inside quotes, and one record ended by a bare LF among CRLF ones.
    ASSERT_TRUE(
        Load("S1,\"MAIN\",\"Starts, the main block\"\r\n"
             "  D1 ,   DEFINE BYTE  , a byte  \r\n"
             "E24,\"  Type mismatch  \", 0\r\n"
             "e25,Already declared,1\n"
             "C1,\"TRUE\",\"1\"\r\n"));
    // The file says S1 and the lookup says s1, so the token is matched without regard to case.
    const Command* s1 = Env.C.Commands.GetCommand("s1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->CommandText(), "MAIN");
    EXPECT_EQ(s1->Description(), "Starts, the main block");
    EXPECT_EQ(Env.C.Commands.GetCommandText("D1"), "DEFINE BYTE");
    EXPECT_EQ(Env.C.Commands.GetCommand("D1")->Description(), "a byte");

    const ErrorMessage* e24 = Env.C.Errors.FindErrorMessage("E24");
    ASSERT_NE(e24, nullptr);
    EXPECT_EQ(e24->ErrorMsg(), "Type mismatch");  // trimmed inside the quotes too
    EXPECT_EQ(e24->ErrorSeverity(), 0);
    // Found under E25 although the file has e25; Token() still gives the spelling of the file.
    const ErrorMessage* e25 = Env.C.Errors.FindErrorMessage("E25");
    ASSERT_NE(e25, nullptr);  // a lower-case e makes a message record
    EXPECT_EQ(e25->Token(), "e25");
    EXPECT_EQ(e25->ErrorSeverity(), 1);
    // S1, D1 and C1 go to the command table, E24 and e25 to the message table.
    EXPECT_EQ(Env.C.Commands.Count(), 3);
    EXPECT_EQ(Env.C.Errors.Count(), 2);
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

TEST_F(InstructionConfigTest, BlankLinesDoNotShiftTheFields)
{
    // Records are cut from the stream of fields in threes. If the first blank line gave an empty
    // field, the first record would be "", S1, MAIN and each later one would be shifted too. The
    // line of three blanks must vanish in the same way.
    ASSERT_TRUE(Load("\r\nS1,MAIN,x\r\n\r\n   \r\nS3,END MAIN,y\r\n\r\nE1,Bad,0\r\n\r\n"));
    EXPECT_EQ(Env.C.Commands.GetCommandText("S1"), "MAIN");
    EXPECT_EQ(Env.C.Commands.GetCommandText("S3"), "END MAIN");
    EXPECT_EQ(Env.C.Errors.GetErrorMessage("E1"), "Bad");
    EXPECT_EQ(Env.C.Commands.Count(), 2);
}

TEST_F(InstructionConfigTest, ARecordMaySpanLinesAndDoubledQuotesStandForOne)
{
    ASSERT_TRUE(Load("S1,MAIN\r\nmain block\r\nE22,\"Missing \"\"(\"\"\",0\r\n"));
    EXPECT_EQ(Env.C.Commands.GetCommand("S1")->Description(), "main block");
    EXPECT_EQ(Env.C.Errors.GetErrorMessage("E22"), "Missing \"(\"");
}

TEST_F(InstructionConfigTest, TruncatedLastRecordIsDroppedAndCountsAsSuccess)
{
    // The file ends after two of the three fields of S3. The unfinished record is not stored, yet
    // the load returns true and shows no box.
    EXPECT_TRUE(Load("S1,MAIN,x\r\nS3,END MAIN"));
    EXPECT_EQ(Env.C.Commands.Count(), 1);
    // An unknown token gives empty text here, not a failure, so the count above is what proves
    // that S3 was not stored with an empty text.
    EXPECT_EQ(Env.C.Commands.GetCommandText("S3"), "");
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

TEST_F(InstructionConfigTest, DuplicateTokenFailsCaseInsensitivelyAndKeepsEarlierRecords)
{
    // The third record repeats the first token in lower case. Loading stops there: S46 keeps its
    // first text, S1 stays, and S3 is not reached.
    EXPECT_FALSE(Load("S46,END FOREVER,x\r\nS1,MAIN,y\r\ns46,LOOP,z\r\nS3,END MAIN,w\r\n"));
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the fixed beginning of the
    // box and leaves the reason after it open.
    EXPECT_EQ(
        Env.Host.Boxes[0].rfind("Could Not open QarnCode.Cfg - File corrupt or missing - ", 0), 0u)
        << Env.Host.Boxes[0];
    EXPECT_EQ(Env.C.Commands.GetCommandText("S46"), "END FOREVER");
    EXPECT_EQ(Env.C.Commands.GetCommandText("S1"), "MAIN");
    EXPECT_EQ(Env.C.Commands.GetCommandText("S3"), "");  // not read after the failure
}

TEST_F(InstructionConfigTest, DuplicateMessageCodeFails)
{
    EXPECT_FALSE(Load("E1,One,0\r\ne1,Two,0\r\n"));
    EXPECT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_EQ(Env.C.Errors.GetErrorMessage("E1"), "One");
}

TEST_F(InstructionConfigTest, BadSeverityStopsWithTheCorruptFileBox)
{
    // The severity of E2 is not a number. E1 was stored before it and stays, E2 is not stored at
    // all, and E3 is not read.
    EXPECT_FALSE(Load("E1,First,0\r\nE2,Nested DataTable,high\r\nE3,Third,0\r\n"));
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_EQ(Env.Host.Boxes[0],
              "Error reading Configuration file for E2: Nested DataTable. File is corrupted");
    EXPECT_EQ(Env.C.Errors.GetErrorMessage("E1"), "First");
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E2"), nullptr);
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E3"), nullptr);
}

TEST_F(InstructionConfigTest, SeverityRoundsHalvesToEven)
{
    // Two halves are needed to pin the rule: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
    // give 3 and 4, cutting off would give 2 and 3. The blanks around the last severity are
    // trimmed before it is converted.
    ASSERT_TRUE(Load("E1,a,2.5\r\nE2,b,3.5\r\nE3,c, 1 \r\n"));
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E1")->ErrorSeverity(), 2);
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E2")->ErrorSeverity(), 4);
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E3")->ErrorSeverity(), 1);
}

TEST_F(InstructionConfigTest, MissingFileShowsTheBoxAndLeavesEmptyTables)
{
    EXPECT_FALSE(Env.LoadConfig(Dir.Folder() + "absent.cfg"));
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_NE(Env.Host.Boxes[0].find("File corrupt or missing"), std::string::npos);
    EXPECT_EQ(Env.C.Commands.Count(), 0);
    EXPECT_EQ(Env.C.Errors.Count(), 0);
}

// A record that a long line leaves to end on the next line is reported on the line where it
// begins: there stands its token.
TEST_F(InstructionConfigTest, AClashInARecordThatEndsOnTheNextLineNamesTheLineItBeginsOn)
{
    std::string line = "S1,MAIN,a";
    // The numbered tokens all differ, so the one clash in the file is s1 with S1.
    for (int i = 0; i < 3332; ++i)
        line += ",T" + std::to_string(i) + ",kw" + std::to_string(i) + ",d";
    line += ",s1";  // the 10,000th field: a record that begins here and ends on line 2
    EXPECT_FALSE(Load(line + "\r\nagain,x\r\n"));
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_NE(Env.Host.Boxes[0].find("the token s1 occurs twice (line 1)"), std::string::npos)
        << Env.Host.Boxes[0];
}

// A compile or syntax check with a configuration that did not load whole is refused with one
// box naming the file: nothing is compiled, and no summary claims otherwise.
TEST_F(InstructionConfigTest, AnIncompleteConfigurationRefusesEveryRunWithOneBox)
{
    const std::string broken = Dir.Write("broken.cfg", "E1,First,0\r\nE2,Second,high\r\n");
    const std::string key = Dir.Write("main.txt", "MAIN\r\nEND MAIN\r\n");
    // Two ways of not loading whole: a bad severity after one good record, and no file at all.
    for (const std::string& path : {broken, Dir.Folder() + "absent.cfg"}) {
        EXPECT_FALSE(Env.LoadConfig(path));
        // The failed load has shown its own box. Without this the count of two below, one for each
        // refused run, would be off.
        Env.Host.Boxes.clear();
        Env.Output.Events.clear();
        EXPECT_FALSE(Env.C.CompileSource(Dir.Folder(), "main.txt", Dir.Folder(), "main.obj",
                                         nullptr, &Env.Output));
        EXPECT_FALSE(Env.C.SyntaxCheck(Dir.Folder(), "main.txt", &Env.Output));
        ASSERT_EQ(Env.Host.Boxes.size(), 2u) << path;
        for (const std::string& box : Env.Host.Boxes) {
            EXPECT_NE(box.find("The instruction configuration " + path + " did not load"),
                      std::string::npos)
                << box;
        }
        EXPECT_TRUE(Env.Output.Events.empty());  // not even a start or a summary line
        EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "main.obj"));
    }
    // A configuration that loads whole lets the next run start.
    ASSERT_TRUE(Env.LoadConfig(test::DefaultConfigPath()));
    // The same source now passes, so the refusals above came from the configuration and not from
    // main.txt.
    Env.Host.Boxes.clear();
    EXPECT_TRUE(Env.C.SyntaxCheck(Dir.Folder(), "main.txt", &Env.Output));
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

// A code that a loaded configuration lacks gives its box once in a run, not at every use.
TEST_F(InstructionConfigTest, AMissingCodeGivesItsBoxOncePerRun)
{
    ASSERT_TRUE(Env.LoadConfig(test::DefaultConfigPath()));
    // The default configuration without the syntax-error record.
    std::ifstream in(test::DefaultConfigPath(), std::ios::binary);
    // The stream is binary, so a carriage return stays in the record, and only the newline that
    // getline removes has to be put back. The comma in the prefix keeps a longer code that begins
    // with E22 from being dropped as well.
    std::string text, record;
    while (std::getline(in, record))
        if (record.rfind("E22,", 0) != 0) text += record + "\n";
    ASSERT_TRUE(Load(text));
    // Three declarations of one shape, so that a code needed for one is needed again for the
    // others.
    Dir.Write("main.txt",
              "DEFINE BYTE Count 1\nDEFINE BYTE Speed 2\nDEFINE BYTE Level 3\n"
              "MAIN\nEND MAIN\n");
    const std::string retrieve = "Could not retrieve Error Message 'E22'";
    // The boxes are not cleared between the runs, so the expected total equals the run number: one
    // box from the first run and one more from the second. A report remembered beyond its run
    // would leave the total at 1.
    for (int run = 1; run <= 2; ++run) {
        Env.C.SyntaxCheck(Dir.Folder(), "main.txt", &Env.Output);
        ASSERT_EQ(Env.Host.Boxes.size(), static_cast<std::size_t>(run)) << "run " << run;
        EXPECT_EQ(Env.Host.Boxes.back().rfind(retrieve, 0), 0u) << Env.Host.Boxes.back();
    }
}

// So does a named constant that the code generators need.
TEST_F(InstructionConfigTest, AMissingConstantGivesItsBoxOncePerRun)
{
    std::ifstream in(test::DefaultConfigPath(), std::ios::binary);
    std::string text, record;
    while (std::getline(in, record))
        if (record.rfind("C2,", 0) != 0) text += record + "\n";
    ASSERT_TRUE(Load(text));
    // Three equal statements ask for the constant repeatedly. The test compiles instead of
    // checking syntax, because the constant is needed when code is generated.
    Dir.Write("main.txt", "MAIN\n    BEEP\n    BEEP\n    BEEP\nEND MAIN\n");
    for (int run = 1; run <= 2; ++run) {
        Env.C.CompileSource(Dir.Folder(), "main.txt", Dir.Folder(), "main.obj", nullptr,
                            &Env.Output);
        ASSERT_EQ(Env.Host.Boxes.size(), static_cast<std::size_t>(run)) << "run " << run;
        EXPECT_EQ(Env.Host.Boxes.back().rfind("Could not locate Constant C2", 0), 0u)
            << Env.Host.Boxes.back();
    }
}

TEST_F(InstructionConfigTest, ReloadingReplacesTheTables)
{
    // If the second load added to the tables instead of replacing them, S1 would still be found.
    ASSERT_TRUE(Load("S1,MAIN,x\r\n"));
    ASSERT_TRUE(Load("S3,END MAIN,x\r\n"));
    EXPECT_EQ(Env.C.Commands.GetCommandText("S1"), "");
    EXPECT_EQ(Env.C.Commands.GetCommandText("S3"), "END MAIN");
}

TEST(DelimitedReader, SplitsLinesTheWayTheFileFormatSays)
{
    // Five fields come out: a; then b, c with the text after its closing quote dropped; an empty
    // one between two commas; "q" from the doubled quotes; and an empty one after the last comma.
    auto fields = DelimitedReader::SplitLine(" a , \"b, c\" junk ,,\"\"\"q\"\"\",");
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].Text, "a");
    EXPECT_FALSE(fields[0].Quoted);
    EXPECT_EQ(fields[1].Text, "b, c");
    EXPECT_TRUE(fields[1].Quoted);
    EXPECT_EQ(fields[2].Text, "");
    EXPECT_EQ(fields[3].Text, "\"q\"");
    EXPECT_EQ(fields[4].Text, "");
    // the unclosed quote of a field takes the rest of the line
    auto open = DelimitedReader::SplitLine("x,\"never closed, at all");
    ASSERT_EQ(open.size(), 2u);
    // The comma in this text is not a separator, since the quote is still open when it is reached.
    EXPECT_EQ(open[1].Text, "never closed, at all");
}

}  // namespace
}  // namespace qarn
