// The compiler-output window: the start, stage, message and summary lines with their colours and
// layout, the counts, the message header of each stage, the cross-references behind a double
// click, the busy indicator and the window's placement.
#include "ide/IdeSettings.h"
#include "ide/Twips.h"
#include "ide/frmCompilerOutput.h"
#include "support/IdeFixture.h"

#include <QMdiArea>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QScrollBar>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {

// Colours are stored with red in the lowest byte and blue in the highest, the reverse of the usual
// web notation.
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x007F00, kBlack = 0;

struct OutputFixture : IdeFixture {
    // The settings are filled before a test creates its window, because the window takes its place
    // from them: left 150, top 300, width 6000 and height 3000, in twips.
    OutputFixture()
    {
        ISettings& S = Core.Store;
        S.SetConfig(Variant(150LL), 20);
        S.SetConfig(Variant(300LL), 21);
        S.SetConfig(Variant(6000LL), 22);
        S.SetConfig(Variant(3000LL), 23);
        Area.resize(1200, 900);
    }
    // Declared in the fixture, which the tests create first. A window on the stack is therefore
    // destroyed before the area and takes itself out of its parent, so it is not deleted twice.
    QMdiArea Area;
};

QStringList Lines(frmCompilerOutput& W)
{
    // Text that ends in a line break gives an empty last element, which the index sums in the
    // tests have to allow for.
    return W.rtfCompilerOutput()->Text().split(u'\n');
}

// The colour of the first character of a line of the window.
QColor LineColour(frmCompilerOutput& W, int Line)
{
    // Lines count from 0, as in Lines(). The cursor is moved one step because charFormat()
    // describes the character before the position. The line must not be empty, or the step would
    // lead into the next one.
    const QTextBlock Block = W.rtfCompilerOutput()->document()->findBlockByNumber(Line);
    QTextCursor C(Block);
    C.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return C.charFormat().foreground().color();
}

int PositionOfLine(frmCompilerOutput& W, int Line)
{
    // Two characters into the line, so the position does not lie on the border to the line before.
    return W.rtfCompilerOutput()->document()->findBlockByNumber(Line).position() + 2;
}

}  // namespace

class CompilerOutputTest : public QObject {
    Q_OBJECT
private slots:
    void startAndStageLines();
    // QtTest pairs this slot with messageLineLayout() by its name and runs the test once for each
    // row added here.
    void messageLineLayout_data();
    void messageLineLayout();
    void messageColoursAndCounts();
    void headerBeforeTheFirstMessageOfEveryStage();
    void endCompileStageFailsAfterTheFirstError();
    void summaryIsRedWithABeepOnlyWithErrors();
    void sourceFileOpenLines();
    void doubleClickLeadsToTheMessagesOwnFile();
    void linesWithoutAPositionLeadNowhere();
    void textIsAlwaysAppendedAtTheEnd();
    void outputShowsWhileTheCompileRuns();
    void busyIndicatorAndFinish();
    void aWindowMadeReadyDrawsItsBarOnceWithTheRest();
    void placementAndStoredRectangle();
    void copyTakesTheSelection();
};

void CompilerOutputTest::startAndStageLines()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    QCOMPARE(W.windowTitle(), QStringLiteral("Compiler Output"));
    W.rtfCompilerOutput()->SetText(QStringLiteral("old text"));
    W.StartCompile("robot.txt");
    W.StartCompileStage("Stage 1");
    QVERIFY(W.EndCompileStage("Stage 1 complete"));
    // The old text is gone, so StartCompile() clears the box. The empty string at the end comes
    // from the line break after the last stage line.
    QCOMPARE(Lines(W), (QStringList{"*** Begining to compile 'robot.txt' ***", "\tStage 1",
                                    "\tStage 1 complete", ""}));
    QCOMPARE(LineColour(W, 0), ColourFromSetting(kBlack));
    QCOMPARE(LineColour(W, 1), ColourFromSetting(0x80000011));
    QCOMPARE(LineColour(W, 2), ColourFromSetting(0x80000011));
}

