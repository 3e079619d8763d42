// Shared set-up of the back-end tests: a compiler with recording fakes, a small command and
// message table, hand-built source lines and a compact text form of object lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/Command.h"
#include "compiler/ErrorMessage.h"
#include "compiler/FunctionsV2.h"
#include "compiler/ObjectLine.h"
#include "compiler/Types.h"
#include "support/TestEnvironment.h"

namespace qarn::test {

// An element with the given codes, name and value.
inline LineElement Element(int Class, int Type, int Use, const std::string& Name,
                           Variant Value = Variant())
{
    LineElement e;
    e.SetClassTypeUse(Class, Type, Use);
    e.ElementName = Name;
    e.ElementValue = std::move(Value);
    return e;
}

inline LineElement ByteVar(const std::string& Name, int Use = euInput)
{
    return Element(ecVariable, etByte, Use, Name);
}
inline LineElement WordVar(const std::string& Name, int Use = euInput)
{
    return Element(ecVariable, etWord, Use, Name);
}
// A literal as ParseOperand leaves it: named by its constant view, valued by its text.
inline LineElement ByteLiteral(const std::string& Value)
{
    return Element(ecLiteral, etByte, euInput, "B_" + Value, Value);
}
inline LineElement WordLiteral(const std::string& Value)
{
    return Element(ecLiteral, etWord, euInput, "W_" + Value, Value);
}

// "OPCODE NAME sym1,sym2 =objecttext ;comment" (label first as "label: " when set).
inline std::string Describe(const ObjectLine& L)
{
    const std::string label(L.label()), comment(L.Comment());
    std::string text = label.empty() ? "" : label + ": ";
    if (L.Purpose() == olDataLocation)
        return text + "DATA " + std::string(L.Value()) + " " + comment;
    text += L.OpcodeName();
    for (int i = 1; i <= L.ArgCount(); ++i)
        text += (i == 1 ? " " : ",") + std::string(L.ArgSymbol(i));
    return text + " =" + L.ObjectCodeLine() + " " + comment;
}

inline std::vector<std::string> Describe(const ObjectLines& Lines)
{
    std::vector<std::string> out;
    for (const ObjectLine& l : Lines) out.push_back(Describe(l));
    return out;
}

class BackEndTest : public ::testing::Test {
protected:
    BackEndTest()
    {
        for (const char* code :
             {"E1", "E22", "E24", "E25", "E31", "E35", "E39", "E57", "E59", "E3003"})
            AddMessage(code, std::string("message ") + code, "0");
        for (const char* code : {"E1010", "E1011", "E1014", "E1015"})
            AddMessage(code, std::string("stage ") + code, "2");
        AddCommand(tkMainBlockStart, "Main", "");
        AddCommand(tkMainBlockEnd, "End Main", "");
        AddCommand(tkFalse, "Silence", "0");
        Env.C.Symbols.InitSymbols();
    }

    void AddMessage(const std::string& Code, const std::string& Text, const std::string& Sev)
    {
        ErrorMessage m;
        m.SetErrorMsg(Code, Text, Sev, nullptr);
        Env.C.Errors.AddErrorMessage(m);
    }
    void AddCommand(const std::string& Token, const std::string& Keyword, const std::string& Desc)
    {
        Command cmd;
        cmd.SetCommand(Token, Keyword, Desc);
        Env.C.Commands.AddCommand(cmd);
    }

    // A source line with token, text and elements, inside ParentName.
    SourceLine& Line(const std::string& Token, const std::string& Text,
                     std::vector<LineElement> Elements = {}, int Purpose = lpStatement,
                     const std::string& ParentName = "Program")
    {
        SourceLine& line = Env.AddParsedLine(Text);
        line.Token = Token;
        line.Purpose = Purpose;
        line.ParentName = ParentName;
        for (LineElement& e : Elements) line.AddElement(std::move(e));
        return line;
    }

    std::vector<std::string> Codes() const { return Env.Output.Codes(); }

    TestEnvironment Env;
    Compiler& C = Env.C;
};

}  // namespace qarn::test
