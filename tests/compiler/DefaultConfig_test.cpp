// The default instruction configuration that ships beside the program: it must bind every token
// the compiler tests and every message code it raises, and its spelling must survive the prefix
// matching and the first-pass rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/Types.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

// Loads the shipped configuration and holds its commands and messages against the lists and
// spelling rules the compiler relies on. SetUp loads it for each test and ends the test early if
// loading fails or a message box appears, so the tests can use the loaded tables directly. Many
// checks loop over the whole configuration or a whole list, so an added keyword or code is covered
// at once and may need an entry in the expected sets here.
class DefaultConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Env.LoadDefaultConfig());
        // The first box's text is read only when the assertion fails, so an empty list is never
        // indexed.
        ASSERT_TRUE(Env.Host.Boxes.empty()) << Env.Host.Boxes[0];
    }
    std::string Keyword(const char* Token) { return Env.C.Commands.GetCommandText(Token); }
    test::TestEnvironment Env;
};

TEST_F(DefaultConfigTest, BindsEveryCommandToken)
{
    for (const char* token : kConfiguredCommandTokens) {
        const Command* cmd = Env.C.Commands.GetCommand(token);
        ASSERT_NE(cmd, nullptr) << token;
        EXPECT_FALSE(cmd->CommandText().empty()) << token;
    }
    EXPECT_EQ(Env.C.Commands.GetCommand(tkUserRoutineCall),
              nullptr);  // given by the parser, never configured
}

TEST_F(DefaultConfigTest, HasARecordForEveryMessageCode)
{
    // Written out apart from kMessageCodes on purpose: a code added to or dropped from one list
    // alone shows up as a difference, so a new code has to be entered in both.
    std::vector<std::string> codes = {
        "E0",    "E1",    "E2",    "E3",    "E4",    "E5",    "E6",    "E8",    "E9",    "E10",
        "E11",   "E12",   "E13",   "E14",   "E15",   "E16",   "E17",   "E18",   "E19",   "E20",
        "E21",   "E22",   "E23",   "E24",   "E25",   "E26",   "E27",   "E29",   "E30",   "E31",
        "E33",   "E34",   "E35",   "E36",   "E37",   "E38",   "E39",   "E40",   "E41",   "E42",
        "E43",   "E45",   "E46",   "E47",   "E48",   "E49",   "E50",   "E51",   "E52",   "E53",
        "E54",   "E55",   "E56",   "E57",   "E58",   "E59",   "E60",   "E61",   "E62",   "E63",
        "E64",   "E65",   "E66",   "E67",   "E68",   "E69",   "E70",   "E71",   "E72",   "E73",
        "E74",   "E75",   "E76",   "E500",  "E502",  "E1000", "E1001", "E1002", "E1004", "E1005",
        "E1006", "E1007", "E1008", "E1009", "E1010", "E1011", "E1012", "E1013", "E1014", "E1015",
        "E3000", "E3001", "E3002", "E3003"};
    // Adds E2000 to E2017 without E2008, which makes 17 codes.
    for (int kind = 2000; kind <= 2017; ++kind)
        if (kind != 2008) codes.push_back("E" + std::to_string(kind));
    // The named list is exactly the codes the program raises, each once.
    const std::set<std::string> listed(std::begin(kMessageCodes), std::end(kMessageCodes));
    // The set drops repeats, so equal sizes mean that no code stands twice in the array.
    EXPECT_EQ(listed.size(), std::size(kMessageCodes));
    EXPECT_EQ(listed, std::set<std::string>(codes.begin(), codes.end()));
    for (const char* code : kMessageCodes) {
        const ErrorMessage* msg = Env.C.Errors.FindErrorMessage(code);
        ASSERT_NE(msg, nullptr) << code;
        EXPECT_FALSE(msg->ErrorMsg().empty()) << code;
    }
    // Errors that stop a stage are errors; file failures of the environment are message boxes.
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E24")->ErrorSeverity(), sevError);
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E26")->ErrorSeverity(), sevError);
    EXPECT_EQ(Env.C.Errors.FindErrorMessage("E3003")->ErrorSeverity(), sevError);
    for (const char* code : {"E3000", "E3001", "E3002"})
        EXPECT_EQ(Env.C.Errors.FindErrorMessage(code)->ErrorSeverity(), sevMessageBox) << code;
}

