// The save warning: the changed key file must be saved before a compile; the check box offers to
// stop asking. Its buttons hide it; the caller reads OKPressed and the check box and closes it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qarn {

class frmSaveWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveWarning(QWidget* Parent = nullptr);

    bool OKPressed() const { return mOKPressed; }
    QCheckBox* Check1() const { return mCheck1; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }

    void OKButton_Click();
    void CancelButton_Click();

private:
    QLabel* mLabel1;
    QCheckBox* mCheck1;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QLabel* mPicture1;
    QLabel* mImage2;
    bool mOKPressed = false;
};

}  // namespace qarn
