// Hand-built source lines for generator tests, and a one-line text of each object line so a
// table can state the expected code: "label|opcode|arg symbols|comment", where a byte argument
// shows its emitted value after "=" (for example "Line12|81|a B_5 Line14|;IF a = 5 THEN").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/ObjectLineBuilder.h"
#include "compiler/ErrorMessage.h"
#include "compiler/ObjectLine.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"
#include "support/TestEnvironment.h"

namespace qarn::test {

inline LineElement MakeElement(int Class, int Type, int Use, const std::string& Name,
                               Variant Value = {})
{
    LineElement e;
    e.SetClassTypeUse(Class, Type, Use);
    e.ElementName = Name;
    e.ElementValue = std::move(Value);
    return e;
}

// A variable operand (input unless Use says otherwise).
inline LineElement Var(const std::string& Name, int Type, int Use = euInput)
{
    return MakeElement(ecVariable, Type, Use, Name);
}
// A literal operand met for the first time.
inline LineElement Lit(const std::string& Name, Variant Value, int Type)
{
    return MakeElement(ecLiteral, Type, euInput, Name, std::move(Value));
}
// A stored or named constant.
inline LineElement Const(const std::string& Name, Variant Value, int Type)
{
    return MakeElement(ecNamedConstant, Type, euInput, Name, std::move(Value));
}
// A comparison operator or a call marker: class 5 carrying the token.
inline LineElement Operator(const std::string& Token, const std::string& Name = "")
{
    return MakeElement(ecOperator, etUntyped, euNone, Name, Variant(Token));
}
// The call element of a call line.
inline LineElement CallOf(const std::string& Name)
{
    return MakeElement(ecRoutine, etUntyped, euNone, Name);
}

inline std::string Describe(const ObjectLine& L)
{
    std::string args;
    for (int i = 1; i <= 3; ++i) {
        if (L.ArgSymbol(i).empty()) continue;
        if (!args.empty()) args += " ";
        args += L.ArgSymbol(i);
        if (L.ArgType(i) == atByte) args += "=" + L.ArgValue(i);
    }
    return std::string(L.label()) + "|" + std::to_string(L.OpCode()) + "|" + args + "|" +
           std::string(L.Comment());
}

inline std::vector<std::string> Describe(const ObjectLines& Lines)
{
    std::vector<std::string> out;
    for (const ObjectLine& l : Lines) out.push_back(Describe(l));
    return out;
}

// A compiler with the message codes the generators report, and a way to add numbered lines.
class GeneratorTest : public ::testing::Test {
protected:
    GeneratorTest()
    {
        for (const char* code :
             {"E1", "E22", "E24", "E31", "E37", "E39", "E46", "E47", "E52", "E53", "E56", "E59"}) {
            ErrorMessage msg;
            msg.SetErrorMsg(code, std::string("message ") + code, "0", nullptr);
            Env.C.Errors.AddErrorMessage(msg);
        }
    }

    // The next source line, numbered by its position; empty lines fill up to Number first.
    SourceLine& LineAt(int Number, const std::string& Text, const std::string& Token, int Purpose)
    {
        while (static_cast<int>(Env.C.gSourceLines.size()) < Number - 1) Env.AddParsedLine("");
        SourceLine& line = Env.AddParsedLine(Text);
        line.Token = Token;
        line.Purpose = Purpose;
        line.ParentName = "Program";
        return line;
    }

    std::vector<std::string> Codes() const { return Env.Output.Codes(); }

    TestEnvironment Env;
};

}  // namespace qarn::test
