// Routine linkage: the main block's start with the variables' initial values, routine and
// handler entries, both returns, and calls with argument pushes, result pops and the saving of
// the called routine's own variables around a call made inside a routine.
#include "compiler/DataStorage.h"
#include "compiler/Symbol.h"
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

class RoutineTest : public BackEndTest {
protected:
    // An empty Variant as Default means that the symbol has no initial value. This differs from
    // Variant(0) and from an empty string, which are both stored as defaults. A name that is
    // already taken fails the ASSERT, which leaves only this helper and not the calling test.
    void Declare(const std::string& Name, int Type, const std::string& Parent = "Program",
                 Variant Default = Variant(), int Class = ecVariable, int DeclareLine = 0)
    {
        Symbol s;
        s.Name = Name;
        s.SymbolType = Type;
        s.SymbolClass = Class;
        s.ParentName = Parent;
        s.DeclareLineNo = DeclareLine;
        if (!Default.IsEmpty()) s.SetDefaultValue(Default);
        ASSERT_TRUE(C.Symbols.AddSymbol(C, s)) << Name;
    }

    // A routine header: parameters (name, type) in order, then the return type (0 for none).
    SourceLine& Routine(const std::string& Name, std::vector<std::pair<std::string, int>> Params,
                        int ReturnType, int Class = ecRoutine)
    {
        // Parameters appear in two forms. The header's elements carry the full name, such as
        // Drive_pa1, while the symbol is declared below as pa1 with Drive as its parent.
        std::vector<LineElement> elements;
        for (auto& [param, type] : Params)
            elements.push_back(Element(ecVariable, type, euInput, Name + "_" + param));
        // The return value is the last element, marked as output and named after the routine
        // itself. A ReturnType of 0 leaves it out.
        if (ReturnType) elements.push_back(Element(ecVariable, ReturnType, euOutput, Name));
        SourceLine& header =
            Line(Class == ecRoutine ? tkDeclareRoutine : tkDeclareEvent, "DEFINE ROUTINE " + Name,
                 elements, Class == ecRoutine ? lpDeclareRoutine : lpDeclareEvent, Name);
        // The routine's symbol records the header's line number, which ties the name used in a
        // call or a return to the header that lists its parameters.
        Declare(Name, etUntyped, "Program", Variant(), Class, header.LineNumber);
        for (auto& [param, type] : Params) Declare(param, type, Name);
        return header;
    }

    // The lines are stored only after they are generated, so a generator sees the code of the
    // lines before it but not its own. The check for a RETURN directly before END ROUTINE depends
    // on this.
    ObjectLines Generate(SourceLine& L)
    {
        ObjectLines lines = L.GenerateObjectLines();
        for (const ObjectLine& l : lines)
            C.gObjectLines.push_back(l);  // as the generate stage does
        return lines;
    }
};

// The two scratch words are cleared first, then the variables follow in the order of their
// declaration. A zero is written with CLEAR instead of a MOVE, so it needs no constant. NoValue
// and the data table Tab get no line.
TEST_F(RoutineTest, MainBlockStartSetsTheGlobalDefaults)
{
    Declare("Zero", etByte, "Program", Variant(0));
    Declare("Seven", etByte, "Program", Variant(7));
    Declare("NoValue", etByte);
    Declare("Big", etWord, "Program", Variant(300));
    Declare("WZero", etWord, "Program", Variant(0));
    Declare("Yes", etBoolean, "Program", Variant(255));
    Declare("Nope", etBoolean, "Program", Variant(0));
    Declare("Tab", etDataTable, "Program", Variant(std::string("1,2")));
    Declare("Half", etByte, "Program", Variant(std::string("1.5")));
    // This variable belongs to the routine Drive, so the main block must not set it. It is missing
    // from the expected lines.
    Declare("Local", etByte, "Drive", Variant(9));
    SourceLine& main = Line(tkMainBlockStart, "MAIN", {}, lpBlockStart);
    EXPECT_EQ(Describe(Generate(main)),
              (std::vector<std::string>{
                  "Main: NOP =0 ;Main",
                  "CLEAR WORD %SysTemp =66,0,0 ;Defaulting %SysTemp",
                  "CLEAR WORD %SysTemp2 =66,0,0 ;Defaulting %SysTemp2",
                  "CLEAR BYTE Program_Zero =61,0,0 ;Defaulting Zero",
                  "MOVE BYTE B_7,Program_Seven =11,0,0,0,0 ;Defaulting Seven",
                  "MOVE WORD W_300,Program_Big =12,0,0,0,0 ;Defaulting Big",
                  "CLEAR WORD Program_WZero =66,0,0 ;Defaulting WZero",
                  "SET FLAG TRUE Program_Yes =76,0,0 ;Defaulting Yes",
                  "SET FLAG FALSE Program_Nope =77,0,0 ;Defaulting Nope",
                  "MOVE BYTE B_1.5,Program_Half =11,0,0,0,0 ;Defaulting Half",
              }));
    EXPECT_TRUE(Codes().empty());
    // The constants the moves read exist, and a fraction is stored rounded.
    std::vector<std::string> data = Describe(AllocateDataStorage(C));
    // The storage is allocated after generation, because the constants are expected to be there
    // once the moves have asked for them. The name B_1.5 keeps the declared text while its data
    // byte is 2.
    EXPECT_NE(std::find(data.begin(), data.end(), "B_7: DATA 7 ; Byte Constant (7)"), data.end());
    EXPECT_NE(std::find(data.begin(), data.end(), "W_300: DATA 1,44 ; Word Constant (300)"),
              data.end());
    EXPECT_NE(std::find(data.begin(), data.end(), "B_1.5: DATA 2 ; Byte Constant (1.5)"),
              data.end());
}

