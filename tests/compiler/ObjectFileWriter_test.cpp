// The object file and the listing: field layout of listing lines, wrapping of long data values,
// the split of long object-file lines, and the write that keeps the old file on failure.
#include <algorithm>
#include <filesystem>

#include "compiler/LabelManager.h"
#include "compiler/ListingComposer.h"
#include "compiler/ObjectFileWriter.h"
#include "support/BackEndFixture.h"
#include "support/SharingObjectCodeWindow.h"
#include "support/TempDir.h"

namespace qarn::test {
namespace {

std::string Blanks(size_t n)
{
    return std::string(n, ' ');
}

class WriterTest : public BackEndTest {
protected:
    ObjectLine Instr(int Op, std::vector<std::string> Args, const std::string& Comment,
                     const std::string& Label = "", int Address = 0)
    {
        ObjectLine l;
        l.setLabel(Label);
        l.CreateObjectLine(C, Op, *mSrc, Comment, Args);
        l.setAddress(std::to_string(Address));
        return l;
    }
    ObjectLine Data(const std::string& Label, const std::string& Value, const std::string& Comment,
                    int Address = 0)
    {
        ObjectLine l;
        l.CreateVariableLocation(Label, Value, 1, Comment);
        l.setAddress(std::to_string(Address));
        return l;
    }
    // A jump to the data location "Last" holding Value, a return between, laid out.
    void AddJumpToData(const std::string& Value, const std::string& Comment)
    {
        C.gObjectLines.push_back(Instr(opJump, {"Last"}, "go"));
        C.gObjectLines.push_back(Instr(opReturn, {}, "Return"));
        C.gObjectLines.push_back(Data("Last", Value, Comment));
        LabelManager::AssignAddresses(C.gObjectLines);
        C.Labels.ResolveLabels(C, C.gObjectLines);
    }
    bool Write(const std::string& Name = "main.obj")
    {
        return WriteObjectCodeStage(C, &Env.ObjectCode, Dir.Folder(), Name);
    }
    // The names in the object folder: no temporary file may be left beside the object file.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    SourceLine* mSrc = &Line(tkCall, "x");
    TempDir Dir;
};

TEST_F(WriterTest, AddressField)
{
    EXPECT_EQ(ListingAddressField(0), "[0000]/0000");
    EXPECT_EQ(ListingAddressField(300), "[012C]/0300");
    EXPECT_EQ(ListingAddressField(9999), "[270F]/9999");
    EXPECT_EQ(ListingAddressField(10000), "[2710]/10000");
    EXPECT_EQ(ListingAddressField(70000), "[1170]/70000");
}

TEST_F(WriterTest, InstructionListingLines)
{
    ObjectLine jump = Instr(opJump, {"Target"}, "go");
    EXPECT_EQ(ComposeListingLines(jump),
              std::vector<std::string>{"[0000]/0000 " + Blanks(21) + "JUMP" + Blanks(25) +
                                       "Target" + "\t\t\t;go"});

    ObjectLine ret = Instr(opReturn, {}, "Return", "ABCDEFGHIJKLMNOPQRS", 300);
    EXPECT_EQ(ComposeListingLines(ret)[0], "[012C]/0300 ABCDEFGHIJKLMNOPQRS: RETURN" + Blanks(23) +
                                               Blanks(14) + "\t\t\t;Return");

    ObjectLine cut = Instr(opIfByteGreaterThanOrEqual, {"a", "b", "c"}, "", "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(ComposeListingLines(cut)[0],
              "[0000]/0000 ABCDEFGHIJKLMNOPQRS: IF BYTE GREATER THAN OR EQUA a, b, c\t\t\t;");
}

TEST_F(WriterTest, CommentsAreCutAfterFortyCharacters)
{
    const std::string c39(39, 'c');  // with its ";" the comment has 40 characters
    EXPECT_EQ(ComposeListingLines(Instr(opNop, {}, c39))[0].substr(76), "\t\t\t;" + c39);
    const std::string c40(40, 'c');
    EXPECT_EQ(ComposeListingLines(Instr(opNop, {}, c40))[0].substr(76),
              "\t\t\t;" + std::string(36, 'c') + "...");
}

TEST_F(WriterTest, DataListingLinesAndWrapping)
{
    const std::string v23 = "1,2,3,4,5,6,7,8,9,10,11";
    ASSERT_EQ(v23.size(), 23u);
    EXPECT_EQ(ComposeListingLines(Data("Tab", v23, "Table", 26)),
              std::vector<std::string>{"[001A]/0026 Tab:" + Blanks(17) + v23 + "  ;Table"});

    const std::string v26 = "1,2,3,4,5,6,7,8,9,10,11,12";
    EXPECT_EQ(ComposeListingLines(Data("Tab", v26, "Table")),
              (std::vector<std::string>{
                  Blanks(12) + "Tab:" + Blanks(17) + "1,2,3,4,5,6,7,8,9,10," + Blanks(4) + ";Table",
                  Blanks(12) + Blanks(21) + "11,12"}));

    // No comma at positions 20 to 24: cut after 20 characters, twice.
    const std::string v45 = "1,2345678901234567890123456789012345678901234";
    EXPECT_EQ(ComposeListingLines(Data("", v45, "x")),
              (std::vector<std::string>{Blanks(33) + v45.substr(0, 20) + Blanks(5) + ";x",
                                        Blanks(33) + v45.substr(20, 20) + Blanks(5),
                                        Blanks(33) + v45.substr(40)}));

    // A remainder of 21 characters whose last comma stands before position 20.
    const std::string v42 = "1,2,3,4,5,6,7,8,9,10,1,3456789012345678901";
    const std::vector<std::string> lines = ComposeListingLines(Data("", v42, ""));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], Blanks(33) + "1,345678901234567890" + Blanks(5));
    EXPECT_EQ(lines[2], Blanks(33) + "1");
}

