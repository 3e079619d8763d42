// The source editor window: loading and saving a file whole, go-to-line, find and replace,
// keyword colouring while loading and typing, and which changes mark the file changed.
#include "ide/IdeSettings.h"
#include "ide/SourceFileText.h"
#include "ide/KeywordHighlighter.h"
#include "ide/frmSource.h"
#include "support/IdeFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <sys/stat.h>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
// The colour the highlighter gives the character at Pos of a block, or an invalid colour.
QColor ColourAt(const QTextBlock& Block, int Pos)
{
    // Only the ranges of the block's own layout are read, and the first range covering Pos wins. A
    // range is half open: start 5 and length 5 covers positions 5 to 9, not 10.
    for (const QTextLayout::FormatRange& R : Block.layout()->formats())
        if (Pos >= R.start && Pos < R.start + R.length) return R.format.foreground().color();
    // A default QColor is invalid, which is how the tests tell an uncoloured character (isValid()
    // is false) from a coloured one.
    return {};
}
}  // namespace

// Each test builds its own IdeFixture and editor, so no test depends on another's files, settings
// or prompts. A slot whose name ends in _data fills the table of the slot with the same stem, and
// Qt Test then runs that slot once per row. Both names must change together, or the rows are no
// longer found.
class SourceEditorTest : public QObject {
    Q_OBJECT
private slots:
    void gotoLine_data();
    void gotoLine();
    void gotoLineShowsTheStartOfALongLine();
    void findFromCurrentFindsTheNextOne();
    void loadColoursAndRewritesKeywords();
    void saveWritesTheBytesAsLoaded_data();
    void saveWritesTheBytesAsLoaded();
    void editedFileKeepsItsOtherLinesAndLineEnds_data();
    void editedFileKeepsItsOtherLinesAndLineEnds();
    void characterOutsideLatin1IsRefusedNotConverted();
    void onlyRegularFilesOfBoundedSizeAreOpened_data();
    void onlyRegularFilesOfBoundedSizeAreOpened();
    void failedSaveSaysWhyAndKeepsChanges();
    void failedLoadNeverSavesOverTheFile();
    void everyChangeMarksTheFileChanged_data();
    void everyChangeMarksTheFileChanged();
    void typedKeywordIsRewrittenWithinTheTypingsUndo();
    void keywordEndingALineIsRewrittenWhenTheLineIsLeft();
    void leavingALineAfterAnUndoKeepsTheRedo();
    void eachRunOfTypingIsOneUndoStep();
    void docStatsFollowTheCaretLine();
    void saveAsAppendsTxtAndStoresTheLastFile();
    void saveAsWithNewFileNameAsksAgain();
    void noColouringWhenSettingIsOff();
    void doubleClickSelectsTheWholeToken();
};

// Line numbers count from 1 and wrap by the number of lines. With three lines, 5 becomes 5 - 3 = 2
// and selects "bb", while 4 becomes 1 and selects "a". The expected selection leaves out the line
// break.
void SourceEditorTest::gotoLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first line") << "a\nbb\ncc" << 1 << "a";
    QTest::newRow("last line without break") << "a\nbb\ncc" << 3 << "cc";
    QTest::newRow("past the end wraps: 5 of 3") << "a\nbb\ncc" << 5 << "bb";
    QTest::newRow("past the end wraps: 4 of 3") << "a\nbb\ncc" << 4 << "a";
    QTest::newRow("zero is the first line") << "a\nbb\ncc" << 0 << "a";
    QTest::newRow("empty text") << "" << 2 << "";
    // 1000000000 leaves remainder 1 when divided by 3, hence the first line. Wrapping by repeated
    // subtraction would need about 333 million rounds to get there.
    QTest::newRow("huge number stays quick") << "a\nbb\ncc" << 1000000000 << "a";
}

void SourceEditorTest::gotoLine()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, selected);
    IdeFixture F;
    frmSource E(F.Context);
    E.rtfSource()->SetText(text);
    E.GotoLine(line);
    QCOMPARE(E.rtfSource()->SelText(), selected);
}

