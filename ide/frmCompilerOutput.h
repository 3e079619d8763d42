// The compiler-output window of one compile or syntax check: a start line, a grey line per stage
// title and note, one coloured line per message about the user's program, and the summary. It is
// the core's output window (it counts errors and warnings) and keeps the source position of every
// numbered message, so a double click on a message line asks the main window to show that line.
#pragma once

#include "compiler/Interfaces.h"
#include "ide/ICopySource.h"
#include "ide/IdeContext.h"
#include "ide/RichTextBox.h"
#include "ide/clsLineXref.h"

#include <QMdiSubWindow>

#include <cstdint>
#include <vector>

class QProgressBar;
class QTimer;

namespace qarn {

class frmCompilerOutput : public QMdiSubWindow, public IOutputWindow, public ICopySource {
    Q_OBJECT
public:
    // Places the window from its settings and starts the busy indicator.
    explicit frmCompilerOutput(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmCompilerOutput() override;

    QString CopySelectedText() override;

    // IOutputWindow
    void StartCompile(const std::string& FileName) override;
    void StartCompileStage(const std::string& Text) override;
    bool EndCompileStage(const std::string& Text) override;
    void LogSourceFileOpen(const std::string& PathName, const std::string& FileName) override;
    void PostMessage(const std::string& PathName, const std::string& FileName, int LineNo,
                     const std::string& SourceExcerpt, const std::string& Message,
                     int Severity) override;
    void EndCompile(const std::string& Text) override;
    int GetErrorCount() override { return mErrorCount; }

    // Does what closing this window and opening a new one in its place would do, for the next
    // compile: the rectangle is stored, then the window is empty, normal, placed, coloured and
    // busy as a new one is. Making a new window costs more than a small compile.
    void Reopen();
    // Names the window after the key file (nothing when FileName is empty).
    void InitFile(const QString& PathName, const QString& FileName);
    // Rectangle in twips; a maximised window keeps its state.
    void PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth);
    // The compile has returned: the busy indicator stops and the mouse pointer is restored.
    void FinishCompile();
    void SetFormColours(std::uint32_t TextColour, std::uint32_t PageColour);

    int WarningCount() const { return mWarningCount; }
    const std::vector<clsLineXref>& LineXrefs() const { return mLineXrefs; }
    // The cross-reference of the message line holding a character position; nullptr when that
    // line is no numbered message.
    const clsLineXref* XrefAt(int Position);
    // What a double click at a character position does.
    void DoubleClickAt(int Position);
    // Puts the lines received so far into the text box (they are added in batches).
    void FlushOutput();

    // The text box, holding every line received so far.
    RichTextBox* rtfCompilerOutput();
    QProgressBar* ProgressBar1() const { return mProgress; }
    QTimer* Timer1() const { return mTimer; }

    // The message line as the window writes it, without its line end.
    static QString ComposeMessageLine(int LineNo, const QString& Excerpt, const QString& Message,
                                      int Severity);

signals:
    void ShowLineWithError(const clsLineXref& Xref);
    // The window was closed by the user or its owner (it is hidden, not yet deleted).
    void WindowClosed();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // A piece of text waiting for the next batch, with the cross-reference of its line or -1.
    struct PendingText {
        QColor Colour;
        QString Text;
        int Xref = -1;
    };
    // Appends text in a colour at the end of the text, whatever the user has selected.
    void AddText(const QColor& Colour, const QString& Text, int Xref = -1);
    // The opening steps: rectangle, busy indicator, hourglass and colours.
    void FormLoad();
    void ShowHeaderOnce();
    void Timer1_Timer();
    void StoreRectangle();

    IdeContext& mContext;
    RichTextBox* mBox;
    QProgressBar* mProgress;
    QTimer* mTimer;
    QTimer* mFlushTimer;
    std::vector<PendingText> mPending;
    std::vector<clsLineXref> mLineXrefs;
    QFont mBoxFont;  // the text's font as the window was made
    QString mPathName;
    QString mFileName;
    int mErrorCount = 0;
    int mWarningCount = 0;
    bool mHeaderShown = false;
    bool mPositioned = false;
};

}  // namespace qarn
