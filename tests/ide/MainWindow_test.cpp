// The main window: menus and toolbars, file tabs with their selection and right-click rules, the
// File commands with their prompts and messages, the Edit commands, the band layout and the
// settings read at start and written back, and printing.
#include "ide/IdeSettings.h"
#include "ide/frmCompilerOutput.h"
#include "ide/frmMain.h"
#include "ide/frmObjectCode.h"
#include "support/IdeFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
// Each test declares the fixture before its window, so the window is destroyed first and can still
// use the context, the store and the prompts while it shuts down. Keep that order in new tests.
struct MainFixture : IdeFixture {
    // Relies on the New command making its editor the current one. The result is a plain pointer,
    // so a test that closes the editor must stop using it once the deferred deletes have run.
    frmSource* NewEditor(frmMain& W)
    {
        W.Menu_File_NewSource_Click();
        return W.mfrmCurrentSource;
    }
    // Appends: the caret is moved to the end first, because insertPlainText inserts at the caret
    // and would replace a selection. The insertion counts as a change of the source, so an editor
    // filled this way asks before it closes.
    void Type(frmSource* E, const QString& Text)
    {
        E->rtfSource()->SetSelStart(E->rtfSource()->TextLength());
        E->rtfSource()->insertPlainText(Text);
    }
    // Keys come back in tab order, left to right, so comparing the whole list checks the number,
    // the order and the names of the tabs at once.
    QStringList TabKeys(const frmMain& W) const
    {
        QStringList Keys;
        for (int i = 0; i < W.TabCount(); ++i) Keys << W.TabKey(i);
        return Keys;
    }
};

// Counts page objects in the raw bytes of the file, and gives -1 if it cannot be opened. The
// lookahead keeps out the page tree's own "/Type /Pages" entry: a file with three "/Type /Page"
// objects and one "/Type /Pages" gives 3. Latin-1 maps each byte to one character, so binary
// streams cannot upset the decoding.
int PdfPageCount(const QString& Path)
{
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly)) return -1;
    const QString Text = QString::fromLatin1(F.readAll());
    return static_cast<int>(Text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}
}  // namespace

// Qt Test runs the private slots in the order they are declared here and pairs a slot with the one
// of the same name ending in _data. Each test builds its own fixture and window, so settings and
// prompts do not carry over; the system clipboard is shared between tests.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menuEntries_data();
    void menuEntries();
    void toolbarButtonsRunTheirCommands();
    void newFilesAreNumberedForTheWholeRun();
    void openAsksForTheFileAndAddsItsTab();
    void aNewOrOpenedFileHasItsTabSelected();
    void openingTheSameNameTwiceReportsE3002();
    void openingAnUnreadableFileForgetsIt();
    void saveOfNewFileRenamesItsTab();
    void saveMessages();
    void aFailedSaveAsKeepsTheFileItsNameAndTab();
    void saveAllGoesOnAfterACancelledSave();
    void closingAChangedEditorAsks();
    void closingTheKeyFileClosesTheCompileWindows();
    void mainWindowStaysOpenWhileAnEditorRefusesToClose();
    void tabSelectionAndRightClick();
    void rightClickOnTheTabStripOpensNoMenu();
    void theBandsOfferNoToolbarMenuAndDoNotFloat();
    void aFailedSaveIsNotCalledCancelled();
    void statusBarShowsTheCurrentEditorsLineAndCount();
    void editCommands();
    void editShortcutsInTheOutputAndListingWindowsReachTheEditor();
    void ctrlF4ClosesTheActiveChildWindow();
    void gotoLineAsksForTheLine();
    void bandLayoutIsRestoredAndStored();
    void lastFileIsReopenedWhenSettingOneIsOne();
    void aNewFileSavedWithoutExtensionIsReopenedAtTheNextStart();
    void editorRectangleIsStoredInTwips();
    void printingToPdf();
    void helpAndWebCommandsStoreTheirAddress();
    void newFileWithoutSourceFolderUsesTheProgramFolder();
};

void MainWindowTest::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // The enabled column is the state of a window with no file open, which is why Save, Save As
    // and both downloads are false. Blanks in the captions count: the one at the end of "&Paste "
    // and the two inside "Open Terminal  Window" are compared exactly.
    const struct {
        const char *N, *C, *S;
        bool E;
    } Rows[] = {
        {"Menu_File_NewSource", "&New Source File", "Ctrl+N", true},
        {"Menu_File_OpenSource", "&Open Source File", "Ctrl+O", true},
        {"Menu_File_GetFromWeb", "&Get Source from Web", "", true},
        {"Menu_File_Save", "&Save Source File", "Ctrl+S", false},
        {"Menu_File_SaveSourceAs", "Save Source File As", "", false},
        {"Menu_File_SaveAll", "Save All Source", "", true},
        {"Menu_File_Print", "&Print Source File", "Ctrl+P", true},
        {"Menu_View_Variables", "View &Variables", "F11", true},
        {"Menu_View_Calculator", "View Hex &Calculator", "F12", true},
        {"Menu_View_Options", "&Options", "", true},
        {"Menu_Edit_Undo", "&Undo last", "Ctrl+Z", true},
        {"Menu_Edit_Cut", "Cu&t", "Ctrl+X", true},
        {"Menu_Edit_Copy", "&Copy", "Ctrl+C", true},
        {"Menu_Edit_Paste", "&Paste ", "Ctrl+V", true},
        {"Menu_Edit_Find", "Find", "Ctrl+F", true},
        {"Menu_Edit_FindNext", "Find &Next", "F3", true},
        {"Menu_Edit_Replace", "&Replace", "Ctrl+H", true},
        {"Menu_Edit_Goto", "&Goto Line Number", "Ctrl+G", true},
        {"Menu_Edit_SelectAll", "Select &All", "Ctrl+A", true},
        {"Menu_Compile_SyntaxCheck", "&Syntax Check", "Shift+F5", true},
        {"Menu_Compile_CompileSource", "&Compile Source ", "F5", true},
        {"menu_compile_resetMain", "&Reset File To Compile (temporary)", "", true},
        {"Menu_Kelvane_OpenComms", "Open Terminal  Window", "F6", true},
        {"Menu_Kelvane_DownloadCurrent", "Download Current Program", "F7", false},
        {"Menu_Kelvane_DowloadSaved", "Download Saved Program", "Shift+F7", false},
        {"Menu_Windows_TileHorizontal", "Tile &Horizontally", "", true},
        {"Menu_Windows_TileVertical", "Tile &Vertically", "", true},
        {"Menu_Windows_Cascade", "Arrange in &Cascade", "", true},
        {"Menu_Windows_ArrangeIcons", "Arrange &Icons", "", true},
        {"Menu_Help_Help", "&Help", "F1", true},
        {"Menu_Help_Velmora", "&Velmora on the Web", "", true},
        {"Menu_Help_About", "&About Velmora QarnCompiler", "", true},
    };
    // The item's name serves twice, as the label of the test row and as the first column, so a
    // failure names the menu item it belongs to.
    for (const auto& R : Rows) QTest::newRow(R.N) << R.N << R.C << R.S << R.E;
}

