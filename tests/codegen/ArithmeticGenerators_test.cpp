// Assignments and arithmetic: the copy by target type with its refusals, every operator in its
// byte and word form, division and remainder through the scratch words.
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

// The element that receives the result; its type is what the tables below vary to choose between
// byte form, word form and refusal.
LineElement Target(int Type, const std::string& Name)
{
    return Element(ecVariable, Type, euOutput, Name);
}
LineElement In(int Class, int Type, const std::string& Name)
{
    return Element(Class, Type, euInput, Name, Name);
}

// One assignment: the target's type, the source element, the single instruction expected and the
// message codes. An empty Codes means that nothing may be reported.
struct AssignCase {
    int TargetType;
    LineElement Source;
    std::string Expected;
    std::vector<std::string> Codes;
};

class ArithmeticTest : public BackEndTest {};

TEST_F(ArithmeticTest, PlainAssignmentByTargetType)
{
    // In the listing, 11 or 12 is the operation code and the four zeros are two addresses of two
    // bytes each, not yet resolved. Byte and boolean mix freely, while a byte target refuses a
    // word variable and a word target a byte variable, both with E24. The word constant W_TOP is
    // still accepted for a byte target. Pointers and tables give E35. A refused line still yields
    // one NOP, and the untyped target yields the NOP without any message.
    const std::vector<AssignCase> cases = {
        {etByte, In(ecLiteral, etByte, "B_5"), "MOVE BYTE B_5,T =11,0,0,0,0 ;t = s", {}},
        {etByte, In(ecNamedConstant, etWord, "W_TOP"), "MOVE BYTE W_TOP,T =11,0,0,0,0 ;t = s", {}},
        {etByte, In(ecVariable, etByte, "S"), "MOVE BYTE S,T =11,0,0,0,0 ;t = s", {}},
        {etByte, In(ecVariable, etBoolean, "S"), "MOVE BYTE S,T =11,0,0,0,0 ;t = s", {}},
        {etBoolean, In(ecVariable, etBoolean, "S"), "MOVE BYTE S,T =11,0,0,0,0 ;t = s", {}},
        {etBoolean, In(ecVariable, etByte, "S"), "MOVE BYTE S,T =11,0,0,0,0 ;t = s", {}},
        {etBoolean, In(ecVariable, etWord, "S"), "NOP =0 ", {"E24"}},
        {etByte, In(ecVariable, etWord, "S"), "NOP =0 ", {"E24"}},
        {etWord, In(ecLiteral, etWord, "W_300"), "MOVE WORD W_300,T =12,0,0,0,0 ;t = s", {}},
        {etWord, In(ecVariable, etWord, "S"), "MOVE WORD S,T =12,0,0,0,0 ;t = s", {}},
        {etWord, In(ecVariable, etByte, "S"), "NOP =0 ", {"E24"}},
        {etDataPointer, In(ecVariable, etDataPointer, "S"), "NOP =0 ", {"E35"}},
        {etDataTable, In(ecVariable, etDataTable, "S"), "NOP =0 ", {"E35"}},
        {etUntyped, In(ecVariable, etWord, "S"), "NOP =0 ", {}},
    };
    for (const AssignCase& c : cases) {
        // The cases share one message list, so it is emptied to keep a refusal from showing up in
        // the next case.
        Env.Output.Messages.clear();
        SourceLine& line =
            Line(tkEquals, "t = s", {Target(c.TargetType, "T"), c.Source}, lpAssignment);
        EXPECT_EQ(Describe(line.GenerateObjectLines()), std::vector<std::string>{c.Expected})
            << c.TargetType << " " << c.Source.ElementType;
        EXPECT_EQ(Codes(), c.Codes);
    }
}

// Generating has a side effect on the line: the output element itself takes the source's type,
// here word. That is why the element is looked up again afterwards with etAnyType.
TEST_F(ArithmeticTest, UntypedTargetTakesTheSourceType)
{
    SourceLine& line = Line(tkEquals, "t = s",
                            {Target(etUntyped, "T"), In(ecVariable, etWord, "S")}, lpAssignment);
    line.GenerateObjectLines();
    EXPECT_EQ(line.GetElement(ecVariable, euOutput, etAnyType).ElementType, etWord);
}

struct MathCase {
    const char* Token;
    int TargetType;
    std::vector<std::string> Expected;
};