void CompilerOutputTest::messageLineLayout_data()
{
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<QString>("excerpt");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("expected");
    const QString Full = QStringLiteral("DEFINE BYTE Level = 999  ...");  // 28 characters
    // The full excerpt is 28 characters long and needs no TAB before the message. Shorter ones are
    // filled up so that the messages line up: 16 characters get one TAB, 3 or none get two.
    QTest::newRow("error, full excerpt")
        << 5 << Full << 0 << QStringLiteral("0005\tERROR:   ") + Full + QStringLiteral(" E24: msg");
    QTest::newRow("warning") << 12 << Full << 1
                             << QStringLiteral("0012\tWARNING: ") + Full +
                                    QStringLiteral(" E24: msg");
    QTest::newRow("information has no tag")
        << 7 << Full << 2 << QStringLiteral("0007\t") + Full + QStringLiteral(" E24: msg");
    // Line number 0 means that the message has no place in a source file; it is still printed with
    // four digits.
    QTest::newRow("no line, no excerpt: two TABs")
        << 0 << QString() << 0 << QStringLiteral("0000\tERROR:   \t\t E24: msg");
    QTest::newRow("short excerpt: two TABs")
        << 3 << QStringLiteral("abc") << 0 << QStringLiteral("0003\tERROR:   abc\t\t E24: msg");
    QTest::newRow("middle excerpt: one TAB")
        << 3 << QStringLiteral("0123456789ABCDEF") << 1
        << QStringLiteral("0003\tWARNING: 0123456789ABCDEF\t E24: msg");
    // Four digits is the least width, not a limit: 12345 is printed in full.
    QTest::newRow("five digits") << 12345 << Full << 0
                                 << QStringLiteral("12345\tERROR:   ") + Full +
                                        QStringLiteral(" E24: msg");
}

void CompilerOutputTest::messageLineLayout()
{
    QFETCH(int, lineNo);
    QFETCH(QString, excerpt);
    QFETCH(int, severity);
    QFETCH(QString, expected);
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    W.PostMessage("/src", "main.txt", lineNo, excerpt.toStdString(), "E24: msg", severity);
    const QStringList L = Lines(W);
    QCOMPARE(L[2],
             QStringLiteral(
                 "\t(Double Click on any error message to have related source line highlighted)"));
    QCOMPARE(L[3], QStringLiteral("Line:\tMessage:"));
    QCOMPARE(L[4], expected);
    QCOMPARE(LineColour(W, 2), ColourFromSetting(kGreen));
}

void CompilerOutputTest::messageColoursAndCounts()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    W.PostMessage("/src", "main.txt", 1, "x", "E1: error", 0);
    W.PostMessage("/src", "main.txt", 2, "x", "E500: warning", 1);
    W.PostMessage("/src", "main.txt", 3, "x", "E9: note", 2);
    QCOMPARE(LineColour(W, 4), ColourFromSetting(kRed));
    QCOMPARE(LineColour(W, 5), ColourFromSetting(kBlue));
    QCOMPARE(LineColour(W, 6), ColourFromSetting(kGreen));
    // Three messages give one error and one warning; severity 2 is shown but enters neither count.
    QCOMPARE(W.GetErrorCount(), 1);
    QCOMPARE(W.WarningCount(), 1);
    // A new compile starts counting again.
    W.StartCompile("main.txt");
    QCOMPARE(W.GetErrorCount(), 0);
    QCOMPARE(W.WarningCount(), 0);
}

void CompilerOutputTest::headerBeforeTheFirstMessageOfEveryStage()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    W.PostMessage("", "", 0, "", "E1: a", 0);
    W.PostMessage("", "", 0, "", "E1: b", 0);
    W.EndCompileStage("Stage 1 complete");
    W.StartCompileStage("Stage 2");
    W.PostMessage("", "", 0, "", "E1: c", 1);
    const QString Text = W.rtfCompilerOutput()->Text();
    QCOMPARE(Text.count(QStringLiteral("Line:\tMessage:")), 2);
    const QStringList L = Lines(W);
    QCOMPARE(L[7], QStringLiteral("\tStage 2"));
    QCOMPARE(L[9], QStringLiteral("Line:\tMessage:"));
    QVERIFY(L[10].endsWith(QStringLiteral("E1: c")));
}

void CompilerOutputTest::endCompileStageFailsAfterTheFirstError()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.PostMessage("", "", 0, "", "warning", 1);
    // A warning leaves the stage successful; only the error posted next turns the answer to false.
    QVERIFY(W.EndCompileStage("one"));
    W.PostMessage("", "", 0, "", "error", 0);
    QVERIFY(!W.EndCompileStage("two"));
    W.StartCompileStage("next");
    QVERIFY(!W.EndCompileStage("three"));  // the count is not reset between stages
}