void MainWindowTest::menuEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    IdeFixture F;
    frmMain W(F.Context);
    QAction* Item = W.MenuItem(name);
    QVERIFY(Item);
    QCOMPARE(Item->text(), caption);
    // For items without a shortcut the empty text makes an empty key sequence, which equals that
    // of an action that has none, so a shortcut added by accident fails here too.
    QCOMPARE(Item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(Item->isEnabled(), enabled);
}

void MainWindowTest::toolbarButtonsRunTheirCommands()
{
    IdeFixture F;
    frmMain W(F.Context);
    QCOMPARE(W.windowTitle(), QStringLiteral("Velmora    QarnCompiler II"));
    QCOMPARE(W.ToolbarButton("File_Print")->toolTip(), QStringLiteral("Print Current Source "));
    QCOMPARE(W.ToolbarButton("Download")->toolTip(),
             QStringLiteral("Download current program to Kelvane"));
    int Downloads = 0;
    // A counter takes the place of the real command, so the test sees how often the toolbar
    // reaches it without anything being downloaded.
    W.SetCommandHandler("Menu_Kelvane_DownloadCurrent", [&] { ++Downloads; });
    QVERIFY(!W.MenuItem("Menu_Kelvane_DownloadCurrent")->isEnabled());
    // The button must work through an action of its own: the menu item is disabled at this point,
    // and triggering a disabled action does nothing.
    W.ToolbarButton("Download")->trigger();
    W.ToolbarCompile_ButtonClick("download");  // keys compare without regard to case
    W.ToolbarCompile_ButtonClick("NoSuchKey");
    // Two runs: one from the button and one from the key "download" in small letters. The unknown
    // key adds none and raises no error.
    QCOMPARE(Downloads, 2);
    W.ToolbarButton("File_New")->trigger();
    QCOMPARE(W.TabCount(), 1);
}

void MainWindowTest::newFilesAreNumberedForTheWholeRun()
{
    MainFixture F;
    frmMain W(F.Context);
    frmSource* First = F.NewEditor(W);
    F.NewEditor(W);
    QCOMPARE(First->windowTitle(), QStringLiteral("NewFile1 (Source Code)"));
    // A new file's folder ends in a slash, while a file opened through OpenSourceFile keeps the
    // folder as it was passed, without one. Code that joins folder and name has to cope with both.
    QCOMPARE(First->PathName(), F.Dir.path() + u'/');
    First->close();
    QCoreApplication::processEvents();
    F.NewEditor(W);
    // The number freed by closing NewFile1 is not used again: the third new file is NewFile3,
    // although just one other tab is open when it is made.
    QCOMPARE(F.TabKeys(W), (QStringList{"NewFile2", "NewFile3"}));
    QCOMPARE(W.TabCaption(1), QStringLiteral("NewFile3"));
    QVERIFY(W.MenuItem("Menu_File_Save")->isEnabled());
    QVERIFY(W.MenuItem("Menu_File_SaveSourceAs")->isEnabled());
}

void MainWindowTest::openAsksForTheFileAndAddsItsTab()
{
    MainFixture F;
    F.WriteFile("Robot.txt", "end\r\n");
    frmMain W(F.Context);
    // Answers are queued before the command that asks for them, and one entry serves one dialog.
    // With the queue empty the dialog counts as cancelled, which the second Open below makes use
    // of.
    F.Prompts.FileAnswers.push_back({F.Path("Robot.txt")});
    W.Menu_File_OpenSource_Click();
    // Looks at the last logged prompt before the second Open, after which the last entry would no
    // longer be this dialog.
    const FileDialogSetup& Setup = F.Prompts.Log.back().File;
    QVERIFY(Setup.IsOpen);
    QCOMPARE(Setup.Directory, F.Dir.path() + u'/');
    QCOMPARE(Setup.FilterPairs, (QStringList{"Source (Text) Files", "*.txt"}));
    QCOMPARE(F.TabKeys(W), QStringList{"Robot.txt"});
    QVERIFY(W.mfrmCurrentSource);
    QCOMPARE(W.mfrmCurrentSource->FileTitle(), QStringLiteral("Robot.txt"));
    QCOMPARE(W.TabEditor(0), W.mfrmCurrentSource.data());
    // Folder and name are stored as two settings, and the folder is stored without the closing
    // slash that the dialog was given.
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourcePath), F.Dir.path());
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourceFile), QStringLiteral("Robot.txt"));
    // A cancelled dialog opens nothing and says nothing.
    W.Menu_File_OpenSource_Click();
    QCOMPARE(W.TabCount(), 1);
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void MainWindowTest::aNewOrOpenedFileHasItsTabSelected()
{
    MainFixture F;
    F.WriteFile("a.txt", "x");
    F.WriteFile("b.txt", "y");
    frmMain W(F.Context);
    W.show();
    // Waits until the window system has made the window active, so that the editors opened below
    // are activated as they would be for a user.
    QVERIFY(QTest::qWaitForWindowActive(&W));
    // The selected tab always names the current editor, whichever way the editor came.
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("a.txt"));
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("b.txt"));
    QCOMPARE(W.mfrmCurrentSource->FileTitle(), QStringLiteral("b.txt"));
    QCOMPARE(W.SelectedTab(), 1);
    F.NewEditor(W);
    QCOMPARE(W.SelectedTab(), 2);
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("a.txt"));  // already open: nothing changes
    // The request for a.txt does not jump to its tab: tab 2, the new file, stays selected and
    // current.
    QCOMPARE(W.SelectedTab(), 2);
    QCOMPARE(W.TabEditor(W.SelectedTab()), W.mfrmCurrentSource.data());
}

