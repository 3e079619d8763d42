// The generator dispatch: which lines generate, the tokens handled by the dispatch itself, and
// the internal error for an unknown token.
#include "compiler/BlockStructure.h"
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

class DispatchTest : public BackEndTest {};

// The purpose is checked ahead of the token. The unknown token "nonsense" raises no internal error
// box under a declaration purpose, and tkEmergencyStop gives no code under lpNone or lpEmpty.
TEST_F(DispatchTest, LinesThatGenerateNoCodeGiveNothingWhateverTheirToken)
{
    struct Case {
        const char* Token;
        int Purpose;
    } cases[] = {{tkEmergencyStop, lpNone},
                 {tkEmergencyStop, lpEmpty},
                 {tkDeclareByte, lpDeclareByte},
                 {tkDeclareConstant, lpDeclareConstant},
                 {tkDeclareDataTable, lpDeclareDataTable},
                 {tkDataTableEnd, lpBlockEnd},
                 {"nonsense", lpDeclareDataPointer}};
    for (const Case& c : cases)
        EXPECT_TRUE(Line(c.Token, "x", {}, c.Purpose).GenerateObjectLines().empty()) << c.Token;
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

TEST_F(DispatchTest, MainBlockEndIsOneLabelledEnd)
{
    SourceLine& end = Line("s3", "END MAIN", {}, lpBlockEnd);
    EXPECT_EQ(Describe(end.GenerateObjectLines()),
              std::vector<std::string>{"End Main: END =5 ;END MAIN"});
}

TEST_F(DispatchTest, UnofferedFunctionsReportE39AndOthersGiveNothingSilently)
{
    // These five tokens are refused with one E39 per line, which makes five codes in all.
    for (const char* token : {tkReceive, tkTransmit, tkReadInputs, tkReadOutputs, tkReadStatus})
        EXPECT_TRUE(Line(token, "x = f()", {}, lpCallAssignment).GenerateObjectLines().empty());
    EXPECT_EQ(Codes(), std::vector<std::string>(5, "E39"));
    for (const char* token : {tkSleep, tkReset, tkLessOrEqual, tkNotEqual, tkNotEqual2})
        EXPECT_TRUE(Line(token, "x", {}, lpStatement).GenerateObjectLines().empty());
    // The count is still five, so the second group of tokens added no message. No box was shown
    // either, so the dispatch knows these tokens and does not treat them as illegal.
    EXPECT_EQ(Codes().size(), 5u);
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

TEST_F(DispatchTest, UnknownTokenShowsTheInternalErrorAndEntersTheErrorState)
{
    // The state stack starts with csOutside alone, so the csError found at the end must come from
    // the refused token.
    C.gStateStack.assign(1, csOutside);
    EXPECT_TRUE(Line("Q9", "x", {}, lpStatement).GenerateObjectLines().empty());
    EXPECT_EQ(Env.Host.Boxes,
              std::vector<std::string>{"Internal Compiler Error: Unknown or illegal Command Token  "
                                       "passed to GenerateObjectLines"});
    EXPECT_EQ(GetCompileState(C), csError);
}

TEST_F(DispatchTest, ATokenFindsItsGeneratorOnlyByItsExactNumber)
{
    C.gStateStack.assign(1, csOutside);
    for (const char* token : {"S010", "s01", "M02", "F0x", "S", "S64", "s100"})
        EXPECT_TRUE(Line(token, "x", {}, lpStatement).GenerateObjectLines().empty()) << token;
    // One box for each of the seven spellings. A leading zero, a trailing letter or a missing
    // number is enough to miss a generator, although letter case does not matter.
    EXPECT_EQ(Env.Host.Boxes.size(), 7u);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(DispatchTest, EmptyTextOperandReportsE22AndStillCompiles)
{
    SourceLine& line =
        Line(tkEquals, "b = \"\"",
             {ByteVar("Program_b", euOutput), Element(ecLiteral, etByte, euInput, "B_", "")},
             lpAssignment);
    // The message does not stop generation: the MOVE is still emitted, reading the constant B_.
    EXPECT_EQ(Describe(line.GenerateObjectLines()),
              std::vector<std::string>{"MOVE BYTE B_,Program_b =11,0,0,0,0 ;b = \"\""});
    EXPECT_EQ(Codes(), std::vector<std::string>{"E22"});
    // The earlier E22 is dropped here, so the last check sees only what the second line reports.
    Env.Output.Messages.clear();
    Line(tkEquals, "b = 5", {ByteVar("Program_b", euOutput), ByteLiteral("5")}, lpAssignment)
        .GenerateObjectLines();
    EXPECT_TRUE(Codes().empty());
}

TEST_F(DispatchTest, TokensCompareIgnoringCase)
{
    // Lower-case "s10" and upper-case "S11" both reach their generators, giving opcodes 1 and 2.
    EXPECT_EQ(Describe(Line("s10", "EMERGENCY STOP").GenerateObjectLines()),
              std::vector<std::string>{"EMERGENCY STOP =1 ;EMERGENCY STOP"});
    EXPECT_EQ(Describe(Line("S11", "POWER OFF").GenerateObjectLines()),
              std::vector<std::string>{"POWER OFF =2 ;POWER OFF"});
}

}  // namespace
}  // namespace qarn::test
