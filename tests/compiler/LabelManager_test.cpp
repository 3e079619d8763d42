// Address assignment and label resolution over a program of mixed instructions and data, the
// missing-label and duplicate-label reports, and the size warning after the write stage.
#include "compiler/LabelManager.h"
#include "compiler/Symbol.h"
#include "support/BackEndFixture.h"
#include "support/TempDir.h"

namespace qarn::test {
namespace {

// Object lines are built by hand, given addresses, and then have their label operands filled in,
// and the tests compare the resulting code text and the reported codes. AssignAddresses has to run
// before ResolveLabels, because the label table is made from the addresses it sets. Instructions
// carry a source line that a report can name, while data locations carry none, which is why the
// two kinds are reported differently. The final test leaves this fixture and runs a whole compile
// with its source stages replaced, to reach the size warning.
class LabelTest : public BackEndTest {
protected:
    // The line is tied to mSrc, so a problem in one of its operands is reported with the file line
    // number of mSrc.
    ObjectLine Instr(int Op, std::vector<std::string> Args, const std::string& Label = "")
    {
        ObjectLine l;
        l.setLabel(Label);
        l.CreateObjectLine(C, Op, *mSrc, "", Args);
        return l;
    }
    // Bytes is the room the item takes, and so the distance to the address of the next line. No
    // source line is given, so a report has to find its line through the symbol that owns the
    // label, or falls back to 0.
    ObjectLine Data(const std::string& Label, const std::string& Value, int Bytes)
    {
        ObjectLine l;
        l.CreateVariableLocation(Label, Value, Bytes, "");
        return l;
    }
    // The pointer is kept while tests call Line again, so it relies on Line handing out lines that
    // stay where they are.
    SourceLine* mSrc = &Line(tkCall, "call x");
};

TEST_F(LabelTest, AddressesAndLabelsOverMixedLines)
{
    ObjectLines lines;
    // A forward reference: Main stands five lines below, so all labels must be in the table before
    // any operand is filled. The size is one byte for the opcode and two for each address, or one
    // for a plain byte operand, as in the five bytes of opSetMotor: 1 + 1 + 1 + 2.
    lines.push_back(Instr(opJump, {"main"}));                                  // 0, 3 bytes
    lines.push_back(Instr(opNop, {}, "Sub"));                                  // 3
    lines.push_back(Instr(opPopByte, {"Sub_p"}));                              // 4
    lines.push_back(Instr(opReturn, {}));                                      // 7
    lines.push_back(Instr(opNop, {}, "Main"));                                 // 8
    lines.push_back(Instr(opSetMotor, {"1", "2", "program_speed"}));           // 9, 5 bytes
    lines.push_back(Instr(opCall, {"SUB"}));                                   // 14
    lines.push_back(Instr(opIfByteEqual, {"Program_Speed", "B_5", "Line9"}));  // 17, 7 bytes
    lines.push_back(Instr(opNop, {}, "Line9"));                                // 24
    lines.push_back(Instr(opEnd, {}, "End Main"));                             // 25
    lines.push_back(Data("%SysTemp", "0,0", 2));                               // 26
    lines.push_back(Data("Sub_p", "0", 1));                                    // 28
    lines.push_back(Data("Program_Speed", "0", 1));                            // 29
    lines.push_back(Data("W_5", "0", 1));                                      // 30
    lines.push_back(Data("B_5", "5", 1));                                      // 31

    // The result is the first free address: the last line starts at 31 and takes one byte.
    EXPECT_EQ(LabelManager::AssignAddresses(lines), 32);
    const std::vector<std::string> addresses = {"0",  "3",  "4",  "7",  "8",  "9",  "14", "17",
                                                "24", "25", "26", "28", "29", "30", "31"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].Address(), addresses[i]) << i;

