// The source loader: lines and their origins across nested includes, missing files answered in
// the file dialog, absolute and Windows-style include names, runaway nesting, line ends, and the
// stop after a structure error.
#include <functional>

#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

class LoaderTest : public FrontEndTest {
protected:
    LoaderTest() { Env.Settings.SetConfig(Dir.Folder(), cfgSourceDirectory); }

    // Loads main.txt as the key file, so there is no including line to pass. The result tells
    // whether the key file could be read: a missing include still gives true.
    bool LoadMain() { return LoadSourceFile(C, Dir.Folder(), "main.txt", true, nullptr); }

    // "file:line text" of every loaded line.
    std::vector<std::string> Origins() const
    {
        std::vector<std::string> out;
        for (const auto& l : C.gSourceLines)
            out.push_back(l->FileName + ":" + std::to_string(l->FileLineNo) + " " + l->SourceText);
        return out;
    }

    TempDir Dir;
};

TEST_F(LoaderTest, IncludedLinesFollowTheirIncludeLine)
{
    // The three files use different line ends, and one.txt has none after its last line. The
    // numbering within a file must not be affected by either.
    Dir.Write("main.txt", "first\nINCLUDE \"one.txt\"\nlast\n");
    Dir.Write("one.txt", "one a\r\nINCLUDE \"two.txt\"\r\none b");
    Dir.Write("two.txt", "two a\rtwo b\r");
    EXPECT_TRUE(LoadMain());
    EXPECT_EQ(Origins(), (std::vector<std::string>{
                             "main.txt:1 first", "main.txt:2 INCLUDE \"one.txt\"",
                             "one.txt:1 one a", "one.txt:2 INCLUDE \"two.txt\"", "two.txt:1 two a",
                             "two.txt:2 two b", "one.txt:3 one b", "main.txt:3 last"}));
    // LineNumber runs on from 1 to 8 over the three files, while the line number within a file
    // starts again in each.
    for (std::size_t i = 0; i < C.gSourceLines.size(); ++i) {
        EXPECT_EQ(C.gSourceLines[i]->LineNumber, static_cast<int>(i + 1));
        EXPECT_EQ(C.gSourceLines[i]->PathName, Dir.Folder());
    }
    // The level must be back at zero after a load, or the next load would start partly nested.
    EXPECT_EQ(C.gIncludeLevel, 0);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(Env.Host.Dialogs.size(), 0u);
}

TEST_F(LoaderTest, EveryOpenedFileIsAnnounced)
{
    Dir.Write("main.txt", "INCLUDE \"one.txt\"\n");
    Dir.Write("one.txt", "x\n");
    LoadMain();
    std::vector<std::string> opened;
    for (const auto& e : Env.Output.Events)
        if (e.Kind == "LogSourceFileOpen") opened.push_back(e.Text);
    // A file is announced before the files it includes, with its folder and name joined by a bar.
    EXPECT_EQ(opened,
              (std::vector<std::string>{Dir.Folder() + "|main.txt", Dir.Folder() + "|one.txt"}));
}

TEST_F(LoaderTest, CancelledMissingIncludeIsReportedAndLoadingGoesOn)
{
    Dir.Write("main.txt", "first\nINCLUDE \"gone.txt\"\nlast\n");
    EXPECT_TRUE(LoadMain());
    EXPECT_EQ(Origins(),
              (std::vector<std::string>{"main.txt:1 first", "main.txt:2 INCLUDE \"gone.txt\"",
                                        "main.txt:3 last"}));
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E60"});
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_NE(Env.Output.Messages[0].Message.find(Dir.Folder() + "gone.txt"), std::string::npos);
    ASSERT_EQ(Env.Host.Dialogs.size(), 1u);
    EXPECT_EQ(Env.Host.Dialogs[0].DialogTitle, "Cannot Find " + Dir.Folder() + "gone.txt");
    EXPECT_EQ(Env.Host.Dialogs[0].FileName, "gone.txt");
    EXPECT_EQ(Env.Host.Dialogs[0].Directory, Dir.Folder());
    // Masked, because the dialog may carry other flags as well.
    EXPECT_EQ(Env.Host.Dialogs[0].Flags & cdlOFNFileMustExist, cdlOFNFileMustExist);
    EXPECT_EQ(Env.Host.BeepCount, 1);
    EXPECT_EQ(C.gIncludeLevel, 0);
}

