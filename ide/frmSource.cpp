#include "ide/frmSource.h"

#include "compiler/MessageCodes.h"
#include "ide/IdeSettings.h"
#include "ide/KeywordHighlighter.h"
#include "ide/Twips.h"
#include "ide/clsCommonDialog.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTextBlock>
#include <QTimer>

namespace qarn {

namespace {
// Marks an operation of the editor itself, whose text and selection changes are no user edits.
class InternalEdit {
public:
    // Remembers the earlier value instead of clearing the flag at the end, so guards nest: when an
    // inner one goes, the flag stays set until the outermost one is gone.
    explicit InternalEdit(bool& Flag) : mFlag(Flag), mWas(Flag) { mFlag = true; }
    ~InternalEdit() { mFlag = mWas; }
    InternalEdit(const InternalEdit&) = delete;
    InternalEdit& operator=(const InternalEdit&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

bool IsNewFileTitle(const QString& Title)
{
    return Title.left(7).compare(QStringLiteral("NewFile"), Qt::CaseInsensitive) == 0;
}

// The exact line end a line had in its file; it stays with the line while the user edits.
class LineEndMark : public QTextBlockUserData {
public:
    explicit LineEndMark(QString End) : End(std::move(End)) {}
    QString End;
};
}  // namespace

frmSource::frmSource(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent), mContext(Context), mBox(new RichTextBox(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSource"));
    mBox->setObjectName(QStringLiteral("rtfSource"));
    mBox->WordSpanOnDoubleClick = true;
    setWidget(mBox);
    setWindowTitle(QStringLiteral("New Source File"));
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
    }

    ISettings& S = mContext.Settings();
    mColourSource = ConfigBool(S, ide::cfgColourSource);
    if (mColourSource) mHighlighter = new KeywordHighlighter(mBox->document(), mContext.Formatting);
    SetFormColours(static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditTextColour)),
                   static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditPageColour)));
    PositionForm(ConfigDouble(S, ide::cfgSourceLeft), ConfigDouble(S, ide::cfgSourceTop),
                 ConfigDouble(S, ide::cfgSourceHeight), ConfigDouble(S, ide::cfgSourceWidth));
    SetFont();

    connect(mBox->document(), &QTextDocument::contentsChange, this, &frmSource::OnContentsChange);
    connect(mBox, &QPlainTextEdit::cursorPositionChanged, this, &frmSource::OnSelectionChange);
    connect(mBox, &QPlainTextEdit::cursorPositionChanged, this, &frmSource::UpdateDocStats);
    connect(mBox, &QPlainTextEdit::blockCountChanged, this, &frmSource::UpdateDocStats);
    connect(mBox, &RichTextBox::FocusGained, this, [this] {
        if (mParent) mParent->SelectMe(mFileTitle);
    });
    mBox->AfterEdit = [this](int Start, int End) { RewriteKeywordsInRange(Start, End); };
    mBox->WantsWordEnd = [this](int Caret) { return KeywordEndsAt(Caret); };
}

frmSource::~frmSource() = default;

void frmSource::SetNames(const QString& PathName, const QString& FileTitle, const QString& Caption)
{
    mPathName = PathName;
    const bool Renamed = FileTitle != mFileTitle;
    mFileTitle = FileTitle;
    setWindowTitle(Caption);
    // Emitted after all names are stored, so a listener that asks for the title gets the new one.
    // Setting the same title again emits nothing.
    if (Renamed) emit FileTitleChanged(mFileTitle);
}

QString frmSource::CutSelectedText()
{
    const QString Text = mBox->SelText();
    // A cut is a change of the text like any other.
    QTextCursor C = mBox->textCursor();
    // The text was read above because this clears the selection. With nothing selected, nothing is
    // removed and the source is not marked as changed.
    C.removeSelectedText();
    mBox->setTextCursor(C);
    return Text;
}

QString frmSource::CopySelectedText()
{
    return mBox->SelText();
}