void SourceEditorTest::gotoLineShowsTheStartOfALongLine()
{
    IdeFixture F;
    frmSource E(F.Context);
    E.show();
    // The line has 10 + 400 characters, meant to be far wider than the window, so that a caret
    // left at its end would scroll the view to the right.
    const QString Long = QStringLiteral("IF x THEN ") + QString(400, u'y');
    E.rtfSource()->SetText(QStringLiteral("a\n") + Long + QStringLiteral("\nb"));
    E.GotoLine(2);
    QCOMPARE(E.rtfSource()->SelText(), Long);
    // The user sees where the line begins, not where the selection ends.
    QCOMPARE(E.rtfSource()->horizontalScrollBar()->value(), 0);
    QCOMPARE(E.rtfSource()->textCursor().position(), 2);
}

void SourceEditorTest::findFromCurrentFindsTheNextOne()
{
    IdeFixture F;
    frmSource E(F.Context);
    F.WriteFile("p.txt", "abc ABC abc");
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    // The text holds matches at 0, 4 and 8. With the second argument false the search begins at
    // the start of the text; with true it goes on after the current match. Ignoring case gives 4
    // next, and matching case then gives 8.
    QCOMPARE(E.Find(QStringLiteral("abc"), false, 0), 0);
    QCOMPARE(E.Find(QStringLiteral("ABC"), true, 0), 4);
    QCOMPARE(E.Find(QStringLiteral("abc"), true, RichTextBox::rtfMatchCase), 8);
    // The search does not wrap round to the match at 0.
    QCOMPARE(E.Find(QStringLiteral("abc"), true, 0), -1);
    // A failed search leaves the selection start at 11, the end of the last match (8 + 3), not on
    // that match.
    QCOMPARE(E.rtfSource()->SelStart(), 11);
    QVERIFY(!E.SourceChanged());
}

void SourceEditorTest::loadColoursAndRewritesKeywords()
{
    IdeFixture F;
    // In the first line the semicolon starts a comment, so the "end" after it stays as written; in
    // the second, the quoted "if" is left alone. Only the two words outside comment and quotes are
    // put in capitals.
    F.WriteFile("p.txt", "if x ; end\r\n\"if\" end\r\n");
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    QCOMPARE(E.windowTitle(), QStringLiteral("p.txt (Source Code)"));
    QCOMPARE(E.rtfSource()->Text(), QStringLiteral("IF x ; end\n\"if\" END\n"));
    const QTextBlock First = E.rtfSource()->document()->firstBlock();
    // The positions follow from the text: in the first line "IF" starts at 0, x is at 3 and the
    // semicolon at 5. In the second, 1 is inside the quotes and 5 is the start of END.
    QCOMPARE(ColourAt(First, 0), KeywordHighlighter::KeywordColour());
    QVERIFY(!ColourAt(First, 3).isValid());
    QCOMPARE(ColourAt(First, 5), KeywordHighlighter::CommentColour());
    QVERIFY(!ColourAt(First.next(), 1).isValid());
    QCOMPARE(ColourAt(First.next(), 5), KeywordHighlighter::KeywordColour());
    QVERIFY(!E.SourceChanged());
    // The rewriting done while loading leaves no undo step, so undo right after opening cannot
    // bring back the lower-case words.
    QVERIFY(!E.rtfSource()->document()->isUndoAvailable());
}

