// A listing line composed on its own (the k-th of an object line) and measured without being
// composed: both must give exactly the lines the listing writer composes, for every line of
// every golden program and for the lines at the edges of the fields.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/ListingComposer.h"
#include "support/BackEndFixture.h"
#include "support/SharingObjectCodeWindow.h"
#include "support/TempDir.h"

namespace qarn::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text ended by CR LF or LF.
std::vector<std::string> TextLines(const std::string& Text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < Text.size();) {
        std::size_t end = std::min(Text.find('\n', start), Text.size());
        std::string line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The measures and the k-th lines of Line against the lines the writer composes; asked in order
// and backwards, from a composer that has just composed other lines.
void ExpectSameAsComposed(const ObjectLine& Line, ListingComposer& Composer,
                          const std::string& Where)
{
    const std::vector<std::string> composed = ComposeListingLines(Line);
    std::vector<ListingLineMeasure> measures;
    ListingComposer::MeasureListingLines(Line, measures);
    ASSERT_EQ(measures.size(), composed.size()) << Where;
    for (std::size_t k = 0; k < composed.size(); ++k) {
        const std::string& text = composed[k];
        EXPECT_EQ(measures[k].Length, text.size()) << Where << " piece " << k;
        EXPECT_EQ(measures[k].Tabs, std::count(text.begin(), text.end(), '\t'))
            << Where << " piece " << k;
        EXPECT_EQ(measures[k].LineBreak, text.find('\n') != std::string::npos)
            << Where << " piece " << k;
        EXPECT_EQ(Composer.ListingLine(Line, k), text) << Where << " piece " << k;
    }
    for (std::size_t k = composed.size(); k-- > 0;)
        EXPECT_EQ(Composer.ListingLine(Line, k), composed[k]) << Where << " backwards " << k;
    EXPECT_EQ(Composer.ListingLine(Line, composed.size()), "") << Where << " past the last";
}

struct GoldenCompile {
    explicit GoldenCompile(const fs::path& CaseDir)
    {
        const std::string folder = CaseDir.string() + "/";
        Env.Settings.SetConfig(folder, cfgSourceDirectory);
        Env.Settings.SetConfig(1, cfgShowObjectCode);
        Loaded = Env.LoadDefaultConfig();
        Env.C.CompileSource(folder, "main.txt", Out.Folder(), "main.obj", &Window, &Env.Output);
    }
    TestEnvironment Env;
    TempDir Out;
    SharingObjectCodeWindow Window;
    bool Loaded = false;
};

// Every golden program compiled for a window that takes the object lines: the lines composed
// from the share, one object line and piece at a time, are the golden listing, and each
// measures as it is composed.
TEST(ListingComposerTest, EveryGoldenListingLineMeasuresAsComposed)
{
    int cases = 0, listings = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QARN_SOURCE_DIR) / "tests/golden")) {
        const fs::path dir = entry.path();
        if (!fs::exists(dir / "main.txt") || fs::exists(dir / "syntax-only")) continue;
        GoldenCompile run(dir);
        ASSERT_TRUE(run.Loaded);
        const std::string name = dir.filename().string();
        EXPECT_TRUE(run.Window.Lines.empty()) << name;
        if (run.Window.Taken.empty()) continue;  // stopped before the write stage
        ASSERT_EQ(run.Window.Taken.size(), 1u) << name;
        const ObjectLines& lines = *run.Window.Taken[0];
        ASSERT_EQ(run.Window.Listed.size(), lines.size()) << name;
        ListingComposer composer;
        std::vector<std::string> listing;
        for (std::size_t i = 0; i < run.Window.Listed.size(); ++i) {
            ASSERT_EQ(run.Window.Listed[i], i) << name;
            ExpectSameAsComposed(lines[i], composer, name + " line " + std::to_string(i));
            for (const std::string& text : ComposeListingLines(lines[i])) listing.push_back(text);
        }
        if (fs::exists(dir / "expected.lst")) {
            EXPECT_EQ(listing, TextLines(ReadFile(dir / "expected.lst"))) << name;
            ++listings;
        }
        ++cases;
    }
    EXPECT_GT(cases, 10);
    EXPECT_GT(listings, 5);
}

class ListingEdgeTest : public BackEndTest {
protected:
    ObjectLine Instr(int Op, const std::vector<std::string>& Args, const std::string& Comment,
                     const std::string& Label, int Address)
    {
        ObjectLine l;
        l.setLabel(Label);
        l.CreateObjectLine(C, Op, *mSrc, Comment, Args);
        l.setAddress(Address);
        return l;
    }
    ObjectLine Data(const std::string& Label, const std::string& Value, const std::string& Comment,
                    int Address)
    {
        ObjectLine l;
        l.CreateVariableLocation(Label, Value, 1, Comment);
        l.setAddress(Address);
        return l;
    }
    SourceLine* mSrc = &Line(tkCall, "x");
};

// A comma list of Count values of the given texts in turn.
std::string Values(int Count, const std::vector<std::string>& Items)
{
    std::string v;
    for (int i = 0; i < Count; ++i) v += (i ? "," : "") + Items[i % Items.size()];
    return v;
}