void frmSource::PasteSelectedText(const QString& Text)
{
    const int Start = mBox->SelStart();
    QTextCursor Edit(mBox->document());
    // An edit block belongs to the document, not to the cursor that opens it. The box's own
    // insertion and the keyword rewrites therefore land in one undo step, although they use other
    // cursors.
    Edit.beginEditBlock();
    mBox->SetSelText(Text);
    RewriteKeywordsInRange(Start, mBox->SelStart());
    Edit.endEditBlock();
}

void frmSource::SelectAllText()
{
    // Keeps the caret jump away from OnSelectionChange, so the line being edited stays the
    // remembered one and can still be rewritten at the next real move.
    InternalEdit Guard(mInternalEdit);
    mBox->selectAll();
}

int frmSource::Find(const QString& Text, bool FromCurrent, int Options)
{
    InternalEdit Guard(mInternalEdit);
    int Start = 0;
    if (FromCurrent) {
        // When the selection already is the sought text, the search starts behind it, or a
        // repeated find would return the same hit. With a three-letter match selected at 120 it
        // starts at 123.
        if (mBox->SelText().compare(Text, Qt::CaseInsensitive) == 0)
            mBox->SetSelStart(mBox->SelStart() + static_cast<int>(Text.size()));
        Start = mBox->SelStart();
    }
    mLastFindPos = mBox->Find(Text, Start, -1, Options);
    if (mLastFindPos >= 0) {
        // The window is activated before the box takes the focus; outside an MDI area there is
        // nothing to activate.
        mdiArea() ? mdiArea()->setActiveSubWindow(this) : void();
        mBox->setFocus();
    }
    return mLastFindPos;
}

bool frmSource::ReplaceIfSelected(const QString& FindText, const QString& ReplaceText,
                                  bool MatchCase)
{
    const Qt::CaseSensitivity Case = MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (FindText.isEmpty() || mBox->SelText().compare(FindText, Case) != 0) return false;
    mBox->SetSelText(ReplaceText);
    return true;
}

void frmSource::GotoLine(long long LineNo)
{
    InternalEdit Guard(mInternalEdit);
    // Counting past the last line starts again at the top, so the walk is taken modulo the
    // number of lines instead of step by step.
    const QTextDocument* Doc = mBox->document();
    const long long Lines = Doc->blockCount();
    // LineNo counts from 1, the index from 0. In a document of 100 lines, 205 gives 204 % 100 = 4,
    // the fifth line, and 101 gives the first. A document has at least one block, so the divisor
    // is never zero.
    const int Index = LineNo <= 1 ? 0 : static_cast<int>((LineNo - 1) % Lines);
    const QTextBlock Block = Doc->findBlockByNumber(Index);
    mBox->SetHideSelection(false);
    mBox->setFocus();
    // The caret stands at the line's start, so a long line is shown from its beginning.
    QTextCursor Line(mBox->document());
    // The block length includes the separator, hence the minus one. For a block at 40 with length
    // 11 the anchor goes to 50 and the caret to 40, which selects the line without its break.
    Line.setPosition(Block.position() + Block.length() - 1);
    Line.setPosition(Block.position(), QTextCursor::KeepAnchor);
    mBox->setTextCursor(Line);
}

// Only names the editor: no file is created and the text stays as it is. An empty path is ignored.
void frmSource::NewFile(const QString& PathName, const QString& FileTitle)
{
    if (PathName.isEmpty()) return;
    SetNames(PathName, FileTitle, FileTitle + QStringLiteral(" (Source Code)"));
    mSourceChanged = false;
}

bool frmSource::LoadFile(const QString& PathName, const QString& FileTitle)
{
    InternalEdit Guard(mInternalEdit);
    SetNames(PathName, FileTitle, FileTitle + QStringLiteral(" (Source Code)"));
    QString Error;
    const auto Content = ReadSourceFile(FullName(), Error);
    if (!Content) {
        mLoadFailed = true;
        mContext.Prompts.MsgBox(QStringLiteral("Error Loading Source File:\n'") + FullName() +
                                QStringLiteral("'\n\n") + Error);
        return false;
    }
    mBox->setUpdatesEnabled(false);
    const QString Text = Content->Text.Lines.join(u'\n');
    mBox->SetText(mColourSource ? mContext.Formatting.RewriteKeywords(Text) : Text);
    qsizetype Line = 0;
    for (QTextBlock B = mBox->document()->begin(); B.isValid(); B = B.next(), ++Line)
        if (Line < Content->Text.Ends.size() && !Content->Text.Ends[Line].isEmpty())
            B.setUserData(new LineEndMark(Content->Text.Ends[Line]));
    mBox->SetSelStart(0);
    mBox->setUpdatesEnabled(true);
    mFormat = Content->Format;
    mSourceChanged = false;
    mLoadFailed = false;
    return true;
}