void SourceEditorTest::saveWritesTheBytesAsLoaded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Keywords in these rows are already in capitals. Loading rewrites lower-case ones, and the
    // saved bytes would then rightly differ from the loaded ones.
    QTest::newRow("CR LF lines") << QByteArray("IF x\r\nEND\r\n");
    QTest::newRow("LF lines") << QByteArray("IF x\nEND\n");
    QTest::newRow("no final line break") << QByteArray("IF x\r\nEND");
    // 0xE9 followed by a space is not valid UTF-8, so these bytes can only survive if the file is
    // read and written as one byte per character.
    QTest::newRow("one byte per character") << QByteArray("caf\xe9 ; \xfc\r\n");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbfx = \"\xc3\xa9\"\n");
    // Only the first mark belongs to the encoding. The second is a character of the text and has
    // to come back on saving.
    QTest::newRow("UTF-8 with two marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\r\n");
    // QTextDocument's plain text turns a non-breaking space into an ordinary one, so a save built
    // on that alone would lose these characters.
    QTest::newRow("UTF-8 non-breaking space") << QByteArray("x\xc2\xa0= 1\r\nEND\r\n");
    QTest::newRow("Latin-1 non-breaking space") << QByteArray("x\xa0= \xe9\r\n");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xa8b"
    // would be read as one escape, swallowing the letter b.
    QTest::newRow("line separator U+2028") << QByteArray(
        "a\xe2\x80\xa8"
        "b\r\nEND\r\n");
    QTest::newRow("paragraph separator U+2029") << QByteArray(
        "a\xe2\x80\xa9"
        "b\n");
    QTest::newRow("lone CR lines") << QByteArray("IF x\rEND\r");
    // All three kinds of line end occur. After d comes a lone CR, then an empty line ended by CR
    // LF, so the two CRs must not be merged.
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\r\ne");
    // The length is given because a QByteArray made from a plain pointer stops at the first NUL.
    // Nine bytes are the eight written characters plus the literal's closing NUL, so the data also
    // ends in a NUL after the last line break.
    QTest::newRow("tabs and a NUL") << QByteArray("\tx\0y \t\r\n", 9);
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n");
    QTest::newRow("empty file") << QByteArray();
}

void SourceEditorTest::saveWritesTheBytesAsLoaded()
{
    QFETCH(QByteArray, bytes);
    IdeFixture F;
    F.WriteFile("p.txt", bytes);
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    QVERIFY(E.SaveFile());
    // The second save shows that the first one did not use up or alter what is remembered about
    // encoding and line ends.
    QVERIFY(E.SaveFile());
    QCOMPARE(F.ReadFile("p.txt"), bytes);
    QVERIFY(F.Prompts.Log.empty());
}

void SourceEditorTest::editedFileKeepsItsOtherLinesAndLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");  // typed at the start of that line
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("CR LF, one line changed") << QByteArray("a\r\nb\xc2\xa0\r\nc\r\n") << 2 << "Z"
                                             << QByteArray("a\r\nZb\xc2\xa0\r\nc\r\n");
    QTest::newRow("mixed ends stay each line's own")
        << QByteArray("a\r\nb\nc\rd") << 3 << "Z" << QByteArray("a\r\nb\nZc\rd");
    QTest::newRow("Latin-1 stays one byte a character")
        << QByteArray("\xe9\n\xa0\n") << 2 << "\u00fc" << QByteArray("\xe9\n\xfc\xa0\n");
    // Two of the three line ends are LF, so the new line gets LF, while c keeps its CR LF.
    QTest::newRow("a new line in an LF file ends in LF")
        << QByteArray("a\nb\nc\r\n") << 2 << "new\n"
        << QByteArray("a\nnew\nb\nc\r\n");
    QTest::newRow("a new line in a lone-CR file ends in CR") << QByteArray("a\rb\r") << 1 << "new\n"
                                                             << QByteArray("new\ra\rb\r");
    // The new line takes LF, the end used by two of the three lines, even though the line it is
    // put before ends in CR LF.
    QTest::newRow("the line before a new one keeps its end")
        << QByteArray("a\r\nb\nc\n") << 1 << "new\n"
        << QByteArray("new\na\r\nb\nc\n");
    // The break typed after b makes an empty line. b keeps its CR LF, and the empty line gets the
    // file's more frequent LF, giving "b\r\n\n".
    QTest::newRow("Enter at the end of a line: the line keeps its end")
        << QByteArray("a\nb\r\nc\n") << 2 << "\r" << QByteArray("a\nb\r\n\nc\n");
    // Enter at the start of b leaves an empty line before it, which takes the file's CR LF. b is
    // still the last line and still has no line end.
    QTest::newRow("a line added at the end") << QByteArray("a\r\nb") << 2 << "\n"
                                             << QByteArray("a\r\n\r\nb");
}