// The flag instructions give exactly the true flag (255) and false (0); any other value a
// Boolean is declared with (the constant ON, say) is moved in as it stands, so the variable
// starts with the same value an assignment of it would store.
TEST_F(RoutineTest, BooleanOfAnotherValueStartsWithThatValue)
{
    Declare("Lit", etBoolean, "Program", Variant(1));
    Declare("Odd", etBoolean, "Program", Variant(std::string("7")));
    // The text 0.4 rounds to 0, so this variable gets the false flag instruction and not a MOVE of
    // B_0.4.
    Declare("Off", etBoolean, "Program", Variant(std::string("0.4")));
    SourceLine& main = Line(tkMainBlockStart, "MAIN", {}, lpBlockStart);
    const std::vector<std::string> lines = Describe(Generate(main));
    // The label and the two scratch words take the first three places, so the variables start at
    // index 3.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "MOVE BYTE B_1,Program_Lit =11,0,0,0,0 ;Defaulting Lit");
    EXPECT_EQ(lines[4], "MOVE BYTE B_7,Program_Odd =11,0,0,0,0 ;Defaulting Odd");
    EXPECT_EQ(lines[5], "SET FLAG FALSE Program_Off =77,0,0 ;Defaulting Off");
    std::vector<std::string> data = Describe(AllocateDataStorage(C));
    EXPECT_NE(std::find(data.begin(), data.end(), "B_1: DATA 1 ; Byte Constant (1)"), data.end());
    EXPECT_NE(std::find(data.begin(), data.end(), "B_7: DATA 7 ; Byte Constant (7)"), data.end());
    EXPECT_TRUE(Codes().empty());
}

TEST_F(RoutineTest, EmptyTextAsInitialValueReportsE22)
{
    // The declaration is a source line of its own here, and its number is handed to the symbol, so
    // that the message can be traced back to it.
    SourceLine& decl = Line(tkDeclareByte, "DEFINE BYTE Letter = \"\"", {}, lpDeclareByte);
    Declare("Letter", etByte, "Program", Variant(std::string("")), ecVariable, decl.LineNumber);
    SourceLine& main = Line(tkMainBlockStart, "MAIN", {}, lpBlockStart);
    EXPECT_EQ(Generate(main).size(), 3u);  // the label and the two scratch words
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E22"}));
    // E22 is reported at the line that declares the variable, although it is found while MAIN is
    // being generated. Letter itself gets no MOVE.
    EXPECT_EQ(Env.Output.Messages[0].LineNo, decl.FileLineNo);
}

// A caller pushes pa1, pa2 and pa3 in that order, so pa3 is on top of the stack and must be popped
// first. The Boolean is popped as a byte. The local kay is set after the pops, and since this code
// stands at the entry, it is set again on every call.
TEST_F(RoutineTest, RoutineEntryPopsParametersLastFirstThenSetsLocals)
{
    SourceLine& header =
        Routine("Drive", {{"pa1", etByte}, {"pa2", etWord}, {"pa3", etBoolean}}, 0);
    Declare("kay", etWord, "Drive", Variant(5));
    EXPECT_EQ(Describe(Generate(header)), (std::vector<std::string>{
                                              "Drive: NOP =0 ;DEFINE ROUTINE Drive",
                                              "POP BYTE Drive_pa3 =24,0,0 ;Pop Byte Drive_pa3",
                                              "POP WORD Drive_pa2 =26,0,0 ;Pop Word Drive_pa2",
                                              "POP BYTE Drive_pa1 =24,0,0 ;Pop Byte Drive_pa1",
                                              "MOVE WORD W_5,Drive_kay =12,0,0,0,0 ;Defaulting kay",
                                          }));
}

