// Program start: with command-line arguments only a message is shown (after loading the
// configuration) and no window opens; otherwise the splash is shown, the instruction
// configuration and the settings are loaded, the keyword colouring is prepared, and the splash
// hands over to the main window.
#pragma once

#include "ide/IdeContext.h"
#include "ide/frmMain.h"
#include "ide/frmSplash.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace qarn {

class MainEntryPoint {
public:
    MainEntryPoint(IIdeCore& Core, IPrompts& Prompts, QString ProgramDir);
    ~MainEntryPoint();

    // Runs the start-up steps; true when a window is open and the message loop should run.
    bool Main(const QString& ArgumentText);

    IdeContext& Context() { return mContext; }
    TextFormatting& Formatting() { return mFormatting; }
    frmSplash* Splash() const { return mSplash; }
    // The one main window; created the first time the splash shows it.
    frmMain* MainWindow() const { return mMain.get(); }
    // Shows the main window, creating it the first time. Asked for while start-up is still
    // loading (a timer tick during one of its message boxes), it is shown when loading is done.
    void ShowMainWindow();

    // Called once when the main window has been created, so other windows' commands can be
    // connected to its menus.
    std::function<void(frmMain&)> OnMainWindowCreated;

private:
    void InitTextFormatting();
    void ActivateMainWindow();

    TextFormatting mFormatting;
    IdeContext mContext;
    QPointer<frmSplash> mSplash;
    std::unique_ptr<frmMain> mMain;
    bool mLoading = false;
    bool mMainAsked = false;
};

}  // namespace qarn
