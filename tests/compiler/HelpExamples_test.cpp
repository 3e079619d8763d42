// The help page that ships beside the program keeps step with the language of the default
// instruction configuration: every example on it compiles, every keyword of the configuration has
// its place on it, every message text it quotes is the configuration's, and every link inside it
// finds its anchor.
//
// The page marks what this test reads:
//   <pre class="example">              a whole program, compiled as the key file "main.txt"; it
//                                      must compile without a message and write its object file
//   <pre class="example" data-expect="E24 E53">
//                                      a program that shows mistakes: it must report exactly
//                                      these codes, in this order
//   <pre class="example" data-file="robot.txt">
//                                      an include file, written into the source folder before
//                                      the programs are compiled
//   <td class="msgtext" data-code="E24">Type mismatch</td>
//                                      a message text, as the configuration words it
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

const std::string kPagePath = std::string(QARN_SOURCE_DIR) + "/resources/QarnCodeHelp.htm";
const std::string kConfigPath = std::string(QARN_SOURCE_DIR) + "/resources/QarnCompiler.cfg";

std::string ReadFile(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text an HTML fragment shows: tags dropped, character references decoded.
std::string PlainText(std::string_view Html)
{
    static const std::map<std::string, std::string> kNamed = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    std::string out;
    for (std::size_t i = 0; i < Html.size(); ++i) {
        if (Html[i] == '<') {
            const std::size_t close = Html.find('>', i);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (Html[i] == '&') {
            const std::size_t semi = Html.find(';', i);
            const std::string name(
                Html.substr(i + 1, semi == std::string_view::npos ? 0 : semi - i - 1));
            if (auto it = kNamed.find(name); it != kNamed.end()) {
                out += it->second;
                i = semi;
            } else if (name.size() > 1 && name[0] == '#') {
                out += static_cast<char>(std::stoi(name.substr(1)));
                i = semi;
            } else {
                out += '&';
            }
        } else {
            out += Html[i];
        }
    }
    return out;
}

// One start tag of the page with where it stands.
struct StartTag {
    std::string Name;  // lower case
    std::string Text;  // the whole tag, "<" to ">"
    std::size_t Begin = 0;
    std::size_t End = 0;  // just after the ">"
};

std::vector<StartTag> StartTags(const std::string& Page)
{
    std::vector<StartTag> tags;
    for (std::size_t at = Page.find('<'); at != std::string::npos; at = Page.find('<', at + 1)) {
        if (at + 1 >= Page.size() || !std::isalpha(static_cast<unsigned char>(Page[at + 1])))
            continue;
        const std::size_t close = Page.find('>', at);
        if (close == std::string::npos) break;
        StartTag tag;
        tag.Text = Page.substr(at, close - at + 1);
        std::size_t nameEnd = 1;
        while (nameEnd < tag.Text.size() &&
               std::isalnum(static_cast<unsigned char>(tag.Text[nameEnd])))
            ++nameEnd;
        for (char c : tag.Text.substr(1, nameEnd - 1))
            tag.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        tag.Begin = at;
        tag.End = close + 1;
        tags.push_back(std::move(tag));
    }
    return tags;
}

// The value of attribute Name in a start tag, written Name="value"; "" when absent.
std::string Attribute(const std::string& Tag, const std::string& Name)
{
    const std::string key = " " + Name + "=\"";
    const std::size_t at = Tag.find(key);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + key.size();
    return Tag.substr(begin, Tag.find('"', begin) - begin);
}

bool HasClass(const std::string& Tag, const std::string& Class)
{
    std::istringstream classes(Attribute(Tag, "class"));
    for (std::string word; classes >> word;)
        if (word == Class) return true;
    return false;
}

// The HTML between a start tag and its end tag (elements of the same name do not nest here).
std::string Content(const std::string& Page, const StartTag& Tag)
{
    const std::size_t end = Page.find("</" + Tag.Name + ">", Tag.End);
    return Page.substr(Tag.End, end == std::string::npos ? 0 : end - Tag.End);
}

struct Example {
    std::string Anchor;  // the id of the entry it stands in
    std::string File;    // an include file's name; "" for a program
    std::vector<std::string> Expect;
    std::string Source;
};

std::vector<Example> Examples(const std::string& Page)
{
    std::vector<Example> examples;
    std::string anchor;
    for (const StartTag& tag : StartTags(Page)) {
        if (const std::string id = Attribute(tag.Text, "id"); !id.empty()) anchor = id;
        if (tag.Name != "pre" || !HasClass(tag.Text, "example")) continue;
        Example ex;
        ex.Anchor = anchor;
        ex.File = Attribute(tag.Text, "data-file");
        std::istringstream codes(Attribute(tag.Text, "data-expect"));
        for (std::string code; codes >> code;) ex.Expect.push_back(code);
        ex.Source = PlainText(Content(Page, tag));
        if (!ex.Source.empty() && ex.Source.front() == '\n') ex.Source.erase(0, 1);
        examples.push_back(std::move(ex));
    }
    return examples;
}

std::string Describe(const Example& Ex, const test::TestEnvironment& Env)
{
    std::string text = "example in #" + Ex.Anchor + ":\n" + Ex.Source + "reported:\n";
    for (const auto& m : Env.Output.Messages)
        text += "  " + m.FileName + ":" + std::to_string(m.LineNo) + " " + m.Message + "\n";
    for (const auto& box : Env.Host.Boxes) text += "  message box: " + box + "\n";
    return text;
}

class HelpPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Page = ReadFile(kPagePath);
        ASSERT_FALSE(Page.empty()) << "cannot read " << kPagePath;
    }
    std::string Page;
};

