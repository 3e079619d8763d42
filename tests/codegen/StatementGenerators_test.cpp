// Fixed-opcode statements through the generator dispatch: opcode, listed arguments, emitted
// bytes and comment of each, the byte or word form by operand type, and their refusals.
#include "compiler/Symbol.h"
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

// Builds single source lines by hand, runs their generators and compares the object lines,
// rendered as text, and the error codes with what each case expects. A case gives a token and its
// operands; Generate() makes a line of them with the comment "T", and Describe() shows each result
// as mnemonic, operands, "=" and emitted bytes. Messages gather in the shared environment, so the
// table loop empties them for each row, while the refusal test lets two add up.
struct StatementCase {
    const char* Token;
    std::vector<LineElement> Elements;
    std::vector<std::string> Expected;  // Describe() of each object line, comment ";T"
    std::vector<std::string> Codes;
};

// Sets no value, so a generator has just the name to list; the address bytes in the expected texts
// are 0,0.
LineElement Var(int Type, const std::string& Name)
{
    return Element(ecVariable, Type, euInput, Name);
}
// Lit("2") is named B_2 and has the value 2, so the expected text shows which of the two a
// generator lists: SET MOTOR prints 2, CALIBRATE JOYSTICK prints B_2.
LineElement Lit(const std::string& Value)
{
    return Element(ecLiteral, etUntyped, euInput, "B_" + Value, Value);
}

class StatementTest : public BackEndTest {
protected:
    // Reads just Token and Elements; comparing Expected and Codes is left to the caller, so the
    // refusal test can leave both empty.
    ObjectLines Generate(const StatementCase& Case)
    {
        SourceLine& line = Line(Case.Token, "T", Case.Elements);
        return line.GenerateObjectLines();
    }
};

