// A prompts layer for the window benchmarks: every message box answers OK, every other dialog is
// cancelled, and nothing is shown.
#pragma once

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

}  // namespace qarn::bench
