// Built-in function generators: each function's instructions, the byte or word forms chosen by
// the target's or the argument's type, and the refused arguments.
#include "codegen/FunctionGenerators.h"

#include <gtest/gtest.h>

#include "GeneratorTestKit.h"

namespace qarn::test {
namespace {

using Lines = std::vector<std::string>;
using Generator = LineGenerator;

// One generator call with its expected result. A refused row has no instructions and one message
// code; an accepted row has instructions and no code.
struct FunctionCase {
    const char* Name;
    Generator Generate;
    // The rows leave the call element out, and CallLine inserts it behind the target.
    std::vector<LineElement> Elements;  // target first, then the call and its arguments
    Lines Expected;
    Lines Codes;
};

// Every row assigns to the same t, so only its type and the arguments decide which form is
// generated.
LineElement Target(int Type)
{
    return Var("t", Type, euOutput);
}

// The comment of every instruction is the line's text, "x = f()".
std::vector<FunctionCase> Cases()
{
    const LineElement byteVar = Var("b", etByte);
    const LineElement wordVar = Var("w", etWord);
    // Byte and boolean share a form, as do word and data pointer: Pop is 24 or 26, ReadData 16 or
    // 18. A data table as target is refused. An argument shown as name=value is placed in the
    // instruction as a number or letter instead of an address. The joystick number is not an
    // argument at all: 1 selects operation code 27 and 2 selects 28, so it must be a literal or
    // constant. A variable gives E52 and the number 3 gives E53. Where a function and its second
    // version share an operation code, they swap t and %SysTemp, which takes the unwanted result.
    return {
        {"ReadBattery", GenerateReadBattery, {Target(etByte)}, {"|9|t|;x = f()"}, {}},
        {"SetDataPointerPutsThePointerFirst",
         GenerateSetDataPointer,
         {Target(etDataPointer), Var("Program_Tab", etDataTable)},
         {"|15|t Program_Tab|;x = f()"},
         {}},
        {"PopByte", GeneratePop, {Target(etByte)}, {"|24|t|;x = f()"}, {}},
        {"PopBoolean", GeneratePop, {Target(etBoolean)}, {"|24|t|;x = f()"}, {}},
        {"PopWord", GeneratePop, {Target(etWord)}, {"|26|t|;x = f()"}, {}},
        {"PopDataPointer", GeneratePop, {Target(etDataPointer)}, {"|26|t|;x = f()"}, {}},
        {"PopDataTable", GeneratePop, {Target(etDataTable)}, {}, {"E24"}},
        {"JoystickTwo",
         GenerateReadJoystick,
         {Target(etByte), Lit("B_2", 2, etByte), Lit("B_X", "X", etByte)},
         {"|28|B_X=X %SysTemp t|;x = f()"},
         {}},
        {"JoystickOneByNamedConstant",
         GenerateReadJoystick,
         {Target(etByte), Const("B_1", 1, etByte), Lit("B_Y", "Y", etByte)},
         {"|27|B_Y=Y %SysTemp t|;x = f()"},
         {}},
        {"Joystick2TargetSecond",
         GenerateReadJoystick2,
         {Target(etByte), Lit("B_2", 2, etByte), Lit("B_X", "X", etByte)},
         {"|28|B_X=X t %SysTemp|;x = f()"},
         {}},
        {"JoystickFromVariable",
         GenerateReadJoystick,
         {Target(etByte), byteVar, Lit("B_X", "X", etByte)},
         {},
         {"E52"}},
        {"JoystickThree",
         GenerateReadJoystick2,
         {Target(etByte), Lit("B_3", 3, etByte), Lit("B_X", "X", etByte)},
         {},
         {"E53"}},
        {"DigitalInputListedByValue",
         GenerateReadDigitalInput,
         {Target(etByte), Lit("B_3", 3, etByte)},
         {"|31|3=3 t|;x = f()"},
         {}},
        {"AnalogInput",
         GenerateReadAnalogInput,
         {Target(etByte), Lit("B_3", 3, etByte)},
         {"|32|B_3=3 t|;x = f()"},
         {}},
        {"TimedInputTargetFirst",
         GenerateReadTimedInput,
         {Target(etByte), Lit("B_2", 2, etByte)},
         {"|33|B_2=2 t %SysTemp|;x = f()"},
         {}},
        {"TimedInput2TargetSecond",
         GenerateReadTimedInput2,
         {Target(etByte), Lit("B_2", 2, etByte)},
         {"|33|B_2=2 %SysTemp t|;x = f()"},
         {}},
        {"ProgramNumber", GenerateGetProgramNumber, {Target(etByte)}, {"|34|t|;x = f()"}, {}},
        {"Button",
         GenerateReadButton,
         {Target(etByte), Lit("B_6", 6, etByte)},
         {"|35|B_6=6 t|;x = f()"},
         {}},
        {"PulseCountDigital",
         GenerateReadPulseCountDigital,
         {Target(etByte), Const("B_4", 4, etByte)},
         {"|36|B_4=4 t|;x = f()"},
         {}},
        {"PulseCountTimed",
         GenerateReadPulseCountTimed,
         {Target(etByte), Lit("B_1", 1, etByte)},
         {"|37|B_1=1 t|;x = f()"},
         {}},
        {"ConvertWord",
         GenerateConvertWord,
         {Target(etByte), wordVar},
         {"|43|w %SysTemp t|;x = f()"},
         {}},
        {"ConvertWord2OtherResult",
         GenerateConvertWord2,
         {Target(etByte), wordVar},
         {"|43|w t %SysTemp|;x = f()"},
         {}},
        {"ConvertByte", GenerateConvertByte, {Target(etWord), byteVar}, {"|42|b t|;x = f()"}, {}},
        {"RandomizeByte", GenerateRandomizeByte, {Target(etByte)}, {"|59|t|;x = f()"}, {}},
        {"ComplementCopiesThenComplements",
         GenerateComplementByte,
         {Target(etByte), byteVar},
         {"|11|b t|;", "|60|t|;x = f()"},
         {}},
        {"ClockTicks", GenerateGetClockTicks, {Target(etWord)}, {"|67|t|;x = f()"}, {}},
        {"NotOfByte",
         GenerateNot,
         {Target(etBoolean), byteVar},
         {"|11|b t|;Start of NOT code for Byte", "|60|t|;x = f()"},
         {}},
        {"NotOfBoolean",
         GenerateNot,
         {Target(etBoolean), Var("f", etBoolean)},
         {"|11|f t|;Start of NOT code for Byte", "|60|t|;x = f()"},
         {}},
        // A word's NOT moves one byte into a one-byte target, two only into a word.
        {"NotOfWordIntoBoolean",
         GenerateNot,
         {Target(etBoolean), wordVar},
         {"|43|w %SysTemp %SysTemp2|;Start of NOT Code for Word", "|60|%SysTemp|;",
          "|60|%SysTemp2|;", "|11|%SysTemp t|;x = f()"},
         {}},
        {"NotOfWordIntoByte",
         GenerateNot,
         {Target(etByte), wordVar},
         {"|43|w %SysTemp %SysTemp2|;Start of NOT Code for Word", "|60|%SysTemp|;",
          "|60|%SysTemp2|;", "|11|%SysTemp t|;x = f()"},
         {}},
        {"NotOfWordIntoWord",
         GenerateNot,
         {Target(etWord), wordVar},
         {"|43|w %SysTemp %SysTemp2|;Start of NOT Code for Word", "|60|%SysTemp|;",
          "|60|%SysTemp2|;", "|12|%SysTemp t|;x = f()"},
         {}},
        {"NotOfDataPointer",
         GenerateNot,
         {Target(etBoolean), Var("p", etDataPointer)},
         {},
         {"E24"}},
        {"NotOfDataTable", GenerateNot, {Target(etBoolean), Var("Tab", etDataTable)}, {}, {"E24"}},
        {"ReadDataByte",
         GenerateReadData,
         {Target(etByte), Var("p", etDataPointer)},
         {"|16|p t|;x = f()"},
         {}},
        {"ReadDataBoolean",
         GenerateReadData,
         {Target(etBoolean), Var("p", etDataPointer)},
         {"|16|p t|;x = f()"},
         {}},
        {"ReadDataWord",
         GenerateReadData,
         {Target(etWord), Var("p", etDataPointer)},
         {"|18|p t|;x = f()"},
         {}},
        {"ReadDataPointer",
         GenerateReadData,
         {Target(etDataPointer), Var("p", etDataPointer)},
         {"|18|p t|;x = f()"},
         {}},
        {"ReadDataIntoTable",
         GenerateReadData,
         {Target(etDataTable), Var("p", etDataPointer)},
         {},
         {"E56"}},
    };
}

class FunctionTest : public GeneratorTest {
protected:
    // Turns a row into a source line. The target has to be the first element, because the call is
    // inserted right behind whatever comes first.
    SourceLine& CallLine(const std::vector<LineElement>& Elements)
    {
        // The number follows from how many lines the program already holds, so rows run one after
        // another in a single test do not reuse one.
        SourceLine& line = LineAt(static_cast<int>(Env.C.gSourceLines.size()) + 1, "x = f()", "F1",
                                  lpCallAssignment);
        bool first = true;
        for (const LineElement& e : Elements) {
            line.AddElement(e);
            if (first) line.AddElement(CallOf("f"));  // the call element follows the target
            first = false;
        }
        return line;
    }
};

TEST_F(FunctionTest, EveryFunctionAndForm)
{
    // The loop keeps the returned table alive to its end, so the row references stay valid.
    for (const FunctionCase& row : Cases()) {
        // Puts the row's name into a failure report, since all rows fail at the same source
        // position.
        SCOPED_TRACE(row.Name);
        // Messages and events pile up in the shared environment. Without this, the code of a
        // refused row would also be counted against the row after it.
        Env.Output.Messages.clear();
        Env.Output.Events.clear();
        SourceLine& line = CallLine(row.Elements);
        // The generator must run before the codes are compared, because it is what reports them.
        EXPECT_EQ(Describe(Collect(row.Generate, Env.C, line)), row.Expected);
        EXPECT_EQ(Codes(), row.Codes);
    }
}

TEST_F(FunctionTest, RefusalsNameTheOffendingElement)
{
    // A refusal is checked here by its full text, where the table above compares only the code.
    struct Refusal {
        Generator Generate;
        std::vector<LineElement> Elements;
        std::string Message;
    };
    // The text holds the code, then the element, then the message. A variable appears by name
    // alone, as in t or b, while a literal also shows its value, as in B_3 = 3. The E56 row
    // expects no element in its text.
    const Refusal refusals[] = {
        {GeneratePop, {Target(etDataTable)}, "E24: t - message E24"},
        {GenerateReadJoystick,
         {Target(etByte), Var("b", etByte), Lit("B_X", "X", etByte)},
         "E52: b - message E52"},
        {GenerateReadJoystick,
         {Target(etByte), Lit("B_3", 3, etByte), Lit("B_X", "X", etByte)},
         "E53: B_3 = 3 - message E53"},
        {GenerateNot, {Target(etBoolean), Var("p", etDataPointer)}, "E24: p - message E24"},
        {GenerateReadData, {Target(etDataTable), Var("p", etDataPointer)}, "E56: message E56"},
    };
    for (const Refusal& r : refusals) {
        Env.Output.Messages.clear();
        EXPECT_TRUE(Collect(r.Generate, Env.C, CallLine(r.Elements)).empty());
        // Exactly one message is required, and the test stops otherwise, as the next line reads
        // the first entry.
        ASSERT_EQ(Env.Output.Messages.size(), 1u);
        EXPECT_EQ(Env.Output.Messages[0].Message, r.Message);
    }
}

TEST_F(FunctionTest, InputNumberIsEmittedAsItsValue)
{
    // B_3 is a literal whose value 3 must end up in the code, not the address of a stored
    // constant.
    ObjectLines code =
        Collect(GenerateReadAnalogInput, Env.C, CallLine({Target(etByte), Lit("B_3", 3, etByte)}));
    ASSERT_EQ(code.size(), 1u);
    code[0].setArg2("300");  // the target's address after label resolution
    // 32 is the operation code and 3 the input number. The address 300 is written high byte first:
    // 1 * 256 + 44.
    EXPECT_EQ(code[0].ObjectCodeLine(), "32,3,1,44");
    // One byte of operation code, one for the input number and two for the target's address.
    EXPECT_EQ(code[0].ByteCount(), 4);
}

TEST_F(FunctionTest, JoystickAxisLetterIsEmittedAsItsCode)
{
    ObjectLines code =
        Collect(GenerateReadJoystick, Env.C,
                CallLine({Target(etByte), Lit("B_1", 1, etByte), Lit("B_Y", "Y", etByte)}));
    ASSERT_EQ(code.size(), 1u);
    // Joystick 1 selects 27, and 89 is the character code of Y. The four zeros are the addresses
    // of %SysTemp and t, which this test leaves unresolved.
    EXPECT_EQ(code[0].ObjectCodeLine(), "27,89,0,0,0,0");
    // Operation code and axis letter take one byte each, the two addresses two bytes each.
    EXPECT_EQ(code[0].ByteCount(), 6);
}

// Checks the lengths of the pair, on which the position of any code placed behind it depends.
TEST_F(FunctionTest, ComplementIsAFiveThenAThreeByteInstruction)
{
    ObjectLines code =
        Collect(GenerateComplementByte, Env.C, CallLine({Target(etByte), Var("b", etByte)}));
    ASSERT_EQ(code.size(), 2u);
    // The copy holds an operation code and two addresses, 1 + 2 + 2 bytes.
    EXPECT_EQ(code[0].ByteCount(), 5);
    // The complement changes the target in place and needs just one address, 1 + 2 bytes.
    EXPECT_EQ(code[1].ByteCount(), 3);
}

}  // namespace
}  // namespace qarn::test
