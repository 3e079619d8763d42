// Choosing and saving the key file before a compile or syntax check: the key-file dialog with
// open files and files from disk, the save warning with setting 28, and every way the choice or
// the save can be cancelled or fail.
#include "CompileFixture.h"

#include "ide/frmCompilerOutput.h"

#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {
// Checks how Compile and Syntax Check settle on a key file and get it saved before anything is
// compiled. CompileFixture stands in for the user: KeyChoice, ChooseFromDisk, FileAnswers,
// SaveWarningOK and TickDontShow are set before the command runs, and KeyDialogLists, SaveWarnings
// and the prompts are read after it. A missing CompilerOutput window is the sign that a command
// stopped early. Tests that take a "command" column run once for each of the two commands, as
// their messages on cancelling differ.
constexpr int cfgSkipSaveWarning = 28;

// The cursor is moved to the end first, so the text is added and nothing selected is overwritten.
// Going through the editor, as typing does, is what marks the source as changed; the file on disk
// stays as it was.
void Type(frmSource* E, const QString& Text)
{
    E->rtfSource()->SetSelStart(E->rtfSource()->TextLength());
    E->rtfSource()->insertPlainText(Text);
}

// Anything other than "compile" runs the syntax check, so a misspelt row would quietly test the
// wrong command.
void Run(CompileFixture& F, const QString& Command)
{
    if (Command == QStringLiteral("compile"))
        F.Compile();
    else
        F.SyntaxCheck();
}

// The message a cancelled command shows: none for Compile, "Compile Cancelled" for Syntax Check.
QStringList CancelMessages(const QString& Command)
{
    return Command == QStringLiteral("compile") ? QStringList()
                                                : QStringList{QStringLiteral("Compile Cancelled")};
}

// Shared by several _data slots. It must be called from such a slot, because QtTest adds the
// columns and rows to the table of the test being prepared.
void AddCommandRows()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("compile") << "compile";
    QTest::newRow("syntax check") << "syntax";
}
}  // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once per row. Each
// run builds a new CompileFixture, so no key file or setting is carried over.
class KeyFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cancellingTheKeyFileDialog_data() { AddCommandRows(); }
    void cancellingTheKeyFileDialog();
    void aFileFromDiskBecomesTheKeyFileWithoutItsPicture();
    void aFailedOpenFromDiskMakesNoEditorTheKeyFile_data() { AddCommandRows(); }
    void aFailedOpenFromDiskMakesNoEditorTheKeyFile();
    void aDiskFileNamedLikeAnOpenOneIsNoKeyFile();
    void resetAndClosingForgetTheKeyFile();
    void saveWarningOKSavesAndCompiles();
    void saveWarningCancelSavesAndCompilesNothing_data() { AddCommandRows(); }
    void saveWarningCancelSavesAndCompilesNothing();
    void tickedBoxStoresSettingTwentyEightAlsoOnCancel();
    void changedOpenIncludeFilesAreSavedWithTheKeyFile_data();
    void changedOpenIncludeFilesAreSavedWithTheKeyFile();
    void aNewFileIsNamedBeforeItsCompile();
    void aCancelledOrFailedSaveCancelsTheCompile_data();
    void aCancelledOrFailedSaveCancelsTheCompile();
};

void KeyFileCommandsTest::cancellingTheKeyFileDialog()
{
    QFETCH(QString, command);
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("main.txt"));
    // An empty choice stands for cancelling the dialog.
    F.KeyChoice.clear();
    Run(F, command);
    // The dialog must really have been shown once; without this check a command that stopped for
    // some other reason would pass as well.
    QCOMPARE(F.KeyDialogLists.size(), size_t(1));
    QVERIFY(!F.Main->mFrmSourceToCompile);
    QVERIFY(!F.Commands->CompilerOutput());
    QCOMPARE(F.Prompts.Messages(), CancelMessages(command));
}