// Every message code written as a text literal anywhere in the program's sources.
std::set<std::string> CodesInSources()
{
    std::set<std::string> codes;
    // Only a literal that is nothing but E and digits matches: "E24" is found, "E24: " is not, and
    // neither is a code put together at run time.
    const std::regex code("\"([Ee][0-9]+)\"");
    for (const char* dir : {"compiler", "codegen", "ide", "link"}) {
        std::filesystem::path root = std::filesystem::path(QARN_SOURCE_DIR) / dir;
        // A folder that is not there is passed over, because the iterator would throw on it.
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), code), end; it != end; ++it)
                codes.insert((*it)[1].str());
        }
    }
    return codes;
}

TEST_F(DefaultConfigTest, EveryCodeTheSourcesRaiseHasARecord)
{
    auto codes = CodesInSources();
    // If the source path were wrong, the set would be empty and the loop below would pass without
    // checking anything; this lower bound catches that.
    EXPECT_GT(codes.size(), 20u);
    const std::set<std::string> listed(std::begin(kMessageCodes), std::end(kMessageCodes));
    for (const auto& code : codes) {
        EXPECT_NE(Env.C.Errors.FindErrorMessage(code), nullptr) << code << " has no record";
        // The pattern also accepts a small e, but this comparison is exact, so a code must be
        // written with a capital E in the sources.
        EXPECT_EQ(listed.count(code), 1u) << code << " is not in the list of message codes";
    }
}

TEST_F(DefaultConfigTest, EveryKeywordFindsItsOwnTokenAlsoWithArguments)
{
    // Return types share their spelling with the parameter types listed before them.
    const std::set<std::string> shadowed = {"R3", "R4", "R5", "R6"};
    for (const Command& cmd : Env.C.Commands.Commands()) {
        if (TokenIs(cmd.Token(), tkKeywordList) || shadowed.count(UpperCase(cmd.Token()))) continue;
        const std::string& k = cmd.CommandText();
        // The keyword is looked up alone, before spaced arguments and before a bracket. Matching
        // goes by the start of the text, so a shorter keyword that wins over a longer one
        // beginning with it would return the wrong token here.
        EXPECT_TRUE(TokenIs(Env.C.Commands.GetCommandToken(k), cmd.Token())) << k;
        EXPECT_TRUE(TokenIs(Env.C.Commands.GetCommandToken(k + " x, 2"), cmd.Token())) << k;
        EXPECT_TRUE(TokenIs(Env.C.Commands.GetCommandToken(k + "(1)"), cmd.Token())) << k;
    }
    // The other side of the exception above: a return type's spelling gives the parameter type's
    // token, so the token alone does not tell the two apart.
    EXPECT_EQ(Env.C.Commands.GetCommandToken(Keyword(tkReturnsByte)), "R7");
    EXPECT_EQ(Env.C.Commands.GetCommandToken(Keyword(tkParamDataPointer)), "R10");
}

TEST_F(DefaultConfigTest, FirstPassKeywordsBeginWithTheDeclarationOrEndWordAndNoOthersDo)
{
    const std::string r11 = Keyword(tkDeclarationWord), r12 = Keyword(tkBlockEndWord),
                      cd1 = Keyword(tkInclude);
    const std::set<std::string> firstPass = {"D1",  "D2",  "D3",  "D4",  "D5",  "D6", "D7",
                                             "D8",  "CO1", "S2",  "S3",  "S4",  "S5", "S6",
                                             "S47", "S44", "S46", "R11", "R12", "CD1"};
    for (const Command& cmd : Env.C.Commands.Commands()) {
        if (TokenIs(cmd.Token(), tkKeywordList)) continue;
        const std::string& k = cmd.CommandText();
        // The comparison works both ways. A listed token must begin with one of the three words,
        // and a token outside the list must not, so a new keyword that begins with the declaration
        // word fails until its token is added to the set.
        bool begins =
            StartsWithNoCase(k, r11) || StartsWithNoCase(k, r12) || StartsWithNoCase(k, cd1);
        EXPECT_EQ(begins, firstPass.count(UpperCase(cmd.Token())) == 1) << cmd.Token() << " " << k;
    }
}