frmSource::FileIdentity frmSource::CurrentIdentity() const
{
    ISettings& S = mContext.Settings();
    return {mPathName,
            mFileTitle,
            windowTitle(),
            S.GetConfig(ide::cfgLastSourcePath),
            S.GetConfig(ide::cfgLastSourceFile),
            mLoadFailed};
}

void frmSource::RestoreIdentity(const FileIdentity& Before)
{
    // Goes through SetNames so that a tab which followed the new title is told to follow the old
    // one back.
    SetNames(Before.PathName, Before.FileTitle, Before.Caption);
    ISettings& S = mContext.Settings();
    S.SetConfig(Before.LastPath, ide::cfgLastSourcePath);
    S.SetConfig(Before.LastFile, ide::cfgLastSourceFile);
    mLoadFailed = Before.LoadFailed;
}

bool frmSource::SaveFile()
{
    return SaveFileKeeping(CurrentIdentity());
}

bool frmSource::SaveFileAs()
{
    mLastSaveFailed = false;
    const FileIdentity Before = CurrentIdentity();
    if (!ShowSaveAsDialog()) return false;
    return SaveFileKeeping(Before);
}

bool frmSource::SaveFileKeeping(const FileIdentity& Before)
{
    mLastSaveFailed = false;
    // A new file, or one whose load failed, has no good file on disk yet: ask for the name first,
    // so an unreadable file is never overwritten by an empty text.
    if (mPathName.isEmpty() || IsNewFileTitle(mFileTitle) || mLoadFailed) {
        if (!ShowSaveAsDialog()) {
            RestoreIdentity(Before);
            return false;
        }
    }
    QString Error;
    if (!WriteSourceFile(FullName(), TextLines(), mFormat, Error)) {
        mContext.Prompts.MsgBox(
            QStringLiteral("Could Not Save File. System returned the following error: \n") + Error);
        mLastSaveFailed = true;
        // Nothing was written under the new name: the editor stays the file it was.
        RestoreIdentity(Before);
        return false;
    }
    mSourceChanged = false;
    mLoadFailed = false;
    return true;
}

bool frmSource::ShowSaveAsDialog()
{
    ISettings& S = mContext.Settings();
    clsCommonDialog Dialog(mContext.Prompts);
    Dialog.SetFileName(ConfigText(S, ide::cfgSourceDirectory) + QStringLiteral("*.txt"));
    Dialog.SetFilter(QStringLiteral("Source (Text) Files|*.txt"));
    // A name typed without extension gets ".txt" in the dialog already, so the dialog asks
    // before overwriting the very file that will be written.
    Dialog.SetExtension(QStringLiteral("txt"));
    Dialog.ShowSave();
    if (Dialog.FileName().isEmpty()) return false;
    QString Title = Dialog.FileTitle();
    if (!Title.contains(u'.')) Title += QStringLiteral(".txt");
    // Two editors of one file name would share one tab key: refuse the name.
    if (mParent && mParent->IsFileTitleTaken(Title, *this)) {
        mContext.Core.ReportError(msgFileAlreadyOpen);
        mLastSaveFailed = true;
        return false;
    }
    mLoadFailed = false;
    SetNames(Dialog.Directory(), Title, Title + QStringLiteral("(Source Code)"));
    SetConfigText(S, Dialog.Directory(), ide::cfgLastSourcePath);
    // The last file is remembered as written, so the next start can open it again.
    SetConfigText(S, Title, ide::cfgLastSourceFile);
    return true;
}

