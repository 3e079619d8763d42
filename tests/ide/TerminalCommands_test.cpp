// The terminal, download and view commands of the main window: opening the terminal, its
// connection events, the checks and messages of Download Current, Download Saved, the object
// file names, and the variables, calculator and options commands.
#include "CompileFixture.h"

#include "ide/frmCompilerOutput.h"
#include "ide/frmObjectCode.h"

#include <QToolBar>
#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {
// The tests compare these texts with the whole list of recorded messages, so a changed character
// in the wording, or a second message beside the expected one, fails them.
const QString kNothing = QStringLiteral("Nothing Compiled to Download!");
const QString kNoConnection =
    QStringLiteral("Please open a connection to the kelvane before attempting a download.");
const QString kUseSaved =
    QStringLiteral("Please use the download saved when you have no source file open and compiled");
const QString kKeyChanged = QStringLiteral(
    "The file to compile has changed since the last compile. Please compile it before "
    "downloading.");

// DownloadsEnabled and DownloadsDisabled are not opposites: when just one of the two items is
// enabled, both return false. A test that asserts either one therefore also proves that the two
// commands change together. The items are looked up by object name, so the spelling here has to
// match the menu's.
bool DownloadsEnabled(const CompileFixture& F)
{
    return F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->isEnabled() &&
           F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DowloadSaved"))->isEnabled();
}
bool DownloadsDisabled(const CompileFixture& F)
{
    return !F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->isEnabled() &&
           !F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DowloadSaved"))->isEnabled();
}
void OpenTerminal(CompileFixture& F)
{
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_OpenComms"))->trigger();
}
void DownloadCurrent(CompileFixture& F)
{
    // QAction::trigger() does nothing on a disabled action. Enabling the item first lets the
    // command's own checks run even where the menu would block it, as in the row without a
    // terminal.
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->setEnabled(true);
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->trigger();
}
}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests build a CompileFixture of their own, so no terminal, setting or compile
// result carries over from one test or row to the next.
class TerminalCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openTerminalOnceAndFollowItsConnection();
    void aPortThatCannotOpenClosesTheTerminal();
    void downloadCurrentChecks_data();
    void downloadCurrentChecks();
    void toolbarDownloadRunsTheChecksWhileTheMenuIsDisabled();
    void objectFolderAndKeyFileNameMakeTheObjectFile_data();
    void objectFolderAndKeyFileNameMakeTheObjectFile();
    void downloadCurrentAfterTheKeyFileChanged();
    void downloadCommandsAreDisabledWhileADownloadRuns();
    void downloadSavedSendsTheChosenFile();
    void viewCommands();
};

void TerminalCommandsTest::openTerminalOnceAndFollowItsConnection()
{
    CompileFixture F;
    QVERIFY(DownloadsDisabled(F));
    OpenTerminal(F);
    // Terminals counts the terminals made, not those still open: it stays at 1 after a failed open
    // has destroyed its window, and reaches 2 below when a second one is opened after the first
    // has closed.
    QCOMPARE(F.Terminals.size(), size_t(1));
    QCOMPARE(F.Terminal()->Ports, QStringList{QStringLiteral("/dev/ttyKV0")});
    QCOMPARE(F.Main->mfrmTerminal.data(), F.Terminal());
    QVERIFY(F.Terminal()->isVisible());
    QVERIFY(DownloadsEnabled(F));
    // A second use only brings the open terminal to the front.
    OpenTerminal(F);
    QCOMPARE(F.Terminals.size(), size_t(1));
    QCOMPARE(F.Main->MdiArea()->activeSubWindow(), F.Terminal());

    // The connection events are called directly on the command object, so the test needs no real
    // port. Losing the link disables the downloads while the terminal stays open, and a good link
    // enables them again.
    F.Commands->ConnectionLost();
    QVERIFY(DownloadsDisabled(F));
    F.Commands->ConnectionInitOK();
    QVERIFY(DownloadsEnabled(F));

    // The terminal closes: it is forgotten and the downloads are disabled.
    QPointer<FakeTerminal> First = F.Terminal();
    F.Commands->FormClosing();
    // The closed window has to be deleted before the checks below, since the guarded pointer First
    // turns null only when the object is really destroyed.
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!First);
    QVERIFY(!F.Main->mfrmTerminal);
    QVERIFY(!F.Commands->Terminal());
    QVERIFY(DownloadsDisabled(F));
    OpenTerminal(F);
    QCOMPARE(F.Terminals.size(), size_t(2));
    QVERIFY(DownloadsEnabled(F));
}

