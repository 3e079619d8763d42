// The main window's compile and syntax-check commands on a real multi-file program: the key-file
// choice, the output window's lines, the listing, double clicks on messages, the jump from a
// debug address to its listing and source lines, and the same object file as a compile without
// windows.
#include "CompileFixture.h"

#include "ide/frmCompilerOutput.h"
#include "ide/frmObjectCode.h"

#include <QClipboard>
#include <QMdiArea>
#include <QTimer>
#include <QDirIterator>
#include <QProgressBar>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {

// Splits the text of the output window into lines, numbered from 0 like the text blocks that
// ColourOfLine takes. Without an output window the list is empty, so a test has to compile before
// it indexes the result.
QStringList OutputLines(const CompileFixture& F)
{
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    return Out ? Out->rtfCompilerOutput()->Text().split(u'\n') : QStringList();
}

// Reads the text colour of the first character of a line. The cursor is moved over that character
// because charFormat describes the character before the cursor; at the very start of the line it
// would not reliably describe the line itself.
QColor ColourOfLine(frmCompilerOutput& W, int Line)
{
    QTextCursor C(W.rtfCompilerOutput()->document()->findBlockByNumber(Line));
    C.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return C.charFormat().foreground().color();
}

// Returns the first match or -1. Line numbers repeat when messages come from several files, so a
// start such as "0005" alone can find the wrong message.
int IndexOfLineStarting(const QStringList& Lines, const QString& Start)
{
    for (int i = 0; i < Lines.size(); ++i)
        if (Lines[i].startsWith(Start)) return i;
    return -1;
}

// Double-clicks the first output line that starts with Start.
bool DoubleClickMessage(CompileFixture& F, const QString& Start)
{
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    const int Line = IndexOfLineStarting(OutputLines(F), Start);
    // False means that the window or the message line is missing. True says no more than that the
    // click was made, not that the jump succeeded.
    if (!Out || Line < 0) return false;
    Out->DoubleClickAt(Out->rtfCompilerOutput()->document()->findBlockByNumber(Line).position());
    return true;
}

// Returns the selection of the current editor, not the line under its caret. Comparing it with the
// text of a line therefore checks two things at once: that the right editor became current and
// that the whole line was selected. Without a current editor the text is empty.
QString SelectedSourceLine(const CompileFixture& F)
{
    frmSource* E = F.Main->mfrmCurrentSource;
    return E ? E->rtfSource()->SelText() : QString();
}

// The robot program compiled from its key file, the first compile of the fixture.
void CompileTheRobotProgram(CompileFixture& F)
{
    // The files have to be on disk before Open reads one, and KeyChoice has to be set before
    // Compile, which asks for the key file.
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
}