void SourceEditorTest::editedFileKeepsItsOtherLinesAndLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);
    IdeFixture F;
    F.WriteFile("p.txt", bytes);
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    // A typed "\n" at the end is Enter pressed at the start of the line first, the text then
    // typed on the new line above it; "\r" alone is Enter at the end of the line.
    QTextCursor C(E.rtfSource()->document()->findBlockByNumber(line - 1));
    E.rtfSource()->setTextCursor(C);
    if (typed == u'\r') {
        C.movePosition(QTextCursor::EndOfBlock);
        E.rtfSource()->setTextCursor(C);
        QTest::keyClick(E.rtfSource(), Qt::Key_Return);
        typed.clear();
    } else if (typed.endsWith(u'\n')) {
        QTest::keyClick(E.rtfSource(), Qt::Key_Return);
        typed.chop(1);
        // Enter moved the old line down, so the same block number now names the empty line above
        // it. The caret has to go back there before the text is typed.
        E.rtfSource()->setTextCursor(
            QTextCursor(E.rtfSource()->document()->findBlockByNumber(line - 1)));
    }
    // In the rows that only press Enter, typed is empty by now and this inserts nothing; the key
    // press alone has changed the file.
    E.rtfSource()->insertPlainText(typed);
    QVERIFY(E.SourceChanged());
    QVERIFY(E.SaveFile());
    QCOMPARE(F.ReadFile("p.txt"), expected);
}

void SourceEditorTest::characterOutsideLatin1IsRefusedNotConverted()
{
    IdeFixture F;
    // 0xE9 before a CR is not UTF-8, so the file counts as Latin-1, which has no euro sign. The
    // save must fail before a byte of the file is touched, and the edit stays marked as unsaved.
    F.WriteFile("p.txt", "\xe9\r\n");
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    E.rtfSource()->insertPlainText(QStringLiteral("\u20ac"));
    QVERIFY(!E.SaveFile());
    QCOMPARE(F.ReadFile("p.txt"), QByteArray("\xe9\r\n"));
    QVERIFY(E.SourceChanged());
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY2(F.Prompts.Messages()[0].contains(QStringLiteral("'\u20ac' cannot be written")),
             qPrintable(F.Prompts.Messages()[0]));
}

void SourceEditorTest::onlyRegularFilesOfBoundedSizeAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a pipe for reading normally blocks until something opens it for writing, so the kind
    // of file must be known before a plain open or read.
    QTest::newRow("a pipe without a writer") << "fifo"
                                             << "Not a regular file";
    QTest::newRow("an endless device") << "/dev/zero"
                                       << "Not a regular file";
    QTest::newRow("a huge file") << "huge"
                                 << "The file is larger than 16 MB";
}

void SourceEditorTest::onlyRegularFilesOfBoundedSizeAreOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    IdeFixture F;
    QString Folder = F.Dir.path();
    QString Name = QStringLiteral("p.txt");
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(F.Path(Name)).constData(), 0600), 0);
    } else if (kind == "huge") {
        QFile Huge(F.Path(Name));
        QVERIFY(Huge.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that has to be refused.
        QVERIFY(Huge.resize(kMaxSourceFileBytes + 1));  // sparse: no disk is filled
    } else {
        Folder = QFileInfo(kind).path();
        Name = QFileInfo(kind).fileName();
    }
    frmSource E(F.Context);
    QElapsedTimer Took;
    Took.start();
    QVERIFY(!E.LoadFile(Folder, Name));
    QVERIFY(Took.elapsed() < 10000);  // never waits for a writer or reads without end
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY2(F.Prompts.Messages()[0].startsWith(QStringLiteral("Error Loading Source File:\n'")),
             qPrintable(F.Prompts.Messages()[0]));
    QVERIFY2(F.Prompts.Messages()[0].contains(QStringLiteral("\n\n") + reason),
             qPrintable(F.Prompts.Messages()[0]));
    QVERIFY(E.rtfSource()->document()->isEmpty());
}

