// Shared set-up of the statement-parser tests: a compiler with recording fakes and the default
// instruction configuration, a small program's symbols declared directly in the symbol table,
// and a compact text form of line elements.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/FunctionsV2.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"
#include "support/ElementKindNames.h"
#include "support/TestEnvironment.h"

namespace qarn::test {

// "Class,Type,Use name" (the kinds by name) and "=value" when the element has one.
inline std::string Describe(const LineElement& E)
{
    std::string text = KindText(E.ElementClass, E.ElementType, E.ElementUse) + " " + E.ElementName;
    const std::string value = SafeCStr(E.ElementValue);
    if (!value.empty()) text += "=" + value;
    return text;
}

inline std::vector<std::string> Describe(const SourceLine& Line)
{
    std::vector<std::string> out;
    for (const LineElement& e : Line.GetAllElements()) out.push_back(Describe(e));
    return out;
}

class ParserTest : public ::testing::Test {
protected:
    ParserTest()
    {
        EXPECT_TRUE(Env.LoadDefaultConfig());
        Variable("bVal", etByte);
        Variable("bTwo", etByte);
        Variable("wVal", etWord);
        Variable("wTwo", etWord);
        Variable("flag", etBoolean);
        Variable("ptr", etDataPointer);
        Variable("ptr2", etDataPointer);
        Variable("Tab", etDataTable);
        Constant("Limit", "10");
        Constant("Big", "300");
        Routine("drive", {{"speed", etByte}, {"dir", etWord}}, etWord);
        Routine("ready", {{"num", etByte}}, etBoolean);
        Routine("check", {}, etByte);
        Routine("wide", {}, etWord);
        Routine("noret", {}, etUntyped);
        Handler("tick");
    }

    void Variable(const std::string& Name, int Type, const std::string& Parent = "Program")
    {
        Symbol s;
        s.Name = Name;
        s.SymbolClass = ecVariable;
        s.SymbolType = Type;
        s.ParentName = Parent;
        C.Symbols.AddSymbol(C, s);
    }

    void Constant(const std::string& Name, const std::string& Value)
    {
        Symbol s;
        s.Name = Name;
        s.SymbolClass = ecNamedConstant;
        s.ParentName = "Program";
        s.SetDefaultValue(Value);
        C.Symbols.AddSymbol(C, s);
    }

    // A routine header line with its parameter elements and return element, as the
    // declaration parser leaves them, and the routine's symbols.
    void Routine(const std::string& Name, const std::vector<std::pair<std::string, int>>& Params,
                 int ReturnType)
    {
        SourceLine& header = Env.AddParsedLine("DEFINE ROUTINE " + Name + "(...)");
        header.Purpose = lpDeclareRoutine;
        header.Token = tkDeclareRoutine;
        header.ParentName = Name;
        Symbol r;
        r.Name = Name;
        r.SymbolClass = ecRoutine;
        r.ParentName = "Program";
        r.DeclareLineNo = header.LineNumber;
        C.Symbols.AddSymbol(C, r);
        for (const auto& [param, type] : Params) {
            Variable(param, type, Name);
            LineElement e;
            e.SetClassTypeUse(ecVariable, type, euInput);
            e.ElementName = Name + "_" + param;
            header.AddElement(e);
        }
        if (ReturnType != etUntyped) {
            LineElement e;
            e.SetClassTypeUse(ecVariable, ReturnType, euOutput);
            e.ElementName = Name;
            header.AddElement(e);
        }
    }

    void Handler(const std::string& Name)
    {
        SourceLine& header = Env.AddParsedLine("DEFINE EVENT " + Name + "()");
        header.Purpose = lpDeclareEvent;
        Symbol h;
        h.Name = Name;
        h.SymbolClass = ecEventHandler;
        h.ParentName = "Program";
        h.DeclareLineNo = header.LineNumber;
        C.Symbols.AddSymbol(C, h);
    }

    SourceLine& NewLine(const std::string& Text, const std::string& Parent = "Program",
                        const std::string& Token = "")
    {
        SourceLine& line = Env.AddParsedLine(Text);
        line.ParentName = Parent;
        line.Token = Token;
        return line;
    }

    // An assignment line as the second pass hands it over: the target parsed as an output and
    // added, then the right side to the call or the assignment parser.
    SourceLine& Assign(const std::string& Text, const std::string& Parent = "Program")
    {
        SourceLine& line = NewLine(Text, Parent);
        std::string target, rest, keyword, right;
        SplitFirstToken(Text, target, rest);
        const LineElement t = ParseOperand(C, target, line, euOutput, ecVariable, false, etUntyped);
        line.AddElement(t);
        SplitFirstToken(rest, keyword, right);
        if (HasUnquotedParen(right)) {
            line.Purpose = lpCallAssignment;
            ParseFunctionCall(C, right, line, target);
        } else {
            line.Purpose = lpAssignment;
            ParseAssignmentExpression(C, right, t.Type(), line);
        }
        return line;
    }

    std::vector<std::string> Codes() const { return Env.Output.Codes(); }
    void ClearMessages() { Env.Output.Messages.clear(); }

    TestEnvironment Env;
    Compiler& C = Env.C;
};

}  // namespace qarn::test
