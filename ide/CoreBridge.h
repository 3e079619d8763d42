// The environment's side of the compiler core: owns the program's Compiler and the settings
// store, and serves the core's host calls (message boxes, the file dialog, the beep and the
// message loop) through the prompts layer.
#pragma once

#include "compiler/Compiler.h"
#include "ide/IdeCore.h"
#include "ide/Prompts.h"
#include "ide/TurnPacer.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qarn {

class CoreBridge : public IIdeCore, public IHost {
public:
    using SettingsFactory = std::function<std::unique_ptr<ISettings>()>;
    // ProgramDir is the folder of the program file; MakeSettings creates the settings store
    // (by default the store of the settings file in the program folder).
    CoreBridge(IPrompts& Prompts, QString ProgramDir, SettingsFactory MakeSettings = {});
    ~CoreBridge() override;

    bool LoadInstructionConfig() override;
    ISettings& Settings() override;
    std::string GetCommandText(const std::string& Token) override;
    void ReportError(const std::string& Code, const std::string& Extra = "") override;
    void SaveConfig() override;

    void MsgBox(const std::string& Text) override;
    std::optional<std::string> ShowOpen(const FileDialogRequest& Request) override;
    void Beep() override;
    void Yield() override;
    // Runs the message loop only when the pacer says a turn is due.
    void OfferTurn() override;

    Compiler& TheCompiler() { return mCompiler; }
    // How often the compile's offered turns are taken.
    TurnPacer& Pacer() { return mPacer; }

private:
    // Creates the one settings store, the first time only. Its load messages are shown once the
    // store is in place, so whatever runs while they are open finds this store, not a new one.
    void CreateSettingsStore();
    void ShowHeldBoxes();

    IPrompts& mPrompts;
    QString mProgramDir;
    SettingsFactory mMakeSettings;
    std::unique_ptr<ISettings> mSettings;
    bool mHoldingBoxes = false;
    std::vector<std::string> mHeldBoxes;
    TurnPacer mPacer;
    Compiler mCompiler;
};

}  // namespace qarn