void SourceEditorTest::failedSaveSaysWhyAndKeepsChanges()
{
    IdeFixture F;
    F.WriteFile("p.txt", "x\r\n");
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    E.rtfSource()->SetSelStart(1);
    E.rtfSource()->insertPlainText(QStringLiteral("y"));
    QVERIFY(E.SourceChanged());
    // The file's folder vanished: the save must fail and say so.
    F.Dir.remove();
    QVERIFY(!E.SaveFile());
    QVERIFY(E.SourceChanged());
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY(F.Prompts.Messages()[0].startsWith(
        QStringLiteral("Could Not Save File. System returned the following error: \n")));
    // The fixed heading is 59 characters long, so a message of more than 60 must carry some reason
    // after it.
    QVERIFY(F.Prompts.Messages()[0].size() > 60);
}

void SourceEditorTest::failedLoadNeverSavesOverTheFile()
{
    IdeFixture F;
    // A folder with the file's name exists but cannot be read as a file, so the load fails
    // whatever rights the user running the test has.
    QVERIFY(QDir(F.Dir.path()).mkdir(QStringLiteral("bad.txt")));
    frmSource E(F.Context);
    QVERIFY(!E.LoadFile(F.Dir.path(), "bad.txt"));
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY(F.Prompts.Messages()[0].startsWith(QStringLiteral("Error Loading Source File:\n'") +
                                               F.Path("bad.txt") + QStringLiteral("'\n\n")));
    // Save asks for a name instead of writing the empty text over the unreadable file.
    QVERIFY(!E.SaveFile());
    // No file answer was queued, so the dialog counts as cancelled and SaveFile returns false.
    QCOMPARE(F.Prompts.Log.back().Kind, QStringLiteral("FileSave"));
    QVERIFY(QFileInfo(F.Path("bad.txt")).isDir());
}

void SourceEditorTest::everyChangeMarksTheFileChanged_data()
{
    QTest::addColumn<QString>("change");
    for (const char* C : {"typing", "cut", "paste", "replace", "undo"}) QTest::newRow(C) << C;
}

void SourceEditorTest::everyChangeMarksTheFileChanged()
{
    QFETCH(QString, change);
    IdeFixture F;
    F.WriteFile("p.txt", "abc def\n");
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    RichTextBox* Box = E.rtfSource();
    // Saving after the x was typed makes "xabc def" the saved state. The undo below brings back
    // "abc def", which no longer matches the file, so going back to the loaded text must still
    // count as a change.
    if (change == "undo") {
        Box->insertPlainText(QStringLiteral("x"));
        QVERIFY(E.SaveFile());
        QVERIFY(!E.SourceChanged());
    }
    Box->SetSelStart(0);
    Box->SetSelLength(3);
    if (change == "typing") QTest::keyClicks(Box, "z");
    if (change == "cut") QCOMPARE(E.CutSelectedText(), QStringLiteral("abc"));
    if (change == "paste") E.PasteSelectedText(QStringLiteral("if "));
    // The selected text is "abc", so the replacement also shows that the comparison ignores case
    // here.
    if (change == "replace")
        QVERIFY(E.ReplaceIfSelected(QStringLiteral("ABC"), QStringLiteral("q")));
    if (change == "undo") Box->undo();
    QVERIFY(E.SourceChanged());
}

void SourceEditorTest::typedKeywordIsRewrittenWithinTheTypingsUndo()
{
    IdeFixture F;
    F.WriteFile("p.txt", "x\ny\n");
    frmSource E(F.Context);
    E.show();
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    RichTextBox* Box = E.rtfSource();
    Box->setFocus();
    Box->SetSelStart(1);
    // The space after the first "if" ends the word and sets off its rewrite; the second one is in
    // quotes and stays.
    QTest::keyClicks(Box, " if z \"if\" ");
    QCOMPARE(Box->Text(), QStringLiteral("x IF z \"if\" \ny\n"));
    // Every undo step gives back a text the user had typed; the rewrite never stands alone.
    QStringList Steps;
    while (Box->document()->isUndoAvailable()) {
        Box->undo();
        Steps << Box->Text().section(u'\n', 0, 0);
    }
    QCOMPARE(Steps.last(), QStringLiteral("x"));
    // The rewrite shares an undo step with the space that caused it: undoing "x IF " leads back to
    // "x if", never to "x IF".
    QVERIFY(Steps.contains(QStringLiteral("x if")));
    for (const QString& S : Steps) QVERIFY2(!S.endsWith(QStringLiteral("x IF")), qPrintable(S));
}

