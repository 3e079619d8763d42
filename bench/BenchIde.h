// The environment a window benchmark runs in: prompts that answer every dialog at once, a core
// with its settings in memory, and the offscreen platform.
#pragma once

#include "ide/IdeCore.h"
#include "ide/IdeSettings.h"
#include "ide/Prompts.h"

#include <benchmark/benchmark.h>

#include <QApplication>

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

// Runs the benchmarks of a window program under the offscreen platform.
inline int RunOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qarn::bench
