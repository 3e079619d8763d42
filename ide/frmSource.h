// The source editor window: one per open file, a child window of the main window filled by one
// text box. It loads and saves its file whole, keeps the keyword colouring up to date while the
// user types (only changed lines are coloured again), reports the caret line for the status bar
// and offers find, replace, go-to-line and clipboard operations.
//
// Keywords are rewritten as the keyword list writes them when a file is loaded, when text is
// pasted, when a typed character ends the word, and when the caret leaves a changed line; the
// rewrite is part of the edit that caused it, so it never stands as an undo step of its own.
#pragma once

#include "ide/ICopySource.h"
#include "ide/IdeContext.h"
#include "ide/RichTextBox.h"
#include "ide/SourceFileText.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace qarn {

class frmSource;
class KeywordHighlighter;

// What an editor needs of the window that owns it.
class IEditorOwner {
public:
    virtual ~IEditorOwner() = default;
    // Makes the editor of that file the current one.
    virtual void SelectMe(const QString& FileTitle) = 0;
    // Asked before the editor closes (save prompt); false keeps the editor open.
    virtual bool QueryCloseEditor(frmSource& Editor) = 0;
    // True when another open editor already shows a file of that name.
    virtual bool IsFileTitleTaken(const QString& FileTitle, const frmSource& Except) = 0;
};

class frmSource : public QMdiSubWindow, public ICopySource {
    Q_OBJECT
public:
    explicit frmSource(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmSource() override;

    void SetParent(IEditorOwner* Owner) { mParent = Owner; }
    QString CutSelectedText();
    QString CopySelectedText() override;
    void PasteSelectedText(const QString& Text);
    void SelectAllText();
    int Find(const QString& Text, bool FromCurrent, int Options);
    // Replaces the selection when it equals FindText (with case only when MatchCase is set).
    bool ReplaceIfSelected(const QString& FindText, const QString& ReplaceText,
                           bool MatchCase = false);
    void GotoLine(long long LineNo);
    void NewFile(const QString& PathName, const QString& FileTitle);
    bool LoadFile(const QString& PathName, const QString& FileTitle);
    bool SaveFile();
    bool SaveFileAs();
    void SetFormColours(std::uint32_t TextColour, std::uint32_t PageColour);
    void PositionForm(double Left, double Top, double Height, double Width);
    void SetFont();

    QString PathName() const { return mPathName; }
    QString FileTitle() const { return mFileTitle; }
    bool SourceChanged() const { return mSourceChanged; }
    bool LoadFailed() const { return mLoadFailed; }
    // The last SaveFile or SaveFileAs that returned false failed (and said why), rather than
    // being cancelled by the user.
    bool LastSaveFailed() const { return mLastSaveFailed; }
    RichTextBox* rtfSource() const { return mBox; }
    // The line statistics "Line " & caret line & "/" & line count; "" while they are off.
    QString DocStats() const;
    // The text as the file holds it: every line with its own line end.
    SourceLines TextLines() const;
    // The text with "\n" between lines, every character as the file holds it.
    QString SourceText() const;
    // The full name of the file: folder and title joined.
    QString FullName() const { return JoinPath(mPathName, mFileTitle); }

signals:
    void FormClosing();
    void DocStatsChanged(const QString& Stats);
    // The file title changed (Save As, New, Load): the owner's tab follows it.
    void FileTitleChanged(const QString& FileTitle);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Which file the editor is, as a save may change it: names, caption, the remembered last file.
    struct FileIdentity {
        QString PathName;
        QString FileTitle;
        QString Caption;
        Variant LastPath;
        Variant LastFile;
        bool LoadFailed = false;
    };
    FileIdentity CurrentIdentity() const;
    void RestoreIdentity(const FileIdentity& Before);
    // Writes the file; a cancelled or failed save gives the editor back the identity Before.
    bool SaveFileKeeping(const FileIdentity& Before);
    bool ShowSaveAsDialog();
    void SetNames(const QString& PathName, const QString& FileTitle, const QString& Caption);
    void OnContentsChange(int Position, int Removed, int Added);
    void KeepLineEndWithItsLine(int Position, int Removed, int Added);
    void OnSelectionChange();
    void UpdateDocStats();
    // JoinPreviousEdit puts the rewrite into the undo step of the edit before it.
    void RewriteKeywordsInRange(int Start, int End, bool JoinPreviousEdit = false);
    void RewriteLineLeft(const QTextCursor& Line);
    bool KeywordEndsAt(int Caret) const;
    void StoreRectangle();

    IdeContext& mContext;
    RichTextBox* mBox;
    KeywordHighlighter* mHighlighter = nullptr;
    IEditorOwner* mParent = nullptr;
    QString mFileTitle;
    QString mPathName;
    SourceFileFormat mFormat;
    bool mSourceChanged = false;
    bool mLineChanged = false;  // the text changed since the caret last left a line
    bool mInternalEdit = false;
    bool mColourSource = false;
    bool mPositioned = false;
    bool mLoadFailed = false;
    bool mLastSaveFailed = false;
    int mLastLine = 0;
    QString mShownStats;  // the statistics last sent with DocStatsChanged
    int mLastFindPos = -1;
};

}  // namespace qarn
