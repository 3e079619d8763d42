// The about box: the program's title, version and a one-line description, and a button that
// starts a system-information program when one is installed.
#pragma once

#include "ide/Prompts.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace qarn {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(IPrompts& Prompts, QWidget* Parent = nullptr);

    // Starts the first system-information program of SysInfoPrograms found on the PATH, or says
    // that none is available.
    void StartSysInfo();
    void cmdOK_Click() { close(); }
    void cmdSysInfo_Click() { StartSysInfo(); }

    // The programs looked for, in this order.
    static const QStringList& SysInfoPrograms();
    // Starts a program with no arguments and no shell; false when it could not be started.
    std::function<bool(const QString& Program)> StartProgram;

    QString TitleText() const;
    QString VersionText() const;
    QString DescriptionText() const;

private:
    IPrompts& mPrompts;
    QLabel* mTitle;
    QLabel* mVersion;
    QLabel* mDescription;
};

}  // namespace qarn