TEST_F(ArithmeticTest, OperatorsInByteAndWordForm)
{
    // Byte and boolean targets share the byte form, word and data pointer the word form: ADD is 54
    // or 62. MULTIPLY BYTE is expected even for a word target. DIVIDE works in place on two
    // operands, so both are first copied to the scratch words, which keeps X and Y unchanged. With
    // X = 17 and Y = 5, %SysTemp ends as 3 and %SysTemp2 as 2; division copies the first to T,
    // remainder the second.
    const std::vector<MathCase> cases = {
        {tkAdd, etByte, {"ADD BYTE X,Y,T =54,0,0,0,0,0,0 ;t = x op y"}},
        {tkAdd, etBoolean, {"ADD BYTE X,Y,T =54,0,0,0,0,0,0 ;t = x op y"}},
        {tkAdd, etWord, {"ADD WORD X,Y,T =62,0,0,0,0,0,0 ;t = x op y"}},
        {tkAdd, etDataPointer, {"ADD WORD X,Y,T =62,0,0,0,0,0,0 ;t = x op y"}},
        {tkSubtract, etByte, {"SUBTRACT BYTE X,Y,T =55,0,0,0,0,0,0 ;t = x op y"}},
        {tkSubtract, etWord, {"SUBTRACT WORD X,Y,T =63,0,0,0,0,0,0 ;t = x op y"}},
        {tkMultiply, etWord, {"MULTIPLY BYTE X,Y,T =58,0,0,0,0,0,0 ;t = x op y"}},
        {tkLogicalAnd, etByte, {"LOGICAL AND X,Y,T =95,0,0,0,0,0,0 ;t = x op y"}},
        {tkLogicalOr, etWord, {"LOGICAL OR X,Y,T =96,0,0,0,0,0,0 ;t = x op y"}},
        {"m3",
         etByte,
         {"MOVE BYTE X,%SysTemp =11,0,0,0,0 ;Prep for Divide Byte",
          "MOVE BYTE Y,%SysTemp2 =11,0,0,0,0 ;Prep for Divide Byte",
          "DIVIDE BYTE %SysTemp,%SysTemp2 =46,0,0,0,0 ;t = x op y",
          "MOVE BYTE %SysTemp,T =11,0,0,0,0 ;Cleanup after Divide Byte"}},
        {tkDivide,
         etWord,
         {"MOVE WORD X,%SysTemp =12,0,0,0,0 ;Prep for Divide Word",
          "MOVE WORD Y,%SysTemp2 =12,0,0,0,0 ;Prep for Divide Word",
          "DIVIDE WORD %SysTemp,%SysTemp2 =47,0,0,0,0 ;t = x op y",
          "MOVE WORD %SysTemp,T =12,0,0,0,0 ;Cleanup after Divide Word"}},
        {tkRemainder,
         etBoolean,
         {"MOVE BYTE X,%SysTemp =11,0,0,0,0 ;Prep for Mod Byte",
          "MOVE BYTE Y,%SysTemp2 =11,0,0,0,0 ;Prep for Mod Byte",
          "DIVIDE BYTE %SysTemp,%SysTemp2 =46,0,0,0,0 ;t = x op y",
          "MOVE BYTE %SysTemp2,T =11,0,0,0,0 ;Cleanup after Mod Byte"}},
        {tkRemainder,
         etWord,
         {"MOVE WORD X,%SysTemp =12,0,0,0,0 ;Prep for Mod Word",
          "MOVE WORD Y,%SysTemp2 =12,0,0,0,0 ;Prep for Mod Word",
          "DIVIDE WORD %SysTemp,%SysTemp2 =47,0,0,0,0 ;t = x op y",
          "MOVE WORD %SysTemp2,T =12,0,0,0,0 ;Cleanup after Mod Word"}},
    };
    for (const MathCase& c : cases) {
        // Both operands get the target's type, so these rows test no mixed sizes.
        SourceLine& line = Line(c.Token, "t = x op y",
                                {Target(c.TargetType, "T"), In(ecVariable, c.TargetType, "X"),
                                 In(ecVariable, c.TargetType, "Y")},
                                lpAssignment);
        EXPECT_EQ(Describe(line.GenerateObjectLines()), c.Expected)
            << c.Token << " " << c.TargetType;
    }
    // Nothing empties the messages inside the loop, so this one check covers all the rows.
    EXPECT_TRUE(Codes().empty());
}

}  // namespace
}  // namespace qarn::test