// Formats an address the way the listing prints it between brackets: four upper-case hex digits,
// padded with zeros, so 420 gives "01A4". The conversion to upper case is needed because arg
// writes hex digits in lower case.
QString Hex4(int Value)
{
    return QStringLiteral("%1").arg(Value, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Drives the compile and syntax-check commands through a CompileFixture, which holds the main
// window, the program folder and the recorded prompts. A test writes or opens source files, sets
// KeyChoice, runs a command and then inspects the windows, the tabs and the object file. Object
// files and listings are compared with HeadlessCompile, so a difference caused by the windows
// shows up. Tests that count windows or expect one to be gone call DeleteClosedWindows first.
class CompileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void compilesAMultiFileProgramFromTheWindow();
    void theWindowWritesTheSameObjectFileAsTheGoldenRunner_data();
    void theWindowWritesTheSameObjectFileAsTheGoldenRunner();
    void messagesShowTheirLayoutAndLeadToTheirOwnFile();
    void aMessageFileThatCannotBeLoadedLeavesNoTab();
    void anEndOfFileMessageLeadsToTheEndOfTheKeyFile();
    void aMessageOfAnotherFileWithAnOpenNameIsRefused();
    void syntaxCheckRunsTwoStagesAndKeepsTheListing();
    void debugAddressSelectsListingAndSourceLine();
    void debugAddressesOfTheUpperHalfFindTheirLines();
    void parseCodeAddress_data();
    void parseCodeAddress();
    void objectFileName_data();
    void objectFileName();
    void noListingWindowWhenSettingFourIsOff();
    void theNextCompileShowsItsWindowsAsNewOnes();
    void copyTakesTheSelectionOfTheActiveCompileWindow();
};

void CompileCommandsTest::compilesAMultiFileProgramFromTheWindow()
{
    CompileFixture F;
    WriteRobotProgram(F);
    // Opened first so that the key file is not the first tab: the key picture on tab 1 then has to
    // come from the choice and not from the tab order.
    F.Open(QStringLiteral("defs.txt"));
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();

    // One dialog was shown, and it offered the open files in the order of their tabs. The routines
    // file is missing from the list because it is not open, although the compile reads it.
    QCOMPARE(F.KeyDialogLists.size(), size_t(1));
    QCOMPARE(F.KeyDialogLists[0], (QStringList{"defs.txt", "main.txt"}));
    QCOMPARE(F.Main->mFrmSourceToCompile.data(), Key);
    QVERIFY(F.Main->TabHasKeyPicture(1));
    QVERIFY(!F.Main->TabHasKeyPicture(0));

    const QStringList L = OutputLines(F);
    const QString Dir = F.Dir.path();
    QCOMPARE(L[0], QStringLiteral("*** Begining to compile 'main.txt' ***"));
    QCOMPARE(L[1], QStringLiteral("\tStage 1: loading source files and reading declarations"));
    // The files are announced in the order they are loaded: the key file first, then the two
    // others it brings in.
    QCOMPARE(L[2], QStringLiteral("     \tOpening Source File '") + Dir +
                       QStringLiteral("/main.txt'........"));
    QCOMPARE(L[3], QStringLiteral("     \tOpening Source File '") + Dir +
                       QStringLiteral("/defs.txt'........"));
    QCOMPARE(L[4], QStringLiteral("     \tOpening Source File '") + Dir +
                       QStringLiteral("/routines.txt'........"));
    QCOMPARE(L[5], QStringLiteral("\tSource lines read: 18"));
    QCOMPARE(L[6], QStringLiteral("\tStage 1 complete"));
    QVERIFY(L.contains(QStringLiteral("\tStage 5: writing the object file")));
    QVERIFY(L.contains(QStringLiteral("\tStage 5 complete")));
    QCOMPARE(L[L.size() - 2], QStringLiteral("\tCompile finished"));
    QCOMPARE(L.last(), QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***"));
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    QCOMPARE(ColourOfLine(*Out, 1), ColourFromSetting(0x80000011));
    QCOMPARE(ColourOfLine(*Out, static_cast<int>(L.size()) - 1), ColourFromSetting(0x007F00));
    // The busy state must end with the compile: the progress bar is hidden and the arrow cursor is
    // back.
    QVERIFY(!Out->ProgressBar1()->isVisible());
    QCOMPARE(Out->cursor().shape(), Qt::ArrowCursor);

    // The listing window shows the listing; the object file is the one a compile without
    // windows writes.
    const HeadlessResult Expected = HeadlessCompile(Dir, QStringLiteral("main.txt"));
    // Makes sure that the reference compile itself succeeded before its results are used below.
    QVERIFY(Expected.ObjectFileWritten);
    frmObjectCode* Listing = F.Commands->ObjectCode();
    QVERIFY(Listing);
    QVERIFY(Listing->isVisible());
    // join puts newlines between the lines only, while the window ends its last line with one too;
    // hence the extra newline.
    QCOMPARE(Listing->rtfObjectCode()->Text(), Expected.Listing.join(u'\n') + u'\n');
    QVERIFY(Listing->rtfObjectCode()->Text().startsWith(QStringLiteral("[0000]/0000 ")));
    QCOMPARE(F.Read(F.ObjectFile()), Expected.ObjectFile);
    QCOMPARE(F.Commands->LastObjectFile(), F.ObjectFile());

    // The second compile asks nothing and shows both windows again with its own text only.
    F.Compile();
    CompileFixture::DeleteClosedWindows();
    // Still one dialog in total: the key file chosen for the first compile is used again.
    QCOMPARE(F.KeyDialogLists.size(), size_t(1));
    QVERIFY(F.Commands->CompilerOutput());
    QVERIFY(F.Commands->ObjectCode());
    // Comparing the full list shows that the old output was replaced; appended text would double
    // the lines.
    QCOMPARE(OutputLines(F), L);
    QCOMPARE(F.Commands->ObjectCode()->rtfObjectCode()->Text(),
             Expected.Listing.join(u'\n') + u'\n');
}

void CompileCommandsTest::theWindowWritesTheSameObjectFileAsTheGoldenRunner_data()
{
    QTest::addColumn<QString>("caseDir");
    QDir Golden(QStringLiteral(QARN_SOURCE_DIR "/tests/golden"));
    int Cases = 0;
    // Builds one row for each golden folder, named after it and sorted by name, so that the rows
    // keep the same order from run to run.
    for (const QString& Name : Golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir Case(Golden.filePath(Name));
        // A folder counts only with both a main.txt and an expected.obj; cases marked syntax-only
        // have no object file to compare.
        if (!Case.exists(QStringLiteral("main.txt")) ||
            !Case.exists(QStringLiteral("expected.obj")) ||
            Case.exists(QStringLiteral("syntax-only")))
            continue;
        QTest::newRow(Name.toUtf8().constData()) << Case.path();
        ++Cases;
    }
    // Without a usable case a single row with an empty path is added, which the test turns into a
    // visible skip.
    if (Cases == 0) QTest::newRow("none") << QString();
}

void CompileCommandsTest::theWindowWritesTheSameObjectFileAsTheGoldenRunner()
{
    QFETCH(QString, caseDir);
    if (caseDir.isEmpty()) QSKIP("no golden case with an object file yet");
    CompileFixture F(caseDir);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    const QDir Case(caseDir);
    QCOMPARE(F.Read(F.ObjectFile()), F.Read(Case.filePath(QStringLiteral("expected.obj"))));
    // The two comparisons guard different things: the stored file catches a change in the
    // compiler's output, the headless run a difference between compiling with and without windows.
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(caseDir, QStringLiteral("main.txt")).ObjectFile);
    // The stored listing is optional, so a case without one checks just the object file.
    if (Case.exists(QStringLiteral("expected.lst"))) {
        QString Expected = QString::fromUtf8(F.Read(Case.filePath(QStringLiteral("expected.lst"))));
        // The window's text uses bare newlines. The stored listing may have been saved with CRLF
        // or without a final newline, so both are evened out before the comparison.
        Expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!Expected.endsWith(u'\n')) Expected += u'\n';
        QCOMPARE(F.Commands->ObjectCode()->rtfObjectCode()->Text(), Expected);
    }
}