// Every length of label, argument symbol and comment around the sizes the listing line's
// writers move in one piece gives the line the fields describe.
TEST_F(WriterTest, ListingFieldsOfEveryLength)
{
    for (size_t n = 0; n <= 45; ++n) {
        const std::string text(n, static_cast<char>('a' + n % 26));
        const std::string label = n == 0 ? "" : text;
        const std::string shown = label.substr(0, 19);
        const std::string labelField =
            label.empty() ? Blanks(21) : shown + ":" + Blanks(20 - shown.size());
        const std::string comment = ";" + text;
        const std::string commentField =
            comment.size() <= 40 ? comment : comment.substr(0, 37) + "...";

        const std::vector<std::string> one =
            ComposeListingLines(Instr(opJump, {text}, text, label, 12));
        const std::string args = n == 0 ? Blanks(14) : text;
        EXPECT_EQ(one, std::vector<std::string>{"[000C]/0012 " + labelField + "JUMP" + Blanks(25) +
                                                args + "\t\t\t" + commentField})
            << n;

        if (n == 0) continue;
        const std::vector<std::string> three =
            ComposeListingLines(Instr(opAddByte, {text, "b", text}, text, label, 12345));
        EXPECT_EQ(three,
                  std::vector<std::string>{"[3039]/12345 " + labelField + "ADD BYTE" + Blanks(21) +
                                           text + ", b, " + text + "\t\t\t" + commentField})
            << n;

        const std::string value = text.substr(0, 23);
        EXPECT_EQ(ComposeListingLines(Data(label, value, text, 654321)),
                  std::vector<std::string>{"[FBF1]/654321 " + labelField + value +
                                           Blanks(25 - value.size()) + commentField})
            << n;
    }
}