void KeyFileCommandsTest::aFileFromDiskBecomesTheKeyFileWithoutItsPicture()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("defs.txt"));
    F.ChooseFromDisk = true;
    // The answer is queued before the command, since the file dialog takes it while Compile is
    // running.
    F.Prompts.FileAnswers.push_back({F.Dir.filePath(QStringLiteral("main.txt"))});
    F.Compile();
    QCOMPARE(F.Main->TabCount(), 2);
    QCOMPARE(F.Main->mFrmSourceToCompile->FileTitle(), QStringLiteral("main.txt"));
    // The file chosen from disk is opened in a tab of its own, which becomes the current one as
    // well as the key file.
    QCOMPARE(F.Main->mfrmCurrentSource.data(), F.Main->mFrmSourceToCompile.data());
    // Tabs count from 0 here. Neither one shows the key picture, although a key file is set.
    QVERIFY(!F.Main->TabHasKeyPicture(0));
    QVERIFY(!F.Main->TabHasKeyPicture(1));
    // The result must be the same, byte for byte, as compiling main.txt from the same folder
    // without the windows.
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
}

void KeyFileCommandsTest::aFailedOpenFromDiskMakesNoEditorTheKeyFile()
{
    QFETCH(QString, command);
    CompileFixture F;
    WriteRobotProgram(F);
    frmSource* Current = F.Open(QStringLiteral("defs.txt"));
    F.ChooseFromDisk = true;
    F.Prompts.FileAnswers.push_back({F.Dir.filePath(QStringLiteral("missing.txt"))});
    Run(F, command);
    QVERIFY(!F.Main->mFrmSourceToCompile);
    // The editor that was current stays current, but it must not slip in as the key file just
    // because the open failed.
    QCOMPARE(F.Main->mfrmCurrentSource.data(), Current);
    QCOMPARE(F.Main->TabCount(), 1);
    QVERIFY(!F.Commands->CompilerOutput());
    const QStringList Boxes = F.Prompts.Messages();
    QVERIFY(!Boxes.isEmpty());
    QVERIFY(Boxes[0].startsWith(QStringLiteral("Error Loading Source File:")));
    // The load error comes first. What follows it depends on the command: nothing more for
    // Compile, one "Compile Cancelled" for the syntax check.
    QCOMPARE(Boxes.mid(1), CancelMessages(command));
}

void KeyFileCommandsTest::aDiskFileNamedLikeAnOpenOneIsNoKeyFile()
{
    CompileFixture F;
    WriteRobotProgram(F);
    QTemporaryDir Other;
    QFile Copy(Other.filePath(QStringLiteral("main.txt")));
    QVERIFY(Copy.open(QIODevice::WriteOnly));
    // The copy has the same title but lies in another folder and has other contents. Taking the
    // open main.txt in its place would compile a program the user did not choose.
    Copy.write("MAIN\r\nEND MAIN\r\n");
    Copy.close();
    F.Open(QStringLiteral("main.txt"));
    F.ChooseFromDisk = true;
    F.Prompts.FileAnswers.push_back({Other.filePath(QStringLiteral("main.txt"))});
    F.Compile();
    QVERIFY(!F.Main->mFrmSourceToCompile);
    QVERIFY(!F.Commands->CompilerOutput());
    // The file counts as open by its title alone, whatever its folder. The refusal is the one
    // message, and no compile follows.
    QCOMPARE(F.Prompts.Messages(), QStringList{QStringLiteral("E3002:This file is already open")});
}