TEST_F(HelpPageTest, EveryExampleCompilesWithTheDefaultConfiguration)
{
    const std::vector<Example> examples = Examples(Page);
    test::TempDir dir;
    for (const Example& ex : examples)
        if (!ex.File.empty()) dir.Write(ex.File, ex.Source);
    int programs = 0;
    for (const Example& ex : examples) {
        if (!ex.File.empty()) continue;
        ++programs;
        test::TestEnvironment env;
        ASSERT_TRUE(env.LoadConfig(kConfigPath));
        env.Settings.SetConfig(Variant(dir.Folder()), cfgSourceDirectory);
        env.Settings.SetConfig(Variant(1), cfgShowObjectCode);
        dir.Write("main.txt", ex.Source);
        std::filesystem::remove(dir.Path() / "main.obj");
        const bool compiled = env.C.CompileSource(dir.Folder(), "main.txt", dir.Folder(),
                                                  "main.obj", &env.ObjectCode, &env.Output);
        const bool asExpected = env.Output.Codes() == ex.Expect && env.Host.Boxes.empty() &&
                                (!ex.Expect.empty() || (compiled && !dir.Read("main.obj").empty()));
        EXPECT_TRUE(asExpected) << (ex.Expect.empty()
                                        ? "expected a compile without messages and an object file; "
                                        : "expected exactly the codes of data-expect; ")
                                << Describe(ex, env);
    }
    EXPECT_GE(programs, 60) << "the page should show its entries with examples";
}

// A keyword of the configuration is on the page when some <code> element shows exactly it.
TEST_F(HelpPageTest, EveryKeywordOfTheConfigurationIsOnThePage)
{
    std::set<std::string> shown;
    for (const StartTag& tag : StartTags(Page))
        if (tag.Name == "code") shown.insert(PlainText(Content(Page, tag)));
    test::TestEnvironment env;
    ASSERT_TRUE(env.LoadConfig(kConfigPath));
    const auto& commands = env.C.Commands.Commands();
    ASSERT_GT(commands.size(), 100u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& cmd = commands[i];
        if (cmd.Token() == "R0") continue;  // the editor's colouring list, not a word to write
        EXPECT_TRUE(shown.count(cmd.CommandText()))
            << cmd.Token() << " \"" << cmd.CommandText() << "\" has no <code> on the page";
    }
}

TEST_F(HelpPageTest, QuotedMessageTextsAreTheConfigurations)
{
    test::TestEnvironment env;
    ASSERT_TRUE(env.LoadConfig(kConfigPath));
    int quoted = 0;
    for (const StartTag& tag : StartTags(Page)) {
        const std::string code = Attribute(tag.Text, "data-code");
        if (code.empty()) continue;
        ++quoted;
        ASSERT_NE(env.C.Errors.FindErrorMessage(code), nullptr) << code;
        EXPECT_EQ(PlainText(Content(Page, tag)), env.C.Errors.GetErrorMessage(code)) << code;
    }
    EXPECT_GE(quoted, 30) << "the page should list the messages a user meets most";
}

TEST_F(HelpPageTest, EveryEntryHasAnAnchorAndEveryLinkFindsOne)
{
    std::set<std::string> ids;
    std::vector<std::string> links;
    for (const StartTag& tag : StartTags(Page)) {
        const std::string id = Attribute(tag.Text, "id");
        if (!id.empty()) {
            EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
        }
        if (tag.Name == "h2" || tag.Name == "h3") {
            EXPECT_FALSE(id.empty()) << tag.Text;
        }
        if (tag.Name == "a") {
            const std::string href = Attribute(tag.Text, "href");
            ASSERT_FALSE(href.empty()) << tag.Text;
            EXPECT_EQ(href[0], '#') << "the page is shown offline; no link leaves it: " << href;
            links.push_back(href.substr(1));
        }
        EXPECT_NE(tag.Name, "script") << "the page runs no scripts";
        EXPECT_NE(tag.Name, "link") << "the page loads nothing from outside";
        EXPECT_TRUE(Attribute(tag.Text, "src").empty()) << "the page loads nothing: " << tag.Text;
    }
    for (const std::string& link : links) EXPECT_TRUE(ids.count(link)) << "#" << link;
    EXPECT_GE(links.size(), 60u) << "the table of contents should link to the entries";
}

}  // namespace
}  // namespace qarn
