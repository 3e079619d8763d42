// Error reporting: excerpt and message composition, message boxes for severity 3, reports with
// no output window alive, the type-mismatch message and its kind words, stage lines.
#include <gtest/gtest.h>

#include "compiler/Types.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

// These tests report through the handler in Env.C.Errors and read back where each report landed:
// Output.Messages for table rows, Output.Events for stage lines, Host.Boxes for message boxes.
// SetUp fills the message table, and the severity given there steers the route: 0 is a counted
// error, 1 an uncounted warning, 3 a message box. gtest builds a new fixture for each test, so
// counts and recordings start fresh. Tests that need other texts or severities first empty the
// table with InitErrorMessages and then add their own.
class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Add("E24", "Type mismatch", 0);
        Add("E22", "Syntax error", 0);
        Add("E500", "No initial value", 1);
        Add("E1002", "Option on", 2);
        Add("E3001", "Could not open the source file", 3);
        Add("E2000", "- expected a Byte variable", 2);
        Add("E2010", "but found a Word variable", 2);
        Add("E2007", "- expected a constant", 2);
        Add("E2016", "but found a literal value", 2);
        Add("E2017", "but found a named constant", 2);
        Add("E1013", "Source lines read:", 2);
    }
    // The severity is handed over as text, because SetErrorMsg takes it that way. A failed ASSERT
    // leaves only this helper: called from SetUp it makes gtest skip the test body, but called
    // from a test body the test runs on without the message.
    void Add(const std::string& Code, const std::string& Text, int Severity)
    {
        ErrorMessage m;
        ASSERT_TRUE(m.SetErrorMsg(Code, Text, std::to_string(Severity), nullptr));
        ASSERT_TRUE(Env.C.Errors.AddErrorMessage(m));
    }
    // The file line number is set to 17 by hand, so a report that shows 17 must have read
    // FileLineNo.
    SourceLine& Line(const std::string& Parsed)
    {
        SourceLine& l = Env.AddParsedLine(Parsed, "inc.txt");
        l.PathName = "/src/";
        l.FileLineNo = 17;
        return l;
    }
    test::TestEnvironment Env;
};

// The width stays 28 because text is either padded with spaces or cut to 25 characters plus three
// dots.
TEST_F(ErrorHandlerTest, ExcerptIsAlways28Characters)
{
    EXPECT_EQ(ErrorHandler::ComposeExcerpt(""), std::string(28, ' '));
    EXPECT_EQ(ErrorHandler::ComposeExcerpt(std::string(24, 'a')), std::string(24, 'a') + "    ");
    // The dots start at 25 characters, not at 29. A text of exactly 25 is shown whole and still
    // gets them, so dots do not prove that something was cut; 24 is the longest text that is
    // padded.
    EXPECT_EQ(ErrorHandler::ComposeExcerpt(std::string(25, 'b')), std::string(25, 'b') + "...");
    EXPECT_EQ(ErrorHandler::ComposeExcerpt(std::string(40, 'c')), std::string(25, 'c') + "...");
}

// With a line given, the extra text goes into the message between code and wording, and the
// excerpt still comes from the line. Here the 18 characters of the line are followed by 10 spaces
// to make 28.
TEST_F(ErrorHandlerTest, ReportOnALineCarriesItsFileLineAndExtra)
{
    SourceLine& l = Line("SET MOTOR 1, speed");
    Env.C.Errors.ReportError("E22", &l);
    Env.C.Errors.ReportError("E22", &l, std::string("speed"));
    ASSERT_EQ(Env.Output.Messages.size(), 2u);
    const auto& plain = Env.Output.Messages[0];
    EXPECT_EQ(plain.PathName, "/src/");
    EXPECT_EQ(plain.FileName, "inc.txt");
    EXPECT_EQ(plain.LineNo, 17);
    EXPECT_EQ(plain.SourceExcerpt, "SET MOTOR 1, speed          ");
    EXPECT_EQ(plain.Message, "E22: Syntax error");
    EXPECT_EQ(plain.Severity, 0);
    EXPECT_EQ(Env.Output.Messages[1].Message, "E22: speed - Syntax error");
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 2);
}

// Without a line the place fields stay empty or 0. The extra then moves out of the message into
// the excerpt column, and it is not padded: "extra text" keeps its 10 characters.
TEST_F(ErrorHandlerTest, ReportWithoutALinePutsTheExtraInTheExcerptColumn)
{
    Env.C.Errors.ReportError("E22", nullptr, std::string("extra text"));
    Env.C.Errors.ReportError("E500");
    ASSERT_EQ(Env.Output.Messages.size(), 2u);
    const auto& m = Env.Output.Messages[0];
    EXPECT_EQ(m.PathName, "");
    EXPECT_EQ(m.FileName, "");
    EXPECT_EQ(m.LineNo, 0);
    EXPECT_EQ(m.SourceExcerpt, "extra text");
    EXPECT_EQ(m.Message, "E22: Syntax error");
    EXPECT_EQ(Env.Output.Messages[1].SourceExcerpt, "");
    EXPECT_EQ(Env.Output.Messages[1].Severity, 1);
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 1);  // the warning is not counted
}