void MainWindowTest::openingTheSameNameTwiceReportsE3002()
{
    MainFixture F;
    // The second file lies in its own folder because a file system that ignores case could not
    // hold a.txt and A.TXT side by side. It also shows that the folder does not count: open files
    // are told apart by name alone.
    QDir(F.Dir.path()).mkdir("other");
    F.WriteFile("a.txt", "x");
    F.WriteFile("other/A.TXT", "y");
    frmMain W(F.Context);
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("a.txt"));
    W.OpenSourceFile(F.Path("other"), QStringLiteral("A.TXT"));
    QCOMPARE(W.TabCount(), 1);
    QCOMPARE(F.Core.Reports.size(), size_t(1));
    QCOMPARE(F.Core.Reports[0].first, std::string("E3002"));
    QCOMPARE(F.Core.Reports[0].second, std::string());
    // GetFileTabIndex counts from 1 and gives 0 for a name without a tab, unlike TabKey and
    // TabCaption, which count from 0. Letter case is ignored.
    QCOMPARE(W.GetFileTabIndex("A.txt"), 1);
    QCOMPARE(W.GetFileTabIndex("b.txt"), 0);
}

void MainWindowTest::openingAnUnreadableFileForgetsIt()
{
    MainFixture F;
    // A folder with the file's name makes a path that exists but cannot be read as a file, which
    // fails alike whatever rights the test runs with.
    QDir(F.Dir.path()).mkdir("gone.txt");
    frmMain W(F.Context);
    frmSource* Before = F.NewEditor(W);
    SetConfigText(F.Core.Store, F.Dir.path(), ide::cfgLastSourcePath);
    // Stored in another letter case than the name opened below, so the check that both settings
    // end up empty also shows that the comparison ignores case.
    SetConfigText(F.Core.Store, QStringLiteral("GONE.txt"), ide::cfgLastSourceFile);
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("gone.txt"));
    QCoreApplication::processEvents();
    QCOMPARE(F.TabKeys(W), QStringList{"NewFile1"});
    // The editor made for the failed file is gone again, and the one that was current before has
    // become current once more.
    QCOMPARE(W.mfrmCurrentSource.data(), Before);
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourcePath), QString());
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourceFile), QString());
    QCOMPARE(W.MdiArea()->subWindowList().size(), 1);
    QCOMPARE(F.Prompts.Messages().size(), 1);
}

void MainWindowTest::saveOfNewFileRenamesItsTab()
{
    MainFixture F;
    frmMain W(F.Context);
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("end"));
    F.Prompts.FileAnswers.push_back({F.Path("Robot.txt")});
    W.Menu_File_Save_Click();
    QCOMPARE(F.TabKeys(W), QStringList{"Robot.txt"});
    QCOMPARE(W.TabCaption(0), QStringLiteral("Robot.txt"));
    // The text is written as typed: no line break is added at the end of the file.
    QCOMPARE(F.ReadFile("Robot.txt"), QByteArray("end"));
    QVERIFY(!E->SourceChanged());
    // Save As to a new name: the tab follows again.
    F.Prompts.FileAnswers.push_back({F.Path("Robot2.txt")});
    W.Menu_File_SaveSourceAs_Click();
    QCOMPARE(F.TabKeys(W), QStringList{"Robot2.txt"});
    QVERIFY(QFileInfo::exists(F.Path("Robot2.txt")));
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void MainWindowTest::saveMessages()
{
    MainFixture F;
    frmMain W(F.Context);
    // Four commands, four messages: with no editor open both say there is nothing to save; with an
    // editor but no queued file answer both dialogs are cancelled, and each command has its own
    // wording.
    W.Menu_File_Save_Click();
    W.Menu_File_SaveSourceAs_Click();
    F.NewEditor(W);
    W.Menu_File_Save_Click();
    W.Menu_File_SaveSourceAs_Click();
    QCOMPARE(F.Prompts.Messages(), (QStringList{"Nothing to Save!", "Nothing to Save!",
                                                "File Save Cancelled as requested",
                                                "File Save As Cancelled as requested"}));
    // A name that another open file already has is refused: the tabs keep distinct keys.
    F.NewEditor(W);
    // Drops the four messages above, so the empty list checked at the end speaks for the refused
    // name alone.
    F.Prompts.Clear();
    // The editor made last is the current one, and Save works on the current one, so NewFile1 has
    // to be selected before it can be saved.
    W.SelectMe("NewFile1");
    F.Prompts.FileAnswers.push_back({F.Path("a.txt")});
    W.Menu_File_Save_Click();
    W.SelectMe("NewFile2");
    F.Prompts.FileAnswers.push_back({F.Path("A.TXT")});
    W.Menu_File_SaveSourceAs_Click();
    // The refused editor keeps its old key. If A.TXT were accepted beside a.txt, a lookup by name,
    // which ignores case, could no longer tell the two tabs apart.
    QCOMPARE(F.TabKeys(W), (QStringList{"a.txt", "NewFile2"}));
    QCOMPARE(F.Core.Reports.size(), size_t(1));
    QCOMPARE(F.Core.Reports[0].first, std::string("E3002"));
    QVERIFY(F.Prompts.Messages().isEmpty());  // the refusal says why; nothing was cancelled
}