void CompileCommandsTest::messagesShowTheirLayoutAndLeadToTheirOwnFile()
{
    CompileFixture F;
    WriteFaultyProgram(F);
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    const QStringList L = OutputLines(F);
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    QCOMPARE(Out->GetErrorCount(), 2);
    QCOMPARE(Out->WarningCount(), 2);
    QCOMPARE(L.last(), QStringLiteral("*** Compile Completed with 2 Errors and 2 Warnings. ***"));
    // One beep for the whole compile, although it reported four messages.
    QCOMPARE(F.Prompts.Beeps, 1);
    const int Header = IndexOfLineStarting(L, QStringLiteral("\t(Double Click"));
    QVERIFY(Header > 0);
    QCOMPARE(L[Header + 1], QStringLiteral("Line:\tMessage:"));
    // Messages are grouped by file, not sorted by number: 0003 and 0005 belong to defs.txt, then
    // 0004 and 0005 to main.txt. The number counts lines within the message's own file, so it does
    // not identify the file.
    QVERIFY(L[Header + 2].startsWith(QStringLiteral("0003\tWARNING: DEFINE WORD Spare")));
    QVERIFY(L[Header + 3].startsWith(QStringLiteral("0005\tERROR:   DEFINE BYTE Speed = 300")));
    QVERIFY(L[Header + 4].startsWith(QStringLiteral("0004\tWARNING: DEFINE WORD Spare2")));
    QVERIFY(L[Header + 5].startsWith(QStringLiteral("0005\tERROR:   DEFINE BYTE Level = 999")));
    QVERIFY(L[Header + 5].contains(QStringLiteral(" E24")));
    // Warnings and errors have their own colours; these two neighbouring lines are one of each.
    QCOMPARE(ColourOfLine(*Out, Header + 2), ColourFromSetting(0xFF0000));
    QCOMPARE(ColourOfLine(*Out, Header + 3), ColourFromSetting(0x0000FF));
    QVERIFY(
        L.contains(QStringLiteral("\tStage failed: correct the errors above and compile again")));
    // The errors were found while loading, so the run has to end before the next stage is
    // announced.
    QVERIFY(!L.contains(QStringLiteral("\tStage 2: parsing statements")));

    // Line 5 of the key file and line 5 of the include file each lead to their own file; the
    // include file is opened in a new editor with its tab.
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0005\tERROR:   DEFINE BYTE Level")));
    QCOMPARE(F.Main->mfrmCurrentSource.data(), Key);
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("DEFINE BYTE Level = 999"));
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0005\tERROR:   DEFINE BYTE Speed")));
    // The key file had the one tab so far. The include file was read by the compile without being
    // opened, so this click has to add the second tab.
    QCOMPARE(F.Main->TabCount(), 2);
    QCOMPARE(F.Main->TabKey(1), QStringLiteral("defs.txt"));
    QCOMPARE(F.Main->mfrmCurrentSource->FileTitle(), QStringLiteral("defs.txt"));
    QCOMPARE(F.Main->SelectedTab(), 1);
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("DEFINE BYTE Speed = 300"));
    // A second double click selects the open editor instead of opening another.
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0003\tWARNING:")));
    QCOMPARE(F.Main->TabCount(), 2);
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("DEFINE WORD Spare"));
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0004\tWARNING:")));
    // Going back to a message of the key file brings its existing editor to the front.
    QCOMPARE(F.Main->mfrmCurrentSource.data(), Key);
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("DEFINE WORD Spare2"));

    // The stage stopped early: there is nothing to download.
    QVERIFY(F.Commands->LastObjectFile().isEmpty());
    QVERIFY(!QFile::exists(F.ObjectFile()));
}

