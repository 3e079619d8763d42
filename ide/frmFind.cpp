/*
 * Builds the find window and turns its button presses into FindText and ReplaceText signals; it
 * searches nothing itself. The state that ties the handlers together is mFindNext: a press of Find
 * or Replace sets it through AfterSearch, a change of the search text clears it, and BtnFind_Click
 * hands its earlier value on, so the receiver can tell a continued search from a new one. The
 * texts and options are read from the controls at the moment of the press.
 */
#include "ide/frmFind.h"

#include "ide/NamedWidget.h"
#include "ide/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qarn {

frmFind::frmFind(QWidget* Owner)
    : QDialog(Owner),
      mTxtToFind(Named(new QLineEdit, "TxtToFind")),
      mTxtToReplace(Named(new QLineEdit, "txtToReplace")),
      mMatchCase(Named(new QCheckBox(QStringLiteral("Match Case")), "CheckMatchCase")),
      mWholeWord(Named(new QCheckBox(QStringLiteral("Whole Word")), "CheckWholeWord")),
      mOpenSource(Named(new QRadioButton(QStringLiteral("All Open")), "OptionOpenSource")),
      mCurrent(Named(new QRadioButton(QStringLiteral("Current Source")), "OptionCurrent")),
      mBtnFind(Named(new QPushButton(QStringLiteral("&Find")), "BtnFind")),
      mBtnReplace(Named(new QPushButton(QStringLiteral("&Replace")), "BtnReplace"))
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find / Replace"));
    // Closing deletes the window, so a pointer kept elsewhere has to notice that; the next find
    // window starts with unticked options and mFindNext false.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));  // 0x00C0FFFF as BGR
    setPalette(P);

    auto* Frame = Named(new QGroupBox, "FrameFileOption");
    auto* FrameLayout = new QVBoxLayout(Frame);
    FrameLayout->addWidget(mOpenSource);
    FrameLayout->addWidget(mCurrent);
    // The two radio buttons share the group box as parent and so exclude each other; with one
    // ticked from the start, reading mOpenSource alone tells which is chosen.
    mCurrent->setChecked(true);
    auto* Cancel = Named(new QPushButton(QStringLiteral("&Cancel")), "CancelButton");

    auto* Grid = new QGridLayout(this);
    Grid->addWidget(Named(new QLabel(QStringLiteral("Find:")), "Label1"), 0, 0);
    Grid->addWidget(mTxtToFind, 0, 1, 1, 2);
    Grid->addWidget(Named(new QLabel(QStringLiteral("Replace With:")), "Label2"), 1, 0);
    Grid->addWidget(mTxtToReplace, 1, 1, 1, 2);
    Grid->addWidget(mMatchCase, 2, 1);
    Grid->addWidget(mWholeWord, 3, 1);
    Grid->addWidget(Frame, 2, 2, 2, 1);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(mBtnFind);
    Buttons->addWidget(mBtnReplace);
    Buttons->addWidget(Cancel);
    Grid->addLayout(Buttons, 4, 0, 1, 3);
    mBtnFind->setDefault(true);

    connect(mBtnFind, &QPushButton::clicked, this, &frmFind::BtnFind_Click);
    connect(mBtnReplace, &QPushButton::clicked, this, &frmFind::BtnReplace_Click);
    connect(Cancel, &QPushButton::clicked, this, &frmFind::CancelButton_Click);
    connect(mTxtToFind, &QLineEdit::textChanged, this, &frmFind::TxtToFind_Change);
    // QLineEdit has no signal for gaining the focus, so the window watches the box's events.
    mTxtToFind->installEventFilter(this);
}

void frmFind::SetTextToFind(const QString& Text)
{
    mTxtToFind->setText(Text);
    TxtToFind_Change();  // also when the text was the same: a new text to search from the top
}

int frmFind::SearchOptions() const
{
    // The values add up as separate bits: both boxes ticked give 4 + 2 = 6, none gives 0.
    int Options = 0;
    if (mMatchCase->isChecked()) Options += RichTextBox::rtfMatchCase;
    if (mWholeWord->isChecked()) Options += RichTextBox::rtfWholeWord;
    return Options;
}

void frmFind::PutSearchTextOnClipboard()
{
    QClipboard* Clipboard = QApplication::clipboard();
    Clipboard->clear();
    Clipboard->setText(mTxtToFind->text());
}

// Replace comes here too, so a Find after a Replace with the same text goes out as a continuation.
void frmFind::AfterSearch()
{
    mBtnFind->setText(QStringLiteral("Find Next"));
    mFindNext = true;
}

void frmFind::BtnFind_Click()
{
    PutSearchTextOnClipboard();
    // Read before AfterSearch sets the flag: the first press after a text change sends false, the
    // second sends true.
    const bool FindNext = mFindNext;
    // The state changes before the search: the window may be closed while a message box of the
    // search is open.
    AfterSearch();
    emit FindText(mTxtToFind->text(), mOpenSource->isChecked(), FindNext, SearchOptions());
}

void frmFind::BtnReplace_Click()
{
    PutSearchTextOnClipboard();
    AfterSearch();  // before the search, as for Find
    emit ReplaceText(mTxtToFind->text(), mTxtToReplace->text(), mOpenSource->isChecked(),
                     SearchOptions());
}

void frmFind::CancelButton_Click()
{
    close();
}

void frmFind::TxtToFind_Change()
{
    mBtnFind->setText(QStringLiteral("Find"));
    mFindNext = false;
}

void frmFind::TxtToFind_GotFocus()
{
    // After the focus event, so that a mouse click does not put the caret over the selection.
    QTimer::singleShot(0, mTxtToFind, &QLineEdit::selectAll);
}

bool frmFind::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == mTxtToFind && Event->type() == QEvent::FocusIn) TxtToFind_GotFocus();
    // Handing the event on lets the box take the focus as usual.
    return QDialog::eventFilter(Watched, Event);
}

}  // namespace qarn