    C.Labels.ResolveLabels(C, lines);
    EXPECT_TRUE(Codes().empty());
    // Jump is opcode 53, and address 8 is written as two bytes, the high one first.
    EXPECT_EQ(lines[0].ObjectCodeLine(), "53,0,8");       // forward, other case
    EXPECT_EQ(lines[2].ObjectCodeLine(), "24,0,28");      // data after the code
    EXPECT_EQ(lines[5].ObjectCodeLine(), "21,0,0,0,29");  // bytes untouched, address filled
    EXPECT_EQ(lines[6].ObjectCodeLine(), "51,0,3");       // backward
    EXPECT_EQ(lines[7].ObjectCodeLine(), "80,0,29,0,31,0,24");
    EXPECT_EQ(C.Labels.FindLabel("end main"), "25");
    // Four code labels and five data labels; lines without a label add nothing.
    EXPECT_EQ(C.Labels.Count(), 9);
}

TEST_F(LabelTest, MissingLabelReportsE59OncePerArgumentAndWritesZero)
{
    ObjectLines lines;
    // The same missing name twice in one line gives two reports, since operands are resolved one
    // by one. Each still gets its two zero bytes, so the line keeps its five bytes and the
    // addresses after it stay right.
    lines.push_back(Instr(opMoveByte, {"Nowhere", "Nowhere"}));
    LabelManager::AssignAddresses(lines);
    C.Labels.ResolveLabels(C, lines);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E59", "E59"}));
    EXPECT_EQ(Env.Output.Messages[0].Message, "E59: Nowhere - message E59");
    EXPECT_EQ(Env.Output.Messages[0].LineNo, mSrc->FileLineNo);
    EXPECT_EQ(lines[0].ObjectCodeLine(), "11,0,0,0,0");
}

TEST_F(LabelTest, LookupBeforeAnyTableTakesTheMissingPath)
{
    // This manager has resolved nothing, so it has no table. The lookup returns empty text, not
    // "0", and the report goes out through the compiler passed in.
    LabelManager fresh;
    EXPECT_FALSE(fresh.Exists());
    EXPECT_EQ(fresh.GetLabelAddress(C, "x", 0), "");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E59"}));
    EXPECT_EQ(Env.Output.Messages[0].LineNo, 0);
}

TEST_F(LabelTest, DuplicateLabelKeepsFirstAddressAndReportsE25OnTheSecond)
{
    SourceLine& second = Line(tkDeclareRoutine, "Routine Line1");
    ObjectLines lines;
    lines.push_back(Instr(opNop, {}, "Line1"));
    // Built without Instr, because the clashing line needs a source line of its own for the report
    // to name.
    ObjectLine clash;
    clash.setLabel("LINE1");
    clash.CreateObjectLine(C, opNop, second, "");
    lines.push_back(std::move(clash));
    lines.push_back(Instr(opJump, {"Line1"}));
    lines.push_back(Data("Program_Tab1", "1", 1));
    lines.push_back(Data("Program_Tab1", "0", 1));  // a table item named like a variable
    LabelManager::AssignAddresses(lines);
    C.Labels.ResolveLabels(C, lines);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E25", "E25"}));
    EXPECT_EQ(Env.Output.Messages[0].LineNo, second.FileLineNo);
    // No symbol was declared for Program_Tab1, so there is no owner whose line could be named.
    EXPECT_EQ(Env.Output.Messages[1].LineNo, 0);
    // A real address this time: the first Line1 stands at 0. Had the label been missing, an E59
    // would be among the codes.
    EXPECT_EQ(lines[2].ObjectCodeLine(), "53,0,0");
    // Two one-byte lines and a three-byte jump come first, so the first of the two data items
    // stands at 5.
    EXPECT_EQ(C.Labels.FindLabel("Program_Tab1"), "5");
}

// A storage label laid out twice is reported on the declaration of the symbol that owns the
// second location, whichever of the variable and the DataTable was declared first.
TEST_F(LabelTest, DataLabelClashIsReportedOnTheOwnerOfTheSecondLocation)
{
    // Adds a declaring source line and a symbol that points to it by LineNumber, and returns the
    // FileLineNo, which is the number the reports carry.
    auto declare = [&](const std::string& Name, int Type, const std::string& Text,
                       const std::string& Data) {
        SourceLine& decl = Line(tkDeclareByte, Text, {}, lpDeclareByte);
        Symbol s;
        s.Name = Name;
        s.SymbolType = Type;
        s.ParentName = "Program";
        s.DeclareLineNo = decl.LineNumber;
        // The values given to a DataTable decide how many locations it owns: "1,2" makes two, so
        // Tab owns Program_Tab and Program_Tab1.
        if (!Data.empty()) s.SetDefaultValue(Data);
        EXPECT_TRUE(C.Symbols.AddSymbol(C, s));
        return decl.FileLineNo;
    };
    const int variableLine = declare("Tab1", etByte, "DEFINE BYTE Tab1", "");
    const int tableLine = declare("Tab", etDataTable, "DEFINE DATATABLE Tab = 1, 2", "1,2");
    const int laterLine = declare("Row", etDataTable, "DEFINE DATATABLE Row = 3", "3");
    ObjectLines lines;
    // One byte each gives the addresses 0 to 4. The label Program_Tab1 comes at 0 from the
    // variable and at 2 from the second item of Tab.
    lines.push_back(Data("Program_Tab1", "0", 1));  // the variable, declared first
    lines.push_back(Data("Program_Tab", "1", 1));
    lines.push_back(Data("Program_Tab1", "2", 1));  // the table's second item
    lines.push_back(Data("Program_Row", "3", 1));
    lines.push_back(Data("Program_Row", "4", 1));  // no second owner to name
    LabelManager::AssignAddresses(lines);
    C.Labels.ResolveLabels(C, lines);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"E25", "E25"}));
    EXPECT_NE(Env.Output.Messages[0].LineNo, variableLine);
    EXPECT_EQ(Env.Output.Messages[0].LineNo, tableLine);
    // Row has one value and so one location. No other symbol claims the second Program_Row, and
    // the report falls back to the declaration of Row itself.
    EXPECT_EQ(Env.Output.Messages[1].LineNo, laterLine);
    EXPECT_EQ(C.Labels.FindLabel("Program_Tab1"), "0");
}