// A file of many times the size the writer gathers before it writes holds every line in order,
// the plain numbers and the values that need the general formatting alike.
TEST_F(WriterTest, LargeFileHoldsEveryLineInOrder)
{
    Env.Settings.SetConfig(1, cfgShowObjectCode);
    std::string expected;
    std::vector<int> addresses;
    for (int i = 0; i < 30000; ++i) {
        // Mostly rising, as laid out, past 100, 10000 and 65536; now and then back to a small one.
        const int address = i % 1000 == 999 ? i % 5 : i * 3;
        addresses.push_back(address);
        ObjectLine line =
            i % 7 == 3 ? Data("D" + std::to_string(i), std::to_string(i % 256) + ",1", "", address)
                       : Instr(opAddWord, {"a", "b", "c"}, "", "", address);
        if (i % 7 != 3) {
            line.setArg(1, i);
            line.setArg(2, 65535 - i);
            line.setArg3(i % 11 == 0 ? "'A'" : std::to_string(i % 300));
        }
        expected += line.ObjectCodeLine() + "\r\n";
        C.gObjectLines.push_back(std::move(line));
    }
    EXPECT_TRUE(Write());
    EXPECT_EQ(Dir.Read("main.obj"), expected);
    ASSERT_EQ(Env.ObjectCode.Lines.size(), 30000u);
    for (size_t i = 0; i < addresses.size(); ++i) {
        const std::string field = ListingAddressField(addresses[i]) + " ";
        ASSERT_EQ(Env.ObjectCode.Lines[i].substr(0, field.size()), field) << i;
    }
}

TEST_F(WriterTest, WritesObjectFileAndListingInOrder)
{
    Env.Settings.SetConfig(1, cfgShowObjectCode);
    AddJumpToData("7", "Byte");

    EXPECT_TRUE(Write());
    EXPECT_EQ(Dir.Read("main.obj"), "53,0,4\r\n52\r\n7\r\n");
    ASSERT_EQ(Env.ObjectCode.Lines.size(), 3u);
    EXPECT_EQ(Env.ObjectCode.Lines[2],
              "[0004]/0004 Last:" + Blanks(16) + "7" + Blanks(24) + ";Byte");
    EXPECT_EQ(Env.Output.StageLines(), (std::vector<std::string>{"stage E1010", "stage E1011"}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"main.obj"});
}

TEST_F(WriterTest, ListingOffLeavesTheWindowAlone)
{
    Env.Settings.SetConfig(0, cfgShowObjectCode);
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    EXPECT_TRUE(WriteObjectCodeStage(C, nullptr, Dir.Folder(), "main.obj"));
    EXPECT_EQ(Dir.Read("main.obj"), "52\r\n");
    EXPECT_TRUE(Env.ObjectCode.Lines.empty());
}

TEST_F(WriterTest, LongLinesAreWrittenOneItemPerLine)
{
    std::string v255 = "1";
    for (int i = 1; i < 128; ++i) v255 += ",1";
    ASSERT_EQ(v255.size(), 255u);
    const std::string v256 = v255 + "2";
    C.gObjectLines.push_back(Data("A", v255, ""));
    C.gObjectLines.push_back(Data("B", "  5 , 6", ""));
    C.gObjectLines.push_back(Data("C", v256, ""));
    EXPECT_TRUE(Write());
    std::string expected = v255 + "\r\n  5 , 6\r\n";
    for (int i = 1; i < 128; ++i) expected += "1\r\n";
    expected += "12\r\n";
    EXPECT_EQ(Dir.Read("main.obj"), expected);
}

