// What the benchmarks of windows share: an environment of settings in memory with message boxes
// and dialogs that answer at once, and a main that runs the benchmarks under the offscreen
// platform.
#pragma once

#include "ide/IdeContext.h"
#include "ide/IdeSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

namespace qarn {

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

struct WindowBenchContext {
    SilentPrompts Prompts;
    BenchCore Core;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString()};
};

// The main of a benchmark program of windows.
inline int RunOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qarn
