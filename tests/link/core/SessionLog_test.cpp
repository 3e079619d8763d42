// The session log file: created anew with its first line, kept beside the chosen name until it
// ends, and a write that fails ends it keeping what was written.
#include "link/core/SessionLog.h"
#include "tests/link/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qarn::link;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so CR LF pairs, NULs and high bytes compare exactly as written.
std::string ReadFile(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

// The process id in the folder name keeps test programs running side by side apart. The folder
// holds nothing but the log's files, so FilesInDir exposes a working file left behind.
struct LogFixture : ::testing::Test {
    fs::path Dir = fs::temp_directory_path() / ("qarn_log_test_" + std::to_string(::getpid()));
    fs::path Path = Dir / "KelvaneLog20270102.Log";
    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override { fs::remove_all(Dir); }
    std::size_t FilesInDir() const
    {
        // The empty braces make a default directory iterator, which is the end of the range.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir), {}));
    }
};

}  // namespace

TEST_F(LogFixture, AnOlderLogStaysWholeUntilTheNewOneEnds)
{
    std::ofstream(Path) << "old log";
    SessionLog Log;
    ASSERT_TRUE(Log.Open(Path.string(), "Log Started Saturday\r\n"));
    ASSERT_TRUE(Log.Write(std::string("a\0\xff\r\n", 5)));
    // What was written so far is not yet under the chosen name; until End the old log can still be
    // read there.
    EXPECT_EQ(ReadFile(Path), "old log");
    ASSERT_TRUE(Log.End("screen\r\n"));
    EXPECT_EQ(ReadFile(Path),
              "Log Started Saturday\r\n" + std::string("a\0\xff\r\n", 5) + "screen\r\n");
    // One file means that the working file took the old log's place and no second copy remains.
    EXPECT_EQ(FilesInDir(), 1u);
    EXPECT_FALSE(Log.IsOpen());
}

TEST_F(LogFixture, ALogThatCannotBeCreatedStartsNothing)
{
    SessionLog Log;
    EXPECT_FALSE(Log.Open((Dir / "no such folder" / "x.Log").string(), "Log Started\r\n"));
    EXPECT_FALSE(Log.IsOpen());
    EXPECT_FALSE(Log.LastError().empty());
}

TEST_F(LogFixture, AFailedWriteEndsTheLogAndKeepsWhatWasWritten)
{
    SessionLog Log;
    ASSERT_TRUE(Log.Open(Path.string(), "first\r\n"));
    // Starts as true so that only the result of Write can make the check below pass.
    bool Written = true;
    {
        // The limit covers just this block, so the checks that follow run after it is gone. The
        // first line uses 7 of the 16 bytes, which leaves 9 for the 64 to be written.
        const qarn::test::FileSizeLimit Limit(16);
        Written = Log.Write(std::string(64, 'x'));
    }
    EXPECT_FALSE(Written);
    EXPECT_TRUE(Log.Failed());
    EXPECT_FALSE(Log.IsOpen());
    EXPECT_FALSE(Log.Write("more"));
    // End was not called, yet the text must be found under the chosen name: the failure itself
    // finishes the file.
    const std::string Kept = ReadFile(Path);
    EXPECT_EQ(Kept.substr(0, 7), "first\r\n");
    // How many of the x bytes got in is left open; the size merely cannot pass the limit.
    EXPECT_LE(Kept.size(), 16u);
    EXPECT_EQ(FilesInDir(), 1u);
}