void MainWindowTest::aFailedSaveAsKeepsTheFileItsNameAndTab()
{
    MainFixture F;
    F.WriteFile("p.txt", "x\r\n");
    frmMain W(F.Context);
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("p.txt"));
    frmSource* E = W.mfrmCurrentSource;
    F.Type(E, QStringLiteral("y"));
    // The folder chosen does not exist: nothing is written, and the editor still is p.txt.
    F.Prompts.FileAnswers.push_back({F.Path("gone/q.txt")});
    // Name, folder, title, tab and the last-file settings may change only after the file is
    // written. If they changed earlier, the next Save would go to a path that failed, and the next
    // start would look for a file that does not exist.
    W.Menu_File_SaveSourceAs_Click();
    // Only the failure is told, not a cancel that never happened.
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY(F.Prompts.Messages()[0].startsWith(QStringLiteral("Could Not Save File.")));
    QCOMPARE(E->FileTitle(), QStringLiteral("p.txt"));
    QCOMPARE(E->PathName(), F.Dir.path());
    QCOMPARE(E->windowTitle(), QStringLiteral("p.txt (Source Code)"));
    QCOMPARE(F.TabKeys(W), QStringList{"p.txt"});
    QCOMPARE(W.TabCaption(0), QStringLiteral("p.txt"));
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourceFile), QStringLiteral("p.txt"));
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgLastSourcePath), F.Dir.path());
    // The change mark must outlast the failure, or closing the editor would drop the typed text
    // without asking.
    QVERIFY(E->SourceChanged());
    // A new file whose first save fails stays the new file it was.
    frmSource* N = F.NewEditor(W);
    F.Prompts.FileAnswers.push_back({F.Path("gone/r.txt")});
    W.Menu_File_Save_Click();
    QCOMPARE(N->FileTitle(), QStringLiteral("NewFile1"));
    QCOMPARE(F.TabKeys(W), (QStringList{"p.txt", "NewFile1"}));
    // Saving p.txt now writes p.txt, where it came from.
    W.SelectMe(QStringLiteral("p.txt"));
    W.Menu_File_Save_Click();
    // The line break read from the file comes back as the same two bytes, followed by the appended
    // y.
    QCOMPARE(F.ReadFile("p.txt"), QByteArray("x\r\ny"));
}

void MainWindowTest::saveAllGoesOnAfterACancelledSave()
{
    MainFixture F;
    frmMain W(F.Context);
    F.NewEditor(W);
    F.NewEditor(W);
    // An empty list is a cancelled dialog. The answers are used in tab order: NewFile1 gets the
    // cancel and NewFile2 gets second.txt. Both are asked for although nothing was typed into
    // them.
    F.Prompts.FileAnswers.push_back({});
    F.Prompts.FileAnswers.push_back({F.Path("second.txt")});
    W.Menu_File_SaveAll_Click();
    QCOMPARE(F.TabKeys(W), (QStringList{"NewFile1", "second.txt"}));
    // Unlike the plain Save command, Save All does not report a cancelled dialog.
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void MainWindowTest::closingAChangedEditorAsks()
{
    MainFixture F;
    frmMain W(F.Context);
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("x"));
    // Yes, then the save dialog is cancelled: the editor stays with its text.
    F.Prompts.MsgAnswers.push_back(MsgResult::Yes);
    // The Yes leads to a save dialog for this new file. No file answer is queued, so the dialog is
    // cancelled and the close is refused; going on would lose the text.
    QVERIFY(!E->close());
    QCOMPARE(F.Prompts.Messages().first(),
             QStringLiteral("Source File has changed. Save changes?"));
    QCOMPARE(F.Prompts.Log.front().Buttons, MsgButtons::YesNo);
    QCOMPARE(W.TabCount(), 1);
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("x"));
    // No: the editor closes, its tab goes and nothing is current.
    F.Prompts.MsgAnswers.push_back(MsgResult::No);
    // The guard turns null when the editor is deleted, so the test can tell closed from deleted.
    // The raw pointer E could not show that.
    QPointer<frmSource> Guard(E);
    QVERIFY(E->close());
    QCOMPARE(W.TabCount(), 0);
    QVERIFY(!W.mfrmCurrentSource);
    QVERIFY(Guard);  // deleted later, not inside its own close
    // No event loop runs inside the test, so the deferred deletions have to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Guard);
}

void MainWindowTest::closingTheKeyFileClosesTheCompileWindows()
{
    MainFixture F;
    frmMain W(F.Context);
    frmSource* Key = F.NewEditor(W);
    F.NewEditor(W);
    // Plain widgets are enough here, since all the main window has to do with them is close them.
    // Delete on close makes each one free itself, so the test does not delete them.
    auto* Output = new QWidget;
    auto* Listing = new QWidget;
    Output->setAttribute(Qt::WA_DeleteOnClose);
    Listing->setAttribute(Qt::WA_DeleteOnClose);
    Output->show();
    Listing->show();
    W.mFrmSourceToCompile = Key;
    W.mfrmCompilerOutput = Output;
    W.mfrmObjectCode = Listing;
    Key->close();
    // Checked before the deferred deletions are sent, so the window itself must have let go of
    // these pointers during the close. Output is still a valid object at this point for the same
    // reason.
    QVERIFY(!W.mFrmSourceToCompile);
    QVERIFY(!W.mfrmCompilerOutput);
    QVERIFY(!W.mfrmObjectCode);
    QVERIFY(!Output->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(F.TabKeys(W), QStringList{"NewFile2"});
}

void MainWindowTest::mainWindowStaysOpenWhileAnEditorRefusesToClose()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("x"));
    F.Prompts.MsgAnswers.push_back(MsgResult::Yes);  // then the save dialog is cancelled
    // The main window closes only if its editors agree. One refusal keeps it on screen, and the
    // layout is not stored, since the run goes on.
    QVERIFY(!W.close());
    QVERIFY(W.isVisible());
    QVERIFY(!F.Core.Store.Has(ide::cfgBandLayout, "Saved"));
    F.Prompts.MsgAnswers.push_back(MsgResult::No);
    QVERIFY(W.close());
    QVERIFY(ConfigBool(F.Core.Store, ide::cfgBandLayout, "saved"));
}