// A handler leaves with COMPLETE EVENT in place of RETURN. END EVENT writes its own even directly
// after a RETURN line, whereas END ROUTINE writes nothing in that place.
TEST_F(RoutineTest, EventEntryAndItsReturns)
{
    SourceLine& header = Routine("OnBump", {}, 0, ecEventHandler);
    EXPECT_EQ(Describe(Generate(header)),
              std::vector<std::string>{"OnBump: NOP =0 ;DEFINE ROUTINE OnBump"});
    SourceLine& ret = Line(tkReturnValue, "RETURN", {}, lpStatement, "OnBump");
    SourceLine& end = Line(tkEventEnd, "END EVENT", {}, lpBlockEnd, "OnBump");
    EXPECT_EQ(Describe(Generate(ret)),
              std::vector<std::string>{"COMPLETE EVENT =75 ;Complete Event"});
    EXPECT_EQ(Describe(Generate(end)),
              std::vector<std::string>{"COMPLETE EVENT =75 ;Complete Event"});
}

TEST_F(RoutineTest, ReturnsPushTheValueOrAZeroOfTheReturnType)
{
    Routine("Calc", {}, etWord);
    SourceLine& ret =
        Line(tkReturnValue, "RETURN total", {WordVar("Calc_total", euOutput)}, lpStatement, "Calc");
    SourceLine& end = Line(tkRoutineEnd, "END ROUTINE", {}, lpBlockEnd, "Calc");
    // Generate also stores these two lines, so RETURN is the last object line when END ROUTINE is
    // generated next.
    EXPECT_EQ(Describe(Generate(ret)),
              (std::vector<std::string>{"PUSH WORD Calc_total =25,0,0 ;Push Word Calc_total",
                                        "RETURN =52 ;Return"}));
    EXPECT_TRUE(Generate(end).empty());  // directly after a RETURN

    // Generating the header puts its labelled NOP behind the last RETURN. Without it the END
    // ROUTINE below would still find the RETURN of Calc directly before it and would give no code.
    Generate(Routine("Flag", {}, etByte));
    SourceLine& end2 = Line(tkRoutineEnd, "END ROUTINE", {}, lpBlockEnd, "Flag");
    // Falling off the end of a routine with a return type still has to push a value, because the
    // caller pops one after the call. The type decides its size, so a byte routine pushes B_0.
    EXPECT_EQ(
        Describe(Generate(end2)),
        (std::vector<std::string>{"PUSH BYTE B_0 =23,0,0 ;Push Byte B_0", "RETURN =52 ;Return"}));

    Generate(Routine("Plain", {}, 0));
    SourceLine& end3 = Line(tkRoutineEnd, "END ROUTINE", {}, lpBlockEnd, "Plain");
    // With no return type nothing is pushed, and an uncommented NOP stands in the place of the
    // push.
    EXPECT_EQ(Describe(Generate(end3)),
              (std::vector<std::string>{"NOP =0 ", "RETURN =52 ;Return"}));

    // The parent is the global scope, where there is no routine to return from. The line gives E1
    // and no code.
    SourceLine& stray = Line(tkReturnValue, "RETURN", {}, lpStatement, "Program");
    EXPECT_TRUE(Generate(stray).empty());
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E1"}));
}

// The elements come in the order result, routine, arguments. The literal 30 has no type of its own
// and is pushed as a word to fit the parameter two. The result is popped last, as it is on the
// stack only after the call.
TEST_F(RoutineTest, CallFromMainPushesArgumentsAndPopsTheResult)
{
    Routine("Calc", {{"one", etByte}, {"two", etWord}}, etWord);
    SourceLine& call =
        Line(tkUserRoutineCall, "x = Calc(s, 30)",
             {WordVar("Program_x", euOutput), Element(ecRoutine, 0, euNone, "Calc", "Calc"),
              ByteVar("Program_s"), Element(ecLiteral, etUntyped, euInput, "W_30", "30")},
             lpCallAssignment);
    EXPECT_EQ(Describe(Generate(call)), (std::vector<std::string>{
                                            "PUSH BYTE Program_s =23,0,0 ;Push Byte Program_s",
                                            "PUSH WORD W_30 =25,0,0 ;Push Word W_30",
                                            "CALL Calc =51,0,0 ;x = Calc(s, 30)",
                                            "POP WORD Program_x =26,0,0 ;Pop Word Program_x",
                                        }));
    EXPECT_TRUE(Codes().empty());
}