void CompileCommandsTest::aMessageFileThatCannotBeLoadedLeavesNoTab()
{
    CompileFixture F;
    WriteFaultyProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    // Removed after the compile, so the message still leads to a file that can no longer be
    // loaded.
    QFile::remove(F.Dir.filePath(QStringLiteral("defs.txt")));
    // Counted after the compile, so that its own windows are included and any extra one must come
    // from the failed jump.
    const int Windows = static_cast<int>(F.Main->MdiArea()->subWindowList().size());
    // Drops what the compile recorded, so that the one box expected below can only come from the
    // double click.
    F.Prompts.Clear();
    // True here means that the message line was found and clicked; the failure to load shows in
    // the prompts.
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0005\tERROR:   DEFINE BYTE Speed")));
    // Has to run before the windows are counted, or an editor that was closed but not yet deleted
    // could still be among them.
    CompileFixture::DeleteClosedWindows();
    QCOMPARE(F.Main->TabCount(), 1);
    QCOMPARE(static_cast<int>(F.Main->MdiArea()->subWindowList().size()), Windows);
    const QStringList Boxes = F.Prompts.Messages();
    QCOMPARE(Boxes.size(), 1);
    QVERIFY(Boxes[0].startsWith(QStringLiteral("Error Loading Source File:")));
}