TEST_F(ListingEdgeTest, EdgeLinesMeasureAsComposed)
{
    const std::string tab = "\t";
    const std::vector<std::string> labels = {"",
                                             "A",
                                             std::string(18, 'L'),
                                             std::string(19, 'L'),
                                             std::string(20, 'L'),
                                             std::string(45, 'L'),
                                             "Ta\tb",
                                             std::string(18, 'L') + "\t",
                                             std::string(19, 'L') + "\t"};
    std::vector<std::string> comments = {"",
                                         "c",
                                         std::string(38, 'c'),
                                         std::string(39, 'c'),
                                         std::string(40, 'c'),
                                         std::string(41, 'c'),
                                         std::string(120, 'c'),
                                         "\tindented",
                                         "a\tb\tc\t"};
    // TABs on either side of where a long comment is cut.
    for (std::size_t at : {0u, 7u, 8u, 34u, 35u, 36u, 37u, 38u, 39u, 40u})
        comments.push_back(std::string(at, 'c') + tab + std::string(50 - at, 'c'));
    comments.push_back("a line\nbreak");
    const std::vector<std::vector<std::string>> args = {
        {},         {"Target"},
        {"a", "b"}, {"Program_gByte169", "B_151", "Line813"},
        {"x\ty"},   {std::string(60, 'S')}};
    const int addresses[] = {0,      1,      300,      9999,     10000,    65535,     65536,  99999,
                             100000, 999999, 16777215, 16777216, 99999999, 100000000, INT_MAX};
    const std::vector<std::string> values = {
        "", "7", "0,0", Values(8, {"1", "22", "3"}).substr(0, 23), std::string(24, '9'),
        "1,2,3,4,5,6,7,8,9,10,11,12", "1,2345678901234567890123456789012345678901234",
        "1,2,3,4,5,6,7,8,9,10,1,3456789012345678901",
        // A comma closes the piece exactly at the end of the value: an empty last line.
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,", "12345678901234567890,",
        "1\t2\t3,4,5,6,7,8,9,10,11,12,13\t,14", Values(300, {"255", "0", "17", "4"}),
        Values(2000, {"1", "20", "300"}), "'A','B'\n,1,2,3,4,5,6,7,8,9,10,11"};

    ListingComposer composer;
    int n = 0;
    for (const std::string& label : labels)
        for (const std::string& comment : comments) {
            const int address = addresses[n++ % std::size(addresses)];
            const std::vector<std::string>& a = args[static_cast<std::size_t>(n) % args.size()];
            const int op = a.empty()       ? opReturn
                           : a.size() == 1 ? opJump
                           : a.size() == 2 ? opMoveByte
                                           : opAddByte;
            ExpectSameAsComposed(Instr(op, a, comment, label, address), composer,
                                 "instruction " + std::to_string(n));
            const std::string& value = values[static_cast<std::size_t>(n) % values.size()];
            ExpectSameAsComposed(Data(label, value, comment, address), composer,
                                 "data " + std::to_string(n));
        }
    for (int address : addresses)
        for (const std::vector<std::string>& a : args) {
            if (a.size() != 1) continue;
            ExpectSameAsComposed(Instr(opJump, a, "go", "", address), composer,
                                 "address " + std::to_string(address));
        }
    for (const std::string& value : values)
        for (const std::string& comment : {std::string(), std::string("Table"), comments[9]})
            ExpectSameAsComposed(Data("Tab", value, comment, 26), composer, "value " + value);
}

// Every opcode's column has its width: the name cut to 28 characters and padded.
TEST_F(ListingEdgeTest, EveryOpcodeMeasuresAsComposed)
{
    ListingComposer composer;
    for (int op = 0; op <= kLastOpCode; ++op) {
        std::vector<std::string> args;
        for (int i = 0; i < OpCodeArgCount(op); ++i) args.push_back("arg" + std::to_string(i));
        ExpectSameAsComposed(Instr(op, args, "comment", "", op * 3), composer,
                             "opcode " + std::to_string(op));
    }
    ObjectLine broken;
    broken.CreateObjectLine(C, 150, *mSrc, "");
    EXPECT_THROW(ListingComposer::CheckListable(broken), std::out_of_range);
    EXPECT_NO_THROW(ListingComposer::CheckListable(Data("D", "1", "", 0)));
}

// The pieces of one wrapped value of a whole DataTable's size cost one piece each when they are
// asked for in order, and another line asked for between them changes none of them.
TEST_F(ListingEdgeTest, TheLongestValueIsComposedPieceByPiece)
{
    const ObjectLine big = Data("Tune", Values(65536, {"0", "255", "17"}), "DataTable Tune", 0);
    const ObjectLine other = Data("", Values(40, {"5"}), "", 1);
    const std::vector<std::string> composed = ComposeListingLines(big);
    ASSERT_GT(composed.size(), 8000u);
    std::vector<ListingLineMeasure> measures;
    ListingComposer::MeasureListingLines(big, measures);
    ASSERT_EQ(measures.size(), composed.size());
    ListingComposer composer;
    for (std::size_t k = 0; k < composed.size(); ++k) {
        ASSERT_EQ(composer.ListingLine(big, k), composed[k]) << k;
        ASSERT_EQ(measures[k].Length, composed[k].size()) << k;
        if (k % 1000 == 0) {
            EXPECT_EQ(composer.ListingLine(other, 1), ComposeListingLines(other)[1]);
        }
    }
}

}  // namespace
}  // namespace qarn::test