void MainWindowTest::tabSelectionAndRightClick()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    // Right-clicking the empty tab strip only forgets the key file.
    W.TabStripFiles_MouseDown(Qt::RightButton);
    // With no tab there is no selected file that could become the key file, so the right button
    // must leave it null.
    QVERIFY(!W.mFrmSourceToCompile);
    frmSource* A = F.NewEditor(W);
    frmSource* B = F.NewEditor(W);
    frmSource* C = F.NewEditor(W);
    W.TabStripFiles()->setCurrentIndex(1);
    // Changing the tab by code moves the current editor just as a click does, so tab and editor
    // cannot drift apart.
    QCOMPARE(W.mfrmCurrentSource.data(), B);
    W.SelectMe("newfile1");
    QCOMPARE(W.SelectedTab(), 0);
    QCOMPARE(W.mfrmCurrentSource.data(), A);
    W.TabStripFiles()->setCurrentIndex(1);
    // Right button over the third tab: the selected (second) tab's file becomes the key file.
    QTest::mouseClick(W.TabStripFiles(), Qt::RightButton, {},
                      W.TabStripFiles()->tabRect(2).center());
    // The click lands on the third tab, yet the key goes to the second: the right button neither
    // selects the tab under the mouse nor uses it.
    QCOMPARE(W.mFrmSourceToCompile.data(), B);
    QCOMPARE(W.mfrmCurrentSource.data(), B);
    QVERIFY(!W.TabHasKeyPicture(0));
    QVERIFY(W.TabHasKeyPicture(1));
    QVERIFY(!W.TabHasKeyPicture(2));
    // The middle button does nothing.
    W.TabStripFiles()->setCurrentIndex(2);
    W.TabStripFiles_MouseDown(Qt::MiddleButton);
    // Tab 2 is selected by now, so a middle button that acted like the right one would have moved
    // the key from B to C.
    QCOMPARE(W.mFrmSourceToCompile.data(), B);
    W.menu_compile_resetMain_Click();
    QVERIFY(!W.mFrmSourceToCompile);
    QVERIFY(!W.TabHasKeyPicture(1));
    // Resetting the key file clears its picture but leaves the current editor alone.
    QCOMPARE(W.mfrmCurrentSource.data(), C);
}

namespace {
// Counts the context-menu requests that reach a window and keeps them from opening a menu.
class ContextMenuCounter : public QObject {
public:
    int Count = 0;

protected:
    // Returning true ends the delivery of a context-menu request, so no real menu opens and blocks
    // the test. Other events return false and go on to the watched widget.
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() != QEvent::ContextMenu) return false;
        ++Count;
        return true;
    }
};
}  // namespace

void MainWindowTest::rightClickOnTheTabStripOpensNoMenu()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    F.NewEditor(W);
    ContextMenuCounter Counter;
    // Both the window and the tab band are watched, because a request that a widget does not
    // accept passes on to its parents.
    W.installEventFilter(&Counter);
    W.Band(4)->installEventFilter(&Counter);
    // The right button chooses the key file; it must not also offer the toolbar menu.
    const QPoint At = W.TabStripFiles()->tabRect(0).center();
    QContextMenuEvent Request(QContextMenuEvent::Mouse, At, W.TabStripFiles()->mapToGlobal(At));
    QCoreApplication::sendEvent(W.TabStripFiles(), &Request);
    // Zero means the tab strip took the request itself. Had it let it through, the band's filter
    // would have counted it.
    QCOMPARE(Counter.Count, 0);
}