void KeyFileCommandsTest::resetAndClosingForgetTheKeyFile()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Open(QStringLiteral("defs.txt"));
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.Compile();
    // After a reset the next compile has to ask again, which is why the dialog count goes from 1
    // to 2 below. The open editors are not touched.
    F.Main->MenuItem(QStringLiteral("menu_compile_resetMain"))->trigger();
    QVERIFY(!F.Main->TabHasKeyPicture(1));
    F.Compile();
    QCOMPARE(F.KeyDialogLists.size(), size_t(2));
    // Closing the key file's editor forgets it and closes the compile's windows.
    F.Main->mFrmSourceToCompile->close();
    // A closed window is deleted later, so the deletion is forced here; until then the pointers
    // checked below could still be set.
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!F.Main->mFrmSourceToCompile);
    QVERIFY(!F.Commands->CompilerOutput());
    QVERIFY(!F.Commands->ObjectCode());
    F.KeyChoice.clear();
    F.Compile();
    QCOMPARE(F.KeyDialogLists.size(), size_t(3));
    // The closed main.txt must be gone from the list as well, which leaves defs.txt as the one
    // file to choose.
    QCOMPARE(F.KeyDialogLists[2], QStringList{QStringLiteral("defs.txt")});
}

void KeyFileCommandsTest::saveWarningOKSavesAndCompiles()
{
    CompileFixture F;
    WriteRobotProgram(F);
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    Type(Key, QStringLiteral("; changed\r\n"));
    F.Compile();
    QCOMPARE(F.SaveWarnings, 1);
    QVERIFY(!Key->SourceChanged());
    // The flag alone would not prove the save, so the file on disk is read too.
    QVERIFY(F.Read(F.Dir.filePath(QStringLiteral("main.txt"))).contains("; changed"));
    QVERIFY(F.Commands->CompilerOutput());
    QVERIFY(!F.Commands->LastObjectFile().isEmpty());
    // OK without a tick must leave the setting at 0, so that the next changed file brings the
    // warning again.
    QCOMPARE(ConfigLong(F.Core.Settings(), cfgSkipSaveWarning), 0);
}

void KeyFileCommandsTest::saveWarningCancelSavesAndCompilesNothing()
{
    QFETCH(QString, command);
    CompileFixture F;
    WriteRobotProgram(F);
    // The contents are taken before the edit, so the check after the command can show that
    // cancelling wrote nothing to disk.
    const QByteArray Before = F.Read(F.Dir.filePath(QStringLiteral("main.txt")));
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    Type(Key, QStringLiteral("; changed\r\n"));
    F.SaveWarningOK = false;
    Run(F, command);
    QCOMPARE(F.SaveWarnings, 1);
    QVERIFY(Key->SourceChanged());
    QCOMPARE(F.Read(F.Dir.filePath(QStringLiteral("main.txt"))), Before);
    QVERIFY(!F.Commands->CompilerOutput());
    QCOMPARE(F.Prompts.Messages(), CancelMessages(command));
}

void KeyFileCommandsTest::tickedBoxStoresSettingTwentyEightAlsoOnCancel()
{
    CompileFixture F;
    WriteRobotProgram(F);
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    Type(Key, QStringLiteral("; changed\r\n"));
    // Cancel and the tick are combined on purpose: the tick must be stored although the command
    // itself is called off.
    F.SaveWarningOK = false;
    F.TickDontShow = true;
    F.Compile();
    QCOMPARE(ConfigLong(F.Core.Settings(), cfgSkipSaveWarning), 1);
    QVERIFY(Key->SourceChanged());
    QVERIFY(!F.Commands->CompilerOutput());
    // The next compile saves without asking.
    F.Compile();
    // SaveWarningOK is still false, so the second compile could not have got through a warning.
    // That it saved, with the count still at 1, shows that the box was skipped.
    QCOMPARE(F.SaveWarnings, 1);
    QVERIFY(!Key->SourceChanged());
    QVERIFY(F.Read(F.Dir.filePath(QStringLiteral("main.txt"))).contains("; changed"));
    QVERIFY(F.Commands->CompilerOutput());
}

void KeyFileCommandsTest::changedOpenIncludeFilesAreSavedWithTheKeyFile_data()
{
    QTest::addColumn<int>("skipWarning");
    QTest::addColumn<bool>("warningOK");
    QTest::addColumn<bool>("keyChanged");
    // In the first three rows the include file is the changed one and the key file is not, so a
    // check of the key file alone would miss the need to save. The last row has both changed and
    // must still give one warning.
    QTest::newRow("warning, OK") << 0 << true << false;
    QTest::newRow("warning, Cancel") << 0 << false << false;
    QTest::newRow("no warning (setting 28)") << 1 << true << false;
    QTest::newRow("key file changed too") << 0 << true << true;
}