void CompilerOutputTest::summaryIsRedWithABeepOnlyWithErrors()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.PostMessage("", "", 0, "", "e", 0);
    W.PostMessage("", "", 0, "", "e", 0);
    W.PostMessage("", "", 0, "", "w", 1);
    W.EndCompile("Compile finished");
    QStringList L = Lines(W);
    // The summary has no line break after it, so it is the last element and the closing text
    // stands just before it.
    QCOMPARE(L[L.size() - 2], QStringLiteral("\tCompile finished"));
    QCOMPARE(L.last(), QStringLiteral("*** Compile Completed with 2 Errors and 1 Warnings. ***"));
    QCOMPARE(LineColour(W, static_cast<int>(L.size()) - 1), ColourFromSetting(kRed));
    // Two errors give one beep, at the end of the compile and not per message. The second compile
    // has a warning only, so the count is still 1 at the end of the test.
    QCOMPARE(F.Prompts.Beeps, 1);

    W.StartCompile("main.txt");
    W.PostMessage("", "", 0, "", "w", 1);
    W.EndCompile("Compile finished");
    L = Lines(W);
    // The error count has gone back to 0 with the new compile, and a warning alone leaves the
    // summary green.
    QCOMPARE(L.last(), QStringLiteral("*** Compile Completed with 0 Errors and 1 Warnings. ***"));
    QCOMPARE(LineColour(W, static_cast<int>(L.size()) - 1), ColourFromSetting(kGreen));
    QCOMPARE(F.Prompts.Beeps, 1);
}

void CompilerOutputTest::sourceFileOpenLines()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.LogSourceFileOpen("/src/", "main.txt");
    W.LogSourceFileOpen("/src", "defs.txt");
    W.LogSourceFileOpen("", "/elsewhere/lib.txt");
    const QStringList L = Lines(W);
    // Folder and name are joined with exactly one slash, whether or not the folder already ends in
    // one. An empty folder leaves the name as it is, as the third line shows.
    QCOMPARE(L[1], QStringLiteral("     \tOpening Source File '/src/main.txt'........"));
    QCOMPARE(L[2], QStringLiteral("     \tOpening Source File '/src/defs.txt'........"));
    QCOMPARE(L[3], QStringLiteral("     \tOpening Source File '/elsewhere/lib.txt'........"));
    QCOMPARE(LineColour(W, 1), ColourFromSetting(kGreen));
}

void CompilerOutputTest::doubleClickLeadsToTheMessagesOwnFile()
{
    // Two messages on line 7 of two files each lead to their own file.
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    QSignalSpy Spy(&W, &frmCompilerOutput::ShowLineWithError);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    W.PostMessage("/inc", "defs.txt", 7, "x", "E24: a", 0);
    W.PostMessage("/src", "main.txt", 7, "y", "E24: b", 0);
    W.PostMessage("/src", "main.txt", 9, "z", "E500: c", 1);
    QCOMPARE(W.LineXrefs().size(), size_t(3));
    W.DoubleClickAt(PositionOfLine(W, 5));
    W.DoubleClickAt(PositionOfLine(W, 4));
    W.DoubleClickAt(PositionOfLine(W, 6));
    QCOMPARE(Spy.count(), 3);
    // The cross-reference is the first argument of the recorded signal; i is the number of the
    // click, not of the message.
    const auto Xref = [&](int i) { return Spy.at(i).at(0).value<clsLineXref>(); };
    QCOMPARE(Xref(0).FileName, QStringLiteral("main.txt"));
    QCOMPARE(Xref(0).PathName, QStringLiteral("/src"));
    QCOMPARE(Xref(0).SourceLineNo, 7);
    QCOMPARE(Xref(1).FileName, QStringLiteral("defs.txt"));
    QCOMPARE(Xref(1).PathName, QStringLiteral("/inc"));
    QCOMPARE(Xref(2).SourceLineNo, 9);
}

void CompilerOutputTest::linesWithoutAPositionLeadNowhere()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    QSignalSpy Spy(&W, &frmCompilerOutput::ShowLineWithError);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    W.PostMessage("", "", 0, "", "E26: no main", 0);
    W.EndCompileStage("Stage 1 complete");
    W.EndCompile("done");
    // A message without a file and line is printed but gets no cross-reference, just like the
    // stage and summary lines.
    QVERIFY(W.LineXrefs().empty());
    // Double-clicks line after line, the hint, header and summary included, and expects no signal
    // from them.
    for (int Line = 0; Line < W.rtfCompilerOutput()->document()->blockCount(); ++Line)
        W.DoubleClickAt(PositionOfLine(W, Line));
    QCOMPARE(Spy.count(), 0);
    // A real double click on the message line reaches the window too.
    W.show();
    W.PostMessage("/src", "main.txt", 4, "x", "E1: here", 0);
    auto* Box = W.rtfCompilerOutput();
    // The message ends with a line break, so the last block is empty and the message is the one
    // before it.
    const QTextBlock Block = Box->document()->findBlockByNumber(Box->document()->blockCount() - 2);
    QTextCursor C(Block);
    // cursorRect() is in viewport coordinates, like the click below. Two pixels to the right puts
    // the point inside the first character.
    const QPoint Where = Box->cursorRect(C).center() + QPoint(2, 0);
    QTest::mouseDClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, Where);
    QCOMPARE(Spy.count(), 1);
    QCOMPARE(Spy.at(0).at(0).value<clsLineXref>().SourceLineNo, 4);
}

