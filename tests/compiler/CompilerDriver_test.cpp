// The compile driver: stage order, stage lines, the failure rules of each stage, run-time
// failures, refusal of a second run while one is going, and the lookups on the results.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "compiler/Types.h"
#include "support/TestEnvironment.h"

namespace qarn {
namespace {

using test::ScriptedHost;

// Stage texts with recognisable words, so stage lines can be checked in order.
void AddStageMessages(Compiler& C)
{
    const std::pair<const char*, const char*> texts[] = {
        {"E0", "FAILED"},       {"E1000", "T1"},         {"E1001", "END1"},
        {"E1004", "T2"},        {"E1005", "END2"},       {"E1006", "T3"},
        {"E1007", "END3"},      {"E1008", "T4"},         {"E1009", "END4"},
        {"E1010", "T5"},        {"E1011", "END5"},       {"E1012", "DONE"},
        {"E1013", "LINES"},     {"E1014", "OBJ"},        {"E1015", "BYTES"},
        {"E12", "open block"},  {"E54", "open handler"}, {"E26", "no main"},
        {"E22", "syntax"},      {"E3003", "failure"},    {"E14", "open main"},
        {"E8", "open if"},      {"E9", "open while"},    {"E10", "open repeat"},
        {"E11", "open select"}, {"E51", "open forever"},
    };
    for (auto [code, text] : texts) {
        ErrorMessage m;
        m.SetErrorMsg(code, text, "0", nullptr);
        C.Errors.AddErrorMessage(m);
    }
}

// A compiler whose five stages are fakes that record their order and can fail or throw.
class FakeStagesCompiler : public Compiler {
public:
    using Compiler::Compiler;
    // Grows over all runs of one compiler, so a test that checks a later run on its own clears it
    // first.
    std::vector<std::string> Calls;
    // Name of the stage that returns false and of the stage that throws. While neither names a
    // stage, every fake stage succeeds.
    std::string FailAt, ThrowAt;
    // Called on entry to each stage with the stage's name, which lets a test look at or change the
    // compiler in the middle of a run.
    std::function<void(const std::string&)> During;

    bool LoadSourceStage(const std::string&, const std::string&) override { return Step("load"); }
    bool ParseSourceStage() override { return Step("parse"); }
    bool GenerateCodeStage() override { return Step("generate"); }
    bool AssignAddressesStage() override { return Step("addresses"); }
    bool WriteObjectCodeStage(IObjectCodeWindow*, const std::string&, const std::string&) override
    {
        return Step("write");
    }

private:
    // Common body of the five fakes. The name is recorded first, so a stage that fails or throws
    // still shows up in Calls; with FailAt set to "parse" the record reads load, parse and the
    // driver gets false from the second call.
    bool Step(const std::string& Name)
    {
        Calls.push_back(Name);
        if (During) During(Name);
        // Comes before the FailAt check, so a stage named in both throws. The text is what the
        // tests expect to find again in the error's source excerpt.
        if (ThrowAt == Name) throw std::runtime_error("disk on fire");
        return FailAt != Name;
    }
};

// Tests the driver alone: since the stages are fakes, the order, the stopping rules and the start
// and end events seen here come from CompileSource and SyntaxCheck.
class DriverStagesTest : public ::testing::Test {
protected:
    DriverStagesTest() { AddStageMessages(C); }
    ScriptedHost Host;
    test::FakeSettings Settings;
    test::RecordingOutputWindow Out;
    test::RecordingObjectCodeWindow Obj;
    // Declared last because it is given the addresses of Host and Settings: members are built in
    // order of declaration and destroyed in reverse, so both outlive the compiler.
    FakeStagesCompiler C{&Host, &Settings};