// The replacement's lines name the file really read, so a message about them leads back to it.
TEST_F(LoaderTest, ReplacementFromTheDialogNamesTheChosenFile)
{
    Dir.Write("main.txt", "INCLUDE \"gone.txt\"\nlast\n");
    std::string other = Dir.Write("chosen/elsewhere.txt", "from replacement\n");
    Env.Host.AnswerDialog(other);
    LoadMain();
    EXPECT_EQ(Origins(),
              (std::vector<std::string>{"main.txt:1 INCLUDE \"gone.txt\"",
                                        "elsewhere.txt:1 from replacement", "main.txt:2 last"}));
    // The folder is that of the chosen file, here without a slash at its end. The next line of
    // main.txt must have its own folder again.
    EXPECT_EQ(C.gSourceLines[1]->PathName, Dir.Folder() + "chosen");
    EXPECT_EQ(C.gSourceLines[2]->PathName, Dir.Folder());
    EXPECT_TRUE(Codes().empty());
}

TEST_F(LoaderTest, DialogAnswerThatDoesNotExistEither)
{
    Dir.Write("main.txt", "INCLUDE \"gone.txt\"\n");
    // This answer is used up by the first dialog. The path does not exist, so a second dialog
    // follows and is cancelled, and one E60 covers both attempts.
    Env.Host.AnswerDialog(Dir.Folder() + "missing-too.txt");
    LoadMain();
    EXPECT_EQ(Codes(), std::vector<std::string>{"E60"});
    EXPECT_EQ(Env.Host.Dialogs.size(), 2u);  // asked again, then cancelled
}

TEST_F(LoaderTest, MissingKeyFileIsReportedWithoutALine)
{
    EXPECT_FALSE(LoadMain());
    EXPECT_EQ(CodeLines(), std::vector<std::string>{":0 E60"});
    EXPECT_EQ(Env.Output.Messages[0].SourceExcerpt, Dir.Folder() + "main.txt");
    EXPECT_TRUE(C.gSourceLines.empty());
    EXPECT_EQ(C.gIncludeLevel, 0);
}

TEST_F(LoaderTest, FolderInsteadOfAFileIsRefusedWithoutADialog)
{
    // The name exists, but as a folder. It is therefore refused at once, where a missing name
    // would open the dialog.
    std::filesystem::create_directory(Dir.Path() / "sub.txt");
    Dir.Write("main.txt", "INCLUDE \"sub.txt\"\n");
    LoadMain();
    EXPECT_EQ(Codes(), std::vector<std::string>{"E60"});
    EXPECT_TRUE(Env.Host.Dialogs.empty());
}

TEST_F(LoaderTest, AbsoluteIncludeIsOpenedAsWritten)
{
    TempDir elsewhere;
    std::string path = elsewhere.Write("abs.txt", "absolute\n");
    Dir.Write("main.txt", "INCLUDE \"" + path + "\"\n");
    LoadMain();
    ASSERT_EQ(C.gSourceLines.size(), 2u);
    EXPECT_EQ(C.gSourceLines[1]->SourceText, "absolute");
    // For an absolute include the whole path is kept as the file name and the folder stays empty,
    // which gives the announcement with nothing before its bar.
    EXPECT_EQ(C.gSourceLines[1]->FileName, path);
    bool toldEmptyFolder = false;
    for (const auto& e : Env.Output.Events)
        if (e.Kind == "LogSourceFileOpen" && e.Text == "|" + path) toldEmptyFolder = true;
    EXPECT_TRUE(toldEmptyFolder);
}

TEST_F(LoaderTest, BackslashInAnIncludeNameSeparatesFolders)
{
    std::filesystem::create_directory(Dir.Path() / "lib");
    Dir.Write("lib/inc.txt", "in lib\n");
    // The escape writes a single backslash into the file. On systems where it is an ordinary
    // character in names, the file is found only if the loader turns it into a slash.
    Dir.Write("main.txt", "INCLUDE \"lib\\inc.txt\"\n");
    LoadMain();
    ASSERT_EQ(C.gSourceLines.size(), 2u);
    EXPECT_EQ(C.gSourceLines[1]->SourceText, "in lib");
    EXPECT_TRUE(Codes().empty());
}

TEST_F(LoaderTest, KeyFolderWithOrWithoutTrailingSlash)
{
    Dir.Write("main.txt", "only\n");
    std::string folder = Dir.Path().string();
    EXPECT_TRUE(LoadSourceFile(C, folder, "main.txt", true, nullptr));
    EXPECT_TRUE(LoadSourceFile(C, folder + "/", "main.txt", true, nullptr));
    // Both loads go into the same compiler, and the second adds its line to that of the first: 1 +
    // 1.
    EXPECT_EQ(C.gSourceLines.size(), 2u);
    EXPECT_EQ(FormSourcePath("/a/b", "c.txt"), "/a/b/c.txt");
    EXPECT_EQ(FormSourcePath("/a/b/", "c.txt"), "/a/b/c.txt");
    // An absolute name wins over the folder; in the two cases above, exactly one slash joins the
    // parts.
    EXPECT_EQ(FormSourcePath("/a/b", "/x/c.txt"), "/x/c.txt");
}

