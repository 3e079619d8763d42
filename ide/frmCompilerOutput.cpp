#include "ide/frmCompilerOutput.h"

#include "ide/ChildWindowState.h"
#include "ide/IdeSettings.h"
#include "ide/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace qarn {

namespace {

// The 64th waiting piece forces a flush at once; a smaller batch is shown after about 100 ms.
constexpr std::size_t kBatchPieces = 64;
constexpr int kFlushDelayMs = 100;
// Width comes before Height in these numbers, while PositionForm and RectangleSettings take Height
// first.
constexpr int cfgOutputLeft = 20;
constexpr int cfgOutputTop = 21;
constexpr int cfgOutputWidth = 22;
constexpr int cfgOutputHeight = 23;

// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x007F00;
constexpr std::uint32_t kStageGrey = 0x80000011;

QColor Colour(std::uint32_t Value)
{
    return ColourFromSetting(Value);
}

// The text box of the window; it reports the character position of a double click.
class OutputTextBox : public RichTextBox {
public:
    using RichTextBox::RichTextBox;
    std::function<void(int Position)> OnDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* Event) override
    {
        // Taken from the point of the click and before the base class runs, as that selects the
        // word and so moves the caret.
        const int Position = cursorForPosition(Event->position().toPoint()).position();
        RichTextBox::mouseDoubleClickEvent(Event);
        if (OnDoubleClick) OnDoubleClick(Position);
    }
};

// Marks the line of a numbered message with its cross-reference; the mark travels with the line.
class XrefMark : public QTextBlockUserData {
public:
    // Holds an index and not a pointer, because mLineXrefs may move its entries when it grows. The
    // text block owns the mark and deletes it.
    explicit XrefMark(std::size_t Index) : Index(Index) {}
    std::size_t Index;
};

// The excerpt column: short excerpts are padded with TABs so the messages line up.
QString FillExcerpt(QString Excerpt)
{
    // The second test sees the TAB added by the first. An excerpt of 5 characters gets two TABs,
    // one of 15 to 24 gets one, and one of 25 or more gets none.
    if (Excerpt.size() < 15) Excerpt += u'\t';
    if (Excerpt.size() < 25) Excerpt += u'\t';
    return Excerpt;
}

}  // namespace

frmCompilerOutput::frmCompilerOutput(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent),
      mContext(Context),
      mBox(new OutputTextBox),
      mProgress(new QProgressBar),
      mTimer(new QTimer(this)),
      mFlushTimer(new QTimer(this))
{
    mFlushTimer->setSingleShot(true);
    mFlushTimer->setInterval(kFlushDelayMs);
    connect(mFlushTimer, &QTimer::timeout, this, &frmCompilerOutput::FlushOutput);
    setObjectName(QStringLiteral("frmCompilerOutput"));
    setWindowTitle(QStringLiteral("Compiler Output"));
    mBox->setObjectName(QStringLiteral("rtfCompilerOutput"));
    mBox->setUndoRedoEnabled(false);  // the text is the compiler's, not an edit to undo
    // The compiler's text is read and copied, never edited: Paste, Cut and typing belong to the
    // source editors, so their shortcuts reach the main window's commands from here too.
    mBox->setReadOnly(true);
    mBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mProgress->setObjectName(QStringLiteral("ProgressBar1"));
    mTimer->setObjectName(QStringLiteral("Timer1"));
    static_cast<OutputTextBox*>(mBox)->OnDoubleClick = [this](int Position) {
        DoubleClickAt(Position);
    };

    auto* Inner = new QWidget;
    auto* Layout = new QVBoxLayout(Inner);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(mBox, 1);
    Layout->addWidget(mProgress);
    setWidget(Inner);
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
    }
    mProgress->setRange(0, 100);
    mProgress->setTextVisible(false);
    connect(mTimer, &QTimer::timeout, this, &frmCompilerOutput::Timer1_Timer);
    mBoxFont = mBox->font();
    FormLoad();
}

frmCompilerOutput::~frmCompilerOutput() = default;

void frmCompilerOutput::FormLoad()
{
    ISettings& S = mContext.Settings();
    PositionForm(ConfigDouble(S, cfgOutputLeft), ConfigDouble(S, cfgOutputTop),
                 ConfigDouble(S, cfgOutputHeight), ConfigDouble(S, cfgOutputWidth));
    mProgress->setValue(10);
    mTimer->start(500);
    // The hourglass is this window's pointer (over its text too); dialogs of the compile, such
    // as the one asking for a file that cannot be found, keep their own.
    setCursor(Qt::WaitCursor);
    mBox->viewport()->setCursor(Qt::WaitCursor);
    SetFormColours(static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditTextColour)),
                   static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditPageColour)));
}