// The temporary file used to have the fixed name "main.obj.tmp": a symbolic link planted there
// made a compile overwrite whatever file it pointed to.
TEST_F(WriterTest, ALinkPlantedAtTheOldTemporaryNameIsNeverWrittenThrough)
{
    const std::string victim = Dir.Write("victim.txt", "precious");
    std::filesystem::create_symlink(victim, Dir.Path() / "main.obj.tmp");
    C.gObjectLines.push_back(Instr(opReturn, {}, "Return"));
    EXPECT_TRUE(Write());
    EXPECT_EQ(Dir.Read("victim.txt"), "precious");
    EXPECT_EQ(Dir.Read("main.obj"), "52\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.Path() / "main.obj.tmp"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 3);  // the victim, the link and the object file: no temporary file left
}

// An object folder written without its trailing separator still holds the object file.
TEST_F(WriterTest, ObjectFolderWithoutATrailingSeparator)
{
    Env.Settings.SetConfig(0, cfgShowObjectCode);
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    std::string folder = Dir.Folder();
    folder.pop_back();
    EXPECT_TRUE(WriteObjectCodeStage(C, nullptr, folder, "main.obj"));
    EXPECT_EQ(Dir.Read("main.obj"), "52\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "main.obj"));
}

TEST_F(WriterTest, FailedWriteKeepsTheLastGoodFile)
{
    Dir.Write("main.obj", "old\r\n");
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    ObjectLine broken;
    broken.CreateObjectLine(C, 150, *mSrc, "");
    C.gObjectLines.push_back(broken);
    EXPECT_FALSE(Write());
    EXPECT_EQ(Dir.Read("main.obj"), "old\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"main.obj"});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E3003"}));
    EXPECT_EQ(Env.Output.StageLines(), (std::vector<std::string>{"stage E1010"}));
}

// A window that takes the object lines is given them once and then each line's number in order,
// as the listing grows; the object file is the same as for a window that takes text.
TEST_F(WriterTest, AWindowThatTakesTheLinesIsGivenEachLineByNumber)
{
    Env.Settings.SetConfig(1, cfgShowObjectCode);
    AddJumpToData("1,2,3,4,5,6,7,8,9,10,11,12", "Table");
    ASSERT_TRUE(Write("text.obj"));
    SharingObjectCodeWindow window;
    ASSERT_TRUE(WriteObjectCodeStage(C, &window, Dir.Folder(), "shared.obj"));
    EXPECT_EQ(Dir.Read("shared.obj"), Dir.Read("text.obj"));
    ASSERT_EQ(window.Taken.size(), 1u);
    EXPECT_EQ(window.Taken[0].get(), &C.gObjectLines.Lines());
    EXPECT_EQ(window.Listed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(window.Lines.empty());
    std::vector<std::string> composed;
    ListingComposer composer;
    for (std::size_t i : window.Listed)
        for (std::size_t k = 0; k < ComposeListingLines((*window.Taken[0])[i]).size(); ++k)
            composed.push_back(composer.ListingLine((*window.Taken[0])[i], k));
    EXPECT_EQ(composed, Env.ObjectCode.Lines);
}

// The line that cannot be composed is not listed, as it is not for a window that takes text.
TEST_F(WriterTest, AFailedWriteListsOnlyTheLinesBeforeTheFailure)
{
    Env.Settings.SetConfig(1, cfgShowObjectCode);
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    ObjectLine broken;
    broken.CreateObjectLine(C, 150, *mSrc, "");
    C.gObjectLines.push_back(broken);
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    SharingObjectCodeWindow window;
    EXPECT_FALSE(WriteObjectCodeStage(C, &window, Dir.Folder(), "main.obj"));
    EXPECT_EQ(window.Listed, std::vector<std::size_t>{0});
    EXPECT_FALSE(Write());
    EXPECT_EQ(Env.ObjectCode.Lines.size(), 1u);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E3003", "E3003"}));
}

TEST_F(WriterTest, MissingWindowOrFolderIsARunTimeFailure)
{
    Env.Settings.SetConfig(1, cfgShowObjectCode);
    C.gObjectLines.push_back(Instr(opReturn, {}, ""));
    EXPECT_FALSE(WriteObjectCodeStage(C, nullptr, Dir.Folder(), "main.obj"));
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "main.obj"));
    EXPECT_FALSE(WriteObjectCodeStage(C, &Env.ObjectCode, Dir.Folder() + "missing/", "main.obj"));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E3003", "E3003"}));
    // The system's reason reaches the user.
    EXPECT_NE(Env.Output.Messages[1].SourceExcerpt.find("No such file or directory"),
              std::string::npos)
        << Env.Output.Messages[1].SourceExcerpt;
}

}  // namespace
}  // namespace qarn::test
