// The source line's element store and its code-generating purposes.
#include <gtest/gtest.h>

#include "compiler/Compiler.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// Builds an element in the order class, use, type, which is that of the filters but not of
// SetClassTypeUse. The parameters are plain ints, so the compiler does not notice swapped
// arguments here.
LineElement Element(int Class, int Use, int Type, const std::string& Name)
{
    LineElement e;
    e.ElementClass = Class;
    e.ElementUse = Use;
    e.ElementType = Type;
    e.ElementName = Name;
    return e;
}

// The filters take the kinds' own types, so arguments in the wrong order do not compile.
template <typename Line>
concept FiltersBy = requires(Line& L, eElementClass Class, eElementUse Use, eElementType Type)
{
    L.GetElements(Class, Use, Type);
    L.GetElement(Class, Use, Type);
};
// The three alternatives are joined by "or", so a single wrong order that compiles makes the
// concept true. Its negation below therefore demands that none of them compiles.
template <typename Line>
concept FiltersSwapped = requires(Line& L, eElementClass Class, eElementUse Use, eElementType Type)
{
    L.GetElements(Use, Class, Type);
}
|| requires(Line& L, eElementClass Class, eElementUse Use, eElementType Type)
{
    L.GetElements(Class, Type, Use);
}
|| requires(Line& L, eElementClass Class, eElementUse Use, eElementType Type)
{
    L.GetElement(Type, Use, Class);
};
// Checked at compile time, for the const line too, since its calls may choose other overloads.
static_assert(FiltersBy<SourceLine> && FiltersBy<const SourceLine>);
// Parameters of type int would fail this, because the kinds convert to int and any order would be
// accepted.
static_assert(!FiltersSwapped<SourceLine> && !FiltersSwapped<const SourceLine>);

// The line holds two variables, a literal and an operator. Two of the four are inputs and two are
// words, so a filter on one kind alone gives a different result from a combined one.
class SourceLineTest : public ::testing::Test {
protected:
    SourceLineTest() : Line(C)
    {
        Line.AddElement(Element(ecVariable, euOutput, etWord, "target"));
        Line.AddElement(Element(ecLiteral, euInput, etByte, "B_5"));
        Line.AddElement(Element(ecVariable, euInput, etWord, "w"));
        Line.AddElement(Element(ecOperator, euNone, etUntyped, "+"));
    }
    static std::vector<std::string> Names(const std::vector<LineElement*>& Elements)
    {
        std::vector<std::string> names;
        for (auto* e : Elements) names.emplace_back(e->ElementName);
        return names;
    }
    // C must be declared before Line: members are built in this order, and Line takes its number
    // from the compiler's counter.
    Compiler C;
    SourceLine Line;
};

TEST_F(SourceLineTest, GetElementsFiltersByClassUseTypeWithWildcards)
{
    using V = std::vector<std::string>;
    // Three wildcards let each element through, in the order in which they were added.
    EXPECT_EQ(Names(Line.GetElements(ecAnyClass, euAnyUse, etAnyType)),
              (V{"target", "B_5", "w", "+"}));
    EXPECT_EQ(Names(Line.GetElements(ecAnyClass, euInput, etAnyType)), (V{"B_5", "w"}));
    EXPECT_EQ(Names(Line.GetElements(ecVariable, euAnyUse, etWord)), (V{"target", "w"}));
    EXPECT_EQ(Names(Line.GetElements(ecVariable, euInput, etByte)), V{});
    EXPECT_EQ(Names(Line.GetElements(ecOperator, euNone, etUntyped)), V{"+"});
}

TEST_F(SourceLineTest, GetElementsSharesTheLinesElements)
{
    // The pointer leads to the line's own element. After the change from byte to word, the filter
    // for words finds B_5; with a copy it would not.
    Line.GetElements(ecLiteral, euAnyUse, etAnyType)[0]->ElementType = etWord;
    EXPECT_EQ(Line.GetElement(ecLiteral, euInput, etWord).ElementName, "B_5");
}

