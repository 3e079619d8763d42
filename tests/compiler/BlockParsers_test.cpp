// Selection blocks, case lines and the loop openers that take no text.
#include <gmock/gmock.h>

#include "ParserTestKit.h"

namespace qarn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds selections line by line, as a chain in which each middle line holds the number of the
// structure line before it, and checks what the parsers make of it. Opener() parses the selector;
// Case() links a line and then parses its values, which take their type from the opener and follow
// a copy of the selector. Lines must be created in chain order, because a link needs the number of
// an existing line. The last test instead drives many parsers with malformed text and asks just
// that nothing is thrown.
class SelectionTest : public ParserTest {
protected:
    // A selection opener on Selector, as the second pass leaves it before the parser runs.
    SourceLine& Opener(const std::string& Selector)
    {
        SourceLine& line = NewLine("SELECT CASE " + Selector, "Program", "s41");
        line.Purpose = lpBlockStart;
        ParseSelectExpression(C, Selector, line);
        return line;
    }
    // A middle line linked to the structure line before it.
    SourceLine& Middle(const std::string& Token, const std::string& Text, const SourceLine& Prev)
    {
        // Links the line but runs no parser, so a test can place a CASE ELSE in the chain without
        // calling ParseDefaultCase(). Tests go on using references to earlier lines after adding
        // more, so NewLine() must keep those lines in place.
        SourceLine& line = NewLine(Text, "Program", Token);
        line.Purpose = lpBlockMiddle;
        line.StructPrevLineNo = Prev.LineNumber;
        return line;
    }
    SourceLine& Case(const std::string& Values, const SourceLine& Prev)
    {
        // The link has to be set before parsing: a case line without one is refused with E45.
        SourceLine& line = Middle("s43", "CASE " + Values, Prev);
        ParseCaseValues(C, Values, line);
        return line;
    }
};

struct SelectorCase {
    const char* Text;
    std::vector<std::string> Elements;
    std::vector<std::string> Codes;
};

class SelectorTest : public SelectionTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorTest, Selector)
{
    const SelectorCase& c = GetParam();
    SourceLine& line = Opener(c.Text);
    EXPECT_THAT(Describe(line), ElementsAreArray(c.Elements)) << c.Text;
    EXPECT_THAT(Codes(), ElementsAreArray(c.Codes)) << c.Text;
}