TEST_F(LoaderTest, FileThatIncludesItselfEndsWithOneNestingMessage)
{
    // Two includes of itself would double the work at every depth without the stop.
    Dir.Write("main.txt", "before\nINCLUDE \"main.txt\"\nINCLUDE \"main.txt\"\nafter\n");
    LoadMain();
    EXPECT_EQ(Codes(), std::vector<std::string>{"E61"});
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].FileName, "main.txt");
    EXPECT_EQ(Env.Output.Messages[0].LineNo, 2);
    // Each depth adds "before" and its first include line. With a limit of 5, four depths would
    // load and give 8 lines. The second include and "after" are never reached at any depth.
    EXPECT_EQ(C.gSourceLines.size(), 2u * (kMaxIncludeLevel - 1));  // two lines a depth
    EXPECT_EQ(C.gIncludeLevel, 0);
}

// What one compile may load is bounded; the load stops with a message on the line that goes
// beyond a bound (the include line of a file that would be too much), and what lies exactly on
// the bound still loads.
struct BoundCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    // Called inside the test, so the large files are written only for the row that runs, into that
    // test's own folder.
    std::function<void(TempDir&)> Write;
    // Compared whole, so a stopped load may not give follow-up messages.
    std::vector<std::string> Messages;
    std::size_t LinesRead;
    bool AtMost = false;  // LinesRead is an upper bound
};

std::string Repeat(const std::string& Piece, std::size_t Times)
{
    std::string text;
    text.reserve(Piece.size() * Times);
    for (std::size_t i = 0; i < Times; ++i) text += Piece;
    return text;
}

// Lines of 999 characters and their line ends, Bytes in all.
std::string LongLines(std::size_t Bytes)
{
    // Rounds down to whole lines of 1000 bytes: 2500 gives two lines. That loses at most 999
    // bytes, so a request for the bound plus 1000 still comes out above the bound.
    return Repeat(std::string(999, 'x') + "\n", Bytes / 1000);
}

const BoundCase kBoundCases[] = {
    {"IncludedFileOverTheByteBound",
     [](TempDir& D) {
         // The file is refused before any of its lines is added, which leaves "before" and the
         // include line.
         D.Write("main.txt", "before\nINCLUDE \"big.txt\"\nafter\n");
         D.Write("big.txt", LongLines(kMaxSourceBytes + 1000));
     },
     {"main.txt:2 E71"},
     2},
    {"KeyFileOverTheByteBound",
     [](TempDir& D) { D.Write("main.txt", LongLines(kMaxSourceBytes + 1000)); },
     {":0 E71"},
     0},
    {"BytesOfAllFilesOverTheBound",
     [](TempDir& D) {
         // The first copy fits and the second does not, so a file counts again each time it is
         // included. The lines read are the two include lines and one copy of half.txt.
         D.Write("main.txt", "INCLUDE \"half.txt\"\nINCLUDE \"half.txt\"\nafter\n");
         D.Write("half.txt", LongLines(kMaxSourceBytes / 2 + 1000));
     },
     {"main.txt:2 E71"},
     2 + (kMaxSourceBytes / 2 + 1000) / 1000},
    {"LineOverTheLengthBound",
     [](TempDir& D) {
         D.Write("main.txt", std::string(kMaxSourceLineLength, 'a') + "\n" +
                                 std::string(kMaxSourceLineLength + 1, 'b') + "\nafter\n");
     },
     {"main.txt:2 E72"},
     2},
    {"LinesOnTheBound",
     [](TempDir& D) { D.Write("main.txt", Repeat("\n", kMaxSourceLines)); },
     {},
     kMaxSourceLines},
    {"LinesOfAllFilesOverTheBound",
     [](TempDir& D) {
         D.Write("main.txt", "INCLUDE \"part.txt\"\nINCLUDE \"part.txt\"\n");
         D.Write("part.txt", Repeat("\n", kMaxSourceLines / 2));
     },
     {"part.txt:" + std::to_string(kMaxSourceLines / 2 - 1) + " E73"},
     kMaxSourceLines + 1},
    {"LoadsOnTheBound",
     [](TempDir& D) {
         // main.txt is itself a load, so one include fewer than the bound reaches it exactly. Each
         // include gives its own line and one leaf line.
         D.Write("main.txt", Repeat("INCLUDE \"leaf.txt\"\n", kMaxFileLoads - 1));
         D.Write("leaf.txt", "; leaf\n");
     },
     {},
     2 * (kMaxFileLoads - 1)},
    {"LoadsOverTheBound",
     [](TempDir& D) {
         // The last include would be one load too many. Its line is kept but no leaf follows, so
         // the total is one less than twice the bound, and "after" is not read.
         D.Write("main.txt", Repeat("INCLUDE \"leaf.txt\"\n", kMaxFileLoads) + "after\n");
         D.Write("leaf.txt", "; leaf\n");
     },
     {"main.txt:" + std::to_string(kMaxFileLoads) + " E74"},
     2 * kMaxFileLoads - 1},
    {"IncludesThatDoubleAtEveryDepth",
     [](TempDir& D) {
         // Each file includes the next twice: 2^23 loads without the bound, at a depth of 23.
         D.Write("main.txt", "INCLUDE \"f1.txt\"\n");
         // f1 is read once, f2 twice and f3 four times. The depth must stay within
         // kMaxIncludeLevel, or E61 would come in place of E74.
         for (int i = 1; i < 23; ++i) {
             const std::string next = "INCLUDE \"f" + std::to_string(i + 1) + ".txt\"\n";
             D.Write("f" + std::to_string(i) + ".txt", next + next);
         }
         D.Write("f23.txt", "; leaf\n");
     },
     {"f22.txt:2 E74"},
     2 * kMaxFileLoads,  // every file holds at most two lines
     true},
};