TEST_F(DefaultConfigTest, OperatorsAndCallableNamesHaveTheShapeTheParsersNeed)
{
    const std::pair<const char*, const char*> spaced[] = {
        {tkAdd, "+"},      {tkEquals, "="},   {tkDivide, "/"},     {tkSubtract, "-"},
        {tkMultiply, "*"}, {tkLessThan, "<"}, {tkGreaterThan, ">"}};
    std::string operatorChars;
    for (auto [token, text] : spaced) {
        EXPECT_EQ(Keyword(token), text) << token;
        // Gathers the single operators into "+=/-*<>", the characters that the two-character
        // comparisons below may be made of. "<=" passes, while a comparison spelled as a word
        // would fail.
        operatorChars += text;
    }
    // Two-character comparisons made of operator characters stay one word when normalised.
    for (const char* token : {tkLessOrEqual, tkGreaterOrEqual, tkNotEqual, tkGreaterOrEqual2,
                              tkLessOrEqual2, tkNotEqual2})
        EXPECT_EQ(Keyword(token).find_first_not_of(operatorChars), std::string::npos) << token;
    // Functions are called as name(arguments), constants used as operands: single words.
    for (const Command& cmd : Env.C.Commands.Commands()) {
        // A token's first letter tells its kind: F, in either letter case, marks a function. A
        // space in such a name would split it before its bracket.
        char first = UpperChar(cmd.Token()[0]);
        if (first == 'F' || IsNamedConstantToken(cmd.Token())) {
            EXPECT_EQ(cmd.CommandText().find(' '), std::string::npos) << cmd.Token();
        }
        if (IsNamedConstantToken(cmd.Token())) {
            // A named constant keeps its value in the description field, and that value must fit a
            // byte.
            std::string value = cmd.Description();
            EXPECT_TRUE(CheckValueBounds(etByte, value)) << cmd.Token();
        }
    }
    EXPECT_EQ(Env.C.Commands.GetCommand(tkTrue)->Description(),
              "255");  // a true flag on the controller is 255
    EXPECT_EQ(Env.C.Commands.GetCommand(tkFalse)->Description(), "0");
}

TEST_F(DefaultConfigTest, EditorKeywordListHoldsEveryWordBetweenDots)
{
    const std::string list = UpperCase(Keyword(tkKeywordList));
    // A dot, one letter and a dot are the least a usable list can hold; this also keeps front and
    // back valid on the next lines.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.front(), '.');
    EXPECT_EQ(list.back(), '.');
    const std::regex word("[A-Za-z_]+");
    for (const Command& cmd : Env.C.Commands.Commands()) {
        if (TokenIs(cmd.Token(), tkKeywordList)) continue;
        const std::string& k = cmd.CommandText();
        // A spelling of several words is looked up word by word, and operators yield no word at
        // all. The dots on both sides force a whole-word match, so a longer word in the list
        // cannot stand in for a shorter one.
        for (std::sregex_iterator it(k.begin(), k.end(), word), end; it != end; ++it)
            EXPECT_NE(list.find("." + UpperCase(it->str()) + "."), std::string::npos) << it->str();
    }
}

TEST_F(DefaultConfigTest, GetConstantRegistersTheConstantAndMissingOnesSayWhy)
{
    EXPECT_EQ(Env.C.GetConstant(tkFalse), Keyword(tkFalse));
    EXPECT_TRUE(Env.Host.Boxes.empty());
    bool registered = false;
    // GetConstant also declares the constant as a symbol, under the same B_ prefix that a byte
    // constant in a program gets, so the search uses the prefixed name.
    for (const Symbol* sym : Env.C.Symbols.GetAllSymbols())
        if (EqualsNoCase(sym->Name, "B_" + Keyword(tkFalse))) registered = true;
    EXPECT_TRUE(registered);
    // An unknown token gives an empty text and exactly one message box that names the token.
    EXPECT_EQ(Env.C.GetConstant("C99"), "");
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_EQ(Env.Host.Boxes[0],
              "Could not locate Constant C99 Config file may be corrupt or wrong version.");
}

}  // namespace
}  // namespace qarn
