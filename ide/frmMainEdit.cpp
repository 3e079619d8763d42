// The main window's Edit commands (find and replace live with the find window).
#include "ide/frmMain.h"

#include "ide/ICopySource.h"
#include "ide/IdeSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qarn {

namespace {
// Empty text returns before the clear, so a Cut or Copy that yields nothing leaves the earlier
// clipboard contents in place.
void PutOnClipboard(const QString& Text)
{
    if (Text.isEmpty()) return;
    QClipboard* Clipboard = QApplication::clipboard();
    Clipboard->clear();
    Clipboard->setText(Text);
}
}  // namespace

void frmMain::Menu_Edit_Undo_Click()
{
    frmSource* Editor = EditorOrNull();
    if (!Editor) return;
    // The focus moves to the text box first, so the user lands in the text that the undo changes.
    Editor->rtfSource()->setFocus();
    Editor->rtfSource()->undo();
}

void frmMain::Menu_Edit_Cut_Click()
{
    if (frmSource* Editor = EditorOrNull()) PutOnClipboard(Editor->CutSelectedText());
}

void frmMain::Menu_Edit_Copy_Click()
{
    // The active child window decides: editors, listing, terminal and compiler output copy their
    // selection; any other window copies nothing.
    QMdiSubWindow* Active = mMdiArea->activeSubWindow();
    if (!Active) return;
    auto* Source = dynamic_cast<ICopySource*>(Active);
    // A child window may implement ICopySource itself, as frmObjectCode does, or merely hold a
    // widget that does. The window is asked first, then its inner widget.
    if (!Source) Source = dynamic_cast<ICopySource*>(Active->widget());
    if (Source) PutOnClipboard(Source->CopySelectedText());
}

void frmMain::Menu_Edit_Paste_Click()
{
    frmSource* Editor = EditorOrNull();
    if (!Editor) return;
    const QString Text = QApplication::clipboard()->text();
    if (!Text.isEmpty()) Editor->PasteSelectedText(Text);
}

void frmMain::Menu_Edit_Goto_Click()
{
    frmSource* Editor = EditorOrNull();
    if (!Editor) return;
    // The editor can be closed and deleted while the prompt is open. The QPointer then reads as
    // null and the jump is dropped.
    QPointer<frmSource> Guard(Editor);
    const auto Answer = mContext.Prompts.InputBox(QStringLiteral("Line number to go to?"),
                                                  QString(), QStringLiteral("1"));
    if (!Guard) return;
    const long long Line = Answer ? VariantLong(Variant(Answer->toStdString())) : 0;
    Guard->GotoLine(Line);
}

void frmMain::Menu_Edit_SelectAll_Click()
{
    if (frmSource* Editor = EditorOrNull()) Editor->SelectAllText();
}

}  // namespace qarn