void frmCompilerOutput::Reopen()
{
    StoreRectangle();
    RestoreNewWindowState(*this);
    setWindowTitle(QStringLiteral("Compiler Output"));
    mPathName.clear();
    mFileName.clear();
    mFlushTimer->stop();
    mPending.clear();
    mLineXrefs.clear();
    mErrorCount = mWarningCount = 0;
    mHeaderShown = false;
    mBox->SetText(QString());
    if (mBox->font() != mBoxFont) mBox->setFont(mBoxFont);  // Ctrl+wheel zooms the text
    // The bar takes its start value while still hidden: a visible bar draws a new value at once,
    // and with it every part of the main window waiting to be drawn.
    FormLoad();
    mProgress->show();
    // A child shown again asks to be drawn once more later; asked now, the bar is drawn with the
    // rest of the window before the compile instead of a second time at the compile's next turn.
    QCoreApplication::sendPostedEvents(mProgress, QEvent::UpdateLater);
}

QString frmCompilerOutput::CopySelectedText()
{
    return rtfCompilerOutput()->SelText();
}

// Xref is an index into mLineXrefs, or negative for text without a source position.
void frmCompilerOutput::AddText(const QColor& TextColour, const QString& Text, int Xref)
{
    // Text reaches the box in batches: redrawing the box after every line of a compile that
    // reports thousands of messages would take longer than the compile. The timer shows
    // progress meanwhile.
    mPending.push_back({TextColour, Text, Xref});
    // The timer is not restarted while it runs; otherwise a steady trickle of output would keep
    // putting the flush off.
    if (mPending.size() >= kBatchPieces)
        FlushOutput();
    else if (!mFlushTimer->isActive())
        mFlushTimer->start();
}

void frmCompilerOutput::FlushOutput()
{
    mFlushTimer->stop();
    if (mPending.empty()) return;
    // Output always goes to the end; the user's caret and selection stay where they are, and a
    // caret left at the end follows the output.
    const QTextCursor Visible = mBox->textCursor();
    const bool Follow = !Visible.hasSelection() && Visible.atEnd();
    QTextCursor End(mBox->document());
    End.movePosition(QTextCursor::End);
    End.beginEditBlock();
    for (const PendingText& Piece : mPending) {
        const int Start = End.position();
        QTextCharFormat Format;
        Format.setForeground(Piece.Colour);
        End.insertText(Piece.Text, Format);
        if (Piece.Xref >= 0)
            mBox->document()->findBlock(Start).setUserData(
                new XrefMark(static_cast<std::size_t>(Piece.Xref)));
    }
    End.endEditBlock();
    mPending.clear();
    // The caret at the end has moved along with the text inserted there.
    if (Follow) mBox->ensureCursorVisible();
}

// Flushes first, so that callers find all output so far in the box.
RichTextBox* frmCompilerOutput::rtfCompilerOutput()
{
    FlushOutput();
    return mBox;
}

void frmCompilerOutput::StartCompile(const std::string& FileName)
{
    mPending.clear();
    if (!mBox->document()->isEmpty()) mBox->SetText(QString());  // a window made ready is empty
    mLineXrefs.clear();
    AddText(Colour(kBlack), QStringLiteral("*** Begining to compile '") +
                                QString::fromStdString(FileName) + QStringLiteral("' ***\n"));
    mErrorCount = 0;
    mWarningCount = 0;
}

void frmCompilerOutput::StartCompileStage(const std::string& Text)
{
    AddText(Colour(kStageGrey), u'\t' + QString::fromStdString(Text) + u'\n');
    // The column header appears again with the first message of the next stage; a stage without
    // messages shows none.
    mHeaderShown = false;
}

bool frmCompilerOutput::EndCompileStage(const std::string& Text)
{
    AddText(Colour(kStageGrey), u'\t' + QString::fromStdString(Text) + u'\n');
    // The count runs from StartCompile, so an error in an earlier stage also makes this false.
    return mErrorCount == 0;
}

void frmCompilerOutput::LogSourceFileOpen(const std::string& PathName, const std::string& FileName)
{
    const QString Name = QString::fromStdString(FileName);
    // A name that carries its own drive or root is shown as it stands.
    const bool Whole = Name.contains(u':') || Name.startsWith(u'/');
    const QString Shown = Whole ? Name : JoinPath(QString::fromStdString(PathName), Name);
    AddText(Colour(kGreen),
            QStringLiteral("     \tOpening Source File '") + Shown + QStringLiteral("'........\n"));
}

void frmCompilerOutput::ShowHeaderOnce()
{
    if (mHeaderShown) return;
    AddText(Colour(kGreen),
            QStringLiteral("\t(Double Click on any error message to have related source line "
                           "highlighted)\nLine:\tMessage:\n"));
    mHeaderShown = true;
}

QString frmCompilerOutput::ComposeMessageLine(int LineNo, const QString& Excerpt,
                                              const QString& Message, int Severity)
{
    QString Tag;
    if (Severity == 0) Tag = QStringLiteral("ERROR:   ");
    if (Severity == 1) Tag = QStringLiteral("WARNING: ");
    const QString Number = QStringLiteral("%1").arg(LineNo, 4, 10, QLatin1Char('0'));
    return Number + u'\t' + Tag + FillExcerpt(Excerpt) + u' ' + Message;
}

