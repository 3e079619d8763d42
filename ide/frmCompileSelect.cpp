/*
 * Lets the user name the file a compile starts from, either a line of the open-files list or a
 * file picked on disk. The caller fills the list through SetFilesTabCollection, shows the dialog
 * and reads the answer from its getters once it is hidden. Both routes end in the same fields: a
 * listed file gives a name with an empty path, a disk file gives name and path. mOKPressed tells
 * whether those fields count as an answer.
 */
#include "ide/frmCompileSelect.h"

#include "compiler/MessageCodes.h"
#include "ide/IdeSettings.h"
#include "ide/clsCommonDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qarn {

namespace {
// The low byte is red, as in the other colour settings: red FF, green FF, blue C0.
constexpr std::uint32_t kDialogBackColour = 0x00C0FFFF;  // light yellow

void SetBackground(QWidget& Dialog)
{
    QPalette P = Dialog.palette();
    P.setColor(QPalette::Window, ColourFromSetting(kDialogBackColour));
    Dialog.setPalette(P);
    Dialog.setAutoFillBackground(true);
}
}  // namespace

frmCompileSelect::frmCompileSelect(IdeContext& Context, QWidget* Parent)
    : QDialog(Parent),
      mContext(Context),
      mLabel1(new QLabel(QStringLiteral("Please select the file to begin with (Key)"))),
      mFileList(new QListWidget),
      mSelectFromDisk(new QPushButton(QStringLiteral("Select From Disk"))),
      mOKButton(new QPushButton(QStringLiteral("OK"))),
      mCancelButton(new QPushButton(QStringLiteral("Cancel"))),
      mImage2(new QLabel)
{
    setObjectName(QStringLiteral("frmCompileSelect"));
    setWindowTitle(QStringLiteral("Please Select"));
    setModal(true);
    SetBackground(*this);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mFileList->setObjectName(QStringLiteral("FileList"));
    mFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    mSelectFromDisk->setObjectName(QStringLiteral("BtnSelectFromDisk"));
    mOKButton->setObjectName(QStringLiteral("OKButton"));
    // OK stays disabled until FileList_Click runs, so a fresh dialog cannot be confirmed without a
    // choice.
    mOKButton->setEnabled(false);
    // Enter means OK (once a line is chosen), never the file dialog.
    mOKButton->setDefault(true);
    mSelectFromDisk->setAutoDefault(false);
    mCancelButton->setAutoDefault(false);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mImage2->setObjectName(QStringLiteral("Image2"));
    mImage2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

    auto* Top = new QHBoxLayout;
    Top->addWidget(mImage2);
    Top->addWidget(mLabel1, 1);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(mSelectFromDisk);
    Buttons->addStretch(1);
    Buttons->addWidget(mOKButton);
    Buttons->addWidget(mCancelButton);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Top);
    Layout->addWidget(mFileList, 1);
    Layout->addLayout(Buttons);

    // A line chosen with the mouse or the arrow keys is a click on it. The row the list makes
    // current by itself when it takes the focus is not chosen: only a selected line is.
    connect(mFileList, &QListWidget::itemClicked, this, [this] { FileList_Click(); });
    // A mouse click on a new line arrives through both connections; FileList_Click only sets two
    // flags, so running twice does no harm.
    connect(mFileList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!mFileList->selectedItems().isEmpty()) FileList_Click();
    });
    connect(mOKButton, &QPushButton::clicked, this, &frmCompileSelect::OKButton_Click);
    connect(mCancelButton, &QPushButton::clicked, this, &frmCompileSelect::CancelButton_Click);
    connect(mSelectFromDisk, &QPushButton::clicked, this,
            &frmCompileSelect::BtnSelectFromDisk_Click);
}

void frmCompileSelect::SetFilesTabCollection(const QStringList& TabKeys)
{
    for (const QString& Key : TabKeys) mFileList->addItem(Key);
    // With no current row nothing is preselected, and OK remains disabled after filling. Lines are
    // appended, so a second call adds to the first list.
    mFileList->setCurrentRow(-1);
}

void frmCompileSelect::FileList_Click()
{
    mOKButton->setEnabled(true);
    mIsAlreadyOpen = true;
}

void frmCompileSelect::OKButton_Click()
{
    const QList<QListWidgetItem*> Chosen = mFileList->selectedItems();
    if (Chosen.isEmpty()) return;  // OK means a line the user chose
    mChosenFileName = Chosen.front()->text();
    // OK answers with the selected line, an open file, also after a cancelled disk choice.
    mIsAlreadyOpen = true;
    // An earlier disk choice may have left a path here, which must not be paired with the name of
    // an open file.
    mChosenPathName.clear();
    mOKPressed = true;
    // Hiding ends a running exec() without an accepted result, so the caller has to ask
    // OKPressed().
    hide();
}

void frmCompileSelect::CancelButton_Click()
{
    mOKPressed = false;
    hide();
}

void frmCompileSelect::BtnSelectFromDisk_Click()
{
    mIsAlreadyOpen = false;
    try {
        clsCommonDialog Dialog(mContext.Prompts);
        Dialog.SetDirectory(ConfigText(mContext.Settings(), ide::cfgSourceDirectory));
        Dialog.SetFilter(QStringLiteral("Source (Text) Files|*.txt"));
        Dialog.ShowOpen();
        mChosenPathName = Dialog.Directory();
        mChosenFileName = Dialog.FileTitle();
        // Without a file title the dialog stays open and the user can still pick a line or cancel.
        if (!mChosenFileName.isEmpty()) {
            mOKPressed = true;
            hide();
        }
    } catch (const std::exception& Failure) {
        // The failure is reported here because exceptions must not pass through Qt's signal
        // delivery; the dialog stays open.
        mContext.Core.ReportError(msgOpenFileFailed, Failure.what());
    }
}

}  // namespace qarn
