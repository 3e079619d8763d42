/*
 * Builds the save warning out of a message, a check box and two buttons, and records the answer in
 * one flag that both button handlers set before hiding the dialog. The dialog object outlives the
 * answer, so the flag and the check box can still be read afterwards.
 */
#include "ide/frmSaveWarning.h"

#include "ide/Prompts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qarn {

frmSaveWarning::frmSaveWarning(QWidget* Parent)
    : QDialog(Parent),
      mLabel1(
          new QLabel(QStringLiteral("Source must be saved before compile can start.  Continue?"))),
      mCheck1(new QCheckBox(QStringLiteral("Dont Show this warning again"))),
      mOKButton(new QPushButton(QStringLiteral("OK"))),
      mCancelButton(new QPushButton(QStringLiteral("Cancel"))),
      mPicture1(new QLabel),
      mImage2(new QLabel)
{
    setObjectName(QStringLiteral("frmSaveWarning"));
    setWindowTitle(QStringLiteral("Warning!"));
    // Blocks the other windows even when the dialog is opened with show() rather than exec().
    setModal(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, ColourFromSetting(0x00C0FFFF));  // light yellow
    setPalette(P);
    setAutoFillBackground(true);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mCheck1->setObjectName(QStringLiteral("Check1"));
    mCheck1->setChecked(false);
    mOKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter presses OK unless another button has the focus.
    mOKButton->setDefault(true);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mPicture1->setObjectName(QStringLiteral("Picture1"));
    mPicture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    mImage2->setObjectName(QStringLiteral("Image2"));
    mImage2->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));

    auto* Top = new QHBoxLayout;
    Top->addWidget(mPicture1);
    Top->addWidget(mLabel1, 1);
    Top->addWidget(mImage2);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(mCheck1);
    Buttons->addStretch(1);
    Buttons->addWidget(mOKButton);
    Buttons->addWidget(mCancelButton);
    // The widgets were created without a parent; adding the rows to this layout makes them
    // children of the dialog, which then deletes them.
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Top);
    Layout->addLayout(Buttons);

    connect(mOKButton, &QPushButton::clicked, this, &frmSaveWarning::OKButton_Click);
    connect(mCancelButton, &QPushButton::clicked, this, &frmSaveWarning::CancelButton_Click);
}

void frmSaveWarning::OKButton_Click()
{
    // hide() leaves the dialog's result code unset, so only this flag tells OK from Cancel.
    mOKPressed = true;
    hide();
}

void frmSaveWarning::CancelButton_Click()
{
    // Clears a true left by an earlier OK if the same dialog is shown again.
    mOKPressed = false;
    hide();
}

}  // namespace qarn