void frmCompilerOutput::PostMessage(const std::string& PathName, const std::string& FileName,
                                    int LineNo, const std::string& SourceExcerpt,
                                    const std::string& Message, int Severity)
{
    if (LineNo > 0)
        mLineXrefs.push_back(
            {QString::fromStdString(FileName), QString::fromStdString(PathName), LineNo, 0});
    ShowHeaderOnce();
    std::uint32_t LineColour = kGreen;
    if (Severity == 0) LineColour = kRed;
    if (Severity == 1) LineColour = kBlue;
    const QString Line = ComposeMessageLine(LineNo, QString::fromStdString(SourceExcerpt),
                                            QString::fromStdString(Message), Severity);
    AddText(Colour(LineColour), Line + u'\n',
            LineNo > 0 ? static_cast<int>(mLineXrefs.size()) - 1 : -1);
    if (Severity == 0) ++mErrorCount;
    if (Severity == 1) ++mWarningCount;
    mBox->setFocus();
}

void frmCompilerOutput::EndCompile(const std::string& Text)
{
    AddText(Colour(kBlack), u'\t' + QString::fromStdString(Text) + u'\n');
    const bool Failed = mErrorCount != 0;
    if (Failed) mContext.Prompts.Beep();
    AddText(Colour(Failed ? kRed : kGreen),
            QStringLiteral("*** Compile Completed with %1 Errors and %2 Warnings. ***")
                .arg(mErrorCount)
                .arg(mWarningCount));
    // The totals show at once and do not wait for the timer. The progress bar and the wait cursor
    // go on until FinishCompile.
    FlushOutput();
}

void frmCompilerOutput::InitFile(const QString& PathName, const QString& FileName)
{
    // An empty name keeps the present title and file.
    if (FileName.isEmpty()) return;
    setWindowTitle(FileName + QStringLiteral(" (Compiler Output)"));
    mPathName = PathName;
    mFileName = FileName;
}

void frmCompilerOutput::PositionForm(double NewLeft, double NewTop, double NewHeight,
                                     double NewWidth)
{
    // A maximized window keeps its size. Otherwise twips become pixels: at 96 dots per inch, 1440
    // twips are 96 pixels.
    if (!isMaximized())
        setGeometry(TwipsToPixels(NewLeft), TwipsToPixels(NewTop), TwipsToPixels(NewWidth),
                    TwipsToPixels(NewHeight));
    // StoreRectangle writes nothing until this is set, so a size the window has before it is
    // positioned cannot replace the stored one.
    mPositioned = true;
}

void frmCompilerOutput::FinishCompile()
{
    FlushOutput();
    mTimer->stop();
    mProgress->hide();
    unsetCursor();
    // The viewport was given a pointer of its own, so resetting the window's pointer alone would
    // leave the hourglass over the text.
    mBox->viewport()->setCursor(Qt::IBeamCursor);
    update();
}

// The text colour is ignored, since each piece of output brings its own.
void frmCompilerOutput::SetFormColours(std::uint32_t, std::uint32_t PageColour)
{
    mBox->SetBackColor(ColourFromSetting(PageColour));
}

void frmCompilerOutput::Timer1_Timer()
{
    // The bar shows only that work goes on, not how much is done. From 10 it climbs in steps of 3
    // to 94; the next step, 97, is over 95 and starts it again at 0.
    int Value = mProgress->value() + 3;
    if (Value > 95) Value = 0;
    mProgress->setValue(Value);
}

// Flushes first, because a line gets its mark only when it reaches the box. The result is null for
// a line without a mark and points into mLineXrefs, so it holds only until that list changes.
const clsLineXref* frmCompilerOutput::XrefAt(int Position)
{
    FlushOutput();
    const QTextBlock Block = mBox->document()->findBlock(Position);
    const auto* Mark = dynamic_cast<const XrefMark*>(Block.userData());
    if (!Mark || Mark->Index >= mLineXrefs.size()) return nullptr;
    return &mLineXrefs[Mark->Index];
}

void frmCompilerOutput::DoubleClickAt(int Position)
{
    if (const clsLineXref* Xref = XrefAt(Position)) {
        const clsLineXref Copy = *Xref;  // the receiver may start a new compile into this window
        emit ShowLineWithError(Copy);
    }
}

void frmCompilerOutput::StoreRectangle()
{
    // A minimized or maximized window does not have its normal geometry, and storing that would
    // lose the size to restore.
    if (!mPositioned || isMinimized() || isMaximized()) return;
    StoreRectangleSettings(mContext.Settings(), geometry(),
                           {cfgOutputLeft, cfgOutputTop, cfgOutputHeight, cfgOutputWidth});
}

void frmCompilerOutput::resizeEvent(QResizeEvent* Event)
{
    QMdiSubWindow::resizeEvent(Event);
    StoreRectangle();
}

void frmCompilerOutput::closeEvent(QCloseEvent* Event)
{
    // Stored while the window is still open; this also catches a move made since the last resize.
    StoreRectangle();
    QMdiSubWindow::closeEvent(Event);
    // Sent only when the close really goes ahead, as the event can be refused.
    if (Event->isAccepted()) emit WindowClosed();
}

}  // namespace qarn