void CompileCommandsTest::anEndOfFileMessageLeadsToTheEndOfTheKeyFile()
{
    CompileFixture F;
    // MAIN is never closed, so the problem is noticed at the end of the file. Its message carries
    // 9999, a number far beyond the three lines written here, and the jump cannot use it as a line
    // number.
    F.Write("main.txt", "MAIN\r\n    Count = 5\r\n; the block is never closed\r\n");
    F.Write("other.txt", "; another file, current when the message is clicked\r\n");
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    // Opened last to be the current editor, so the jump has to switch back to the key file and not
    // just move the caret.
    F.Open(QStringLiteral("other.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    F.Prompts.Clear();
    // On a failure the output lines are printed as well, since the message that was searched for
    // may be missing altogether.
    QVERIFY2(DoubleClickMessage(F, QStringLiteral("9999\t")), qPrintable(OutputLines(F).join('|')));
    QVERIFY(F.Prompts.Messages().isEmpty());  // no "Error Loading Source File: ''"
    QCOMPARE(F.Main->TabCount(), 2);
    QCOMPARE(F.Main->mfrmCurrentSource.data(), Key);
    QTextCursor Caret = Key->rtfSource()->textCursor();
    // Blocks are numbered from 0, so the last one is blockCount - 1.
    QCOMPARE(Caret.blockNumber(), Key->rtfSource()->document()->blockCount() - 1);
}

void CompileCommandsTest::aMessageOfAnotherFileWithAnOpenNameIsRefused()
{
    // A file named like the include file but from another folder holds the tab key: the jump
    // does not show the wrong file.
    CompileFixture F;
    WriteFaultyProgram(F);
    QTemporaryDir Other;
    QFile Impostor(Other.filePath(QStringLiteral("defs.txt")));
    QVERIFY(Impostor.open(QIODevice::WriteOnly));
    Impostor.write("; another defs.txt\r\n");
    // Closed before the editor opens it, so that the buffered text has reached the disk.
    Impostor.close();
    F.Open(QStringLiteral("main.txt"));
    // The tab key is the bare file name, so this file takes "defs.txt" although the program reads
    // the one in its own folder.
    F.Main->OpenSourceFile(Other.path(), QStringLiteral("defs.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    F.Prompts.Clear();
    QVERIFY(DoubleClickMessage(F, QStringLiteral("0005\tERROR:   DEFINE BYTE Speed")));
    // Still the key file and the other defs.txt: the refused jump opened no third tab and reported
    // why.
    QCOMPARE(F.Main->TabCount(), 2);
    QCOMPARE(F.Prompts.Messages(), QStringList{QStringLiteral("E3002:This file is already open")});
}

void CompileCommandsTest::syntaxCheckRunsTwoStagesAndKeepsTheListing()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    // A QPointer becomes null when its window is deleted, so the check further down can tell a
    // kept listing window from a replaced one.
    QPointer<frmObjectCode> Listing = F.Commands->ObjectCode();
    const QString Shown = Listing->rtfObjectCode()->Text();
    QCOMPARE(Shown,
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).Listing.join(u'\n') + u'\n');
    // The content is read for the check at the end that the compile did write an object file. The
    // file is then removed, so that one found after the syntax check could only have been written
    // by it.
    const QByteArray Object = F.Read(F.ObjectFile());
    QFile::remove(F.ObjectFile());
    // The check reads the program again, changed: the listing still shows the compile's.
    F.Write("routines.txt", F.Read(F.Dir.filePath(QStringLiteral("routines.txt")))
                                .replace("Sum = Base + Step", "Sum = Step + Base"));
    F.SyntaxCheck();
    const QStringList L = OutputLines(F);
    QVERIFY(L.contains(QStringLiteral("\tStage 2 complete")));
    // A syntax check ends after stage 2, so no stage that generates code may be announced.
    QVERIFY(!L.contains(QStringLiteral("\tStage 3: generating object code")));
    QCOMPARE(L.last(), QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***"));
    QVERIFY(Listing);
    QCOMPARE(F.Commands->ObjectCode(), Listing.data());
    QCOMPARE(Listing->rtfObjectCode()->Text(), Shown);
    // The source now says "Sum = Step + Base"; the old order in the listing shows that it is still
    // the compile's.
    QVERIFY(Shown.contains(QStringLiteral("Sum = Base + Step")));
    QVERIFY(!QFile::exists(F.ObjectFile()));
    QCOMPARE(F.KeyDialogLists.size(), size_t(1));
    QVERIFY(!Object.isEmpty());
}

void CompileCommandsTest::debugAddressSelectsListingAndSourceLine()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    // The terminal has to be open for the last part of the test, which checks that the jump leaves
    // it the active window.
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_OpenComms"))->trigger();
    QVERIFY(F.Terminal());
    // The object line of "Sum = Base + Step" (line 3 of the include file routines.txt).
    const Compiler& C = F.Core.TheCompiler();
    // Stays -1 when no object line belongs to the wanted statement, which the check after the loop
    // reports.
    int Address = -1;
    for (const ObjectLine& O : C.gObjectLines) {
        // An object line refers to a line of the whole program; GetSourceLine turns that into a
        // file and a line within it, or null when there is none.
        const SourceLine* S = C.GetSourceLine(O.SourceLineNo());
        if (S && S->FileName == "routines.txt" && S->FileLineNo == 3) {
            // Address holds decimal text, since stoi reads base 10. That is why it goes through
            // Hex4 before it is compared with the listing or passed to the jump.
            Address = std::stoi(O.Address());
            break;
        }
    }
    QVERIFY(Address > 0);
    // Passed in lower case on purpose: the address must match the upper-case digits of the listing
    // all the same.
    F.Commands->SyncToCodeLine(Hex4(Address).toLower());
    QVERIFY(F.Commands->ObjectCode()->rtfObjectCode()->SelText().startsWith(u'[' + Hex4(Address) +
                                                                            u']'));
    QCOMPARE(F.Main->mfrmCurrentSource->FileTitle(), QStringLiteral("routines.txt"));
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("    Sum = Base + Step"));
    // The jump changes the current source editor, yet the active window is still the terminal, so
    // someone stepping through code there is not interrupted.
    QCOMPARE(F.Main->MdiArea()->activeSubWindow(), F.Terminal());
    // An address without an object line only moves the listing selection (here: nowhere).
    const int Tabs = F.Main->TabCount();
    F.Commands->SyncToCodeLine(QStringLiteral("7FF0"));
    QCOMPARE(F.Main->TabCount(), Tabs);
    QCOMPARE(SelectedSourceLine(F), QStringLiteral("    Sum = Base + Step"));
}

void CompileCommandsTest::debugAddressesOfTheUpperHalfFindTheirLines()
{
    // A program of more than 32K of code: addresses 8000 to FFFF are found like any other.
    CompileFixture F;
    QByteArray Text = "DEFINE BYTE Count = 0\r\nMAIN\r\n";
    // To pass 32768 bytes, 11500 statements need a little under 3 bytes each (3 would give 34500).
    // Should the generated code ever get shorter, the check on High fails and the count has to be
    // raised.
    for (int i = 0; i < 11500; ++i) Text += "    INCREMENT Count\r\n";
    Text += "END MAIN\r\n";
    F.Write("main.txt", Text);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    QVERIFY(!F.Commands->LastObjectFile().isEmpty());
    const Compiler& C = F.Core.TheCompiler();
    const ObjectLine* High = nullptr;
    // Looks for the first object line at 8000 or above that has a source line. Held in an int,
    // 0x8000 is 32768; read as a signed 16-bit number it would be -32768 and match nothing.
    for (const ObjectLine& O : C.gObjectLines)
        if (std::stoi(O.Address()) >= 0x8000 && O.SourceLineNo() > 0) {
            High = &O;
            break;
        }
    QVERIFY(High);
    const SourceLine* Line = C.GetSourceLine(High->SourceLineNo());
    QVERIFY(Line);
    F.Commands->SyncToCodeLine(Hex4(std::stoi(High->Address())));
    QVERIFY(F.Commands->ObjectCode()->rtfObjectCode()->SelText().startsWith(
        u'[' + Hex4(std::stoi(High->Address())) + u']'));
    frmSource* E = F.Main->mfrmCurrentSource;
    // Compared by number, because the many identical INCREMENT lines cannot be told apart by their
    // text. Blocks count from 0 and file lines from 1, hence the + 1.
    QCOMPARE(E->rtfSource()->textCursor().blockNumber() + 1, Line->FileLineNo);
}

void CompileCommandsTest::parseCodeAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // The digits are hexadecimal without any prefix: "0012" is 1 * 16 + 2 = 18.
    QTest::newRow("plain") << "0012" << 18;
    QTest::newRow("lower case") << "01a4" << 0x1A4;
    // The upper half must stay positive: 32768 here, not -32768.
    QTest::newRow("upper half starts") << "8000" << 0x8000;
    QTest::newRow("highest") << "FFFF" << 0xFFFF;
    QTest::newRow("blanks ignored") << " 1 2" << 0x12;
    // Reading stops at the first character that is neither a hex digit nor a blank, so "12]x"
    // gives 0x12 and the rest is ignored.
    QTest::newRow("ends at another character") << "12]x" << 0x12;
    // Text without a leading digit gives 0, which a caller cannot tell from the real address 0000.
    QTest::newRow("no digit") << "]xyz" << 0;
    QTest::newRow("short") << "A" << 10;
}

