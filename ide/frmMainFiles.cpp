// The main window's file tabs and File commands.
#include "ide/frmMain.h"

#include "compiler/MessageCodes.h"
#include "ide/IdeSettings.h"
#include "ide/SourcePrinter.h"
#include "ide/clsCommonDialog.h"

#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QToolBar>

namespace qarn {

namespace {
// File titles are compared without regard to case, so "Demo.txt" and "DEMO.TXT" count as the same
// file for tabs, duplicates and the last-file settings.
bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

QIcon KeyIcon()
{
    // The icon is drawn on the first call and then reused. A QPixmap needs the running application
    // object, so it can't be built during static initialisation.
    static const QIcon Icon = [] {
        QPixmap Pixmap(16, 16);
        Pixmap.fill(Qt::transparent);
        QPainter P(&Pixmap);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(QColor(150, 110, 0), 2));
        P.drawEllipse(QRectF(1.5, 4.5, 6, 6));
        P.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 7.5));
        P.drawLine(QPointF(12.5, 7.5), QPointF(12.5, 11));
        return QIcon(Pixmap);
    }();
    return Icon;
}
}  // namespace

// ---- Tabs ----

int frmMain::TabCount() const
{
    return mTabStrip->count();
}
// The key lives in the tab's data, apart from the caption. An index without a tab gives an empty
// string.
QString frmMain::TabKey(int Index) const
{
    return mTabStrip->tabData(Index).toString();
}
QString frmMain::TabCaption(int Index) const
{
    return mTabStrip->tabText(Index);
}
int frmMain::SelectedTab() const
{
    return mTabStrip->currentIndex();
}

frmSource* frmMain::TabEditor(int Index) const
{
    // SelectedTab gives -1 when the strip is empty, and that index ends here as null. A valid
    // index can also give null, because the entries are guarded pointers that clear when their
    // editor is deleted.
    if (Index < 0 || Index >= static_cast<int>(mTabEditors.size())) return nullptr;
    return mTabEditors[static_cast<size_t>(Index)].data();
}

// The icon itself is the record of the mark; no separate flag is kept for it.
bool frmMain::TabHasKeyPicture(int Index) const
{
    return !mTabStrip->tabIcon(Index).isNull();
}

void frmMain::SetTabKeyPicture(int Index, bool On)
{
    if (Index >= 0 && Index < TabCount()) mTabStrip->setTabIcon(Index, On ? KeyIcon() : QIcon());
}

// The result counts from 1 and 0 means not found: a match on the tab at strip index 2 returns 3.
// Callers that need the strip index must subtract 1.
int frmMain::GetFileTabIndex(const QString& FileName) const
{
    for (int i = 0; i < TabCount(); ++i)
        if (SameName(TabKey(i), FileName)) return i + 1;
    return 0;
}

void frmMain::AddFileTab(frmSource* Editor)
{
    // mTabEditors and the tab strip run in parallel: entry i is the editor of tab i. Every
    // insertion or removal must change both at the same position, or clicks reach the wrong
    // editor.
    mTabEditors.emplace_back(Editor);
    const QString Title = Editor->FileTitle();
    // The old value is put back rather than false, so a call made while another selection is in
    // progress doesn't end that one's muting early.
    const bool Was = mSelectingTab;
    mSelectingTab = true;  // adding the first tab selects it; the caller decides what is current
    const int Index = mTabStrip->addTab(Title);
    mSelectingTab = Was;
    mTabStrip->setTabData(Index, Title);
}

// An editor without a tab is ignored, so a second call for the same editor does no harm.
void frmMain::RemoveTabOf(const frmSource* Editor)
{
    for (size_t i = 0; i < mTabEditors.size(); ++i) {
        if (mTabEditors[i].data() != Editor) continue;
        mTabEditors.erase(mTabEditors.begin() + static_cast<long>(i));
        const bool Was = mSelectingTab;
        // Removing the current tab makes the strip pick another one and announce it. The flag
        // keeps that from changing the current editor and moving the focus.
        mSelectingTab = true;
        mTabStrip->removeTab(static_cast<int>(i));
        mSelectingTab = Was;
        return;
    }
}