void SourceEditorTest::keywordEndingALineIsRewrittenWhenTheLineIsLeft()
{
    IdeFixture F;
    F.WriteFile("p.txt", "x\ny\n");
    frmSource E(F.Context);
    E.show();
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    RichTextBox* Box = E.rtfSource();
    Box->setFocus();
    Box->SetSelStart(1);
    // Nothing ends the word while it is typed: leaving the line does.
    QTest::keyClicks(Box, " end");
    QCOMPARE(Box->Text(), QStringLiteral("x end\ny\n"));
    QTest::keyClick(Box, Qt::Key_Down);
    // The check is retried because the rewrite may come only after the key event has been handled.
    QTRY_COMPARE(Box->Text(), QStringLiteral("x END\ny\n"));
    // Block numbers count from 0, so the caret is on the second line: rewriting the line it left
    // must not pull it back.
    QCOMPARE(Box->textCursor().blockNumber(), 1);
    // The rewrite belongs to the typing: no undo step shows the typed word unrewritten.
    QStringList Steps;
    while (Box->document()->isUndoAvailable()) {
        Box->undo();
        Steps << Box->Text().section(u'\n', 0, 0);
    }
    QCOMPARE(Steps.last(), QStringLiteral("x"));
    QVERIFY2(!Steps.contains(QStringLiteral("x end")), qPrintable(Steps.join('|')));
}

void SourceEditorTest::leavingALineAfterAnUndoKeepsTheRedo()
{
    IdeFixture F;
    F.WriteFile("p.txt", "x\ny\n");
    frmSource E(F.Context);
    E.show();
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    RichTextBox* Box = E.rtfSource();
    Box->setFocus();
    Box->SetSelStart(1);
    QTest::keyClicks(Box, " end ");
    QTest::keyClicks(Box, "if");
    Box->undo();
    QVERIFY(Box->document()->isRedoAvailable());
    // Any edit to a QTextDocument after an undo throws away what could be redone. Leaving the line
    // must therefore not rewrite anything in this state.
    QTest::keyClick(Box, Qt::Key_Down);
    // The wait lets a delayed rewrite run, if there is one; without it the next check could pass
    // too early.
    QTest::qWait(20);
    QVERIFY(Box->document()->isRedoAvailable());
    Box->redo();
    QCOMPARE(Box->Text().section(u'\n', 0, 0), QStringLiteral("x END if"));
}

void SourceEditorTest::eachRunOfTypingIsOneUndoStep()
{
    IdeFixture F;
    F.WriteFile("p.txt", "x\ny\n");
    frmSource E(F.Context);
    E.show();
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    RichTextBox* Box = E.rtfSource();
    Box->setFocus();
    Box->SetSelStart(1);
    QTest::keyClicks(Box, "ab");
    QTest::keyClick(Box, Qt::Key_Backspace);
    // The text is now "xa", a break and "y", so position 4 is just after y. Typing there starts a
    // new run, which makes three steps to undo: "cd", the Backspace and "ab".
    Box->SetSelStart(4);
    QTest::keyClicks(Box, "cd");
    QCOMPARE(Box->Text(), QStringLiteral("xa\nycd\n"));
    Box->undo();
    QCOMPARE(Box->Text(), QStringLiteral("xa\ny\n"));
    Box->undo();
    QCOMPARE(Box->Text(), QStringLiteral("xab\ny\n"));
    Box->undo();
    QCOMPARE(Box->Text(), QStringLiteral("x\ny\n"));
}

void SourceEditorTest::docStatsFollowTheCaretLine()
{
    IdeFixture F;
    F.WriteFile("p.txt", "a\nb\nc");
    frmSource E(F.Context);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    // The spy is made after loading, so signals sent during the load are not counted.
    QSignalSpy Spy(&E, &frmSource::DocStatsChanged);
    E.rtfSource()->SetSelStart(2);
    E.rtfSource()->SetSelStart(3);
    E.rtfSource()->SetSelStart(4);
    QCOMPARE(Spy.size(), 2);
    QCOMPARE(Spy[0][0].toString(), QStringLiteral("Line 2/3"));
    QCOMPARE(Spy[1][0].toString(), QStringLiteral("Line 3/3"));
}