// Text that is not a single operand, here two words or a quoted string, gives E34 and no element.
// A single operand of the wrong kind gives E24 and an untyped element; the constant Limit keeps
// its name there, while 5 and TRUE lose theirs.
const SelectorCase kSelectors[] = {
    {"bVal", {"Var,Byte,In Program_bVal"}, {}},
    {"wVal", {"Var,Word,In Program_wVal"}, {}},
    {"bVal extra", {}, {"E34"}},
    // The selector must be a variable.
    {"5", {"Var,Untyped,None "}, {"E24"}},
    {"Limit", {"Var,Untyped,In W_Limit"}, {"E24"}},
    {"TRUE", {"Var,Untyped,None "}, {"E24"}},
    {"\"x\"", {}, {"E34"}},
    {"nothing", {"Var,Untyped,None "}, {"E64"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SelectorTest, ::testing::ValuesIn(kSelectors));

TEST_F(SelectionTest, SurplusSelectorTextIsNamed)
{
    Opener("bVal extra");
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Output.Messages[0].Message.rfind("E34: extra - ", 0), 0u);
}

TEST_F(SelectionTest, LiteralSelectorRegistersNoConstant)
{
    // A refused selector must leave the symbol table alone, just as a refused assignment target
    // does.
    Opener("77");
    EXPECT_EQ(C.Symbols.FindSymbol("W_77", "Program"), nullptr);
}

TEST_F(SelectionTest, CaseValuesTakeTheSelectorsType)
{
    SourceLine& open = Opener("bVal");
    SourceLine& first = Case("1, 2, 3", open);
    // The selector comes first, ahead of the values, and is repeated on each case line rather than
    // kept on the opener alone.
    EXPECT_THAT(Describe(first), ElementsAre("Var,Byte,In Program_bVal", "Lit,Byte,In B_1=1",
                                             "Lit,Byte,In B_2=2", "Lit,Byte,In B_3=3"));
    SourceLine& second = Case("Limit, 2", first);
    // 2 was stored by the first case, so here it comes back as a constant instead of a literal.
    // Limit, worth 10, fits the byte selector.
    EXPECT_THAT(Describe(second), ElementsAre("Var,Byte,In Program_bVal",
                                              "Const,Byte,In B_Limit=10", "Const,Byte,In B_2=2"));
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(SelectionTest, WordSelector)
{
    SourceLine& open = Opener("wVal");
    SourceLine& c = Case("500, wTwo", open);
    // 500 needs a word, which the selector provides; under a byte selector it would fail like 300
    // in the next test. A variable of the selector's type is a valid case value too.
    EXPECT_THAT(Describe(c), ElementsAre("Var,Word,In Program_wVal", "Lit,Word,In W_500=500",
                                         "Var,Word,In Program_wTwo"));
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(SelectionTest, CaseValueErrors)
{
    // All three cases link straight to this opener, so none depends on an earlier refused one.
    SourceLine& open = Opener("bVal");
    Case("300", open);
    EXPECT_THAT(Codes(), ElementsAre("E53"));
    ClearMessages();
    Case("wVal", open);
    EXPECT_THAT(Codes(), ElementsAre("E24"));
    ClearMessages();
    SourceLine& empty = Case("", open);
    // Without values not even the copy of the selector is added.
    EXPECT_THAT(Describe(empty), IsEmpty());
    EXPECT_THAT(Codes(), ElementsAre("E34"));
}

TEST_F(SelectionTest, CaseOutsideASelection)
{
    // Marked as a middle line but given no link, so there is no opener to take a type from.
    SourceLine& line = NewLine("CASE 1", "Program", "s43");
    line.Purpose = lpBlockMiddle;
    ParseCaseValues(C, "1", line);
    EXPECT_THAT(Codes(), ElementsAre("E45"));
    EXPECT_THAT(Describe(line), IsEmpty());
}

TEST_F(SelectionTest, CaseAfterTheDefaultCaseIsRefused)
{
    SourceLine& open = Opener("bVal");
    SourceLine& first = Case("1", open);
    // The line's presence in the chain is enough to close the selection to further cases;
    // ParseDefaultCase() is not run on it.
    SourceLine& other = Middle("s42", "CASE ELSE", first);
    SourceLine& late = Case("2", other);
    EXPECT_THAT(Codes(), ElementsAre("E22"));
    EXPECT_THAT(Describe(late), IsEmpty());
    ClearMessages();
    // Links to the refused case, not to CASE ELSE, so the parser has to follow the chain past its
    // first step to find the default.
    SourceLine& later = Case("3", late);  // further back than the line before it
    EXPECT_THAT(Codes(), ElementsAre("E22"));
    EXPECT_THAT(Describe(later), IsEmpty());
}

TEST_F(SelectionTest, SecondDefaultCaseIsRefused)
{
    SourceLine& open = Opener("bVal");
    SourceLine& first = Case("1", open);
    SourceLine& other = Middle("s42", "CASE ELSE", first);
    // Accepted because the chain behind it holds an ordinary case and the opener. The second CASE
    // ELSE links to this line and so meets a default.
    ParseDefaultCase(C, other);
    EXPECT_THAT(Codes(), IsEmpty());
    SourceLine& again = Middle("s42", "CASE ELSE", other);
    ParseDefaultCase(C, again);
    EXPECT_THAT(Codes(), ElementsAre("E22"));
}

TEST_F(SelectionTest, NestedSelectionsKeepTheirOwnDefaults)
{
    SourceLine& outer = Opener("bVal");
    SourceLine& outerCase = Case("1", outer);
    SourceLine& inner = Opener("wVal");
    SourceLine& innerCase = Case("2", inner);
    // Lies between the two outer cases in line order but belongs to the inner chain. A search by
    // line number instead of by link would find it and refuse the next outer case with E22.
    Middle("s42", "CASE ELSE", innerCase);
    SourceLine& outerNext = Case("3", outerCase);
    EXPECT_THAT(Codes(), IsEmpty());
    // Byte shows that 3 was typed by the outer selector bVal; the inner wVal would have made it a
    // word.
    EXPECT_THAT(Describe(outerNext), ElementsAre("Var,Byte,In Program_bVal", "Lit,Byte,In B_3=3"));
}

TEST_F(SelectionTest, LoopOpenersTakeNoText)
{
    SourceLine& repeat = NewLine("REPEAT", "Program", "s40");
    ParsePostTestLoopStart(C, "", repeat);
    SourceLine& forever = NewLine("FOREVER", "Program", "s45");
    ParseEndlessLoopStart(C, "", forever);
    EXPECT_THAT(Codes(), IsEmpty());
    // The same two lines are used again, now with text. No messages are pending, so the list below
    // holds exactly one E34 from each parser.
    ParsePostTestLoopStart(C, "bVal", repeat);
    ParseEndlessLoopStart(C, "1", forever);
    EXPECT_THAT(Codes(), ElementsAre("E34", "E34"));
    EXPECT_THAT(Describe(repeat), IsEmpty());
    EXPECT_THAT(Describe(forever), IsEmpty());
}

}  // namespace
}  // namespace qarn::test

namespace qarn::test {
namespace {

// Half-typed and odd argument texts: every parser reports or accepts, none throws or crashes.
TEST_F(SelectionTest, EveryParserSurvivesOddText)
{
    // Besides unbalanced parentheses, stray commas and open quotes, the list has numbers at the
    // edge of parsing: 1e999 is beyond the range of a double, and a lone "-" has no digits.
    const char* texts[] = {"",
                           " ",
                           "(",
                           ")",
                           "()",
                           ")(",
                           ",",
                           ",,",
                           "\"",
                           "\"\"",
                           "= =",
                           "( )x",
                           "drive(",
                           "drive)",
                           "drive((1))",
                           "Not()",
                           "Not(,)",
                           "%SysTemp",
                           "%",
                           "0H",
                           "0FFFFFH",
                           "1e999",
                           "-",
                           "+ +",
                           "a b c d e f",
                           "ready(1) = TRUE THEN",
                           "x\t(y)",
                           "\"unclosed"};
    for (const char* t : texts) {
        // Set again for each text, so that no round depends on what the parsers did to this state
        // in the round before.
        C.gStateStack.push_back(1);
        C.gCurrentDataTable = "Tab";
        SourceLine& line = NewLine(t);
        // The parsers share one line, so later ones meet elements left by earlier ones. A throw
        // skips the rest for that text, but the loop goes on. Commas in this block must stay
        // inside parentheses, or the preprocessor would split the macro's argument.
        EXPECT_NO_THROW({
            ParseOperand(C, t, line, euInput, ecVariable, true, etByte);
            ParseOperand(C, t, line, euOutput, ecVariable, false, etUntyped);
            ParseArguments(C, t, line, std::vector<LineElement>(2));
            ParseFunctionCall(C, t, line, "bVal");
            ParseAssignmentExpression(C, t, etWord, line);
            ParseReturnValue(C, t, line);
            ParseIfCondition(C, t, line);
            ParseLoopCondition(C, t, line);
            ParseSelectExpression(C, t, line);
            ParseCaseValues(C, t, line);
            ParseDataTableStart(C, t, line);
            AppendDataTableValues(C, t, line);
            ParseDataTableFill(C, t, line);
        }) << t;
    }
}

}  // namespace
}  // namespace qarn::test
