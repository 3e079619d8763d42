// The main window's find and replace: the find window raises its searches here; one file is
// searched in the current editor, all open files by walking the tabs in order.
#include "ide/frmFind.h"
#include "ide/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QTabBar>

namespace qarn {

void frmMain::Menu_Edit_Find_Click()
{
    if (!EditorOrNull()) return;
    // Only the newest find window is followed; older ones stay open but reach nothing.
    if (mfrmFind) mfrmFind->disconnect(this);
    auto* Find = new frmFind(this);
    mfrmFind = Find;
    connect(Find, &frmFind::FindText, this, &frmMain::mfrmFind_FindText);
    connect(Find, &frmFind::ReplaceText, this, &frmMain::mfrmFind_ReplaceText);
    Find->SetTextToFind(QApplication::clipboard()->text());
    Find->show();
}

void frmMain::Menu_Edit_Replace_Click()
{
    Menu_Edit_Find_Click();
}

void frmMain::SelectTab(int Index)
{
    if (mTabStrip->currentIndex() != Index)
        mTabStrip->setCurrentIndex(Index);  // raises the tab strip's click
    else
        TabStripFiles_Click(Index);
}

void frmMain::WalkOpenFiles(FileWalk& Walk)
{
    for (;;) {
        if (Walk.Tab > TabCount()) {
            Walk.Tab = 0;
            mContext.Prompts.MsgBox(
                QStringLiteral("Searched all open files. Search again to restart"));
            return;
        }
        SelectTab(Walk.Tab - 1);
        frmSource* Editor = TabEditor(Walk.Tab - 1);
        // A tab after one without further hits is searched from the start of its text.
        Walk.LastResult =
            Editor ? Editor->Find(mFindText, Walk.LastResult != -1, mFindOptions) : -1;
        if (Walk.LastResult != -1) return;
        ++Walk.Tab;
    }
}

void frmMain::mfrmFind_FindText(const QString& FindWhat, bool AllOpenSources, bool FindNext,
                                int Options)
{
    mSearchAllFiles = AllOpenSources;
    mFindText = FindWhat;
    mFindOptions = Options;
    if (!AllOpenSources) {
        frmSource* Editor = EditorOrNull();
        if (!Editor) return;
        // After "End of File" the next search in that editor starts again at the top.
        const bool FromCurrent = FindNext && mEndOfFileReached.data() != Editor;
        mEndOfFileReached = nullptr;
        Editor->rtfSource()->setFocus();
        if (Editor->Find(FindWhat, FromCurrent, Options) < 0) {
            mEndOfFileReached = Editor;
            mContext.Prompts.MsgBox(QStringLiteral("End of File. Search again to restart"));
        }
        return;
    }
    // A new search text starts at the first tab, from the start of its text.
    if (!FindNext) mFindWalk = FileWalk{1, -1};
    if (mFindWalk.Tab == 0) mFindWalk.Tab = 1;
    WalkOpenFiles(mFindWalk);
}

void frmMain::mfrmFind_ReplaceText(const QString& FindWhat, const QString& ReplaceWith,
                                   bool AllOpenSources, int Options)
{
    bool Replaced = false;
    if (frmSource* Editor = EditorOrNull())
        Replaced = Editor->ReplaceIfSelected(FindWhat, ReplaceWith,
                                             (Options & RichTextBox::rtfMatchCase) != 0);
    mfrmFind_FindText(FindWhat, AllOpenSources, Replaced, Options);
}

void frmMain::Menu_Edit_FindNext_Click()
{
    frmSource* Editor = EditorOrNull();
    if (!Editor) return;
    if (!mSearchAllFiles) {
        if (Editor->Find(mFindText, true, mFindOptions) >= 0) mEndOfFileReached = nullptr;
        return;
    }
    if (mFindNextWalk.Tab == 0) mFindNextWalk.Tab = 1;
    WalkOpenFiles(mFindNextWalk);
}

}  // namespace qarn