    bool Compile() { return C.CompileSource("/src/", "main.txt", "/obj/", "main.obj", &Obj, &Out); }
};

TEST_F(DriverStagesTest, RunsAllFiveStagesInOrderAndEndsTheRun)
{
    std::vector<int> showsBeforeStage;
    C.During = [&](const std::string&) { showsBeforeStage.push_back(Obj.ShowCount); };
    EXPECT_TRUE(Compile());
    EXPECT_EQ(C.Calls,
              (std::vector<std::string>{"load", "parse", "generate", "addresses", "write"}));
    EXPECT_EQ(showsBeforeStage, (std::vector<int>{0, 0, 0, 0, 1}));  // shown before writing
    ASSERT_EQ(Out.Events.size(), 2u);
    EXPECT_EQ(Out.Events.front().Kind, "StartCompile");
    EXPECT_EQ(Out.Events.front().Text, "main.txt");
    EXPECT_EQ(Out.Events.back().Kind, "EndCompile");
    EXPECT_EQ(Out.Events.back().Text, "DONE");
}

TEST_F(DriverStagesTest, TheFirstFailingStageEndsTheRunWithEndCompile)
{
    const std::vector<std::string> order = {"load", "parse", "generate", "addresses", "write"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Calls and Events would otherwise still hold the previous pass, and the comparison with
        // the expected prefix would fail.
        C.Calls.clear();
        Out.Events.clear();
        C.FailAt = order[i];
        EXPECT_FALSE(Compile()) << order[i];
        // The failing stage itself was entered, hence the + 1: for i = 2 the expected calls are
        // load, parse and generate, with nothing after them.
        EXPECT_EQ(C.Calls, std::vector<std::string>(order.begin(), order.begin() + i + 1));
        ASSERT_FALSE(Out.Events.empty());
        EXPECT_EQ(Out.Events.back().Kind, "EndCompile");
    }
}

TEST_F(DriverStagesTest, SyntaxCheckRunsOnlyLoadAndParse)
{
    EXPECT_TRUE(C.SyntaxCheck("/src/", "main.txt", &Out));
    EXPECT_EQ(C.Calls, (std::vector<std::string>{"load", "parse"}));
    C.Calls.clear();
    C.FailAt = "load";
    EXPECT_FALSE(C.SyntaxCheck("/src/", "main.txt", &Out));
    EXPECT_EQ(C.Calls, (std::vector<std::string>{"load"}));
    EXPECT_EQ(Out.Events.back().Kind, "EndCompile");
}

TEST_F(DriverStagesTest, ARunTimeFailureInAStageIsReportedAsE3003)
{
    // The fake stages throw straight into the driver here, so the catch under test is the driver's
    // and not one inside a stage body.
    for (const char* stage : {"parse", "generate", "addresses"}) {
        // Assigning a fresh recorder empties the events and messages while the object keeps its
        // address, so pointers to Out stay valid.
        Out = test::RecordingOutputWindow();
        C.ThrowAt = stage;
        EXPECT_FALSE(Compile()) << stage;
        ASSERT_EQ(Out.Messages.size(), 1u) << stage;
        // The message is made from the code and its table text, while the exception's own what()
        // text travels in SourceExcerpt.
        EXPECT_EQ(Out.Messages[0].Message, "E3003: failure");
        EXPECT_EQ(Out.Messages[0].SourceExcerpt, "disk on fire");
        EXPECT_EQ(Out.Events.back().Kind, "EndCompile");
        // The running mark must be cleared on the failure path too, or the next pass of this loop
        // would be refused as a second run.
        EXPECT_FALSE(C.IsCompiling());
    }
    Out = test::RecordingOutputWindow();
    C.ThrowAt = "parse";
    EXPECT_FALSE(C.SyntaxCheck("/src/", "main.txt", &Out));
    EXPECT_EQ(Out.Codes(), (std::vector<std::string>{"E3003"}));
}

TEST_F(DriverStagesTest, ASecondRunWhileOneIsGoingIsRefused)
{
    test::RecordingOutputWindow second;
    // Both start as true so that the checks for false below also fail if the hook never ran.
    bool innerCompile = true, innerCheck = true;
    C.During = [&](const std::string& stage) {
        // The hook is called for all five stages; one attempt from the middle of the run is
        // enough.
        if (stage != "parse") return;
        innerCompile = C.CompileSource("/src/", "other.txt", "/obj/", "o.obj", nullptr, &second);
        innerCheck = C.SyntaxCheck("/src/", "other.txt", &second);
    };
    EXPECT_TRUE(Compile());
    EXPECT_FALSE(innerCompile);
    EXPECT_FALSE(innerCheck);
    // A refused run must not even announce itself: its window gets no StartCompile and no
    // EndCompile.
    EXPECT_TRUE(second.Events.empty());
    EXPECT_EQ(C.Calls.size(), 5u);  // the running compile went on undisturbed
    // The refusal has to come before the new window is taken over, otherwise the rest of the
    // running compile would report to the wrong window.
    EXPECT_EQ(C.Errors.OutputWindow(), &Out);
    EXPECT_TRUE(Compile());  // once finished, a new run is accepted
}

TEST_F(DriverStagesTest, TheOutputWindowMayCloseDuringARun)
{
    C.During = [&](const std::string& stage) {
        // Closes the window on entry to the third stage. The remaining stages still run and the
        // compile still succeeds, but EndCompile has nowhere to go.
        if (stage == "generate") C.Errors.OutputWindowClosed(&Out);
    };
    EXPECT_TRUE(Compile());
    EXPECT_EQ(Out.Events.size(), 1u);  // only StartCompile reached the closed window
}

TEST_F(DriverStagesTest, SizeWarningAboveAddress21000)
{
    for (int address : {21000, 21001}) {
        Host.Boxes.clear();
        C.During = [&](const std::string& stage) {
            if (stage != "write") return;
            C.gObjectLines.clear();
            ObjectLine data;
            data.CreateVariableLocation("W_1", "0,1", 2, "");
            data.setAddress(std::to_string(address));
            C.gObjectLines.push_back(data);
        };
        EXPECT_TRUE(Compile());
        if (address == 21000) {
            EXPECT_TRUE(Host.Boxes.empty());
        } else {
            ASSERT_EQ(Host.Boxes.size(), 1u);
            EXPECT_EQ(Host.Boxes[0],
                      "Caution. Program is larger than 20k. Be careful with stack and local "
                      "variable use");
        }
    }
}

// A compiler whose stage bodies are real but whose inner work (loading, parsing, generating) is
// scripted by the test.
class ScriptedWorkCompiler : public Compiler {
public:
    using Compiler::Compiler;
    // The defaults of the three hooks do nothing and succeed, so a test sets only the step it is
    // about.
    std::function<bool()> Load = [] { return true; };
    std::function<void(SourceLine&)> Parse = [](SourceLine&) {};
    std::function<std::vector<ObjectLine>(SourceLine&)> Generate = [](SourceLine&) {
        return std::vector<ObjectLine>{};
    };
    std::vector<ObjectLine> DataArea;
    // Handed out by CurrentCompileState whatever gStateStack holds, so a test can pretend that a
    // block was left open without parsing one.
    int StateAtEnd = 0;
    // Does not own the lines. Tests read through these pointers after the stage has returned, so a
    // line handed to ChangeStateAtEnd must still exist then.
    std::vector<SourceLine*> ChangedToErrorState;

protected:
    bool LoadKeyFile(const std::string&, const std::string&) override { return Load(); }
    int CurrentCompileState() override { return StateAtEnd; }
    void ChangeStateAtEnd(SourceLine& Line) override { ChangedToErrorState.push_back(&Line); }
    void ParseLine(SourceLine& Line) override { Parse(Line); }
    void GenerateLine(SourceLine& Line, std::vector<ObjectLine>& Out) override
    {
        for (ObjectLine& line : Generate(Line)) Out.push_back(std::move(line));
    }
    void AllocateData(ObjectLines& Out) override
    {
        Out.insert(Out.end(), DataArea.begin(), DataArea.end());
    }
};

// Calls the real stage functions one at a time, without CompileSource around them. The constructor
// therefore sets the output window and the run state that the stages rely on.
class DriverStageBodiesTest : public ::testing::Test {
protected:
    DriverStageBodiesTest()
    {
        AddStageMessages(C);
        Command s1;
        // Ties the token S1 to the name MAIN. The generate tests use S1 for the line that opens
        // the main block and expect the jump to carry the symbol MAIN.
        s1.SetCommand("S1", "MAIN", "");
        C.Commands.AddCommand(s1);
        C.Errors.SetOutputWindow(&Out);
        C.InitCompiler();
    }
    // Appends a line numbered by the compiler, starting at 1 after InitCompiler. The lookup test
    // keeps the returned references across further appends, so the line storage must not move its
    // elements.
    SourceLine& AddLine(int Purpose, const std::string& Token)
    {
        SourceLine& l = C.AppendSourceLine(C.NewSourceLine());
        l.Purpose = Purpose;
        l.Token = Token;
        l.FileName = "main.txt";
        // As if the program were one file with no includes: file line and program line agree.
        l.FileLineNo = l.LineNumber;
        return l;
    }
    ScriptedHost Host;
    test::RecordingOutputWindow Out;
    ScriptedWorkCompiler C{&Host, nullptr};
};

TEST_F(DriverStageBodiesTest, LoadStageLinesAndSuccess)
{
    C.Load = [&] {
        AddLine(lpEmpty, "");
        AddLine(lpEmpty, "");
        return true;
    };
    EXPECT_TRUE(C.LoadSourceStage("/src/", "main.txt"));
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T1", "LINES 2", "END1"}));
}

TEST_F(DriverStageBodiesTest, LoadStageFailsOnErrorsOrAFailedReadWithFailedLineLast)
{
    C.Load = [&] {
        // The load itself returns true here, so the reported error alone must turn the stage into
        // a failure. The count and END1 are still written, and FAILED follows them.
        C.ReportError("E22", &AddLine(0, ""));
        return true;
    };
    EXPECT_FALSE(C.LoadSourceStage("/src/", "main.txt"));
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T1", "LINES 1", "END1", "FAILED"}));

    Out = test::RecordingOutputWindow();
    C.Errors.SetOutputWindow(&Out);
    // A failed read gives FAILED without any message in the error list.
    C.Load = [] { return false; };
    EXPECT_FALSE(C.LoadSourceStage("/src/", "main.txt"));
    EXPECT_EQ(Out.StageLines().back(), "FAILED");
    EXPECT_TRUE(Out.Messages.empty());
}

TEST_F(DriverStageBodiesTest, LoadStageReportsBlocksLeftOpenOnLine9999)
{
    // Pairs the state at the end of the file with the expected code; a pair without a code must
    // load cleanly. States 4 and 5 pass here because the parse stage is the one that reports them,
    // as E14 and E8.
    const std::pair<int, const char*> cases[] = {{1, "E12"}, {2, "E12"}, {3, "E54"}, {0, ""},
                                                 {4, ""},    {5, ""},    {10, ""}};
    for (auto [state, code] : cases) {
        Out = test::RecordingOutputWindow();
        C.Errors.SetOutputWindow(&Out);
        C.ChangedToErrorState.clear();
        C.StateAtEnd = state;
        bool ok = C.LoadSourceStage("/src/", "main.txt");
        // Looks at the first character, so a case without a code takes the success branch.
        if (*code) {
            EXPECT_FALSE(ok) << state;
            ASSERT_EQ(Out.Messages.size(), 1u) << state;
            EXPECT_EQ(Out.Codes()[0], code);
            EXPECT_EQ(Out.Messages[0].LineNo, 9999);
            EXPECT_NE(Out.Messages[0].Message.find("End of File:"), std::string::npos);
            ASSERT_EQ(C.ChangedToErrorState.size(), 1u);
            // The stage makes up a line with the number 9999 for the error, and the same line goes
            // to ChangeStateAtEnd.
            EXPECT_EQ(C.ChangedToErrorState[0]->FileLineNo, 9999);
        } else {
            EXPECT_TRUE(ok) << state;
            EXPECT_TRUE(Out.Messages.empty()) << state;
            EXPECT_TRUE(C.ChangedToErrorState.empty());
        }
    }
}

TEST_F(DriverStageBodiesTest, LoadStageTrapsRunTimeFailures)
{
    // The return type must be written out: a lambda that only throws would be deduced as void and
    // would not fit std::function<bool()>.
    C.Load = []() -> bool { throw std::runtime_error("read error"); };
    EXPECT_FALSE(C.LoadSourceStage("/src/", "main.txt"));
    // The exception leaves the stage at once, so neither the line count nor END1 nor FAILED
    // follows T1.
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T1"}));
    ASSERT_EQ(Out.Messages.size(), 1u);
    EXPECT_EQ(Out.Messages[0].Message, "E3003: failure");
    EXPECT_EQ(Out.Messages[0].SourceExcerpt, "read error");
}

TEST_F(DriverStageBodiesTest, ParseStageRunsEveryLineWithFreshStacksAndChecksTheMainBlock)
{
    AddLine(0, "");
    AddLine(0, "");
    // Leftovers of an earlier pass. The parse hook below sees the stack for every line and expects
    // it back at the single entry 0.
    C.gStateStack = {0, 2, 10};
    std::vector<int> parsed;
    C.Parse = [&](SourceLine& l) {
        EXPECT_EQ(C.gStateStack, std::vector<int>{0});
        parsed.push_back(l.LineNumber);
    };
    EXPECT_FALSE(C.ParseSourceStage());  // no main block
    EXPECT_EQ(parsed, (std::vector<int>{1, 2}));
    EXPECT_EQ(Out.Codes(), (std::vector<std::string>{"E26"}));
    // The missing main block belongs to no source line, so it is reported with line number 0.
    EXPECT_EQ(Out.Messages[0].LineNo, 0);
    // the failed line comes before the stage end here
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T2", "FAILED", "END2"}));

    Out = test::RecordingOutputWindow();
    C.Errors.SetOutputWindow(&Out);
    // Set by hand because the scripted Parse opens no block; with it the same two lines now pass.
    C.gMainBlockOpened = true;
    EXPECT_TRUE(C.ParseSourceStage());
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T2", "END2"}));
    // Only a lower bound, so the stage is free to yield to the host more often.
    EXPECT_GE(Host.YieldCount, 2);
}

TEST_F(DriverStageBodiesTest, ParseStageReportsAMainOrInnerBlockLeftOpenOnLine9999)
{
    // Without its closer the program would run past its last line into the data area.
    const std::pair<int, const char*> cases[] = {{4, "E14"}, {5, "E8"},  {6, "E9"}, {7, "E10"},
                                                 {8, "E11"}, {9, "E51"}, {0, ""},   {10, ""}};
    C.gMainBlockOpened = true;
    for (auto [state, code] : cases) {
        Out = test::RecordingOutputWindow();
        C.Errors.SetOutputWindow(&Out);
        C.ChangedToErrorState.clear();
        C.StateAtEnd = state;
        bool ok = C.ParseSourceStage();
        if (*code) {
            EXPECT_FALSE(ok) << state;
            ASSERT_EQ(Out.Messages.size(), 1u) << state;
            EXPECT_EQ(Out.Codes()[0], code);
            EXPECT_EQ(Out.Messages[0].LineNo, 9999);
            EXPECT_NE(Out.Messages[0].Message.find("End of File:"), std::string::npos);
            ASSERT_EQ(C.ChangedToErrorState.size(), 1u);
            EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T2", "FAILED", "END2"}));
        } else {
            EXPECT_TRUE(ok) << state;
            EXPECT_TRUE(Out.Messages.empty()) << state;
            EXPECT_TRUE(C.ChangedToErrorState.empty());
        }
    }
}

// A stand-alone object line for the source line L. Its operation code is 0 and its comment reads
// ";nop", which sets it apart from the jump with code 53 that the generate stage may add.
ObjectLine Nop(Compiler& C, const SourceLine& L)
{
    ObjectLine o;
    o.CreateObjectLine(C, 0, L, "nop");
    return o;
}

TEST_F(DriverStageBodiesTest, GenerateStageJumpsToTheMainBlockWhenCodeStartsElsewhere)
{
    AddLine(lpDeclareByte, "D1");  // no code
    AddLine(lpDeclareRoutine, "D7");
    AddLine(lpBlockStart, "S1");
    C.Generate = [&](SourceLine& l) {
        // Follows the line's own answer, so lines that generate no code add nothing to the object
        // lines.
        return l.GeneratesCode() ? std::vector<ObjectLine>{Nop(C, l)} : std::vector<ObjectLine>{};
    };
    ObjectLine data;
    data.CreateVariableLocation("W_1", "0,1", 2, "");
    C.DataArea = {data};
    EXPECT_TRUE(C.GenerateCodeStage());
    ASSERT_EQ(C.gObjectLines.size(), 4u);
    EXPECT_EQ(C.gObjectLines[0].OpCode(), 53);
    EXPECT_EQ(C.gObjectLines[0].Arg1Symbol(), "MAIN");
    EXPECT_EQ(C.gObjectLines[0].SourceLineNo(), 2);
    EXPECT_EQ(C.gObjectLines[1].Comment(), ";nop");
    EXPECT_EQ(C.gObjectLines[3].label(), "W_1");
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T3", "OBJ 4", "END3"}));
}

TEST_F(DriverStageBodiesTest, GenerateStageAddsNoJumpWhenTheMainBlockComesFirst)
{
    AddLine(lpEmpty, "");
    AddLine(lpBlockStart, "s1");  // tokens compare case-insensitively
    AddLine(lpDeclareRoutine, "D7");
    C.Generate = [&](SourceLine& l) {
        return l.GeneratesCode() ? std::vector<ObjectLine>{Nop(C, l)} : std::vector<ObjectLine>{};
    };
    C.ReportError("E22");  // errors do not stop code generation
    EXPECT_TRUE(C.GenerateCodeStage());
    // One nop for the block and one for the routine. A third line would mean that an unneeded jump
    // was added.
    ASSERT_EQ(C.gObjectLines.size(), 2u);
    EXPECT_EQ(C.gObjectLines[0].OpCode(), 0);
}

TEST_F(DriverStageBodiesTest, AddressStageLaysOutTheLinesAndReportsTheSize)
{
    SourceLine& l = AddLine(lpBlockStart, "S1");
    C.gObjectLines = {Nop(C, l), Nop(C, l)};
    ObjectLine data;
    data.CreateVariableLocation("W_1", "0,1", 2, "");
    C.gObjectLines.push_back(data);
    EXPECT_TRUE(C.AssignAddressesStage());
    EXPECT_EQ(C.gObjectLines[0].Address(), "0");
    EXPECT_EQ(C.gObjectLines[1].Address(), "1");
    EXPECT_EQ(C.gObjectLines[2].Address(), "2");
    // Each nop takes one byte and W_1 takes two: the addresses run 0, 1, 2 and the total is 1 + 1
    // + 2 = 4.
    EXPECT_EQ(Out.StageLines(), (std::vector<std::string>{"T4", "BYTES 4", "END4"}));
}

TEST_F(DriverStageBodiesTest, SyntaxCheckKeepsTheObjectLinesOfTheLastCompile)
{
    SourceLine& l = AddLine(lpBlockStart, "S1");
    C.gObjectLines = {Nop(C, l)};
    C.gObjectLines[0].setAddress("7");
    C.gMainBlockOpened = true;
    C.Load = [&] {
        // Set again during the load, since a run that starts by resetting the flag would otherwise
        // end with E26 in the parse stage.
        C.gMainBlockOpened = true;
        AddLine(lpEmpty, "");
        return true;
    };
    EXPECT_TRUE(C.SyntaxCheck("/src/", "main.txt", &Out));
    EXPECT_EQ(C.gObjectLines.size(), 1u);
    EXPECT_EQ(C.GetSourceLineNoForAddress(7), 1);
    EXPECT_EQ(C.gSourceLines.size(), 1u);
    EXPECT_EQ(C.GetSourceLine(1)->Purpose, lpEmpty);
}

TEST_F(DriverStageBodiesTest, InitCompilerResetsTheRunState)
{
    AddLine(0, "");
    // Every value set here differs from its starting value, so a field that InitCompiler forgets
    // shows up below.
    C.gStateStack = {0, 4};
    C.gCurrentParent = "go";
    C.gMainBlockOpened = C.gMainBlockClosed = C.gCompilerOption = true;
    C.gCurrentDataTable = "tune";
    ASSERT_TRUE(C.InitCompiler());
    EXPECT_TRUE(C.gSourceLines.empty());
    EXPECT_EQ(C.gStateStack, std::vector<int>{0});
    EXPECT_TRUE(C.gStructStack.empty());
    EXPECT_EQ(C.gCurrentParent, "Program");
    EXPECT_EQ(C.gSourceLineCounter, 0);
    EXPECT_FALSE(C.gMainBlockOpened || C.gMainBlockClosed || C.gCompilerOption);
    EXPECT_EQ(C.gCurrentDataTable, "tune");  // left alone
    // The counter was reset to 0 and is raised before use, so the first line of the new run is
    // number 1.
    EXPECT_EQ(C.NewSourceLine()->LineNumber, 1);
}

TEST_F(DriverStageBodiesTest, LookupsAnswerNothingRatherThanFail)
{
    EXPECT_EQ(C.GetLastObjectLine(), nullptr);
    SourceLine& a = AddLine(lpBlockStart, "s38");
    SourceLine& b = AddLine(lpBlockMiddle, "s39");
    SourceLine& c = AddLine(lpBlockEnd, "S5");
    // The links hold line numbers, not pointers: 1 to 2 to 3 forwards and 3 to 2 to 1 backwards.
    a.StructNextLineNo = 2;
    b.StructPrevLineNo = 1;
    b.StructNextLineNo = 3;
    c.StructPrevLineNo = 2;
    // Line numbers run from 1 to 3 here, so these are the values just below, below zero and just
    // above.
    for (int n : {0, -1, 4}) EXPECT_EQ(C.GetSourceLine(n), nullptr) << n;
    EXPECT_EQ(C.GetSourceLine(2), &b);
    EXPECT_EQ(C.FindStructStart(3), &a);
    EXPECT_EQ(C.FindStructEnd(1), &c);
    EXPECT_EQ(C.FindStructStart(0), nullptr);
    EXPECT_EQ(C.FindStructEnd(0), nullptr);
    b.StructNextLineNo = 2;  // a link that runs in a circle ends the walk
    EXPECT_EQ(C.FindStructEnd(1), nullptr);

    C.gObjectLines = {Nop(C, a), Nop(C, b), Nop(C, c)};
    C.gObjectLines[0].setAddress("0");
    C.gObjectLines[1].setAddress("1");
    C.gObjectLines[2].setAddress("1");
    EXPECT_EQ(C.GetSourceLineNoForAddress(1), 2);  // the first of a shared address
    // 0 can mean "not found" because source lines are numbered from 1.
    EXPECT_EQ(C.GetSourceLineNoForAddress(99), 0);
    EXPECT_EQ(C.GetLastObjectLine(), &C.gObjectLines[2]);
}

}  // namespace
}  // namespace qarn