class LoadBoundTable : public LoaderTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(LoadBoundTable, StopsOnTheLineBeyondTheBound)
{
    const BoundCase& c = GetParam();
    c.Write(Dir);
    LoadMain();
    EXPECT_EQ(CodeLines(), c.Messages);
    if (c.AtMost)
        EXPECT_LE(C.gSourceLines.size(), c.LinesRead);
    else
        EXPECT_EQ(C.gSourceLines.size(), c.LinesRead);
    // The stop may come deep inside nested files, and the level must still return to zero.
    EXPECT_EQ(C.gIncludeLevel, 0);
}

// The generator names the tests by their row, so adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Bounds, LoadBoundTable, ::testing::ValuesIn(kBoundCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(LoaderTest, EmptyFileAddsNoLine)
{
    Dir.Write("main.txt", "INCLUDE \"empty.txt\"\n");
    Dir.Write("empty.txt", "");
    EXPECT_TRUE(LoadMain());
    EXPECT_EQ(C.gSourceLines.size(), 1u);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(LoaderTest, StructureErrorIsTheLastLineReadFromEveryFile)
{
    Dir.Write("main.txt", "INCLUDE \"inc.txt\"\nmain after\n");
    Dir.Write("inc.txt", "DEFINE DATATABLE tab\nDEFINE BYTE bad = 1\ninc after\n");
    EXPECT_TRUE(LoadMain());
    // The faulty line is kept, but neither the rest of inc.txt nor that of main.txt is read.
    // LoadMain still returns true, so its result does not show the error.
    EXPECT_EQ(Origins(), (std::vector<std::string>{"main.txt:1 INCLUDE \"inc.txt\"",
                                                   "inc.txt:1 DEFINE DATATABLE tab",
                                                   "inc.txt:2 DEFINE BYTE bad = 1"}));
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"inc.txt:2 E12"});
}

TEST(SplitSourceLines, EveryLineEndEndsALine)
{
    using V = std::vector<std::string>;
    // Empty text has no line at all, and a line end at the very end of the text does not begin
    // another one.
    EXPECT_EQ(SplitSourceLines(""), V{});
    EXPECT_EQ(SplitSourceLines("a"), V{"a"});
    EXPECT_EQ(SplitSourceLines("a\n"), V{"a"});
    EXPECT_EQ(SplitSourceLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitSourceLines("\n\n"), (V{"", ""}));
    // CR LF is one line end, but LF CR is two, so an empty line follows "a".
    EXPECT_EQ(SplitSourceLines("a\n\r"), (V{"a", ""}));
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop. Such bytes must pass through unchanged.
    EXPECT_EQ(SplitSourceLines(std::string("x\0y\xff", 4)), V{std::string("x\0y\xff", 4)});
}

TEST(SplitSourceLines, LineEndsAreFoundAtEveryDistanceFromTheLineStart)
{
    using V = std::vector<std::string>;
    const char* ends[] = {"\n", "\r", "\r\n"};
    // Lengths 0 to 19 put the line end at each position of a block of 8 or 16 bytes, where a
    // search that reads several bytes at a time could miss it.
    for (std::size_t length = 0; length < 20; ++length) {
        for (const char* end : ends) {
            const std::string line(length, '\x8d');  // a byte that is CR with its top bit set
            V expected{line, "tail"};
            EXPECT_EQ(SplitSourceLines(line + end + "tail"), expected) << length;
            // The closing line end must not add a third, empty line.
            EXPECT_EQ(SplitSourceLines(line + end + "tail" + end), expected) << length;
        }
    }
}

}  // namespace
}  // namespace qarn::test
