// "Program Variables": the variables of the last compiled program with their values in the
// controller's memory, read through the terminal while the controller stands at its debug
// prompt. A thin window around the variable list and the memory-read collector; the main window
// makes a new one for every View Variables command.
#pragma once

#include "ide/IdeContext.h"
#include "link/core/MemoryReadCollector.h"
#include "link/core/ProgramVariables.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QListWidget;
class QPushButton;
class QTimer;

namespace qarn {
class Compiler;
}

namespace qarn::link {

class frmTerminal;
class TerminalReader;

class frmVariables : public QWidget, private IVariablesView {
    Q_OBJECT
public:
    // A window owned by Owner (it stays in front of it), deleted when it closes.
    frmVariables(IdeContext& Context, const Compiler& TheCompiler, QWidget* Owner,
                 std::chrono::milliseconds ReadTimeout = MemoryReadCollector::kDefaultTimeout);
    ~frmVariables() override;

    // The terminal window whose replies this window takes, or none (the Terminal property,
    // write-only): its received text, lost link and closing reach this window's handlers.
    void SetTerminal(frmTerminal* Terminal);
    // The same for any terminal (tests).
    void SetTerminal(IMemoryReadTerminal* Terminal);
    // Takes the variable list of the last compile and starts the first refresh.
    void Form_Load();
    void cmdRefresh_Click();

    // Events of the terminal.
    void mTerm_CharsReceived(const std::string& Text);
    void mTerm_ConnectionLost();
    void mTerm_FormClosing();

    QListWidget* ListVars() const { return mListVars; }
    QPushButton* cmdRefresh() const { return mRefresh; }
    bool IsRefreshing() const { return mCollector.IsRefreshing(); }

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    bool LoadVariableList();
    void StartRefresh();
    void ArmTimeout();
    void OnTimeout();
    // IVariablesView
    void ShowMessage(const std::string& Text) override;
    void RefreshRunning(bool Running) override;
    void FillVariableList() override;

    IdeContext& mContext;
    const Compiler& mCompiler;
    ProgramVariableList mVariables;
    MemoryReadCollector mCollector;
    std::unique_ptr<TerminalReader> mReader;
    QListWidget* mListVars;
    QPushButton* mRefresh;
    QTimer* mTimeout;
};

}  // namespace qarn::link