void MainWindowTest::theBandsOfferNoToolbarMenuAndDoNotFloat()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    F.NewEditor(W);
    QVERIFY(!W.createPopupMenu());  // the frame's menu that hides bands is not offered
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(!W.Band(i)->isFloatable());
        QVERIFY(W.Band(i)->isMovable());  // the bands still move between rows
    }
    // The right button on the tab band beside the last tab chooses the key file as on a tab.
    QToolBar* Band = W.Band(4);
    // Three pixels in from the band's right edge, halfway down. The check on the next line makes
    // sure the point really lies beside the tab strip; otherwise the test would repeat the click
    // on a tab.
    const QPoint Beside(Band->width() - 3, Band->height() / 2);
    QVERIFY(!W.TabStripFiles()->geometry().contains(Beside));
    QTest::mousePress(Band, Qt::RightButton, {}, Beside);
    QTest::mouseRelease(Band, Qt::RightButton, {}, Beside);
    QCOMPARE(W.mFrmSourceToCompile.data(), W.mfrmCurrentSource.data());
    QVERIFY(W.TabHasKeyPicture(0));
    QContextMenuEvent Request(QContextMenuEvent::Mouse, Beside, Band->mapToGlobal(Beside));
    QCoreApplication::sendEvent(Band, &Request);
    QVERIFY(Band->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

void MainWindowTest::aFailedSaveIsNotCalledCancelled()
{
    MainFixture F;
    // A folder of its own, because it is removed during the test while the fixture's folder has to
    // stay.
    QTemporaryDir Gone;
    QFile File(Gone.filePath("p.txt"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("x\r\n");
    File.close();
    frmMain W(F.Context);
    W.show();
    W.OpenSourceFile(Gone.path(), QStringLiteral("p.txt"));
    frmSource* E = W.mfrmCurrentSource;
    QVERIFY(E);
    F.Type(E, QStringLiteral("y"));
    QVERIFY(Gone.remove());  // the folder vanished: every save fails
    const QString Failed =
        QStringLiteral("Could Not Save File. System returned the following error: \n");
    W.Menu_File_Save_Click();
    // Saving again must fail in the same way: the first failure may not leave the editor believing
    // that it was saved.
    W.Menu_File_Save_Click();
    F.Prompts.MsgAnswers.push_back(MsgResult::Yes);  // "Save changes?" when closing
    E->close();
    const QStringList Said = F.Prompts.Messages();
    // In order: two failed saves, the question on closing, and the failure of the save that the
    // Yes started. That is why the loop takes 0, 1 and 3, and entry 2 is the question.
    QCOMPARE(Said.size(), 4);
    for (int i : {0, 1, 3}) {
        QVERIFY2(Said[i].startsWith(Failed), qPrintable(Said[i]));
        QVERIFY2(Said[i].endsWith(QStringLiteral("No such file or directory")),
                 qPrintable(Said[i]));
    }
    QCOMPARE(Said[2], QStringLiteral("Source File has changed. Save changes?"));
    QVERIFY(E->isVisible());  // kept open with its text
    QVERIFY(E->SourceChanged());
}

void MainWindowTest::statusBarShowsTheCurrentEditorsLineAndCount()
{
    MainFixture F;
    F.WriteFile("a.txt", "1\n2\n3\n4\n5\n6\n7\n8");
    F.WriteFile("b.txt", "x\ny");
    frmMain W(F.Context);
    W.show();
    const auto Stats = [&] { return W.StatusPanelText("DOCSTATS"); };
    QCOMPARE(Stats(), QString());
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("a.txt"));
    frmSource* A = W.mfrmCurrentSource;
    // Seven line breaks make eight lines; the last one needs no break of its own.
    QCOMPARE(Stats(), QStringLiteral("Line 1/8"));
    // Typing a new line at the end: the caret's line and the count move together.
    A->rtfSource()->SetSelStart(A->rtfSource()->TextLength());
    QTest::keyClick(A->rtfSource(), Qt::Key_Return);
    QCOMPARE(Stats(), QStringLiteral("Line 9/9"));
    QTest::keyClicks(A->rtfSource(), QStringLiteral("nine"));
    QCOMPARE(Stats(), QStringLiteral("Line 9/9"));
    // A jump to a line.
    A->GotoLine(4);
    QCOMPARE(Stats(), QStringLiteral("Line 4/9"));
    // Another file, and back by its tab.
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("b.txt"));
    frmSource* B = W.mfrmCurrentSource;
    QCOMPARE(Stats(), QStringLiteral("Line 1/2"));
    W.TabStripFiles()->setCurrentIndex(0);
    QCOMPARE(W.mfrmCurrentSource.data(), A);
    QCOMPARE(Stats(), QStringLiteral("Line 4/9"));
    // Closing every file leaves nothing to show.
    F.Prompts.MsgAnswers = {MsgResult::No, MsgResult::No};
    A->close();
    B->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(W.TabCount(), 0);
    QCOMPARE(Stats(), QString());
}

void MainWindowTest::editCommands()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    // Without an editor the commands do nothing.
    W.Menu_Edit_Cut_Click();
    W.Menu_Edit_Paste_Click();
    W.Menu_Edit_Undo_Click();
    W.Menu_Edit_Copy_Click();
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("abc def"));
    RichTextBox* Box = E->rtfSource();
    Box->SetSelStart(0);
    Box->SetSelLength(3);
    // Copy goes by the active child window, so the editor is made active explicitly.
    W.MdiArea()->setActiveSubWindow(E);
    W.Menu_Edit_Copy_Click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    W.Menu_Edit_Cut_Click();
    QCOMPARE(Box->Text(), QStringLiteral(" def"));
    // Position 4 is the end of " def", so the paste gives " defabc", and a single Undo takes the
    // whole paste back.
    Box->SetSelStart(4);
    W.Menu_Edit_Paste_Click();
    QCOMPARE(Box->Text(), QStringLiteral(" defabc"));
    W.Menu_Edit_Undo_Click();
    QCOMPARE(Box->Text(), QStringLiteral(" def"));
    W.Menu_Edit_SelectAll_Click();
    QCOMPARE(Box->SelText(), QStringLiteral(" def"));
    // An active window of another kind copies nothing.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QMdiSubWindow* Other = W.MdiArea()->addSubWindow(new QWidget);
    Other->show();
    W.MdiArea()->setActiveSubWindow(Other);
    W.Menu_Edit_Copy_Click();
    // The editor still has " def" selected from Select All. A Copy that went by the current editor
    // instead of the active window would have replaced "kept".
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void MainWindowTest::ctrlF4ClosesTheActiveChildWindow()
{
    // As the frame's close button: the active child closes through its own closing handler (a
    // changed editor asks first), the others stay.
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    QVERIFY(QTest::qWaitForWindowActive(&W));
    frmSource* Kept = F.NewEditor(W);
    frmSource* Closed = F.NewEditor(W);
    F.Type(Closed, QStringLiteral("abc"));
    F.Prompts.MsgAnswers.push_back(MsgResult::No);
    QPointer<QWidget> Gone = Closed;
    QCOMPARE(W.mfrmCurrentSource, Closed);
    // The key goes to the text box, where the focus is while typing, so the shortcut must work
    // from inside the editor and not just on the frame.
    QTest::keyClick(Closed->rtfSource(), Qt::Key_F4, Qt::ControlModifier);
    // The deletion is deferred; this macro keeps processing events until the editor is gone or the
    // time runs out.
    QTRY_VERIFY(!Gone);
    QCOMPARE(F.Prompts.Messages(), QStringList{"Source File has changed. Save changes?"});
    QCOMPARE(F.TabKeys(W), QStringList{Kept->FileTitle()});
    QCOMPARE(W.MdiArea()->subWindowList().size(), 1);
}