void CompileCommandsTest::parseCodeAddress()
{
    QFETCH(QString, text);
    QFETCH(int, address);
    QCOMPARE(MainCompileCommands::ParseCodeAddress(text), address);
}

void CompileCommandsTest::objectFileName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("object");
    QTest::newRow("extension replaced") << "Robot.txt"
                                        << "Robot.obj";
    // Everything from the first dot on is replaced, so Robot.old.txt and Robot.txt lead to the
    // same object file name.
    QTest::newRow("cut after the first dot") << "Robot.old.txt"
                                             << "Robot.obj";
    QTest::newRow("no dot") << "Robot"
                            << "Robot.obj";
}

void CompileCommandsTest::objectFileName()
{
    QFETCH(QString, key);
    QFETCH(QString, object);
    QCOMPARE(MainCompileCommands::ObjectFileName(key), object);
}

void CompileCommandsTest::noListingWindowWhenSettingFourIsOff()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    // Held in a QPointer to see the window of the first compile disappear after the setting is
    // switched off.
    QPointer<frmObjectCode> Old = F.Commands->ObjectCode();
    QVERIFY(Old);
    F.Core.Settings().SetConfig(Variant(0), cfgShowObjectCode);
    F.Compile();
    // Old becomes null on deletion, not on closing, so closed windows have to be deleted before
    // the checks.
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!Old);
    QVERIFY(!F.Commands->ObjectCode());
    // The main window keeps its own reference to the listing, which must be cleared along with the
    // one in the commands.
    QVERIFY(!F.Main->mfrmObjectCode);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    QCOMPARE(OutputLines(F).last(),
             QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***"));
}