// Drives the address and write stages over a given program, the rest of the compile skipped.
class SizedProgram : public Compiler {
public:
    SizedProgram(IHost* H, ISettings* S, int FirstBytes) : Compiler(H, S), mBytes(FirstBytes) {}
    // No main.txt is written for this test, so loading must be replaced; returning true lets the
    // compile go on to the next stage.
    bool LoadSourceStage(const std::string&, const std::string&) override { return true; }
    bool ParseSourceStage() override { return true; }
    // The first item takes mBytes bytes from address 0, so the one-byte item after it starts
    // exactly at mBytes.
    bool GenerateCodeStage() override
    {
        gObjectLines.clear();
        ObjectLine big, last;
        big.CreateVariableLocation("Big", "0", mBytes, "");
        last.CreateVariableLocation("Last", "0", 1, "");
        gObjectLines.push_back(big);
        gObjectLines.push_back(last);
        return true;
    }

private:
    int mBytes;
};

TEST(SizeWarning, StartAddressOfLastLineAbove21000)
{
    // The two sides of the limit. At 21000 the program already takes 21001 bytes in all and is not
    // warned about, so it is the start of the last line that counts, not the total size.
    for (int bytes : {21000, 21001}) {
        // New for each pass, so a box from one size cannot be taken for a box of the other.
        ScriptedHost host;
        FakeSettings settings;
        RecordingOutputWindow out;
        TempDir dir;
        SizedProgram c(&host, &settings, bytes);
        EXPECT_TRUE(
            c.CompileSource(dir.Folder(), "main.txt", dir.Folder(), "main.obj", nullptr, &out));
        EXPECT_EQ(c.gObjectLines.back().Address(), std::to_string(bytes));
        // back() on an empty vector is undefined, so the emptiness test has to come first.
        const bool warned = !host.Boxes.empty() && host.Boxes.back().rfind("Caution.", 0) == 0;
        EXPECT_EQ(warned, bytes > 21000) << bytes;
    }
}

}  // namespace
}  // namespace qarn::test
