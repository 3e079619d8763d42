// The line normaliser: comments, blanks, operator spacing, quotes and the unclosed quote.
#include "compiler/LineNormaliser.h"

#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

struct NormaliseCase {
    const char* Raw;
    const char* Parsed;
    const char* Comment;
    bool ClosedQuote;
};

const NormaliseCase kCases[] = {
    {"  Motor1   =  Speed+1   ; set the speed   ", "Motor1 = Speed + 1", "; set the speed", false},
    {"msg = \"a;b\" ; note", "msg = \"a;b\"", "; note", false},
    {"msg = \"open", "msg = \"open\"", "", true},
    {"IF a<>b THEN", "IF a <> b THEN", "", false},
    {"IF a>=b THEN", "IF a >= b THEN", "", false},
    {"IF a<=b THEN", "IF a <= b THEN", "", false},
    {"\t\t\t", "", "", false},
    {"   ; only a comment", "", "; only a comment", false},
    {"", "", "", false},
    {"x=5", "x = 5", "", false},
    {"x = -5", "x = - 5", "", false},
    {"a*b/c-d", "a * b / c - d", "", false},
    {"x\t=1", "x  = 1", "", false},                       // a tab before an operator: two blanks
    {"a\xe9\xe9z", "a z", "", false},                     // characters above 126 outside quotes
    {"t = \"\xe9\t x\"", "t = \"\xe9\t x\"", "", false},  // ... are kept inside quotes
    {"t = \"a+b\"", "t = \"a+b\"", "", false},            // no spacing inside quotes
    {"\"", "\"\"", "", true},                             // a lone quote is closed too
    {"x = 1 ;; two ; marks", "x = 1", ";; two ; marks", false},
    {"CALL go( 1 ,2 )", "CALL go( 1 ,2 )", "", false},
};

class NormaliseTable : public FrontEndTest, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(NormaliseTable, GivesParsedLineAndComment)
{
    const NormaliseCase& c = GetParam();
    SourceLine& line = FirstPass(c.Raw);
    EXPECT_EQ(line.ParsedLine, c.Parsed);
    EXPECT_EQ(line.Comment, c.Comment);
    std::vector<std::string> expected;
    if (c.ClosedQuote) expected.push_back("E502");
    EXPECT_EQ(Codes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, NormaliseTable, ::testing::ValuesIn(kCases));

TEST(NormaliseText, OperatorCharactersComeFromTheConfigurationAndIgnoreCase)
{
    // With a letter among the operator characters, both cases of it are spaced.
    NormalisedLine n = NormaliseText("aXbxc", "x");
    EXPECT_EQ(n.ParsedLine, "a X b x c");
    // Without operator characters nothing is spaced.
    EXPECT_EQ(NormaliseText("a+b", "").ParsedLine, "a+b");
}

TEST_F(FrontEndTest, OperatorCharactersAreTheSevenOperatorKeywords)
{
    EXPECT_EQ(OperatorCharacters(C.Commands), "+=/-*<>");
}

}  // namespace
}  // namespace qarn::test
