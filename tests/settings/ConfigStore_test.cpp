// The settings store and its file: defaults, the record format round trip, bad lines, where the
// file lives and how it is written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "compiler/FunctionsV2.h"
#include "ide/settings/ConfigSetting.h"
#include "ide/settings/colConfig.h"
#include "support/ScriptedHost.h"
#include "support/TempDir.h"

namespace qarn {
namespace {

namespace fs = std::filesystem;

// Google Test builds a fresh fixture for each test, so both folders and the message list start new
// every time. A store opened in a test is a local and goes before these members do, which matters
// because releasing a store can still write into a folder and report to Host.
class ConfigStoreTest : public ::testing::Test {
protected:
    // Calls share the same two folders, so a second Open() in a test loads whatever the first
    // store left on disk. Host is passed as a plain pointer and has to outlive the store.
    std::unique_ptr<colConfig> Open()
    {
        return std::make_unique<colConfig>(Program.Path().string(), User.Path().string(), &Host);
    }
    std::string FileText() const { return Program.Read(kSettingsFileName); }
    test::TempDir Program, User;
    test::ScriptedHost Host;
};

// With no file in either folder the store fills itself from its table, and the text is checked
// while the store is still open, so the file is written on opening and not only on release.
TEST_F(ConfigStoreTest, AMissingFileIsWrittenWithTheDefaultsInTableOrder)
{
    auto store = Open();
    EXPECT_TRUE(Host.Boxes.empty());
    ASSERT_EQ(store->Count(), 36);
    std::vector<int> numbers;
    for (const auto& rec : *store) {
        numbers.push_back(rec.ConfigType);
        EXPECT_EQ(rec.SubClass, "");
    }
    // The numbers 0 to 36 are 37 values; leaving out 32 gives the 36 records counted above.
    std::vector<int> expected;
    for (int n = 0; n <= 36; ++n)
        if (n != 32) expected.push_back(n);
    EXPECT_EQ(numbers, expected);

    const std::string text = FileText();
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test; the tests below use the same form.
    EXPECT_EQ(text.rfind("0,\"\",\"COM1\"\r\n1,\"\",0\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n35,\"\",9.75\r\n"), std::string::npos);
    // As a signed 32-bit number 0x80000008 is -2147483648 + 8, which is why the record holds a
    // negative decimal.
    EXPECT_NE(text.find("\r\n5,\"\",-2147483640\r\n"), std::string::npos);  // 0x80000008
    EXPECT_NE(text.find("\r\n36,\"\",-1\r\n"), std::string::npos);
    // These defaults are built from the program folder, which differs on each run, so the expected
    // values are put together from Program as well.
    EXPECT_EQ(SafeCStr(store->GetConfig(cfgInstructionFile)),
              (Program.Path() / "QarnCompiler.cfg").string());
    EXPECT_EQ(SafeCStr(store->GetConfig(cfgSourceDirectory)), Program.Folder());
    EXPECT_EQ(SafeCStr(store->GetConfig(cfgSourceSite)),
              std::string(kMakerSite) + "/forums/index.php");
    EXPECT_EQ(store->GetConfig(cfgFontSize), Variant(9.75));
}

// The first store lives in an inner block so that it is gone before the second one opens; the
// values checked afterwards can then come only from the file.
TEST_F(ConfigStoreTest, EveryKindOfValueSurvivesASaveAndALoad)
{
    {
        auto store = Open();
        // The comma and the quotes are the characters that also separate and enclose fields, so
        // this value fails to come back if quoting is wrong in either direction.
        store->SetConfig(Variant("a, \"quoted\" text"), cfgLastSourceFile);
        store->SetConfig(Variant(42), cfgLoadLast);
        store->SetConfig(Variant(12.5), cfgSourceLeft);
        store->SetConfig(Variant(true), cfgBandLayout, "Saved");
        store->SetConfig(Variant(false), cfgBandLayout, "3.NewRow");
        // An empty Variant has to stay distinct from the number 0 and from empty text, so it is
        // checked with IsEmpty() after the load.
        store->SetConfig(Variant(), cfgLastSourcePath);
        store->SetConfig(Variant("10"), cfgFontSize);
        ASSERT_TRUE(store->SaveConfig());
    }
    auto store = Open();
    // The streamed part is evaluated only when the check fails, that is when there is a box, so
    // Boxes[0] is not read from an empty list.
    EXPECT_TRUE(Host.Boxes.empty()) << Host.Boxes[0];
    EXPECT_EQ(store->GetConfig(cfgLastSourceFile), Variant("a, \"quoted\" text"));
    EXPECT_EQ(store->GetConfig(cfgLoadLast), Variant(42));
    EXPECT_EQ(store->GetConfig(cfgSourceLeft), Variant(12.5));
    EXPECT_EQ(store->GetConfig(cfgBandLayout, "saved"), Variant(true));  // sub-keys ignore case
    EXPECT_EQ(store->GetConfig(cfgBandLayout, "3.newrow"), Variant(false));
    // The record without a sub-key is separate from "Saved" and "3.NewRow" and keeps its default.
    EXPECT_EQ(store->GetConfig(cfgBandLayout), Variant(0));
    EXPECT_TRUE(store->GetConfig(cfgLastSourcePath).IsEmpty());
    EXPECT_EQ(store->GetConfig(cfgFontSize), Variant("10"));  // text stays text
    // The 36 defaults plus the two sub-key records of cfgBandLayout; setting an existing key
    // replaces its value and adds nothing.
    EXPECT_EQ(store->Count(), 38);
    // The lookup ignores case, but the record keeps the spelling it was first stored with.
    EXPECT_EQ(store->Search(cfgBandLayout, "SAVED")->SubClass, "Saved");
}

// Two settings come from the file and the other 34 from the table, which makes the usual 36.
TEST_F(ConfigStoreTest, SettingsMissingFromTheFileTakeTheirDefaultsAndNewRecordsGoLast)
{
    Program.Write(kSettingsFileName, "0,\"\",\"/dev/ttyUSB0\"\r\n35,\"\",9.75\r\n");
    {
        auto store = Open();
        EXPECT_TRUE(Host.Boxes.empty());
        EXPECT_EQ(store->Count(), 36);
        EXPECT_EQ(store->GetConfig(cfgCommPort), Variant("/dev/ttyUSB0"));  // the file's own
        EXPECT_EQ(store->GetConfig(cfgColourSource), Variant(-1));          // the table's
        EXPECT_EQ(SafeCStr(store->GetConfig(cfgInstructionFile)),
                  (Program.Path() / "QarnCompiler.cfg").string());
        store->SetConfig(Variant(true), cfgBandLayout, "Saved");
    }  // released: written, the file's records first, then the defaults, then the new record
    const std::string text = FileText();
    // Record 35 stays ahead of record 1 because the file's own order is kept; 1 is the first
    // number the file lacked.
    EXPECT_EQ(text.rfind("0,\"\",\"/dev/ttyUSB0\"\r\n35,\"\",9.75\r\n1,\"\",0\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n9,\"\",\""), std::string::npos) << text;
    // The last record takes 21 characters: 17 for its text and two for each of the CR LF pairs
    // around it.
    EXPECT_EQ(text.substr(text.size() - 21), "\r\n29,\"Saved\",#TRUE#\r\n");
}

// An empty file counts as one with every setting missing and not as a damaged one, hence no
// message.
TEST_F(ConfigStoreTest, AnEmptyFileStartsFromTheDefaultsWithoutAMessage)
{
    Program.Write(kSettingsFileName, "");
    {
        auto store = Open();
        EXPECT_TRUE(Host.Boxes.empty());
        EXPECT_EQ(store->Count(), 36);
        EXPECT_EQ(SafeCStr(store->GetConfig(cfgInstructionFile)),
                  (Program.Path() / "QarnCompiler.cfg").string());
    }
    auto again = Open();  // the next start reads a complete file
    EXPECT_EQ(again->Count(), 36);
    EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(ConfigStoreTest, TheLoadMessageShowsTheFirstBadLinesAndCountsTheRest)
{
    std::string text = "0,\"\",\"COM2\"\r\n";
    for (int i = 0; i < 10000; ++i)
        text += "garbage " + std::string(i == 0 ? 5000 : 10, 'x') + "\r\n";
    for (int n = 1; n <= 40; ++n) text += std::to_string(n + 100) + ",\"\",1\r\n";
    Program.Write(kSettingsFileName, text);
    auto store = Open();
    ASSERT_EQ(Host.Boxes.size(), 1u);
    const std::string& box = Host.Boxes[0];
    EXPECT_EQ(box.rfind("Error occurred in LoadConfig. Error text is \r\nline 2: ", 0), 0u) << box;
    // Ten bad lines are shown, 2 to 11, which leaves 10000 - 10 = 9990 for the closing count.
    EXPECT_NE(box.find("line 11: "), std::string::npos) << box;
    EXPECT_EQ(box.find("line 12: "), std::string::npos) << box;
    EXPECT_NE(box.find("... and 9990 more bad lines"), std::string::npos) << box;
    EXPECT_LT(box.size(), 1500u);
    // The heading, ten bad lines and the closing count are twelve lines of text with eleven breaks
    // between them.
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 11);
    EXPECT_EQ(store->GetConfig(cfgCommPort), Variant("COM2"));
    // Record 140 is the very last line, so reading goes on to the end after the message has
    // stopped listing lines.
    EXPECT_EQ(store->GetConfig(140), Variant(1));
}

TEST_F(ConfigStoreTest, BadLinesAreReportedAndSkippedAndTheOthersKept)
{
    Program.Write(kSettingsFileName,
                  "0,\"\",\"COM1\"\r\n"
                  "4,\"\",1\r\n"
                  "4,\"\",0\r\n"      // the same key again
                  "40000,\"\",1\r\n"  // not a setting number
                  "abc,\"\",1\r\n"    // not a number
                  "7,\"\"\r\n"        // two fields
                  "\r\n"              // blank lines are nothing
                  "8,\"\",-2147483643\r\n"
                  "29,\"Saved\",#TRUE#\r\n"
                  "11,\"\"");  // truncated last record
    auto store = Open();
    ASSERT_EQ(Host.Boxes.size(), 1u);
    const std::string& box = Host.Boxes[0];
    EXPECT_EQ(box.rfind("Error occurred in LoadConfig. Error text is ", 0), 0u) << box;
    for (const char* line : {"line 3", "line 4", "line 5", "line 6", "line 10"})
        EXPECT_NE(box.find(line), std::string::npos) << line << " in " << box;
    // The good records are 0, 4, 8 and 29 with "Saved". Only the first three stand for a default,
    // as 29 without a sub-key is another key, so 36 - 3 = 33 defaults are added.
    EXPECT_EQ(store->Count(), 4 + 33);  // the four good records, then the 33 missing defaults
    EXPECT_EQ(store->GetConfig(cfgShowObjectCode), Variant(1));  // the first one stays
    EXPECT_EQ(store->GetConfig(cfgEditPageColour), Variant(-2147483643));
    EXPECT_EQ(store->GetConfig(cfgBandLayout, "Saved"), Variant(true));
}

TEST_F(ConfigStoreTest, ReleaseWritesThroughATemporaryFileThatReplacesTheOldOne)
{
    auto store = Open();
    store->SetConfig(Variant("changed"), cfgLastSourceFile);
    ASSERT_TRUE(store->SaveConfig());
    // A leftover temporary file would show up here as an entry with a different name.
    for (const auto& entry : fs::directory_iterator(Program.Path()))
        EXPECT_EQ(entry.path().filename(), kSettingsFileName);  // no temporary file left
    EXPECT_NE(FileText().find("3,\"\",\"changed\""), std::string::npos);
}

// The settings used to be written through "<file>.tmp" and the process number: a symbolic link
// planted at that name made a save overwrite whatever it pointed to.
TEST_F(ConfigStoreTest, ALinkPlantedAtTheOldTemporaryNameIsNeverWrittenThrough)
{
    auto store = Open();
    const std::string victim = User.Write("victim.txt", "precious");
    // The save runs in this same process, so getpid() gives exactly the number that the name would
    // have carried.
    const fs::path oldTemp =
        Program.Path() / (std::string(kSettingsFileName) + ".tmp" + std::to_string(::getpid()));
    fs::create_symlink(victim, oldTemp);
    store->SetConfig(Variant("changed"), cfgLastSourceFile);
    ASSERT_TRUE(store->SaveConfig());
    EXPECT_EQ(User.Read("victim.txt"), "precious");
    // is_symlink looks at the entry itself and does not follow it, so this also fails if the save
    // removed the link or put a plain file in its place.
    EXPECT_TRUE(fs::is_symlink(oldTemp));
    EXPECT_NE(FileText().find("3,\"\",\"changed\""), std::string::npos);
}

TEST_F(ConfigStoreTest, AFailedSaveSaysSoAndLeavesNoTemporaryFile)
{
    auto store = Open();
    // A folder in the file's place cannot be replaced by the new file.
    fs::remove(Program.Path() / kSettingsFileName);
    // The inner "keep" makes the folder non-empty, so neither a rename over it nor a simple remove
    // can clear the way for the new file.
    fs::create_directories(Program.Path() / kSettingsFileName / "keep");
    EXPECT_FALSE(store->SaveConfig());
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0].rfind("Error Saving Config: ", 0), 0u);
    EXPECT_TRUE(fs::exists(Program.Path() / kSettingsFileName / "keep"));
    // The iterator does not descend, so "keep" is not counted; the one entry is the folder itself,
    // and a temporary file would be a second.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Program.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(ConfigStoreTest, WithoutAUsableProgramFolderTheFileLivesInTheUserFolder)
{
    const std::string missing = (Program.Path() / "not-there").string();
    {
        // Built directly, since Open() passes the existing program folder.
        colConfig store(missing, User.Path().string(), &Host);
        EXPECT_EQ(store.SettingsFilePath(), (User.Path() / kSettingsFileName).string());
        EXPECT_EQ(store.Count(), 36);
    }
    // Read after the block has ended, when the store has been released and its file written.
    EXPECT_FALSE(User.Read(kSettingsFileName).empty());
}

TEST_F(ConfigStoreTest, AReadOnlyProgramFolderGivesItsFileAsTheStartingPoint)
{
    Program.Write(kSettingsFileName, "0,\"\",\"COM7\"\r\n");
    ::chmod(Program.Path().c_str(), 0555);
    // Root may write in spite of mode 0555, and the store would then have no reason to turn to the
    // user folder.
    if (::access(Program.Path().c_str(), W_OK) == 0) {
        ::chmod(Program.Path().c_str(), 0755);
        GTEST_SKIP() << "this user may write to read-only folders";
    }
    {
        // The store has to be released before the mode goes back to 0755, so that its write falls
        // while the program folder is still read-only.
        colConfig store(Program.Path().string(), User.Path().string(), &Host);
        EXPECT_EQ(store.GetConfig(cfgCommPort), Variant("COM7"));
        store.SetConfig(Variant("COM8"), cfgCommPort);
    }
    ::chmod(Program.Path().c_str(), 0755);
    EXPECT_EQ(Program.Read(kSettingsFileName), "0,\"\",\"COM7\"\r\n");
    EXPECT_EQ(User.Read(kSettingsFileName).rfind("0,\"\",\"COM8\"\r\n1,\"\",0\r\n", 0), 0u);
}

// Formatting and parsing are static, so no folder, host or fixture is needed.
TEST(ConfigRecord, FormatsAndParsesEachValueForm)
{
    // A double without a fraction is written without a decimal point, and an empty value leaves
    // nothing after the second comma.
    const std::pair<clsConfigValue, std::string> cases[] = {
        {{0, "", Variant("COM1")}, "0,\"\",\"COM1\""},
        {{1, "", Variant(0)}, "1,\"\",0"},
        {{35, "", Variant(9.75)}, "35,\"\",9.75"},
        {{15, "", Variant(6300.0)}, "15,\"\",6300"},
        {{29, "Saved", Variant(true)}, "29,\"Saved\",#TRUE#"},
        {{-5, "x", Variant()}, "-5,\"x\","},
    };
    for (const auto& [record, line] : cases) {
        EXPECT_EQ(colConfig::FormatRecord(record), line);
        clsConfigValue back;
        std::string problem;
        ASSERT_TRUE(colConfig::ParseRecord(line, back, problem)) << line << ": " << problem;
        EXPECT_EQ(back.ConfigType, record.ConfigType);
        EXPECT_EQ(back.SubClass, record.SubClass);
        if (record.Value.IsDouble() && record.Value.GetDouble() == 6300.0)
            EXPECT_EQ(back.Value, Variant(6300));  // a value reads back as the type its text shows
        else
            EXPECT_EQ(back.Value, record.Value) << line;
    }
    clsConfigValue rec;
    std::string problem;
    // Blanks around the fields are ignored.
    EXPECT_TRUE(colConfig::ParseRecord(" 12 , \"\" , 3 ", rec, problem));
    EXPECT_EQ(rec.Value, Variant(3));
    EXPECT_FALSE(colConfig::ParseRecord("40000,\"\",1", rec, problem));
    // A missing third field is an error, whereas the "-5" case above has its second comma and so a
    // valid empty value.
    EXPECT_FALSE(colConfig::ParseRecord("1,\"\"", rec, problem));
}

}  // namespace
}  // namespace qarn