void MainWindowTest::editShortcutsInTheOutputAndListingWindowsReachTheEditor()
{
    MainFixture F;
    frmMain W(F.Context);
    W.show();
    QVERIFY(QTest::qWaitForWindowActive(&W));
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("abc"));
    auto* Output = new frmCompilerOutput(F.Context, W.MdiArea());
    auto* Listing = new frmObjectCode(F.Context, W.MdiArea());
    Output->StartCompile("main.txt");
    Listing->AddCodeLine("[0000]/0000 NOP");
    // The text and the selecting are passed as functions because the two boxes have different
    // types.
    const auto TakesNoEdit = [&](QMdiSubWindow* Window, QWidget* Box,
                                 const std::function<QString()>& Text,
                                 const std::function<void()>& SelectAll) {
        Window->show();
        W.MdiArea()->setActiveSubWindow(Window);
        const QString Before = Text();
        Box->setFocus();
        // With the whole text selected, an edit that got through would replace or remove it all,
        // so the comparison afterwards cannot miss it.
        SelectAll();
        // The compiler's texts take no edit; Paste and Cut are the editor's commands.
        QApplication::clipboard()->setText(QStringLiteral("X"));
        QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClicks(Box, "zz");
        QCOMPARE(Text(), Before);
    };
    TakesNoEdit(
        Output, Output->rtfCompilerOutput(), [&] { return Output->rtfCompilerOutput()->Text(); },
        [&] { Output->rtfCompilerOutput()->selectAll(); });
    // Ctrl+A in the listing selects the listing, not the editor's text.
    ListingView* Lines = Listing->rtfObjectCode();
    TakesNoEdit(
        Listing, Lines, [&] { return Lines->Text(); },
        [&] {
            QTest::keyClick(Lines, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(Lines->SelText(), Lines->Text());
        });
    // One X from each window's Ctrl+V, added to "abc". Ctrl+X finds no selection in the editor and
    // removes nothing. Had Ctrl+A in the listing reached the editor, the second paste would have
    // replaced "abcX" and left a single X.
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("abcXX"));
}

void MainWindowTest::gotoLineAsksForTheLine()
{
    MainFixture F;
    frmMain W(F.Context);
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("a\nbb\ncc"));
    F.Prompts.InputAnswers.push_back(QStringLiteral("3"));
    W.Menu_Edit_Goto_Click();
    QCOMPARE(F.Prompts.Log.back().Kind, QStringLiteral("InputBox"));
    QCOMPARE(F.Prompts.Log.back().Text, QStringLiteral("Line number to go to?"));
    QCOMPARE(F.Prompts.Log.back().File.FileName, QStringLiteral("1"));
    QCOMPARE(E->rtfSource()->SelText(), QStringLiteral("cc"));
    F.Prompts.InputAnswers.push_back(QStringLiteral(""));
    W.Menu_Edit_Goto_Click();
    QCOMPARE(E->rtfSource()->SelText(), QStringLiteral("a"));
    F.Prompts.InputAnswers.push_back(QStringLiteral("2.5"));
    W.Menu_Edit_Goto_Click();  // rounds half to even: line 2
    QCOMPARE(E->rtfSource()->SelText(), QStringLiteral("bb"));
}

void MainWindowTest::bandLayoutIsRestoredAndStored()
{
    {
        // The inner block ends the first window and its store before the second case starts with a
        // store of its own.
        MainFixture F;
        F.Core.Store.SetConfig(Variant(true), ide::cfgBandLayout, "2.NewRow");
        frmMain W(F.Context);  // no "Saved" record: the designed layout
        QVERIFY(!W.BandNewRow(2));
        QVERIFY(W.BandNewRow(4));
    }
    MainFixture F;
    F.Core.Store.SetConfig(Variant(true), ide::cfgBandLayout, "Saved");
    F.Core.Store.SetConfig(Variant(true), ide::cfgBandLayout, "2.NewRow");
    F.Core.Store.SetConfig(Variant(false), ide::cfgBandLayout, "4.NewRow");
    frmMain W(F.Context);
    QVERIFY(W.BandNewRow(2));
    QVERIFY(!W.BandNewRow(3));
    QVERIFY(!W.BandNewRow(4));
    // The list starts with band 1, so entry 0 is band 1 and entry 3 is band 4. The values for
    // bands 2 to 4 are the opposite of those restored above, so the checks after closing cannot
    // pass on the old records.
    W.SetBandLayout({false, false, true, true});
    W.show();
    QVERIFY(W.close());
    QVERIFY(!ConfigBool(F.Core.Store, ide::cfgBandLayout, "2.NewRow"));
    QVERIFY(ConfigBool(F.Core.Store, ide::cfgBandLayout, "3.NewRow"));
    QVERIFY(ConfigBool(F.Core.Store, ide::cfgBandLayout, "4.NewRow"));
    QVERIFY(F.Core.Store.Has(ide::cfgBandLayout, "1.NewRow"));
}

void MainWindowTest::lastFileIsReopenedWhenSettingOneIsOne()
{
    for (int LoadLast : {1, 0}) {
        MainFixture F;
        F.WriteFile("last.txt", "x");
        // The settings have to be in the store before the window is made, because the window
        // reopens the last file while it is being built.
        F.Core.Store.SetConfig(Variant(LoadLast), ide::cfgLoadLast);
        SetConfigText(F.Core.Store, F.Dir.path(), ide::cfgLastSourcePath);
        SetConfigText(F.Core.Store, QStringLiteral("last.txt"), ide::cfgLastSourceFile);
        frmMain W(F.Context);
        if (LoadLast == 1) {
            QCOMPARE(F.TabKeys(W), QStringList{"last.txt"});
            QCOMPARE(W.mfrmCurrentSource->FileTitle(), QStringLiteral("last.txt"));
        } else {
            // Folder and name are stored in this case as well; the setting alone keeps the file
            // from being opened.
            QCOMPARE(W.TabCount(), 0);
        }
    }
}

