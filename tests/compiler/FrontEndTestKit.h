// Shared set-up of the loader, normaliser, block-structure, symbol, declaration and pass tests:
// a compiler with recording fakes and the default instruction configuration, reset for a run,
// and helpers that feed raw lines through the first and second pass.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/BlockStructure.h"
#include "compiler/FunctionsV2.h"
#include "compiler/SourceLoader.h"
#include "compiler/Types.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace qarn::test {

class FrontEndTest : public ::testing::Test {
protected:
    FrontEndTest()
    {
        EXPECT_TRUE(Env.LoadDefaultConfig());
        C.InitCompiler();
        Env.Output.StartCompile("main.txt");
    }

    // A raw line read from "main.txt", given its first pass as the loader does.
    SourceLine& FirstPass(const std::string& Raw)
    {
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.SourceText = Raw;
        line.FileName = "main.txt";
        line.FileLineNo = line.LineNumber;
        line.ParseDeclares();
        return line;
    }

    // Every raw line through the first pass, then a fresh block stack and the second pass, as
    // the load and parse stages run them.
    void BothPasses(const std::vector<std::string>& Raw)
    {
        for (const std::string& r : Raw) FirstPass(r);
        SecondPassOnly();
    }

    void SecondPassOnly()
    {
        C.gStateStack.assign(1, csOutside);
        C.gStructStack.clear();
        for (auto& line : C.gSourceLines) line->ParseSourceLine();
    }

    SourceLine& LineAt(int Number)
    {
        return *C.gSourceLines.at(static_cast<std::size_t>(Number - 1));
    }

    std::vector<std::string> Codes() const { return Env.Output.Codes(); }
    std::vector<std::string> CodeLines() const { return Env.Output.CodeLines(); }

    TestEnvironment Env;
    Compiler& C = Env.C;
};

}  // namespace qarn::test