void frmMain::FollowFileTitle(frmSource* Editor)
{
    // A tab's key and caption always follow its editor's file title.
    for (size_t i = 0; i < mTabEditors.size(); ++i)
        if (mTabEditors[i].data() == Editor) {
            mTabStrip->setTabData(static_cast<int>(i), Editor->FileTitle());
            mTabStrip->setTabText(static_cast<int>(i), Editor->FileTitle());
        }
}

// Makes the tab's editor current, refreshes the panel, then activates its window and focuses the
// text. mSelectingTab stays set throughout, so a SelectMe call or a tab change caused by the
// activation returns at once instead of starting another selection.
void frmMain::TabStripFiles_Click(int Index)
{
    if (mSelectingTab) return;
    frmSource* Editor = TabEditor(Index);
    if (!Editor) return;
    mSelectingTab = true;
    // This must precede ShowDocStats, which reads the current editor.
    mfrmCurrentSource = Editor;
    ShowDocStats();
    mMdiArea->setActiveSubWindow(Editor);
    Editor->rtfSource()->setFocus();
    mSelectingTab = false;
}

void frmMain::ShowDocStats()
{
    // The panel always speaks of the current editor, and of nothing when there is none.
    mStatusPanels["DOCSTATS"]->setText(mfrmCurrentSource ? mfrmCurrentSource->DocStats()
                                                         : QString());
}

// Selects the first tab whose editor has this title; an unknown title changes nothing.
void frmMain::SelectMe(const QString& FileTitle)
{
    if (mSelectingTab) return;
    for (int i = 0; i < TabCount(); ++i) {
        frmSource* Editor = TabEditor(i);
        if (!Editor || !SameName(Editor->FileTitle(), FileTitle)) continue;
        // QTabBar announces a change of tab, not a repeat of the current one. The first tab added
        // is already current, and AddFileTab muted its announcement, so for that tab the click has
        // to be called directly.
        if (mTabStrip->currentIndex() != i)
            mTabStrip->setCurrentIndex(i);  // raises the tab strip's click
        else
            TabStripFiles_Click(i);
        return;
    }
}

// Leaves no source chosen for compiling and takes the key picture off each tab.
void frmMain::menu_compile_resetMain_Click()
{
    mFrmSourceToCompile = nullptr;
    for (int i = 0; i < TabCount(); ++i) SetTabKeyPicture(i, false);
}

// A right click makes the selected tab's editor the one to compile, and the current one too. The
// old choice is cleared first, so at most one tab carries the key; with no editor selected, the
// choice simply stays cleared.
void frmMain::TabStripFiles_MouseDown(Qt::MouseButton Button)
{
    if (Button != Qt::RightButton) return;
    menu_compile_resetMain_Click();
    const int Index = SelectedTab();
    frmSource* Editor = TabEditor(Index);
    if (!Editor) return;
    SetTabKeyPicture(Index, true);
    mfrmCurrentSource = Editor;
    mFrmSourceToCompile = Editor;
    ShowDocStats();
    mMdiArea->setActiveSubWindow(Editor);
    Editor->rtfSource()->setFocus();
}