void TerminalCommandsTest::aPortThatCannotOpenClosesTheTerminal()
{
    CompileFixture F;
    F.FailTerminalOpen = true;
    OpenTerminal(F);
    CompileFixture::DeleteClosedWindows();
    // The terminal was made and then destroyed: the count is 1 while the fixture's pointer and the
    // main window's are both null.
    QCOMPARE(F.Terminals.size(), size_t(1));
    QVERIFY(!F.Terminal());
    QVERIFY(!F.Main->mfrmTerminal);
    QVERIFY(DownloadsDisabled(F));
    // Opening again on the same fixture shows that the failed attempt leaves nothing behind that
    // would block a later one.
    F.FailTerminalOpen = false;
    OpenTerminal(F);
    QVERIFY(F.Terminal());
    QVERIFY(DownloadsEnabled(F));
}

// The state texts are matched by plain comparison in the test body. A state that no branch names
// just opens the terminal, compiles and downloads, which is how the "compiled" row works, so a
// misspelt state would silently test that case.
void TerminalCommandsTest::downloadCurrentChecks_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");  // "" when the download is made
    QTest::newRow("no key file, terminal open") << "no key" << kNothing;
    QTest::newRow("key file, no terminal") << "no terminal" << kNoConnection;
    QTest::newRow("never compiled") << "not compiled" << kUseSaved;
    QTest::newRow("compiled without listing") << "no listing" << kUseSaved;
    QTest::newRow("listing window closed") << "listing closed" << kUseSaved;
    QTest::newRow("last compile stopped early") << "failed recompile" << kNothing;
    QTest::newRow("last compile reported errors after parsing") << "generate errors" << kNothing;
    QTest::newRow("syntax check after the compile") << "syntax after" << QString();
    QTest::newRow("compiled") << "compiled" << QString();
}

void TerminalCommandsTest::downloadCurrentChecks()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    if (state != QStringLiteral("no terminal")) OpenTerminal(F);
    // The setting has to be changed before the compile further down, because the row is about a
    // compile that ran without the listing.
    if (state == QStringLiteral("no listing"))
        F.Core.Settings().SetConfig(Variant(0), cfgShowObjectCode);
    // A right click on the tab makes the open file the key file without compiling it, which
    // separates this row from "no key", where neither a click nor a compile happens.
    if (state == QStringLiteral("not compiled")) F.Main->TabStripFiles_MouseDown(Qt::RightButton);
    if (state != QStringLiteral("no key") && state != QStringLiteral("not compiled")) F.Compile();
    if (state == QStringLiteral("listing closed")) F.Commands->ObjectCode()->close();
    if (state == QStringLiteral("failed recompile")) {
        // The first compile has left an object file on disk. The row thus shows that an existing
        // file is not enough: the result of the latest compile decides.
        QVERIFY(QFile::exists(F.ObjectFile()));
        // 300 is above 255, the largest value of a byte, so the second compile fails on this
        // definition.
        F.Write("defs.txt", "DEFINE WORD Total = 0\r\nDEFINE BYTE Count = 300\r\n");
        F.Compile();
        // The listing window is still there after the failed compile, so the expected refusal
        // cannot come from the closed-listing case, which has a different message.
        QVERIFY(F.Commands->ObjectCode());
    }
    if (state == QStringLiteral("generate errors")) {
        // An unknown routine is found when the labels are resolved: the object file is still
        // written, with the error reported.
        F.Write("main.txt", "DEFINE BYTE Count = 3\r\nMAIN\r\n    CALL Missing()\r\nEND MAIN\r\n");
        F.Compile();
        QVERIFY(QFile::exists(F.ObjectFile()));
        QVERIFY(F.Core.TheCompiler().Errors.GetCompileErrorCount() > 0);
    }
    // A syntax check after a good compile must not make its object file unusable: this row still
    // expects the download.
    if (state == QStringLiteral("syntax after")) F.SyntaxCheck();
    // Messages recorded while compiling are dropped here, so that the comparison below sees just
    // those of the download command.
    F.Prompts.Clear();
    DownloadCurrent(F);
    if (message.isEmpty()) {
        QVERIFY(F.Prompts.Messages().isEmpty());
        QCOMPARE(F.Terminal()->Downloads, QStringList{F.ObjectFile()});
        QCOMPARE(F.Main->MdiArea()->activeSubWindow(), F.Terminal());
    } else {
        QCOMPARE(F.Prompts.Messages(), QStringList{message});
        // In the "no terminal" row the pointer is null, so there is no download list to look at.
        if (F.Terminal()) QVERIFY(F.Terminal()->Downloads.isEmpty());
    }
}

