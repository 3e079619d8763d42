// Files of user data are written whole or not at all: through a temporary file of a unique name,
// created exclusively beside the target, so a symbolic link planted at a predictable name is never
// written through and two writers of one target never mix their bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "compiler/AtomicFileWriter.h"
#include "compiler/FunctionsV1.h"
#include "support/TempDir.h"

namespace qarn::test {
namespace {

namespace fs = std::filesystem;

int EntryCount(const TempDir& Dir)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir.Path())) ++count;
    return count;
}

TEST(AtomicFileWriter, ReplacesTheTargetWholeAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string target = dir.Write("data.txt", "old");
    AtomicFileWriter out(target);
    out.Write("new ");
    out.Write("text");
    EXPECT_EQ(dir.Read("data.txt"), "old");  // untouched until the commit
    EXPECT_EQ(fs::path(out.TempPath()).parent_path(), dir.Path());
    out.Commit();
    EXPECT_EQ(dir.Read("data.txt"), "new text");
    EXPECT_EQ(EntryCount(dir), 1);
}

TEST(AtomicFileWriter, AnAbandonedWriteKeepsTheOldFile)
{
    TempDir dir;
    const std::string target = dir.Write("data.txt", "old");
    {
        AtomicFileWriter out(target);
        out.Write("half");
    }
    EXPECT_EQ(dir.Read("data.txt"), "old");
    EXPECT_EQ(EntryCount(dir), 1);
}

// Two writes of one target at once: each has its own temporary file, so the target ends up as
// one of the two whole texts, never a mix.
TEST(AtomicFileWriter, TwoWritersOfOneTargetNeverMixTheirBytes)
{
    TempDir dir;
    const std::string target = (dir.Path() / "main.obj").string();
    AtomicFileWriter first(target);
    AtomicFileWriter second(target);
    EXPECT_NE(first.TempPath(), second.TempPath());
    for (int i = 0; i < 100; ++i) {
        first.Write("first line\r\n");
        second.Write("second\r\n");
    }
    first.Commit();
    second.Commit();
    std::string expected;
    for (int i = 0; i < 100; ++i) expected += "second\r\n";
    EXPECT_EQ(dir.Read("main.obj"), expected);
    EXPECT_EQ(EntryCount(dir), 1);
}

TEST(AtomicFileWriter, ALinkAtAnyTemporaryNameIsNotFollowed)
{
    TempDir dir;
    const std::string victim = dir.Write("victim.txt", "precious");
    const std::string target = (dir.Path() / "main.obj").string();
    // Links at the names a fixed pattern would give, and at the target's own hidden name.
    for (const char* name : {"main.obj.tmp", ".main.obj.tmp", ".main.obj.XXXXXX"})
        fs::create_symlink(victim, dir.Path() / name);
    AtomicFileWriter out(target);
    EXPECT_FALSE(fs::is_symlink(out.TempPath()));
    out.Write("written");
    out.Commit();
    EXPECT_EQ(dir.Read("victim.txt"), "precious");
    EXPECT_EQ(dir.Read("main.obj"), "written");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "main.obj.tmp"));
}

TEST(AtomicFileWriter, KeepsThePermissionsOfTheFileItReplaces)
{
    TempDir dir;
    const std::string target = dir.Write("settings.dfv", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    AtomicFileWriter out(target);
    out.Write("new");
    out.Commit();
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A failure names the file and gives the system's reason.
TEST(AtomicFileWriter, AFailureSaysWhyInTheSystemsWords)
{
    TempDir dir;
    try {
        AtomicFileWriter out((dir.Path() / "missing" / "main.obj").string());
        FAIL() << "a file in a missing folder was created";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("main.obj"), std::string::npos) << text;
        EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    }
    fs::create_directory(dir.Path() / "taken.obj");  // a folder in the file's place
    AtomicFileWriter out((dir.Path() / "taken.obj").string());
    out.Write("x");
    try {
        out.Commit();
        FAIL() << "a folder was replaced by a file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
}

struct JoinCase {
    const char* Folder;
    const char* Name;
    const char* Path;
};

TEST(JoinFolderAndName, PutsOneSeparatorBetween)
{
    const JoinCase cases[] = {
        {"/work/obj", "main.obj", "/work/obj/main.obj"},
        {"/work/obj/", "main.obj", "/work/obj/main.obj"},
        {"obj", "main.obj", "obj/main.obj"},
        {"", "main.obj", "main.obj"},
        {"C:\\Qarn\\", "main.obj", "C:\\Qarn\\main.obj"},
        {"/", "main.obj", "/main.obj"},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(JoinFolderAndName(c.Folder, c.Name), c.Path) << c.Folder;
}

}  // namespace
}  // namespace qarn::test
