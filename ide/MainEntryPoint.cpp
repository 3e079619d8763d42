#include "ide/MainEntryPoint.h"

#include <QApplication>

namespace qarn {

MainEntryPoint::MainEntryPoint(IIdeCore& Core, IPrompts& Prompts, QString ProgramDir)
    : mContext{Core, Prompts, mFormatting, std::move(ProgramDir)}
{}

MainEntryPoint::~MainEntryPoint()
{
    if (mSplash) {
        mSplash->disconnect();
        delete mSplash.data();
    }
}

bool MainEntryPoint::Main(const QString& ArgumentText)
{
    mLoading = true;
    try {
        if (ArgumentText.isEmpty()) {
            mSplash = new frmSplash([this] { ShowMainWindow(); });
            QObject::connect(mSplash, &QObject::destroyed, [this] { ActivateMainWindow(); });
            mSplash->show();
        } else {
            mContext.Prompts.MsgBox(QStringLiteral(
                "App started with command line args, but this feature is not implemented yet"));
        }
        mContext.Core.LoadInstructionConfig();
        InitTextFormatting();
    } catch (const std::exception& Failure) {
        mContext.Prompts.MsgBox(QStringLiteral("Internal Error has ocurred:\n\n") +
                                QString::fromLocal8Bit(Failure.what()));
    }
    mLoading = false;
    if (mMainAsked) ShowMainWindow();
    return mSplash || mMain;
}

void MainEntryPoint::InitTextFormatting()
{
    // The keyword text comes from the instruction configuration, so that must be loaded first.
    mFormatting.InitTextFormatting(QString::fromStdString(mContext.Core.GetCommandText("R0")));
}

void MainEntryPoint::ShowMainWindow()
{
    // The main window reads the settings and the keyword list as it is built, so it waits for
    // them; a message box of the loading step meanwhile stays the one window to answer.
    if (mLoading) {
        mMainAsked = true;
        return;
    }
    if (!mMain) {
        mMain = std::make_unique<frmMain>(mContext);
        if (OnMainWindowCreated) OnMainWindowCreated(*mMain);
    }
    if (!mMain->isVisible()) mMain->show();
}

void MainEntryPoint::ActivateMainWindow()
{
    // The splash held the activation; once it is gone the main window takes it, so the menu keys
    // (F5, Ctrl+O) work at once, also where the desktop hands the activation to no window. A box
    // or another window that the user has already turned to keeps it.
    if (!mMain || !mMain->isVisible() || QApplication::activeModalWidget()) return;
    const QWidget* Active = QApplication::activeWindow();
    if (!Active || qobject_cast<const frmSplash*>(Active)) mMain->activateWindow();
}

}  // namespace qarn