void MainWindowTest::aNewFileSavedWithoutExtensionIsReopenedAtTheNextStart()
{
    MainFixture F;
    F.Core.Store.SetConfig(Variant(1), ide::cfgLoadLast);
    {
        frmMain W(F.Context);
        W.show();
        F.Type(F.NewEditor(W), QStringLiteral("MAIN"));
        F.Prompts.FileAnswers.push_back({F.Path("robot")});
        W.Menu_File_Save_Click();
        // The name picked was "robot". The tab must carry the name actually written, with its
        // extension, since the next start looks for the file by the stored name.
        QCOMPARE(F.TabKeys(W), QStringList{"robot.txt"});
        QVERIFY(W.close());
    }
    F.Prompts.Clear();
    // A second window on the same store acts as the next start of the program; the first has
    // already closed and written its settings.
    frmMain Next(F.Context);
    QCOMPARE(F.TabKeys(Next), QStringList{"robot.txt"});
    QCOMPARE(Next.mfrmCurrentSource->rtfSource()->Text(), QStringLiteral("MAIN"));
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void MainWindowTest::editorRectangleIsStoredInTwips()
{
    MainFixture F;
    F.Core.Store.SetConfig(Variant(1500LL), ide::cfgSourceLeft);
    F.Core.Store.SetConfig(Variant(300LL), ide::cfgSourceTop);
    frmMain W(F.Context);
    W.show();
    frmSource* E = F.NewEditor(W);
    // A twip is 1/1440 inch. At 96 dots per inch that is 15 twips per pixel, so 1500 and 300 put
    // the editor at 100, 20, and a size of 400 by 300 is stored as 6000 by 4500.
    const double TwipsPerPixel = 1440.0 / E->logicalDpiX();
    QCOMPARE(E->pos(), QPoint(qRound(1500 / TwipsPerPixel), qRound(300 / TwipsPerPixel)));
    E->resize(400, 300);
    QCOMPARE(ConfigDouble(F.Core.Store, ide::cfgSourceWidth), std::round(400 * TwipsPerPixel));
    QCOMPARE(ConfigDouble(F.Core.Store, ide::cfgSourceHeight), std::round(300 * TwipsPerPixel));
    E->showMaximized();
    E->resize(500, 500);
    // The size of a maximized editor is not stored: at 96 dots per inch the width stays 6000 and
    // does not become 7500, so the normal size is there for the next editor.
    QCOMPARE(ConfigDouble(F.Core.Store, ide::cfgSourceWidth), std::round(400 * TwipsPerPixel));
}

void MainWindowTest::printingToPdf()
{
    MainFixture F;
    frmMain W(F.Context);
    W.Menu_File_Print_Click();  // no editor: nothing
    QVERIFY(F.Prompts.Log.empty());
    frmSource* E = F.NewEditor(W);
    F.Type(E, QStringLiteral("if x ; note\nend"));
    // An answer starts with the output file and the number of copies. The text fits on one page,
    // so three copies make three pages.
    F.Prompts.PrintAnswers.push_back({F.Path("three.pdf"), 3, false});
    W.Menu_File_Print_Click();
    QVERIFY(QFileInfo(F.Path("three.pdf")).size() > 0);
    QCOMPARE(PdfPageCount(F.Path("three.pdf")), 3);
    F.Prompts.PrintAnswers.push_back({F.Path("one.pdf"), 1, false});
    W.Menu_File_Print_Click();
    QCOMPARE(PdfPageCount(F.Path("one.pdf")), 1);
    // Cancelled: nothing printed, nothing said.
    F.Prompts.PrintAnswers.push_back({QString(), 1, false});
    // An empty file name in the answer stands for a cancelled print dialog.
    W.Menu_File_Print_Click();
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void MainWindowTest::helpAndWebCommandsStoreTheirAddress()
{
    MainFixture F;
    frmMain W(F.Context);
    QStringList Opened;
    // Collects the addresses, so the test starts no browser.
    W.SetBrowserOpener([&](const QString& A) { Opened << A; });
    W.Menu_Help_Help_Click();
    // Run twice, so that a setting stored by the first call must lead the second one to the same
    // address.
    W.Menu_Help_Help_Click();
    W.MenuItem("Menu_File_GetFromWeb")->trigger();
    const QString Help = F.Dir.path() + QStringLiteral("/QarnCodeHelp.htm");
    QCOMPARE(Opened.size(), 3);
    QCOMPARE(Opened[0], Help);
    QCOMPARE(Opened[1], Help);
    QVERIFY(Opened[2].endsWith(QStringLiteral("/forums/index.php")));
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgHelpFile), Help);
}

void MainWindowTest::newFileWithoutSourceFolderUsesTheProgramFolder()
{
    // Without a source folder setting a new file is still named, in the program folder.
    MainFixture F;
    // An empty value takes away the folder the fixture would otherwise supply.
    F.Core.Store.SetConfig(Variant(), ide::cfgSourceDirectory);
    frmMain W(F.Context);
    frmSource* E = F.NewEditor(W);
    QCOMPARE(E->FileTitle(), QStringLiteral("NewFile1"));
    QCOMPARE(E->PathName(), F.Dir.path() + u'/');
    QVERIFY(F.Core.Reports.empty());
}

// This form of main creates the QApplication that widgets, clipboard and printing need; the
// variant without a user interface would not do.
QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
