// Keyword prefix matching: file order decides, a keyword ends at a blank, "(" or the end of the
// text, and case does not matter.
#include <gtest/gtest.h>

#include "compiler/CommandManager.h"

namespace qarn {
namespace {

// Builds small command tables from token and keyword pairs and checks which token a piece of text
// is given. The order of the pairs is the order of the AddCommand calls, and it decides between
// keywords that both match. The tests cover that order, the character that must follow a keyword,
// keywords of different lengths, and lookups by token.
CommandManager Table(std::initializer_list<std::pair<const char*, const char*>> Records)
{
    CommandManager m;
    for (auto [token, keyword] : Records) {
        Command c;
        c.SetCommand(token, keyword, "");
        // ASSERT_TRUE cannot be used in a function that returns a value, so a refused record marks
        // the test as failed and the rest of the table is still built.
        EXPECT_TRUE(m.AddCommand(c)) << token;
    }
    return m;
}

// END also matches the start of "END IF", since a blank follows it. Longer keywords must therefore
// come first, or they are never reached; "END WHILE" has no entry of its own and falls back to
// END.
TEST(CommandManager, TheFirstMatchingKeywordInFileOrderWins)
{
    auto shortFirst = Table({{"R12", "END"}, {"S5", "END IF"}});
    EXPECT_EQ(shortFirst.GetCommandToken("END IF"), "R12");
    auto longFirst = Table({{"S5", "END IF"}, {"R12", "END"}});
    EXPECT_EQ(longFirst.GetCommandToken("END IF"), "S5");
    EXPECT_EQ(longFirst.GetCommandToken("END"), "R12");
    EXPECT_EQ(longFirst.GetCommandToken("END WHILE"), "R12");
}

// The returned token keeps its stored case, as in s34, and leading blanks are not skipped, so
// callers must trim the text first.
TEST(CommandManager, KeywordMustBeFollowedByBlankParenOrEnd)
{
    auto m = Table({{"F7", "ReadDigitalInput"}, {"s34", "WAIT"}, {"S1", "MAIN"}});
    const std::pair<const char*, const char*> cases[] = {
        {"WAIT 100", "s34"},
        {"WAIT", "s34"},
        {"WAIT(5)", "s34"},
        {"WAITING = 1", ""},
        {"WAIT2 = 1", ""},
        {"WAI", ""},
        {"ReadDigitalInput(3)", "F7"},
        {"readdigitalinput (3)", "F7"},
        {"main", "S1"},
        {"", ""},
        {" MAIN", ""},
    };
    for (auto [text, token] : cases) EXPECT_EQ(m.GetCommandToken(text), token) << text;
}

// Keywords of 1, 7, 8, 9 and 17 characters are tried against texts that are one character short or
// differ only in the last one. For "abcdefgh 1", A and ABCDEFG both fail because a letter follows
// them, and T3 matches.
TEST(CommandManager, KeywordsOfEveryLengthMatchWholeIgnoringCase)
{
    auto m = Table({{"T1", "A"},
                    {"T2", "ABCDEFG"},
                    {"T3", "ABCDEFGH"},
                    {"T4", "ABCDEFGHI"},
                    {"T5", "ABCDEFGHIJKLMNOPQ"},
                    {"T6", "B_x"}});
    const std::pair<const char*, const char*> cases[] = {
        {"a", "T1"},
        {"a(1)", "T1"},
        {"abcdefg", "T2"},
        {"abcdefgh 1", "T3"},
        {"abcdefgx", ""},
        {"abcdefghi", "T4"},
        {"abcdefghj", ""},
        {"abcdefghijklmnopq(2)", "T5"},
        {"abcdefghijklmnopz", ""},
        {"abcdefghijklmnop", ""},
        {"b_X", "T6"},
        {"b_Xy", ""},
        {"B", ""},
    };
    for (auto [text, token] : cases) EXPECT_EQ(m.GetCommandToken(text), token) << text;
}

TEST(CommandManager, OrderHoldsAcrossKeywordsOfDifferentFirstCharacters)
{
    // Keywords are indexed by first character; an empty keyword sits outside that index and
    // must still be found in its file position.
    auto m = Table({{"A1", "SET SERVO"}, {"X1", ""}, {"A2", "SET SERVO PERCENT"}, {"B1", "STOP"}});
    EXPECT_EQ(m.GetCommandToken("SET SERVO PERCENT 1, 5"), "A1");
    EXPECT_EQ(m.GetCommandToken("STOP"), "B1");
    EXPECT_EQ(m.GetCommandToken("(x)"), "X1");
    EXPECT_EQ(m.GetCommandToken(""), "X1");
    EXPECT_EQ(m.GetCommandToken("STOPPED"), "");
    auto emptyLast = Table({{"B1", "STOP"}, {"X1", ""}});
    EXPECT_EQ(emptyLast.GetCommandToken("STOP"), "B1");
}

// S46 and s46 count as the same token, so the second record is refused and the first keeps its
// text.
TEST(CommandManager, TokensAreUniqueIgnoringCaseAndLookupsByTokenAreKeyed)
{
    auto m = Table({{"S46", "END FOREVER"}, {"C1", "TRUE"}});
    Command dup;
    dup.SetCommand("s46", "LOOP", "");
    EXPECT_FALSE(m.AddCommand(dup));
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetCommandText("s46"), "END FOREVER");
    EXPECT_EQ(m.GetCommandText("c1"), "TRUE");
    EXPECT_EQ(m.GetCommandText("Z9"), "");
    EXPECT_EQ(m.GetCommand("Z9"), nullptr);
    m.InitCommandTable();
    EXPECT_EQ(m.Count(), 0);
    // Clearing must also empty the keyword search, not only the count.
    EXPECT_EQ(m.FindCommand("END FOREVER"), nullptr);
}

}  // namespace
}  // namespace qarn