void TerminalCommandsTest::toolbarDownloadRunsTheChecksWhileTheMenuIsDisabled()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    QVERIFY(DownloadsDisabled(F));
    // The button is triggered without being enabled first, unlike in DownloadCurrent. The message
    // proves that the toolbar action stays usable and reaches the same checks while both menu
    // items are disabled.
    F.Main->ToolbarButton(QStringLiteral("Download"))->trigger();
    QCOMPARE(F.Prompts.Messages(), QStringList{kNoConnection});
}

void TerminalCommandsTest::objectFolderAndKeyFileNameMakeTheObjectFile_data()
{
    QTest::addColumn<QString>("folder");  // below the object folder of the fixture
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("object");
    QTest::newRow("extension replaced") << "Out/"
                                        << "Robot.txt"
                                        << "Out/Robot.obj";
    QTest::newRow("name cut after its first dot") << "Out/"
                                                  << "Robot.old.txt"
                                                  << "Out/Robot.obj";
    // Only the file name is cut at its first dot. Cutting the whole path there would lose the rest
    // of the folder name "My.Out".
    QTest::newRow("dotted folder") << "My.Out/"
                                   << "Robot.txt"
                                   << "My.Out/Robot.obj";
}

void TerminalCommandsTest::objectFolderAndKeyFileNameMakeTheObjectFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QFETCH(QString, object);
    CompileFixture F;
    WriteRobotProgram(F);
    // The key file is a copy of main.txt, so the rows differ in names alone and not in what is
    // compiled.
    QFile::copy(F.Dir.filePath(QStringLiteral("main.txt")), F.Dir.filePath(key));
    QDir(F.ObjDir.path()).mkpath(folder);
    SetConfigText(F.Core.Settings(), F.ObjDir.path() + u'/' + folder, ide::cfgObjectDirectory);
    F.Open(key);
    F.KeyChoice = key;
    F.Compile();
    const QString Expected = F.ObjDir.path() + u'/' + object;
    // The name is checked twice: here for the file the compile writes, and at the end for the file
    // the download sends. Both must arrive at the same path.
    QVERIFY(QFile::exists(Expected));
    OpenTerminal(F);
    DownloadCurrent(F);
    QCOMPARE(F.Terminal()->Downloads, QStringList{Expected});
}

void TerminalCommandsTest::downloadCurrentAfterTheKeyFileChanged()
{
    CompileFixture F;
    WriteRobotProgram(F);
    // Both files have the same content, so the refusal below depends on which file is the key file
    // and not on any difference in the text.
    QFile::copy(F.Dir.filePath(QStringLiteral("main.txt")),
                F.Dir.filePath(QStringLiteral("arm.txt")));
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    OpenTerminal(F);
    // Another file becomes the key file (right mouse button on its tab): the object file of
    // main.txt is not its program.
    F.Open(QStringLiteral("arm.txt"));
    F.Main->TabStripFiles_MouseDown(Qt::RightButton);
    QCOMPARE(F.Main->mFrmSourceToCompile.data(), F.Main->mfrmCurrentSource.data());
    F.Prompts.Clear();
    DownloadCurrent(F);
    QCOMPARE(F.Prompts.Messages(), QStringList{kKeyChanged});
    QVERIFY(F.Terminal()->Downloads.isEmpty());
    // Once it is compiled, its own object file is sent.
    F.Compile();
    F.Prompts.Clear();
    DownloadCurrent(F);
    QVERIFY(F.Prompts.Messages().isEmpty());
    QCOMPARE(F.Terminal()->Downloads, QStringList{F.ObjDir.path() + QStringLiteral("/arm.obj")});
    // Choosing main.txt again needs a compile of it again.
    F.Main->SelectMe(QStringLiteral("main.txt"));
    // main.txt was compiled at the start, but arm.txt was compiled last. The key file is compared
    // with the latest compile, so the earlier one no longer counts.
    F.Main->TabStripFiles_MouseDown(Qt::RightButton);
    F.Prompts.Clear();
    DownloadCurrent(F);
    QCOMPARE(F.Prompts.Messages(), QStringList{kKeyChanged});
    // The one recorded download is still that of arm.obj.
    QCOMPARE(F.Terminal()->Downloads.size(), 1);
}