void SourceEditorTest::saveAsAppendsTxtAndStoresTheLastFile()
{
    IdeFixture F;
    frmSource E(F.Context);
    E.NewFile(F.Dir.path(), QStringLiteral("NewFile1"));
    E.rtfSource()->SetText(QStringLiteral("end"));
    // A new file has no place on disk yet, so SaveFile opens the dialog and takes this queued
    // answer, given without an extension.
    F.Prompts.FileAnswers.push_back({F.Path("robot")});
    QVERIFY(E.SaveFile());
    QCOMPARE(E.FileTitle(), QStringLiteral("robot.txt"));
    QCOMPARE(E.windowTitle(), QStringLiteral("robot.txt(Source Code)"));
    QCOMPARE(F.ReadFile("robot.txt"), QByteArray("end"));
    // The remembered last file is the file written, so the next start can reopen it.
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourceFile), QStringLiteral("robot.txt"));
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourcePath), F.Dir.path());
    const FileDialogSetup& Setup = F.Prompts.Log.back().File;
    QCOMPARE(Setup.FilterPairs, (QStringList{"Source (Text) Files", "*.txt"}));
    QCOMPARE(Setup.Directory, F.Dir.path());
    // The dialog adds ".txt" itself, so it asks before overwriting the file that will be written.
    QCOMPARE(Setup.DefaultExtension, QStringLiteral("txt"));
    QVERIFY(Setup.OverwritePrompt);
}

void SourceEditorTest::saveAsWithNewFileNameAsksAgain()
{
    IdeFixture F;
    frmSource E(F.Context);
    E.NewFile(F.Dir.path(), QStringLiteral("NewFile1"));
    // Names of the form used for new files are refused, even with a number other than this
    // window's own. With just one answer queued, the repeated dialog finds none and ends the save
    // with nothing written.
    F.Prompts.FileAnswers.push_back({F.Path("NewFile9.txt")});
    QVERIFY(!E.SaveFileAs());  // the second dialog is cancelled
    QCOMPARE(F.Prompts.Log.size(), size_t(2));
    QVERIFY(!QFileInfo::exists(F.Path("NewFile9.txt")));
}

void SourceEditorTest::noColouringWhenSettingIsOff()
{
    IdeFixture F;
    F.Core.Store.SetConfig(Variant(0), ide::cfgColourSource);
    F.WriteFile("p.txt", "if x\nend\n");
    frmSource E(F.Context);
    QSignalSpy Spy(&E, &frmSource::DocStatsChanged);
    QVERIFY(E.LoadFile(F.Dir.path(), "p.txt"));
    QCOMPARE(E.rtfSource()->Text(), QStringLiteral("if x\nend\n"));
    // Position 6 is in the second line. This move would normally send DocStatsChanged, but with
    // colouring off the line display stays silent too.
    E.rtfSource()->SetSelStart(6);
    QCOMPARE(Spy.size(), 0);
    QVERIFY(!ColourAt(E.rtfSource()->document()->firstBlock(), 0).isValid());
}

void SourceEditorTest::doubleClickSelectsTheWholeToken()
{
    IdeFixture F;
    frmSource E(F.Context);
    E.show();
    RichTextBox* Box = E.rtfSource();
    Box->SetText(QStringLiteral("x = a.b(c)+1 y"));
    QTextCursor At(Box->document());
    // Position 6 is the b inside "a.b(c)+1", which runs from 4 to 12. The selection must reach the
    // spaces on both sides and not stop at the dot, the brackets or the plus.
    At.setPosition(6);
    const QPoint Where = Box->cursorRect(At).center();
    // cursorRect gives viewport coordinates, so the click must go to the viewport and not to the
    // box itself.
    QTest::mouseDClick(Box->viewport(), Qt::LeftButton, {}, Where);
    QCOMPARE(Box->SelText(), QStringLiteral("a.b(c)+1"));
}

QTEST_MAIN(SourceEditorTest)
#include "SourceEditor_test.moc"