void CompilerOutputTest::textIsAlwaysAppendedAtTheEnd()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    auto* Box = W.rtfCompilerOutput();
    // The selection is made by hand between two outputs, to show that new text goes to the end and
    // does not replace what is selected.
    Box->SetSelStart(3);
    Box->SetSelLength(4);  // the user has selected part of the start line
    W.PostMessage("/src", "main.txt", 2, "x", "E1: first", 0);
    W.EndCompileStage("Stage 1 complete");
    const QStringList L = Lines(W);
    QCOMPARE(L[0], QStringLiteral("*** Begining to compile 'main.txt' ***"));
    QVERIFY(L[4].endsWith(QStringLiteral("E1: first")));
    QCOMPARE(L[5], QStringLiteral("\tStage 1 complete"));
    // Appending must leave the user's selection alone, both its start and its length.
    QCOMPARE(Box->SelStart(), 3);
    QCOMPARE(Box->SelLength(), 4);
}

void CompilerOutputTest::outputShowsWhileTheCompileRuns()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.show();
    // The box is read directly here. Text reaches it in batches, so until FlushOutput() it may lag
    // behind the messages posted.
    auto* Box = W.findChild<RichTextBox*>(QStringLiteral("rtfCompilerOutput"));
    W.StartCompile("main.txt");
    W.StartCompileStage("Stage 1");
    // Keeps the event loop running until the text has arrived, for two seconds at most; no flush
    // is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(Box->Text().endsWith(QStringLiteral("\tStage 1\n")), 2000);
    // Many messages: the box follows in batches while they arrive.
    for (int i = 1; i <= 500; ++i) W.PostMessage("/src", "main.txt", i, "x", "E500: w", 1);
    // Checked without a flush and without a turn of the event loop: of 500 messages, fewer than
    // 100 may still be waiting. FlushOutput() then brings in the rest.
    QVERIFY(Box->Text().count(QStringLiteral("WARNING:")) > 400);
    W.FlushOutput();
    QCOMPARE(Box->Text().count(QStringLiteral("WARNING:")), 500);
    // The caret left at the end follows the output, and the last lines are in sight.
    QVERIFY(Box->textCursor().atEnd());
    // With 500 messages the text is higher than the window, so a scroll value above 0 shows that
    // the box has moved along with the output.
    QVERIFY(Box->verticalScrollBar()->value() > 0);
    QVERIFY(Box->viewport()->rect().contains(Box->cursorRect()));
    // The last block is empty again, so the block before it belongs to message 500. Its
    // cross-reference must fit even though the text came in batches.
    QCOMPARE(
        W.XrefAt(Box->document()->findBlockByNumber(Box->document()->blockCount() - 2).position())
            ->SourceLineNo,
        500);
}