void TerminalCommandsTest::downloadCommandsAreDisabledWhileADownloadRuns()
{
    CompileFixture F;
    OpenTerminal(F);
    QVERIFY(DownloadsEnabled(F));
    // Two states decide together: the downloads are enabled only while the link is up and no
    // download is running. The steps below change one state at a time and in both orders.
    F.Commands->DownloadRunning(true);
    QVERIFY(DownloadsDisabled(F));
    QVERIFY(F.Commands->IsDownloading());
    F.Commands->ConnectionInitOK();  // the link state alone does not enable them
    QVERIFY(DownloadsDisabled(F));
    F.Commands->DownloadRunning(false);
    QVERIFY(DownloadsEnabled(F));
    // A download that ends because the link failed leaves them disabled.
    F.Commands->DownloadRunning(true);
    F.Commands->ConnectionLost();
    F.Commands->DownloadRunning(false);
    QVERIFY(DownloadsDisabled(F));
    // The terminal closing during a download ends both.
    F.Commands->ConnectionInitOK();
    F.Commands->DownloadRunning(true);
    F.Commands->FormClosing();
    QVERIFY(!F.Commands->IsDownloading());
    QVERIFY(DownloadsDisabled(F));
}

void TerminalCommandsTest::downloadSavedSendsTheChosenFile()
{
    CompileFixture F;
    OpenTerminal(F);
    const QString Old = F.Dir.filePath(QStringLiteral("old.dvo"));
    // One answer is queued for the file dialog. The second use of the command finds the queue
    // empty, which counts as a cancelled dialog.
    F.Prompts.FileAnswers.push_back({Old});
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DowloadSaved"))->trigger();
    QCOMPARE(F.Terminal()->Downloads, QStringList{Old});
    const RecordedPrompt& Asked = F.Prompts.Log.back();
    QCOMPARE(Asked.Kind, QStringLiteral("FileOpen"));
    // The list alternates a description with its pattern, so the order of the entries matters.
    QCOMPARE(Asked.File.FilterPairs, (QStringList{"QarnCompiler Code Files (*.obj)", "*.obj",
                                                  "Draventa Files (*.dvo)", "*.dvo"}));
    // A cancelled dialog sends nothing.
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DowloadSaved"))->trigger();
    QCOMPARE(F.Terminal()->Downloads.size(), 1);
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void TerminalCommandsTest::viewCommands()
{
    CompileFixture F;
    WriteRobotProgram(F);
    frmSource* Editor = F.Open(QStringLiteral("main.txt"));
    // Variables: a new window per use, given the terminal when one is open.
    std::vector<ITerminal*> Given;
    // The replaced hook records the pointer it is given: null on the first use, before a terminal
    // exists, and the open terminal on the second.
    F.Commands->OpenVariables = [&](ITerminal* T) { Given.push_back(T); };
    F.Main->MenuItem(QStringLiteral("Menu_View_Variables"))->trigger();
    OpenTerminal(F);
    F.Main->MenuItem(QStringLiteral("Menu_View_Variables"))->trigger();
    QCOMPARE(Given.size(), size_t(2));
    QCOMPARE(Given[0], nullptr);
    QCOMPARE(Given[1], static_cast<ITerminal*>(F.Terminal()));
    // Calculator: made once, shown again after it was closed.
    int Made = 0;
    QWidget Calculator;
    F.Commands->CreateCalculator = [&] {
        ++Made;
        return &Calculator;
    };
    F.Main->MenuItem(QStringLiteral("Menu_View_Calculator"))->trigger();
    // By default close() only hides a widget, so the same object can be shown again and the
    // counter stays at 1.
    Calculator.close();
    F.Main->MenuItem(QStringLiteral("Menu_View_Calculator"))->trigger();
    QCOMPARE(Made, 1);
    QVERIFY(Calculator.isVisible());
    // Options: font and colours reach the open editors when the dialog has closed.
    F.Commands->ShowOptions = [&] { F.Core.Settings().SetConfig(Variant(17), ide::cfgFontSize); };
    // The replaced dialog writes size 17 to the settings and returns at once. The editor was
    // opened before that, so it shows 17 only if the command passes the settings on afterwards.
    F.Main->MenuItem(QStringLiteral("Menu_View_Options"))->trigger();
    QCOMPARE(Editor->rtfSource()->font().pointSize(), 17);
}

QTEST_MAIN(TerminalCommandsTest)
#include "TerminalCommands_test.moc"
