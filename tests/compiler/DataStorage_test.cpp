// The data area laid out from the symbol table: variables first (scratch words leading), then
// constants; DataTable items; the byte and word texts of constant values.
#include "compiler/DataStorage.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Symbol.h"
#include "support/BackEndFixture.h"

namespace qarn::test {
namespace {

class DataStorageTest : public BackEndTest {
protected:
    void Declare(const std::string& Name, int Type, const std::string& Parent = "Program",
                 Variant Default = Variant())
    {
        Symbol s;
        s.Name = Name;
        s.SymbolType = Type;
        s.SymbolClass = ecVariable;
        s.ParentName = Parent;
        if (!Default.IsEmpty()) s.SetDefaultValue(Default);
        ASSERT_TRUE(C.Symbols.AddSymbol(C, s));
    }
};

TEST_F(DataStorageTest, EmptyProgramHasTheScratchWords)
{
    EXPECT_EQ(Describe(AllocateDataStorage(C)),
              (std::vector<std::string>{"%SysTemp: DATA 0,0 ;Word Variable",
                                        "%SysTemp2: DATA 0,0 ;Word Variable"}));
}

TEST_F(DataStorageTest, VariablesThenConstantsInRegistrationOrder)
{
    C.Symbols.AddLiteralConstant("5", etByte);
    Declare("Count", etByte, "Drive");
    Declare("Big", etWord);
    Declare("Flag", etBoolean, "Program", Variant(255));
    Declare("Ptr", etDataPointer);
    Declare("Empty", etDataTable);
    C.Symbols.AddLiteralConstant("300", etWord);
    C.Symbols.AddLiteralConstant("5", etWord);  // already there: nothing new
    C.Symbols.AddLiteralConstant("A", etByte);
    const ObjectLines data = AllocateDataStorage(C);
    EXPECT_EQ(Describe(data), (std::vector<std::string>{
                                  "%SysTemp: DATA 0,0 ;Word Variable",
                                  "%SysTemp2: DATA 0,0 ;Word Variable",
                                  "Drive_Count: DATA 0 ;Byte Variable",
                                  "Program_Big: DATA 0,0 ;Word Variable",
                                  "Program_Flag: DATA 0 ;Boolean Variable",
                                  "Program_Ptr: DATA 0,0 ;DataPointer Variable",
                                  "W_5: DATA 0 ; Byte Constant (0)",
                                  "B_5: DATA 5 ; Byte Constant (5)",
                                  "W_300: DATA 1,44 ; Word Constant (300)",
                                  "W_A: DATA 0 ; Byte Constant (0)",
                                  "B_A: DATA 65 ; Byte Constant (A)",
                              }));
    int bytes = 0;
    for (const ObjectLine& l : data) bytes += l.ByteCount();
    EXPECT_EQ(bytes, 4 + 1 + 2 + 1 + 2 + 1 + 1 + 2 + 1 + 1);
}

TEST_F(DataStorageTest, DataTableItemsAreLabelledByPosition)
{
    Declare("Tab", etDataTable, "Program", Variant(std::string("1, 2,3")));
    const ObjectLines data = AllocateDataStorage(C);
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(Describe(data[2]), "Program_Tab: DATA 1 ;DataTable Byte");
    EXPECT_EQ(Describe(data[3]), "Program_Tab1: DATA 2 ;DataTable Byte");
    EXPECT_EQ(Describe(data[4]), "Program_Tab2: DATA 3 ;DataTable Byte");
}

// A constant given where a DataTable is expected: one location per byte, never text.
TEST_F(DataStorageTest, ConstantUsedAsDataTableIsLaidOutBytewise)
{
    C.Symbols.AddConstant("Song", "AB", etWord);
    C.Symbols.AddConstant("Far", "5000", etWord);
    for (const char* name : {"W_Song", "W_Far"})
        C.Symbols.FindSymbol(name, "Program")->SymbolType = etDataTable;
    const std::vector<std::string> data = Describe(AllocateDataStorage(C));
    EXPECT_EQ(std::vector<std::string>(data.begin() + 2, data.end()),
              (std::vector<std::string>{
                  "W_Song: DATA 65 ;DataTable Byte", "W_Song1: DATA 66 ;DataTable Byte",
                  "W_Far: DATA 19 ;DataTable Byte", "W_Far1: DATA 136 ;DataTable Byte"}));
}

TEST(ConstantTexts, ByteAndWordForms)
{
    struct Case {
        Variant V;
        std::string Byte, Word;
    } cases[] = {
        {Variant("7"), "7", "0,7"},       {Variant("007"), "007", "0,7"},
        {Variant("300"), "300", "1,44"},  {Variant("40000"), "40000", "156,64"},
        {Variant("A"), "65", "0,65"},     {Variant("AB"), "65", "65,66"},
        {Variant("1.5"), "2", "0,2"},     {Variant("2.5"), "2", "0,2"},
        {Variant("255.7"), "256", "1,0"}, {Variant(""), "0", "0,0"},
        {Variant(0), "0", "0,0"},         {Variant("-1"), "-1", "255,255"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatByteConstant(c.V), c.Byte) << SafeCStr(c.V);
        EXPECT_EQ(FormatWordConstant(c.V), c.Word) << SafeCStr(c.V);
    }
}

}  // namespace
}  // namespace qarn::test
