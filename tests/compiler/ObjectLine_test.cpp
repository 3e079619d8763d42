// The object-code model: the opcode table's lengths and names, argument formatting, the
// object-file text of instruction and data lines, and the argument checks of CreateObjectLine.
#include <set>
#include <stdexcept>

#include "compiler/OpCodes.h"
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

// The instruction lengths as the controller counts them, by opcode.
TEST(OpCodeTable, EveryOpcodeHasItsLength)
{
    const std::set<int> one = {0,  1,  2,  3,  4,  5,  6,  7,  8,  20, 22, 52,
                               75, 10, 92, 93, 94, 97, 98, 99, 68, 69, 71};
    const std::set<int> two = {74};
    const std::set<int> three = {9,  13, 14, 23, 24, 25, 26, 34, 38, 39, 44, 45, 49, 51, 53,
                                 56, 57, 59, 60, 61, 64, 65, 66, 67, 70, 73, 76, 77, 30, 48};
    const std::set<int> four = {31, 32, 35, 36, 37, 72};
    const std::set<int> five = {11, 12, 15, 16, 17, 18, 19, 42, 46, 47, 50, 78, 79, 21, 29, 40, 41};
    const std::set<int> six = {27, 28, 33};
    for (int op = 0; op <= kLastOpCode; ++op) {
        int expected = 7;
        if (one.count(op))
            expected = 1;
        else if (two.count(op))
            expected = 2;
        else if (three.count(op))
            expected = 3;
        else if (four.count(op))
            expected = 4;
        else if (five.count(op))
            expected = 5;
        else if (six.count(op))
            expected = 6;
        int length = 1;
        for (eArgType k : GetOpCodeInfo(op).ArgKinds) length += ArgTypeSize(k);
        EXPECT_EQ(length, expected) << "opcode " << op;
    }
}

TEST(OpCodeTable, NamesAndReservedNumbers)
{
    EXPECT_EQ(GetOpcodeName(0), "NOP");
    EXPECT_EQ(GetOpcodeName(53), "JUMP");
    EXPECT_EQ(GetOpcodeName(100), "SET MOTOR FROM VARS");
    EXPECT_EQ(GetOpcodeName(85).size(), 29u);
    EXPECT_EQ(GetOpcodeName(91).size(), 29u);
    for (int op : {10, 92, 93, 94, 97, 98, 99}) EXPECT_EQ(GetOpcodeName(op), "Reserved");
    EXPECT_THROW(GetOpcodeName(101), std::out_of_range);
    EXPECT_THROW(GetOpcodeName(-1), std::out_of_range);
}

struct FormatCase {
    std::string Text;
    int Kind;
    std::string Expected;
};