// The box text joins code and wording with a colon and no space, then adds a blank line and the
// extra if there is one. The line passed in the first call leaves no trace in the box, and neither
// call raises the error count.
TEST_F(ErrorHandlerTest, SeverityThreeGoesToAMessageBoxOnly)
{
    Env.C.Errors.ReportError("E3001", &Line("x"), std::string("Permission denied"));
    Env.C.Errors.ReportError("E3001");
    EXPECT_TRUE(Env.Output.Messages.empty());
    ASSERT_EQ(Env.Host.Boxes.size(), 2u);
    EXPECT_EQ(Env.Host.Boxes[0], "E3001:Could not open the source file\r\n\r\nPermission denied");
    EXPECT_EQ(Env.Host.Boxes[1], "E3001:Could not open the source file");
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 0);
}

// A code that is not in the table has no severity to steer by, so the box names the code itself
// and no row is written to the output window.
TEST_F(ErrorHandlerTest, MissingCodeShowsTheRetrieveBoxAndTheCallerCarriesOn)
{
    Env.C.Errors.ReportError("E999", &Line("x"));
    ASSERT_EQ(Env.Host.Boxes.size(), 1u);
    EXPECT_EQ(
        Env.Host.Boxes[0],
        "Could not retrieve Error Message 'E999'. QarnCode.cfg may be an old version or corrupted");
    EXPECT_TRUE(Env.Output.Messages.empty());
}

// The box has to carry what the window's columns would have shown. With a line, the file name and
// number lead and the extra stays inside the message; without one, the extra follows after a blank
// line. Both reports still count as errors.
TEST_F(ErrorHandlerTest, WithNoOutputWindowTheComposedMessageGoesToABox)
{
    SourceLine& l = Line("x = 1");
    Env.C.Errors.SetOutputWindow(nullptr);
    Env.C.Errors.ReportError("E22", &l, std::string("x"));
    Env.C.Errors.ReportError("E22", nullptr, std::string("No such file"));
    ASSERT_EQ(Env.Host.Boxes.size(), 2u);
    EXPECT_EQ(Env.Host.Boxes[0], "inc.txt (17): E22: x - Syntax error");
    EXPECT_EQ(Env.Host.Boxes[1], "E22: Syntax error\r\n\r\nNo such file");
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 2);
}

TEST_F(ErrorHandlerTest, AClosedWindowIsForgottenAndTheCountSurvives)
{
    Env.C.Errors.ReportError("E22");
    {
        // This window dies at the end of the block. Closing it must leave the handler's pointer
        // alone, since only the address of the current window clears it.
        test::RecordingOutputWindow other;
        Env.C.Errors.OutputWindowClosed(&other);  // not the current window: no effect
        EXPECT_EQ(Env.C.Errors.OutputWindow(), &Env.Output);
    }
    Env.C.Errors.OutputWindowClosed(&Env.Output);
    EXPECT_EQ(Env.C.Errors.OutputWindow(), nullptr);
    // This second error finds no window and becomes the single box counted below. The stage line
    // after it adds no box, which is how the test tells that it was dropped.
    Env.C.Errors.ReportError("E22");
    Env.C.Errors.PostStageMessage("E1013", std::string("5"));  // dropped, no window
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 2);
    EXPECT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_EQ(Env.Host.Boxes.size(), 1u);
}

TEST_F(ErrorHandlerTest, TypeMismatchAddsBothKindWordsAndIsAlwaysAnError)
{
    // The table must be emptied first, because SetUp gave E24 severity 0 and the check for 0 below
    // would then prove nothing.
    Env.C.Errors.InitErrorMessages();
    Add("E24", "Type mismatch", 1);  // severity in the table does not matter
    Add("E2000", "- expected a Byte variable", 2);
    Add("E2010", "but found a Word variable", 2);
    SourceLine& l = Line("speed = total");
    // The class and type before the name choose the "expected" word, those after it the "found"
    // word. Variable with Byte gives E2000, variable with Word gives E2010, and both are appended
    // to the E24 text.
    Env.C.Errors.ReportTypeMismatch(l, ecVariable, etByte, "total", ecVariable, etWord);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    const auto& m = Env.Output.Messages[0];
    EXPECT_EQ(m.Message,
              "E24: total - Type mismatch - expected a Byte variable but found a Word variable");
    EXPECT_EQ(m.Severity, 0);
    EXPECT_EQ(m.LineNo, 17);
    EXPECT_EQ(m.FileName, "inc.txt");
    EXPECT_EQ(m.SourceExcerpt, "speed = total               ");
    EXPECT_EQ(Env.C.Errors.GetCompileErrorCount(), 1);
}