TEST_F(StatementTest, Table)
{
    const LineElement speed = Var(etByte, "Program_Speed");
    // The operand's type picks the opcode: INCREMENT is 56 for a byte and 64 for a word. A Boolean
    // takes the byte form and a data pointer the word form; a data table has neither, so it yields
    // no object line and E24 or E39. In SET MOTOR 2,B the bytes are 21, 2, 66 (the ASCII code of
    // B) and two for the address. SET LEDS turns one statement into two object lines.
    const std::vector<StatementCase> cases = {
        {tkEmergencyStop, {}, {"EMERGENCY STOP =1 ;T"}, {}},
        {tkPowerOff, {}, {"POWER OFF =2 ;T"}, {}},
        {tkEscape, {}, {"ESCAPE =3 ;T"}, {}},
        {tkDisableEvents, {}, {"DISABLE EVENTS =6 ;T"}, {}},
        {tkEnableEvents, {}, {"ENABLE EVENTS =7 ;T"}, {}},
        {tkStopMotors, {}, {"STOP MOTORS =20 ;T"}, {}},
        {tkDeferEvents, {}, {"DEFER EVENTS =22 ;T"}, {}},
        // Data writes and pushes by the operand's size.
        {tkWriteData,
         {Var(etDataPointer, "P"), Var(etBoolean, "F")},
         {"WRITE DATA BYTE P,F =17,0,0,0,0 ;T"},
         {}},
        {tkWriteData,
         {Var(etDataPointer, "P"), Var(etDataPointer, "Q")},
         {"WRITE DATA WORD P,Q =19,0,0,0,0 ;T"},
         {}},
        {tkWriteData, {Var(etDataPointer, "P"), Var(etDataTable, "Tab")}, {}, {"E24"}},
        {tkPush, {Var(etBoolean, "F")}, {"PUSH BYTE F =23,0,0 ;T"}, {}},
        {tkPush, {Var(etDataPointer, "P")}, {"PUSH WORD P =25,0,0 ;T"}, {}},
        {tkPush, {Var(etDataTable, "Tab")}, {}, {"E24"}},
        {tkIncrement, {speed}, {"INCREMENT BYTE Program_Speed =56,0,0 ;T"}, {}},
        {tkIncrement, {Var(etWord, "W")}, {"INCREMENT WORD W =64,0,0 ;T"}, {}},
        {tkIncrement, {Var(etDataTable, "Tab")}, {}, {"E39"}},
        {tkDecrement, {Var(etBoolean, "F")}, {"DECREMENT BYTE F =57,0,0 ;T"}, {}},
        {tkDecrement, {Var(etDataPointer, "P")}, {"DECREMENT WORD P =65,0,0 ;T"}, {}},
        {tkDecrement, {Var(etDataTable, "Tab")}, {}, {"E39"}},
        // Byte arguments: listed as written, emitted as values (a letter as its code).
        {tkSetMotor,
         {Lit("2"), Lit("B"), speed},
         {"SET MOTOR 2,B,Program_Speed =21,2,66,0,0 ;T"},
         {}},
        {tkSetServo,
         {Lit("1"), Lit("90"), speed},
         {"SET SERVO 1,90,Program_Speed =40,1,90,0,0 ;T"},
         {}},
        {tkSetServoPercent,
         {Lit("2"), Lit("50"), speed},
         {"SET SERVO PERCENT 2,50,Program_Speed =41,2,50,0,0 ;T"},
         {}},
        {tkCalibrateJoystick,
         {Lit("1"), Lit("2"), speed},
         {"CALIBRATE JOYSTICK B_1,B_2,Program_Speed =29,1,2,0,0 ;T"},
         {}},
        {tkPlaySound, {Lit("3"), Lit("10")}, {"PLAY SOUND 3,10 =48,3,10 ;T"}, {}},
        {tkSetActionPort, {Lit("1"), Lit("0")}, {"SET ACTION PORT B_1,0 =30,1,0 ;T"}, {}},
        {tkSetActionPort, {speed, Lit("0")}, {}, {"E24"}},
        {tkSetActionPort, {Lit("1"), speed}, {}, {"E24"}},
        {tkRaiseEvent, {Lit("5")}, {"RAISE EVENT B_5 =74,5 ;T"}, {}},
        // One address argument.
        {tkDisplayHex, {speed}, {"DISPLAY HEX Program_Speed =38,0,0 ;T"}, {}},
        {tkDisplayNumber, {Lit("7")}, {"DISPLAY NUMBER B_7 =39,0,0 ;T"}, {}},
        {tkPlayTune, {Var(etDataTable, "Program_Tune")}, {"PLAY TUNE Program_Tune =49,0,0 ;T"}, {}},
        {tkWaitForTime, {Var(etWord, "W")}, {"WAIT FOR TIME W =70,0,0 ;T"}, {}},
        {tkRemoveEventWatch, {Lit("3")}, {"REMOVE EVENT WATCH B_3 =73,0,0 ;T"}, {}},
        {tkSetLeds,
         {speed, Lit("1")},
         {"SET LEFT LED Program_Speed =44,0,0 ;T", "SET RIGHT LED B_1 =45,0,0 ;T"},
         {}},
        // Event watches name a handler.
        {tkSetEventWatch,
         {Lit("2"), Element(ecEventHandler, etUntyped, euInput, "OnBump")},
         {"SET EVENT WATCH B_2,OnBump =72,2,0,0 ;T"},
         {}},
        {tkSetEventWatch, {Lit("2"), Element(ecRoutine, etUntyped, euInput, "Drive")}, {}, {"E57"}},
        {tkSetEventWatch, {Lit("2")}, {}, {"E31"}},
    };
    for (const StatementCase& c : cases) {
        // Otherwise the E24 of one row would still be in the list when the next row compares its
        // codes.
        Env.Output.Messages.clear();
        const ObjectLines lines = Generate(c);
        EXPECT_EQ(Describe(lines), c.Expected) << c.Token;
        EXPECT_EQ(Codes(), c.Codes) << c.Token;
    }
}

TEST_F(StatementTest, RefusalsNameTheOperand)
{
    Generate({tkSetActionPort, {Var(etByte, "Program_Port"), Lit("1")}, {}, {}});
    Generate(
        {tkSetEventWatch, {Lit("2"), Element(ecRoutine, etUntyped, euInput, "Drive")}, {}, {}});
    // Ends the test on a wrong count, since the next lines index both messages.
    ASSERT_EQ(Env.Output.Messages.size(), 2u);
    EXPECT_EQ(Env.Output.Messages[0].Message, "E24: Program_Port - message E24");
    EXPECT_EQ(Env.Output.Messages[1].Message, "E57: Drive - message E57");
}

// Without operands the statement still emits opcode 48, with B_Silence for both arguments.
// Generating the line is what enters that constant in Program's scope, so the lookup has to come
// after GenerateObjectLines().
TEST_F(StatementTest, DefaultSoundRegistersItsConstant)
{
    SourceLine& line = Line(tkPlaySoundZero, "BEEP");
    EXPECT_EQ(Describe(line.GenerateObjectLines()),
              std::vector<std::string>{"PLAY SOUND B_Silence,B_Silence =48,0,0 ;BEEP"});
    const Symbol* sym = C.Symbols.FindSymbol("B_Silence", "Program");
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(SafeCStr(sym->DefaultValue()), "0");
}

}  // namespace
}  // namespace qarn::test
