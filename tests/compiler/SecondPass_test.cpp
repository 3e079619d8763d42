// The second pass: purpose and token of every kind of line, the statement dispatch and its
// refusals, the assignment forms, the parents, labels and block links it sets.
#include "FrontEndTestKit.h"

namespace qarn::test {
namespace {

// The fixture sends small programs through both passes and lets the tests read the result back.
// InMain places the lines under test in a fixed program, so they can use the declared names
// without setting them up. BothPasses must have run before LineAt, Codes or the symbol table is
// read. Lines are found by their number in the program, which is why the tests reckon from the
// number InMain returns.
class SecondPassTest : public FrontEndTest {
protected:
    // A program with a few declarations, then MAIN, the given lines, END MAIN. Returns the
    // line number of the first given line.
    int InMain(const std::vector<std::string>& Body)
    {
        std::vector<std::string> program = {"DEFINE BYTE speed = 1",
                                            "DEFINE WORD total = 1",
                                            "DEFINE DATATABLE tune",
                                            "1, 2",
                                            "END DATATABLE",
                                            "DEFINE EVENT tick()",
                                            "END EVENT",
                                            "MAIN"};
        // Taken before the body is inserted, while the size still counts the lines up to MAIN: 8 +
        // 1 = 9.
        int first = static_cast<int>(program.size()) + 1;
        program.insert(program.end(), Body.begin(), Body.end());
        program.push_back("END MAIN");
        BothPasses(program);
        return first;
    }
    SourceLine& FindLine(const std::string& Raw)
    {
        for (auto& l : C.gSourceLines)
            if (l->SourceText == Raw) return *l;
        throw std::runtime_error("no line " + Raw);
    }
};

// One line of source with what the second pass must make of it. Codes is compared whole and in
// order, so an empty list demands that no message is given.
struct LineCase {
    const char* Line;
    int Purpose;
    const char* Token;
    std::vector<std::string> Codes;
};

// A message does not imply lpNone: SLEEP without its argument stays an lpStatement with E39, while
// SET MOTORS FROM speed gives the same code and ends as lpNone. A refused line may also keep the
// token of its keyword, as THEN keeps R1.
const LineCase kLineCases[] = {
    {"", lpEmpty, "", {}},
    {"   ; just a comment", lpEmpty, "", {}},
    {"speed = 5", lpAssignment, "M2", {}},
    {"total = total + 1", lpAssignment, "M1", {}},
    {"speed = ReadDigitalInput(1)", lpCallAssignment, "F7", {}},
    // Text after the call's ")" would otherwise be dropped without a word.
    {"speed = ReadDigitalInput(1) + 1", lpCallAssignment, "F7", {"E34"}},
    {"speed = ReadDigitalInput(1)(2)", lpCallAssignment, "F7", {"E34"}},
    {"speed", lpNone, "", {"E15"}},
    {"drive(1)", lpNone, "", {"E58"}},
    {"\"drive(1)\"", lpNone, "", {"E15"}},
    {"speed 5 = 1", lpNone, "", {"E16"}},
    {"unknown = 5", lpAssignment, "M2", {"E64"}},
    {"+ speed", lpNone, "M1", {"E15"}},  // an operator keyword cannot start a line
    {"ReadBattery()", lpNone, "F1", {"E17"}},
    {"THEN", lpNone, "R1", {"E22"}},
    {"TRUE", lpNone, "C1", {"E27"}},
    {"ON", lpNone, "C3", {"E27"}},
    {"SET MOTORS FROM speed", lpNone, "S8", {"E39"}},
    {"SLEEP", lpStatement, "s15", {"E39"}},
    {"RESET", lpStatement, "s16", {"E39"}},
    {"EMERGENCY STOP now please", lpStatement, "S10", {}},  // text after no-argument keywords
    {"STOP MOTORS", lpStatement, "s18", {}},
    {"INCREMENT speed", lpStatement, "s32", {}},
    {"DISPLAY NUMBER speed", lpStatement, "s25", {}},
    {"SET LEDS speed", lpStatement, "s26", {"E31"}},
    {"PLAY SOUND 10, 20", lpStatement, "s29", {}},
    {"PLAY TUNE tune", lpStatement, "s30", {}},
    {"WAIT total", lpStatement, "s34", {}},
    {"SET EVENT WATCH 3, tick", lpStatement, "s35", {}},
    {"RAISE EVENT 4", lpStatement, "s37", {}},
    {"DISPLAY HEX (speed)", lpStatement, "s24", {"E67"}},
};

// Each row runs in a fixture object of its own, so no row sees the lines or messages of another.
class LineTable : public SecondPassTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTable, PurposeTokenAndMessages)
{
    const LineCase& c = GetParam();
    // With a body of one line, n is 9 for each row.
    int n = InMain({c.Line});
    SourceLine& line = LineAt(n);
    EXPECT_EQ(line.Purpose, c.Purpose);
    EXPECT_EQ(line.Token, c.Token);
    // The codes are those of the whole program, so a message about the surrounding declarations
    // would fail the row as well.
    EXPECT_EQ(Codes(), c.Codes);
}

// Without a name generator the rows are named by their index, so a row put in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(Lines, LineTable, ::testing::ValuesIn(kLineCases));

TEST_F(SecondPassTest, StatementArgumentsStandInWrittenOrder)
{
    int n = InMain({"PLAY SOUND 10, 200", "SET EVENT WATCH 9, tick"});
    std::vector<std::string> names;
    // Names are gathered in the order the elements stand on the line, so swapped arguments fail
    // the comparison below.
    for (const LineElement& e : LineAt(n).GetAllElements()) {
        names.emplace_back(e.ElementName);
        EXPECT_EQ(e.ElementUse, euInput);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B_10", "B_200"}));
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    const auto& watch = LineAt(n + 1).GetAllElements();
    // Stops the test here if an element is missing, since the next line reads index 1.
    ASSERT_EQ(watch.size(), 2u);
    EXPECT_EQ(watch[1].ElementClass, ecEventHandler);
}

// Lines of one command, one operator or one kind of call hold one token text between them,
// and the normalised text of a line is its own.
TEST_F(SecondPassTest, LinesOfOneKindShareTheirToken)
{
    // In pairs: a command, a copy, an operator, the product.
    const std::vector<std::string> body = {
        "PLAY SOUND 10, 200",
        "PLAY SOUND 1, 2",
        "speed = 3",
        "speed = 5",
        "speed = speed + 1",
        "total = total + 2",
        "total = speed * speed",
        "total = speed * 2",
    };
    const int n = InMain(body);
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    for (int i = 0; i < static_cast<int>(body.size()); i += 2) {
        SCOPED_TRACE(body[i]);
        const SourceLine& a = LineAt(n + i);
        const SourceLine& b = LineAt(n + i + 1);
        // Two empty tokens would be equal too, so this keeps a pair without tokens from passing.
        EXPECT_FALSE(a.Token.empty());
        EXPECT_EQ(a.Token, b.Token);
        // Equal text is not enough here: both lines must hold the same stored text.
        EXPECT_TRUE(a.Token.SameBlock(b.Token));
        // The body lines are written in normalised form already, so the parsed line must equal the
        // source.
        EXPECT_EQ(a.ParsedLine, body[i]);
    }
}

TEST_F(SecondPassTest, TextAfterACallStatementIsRefused)
{
    BothPasses({"DEFINE ROUTINE drive()", "END ROUTINE", "MAIN", "CALL drive() twice",
                "CALL drive()", "END MAIN"});
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:4 E34"});
    ASSERT_EQ(Env.Output.Messages.size(), 1u);
    EXPECT_NE(Env.Output.Messages[0].Message.find("twice"), std::string::npos);
}

TEST_F(SecondPassTest, QuotedParenthesisIsNoCall)
{
    // The right side holds a parenthesis, but inside quotes, so the line must stay a plain
    // assignment and not become lpCallAssignment.
    int n = InMain({"speed = \"(\""});
    EXPECT_EQ(LineAt(n).Purpose, lpAssignment);
}

TEST_F(SecondPassTest, AssignmentTargetComesFirst)
{
    int n = InMain({"total = speed + 1"});
    const auto& e = LineAt(n).GetAllElements();
    ASSERT_GE(e.size(), 1u);
    // The name carries its parent as a prefix: total, declared in Program, becomes Program_total.
    // Later elements of the right side must not come before it, as the target is read from index
    // 0.
    EXPECT_EQ(e[0].ElementName, "Program_total");
    EXPECT_EQ(e[0].ElementUse, euOutput);
    EXPECT_EQ(e[0].ElementType, etWord);
}

TEST_F(SecondPassTest, UndeclaredTargetStillChecksTheRest)
{
    // With no "=" on the line, E15 stands alone and the undeclared name is not reported.
    int n = InMain({"unknown 5"});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E15"}));
    C.gSourceLines.clear();
    // Emptied so that the next comparison sees the codes of the next program alone.
    Env.Output.Messages.clear();
    C.InitCompiler();
    n = InMain({"unknown + 5"});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E15"}));
    Env.Output.Messages.clear();
    C.InitCompiler();
    n = InMain({"unknown speed = 5"});
    // Once there is a "=", both faults are told, in this order: E64 for the undeclared target, E16
    // for the extra word between it and the "=".
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E64", "E16"}));
    // The undeclared target still leaves one element, with an empty name, and the right side adds
    // none.
    ASSERT_EQ(LineAt(n).GetAllElements().size(), 1u);
    EXPECT_EQ(LineAt(n).GetAllElements()[0].ElementName, "");
}

TEST_F(SecondPassTest, BlockLinesGetPurposeLabelAndLinks)
{
    // These thirteen lines take the numbers 9 to 21, and the two arrays below follow the same
    // order.
    int n = InMain({"IF speed = 1 THEN", "ELSE", "END IF", "WHILE speed = 1", "END WHILE", "REPEAT",
                    "UNTIL speed = 1", "FOREVER", "END FOREVER", "SELECT CASE speed", "CASE 1, 2",
                    "CASE ELSE", "END SELECT"});
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    // IF is expected as lpStatement, unlike WHILE, REPEAT, FOREVER and SELECT CASE, which are
    // lpBlockStart.
    const int purposes[] = {lpStatement,   lpBlockMiddle, lpBlockEnd,   lpBlockStart, lpBlockEnd,
                            lpBlockStart,  lpBlockEnd,    lpBlockStart, lpBlockEnd,   lpBlockStart,
                            lpBlockMiddle, lpBlockMiddle, lpBlockEnd};
    // END FOREVER, at index 8, is the one line here without a label.
    const bool labelled[] = {true, true,  true, true, true, true, true,
                             true, false, true, true, true, true};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(LineAt(n + i).Purpose, purposes[i]) << LineAt(n + i).SourceText;
        std::string label = "Line" + std::to_string(n + i);
        EXPECT_EQ(C.Symbols.FindSymbol(label, "Program") != nullptr, labelled[i]) << label;
    }
    // IF -> ELSE -> END IF
    EXPECT_EQ(LineAt(n).StructNextLineNo, n + 1);
    EXPECT_EQ(LineAt(n + 1).StructPrevLineNo, n);
    EXPECT_EQ(LineAt(n + 1).StructNextLineNo, n + 2);
    EXPECT_EQ(LineAt(n + 2).StructPrevLineNo, n + 1);
    // SELECT -> CASE -> CASE ELSE -> END SELECT
    EXPECT_EQ(LineAt(n + 9).StructNextLineNo, n + 10);
    EXPECT_EQ(LineAt(n + 10).StructNextLineNo, n + 11);
    EXPECT_EQ(LineAt(n + 11).StructNextLineNo, n + 12);
    EXPECT_EQ(LineAt(n + 12).StructPrevLineNo, n + 11);
    // the main block's opener is labelled too
    EXPECT_NE(C.Symbols.FindSymbol("Line" + std::to_string(n - 1), "Program"), nullptr);
    EXPECT_TRUE(C.gMainBlockOpened);
    EXPECT_TRUE(C.gMainBlockClosed);
}

TEST_F(SecondPassTest, ParentsFollowRoutinesHandlersAndTheMainBlock)
{
    BothPasses({"DEFINE ROUTINE drive()", "INCREMENT %SysTemp", "END ROUTINE",
                "DEFINE EVENT tick()", "STOP MOTORS", "END EVENT", "STOP MOTORS", "MAIN",
                "STOP MOTORS", "END MAIN"});
    // The opening and the closing line belong to the routine or handler themselves; the parent
    // returns to Program on the line after.
    const char* parents[] = {"drive", "drive",   "drive",   "tick",    "tick",
                             "tick",  "Program", "Program", "Program", "Program"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LineAt(i + 1).ParentName, parents[i]) << i + 1;
    EXPECT_EQ(C.gCurrentParent, "Program");
    EXPECT_EQ(LineAt(1).Purpose, lpDeclareRoutine);  // the first pass's purpose stays
    EXPECT_EQ(Codes(), std::vector<std::string>{});
}

TEST_F(SecondPassTest, DataTableLinesAreDataAndFill)
{
    BothPasses(
        {"DEFINE DATATABLE tune = 1", "2, 3", "RESERVE 2", "END DATATABLE", "MAIN", "END MAIN"});
    EXPECT_EQ(Codes(), std::vector<std::string>{});
    EXPECT_EQ(LineAt(2).Purpose, lpNone);
    EXPECT_EQ(LineAt(3).Purpose, lpNone);
    // RESERVE keeps its token although its purpose is lpNone, like that of a plain data line.
    EXPECT_EQ(LineAt(3).Token, "R2");
    EXPECT_EQ(LineAt(4).Purpose, lpBlockEnd);
    // Being a block end is not enough to generate code; the end of a data table produces none.
    EXPECT_FALSE(LineAt(4).GeneratesCode());
    EXPECT_EQ(SafeCStr(C.Symbols.FindSymbol("tune", "Program")->DefaultValue()), "1,2,3,0,0");
}

TEST_F(SecondPassTest, ConstantKeywordInsideADataTableIsACommand)
{
    // TRUE is not taken as a value of the table. It gets the same E27 as a line of its own inside
    // MAIN.
    BothPasses({"DEFINE DATATABLE tune", "TRUE", "END DATATABLE", "MAIN", "END MAIN"});
    EXPECT_EQ(Codes(), std::vector<std::string>{"E27"});
}

TEST_F(SecondPassTest, MainBlockInsideARoutineIsRefused)
{
    BothPasses({"DEFINE ROUTINE drive()", "MAIN", "END MAIN", "END ROUTINE"});
    // One message on the MAIN line is the whole answer; END MAIN and END ROUTINE add none of their
    // own.
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E5"});
}

TEST_F(SecondPassTest, ConditionalOutsideAnyBlockIsRefused)
{
    BothPasses({"DEFINE BYTE speed = 1", "IF speed = 1 THEN", "END IF"});
    // The message falls on the IF, and END IF adds no second one. STOP MOTORS in the same position
    // is accepted, as the test of the parents shows.
    EXPECT_EQ(CodeLines(), std::vector<std::string>{"main.txt:2 E1"});
}

}  // namespace
}  // namespace qarn::test
