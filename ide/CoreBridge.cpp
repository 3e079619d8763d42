/*
 * Makes the settings store on first use, passes the environment's requests on to the compiler, and
 * answers the compiler's host calls through the prompts. LoadInstructionConfig, Settings and
 * SaveConfig all go through CreateSettingsStore first. While the store is being made, message
 * boxes collect in mHeldBoxes and are shown afterwards.
 */
#include "ide/CoreBridge.h"

#include "ide/IdeSettings.h"
#include "ide/SettingsStoreAdapter.h"
#include "ide/clsCommonDialog.h"

#include <QApplication>

namespace qarn {

CoreBridge::CoreBridge(IPrompts& Prompts, QString ProgramDir, SettingsFactory MakeSettings)
    : mPrompts(Prompts),
      mProgramDir(std::move(ProgramDir)),
      mMakeSettings(std::move(MakeSettings)),
      mCompiler(this, nullptr)
{
    // The default factory hands this bridge to the store, and runs only when CreateSettingsStore
    // calls it, after construction is complete.
    if (!mMakeSettings) {
        mMakeSettings = [this] { return MakeSettingsStore(mProgramDir, *this); };
    }
}

// Releasing the store writes the settings file.
CoreBridge::~CoreBridge() = default;

void CoreBridge::CreateSettingsStore()
{
    // The holding flag also stops re-entry: a call arriving while the factory runs does not start
    // a second store.
    if (mSettings || mHoldingBoxes) return;
    mHoldingBoxes = true;
    try {
        mSettings = mMakeSettings();
    } catch (...) {
        // mSettings is still empty here, so the next call tries again; the held messages appear
        // before the exception travels on.
        ShowHeldBoxes();
        throw;
    }
    // The compiler borrows this pointer. mCompiler is declared after mSettings and so is destroyed
    // first, before the store goes.
    mCompiler.Settings = mSettings.get();
    ShowHeldBoxes();
}

void CoreBridge::ShowHeldBoxes()
{
    mHoldingBoxes = false;
    std::vector<std::string> Held;
    // The flag is cleared and the list emptied before the first box opens, so a box raised
    // meanwhile is shown directly and cannot alter the list being walked.
    Held.swap(mHeldBoxes);
    for (const std::string& Text : Held) MsgBox(Text);
}

bool CoreBridge::LoadInstructionConfig()
{
    CreateSettingsStore();
    return mCompiler.LoadInstructionConfig();
}

ISettings& CoreBridge::Settings()
{
    CreateSettingsStore();
    return *mSettings;
}

std::string CoreBridge::GetCommandText(const std::string& Token)
{
    return mCompiler.Commands.GetCommandText(Token);
}

void CoreBridge::ReportError(const std::string& Code, const std::string& Extra)
{
    mCompiler.ReportError(Code, nullptr,
                          Extra.empty() ? std::nullopt : std::optional<std::string>(Extra));
}

void CoreBridge::SaveConfig()
{
    SaveSettingsStore(Settings());
}

void CoreBridge::MsgBox(const std::string& Text)
{
    if (mHoldingBoxes) {
        mHeldBoxes.push_back(Text);
        return;
    }
    // The core words its line breaks as CR LF; the desktop's boxes break lines at LF.
    mPrompts.MsgBox(
        QString::fromStdString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::optional<std::string> CoreBridge::ShowOpen(const FileDialogRequest& Request)
{
    clsCommonDialog Dialog(mPrompts);
    Dialog.SetDialogTitle(QString::fromStdString(Request.DialogTitle));
    Dialog.SetDirectory(QString::fromStdString(Request.Directory));
    Dialog.SetFileName(QString::fromStdString(Request.FileName));
    if (!Request.Filter.empty()) Dialog.SetFilter(QString::fromStdString(Request.Filter));
    Dialog.SetExistFlags(static_cast<std::uint32_t>(Request.Flags));
    // A cancelled dialog and an empty file name give the same result, no value.
    if (!Dialog.ShowOpen() || Dialog.FileName().isEmpty()) return std::nullopt;
    return Dialog.FileName().toStdString();
}

void CoreBridge::Beep()
{
    mPrompts.Beep();
}

void CoreBridge::Yield()
{
    QCoreApplication::processEvents();
    mPacer.TurnTaken();
}

void CoreBridge::OfferTurn()
{
    if (mPacer.TakeTurn()) QCoreApplication::processEvents();
}

}  // namespace qarn