// What the user did to the windows of a compile does not carry over to the next one: its windows
// come as new windows would, placed by their settings (where closing stored the rectangle), empty
// and busy until the compile has ended, the listing hidden until it is written.
void CompileCommandsTest::theNextCompileShowsItsWindowsAsNewOnes()
{
    CompileFixture F;
    CompileTheRobotProgram(F);
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    frmObjectCode* Listing = F.Commands->ObjectCode();
    QVERIFY(Out && Listing);
    const QRect Moved(30, 40, 500, 300);
    // Taken before the listing is minimised, as the place where it has to come back after the next
    // clean compile.
    const QRect ListingRect = Listing->geometry();
    // Leaves a selection behind, so that the check for an empty one at the end means something.
    Listing->SelectLineByAddresss(QStringLiteral("0000"));
    Listing->showMinimized();
    // The rectangle is set while the window is still normal and only then maximised; Moved is thus
    // its normal rectangle, the one the next compile has to use.
    Out->setGeometry(Moved);
    Out->showMaximized();
    // Changes the font size, which the next compile must not inherit either.
    Out->rtfCompilerOutput()->zoomIn(4);
    QVERIFY(Out->isMaximized() && Listing->isMinimized());

    // A compile whose load stage fails: the listing is never shown.
    WriteFaultyProgram(F);
    // With the interval at zero the compile gives the event loop a turn early, so that the timer
    // below fires while the compile is still busy.
    F.Core.Pacer().SetInterval(std::chrono::milliseconds(0));
    // The state is collected as text and compared after the compile: a QCOMPARE inside the lambda
    // would leave just the lambda, and the test would run on.
    QStringList During;
    QTimer::singleShot(0, [&] {
        frmCompilerOutput* O = F.Commands->CompilerOutput();
        frmObjectCode* L = F.Commands->ObjectCode();
        // Recorded in this order: output window at Moved, maximised, progress bar visible, its
        // value, wait cursor, listing visible, length of the listing text.
        During << QString::number(O->geometry() == Moved) << QString::number(O->isMaximized())
               << QString::number(O->ProgressBar1()->isVisible())
               << QString::number(O->ProgressBar1()->value())
               << QString::number(O->cursor().shape() == Qt::WaitCursor)
               << QString::number(L->isVisible())
               << QString::number(L->rtfObjectCode()->TextLength());
    });
    F.Compile();
    // Seen in the middle of the compile, the output window is back at its rectangle, not maximised
    // and busy with the bar at 10, while the listing is hidden and empty. If the timer had not
    // fired in time, the list would be empty and the comparison would fail.
    QCOMPARE(During, (QStringList{"1", "0", "1", "10", "1", "0", "0"}));
    // Fetched again, because the pointer from before belongs to the previous compile and its
    // window may have been replaced.
    Out = F.Commands->CompilerOutput();
    QVERIFY(!Out->isMaximized());
    QCOMPARE(Out->geometry(), Moved);
    QCOMPARE(Out->windowTitle(), QStringLiteral("Compiler Output"));
    // A newly made text box serves as the reference, so the test does not depend on a particular
    // font.
    QCOMPARE(Out->rtfCompilerOutput()->font(), RichTextBox().font());
    const QStringList L = OutputLines(F);
    QCOMPARE(L.first(), QStringLiteral("*** Begining to compile 'main.txt' ***"));
    QCOMPARE(L.count(QStringLiteral("*** Begining to compile 'main.txt' ***")), 1);
    QCOMPARE(Out->GetErrorCount(), 2);
    // One cross-reference for each of the 2 errors and 2 warnings; they tie the message lines to
    // their source lines.
    QCOMPARE(Out->LineXrefs().size(), size_t(4));
    QVERIFY(!F.Commands->ObjectCode()->isVisible());
    QVERIFY(!Out->ProgressBar1()->isVisible());
    QCOMPARE(Out->cursor().shape(), Qt::ArrowCursor);

    // A clean compile again: the listing comes at its place, in front, with nothing selected.
    WriteRobotProgram(F);
    F.Compile();
    Listing = F.Commands->ObjectCode();
    QVERIFY(Listing->isVisible());
    QVERIFY(!Listing->isMinimized());
    QCOMPARE(Listing->geometry(), ListingRect);
    // After a clean compile the listing is in front, whereas a syntax check, at the end of this
    // test, leaves the output window active.
    QCOMPARE(F.Main->MdiArea()->activeSubWindow(), Listing);
    QCOMPARE(Listing->rtfObjectCode()->SelLength(), 0);
    QCOMPARE(Listing->rtfObjectCode()->Text(),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).Listing.join(u'\n') + u'\n');
    // A compile without messages must not keep the four references of the failed one, or clicks
    // would lead to old places.
    QVERIFY(F.Commands->CompilerOutput()->LineXrefs().empty());
    QCOMPARE(OutputLines(F).last(),
             QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***"));

    // A syntax check after the output window was maximised again and kept on top.
    F.Commands->CompilerOutput()->showMaximized();
    F.Commands->CompilerOutput()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Qt hides a widget when its window flags change, so it has to be shown again for the test to
    // start from a visible window.
    F.Commands->CompilerOutput()->show();
    F.SyntaxCheck();
    QVERIFY(F.Commands->CompilerOutput()->isVisible());
    QVERIFY(!F.Commands->CompilerOutput()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!F.Commands->CompilerOutput()->isMaximized());
    // Being maximised a second time has not overwritten the stored rectangle.
    QCOMPARE(F.Commands->CompilerOutput()->geometry(), Moved);
    QCOMPARE(F.Main->MdiArea()->activeSubWindow(), F.Commands->CompilerOutput());
}

void CompileCommandsTest::copyTakesTheSelectionOfTheActiveCompileWindow()
{
    CompileFixture F;
    CompileTheRobotProgram(F);
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    frmObjectCode* Listing = F.Commands->ObjectCode();
    // Copy works on the active window, so each half of the test activates its own window first.
    F.Main->MdiArea()->setActiveSubWindow(Out);
    // Positions count from 0: the line starts with "*** ", four characters, and the next eight are
    // "Begining", spelled as the window writes it.
    Out->rtfCompilerOutput()->SetSelStart(4);
    Out->rtfCompilerOutput()->SetSelLength(8);
    F.Main->MenuItem(QStringLiteral("Menu_Edit_Copy"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Begining"));
    F.Main->MdiArea()->setActiveSubWindow(Listing);
    Listing->SelectLineByAddresss(QStringLiteral("0000"));
    F.Main->MenuItem(QStringLiteral("Menu_Edit_Copy"))->trigger();
    // The clipboard now holds listing text instead of the word copied before, so the command
    // followed the change of the active window.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("[0000]/0000 ")));
}

// These tests show real windows and use the clipboard, so they need the application object that
// this macro creates.
QTEST_MAIN(CompileCommandsTest)
#include "CompileCommands_test.moc"