void KeyFileCommandsTest::changedOpenIncludeFilesAreSavedWithTheKeyFile()
{
    QFETCH(int, skipWarning);
    QFETCH(bool, warningOK);
    QFETCH(bool, keyChanged);
    CompileFixture F;
    WriteRobotProgram(F);
    F.Write("other.txt", "; not part of the program\r\n");
    // The setting is stored before the files are opened and compiled; 1 leaves the warning out, 0
    // shows it.
    F.Core.Settings().SetConfig(Variant(skipWarning), cfgSkipSaveWarning);
    frmSource* Key = F.Open(QStringLiteral("main.txt"));
    frmSource* Defs = F.Open(QStringLiteral("defs.txt"));
    frmSource* Routines = F.Open(QStringLiteral("routines.txt"));
    frmSource* Other = F.Open(QStringLiteral("other.txt"));
    const QByteArray RoutinesBefore = F.Read(F.Dir.filePath(QStringLiteral("routines.txt")));
    // The edit of the include file is what the compile must see: a byte variable out of range.
    Type(Defs, QStringLiteral("DEFINE BYTE Speed = 300\r\n"));
    Type(Other, QStringLiteral("; changed\r\n"));
    if (keyChanged) Type(Key, QStringLiteral("; changed\r\n"));
    F.KeyChoice = QStringLiteral("main.txt");
    F.SaveWarningOK = warningOK;
    F.Compile();
    QCOMPARE(F.SaveWarnings, skipWarning == 0 ? 1 : 0);  // one warning for all the files
    const QByteArray DefsOnDisk = F.Read(F.Dir.filePath(QStringLiteral("defs.txt")));
    // One flag gives both results: after OK, or with no warning, the new line is on disk and the
    // editor is unchanged again; after Cancel it is the other way round.
    QCOMPARE(DefsOnDisk.contains("Speed = 300"), warningOK);
    QCOMPARE(Defs->SourceChanged(), !warningOK);
    QVERIFY(Other->SourceChanged());  // a file the key file does not include is left alone
    QVERIFY(!F.Read(F.Dir.filePath(QStringLiteral("other.txt"))).contains("; changed"));
    // routines.txt is included and open but was not edited, so its contents must come out the
    // same.
    QCOMPARE(F.Read(F.Dir.filePath(QStringLiteral("routines.txt"))), RoutinesBefore);
    QVERIFY(!Routines->SourceChanged());
    QCOMPARE(Key->SourceChanged(), keyChanged && !warningOK);
    // After a cancel there is no output window to look into, so this row ends here.
    if (!warningOK) {
        QVERIFY(!F.Commands->CompilerOutput());
        return;
    }
    frmCompilerOutput* Out = F.Commands->CompilerOutput();
    QVERIFY(Out);
    // 300 does not fit into a byte, which holds 0 to 255. The one error proves that the compile
    // read the newly saved include file and not the old one.
    QCOMPARE(Out->GetErrorCount(), 1);
    QVERIFY(Out->rtfCompilerOutput()->Text().contains(
        QStringLiteral("0003\tERROR:   DEFINE BYTE Speed = 300")));
}

