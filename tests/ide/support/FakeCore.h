// A compiler core for environment tests: settings in memory, keyword texts from a table, and
// every environment report recorded by code.
#pragma once

#include "ide/IdeCore.h"
#include "ide/IdeSettings.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qarn::test {

class FakeCore : public IIdeCore {
public:
    bool LoadInstructionConfig() override
    {
        Calls.push_back("LoadInstructionConfig");
        if (DuringLoad) DuringLoad();
        return true;
    }
    ISettings& Settings() override { return Store; }
    std::string GetCommandText(const std::string& Token) override
    {
        Calls.push_back("GetCommandText " + Token);
        const auto It = CommandTexts.find(Token);
        return It == CommandTexts.end() ? std::string() : It->second;
    }
    void ReportError(const std::string& Code, const std::string& Extra) override
    {
        Reports.emplace_back(Code, Extra);
    }
    void SaveConfig() override { Calls.push_back("SaveConfig"); }

    MemorySettings Store;
    std::map<std::string, std::string> CommandTexts;
    std::vector<std::pair<std::string, std::string>> Reports;
    std::vector<std::string> Calls;
    std::function<void()> DuringLoad;
};

}  // namespace qarn::test