bool frmMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // Right presses on the strip or on this band both count. Returning true consumes the press, so
    // the watched widget never handles it; other events go on to the base class.
    if ((Watched == mTabStrip || Watched == static_cast<QObject*>(Band(4))) &&
        Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() == Qt::RightButton) {
            TabStripFiles_MouseDown(Qt::RightButton);
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

// Except is the editor asking, so it may keep its own title. If tabs 0 and 1 are "A.txt" and
// "B.txt", the editor of tab 1 may use "b.txt" but not "a.txt".
bool frmMain::IsFileTitleTaken(const QString& FileTitle, const frmSource& Except)
{
    for (int i = 0; i < TabCount(); ++i)
        if (TabEditor(i) != &Except && SameName(TabKey(i), FileTitle)) return true;
    return false;
}

// ---- Editors ----

frmSource* frmMain::CreateEditor()
{
    // The new editor gets no tab here. AddFileTab reads its file title, so callers load or name
    // the file first.
    auto* Editor = new frmSource(mContext, mMdiArea);
    Editor->SetParent(this);
    ConnectEditor(Editor);
    return Editor;
}

void frmMain::ConnectEditor(frmSource* Editor)
{
    // The handlers hold a guarded pointer and do nothing once the editor is gone. Statistics are
    // shown for the current editor alone; changes in the others leave the panel untouched.
    QPointer<frmSource> Guard(Editor);
    connect(Editor, &frmSource::DocStatsChanged, this, [this, Guard](const QString&) {
        if (Guard && Guard == mfrmCurrentSource) ShowDocStats();
    });
    connect(Editor, &frmSource::FileTitleChanged, this, [this, Guard] {
        if (Guard) FollowFileTitle(Guard);
    });
    connect(Editor, &frmSource::FormClosing, this, [this, Guard] {
        if (Guard) OnEditorClosing(Guard);
    });
    connect(Editor->rtfSource(), &RichTextBox::InsertModeChanged, this, [this](bool Overwrite) {
        mStatusPanels["INS"]->setText(Overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
    });
    // Whatever way an editor goes, its tab goes with it.
    connect(Editor, &QObject::destroyed, this, [this, Editor] { RemoveTabOf(Editor); });
}

// True means the editor may close: it has no changes, the user declined to save, or the save
// succeeded.
bool frmMain::QueryCloseEditor(frmSource& Editor)
{
    if (!Editor.SourceChanged()) return true;
    const MsgResult Answer =
        mContext.Prompts.MsgBox(QStringLiteral("Source File has changed. Save changes?"),
                                MsgButtons::YesNo, MsgIcon::Question);
    if (Answer != MsgResult::Yes) return true;
    // A save that failed or was cancelled keeps the editor open with its text.
    return SaveEditor(Editor, false);
}

void frmMain::OnEditorClosing(frmSource* Editor)
{
    // The compiler output and object code windows belong to the source chosen for compiling, so
    // they close with it. Closing another editor leaves them open.
    if (mFrmSourceToCompile && SameName(mFrmSourceToCompile->FileTitle(), Editor->FileTitle())) {
        if (mfrmCompilerOutput) mfrmCompilerOutput->close();
        if (mfrmObjectCode) mfrmObjectCode->close();
        mFrmSourceToCompile = nullptr;
        mfrmCompilerOutput = nullptr;
        mfrmObjectCode = nullptr;
    }
    RemoveTabOf(Editor);
    // Cleared before ShowDocStats runs, so the panel goes blank instead of describing the closing
    // editor.
    if (mfrmCurrentSource == Editor) mfrmCurrentSource = nullptr;
    ShowDocStats();
}

void frmMain::EnableSaveItems()
{
    MenuItem("Menu_File_Save")->setEnabled(true);
    MenuItem("Menu_File_SaveSourceAs")->setEnabled(true);
}

// ---- File commands ----

void frmMain::Menu_File_NewSource_Click()
{
    try {
        frmSource* Editor = CreateEditor();
        mfrmCurrentSource = Editor;
        // The number is raised before it is used: a counter at 2 names the next file "NewFile3".
        ++mNewFileCounter;
        QString Folder = ConfigText(mContext.Settings(), ide::cfgSourceDirectory);
        // Without a source folder the new file still needs its name (and its own tab key).
        if (Folder.isEmpty()) Folder = mContext.ProgramDir + u'/';
        // The editor must have its title before AddFileTab, which copies it into the tab's key and
        // caption.
        Editor->NewFile(Folder, QStringLiteral("NewFile") + QString::number(mNewFileCounter));
        AddFileTab(Editor);
        Editor->show();
        SelectMe(Editor->FileTitle());  // its tab is the selected one
        EnableSaveItems();
    } catch (const std::exception& Failure) {
        mContext.Core.ReportError(msgCreateFileFailed, Failure.what());
    }
}

void frmMain::Menu_File_OpenSource_Click()
{
    OpenSourceFile();
}

// Without PathName the user picks the file in a dialog. With PathName but no FileName the name
// stays empty, and the call ends without a message.
void frmMain::OpenSourceFile(std::optional<QString> PathName, std::optional<QString> FileName)
{
    try {
        QString Folder;
        QString Name;
        if (!PathName) {
            clsCommonDialog Dialog(mContext.Prompts);
            Dialog.SetDirectory(ConfigText(mContext.Settings(), ide::cfgSourceDirectory));
            Dialog.SetFilter(QStringLiteral("Source (Text) Files|*.txt"));
            Dialog.ShowOpen();
            Folder = Dialog.Directory();
            Name = Dialog.FileTitle();
        } else {
            Folder = *PathName;
            Name = FileName.value_or(QString());
        }
        if (Name.isEmpty()) return;
        // Tabs are told apart by title alone, so a file with the same name in a different folder
        // is refused as already open.
        if (GetFileTabIndex(Name) >= 1) {
            mContext.Core.ReportError(msgFileAlreadyOpen);
            return;
        }
        frmSource* Editor = CreateEditor();
        if (!Editor->LoadFile(Folder, Name)) {
            ISettings& S = mContext.Settings();
            // A file that can't be loaded is also dropped as the remembered last source, provided
            // both its folder and its name match. A different remembered file is kept.
            if (SameName(ConfigText(S, ide::cfgLastSourcePath), Folder) &&
                SameName(ConfigText(S, ide::cfgLastSourceFile), Name)) {
                SetConfigText(S, QString(), ide::cfgLastSourcePath);
                SetConfigText(S, QString(), ide::cfgLastSourceFile);
            }
            Editor->SetParent(nullptr);
            // Disconnected before closing, so OnEditorClosing doesn't run for an editor that never
            // got a tab. The previous current editor is still in place, since mfrmCurrentSource
            // changes only after a successful load.
            Editor->disconnect(this);
            Editor->close();
            return;
        }
        mfrmCurrentSource = Editor;
        // The tab comes first, so the editor's tab is selected when it shows and takes the focus.
        AddFileTab(Editor);
        Editor->show();
        SelectMe(Name);
        EnableSaveItems();
        SetConfigText(mContext.Settings(), Folder, ide::cfgLastSourcePath);
        SetConfigText(mContext.Settings(), Name, ide::cfgLastSourceFile);
    } catch (const std::exception& Failure) {
        mContext.Core.ReportError(msgOpenFileFailed, Failure.what());
    }
}

bool frmMain::SaveEditor(frmSource& Editor, bool SaveAs)
{
    // Saving can change the file title, so the tab is brought into line straight afterwards,
    // whatever the result.
    const bool Saved = SaveAs ? Editor.SaveFileAs() : Editor.SaveFile();
    FollowFileTitle(&Editor);
    // A failed save has said why; only a save the user cancelled is called cancelled.
    if (!Saved && !Editor.LastSaveFailed())
        mContext.Prompts.MsgBox(SaveAs ? QStringLiteral("File Save As Cancelled as requested")
                                       : QStringLiteral("File Save Cancelled as requested"));
    return Saved;
}

void frmMain::Menu_File_Save_Click()
{
    if (!EditorOrNull()) {
        mContext.Prompts.MsgBox(QStringLiteral("Nothing to Save!"));
        return;
    }
    SaveEditor(*EditorOrNull(), false);
}

void frmMain::Menu_File_SaveSourceAs_Click()
{
    if (!EditorOrNull()) {
        mContext.Prompts.MsgBox(QStringLiteral("Nothing to Save!"));
        return;
    }
    SaveEditor(*EditorOrNull(), true);
}

void frmMain::Menu_File_SaveAll_Click()
{
    for (int i = 0; i < TabCount(); ++i) {
        // The pointer is guarded because the editor might go away during its save; it is tested
        // again before its title is read.
        QPointer<frmSource> Editor = TabEditor(i);
        if (!Editor) continue;
        // SaveFile is called directly rather than through SaveEditor, so a cancelled save raises
        // no box here, and the loop goes on to the next tab after a failure.
        Editor->SaveFile();
        if (Editor) FollowFileTitle(Editor);
    }
}

void frmMain::Menu_File_Print_Click()
{
    if (!EditorOrNull()) return;
    PrintSourceFile(*EditorOrNull(), mContext.Prompts, mContext.Formatting);
}

}  // namespace qarn
