// The key-file dialog: asks which source file a compile starts from, one of the files open in
// editors or a file from disk. Its buttons hide it; the caller reads the answer and closes it.
#pragma once

#include "ide/IdeContext.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace qarn {

class frmCompileSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmCompileSelect(IdeContext& Context, QWidget* Parent = nullptr);

    // The main window's file tabs: each tab key (a file name) becomes a line of the list.
    void SetFilesTabCollection(const QStringList& TabKeys);

    bool OKPressed() const { return mOKPressed; }
    bool IsAlreadyOpen() const { return mIsAlreadyOpen; }
    QString ChosenPathName() const { return mChosenPathName; }
    QString ChosenFileName() const { return mChosenFileName; }

    QListWidget* FileList() const { return mFileList; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QPushButton* BtnSelectFromDisk() const { return mSelectFromDisk; }

    void FileList_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void BtnSelectFromDisk_Click();

private:
    IdeContext& mContext;
    QLabel* mLabel1;
    QListWidget* mFileList;
    QPushButton* mSelectFromDisk;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QLabel* mImage2;
    bool mOKPressed = false;
    bool mIsAlreadyOpen = false;
    QString mChosenPathName;
    QString mChosenFileName;
};

}  // namespace qarn
