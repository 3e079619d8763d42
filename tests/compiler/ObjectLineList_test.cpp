// The compile's object lines and the shares a window keeps of them: no change the compiler makes
// afterwards (editing a line, adding, clearing, refilling, giving the lines back) reaches a share,
// and without a share out the lines are changed in place, never copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "compiler/ListingComposer.h"
#include "compiler/ObjectLineList.h"
#include "support/SharingObjectCodeWindow.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn::test {
namespace {

ObjectLine Data(const std::string& Label, int Address)
{
    ObjectLine l;
    l.CreateVariableLocation(Label, "1,2", 2, "data");
    l.setAddress(Address);
    return l;
}

// The labels and addresses of the lines, as one text.
std::string Describe(const ObjectLines& Lines)
{
    std::string text;
    for (const ObjectLine& l : Lines) text += std::string(l.label()) + "@" + l.Address() + " ";
    return text;
}

TEST(ObjectLineListTest, NoChangeReachesAShare)
{
    const std::vector<std::pair<const char*, std::function<void(ObjectLineList&)>>> changes = {
        {"edit a line", [](ObjectLineList& L) { L[0].setAddress(99); }},
        {"edit the last", [](ObjectLineList& L) { L.back().setLabel("Z"); }},
        {"add", [](ObjectLineList& L) { L.push_back(Data("C", 4)); }},
        {"add in place", [](ObjectLineList& L) { L.emplace_back() = Data("C", 4); }},
        {"clear and refill",
         [](ObjectLineList& L) {
             L.clear();
             L.reserve(10);
             L.push_back(Data("N", 0));
         }},
        {"assign", [](ObjectLineList& L) { L = {Data("N", 0)}; }},
        {"edit as a vector", [](ObjectLineList& L) { L.Edit()[1].setAddress(7); }},
        {"as a vector", [](ObjectLineList& L) { static_cast<ObjectLines&>(L).pop_back(); }},
        {"give back", [](ObjectLineList& L) { L.Release(); }},
    };
    for (const auto& [name, change] : changes) {
        ObjectLineList list;
        list = {Data("A", 0), Data("B", 2)};
        const SharedObjectLines share = list.Share();
        EXPECT_EQ(list.Share(), share) << name;  // a second share holds the same lines
        const std::string before = Describe(*share);
        change(list);
        EXPECT_EQ(Describe(*share), before) << name;
        EXPECT_NE(Describe(list), before) << name;
        EXPECT_NE(&list.Lines(), share.get()) << name;
    }
}

TEST(ObjectLineListTest, WithoutAShareOutTheLinesChangeInPlace)
{
    ObjectLineList list;
    EXPECT_TRUE(list.empty());
    list.reserve(4);
    list.push_back(Data("A", 0));
    const ObjectLine* first = &list.Lines()[0];
    list.push_back(Data("B", 2));
    list[1].setAddress(5);
    EXPECT_EQ(&list.Lines()[0], first);
    {
        const SharedObjectLines share = list.Share();
        EXPECT_EQ(share.get(), &list.Lines());  // a share is the lines themselves, no copy
    }
    list.back().setLabel("C");  // the share is gone again: no copy either
    EXPECT_EQ(&list.Lines()[0], first);
    EXPECT_EQ(Describe(list), "A@0 C@5 ");
    list.Release();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
}

// A listing window keeps the lines of its compile: a later compile of another program, and a
// syntax check, leave them as they were.
TEST(ObjectLineListTest, AWindowKeepsItsCompilesLinesThroughTheNextRuns)
{
    TempDir dir;
    TestEnvironment env;
    ASSERT_TRUE(env.LoadDefaultConfig());
    env.Settings.SetConfig(Variant(dir.Folder()), cfgSourceDirectory);
    env.Settings.SetConfig(Variant(1), cfgShowObjectCode);
    const auto compile = [&](const std::string& Source, IObjectCodeWindow& Window) {
        dir.Write("main.txt", Source);
        return env.C.CompileSource(dir.Folder(), "main.txt", dir.Folder(), "main.obj", &Window,
                                   &env.Output);
    };
    SharingObjectCodeWindow first;
    ASSERT_TRUE(compile("DEFINE BYTE speed = 5\r\nMAIN\r\n  speed = 10\r\nEND MAIN\r\n", first));
    ASSERT_EQ(first.Taken.size(), 1u);
    const SharedObjectLines kept = first.Taken[0];
    std::vector<std::string> listing;
    for (const ObjectLine& l : *kept)
        for (const std::string& text : ComposeListingLines(l)) listing.push_back(text);
    // A comment is the source line's text, which the compiler lets go with its source lines.
    ASSERT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& Text) {
        return Text.find("speed = 10") != std::string::npos;
    }));

    // Another program, then a syntax check of a third: the kept lines and their texts stay.
    SharingObjectCodeWindow second;
    ASSERT_TRUE(
        compile("DEFINE WORD total = 300\r\nMAIN\r\n  total = total + 1\r\n"
                "  total = total + 2\r\nEND MAIN\r\n",
                second));
    dir.Write("main.txt", "MAIN\r\nEND MAIN\r\n");
    env.C.SyntaxCheck(dir.Folder(), "main.txt", &env.Output);
    std::vector<std::string> after;
    for (const ObjectLine& l : *kept)
        for (const std::string& text : ComposeListingLines(l)) after.push_back(text);
    EXPECT_EQ(after, listing);
    EXPECT_NE(second.Taken[0].get(), kept.get());
    EXPECT_EQ(&env.C.gObjectLines.Lines(), second.Taken[0].get());
}

}  // namespace
}  // namespace qarn::test
