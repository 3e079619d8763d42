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
    if (!mMakeSettings) {
        mMakeSettings = [this] { return MakeSettingsStore(mProgramDir, *this); };
    }
}

// Releasing the store writes the settings file.
CoreBridge::~CoreBridge() = default;

bool CoreBridge::LoadInstructionConfig()
{
    if (!mSettings) mSettings = mMakeSettings();
    mCompiler.Settings = mSettings.get();
    return mCompiler.LoadInstructionConfig();
}

ISettings& CoreBridge::Settings()
{
    if (!mSettings) {
        mSettings = mMakeSettings();
        mCompiler.Settings = mSettings.get();
    }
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
}

void CoreBridge::OfferTurn()
{
    if (mPacer.TakeTurn()) QCoreApplication::processEvents();
}

}  // namespace qarn