TEST(FormatArg, Table)
{
    const FormatCase cases[] = {
        {"", atAddress, "0,0"},     {"17", atAddress, "0,17"},
        {"300", atAddress, "1,44"}, {"65535", atAddress, "255,255"},
        {"", atByte, "0"},          {"300", atByte, "300"},
        {"7", atByte, "7"},         {"A", atByte, "65"},
        {"AB", atByte, "65"},       {"A", atWord, "65"},
        {"AB", atWord, "65,66"},    {"2.5", atByte, "2"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatArg(c.Text, c.Kind), c.Expected) << c.Text << " kind " << c.Kind;
}

class ObjectLineTest : public BackEndTest {};

TEST_F(ObjectLineTest, InstructionTexts)
{
    SourceLine& src = Line(tkCall, "x");
    ObjectLine jump;
    jump.CreateObjectLine(C, opJump, src, "go", {"Target"});
    jump.setArg1("17");
    EXPECT_EQ(jump.ObjectCodeLine(), "53,0,17");
    EXPECT_EQ(jump.ByteCount(), 3);
    EXPECT_EQ(jump.Comment(), ";go");
    EXPECT_EQ(jump.SourceLineNo(), src.LineNumber);
    EXPECT_EQ(jump.ParentName(), "Program");

    ObjectLine motor;
    motor.CreateObjectLine(C, opSetMotor, src, "", {"1", "100", "Program_Speed"});
    motor.setArg1("1");
    motor.setArg2("100");
    motor.setArg3("300");
    EXPECT_EQ(motor.ObjectCodeLine(), "21,1,100,1,44");
    EXPECT_EQ(motor.ByteCount(), 5);

    ObjectLine ret;
    ret.CreateObjectLine(C, opReturn, src, "Return");
    EXPECT_EQ(ret.ObjectCodeLine(), "52");
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ObjectLineTest, FreshAndDataLines)
{
    ObjectLine fresh;
    EXPECT_EQ(fresh.ObjectCodeLine(), "0");
    EXPECT_EQ(fresh.ByteCount(), 1);
    EXPECT_EQ(fresh.Comment(), "");

    ObjectLine data;
    data.CreateVariableLocation("Program_W", "0,0", 2, "Word Variable");
    EXPECT_EQ(data.ObjectCodeLine(), "0,0");
    EXPECT_EQ(data.ByteCount(), 2);
    EXPECT_EQ(data.Purpose(), olDataLocation);
    EXPECT_EQ(data.Comment(), ";Word Variable");
}

// The written text always holds the bytes that are counted, whatever the symbols hold.
TEST_F(ObjectLineTest, EveryDeclaredArgumentIsWritten)
{
    SourceLine& src = Line(tkSetMotor, "x");
    ObjectLine add;
    add.CreateObjectLine(C, opAddByte, src, "", {"a", "", ""});
    EXPECT_EQ(add.ArgCount(), 1);
    EXPECT_EQ(add.ObjectCodeLine(), "54,0,0,0,0,0,0");
    EXPECT_EQ(add.ByteCount(), 7);

    ObjectLine motor;
    motor.CreateObjectLine(C, opSetMotor, src, "", {"1", "2", "v"});
    EXPECT_EQ(motor.ObjectCodeLine(), "21,0,0,0,0");  // values never set
}

// Values and addresses are kept as numbers where they are plain ones: the text read back is
// the text that was set, and the written bytes are the same either way.
TEST_F(ObjectLineTest, ValuesAndAddressesReadBackAsSet)
{
    SourceLine& src = Line(tkCall, "x");
    ObjectLine jump;
    jump.CreateObjectLine(C, opJump, src, "go", {"Target"});
    EXPECT_EQ(jump.Address(), "");
    jump.setAddress("42");
    EXPECT_EQ(jump.Address(), "42");
    jump.setAddress(7);
    EXPECT_EQ(jump.Address(), "7");
    jump.setArg1("0017");
    EXPECT_EQ(jump.ArgValue(1), "0017");
    EXPECT_EQ(jump.ObjectCodeLine(), "53,0,17");
    jump.setArg(1, 300);
    EXPECT_EQ(jump.ArgValue(1), "300");
    EXPECT_EQ(jump.ObjectCodeLine(), "53,1,44");
    jump.setArg1("");
    EXPECT_EQ(jump.ArgValue(1), "");
    EXPECT_EQ(jump.ObjectCodeLine(), "53,0,0");
}

TEST_F(ObjectLineTest, CopiesAreEqualAndAMovedFromLineReadsAsNew)
{
    SourceLine& src = Line(tkCall, "x");
    ObjectLine jump;
    jump.CreateObjectLine(C, opJump, src, "go", {"Target"});
    jump.setLabel("Here");
    jump.setAddress(5);
    jump.setArg1("9");
    const ObjectLine copy = jump;
    EXPECT_EQ(copy.ObjectCodeLine(), "53,0,9");
    EXPECT_EQ(copy.label(), "Here");
    ObjectLine moved = std::move(jump);
    EXPECT_EQ(moved.Arg1Symbol(), "Target");
    EXPECT_EQ(moved.Address(), "5");
    EXPECT_EQ(jump.ObjectCodeLine(), "0");  // NOLINT(bugprone-use-after-move): the point here
    EXPECT_EQ(jump.label(), "");
    EXPECT_EQ(jump.Address(), "");
    EXPECT_EQ(jump.Comment(), "");
    moved = copy;
    EXPECT_EQ(moved.Comment(), ";go");
}

TEST_F(ObjectLineTest, RaiseEventTakesOneByte)
{
    SourceLine& src = Line(tkRaiseEvent, "raise 5");
    ObjectLine raise;
    raise.CreateObjectLine(C, opRaiseEvent, src, "", {"B_5"});
    raise.setArg1("5");
    EXPECT_EQ(raise.ObjectCodeLine(), "74,5");
    EXPECT_EQ(raise.ByteCount(), 2);
}

TEST_F(ObjectLineTest, WrongArgumentCountReportsE31AndStoresNothing)
{
    SourceLine& src = Line(tkSetMotor, "x");
    ObjectLine jump;
    jump.CreateObjectLine(C, opJump, src, "", {});
    EXPECT_EQ(jump.ObjectCodeLine(), "53");
    EXPECT_EQ(jump.ByteCount(), 1);
    ObjectLine nop;
    nop.CreateObjectLine(C, opNop, src, "", {"x"});
    EXPECT_EQ(nop.ArgCount(), 0);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E31", "E31"}));
}

TEST_F(ObjectLineTest, RefusedReservedAndOutOfTableOpcodes)
{
    SourceLine& src = Line(tkSetMotor, "x");
    for (int op : {opReadEeprom, opWriteEeprom, opOnErrorCall}) {
        ObjectLine l;
        l.CreateObjectLine(C, op, src, "", {"a"});
        EXPECT_EQ(l.ByteCount(), 1);
    }
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E39", "E39", "E39"}));

    ObjectLine reserved;
    reserved.CreateObjectLine(C, 92, src, "", {"a"});
    EXPECT_EQ(reserved.ObjectCodeLine(), "92");
    EXPECT_EQ(reserved.OpcodeName(), "Reserved");

    ObjectLine outside;
    outside.CreateObjectLine(C, 150, src, "", {"a"});
    EXPECT_EQ(outside.ByteCount(), 1);
    EXPECT_THROW(outside.ObjectCodeLine(), std::out_of_range);
    EXPECT_THROW(outside.OpcodeName(), std::out_of_range);
    EXPECT_EQ(Codes().size(), 3u);  // neither of the last two reports anything
}

// Values that do not fit the line's plain numbers: a word or an address keeps the low 16 bits
// it is written with, a byte value and a text read back exactly as set.
TEST_F(ObjectLineTest, LargeValuesAreWrittenAsTheyWereSet)
{
    SourceLine& src = Line(tkSetMotor, "x");
    struct Case {
        int Op;
        int Index;
        int Number;
        const char* Text;  // set instead of Number when not null
        const char* Value;
        const char* Code;
    };
    const Case cases[] = {
        {opJump, 1, 65534, nullptr, "65534", "53,255,254"},
        {opJump, 1, 65535, nullptr, "65535", "53,255,255"},
        {opJump, 1, 70000, nullptr, "4464", "53,17,112"},  // a program past 64K bytes
        {opJump, 1, 0, "70000", "70000", "53,17,112"},
        {opSetActionPort, 1, 65535, nullptr, "65535", "30,0,0"},  // no 16-bit integer
        {opSetActionPort, 2, 70000, nullptr, "70000", "30,0,0"},
        {opSetActionPort, 1, 0, "'A'", "'A'", "30,39,0"},
        {opSetActionPort, 1, 0, "-3", "-3", "30,-3,0"},
    };
    for (const Case& c : cases) {
        ObjectLine l;
        const int count = OpCodeArgCount(c.Op);
        l.CreateObjectLine(C, c.Op, src, "", std::vector<std::string>(count, "s"));
        if (c.Text)
            l.setArg(c.Index, std::string_view(c.Text));
        else
            l.setArg(c.Index, c.Number);
        EXPECT_EQ(l.ArgValue(c.Index), c.Value) << c.Number << " " << (c.Text ? c.Text : "");
        EXPECT_EQ(l.ObjectCodeLine(), c.Code) << c.Number << " " << (c.Text ? c.Text : "");
        l.setArg(c.Index, 7);  // a plain number again leaves no text behind
        EXPECT_EQ(l.ArgValue(c.Index), "7");
    }
    EXPECT_TRUE(Codes().empty());
}

// The lines of one source line share its text as their comment, and a generator's comment made
// again later in the program is the same stored text.
TEST_F(ObjectLineTest, CommentsAreSharedNotCopied)
{
    SourceLine& first = Line(tkSetMotor, "motor 1, 2, x");
    SourceLine& second = Line(tkSetMotor, "motor 3, 4, y");
    ObjectLine a, b, c, d;
    a.CreateObjectLine(C, opReturn, first, first.ParsedLine);
    b.CreateObjectLine(C, opReturn, first, "Push Byte");
    c.CreateObjectLine(C, opReturn, second, "Pop Byte");
    d.CreateObjectLine(C, opReturn, second, "Push Byte");
    EXPECT_EQ(a.Comment(), ";motor 1, 2, x");
    EXPECT_EQ(a.CommentText().data(), first.ParsedLine.data());
    EXPECT_EQ(d.Comment(), ";Push Byte");
    EXPECT_EQ(b.CommentText().data(), d.CommentText().data());
    EXPECT_EQ(c.Comment(), ";Pop Byte");

    ObjectLine plain;
    plain.CreateObjectLine(C, opReturn, first, "");
    EXPECT_TRUE(plain.HasComment());
    EXPECT_EQ(plain.Comment(), ";");
    EXPECT_FALSE(ObjectLine().HasComment());
}

// A line made again as the other kind keeps nothing of the first: no data length, no label
// unless set, the new opcode's argument kinds.
TEST_F(ObjectLineTest, ALineMadeAgainTakesTheNewKind)
{
    SourceLine& src = Line(tkSetMotor, "x");
    ObjectLine l;
    l.CreateVariableLocation("Program_W", "0,0", 2, "Word Variable");
    l.CreateObjectLine(C, opAddByte, src, "", {"a", "b", "c"});
    EXPECT_EQ(l.Purpose(), olInstruction);
    EXPECT_EQ(l.ByteCount(), 7);
    l.CreateObjectLine(C, opJump, src, "", {"t"});
    EXPECT_EQ(l.ByteCount(), 3);
    EXPECT_EQ(l.Arg2Type(), atNone);
    EXPECT_EQ(l.ArgCount(), 1);
    l.CreateVariableLocation("Program_B", "5", 1, "Byte Variable");
    EXPECT_EQ(l.Purpose(), olDataLocation);
    EXPECT_EQ(l.ByteCount(), 1);
    EXPECT_EQ(l.ObjectCodeLine(), "5");
    EXPECT_EQ(l.label(), "Program_B");
}

}  // namespace
}  // namespace qarn::test