TEST_F(SourceLineTest, GetElementGivesTheIndexedMatchOrAnEmptyElement)
{
    EXPECT_EQ(Line.GetElement(ecAnyClass, euInput, etAnyType).ElementName, "B_5");
    // The index counts matches from 1. The line has two inputs, so 2 gives w, and leaving the
    // index out gives the first, B_5.
    EXPECT_EQ(Line.GetElement(ecAnyClass, euInput, etAnyType, 2).ElementName, "w");
    // One past the last match, and two values below the first. Each must answer with an empty
    // element instead of reading outside the list.
    for (int index : {3, 0, -1}) {
        const LineElement& e = Line.GetElement(ecAnyClass, euInput, etAnyType, index);
        EXPECT_EQ(e.ElementName, "") << index;
        EXPECT_EQ(e.ElementType, 0);
        EXPECT_EQ(e.ElementClass, 0);
        EXPECT_EQ(e.ElementUse, 0);
        EXPECT_TRUE(e.ElementValue.IsEmpty());
    }
    SourceLine bare(C);
    EXPECT_EQ(bare.GetElement(ecVariable, euOutput, etAnyType).ElementName, "");
    EXPECT_TRUE(bare.GetElements(ecAnyClass, euAnyUse, etAnyType).empty());
}

TEST_F(SourceLineTest, GeneratesCodeForTheCodePurposesOnly)
{
    SourceLine l(C);
    // The token stays the same through the loop, so the purpose alone decides. The plain numbers
    // tie the test to the values of the purposes, and renumbering them would break it.
    for (int purpose = 0; purpose <= 17; ++purpose) {
        l.Purpose = purpose;
        l.Token = "S5";
        bool expected = purpose == 3 || purpose == 4 || purpose == 5 || purpose == 6 ||
                        purpose == 7 || purpose == 8 || purpose == 14 || purpose == 15;
        EXPECT_EQ(l.GeneratesCode(), expected) << purpose;
    }
    // Here the token decides: a block end with this token generates no code.
    l.Purpose = lpBlockEnd;
    l.Token = "s4";
    EXPECT_FALSE(l.GeneratesCode());
}

TEST_F(SourceLineTest, NewLinesTakeTheNextCounterValue)
{
    // the fixture's line took 1
    SourceLine second(C), third(C);
    // The counter belongs to the compiler and not to the line, so separately made lines are
    // numbered on from the fixture's.
    EXPECT_EQ(second.LineNumber, 2);
    EXPECT_EQ(third.LineNumber, 3);
    // The counter holds the last number given out, not the next one.
    EXPECT_EQ(C.gSourceLineCounter, 3);
    EXPECT_EQ(second.Scope, ssGlobal);
}

TEST_F(SourceLineTest, SystemFunctionCallsAreFTokensOtherThanF0)
{
    SourceLine l(C);
    // The letter may be small or capital, and an empty token must be answered with false.
    for (auto [token, expected] :
         {std::pair{"F7", true}, {"f12", true}, {"F0", false}, {"S1", false}, {"", false}}) {
        l.Token = token;
        EXPECT_EQ(l.IsSystemFunctionCall(), expected) << token;
    }
}

TEST(LineElement, SetClassTypeUseTakesClassTypeUseInThatOrder)
{
    LineElement e;
    // Type comes before use here, the reverse of the filters, so the two orders must not be mixed
    // up.
    e.SetClassTypeUse(ecLiteral, etByte, euInput, {Variant(1), Variant(2)});
    EXPECT_EQ(e.ElementClass, ecLiteral);
    EXPECT_EQ(e.ElementType, etByte);
    EXPECT_EQ(e.ElementUse, euInput);
    EXPECT_EQ(e.RestrictedToValues.size(), 2u);
}

}  // namespace
}  // namespace qarn