void KeyFileCommandsTest::aNewFileIsNamedBeforeItsCompile()
{
    CompileFixture F;
    WriteRobotProgram(F);
    F.Main->Menu_File_NewSource_Click();
    frmSource* Key = F.Main->mfrmCurrentSource;
    Key->rtfSource()->SetText(
        QStringLiteral("INCLUDE \"defs.txt\"\nMAIN\n  INCREMENT Count\nEND MAIN\n"));
    F.Main->TabStripFiles_MouseDown(
        Qt::RightButton);  // the right mouse button makes it the key file
    QCOMPARE(F.Main->mFrmSourceToCompile.data(), Key);
    // The new source has text but no file yet, so it has to be saved before the compile, and that
    // save has to ask for a name.
    QVERIFY(Key->SourceChanged());
    F.Prompts.FileAnswers.push_back({F.Dir.filePath(QStringLiteral("robot.txt"))});
    F.Compile();
    QCOMPARE(F.SaveWarnings, 1);
    QCOMPARE(Key->FileTitle(), QStringLiteral("robot.txt"));
    // The new name must reach the tab too, since tabs are looked up by file title.
    QCOMPARE(F.Main->TabKey(0), QStringLiteral("robot.txt"));
    // The object file takes its name from the name just given: robot.txt becomes robot.obj in the
    // object folder, not something made from the title the new source had before.
    QCOMPARE(F.Commands->LastObjectFile(), F.ObjDir.filePath(QStringLiteral("robot.obj")));
    QVERIFY(QFile::exists(F.ObjDir.filePath(QStringLiteral("robot.obj"))));
    // The text must match the program's own output to the letter, including the spelling
    // "Begining".
    QCOMPARE(F.Commands->CompilerOutput()->rtfCompilerOutput()->Text().section(u'\n', 0, 0),
             QStringLiteral("*** Begining to compile 'robot.txt' ***"));
}

void KeyFileCommandsTest::aCancelledOrFailedSaveCancelsTheCompile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changed");  // a changed file whose save fails, else a new file
    QTest::newRow("compile, new file, name dialog cancelled") << "compile" << false;
    QTest::newRow("syntax check, new file, name dialog cancelled") << "syntax" << false;
    QTest::newRow("compile, save fails") << "compile" << true;
    QTest::newRow("syntax check, save fails") << "syntax" << true;
}

void KeyFileCommandsTest::aCancelledOrFailedSaveCancelsTheCompile()
{
    QFETCH(QString, command);
    QFETCH(bool, changed);
    CompileFixture F;
    WriteRobotProgram(F);
    // The warning is switched off so that the only thing that can stop the command is the save
    // itself.
    F.Core.Settings().SetConfig(Variant(1), cfgSkipSaveWarning);
    QTemporaryDir Gone;
    frmSource* Key = nullptr;
    if (changed) {
        // A key file whose folder has gone: its save cannot be written.
        QFile::copy(F.Dir.filePath(QStringLiteral("main.txt")),
                    Gone.filePath(QStringLiteral("main.txt")));
        // The file has to be opened and edited while its folder still exists; the folder is
        // removed last, so that the save is the first step to fail.
        F.Main->OpenSourceFile(Gone.path(), QStringLiteral("main.txt"));
        Key = F.Main->mfrmCurrentSource;
        Type(Key, QStringLiteral("; changed\r\n"));
        Gone.remove();
    } else {
        // No file answer is queued for this case, so the dialog that asks for the new file's name
        // comes back cancelled.
        F.Main->Menu_File_NewSource_Click();
        Key = F.Main->mfrmCurrentSource;
    }
    F.KeyChoice = Key->FileTitle();
    // Messages from the setup are dropped, so the first box below belongs to the command.
    F.Prompts.Clear();
    Run(F, command);
    // The choice of key file stands although the save failed, unlike after a cancelled key-file
    // dialog, where no key file is set.
    QCOMPARE(F.Main->mFrmSourceToCompile.data(), Key);
    QVERIFY(!F.Commands->CompilerOutput());
    const QStringList Boxes = F.Prompts.Messages();
    QVERIFY(!Boxes.isEmpty());
    // Here Compile reports the cancel as well, so CancelMessages does not apply: it covers a
    // cancelled key-file dialog and a cancelled warning, where Compile says nothing.
    QCOMPARE(Boxes.last(), QStringLiteral("Compile Cancelled"));
    if (changed) QVERIFY(Boxes[0].startsWith(QStringLiteral("Could Not Save File.")));
}

QTEST_MAIN(KeyFileCommandsTest)
#include "KeyFileCommands_test.moc"
