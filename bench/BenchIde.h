// The environment a window benchmark runs in: prompts that answer every dialog at once and a
// core with its settings in memory.
#pragma once

#include "ide/IdeCore.h"
#include "ide/IdeSettings.h"
#include "ide/Prompts.h"

namespace qarn::bench {

class SilentPrompts : public IPrompts {
public:
    MsgResult MsgBox(const QString&, MsgButtons, MsgIcon, const QString&) override
    {
        return MsgResult::OK;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    FileDialogAnswer FileDialog(const FileDialogSetup&) override { return {}; }
    std::optional<std::uint32_t> ChooseColour(std::uint32_t,
                                              std::array<std::uint32_t, 16>&) override
    {
        return {};
    }
    std::optional<QFont> ChooseFont(const QFont&) override { return {}; }
    PrintDialogAnswer PrintDialog(QPrinter&, bool) override { return {}; }
    void Beep() override {}
};

class BenchCore : public IIdeCore {
public:
    bool LoadInstructionConfig() override { return true; }
    ISettings& Settings() override { return Store; }
    std::string GetCommandText(const std::string&) override { return {}; }
    void ReportError(const std::string&, const std::string&) override {}
    void SaveConfig() override {}
    MemorySettings Store;
};

}  // namespace qarn::bench