TEST_F(ErrorHandlerTest, TypeMismatchWithMissingWordsStillReports)
{
    // This removes E24 as well, so the report has neither its main text nor any kind word to draw
    // on.
    Env.C.Errors.InitErrorMessages();
    SourceLine& l = Line("x");
    Env.C.Errors.ReportTypeMismatch(l, ecVariable, etUntyped, "x", ecOperator, etByte);
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    // The three spaces are the one after the dash and the two separators before the empty kind
    // words. No retrieve box appears, unlike with ReportError and an unknown code.
    EXPECT_EQ(Env.Output.Messages[0].Message, "E24: x -   ");
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

// First picks the "expected" wording, otherwise the "found" one. A found code is the expected code
// plus 9, as with E2001 and E2010. Constants differ: both kinds share E2007 when expected, but a
// found literal is E2016 and a found named constant E2017.
TEST_F(ErrorHandlerTest, ElementKindWordsFollowTheTable)
{
    struct Case {
        bool First;
        int Class;
        int Type;
        std::string Code;
    };
    const Case cases[] = {
        {true, ecVariable, etByte, "E2000"},
        {false, ecVariable, etByte, "E2009"},
        {true, ecVariable, etWord, "E2001"},
        {false, ecVariable, etWord, "E2010"},
        {true, ecVariable, etBoolean, "E2002"},
        {false, ecVariable, etBoolean, "E2011"},
        {true, ecVariable, etDataPointer, "E2003"},
        {false, ecVariable, etDataPointer, "E2012"},
        {true, ecVariable, etDataTable, "E2004"},
        {false, ecVariable, etDataTable, "E2013"},
        {true, ecVariable, etUntyped, ""},
        {false, ecVariable, etAnyType, ""},
        {true, ecNamedConstant, etWord, "E2007"},
        {false, ecNamedConstant, etWord, "E2017"},
        {true, ecLiteral, etByte, "E2007"},
        {false, ecLiteral, etByte, "E2016"},
        {true, ecRoutine, 0, "E2005"},
        {false, ecRoutine, 0, "E2014"},
        {true, ecEventHandler, 0, "E2006"},
        {false, ecEventHandler, 0, "E2015"},
        {true, ecLineLabel, 0, ""},
        {false, ecOperator, 0, ""},
    };
    Env.C.Errors.InitErrorMessages();
    // Each text is "w" plus its code, so a wrong word shows which code was picked. The lookup
    // keeps E2007, which stands in two rows, from being added twice.
    for (const auto& c : cases)
        if (!c.Code.empty() && !Env.C.Errors.FindErrorMessage(c.Code)) Add(c.Code, "w" + c.Code, 2);
    for (const auto& c : cases)
        EXPECT_EQ(Env.C.Errors.DescribeElementKind(c.First, c.Class, c.Type),
                  c.Code.empty() ? "" : "w" + c.Code)
            << c.First << " " << c.Class << " " << c.Type;
}

TEST_F(ErrorHandlerTest, StageMessagesAndSourceFileNotices)
{
    Env.C.Errors.PostStageMessage("E1013", std::string("12"));
    Env.C.Errors.PostStageMessage("E1002");
    // An unknown code still posts a stage line, with empty text, and shows no box. That differs
    // from ReportError, so stage lines never interrupt a compile over a missing wording.
    Env.C.Errors.PostStageMessage("E7777");
    Env.C.Errors.NotifySourceFileOpen("/src/", "main.txt");
    ASSERT_EQ(Env.Output.Events.size(), 4u);
    EXPECT_EQ(Env.Output.Events[0].Text, "Source lines read: 12");
    EXPECT_EQ(Env.Output.Events[1].Text, "Option on");
    EXPECT_EQ(Env.Output.Events[2].Text, "");
    EXPECT_EQ(Env.Output.Events[3].Kind, "LogSourceFileOpen");
    EXPECT_EQ(Env.Output.Events[3].Text, "/src/|main.txt");
    EXPECT_EQ(Env.C.Errors.GetErrorMessage("E7777"), "");
    EXPECT_TRUE(Env.Host.Boxes.empty());
}

}  // namespace
}  // namespace qarn
