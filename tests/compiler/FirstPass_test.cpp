// The first pass: which lines it takes, parents, the compiler option, block headers and ends,
// the DataTable rule and line labels.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

// These tests feed raw lines one by one through FirstPass and check what ParseDeclares left
// behind: token, purpose and parent on the line, symbols, the state stack and the reported codes.
// Lines build on one another, because a block header changes the state and parent that later lines
// see. Line numbers count from 1 within each test, which is why codes and labels can be checked by
// number.
TEST_F(FrontEndTest, OnlyDeclarationEndAndIncludeLinesAreTaken)
{
    SourceLine& statement = FirstPass("SET MOTOR 1, 2, speed");
    SourceLine& main = FirstPass("MAIN");
    SourceLine& unknown = FirstPass("DEFINEX BYTE aaa = 1");  // begins with the letters only
    EXPECT_EQ(statement.Token, "");
    EXPECT_EQ(main.Token, "");
    EXPECT_EQ(unknown.Token, "");
    EXPECT_EQ(statement.ParentName, "Program");
    EXPECT_TRUE(Codes().empty());
}

// These lines do get a token, yet their purpose stays lpNone and the state stack is untouched.
// Popping here would unbalance the stack, as the first pass never pushed their openers.
TEST_F(FrontEndTest, SecondPassClosersAreLeftAlone)
{
    for (const char* text : {"END MAIN", "END IF", "END WHILE", "END SELECT", "END FOREVER"}) {
        SourceLine& line = FirstPass(text);
        EXPECT_EQ(line.Purpose, lpNone) << text;
        EXPECT_FALSE(line.Token.empty()) << text;
    }
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
}

TEST_F(FrontEndTest, ReservedWordThatIsNoFirstPassCommandIsASyntaxError)
{
    FirstPass("DEFINE");  // the R11 keyword alone
    FirstPass("END");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E22", "E22"}));
}

// A bare DEFINE OPTION means on, and the word after it is read without regard to case.
TEST_F(FrontEndTest, CompilerOptionOnAndOff)
{
    FirstPass("DEFINE OPTION");
    EXPECT_TRUE(C.gCompilerOption);
    FirstPass("DEFINE OPTION Off");
    EXPECT_FALSE(C.gCompilerOption);
    FirstPass("DEFINE OPTION on");
    EXPECT_TRUE(C.gCompilerOption);
    // Of the three lines only the two that switch the option on post the E1002 text, so the count
    // is 2.
    int notes = 0;
    for (const auto& e : Env.Output.Events)
        if (e.Kind == "EndCompileStage" && e.Text == C.Errors.GetErrorMessage("E1002")) ++notes;
    EXPECT_EQ(notes, 2);
}

TEST_F(FrontEndTest, RoutineAndHandlerBlocksSetTheParent)
{
    SourceLine& header = FirstPass("DEFINE ROUTINE drive()");
    SourceLine& inside = FirstPass("x = 1");
    SourceLine& end = FirstPass("END ROUTINE");
    SourceLine& handler = FirstPass("DEFINE EVENT tick()");
    SourceLine& endHandler = FirstPass("END EVENT");
    SourceLine& after = FirstPass("DEFINE BYTE count = 1");
    EXPECT_EQ(header.ParentName, "drive");
    EXPECT_EQ(inside.ParentName, "drive");
    EXPECT_EQ(end.ParentName, "drive");
    EXPECT_EQ(end.Purpose, lpBlockEnd);
    EXPECT_EQ(handler.Purpose, lpDeclareEvent);
    EXPECT_EQ(endHandler.ParentName, "tick");
    EXPECT_EQ(after.ParentName, "Program");
    EXPECT_NE(C.Symbols.FindSymbol("count", "Program"), nullptr);
    EXPECT_NE(C.Symbols.FindSymbol("Line1", "Program"), nullptr);
    EXPECT_NE(C.Symbols.FindSymbol("Line4", "Program"), nullptr);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
}

// The E4 report does not stop the header's own work: the inner routine and its label Line2 are
// still declared, while the state becomes csError.
TEST_F(FrontEndTest, RoutineHeaderInsideARoutineIsStillDeclared)
{
    FirstPass("DEFINE ROUTINE outer()");
    FirstPass("DEFINE ROUTINE inner()");
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E4"});
    EXPECT_NE(C.Symbols.FindSymbol("inner", "Program"), nullptr);
    EXPECT_NE(C.Symbols.FindSymbol("Line2", "Program"), nullptr);
    EXPECT_EQ(GetCompileState(C), csError);
}

TEST_F(FrontEndTest, RoutineHeaderInsideAHandlerIsRefused)
{
    FirstPass("DEFINE EVENT tick()");
    FirstPass("DEFINE ROUTINE inner()");
    FirstPass("DEFINE DATATABLE tab");
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E4"});
    EXPECT_EQ(GetCompileState(C), csError);
}

TEST_F(FrontEndTest, DataTableInsideAHandlerIsRefused)
{
    FirstPass("DEFINE EVENT tick()");
    FirstPass("DEFINE DATATABLE tab");
    EXPECT_EQ(Codes(), std::vector<std::string>{"E3"});
}

// E12 sets the error state, but the line still runs as a declaration and its variable lands in
// "Program".
TEST_F(FrontEndTest, DeclarationInsideADataTableStopsTheLoad)
{
    FirstPass("DEFINE DATATABLE tab");
    SourceLine& bad = FirstPass("DEFINE BYTE count = 1");
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E12"});
    EXPECT_EQ(GetCompileState(C), csError);
    EXPECT_EQ(bad.Purpose, lpDeclareByte);  // still dispatched
    EXPECT_NE(C.Symbols.FindSymbol("count", "Program"), nullptr);
}

TEST_F(FrontEndTest, DataTableEndAndIncludeAreAllowedInsideADataTable)
{
    FirstPass("DEFINE DATATABLE tab");
    FirstPass("1, 2, 3");
    SourceLine& end = FirstPass("END DATATABLE");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(end.Purpose, lpBlockEnd);
    EXPECT_EQ(C.gStateStack, std::vector<int>{csOutside});
}

TEST_F(FrontEndTest, LineLabelCollidesWithAGlobalOfTheSameName)
{
    FirstPass("DEFINE ROUTINE drive()");  // label Line1
    FirstPass("END ROUTINE");
    FirstPass("DEFINE BYTE Line1 = 1");  // the label was first
    FirstPass("DEFINE BYTE Line5 = 1");
    FirstPass("DEFINE ROUTINE other()");  // label Line5: the variable was first
    // The label's clash stands on the line whose label it is, with the label's name.
    EXPECT_EQ(CodeLines(), (std::vector<std::string>{"main.txt:3 E25", "main.txt:5 E25"}));
    EXPECT_EQ(Env.Output.Messages[1].Message, "E25: Line5 - This name is already declared");
}

}  // namespace
}  // namespace qarn::test