// A refused argument still takes its parameter's place on the stack.
TEST_F(RoutineTest, RefusedArgumentIsReplacedByZeroSoTheStackBalances)
{
    // Drive pops a word and two bytes, four bytes in all, whatever the call supplies. The word w
    // does not fit the byte parameter one and becomes B_0, 30 is pushed as B_30, and the absent
    // third argument becomes W_0. The pushes therefore also come to four bytes.
    Routine("Drive", {{"one", etByte}, {"two", etByte}, {"three", etWord}}, 0);
    SourceLine& call = Line(tkCall, "CALL Drive(w, 30)",
                            {Element(ecRoutine, 0, euNone, "Drive", "Drive"), WordVar("Program_w"),
                             Element(ecLiteral, etUntyped, euInput, "B_30", "30")});
    EXPECT_EQ(Describe(Generate(call)), (std::vector<std::string>{
                                            "PUSH BYTE B_0 =23,0,0 ;Push Byte B_0",
                                            "PUSH BYTE B_30 =23,0,0 ;Push Byte B_30",
                                            "PUSH WORD W_0 =25,0,0 ;Push Word W_0",
                                            "CALL Drive =51,0,0 ;CALL Drive(w, 30)",
                                        }));
    // Only the argument with the wrong type is reported. The absent third one is filled in without
    // a message of its own.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"E24"}));
    EXPECT_EQ(Env.Output.Messages[0].Message, "E24: Program_w - message E24");
}

// Fun's variables have fixed places in memory, so a call that runs Fun again would overwrite them.
// They are pushed before the arguments, because the entry of Fun pops the arguments from the top.
// Afterwards the result comes off first and the saved values follow in reverse order: kay, two,
// one.
TEST_F(RoutineTest, CallInsideRoutineSavesTheCalledRoutinesVariables)
{
    Routine("Fun", {{"one", etByte}, {"two", etWord}}, etWord);
    Declare("kay", etByte, "Fun");
    // This variable receives the result, so it is left out of the saving. Restoring its old value
    // after the call would destroy the result just popped into it.
    Declare("kept", etWord, "Fun");
    Routine("Gee", {}, 0);
    SourceLine& call =
        Line(tkUserRoutineCall, "Fun_kept = Fun(1, 2)",
             {WordVar("Fun_kept", euOutput), Element(ecRoutine, 0, euNone, "Fun", "Fun"),
              Element(ecLiteral, etByte, euInput, "B_1", "1"),
              Element(ecLiteral, etWord, euInput, "W_2", "2")},
             lpCallAssignment, "Gee");
    EXPECT_EQ(Describe(Generate(call)), (std::vector<std::string>{
                                            "PUSH BYTE Fun_one =23,0,0 ;Push Fun's Local Byte one",
                                            "PUSH WORD Fun_two =25,0,0 ;Push Fun's Local Word two",
                                            "PUSH BYTE Fun_kay =23,0,0 ;Push Fun's Local Byte kay",
                                            "PUSH BYTE B_1 =23,0,0 ;Push Byte B_1",
                                            "PUSH WORD W_2 =25,0,0 ;Push Word W_2",
                                            "CALL Fun =51,0,0 ;Fun_kept = Fun(1, 2)",
                                            "POP WORD Fun_kept =26,0,0 ;Pop Word Fun_kept",
                                            "POP BYTE Fun_kay =24,0,0 ;Pop Local Byte kay",
                                            "POP WORD Fun_two =26,0,0 ;Pop Local Word two",
                                            "POP BYTE Fun_one =24,0,0 ;Pop Local Byte one",
                                        }));
}

// The global scope's name is compared without regard to case, as the symbol table compares
// it: a line of "PROGRAM" is a line of the main block, not of a routine.
class ScopeCaseTable : public RoutineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScopeCaseTable, TheGlobalScopeIsKnownInAnyLetterCase)
{
    // Fun has a variable to save, the parameter one. If a spelling were taken for a routine's
    // name, the call below would gain a push of Fun_one before the argument and a pop after the
    // call.
    Routine("Fun", {{"one", etByte}}, 0);
    SourceLine& main = Line(tkMainBlockStart, "MAIN", {}, lpBlockStart, GetParam());
    // Only the first line is compared, since the clearing of the scratch words that follows is
    // covered by the test of the global defaults.
    EXPECT_EQ(Describe(Generate(main)).front(), "Main: NOP =0 ;Main");
    // A call from the main block saves no locals of the called routine.
    SourceLine& call = Line(tkCall, "CALL Fun(b)",
                            {Element(ecRoutine, 0, euNone, "Fun", "Fun"), ByteVar("Program_b")},
                            lpStatement, GetParam());
    EXPECT_EQ(Describe(Generate(call)), (std::vector<std::string>{
                                            "PUSH BYTE Program_b =23,0,0 ;Push Byte Program_b",
                                            "CALL Fun =51,0,0 ;CALL Fun(b)",
                                        }));
}

// The first spelling is the one Declare uses for the parent by default, and the other three differ
// from it only in letter case.
INSTANTIATE_TEST_SUITE_P(Spellings, ScopeCaseTable,
                         ::testing::Values("Program", "program", "PROGRAM", "pRoGrAm"));

}  // namespace
}  // namespace qarn::test