SourceLines frmSource::TextLines() const
{
    // Each line goes back with the line end it was read with; a line the user added takes the
    // file's usual one, and the last line has none (as in the text).
    SourceLines Out;
    for (QTextBlock B = mBox->document()->begin(); B.isValid(); B = B.next()) {
        Out.Lines << B.text();
        const auto* Mark = dynamic_cast<const LineEndMark*>(B.userData());
        if (!B.next().isValid())
            Out.Ends << QString();
        else
            Out.Ends << (Mark && !Mark->End.isEmpty() ? Mark->End : mFormat.LineEnd);
    }
    return Out;
}

QString frmSource::SourceText() const
{
    return TextLines().Lines.join(u'\n');
}

void frmSource::SetFormColours(std::uint32_t, std::uint32_t PageColour)
{
    mBox->SetBackColor(ColourFromSetting(PageColour));
}

void frmSource::PositionForm(double Left, double Top, double Height, double Width)
{
    setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                TwipsToPixels(Height));
    mPositioned = true;
}

void frmSource::SetFont()
{
    ISettings& S = mContext.Settings();
    QString Name = ConfigText(S, ide::cfgFontName);
    if (Name.isEmpty()) {
        Name = QStringLiteral("Courier New");
        SetConfigText(S, Name, ide::cfgFontName);
    }
    QString Size = ConfigText(S, ide::cfgFontSize);
    if (Size.isEmpty()) {
        Size = QStringLiteral("10");
        SetConfigText(S, Size, ide::cfgFontSize);
    }
    QFont Font = mBox->font();
    Font.setFamily(Name);
    Font.setStyleHint(QFont::TypeWriter);
    bool Ok = false;
    const double Points = Size.trimmed().toDouble(&Ok);
    // A size such as "abc" or "0" leaves the current point size alone. The family is applied all
    // the same, and the message follows below.
    if (Ok && Points > 0) Font.setPointSizeF(Points);
    mBox->setFont(Font);
    if (!Ok || Points <= 0) {
        mContext.Prompts.MsgBox(
            QStringLiteral("Could not set Source Window Font name or size. Error was: ") +
            QStringLiteral("Invalid font size '") + Size + u'\'');
        return;
    }
    if (!mInternalEdit && mHighlighter) {
        // Colouring again changes formats, not characters. The guard keeps any change reported by
        // the document from marking the source as edited.
        InternalEdit Guard(mInternalEdit);
        mHighlighter->rehighlight();
    }
}

void frmSource::KeepLineEndWithItsLine(int Position, int Removed, int Added)
{
    // Text with line breaks inserted at the very start of a line pushes that line down: its line
    // end goes with it (elsewhere the first part of a split line keeps it, as it should).
    if (Removed != 0 || Added == 0) return;
    const QTextDocument* Doc = mBox->document();
    QTextBlock First = Doc->findBlock(Position);
    if (First.position() != Position) return;
    QTextBlock Last = Doc->findBlock(Position + Added);
    const auto* Mark = dynamic_cast<const LineEndMark*>(First.userData());
    if (!Mark || Last == First || !Last.isValid()) return;
    Last.setUserData(new LineEndMark(Mark->End));
    First.setUserData(nullptr);
}

void frmSource::OnContentsChange(int Position, int Removed, int Added)
{
    KeepLineEndWithItsLine(Position, Removed, Added);
    if (mInternalEdit || Removed + Added == 0) return;
    mSourceChanged = true;
    mLineChanged = true;
}

QString frmSource::DocStats() const
{
    // Every line the caret can stand on is counted, so the caret's line is never beyond the count.
    if (!mColourSource) return {};
    return QStringLiteral("Line %1/%2")
        .arg(mBox->textCursor().blockNumber() + 1)
        .arg(mBox->document()->blockCount());
}

void frmSource::UpdateDocStats()
{
    const QString Stats = DocStats();
    if (Stats == mShownStats) return;
    mShownStats = Stats;
    emit DocStatsChanged(Stats);
}