void CompilerOutputTest::busyIndicatorAndFinish()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.show();
    QCOMPARE(W.Timer1()->interval(), 500);
    QVERIFY(W.Timer1()->isActive());
    QCOMPARE(W.ProgressBar1()->value(), 10);
    // The hourglass is the window's own pointer: a dialog the compile opens meanwhile (a file
    // that cannot be found) shows the normal pointer.
    QCOMPARE(W.cursor().shape(), Qt::WaitCursor);
    // The viewport has a pointer shape of its own, so it must be set apart from the window's.
    QCOMPARE(W.rtfCompilerOutput()->viewport()->cursor().shape(), Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
    QList<int> Seen;
    for (int i = 0; i < 30; ++i) {
        // The timer's signal is raised directly, so the test need not wait half a second for each
        // tick. The direct connection runs the handlers before the call returns, and the value
        // read next is already the new one.
        QMetaObject::invokeMethod(W.Timer1(), "timeout", Qt::DirectConnection);
        Seen << W.ProgressBar1()->value();
    }
    QCOMPARE(Seen.mid(0, 3), (QList<int>{13, 16, 19}));
    // The bar starts at 10 and gains 3 per tick: 28 ticks give 10 + 84 = 94. The next tick would
    // lead to 97 but starts again at 0, and the one after gives 3.
    QCOMPARE(Seen[27], 94);
    QCOMPARE(Seen[28], 0);
    QCOMPARE(Seen[29], 3);
    W.FinishCompile();
    QVERIFY(!W.Timer1()->isActive());
    QVERIFY(!W.ProgressBar1()->isVisible());
    QCOMPARE(W.cursor().shape(), Qt::ArrowCursor);
    // The viewport goes back to the text pointer and not to the arrow that the window gets.
    QCOMPARE(W.rtfCompilerOutput()->viewport()->cursor().shape(), Qt::IBeamCursor);
}

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Watches from outside through an event filter, so the widget itself needs no change. Painting
    // from before the counter was made is not counted.
    explicit PaintCounter(QWidget* Watched) { Watched->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) ++Count;
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};
}  // namespace

void CompilerOutputTest::aWindowMadeReadyDrawsItsBarOnceWithTheRest()
{
    // The window of the last compile, its bar moved on and hidden, is made ready for the next:
    // the bar is back at its start value and shown, drawn in the turn that shows the window
    // before the compile, and not drawn before it nor again at the compile's next turn.
    OutputFixture F;
    F.Area.show();
    auto* W = new frmCompilerOutput(F.Context, &F.Area);
    W->show();
    // Five ticks move the bar from 10 to 25, so the value 10 checked later must come from
    // Reopen().
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(W->Timer1(), "timeout", Qt::DirectConnection);
    W->FinishCompile();
    // Handles the outstanding paint events first, so that they do not reach the counter installed
    // on the next line.
    QCoreApplication::processEvents();
    PaintCounter Bar(W->ProgressBar1());
    W->Reopen();
    // Reopen() may only ask for a repaint; drawing at once would count here already.
    QCOMPARE(Bar.Count, 0);
    QCOMPARE(W->ProgressBar1()->value(), 10);
    QVERIFY(W->ProgressBar1()->isVisible());
    QVERIFY(W->Timer1()->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(Bar.Count, 1);
    QCoreApplication::processEvents();
    // A second turn with nothing new to show must not draw the bar again.
    QCOMPARE(Bar.Count, 1);
}

void CompilerOutputTest::placementAndStoredRectangle()
{
    OutputFixture F;
    F.Area.show();
    auto* W = new frmCompilerOutput(F.Context, &F.Area);
    W->show();
    // The settings are in twips, 1440 to the inch. At 96 dots per inch that is 15 to the pixel, so
    // 150 and 300 become 10 and 20 pixels.
    QCOMPARE(W->geometry().topLeft(), QPoint(TwipsToPixels(150), TwipsToPixels(300)));
    // Both sizes are multiples of 15, so at that resolution they survive the way to pixels and
    // back: 7500 twips are 500 pixels, and 7500 is stored again.
    W->resize(TwipsToPixels(7500), TwipsToPixels(2400));
    QCOMPARE(ConfigLong(F.Core.Store, 22), 7500);
    QCOMPARE(ConfigLong(F.Core.Store, 23), 2400);
    // A maximised window keeps its state and its rectangle is not stored.
    W->showMaximized();
    // The call is ignored while the window is maximised: it keeps its state, and the width of 1500
    // does not reach the settings.
    W->PositionForm(0, 0, 1500, 1500);
    QVERIFY(W->isMaximized());
    QCOMPARE(ConfigLong(F.Core.Store, 22), 7500);
    W->close();
    QCOMPARE(ConfigLong(F.Core.Store, 22), 7500);
    // Deleted here, while the fixture with its area and settings still exists.
    delete W;
}

void CompilerOutputTest::copyTakesTheSelection()
{
    OutputFixture F;
    frmCompilerOutput W(F.Context, &F.Area);
    W.StartCompile("main.txt");
    W.rtfCompilerOutput()->SetSelStart(4);
    W.rtfCompilerOutput()->SetSelLength(9);
    // The start line is "*** Begining to compile 'main.txt' ***". Position 4 is the "B", and nine
    // characters take in the word and the space after it.
    QCOMPARE(W.CopySelectedText(), QStringLiteral("Begining "));
}

// Creates the QApplication before the first window is built and then runs the test slots.
QTEST_MAIN(CompilerOutputTest)
#include "CompilerOutput_test.moc"