void frmSource::OnSelectionChange()
{
    if (!mColourSource || mInternalEdit) return;
    const int N = mBox->textCursor().blockNumber() + 1;
    if (N == mLastLine) return;
    if (mLastLine >= 1 && mLineChanged) {
        // The line just left is rewritten once the edit or move under way has finished; the
        // cursor follows the line through whatever happens to the text meanwhile.
        const QTextCursor Left(mBox->document()->findBlockByNumber(mLastLine - 1));
        mLineChanged = false;
        QTimer::singleShot(0, this, [this, Left] { RewriteLineLeft(Left); });
    }
    mLastLine = N;
}

void frmSource::RewriteLineLeft(const QTextCursor& Line)
{
    // After an undo the rewrite would cut off the steps the user may still redo.
    if (Line.isNull() || mBox->document()->isRedoAvailable()) return;
    // Start and end are the same position, so exactly the block that now holds the cursor is
    // rewritten. The cursor is null if the remembered line no longer existed when it was made.
    const int Start = Line.block().position();
    RewriteKeywordsInRange(Start, Start, true);
}

// True when the word directly before the caret is a keyword spelled differently from the list. If
// the list has "Print", the line "x = print" with the caret at 9 is walked back to 4, and "print"
// differs, so the answer is true. A selection, or no word character before the caret, gives false.
bool frmSource::KeywordEndsAt(int Caret) const
{
    if (!mColourSource || mBox->SelLength() != 0) return false;
    const QTextBlock Block = mBox->document()->findBlock(Caret);
    const QString Before = Block.text().left(Caret - Block.position());
    qsizetype Start = Before.size();
    while (Start > 0 && TextFormatting::IsWordChar(Before[Start - 1])) --Start;
    if (Start == Before.size()) return false;
    const QString Word = Before.mid(Start);
    const auto Spelling = mContext.Formatting.KeywordSpelling(Word);
    return Spelling && *Spelling != Word;
}

void frmSource::RewriteKeywordsInRange(int Start, int End, bool JoinPreviousEdit)
{
    // Runs inside the edit that changed the text (or joins the edit before it), so the rewrite
    // undoes together with it.
    if (!mColourSource) return;
    QTextDocument* Doc = mBox->document();
    InternalEdit Guard(mInternalEdit);
    QTextCursor C(Doc);
    bool Joined = false;
    std::vector<ColourSpan> Spans;
    const QTextBlock Last = Doc->findBlock(End);
    for (QTextBlock B = Doc->findBlock(Start); B.isValid(); B = B.next()) {
        Spans.clear();
        const QString Line = B.text();
        mContext.Formatting.ScanLine(Line, B.next().isValid(), Spans);
        for (const ColourSpan& S : Spans) {
            if (S.What != ColourSpan::Keyword || Line.mid(S.Start, S.Length) == S.Spelling)
                continue;
            if (JoinPreviousEdit && !Joined) {
                C.joinPreviousEditBlock();
                Joined = true;
            }
            C.setPosition(B.position() + S.Start);
            C.setPosition(B.position() + S.Start + S.Length, QTextCursor::KeepAnchor);
            C.insertText(S.Spelling);
        }
        if (B == Last) break;
    }
    if (Joined) C.endEditBlock();
}

void frmSource::StoreRectangle()
{
    if (!mPositioned || isMinimized() || isMaximized()) return;
    StoreRectangleSettings(
        mContext.Settings(), geometry(),
        {ide::cfgSourceLeft, ide::cfgSourceTop, ide::cfgSourceHeight, ide::cfgSourceWidth});
}

void frmSource::resizeEvent(QResizeEvent* Event)
{
    QMdiSubWindow::resizeEvent(Event);
    // Resizing stores the rectangle at once; a window that was only moved is stored when it
    // closes.
    StoreRectangle();
}

void frmSource::closeEvent(QCloseEvent* Event)
{
    // The owner first makes this editor current, then decides. A refusal ignores the event and
    // skips the base class, so the window stays open and keeps its owner.
    if (mParent) mParent->SelectMe(mFileTitle);
    if (mParent && !mParent->QueryCloseEditor(*this)) {
        Event->ignore();
        return;
    }
    StoreRectangle();
    // Dropped before the signal, so that focus changes during the rest of the closing no longer
    // call the owner.
    mParent = nullptr;
    emit FormClosing();
    QMdiSubWindow::closeEvent(Event);
}

}  // namespace qarn
