// The key-file dialog and the save warning: their texts, the list of open files, the choice of an
// open file or a file from disk, cancelling, and the check box of the warning.
#include "ide/IdeSettings.h"
#include "ide/frmCompileSelect.h"
#include "ide/frmSaveWarning.h"
#include "support/IdeFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
// Sends a real mouse click to the list's viewport, because an item view takes its mouse events
// there and not on the list itself. The row needs a laid-out position, so the tests call this from
// inside RunWhile, while the dialog is on screen. Row must be an existing line, since the item is
// used without a check.
void ClickLine(frmCompileSelect& D, int Row)
{
    QListWidget* List = D.FileList();
    // visualItemRect() answers in viewport coordinates, so the centre can go to mouseClick
    // unchanged.
    const QRect R = List->visualItemRect(List->item(Row));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, R.center());
}

// Runs the dialog modally while Act works on it, as the user would.
int RunWhile(QDialog& D, std::function<void()> Act)
{
    // The zero timer is set before exec() and fires in the first turn of the modal loop, when the
    // dialog is already shown. Act has to end the dialog by OK, Cancel or reject(), as exec()
    // returns only then. Locals that Act holds by reference stay valid because exec() blocks until
    // that point.
    QTimer::singleShot(0, &D, [Act] { Act(); });
    return D.exec();
}
}  // namespace

// QtTest runs the private slots as separate tests. They build their own fixture and dialog, so
// queued answers, prompt logs and choices do not carry over from one test to the next.
class CompileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void keyFileDialogTexts();
    void anOpenFileIsChosenAfterAClick();
    void anOpenFileIsChosenWithTheKeyboard();
    void okStaysDisabledInAShownDialogUntilALineIsChosen();
    void withNoFileOpenOnlyDiskOrCancel();
    void aFileFromDiskReplacesTheClickedLine();
    void cancellingTheFileDialogKeepsTheDialogOpen();
    void okAfterACancelledDiskChoiceTakesTheClickedLine();
    void cancelLeavesOKPressedFalse();
    void aFailedFileDialogReportsE3001AndStaysOpen();
    void saveWarningTextsAndButtons();
    void saveWarningReportsTheTickedBoxAlsoOnCancel();
    void closingTheWarningOtherwiseIsCancel();
};

void CompileDialogsTest::keyFileDialogTexts()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    QCOMPARE(D.windowTitle(), QStringLiteral("Please Select"));
    QCOMPARE(D.findChild<QLabel*>("Label1")->text(),
             QStringLiteral("Please select the file to begin with (Key)"));
    QCOMPARE(D.BtnSelectFromDisk()->text(), QStringLiteral("Select From Disk"));
    QCOMPARE(D.OKButton()->text(), QStringLiteral("OK"));
    QCOMPARE(D.CancelButton()->text(), QStringLiteral("Cancel"));
    // Nothing is chosen in a new dialog, so OK starts disabled; the two results below must read
    // false before the dialog has run at all.
    QVERIFY(!D.OKButton()->isEnabled());
    QCOMPARE(D.palette().color(QPalette::Window), ColourFromSetting(0x00C0FFFF));
    QVERIFY(!D.OKPressed());
    QVERIFY(!D.IsAlreadyOpen());
}

void CompileDialogsTest::anOpenFileIsChosenAfterAClick()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt", "defs.txt"});
    QCOMPARE(D.FileList()->count(), 2);
    // The lines keep the order of the collection, which the tests below rely on when they click by
    // row number.
    QCOMPARE(D.FileList()->item(1)->text(), QStringLiteral("defs.txt"));
    RunWhile(D, [&] {
        ClickLine(D, 1);
        QVERIFY(D.OKButton()->isEnabled());
        D.OKButton()->click();
    });
    QVERIFY(D.OKPressed());
    QVERIFY(D.IsAlreadyOpen());
    QCOMPARE(D.ChosenFileName(), QStringLiteral("defs.txt"));
    // A click on OK both stores the result and closes the dialog; the accessors are read after the
    // modal loop has ended.
    QVERIFY(!D.isVisible());
}

void CompileDialogsTest::anOpenFileIsChosenWithTheKeyboard()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt", "defs.txt"});
    // The state of OK is kept in a variable and checked after the loop, so that a failing check
    // cannot leave the lambda before the dialog is closed.
    bool Enabled = false;
    RunWhile(D, [&] {
        // Choosing a line with the arrow keys counts as a click; Enter then means OK.
        D.FileList()->setFocus();
        QTest::keyClick(D.FileList(), Qt::Key_Down);
        // Two presses end on row 1 whether or not the focus has already set a current row: from no
        // row they go to 0 and then 1, from row 0 they go to 1 and stay there, as it is the last.
        QTest::keyClick(D.FileList(), Qt::Key_Down);
        Enabled = D.OKButton()->isEnabled();
        QTest::keyClick(D.FileList(), Qt::Key_Return);
        // If Enter did not close the dialog, this ends the modal loop, and the test fails on
        // OKPressed() instead of waiting for ever.
        if (D.isVisible()) D.reject();
    });
    QVERIFY(Enabled);
    QVERIFY(D.OKPressed());
    QVERIFY(D.IsAlreadyOpen());
    QCOMPARE(D.ChosenFileName(), QStringLiteral("defs.txt"));
}

void CompileDialogsTest::okStaysDisabledInAShownDialogUntilALineIsChosen()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt", "defs.txt"});
    // The three flags start with the opposite of the expected value, so a lambda that did not run
    // cannot pass the checks below.
    bool EnabledWhenShown = true;
    bool EnabledAfterFocus = true;
    bool OpenAfterEnter = false;
    RunWhile(D, [&] {
        EnabledWhenShown = D.OKButton()->isEnabled();
        // The list takes the focus as the dialog comes up, and with it a current row.
        QFocusEvent FocusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // The focus event is delivered directly, so the test does not depend on the window system
        // making the dialog active. A current row that comes from focus alone must not count as a
        // choice.
        QCoreApplication::sendEvent(D.FileList(), &FocusIn);
        EnabledAfterFocus = D.OKButton()->isEnabled();
        QTest::keyClick(D.FileList(), Qt::Key_Return);  // chooses nothing
        // Enter on the dialog itself takes the way of the default button, while the key before
        // went to the list. Neither may close the dialog while OK is disabled.
        QTest::keyClick(&D, Qt::Key_Enter);
        OpenAfterEnter = D.isVisible();
        D.reject();
    });
    QVERIFY(!EnabledWhenShown);
    QVERIFY(!EnabledAfterFocus);
    QVERIFY(OpenAfterEnter);
    QVERIFY(!D.OKPressed());
    QVERIFY(D.ChosenFileName().isEmpty());
}

void CompileDialogsTest::withNoFileOpenOnlyDiskOrCancel()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    // An empty collection is valid input: the list stays empty, so OK cannot be reached, and the
    // other two buttons remain usable.
    D.SetFilesTabCollection({});
    QCOMPARE(D.FileList()->count(), 0);
    QVERIFY(!D.OKButton()->isEnabled());
    QVERIFY(D.BtnSelectFromDisk()->isEnabled());
    QVERIFY(D.CancelButton()->isEnabled());
}

void CompileDialogsTest::aFileFromDiskReplacesTheClickedLine()
{
    IdeFixture F;
    F.WriteFile("robot.txt", "MAIN\r\nEND MAIN\r\n");
    // An entry of FileAnswers answers one file dialog with a list of paths; an empty list, as in
    // the next test, stands for Cancel. It must be queued before the button is clicked.
    F.Prompts.FileAnswers.push_back({F.Path("robot.txt")});
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt"});
    RunWhile(D, [&] {
        ClickLine(D, 0);
        // No OK follows: a file picked from disk ends the dialog by itself, and otherwise the
        // modal loop would go on.
        D.BtnSelectFromDisk()->click();
    });
    QVERIFY(D.OKPressed());
    // The line clicked before is main.txt, yet the disk choice wins: the result is robot.txt and
    // is not marked as already open.
    QVERIFY(!D.IsAlreadyOpen());
    QCOMPARE(D.ChosenFileName(), QStringLiteral("robot.txt"));
    // Both sides are made canonical, because the temporary folder may be reached through a
    // symbolic link and the path may end in a separator.
    QCOMPARE(QDir(D.ChosenPathName()).canonicalPath(), QDir(F.Dir.path()).canonicalPath());
    // The file dialog asked for source files in the source folder.
    const qarn::test::RecordedPrompt& Asked = F.Prompts.Log.back();
    QCOMPARE(Asked.Kind, QStringLiteral("FileOpen"));
    QCOMPARE(Asked.File.FilterPairs, (QStringList{"Source (Text) Files", "*.txt"}));
}

void CompileDialogsTest::cancellingTheFileDialogKeepsTheDialogOpen()
{
    IdeFixture F;
    F.Prompts.FileAnswers.push_back({});  // Cancel
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt"});
    bool StillOpen = false;
    RunWhile(D, [&] {
        D.BtnSelectFromDisk()->click();
        // Read at once after the cancelled file dialog, before the clicks below close the dialog
        // in the normal way.
        StillOpen = D.isVisible();
        ClickLine(D, 0);
        D.OKButton()->click();
    });
    QVERIFY(StillOpen);
    QVERIFY(D.OKPressed());
    QVERIFY(D.IsAlreadyOpen());
    QCOMPARE(D.ChosenFileName(), QStringLiteral("main.txt"));
}

void CompileDialogsTest::okAfterACancelledDiskChoiceTakesTheClickedLine()
{
    IdeFixture F;
    F.Prompts.FileAnswers.push_back({});  // Cancel
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt", "other.txt"});
    RunWhile(D, [&] {
        ClickLine(D, 1);
        D.BtnSelectFromDisk()->click();
        D.OKButton()->click();
    });
    // OK takes the line still selected: an open file, not a file from disk.
    QVERIFY(D.OKPressed());
    QVERIFY(D.IsAlreadyOpen());
    QCOMPARE(D.ChosenFileName(), QStringLiteral("other.txt"));
}

void CompileDialogsTest::cancelLeavesOKPressedFalse()
{
    IdeFixture F;
    frmCompileSelect D(F.Context);
    D.SetFilesTabCollection({"main.txt"});
    RunWhile(D, [&] {
        ClickLine(D, 0);
        D.CancelButton()->click();
    });
    // Row 0 had been clicked and OK was available, but a selected line alone does not count as a
    // confirmed choice.
    QVERIFY(!D.OKPressed());
    QVERIFY(!D.isVisible());
}

void CompileDialogsTest::aFailedFileDialogReportsE3001AndStaysOpen()
{
    // Only FileDialog() is replaced; the other prompts are still recorded. The exception has to be
    // caught inside the dialog's click handling, as Qt does not support exceptions that pass
    // through its event loop.
    struct FailingPrompts : qarn::test::RecordingPrompts {
        FileDialogAnswer FileDialog(const FileDialogSetup&) override
        {
            throw std::runtime_error("no dialog today");
        }
    };
    IdeFixture F;
    FailingPrompts Prompts;
    // This context joins the fixture's core with the failing prompts, so the file dialog throws
    // while the report still arrives in F.Core.Reports.
    IdeContext Context{F.Core, Prompts, F.Formatting, QString()};
    frmCompileSelect D(Context);
    bool StillOpen = false;
    RunWhile(D, [&] {
        D.BtnSelectFromDisk()->click();
        StillOpen = D.isVisible();
        D.CancelButton()->click();
    });
    QVERIFY(StillOpen);
    QCOMPARE(F.Core.Reports.size(), size_t(1));
    QCOMPARE(F.Core.Reports[0].first, std::string("E3001"));
    // The text of the exception is passed on unchanged as the second part of the report, after the
    // message code.
    QCOMPARE(F.Core.Reports[0].second, std::string("no dialog today"));
    QVERIFY(!D.OKPressed());
}

void CompileDialogsTest::saveWarningTextsAndButtons()
{
    frmSaveWarning D;
    QCOMPARE(D.windowTitle(), QStringLiteral("Warning!"));
    QCOMPARE(D.findChild<QLabel*>("Label1")->text(),
             QStringLiteral("Source must be saved before compile can start.  Continue?"));
    QCOMPARE(D.Check1()->text(), QStringLiteral("Dont Show this warning again"));
    QVERIFY(!D.Check1()->isChecked());
    RunWhile(D, [&] { D.OKButton()->click(); });
    QVERIFY(D.OKPressed());
    QVERIFY(!D.isVisible());
}

void CompileDialogsTest::saveWarningReportsTheTickedBoxAlsoOnCancel()
{
    frmSaveWarning D;
    RunWhile(D, [&] {
        D.Check1()->click();
        D.CancelButton()->click();
    });
    QVERIFY(!D.OKPressed());
    // The dialog object outlives exec(), so its caller can still read the box after Cancel and
    // keep the user's wish not to be warned again.
    QVERIFY(D.Check1()->isChecked());
}

void CompileDialogsTest::closingTheWarningOtherwiseIsCancel()
{
    frmSaveWarning D;
    // QDialog leads both the Escape key and the closing of a visible dialog to reject(), so this
    // one call stands for the ways out without a button.
    RunWhile(D, [&] { D.reject(); });
    QVERIFY(!D.OKPressed());
}

// QTEST_MAIN creates the QApplication that widgets need before the first test runs. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CompileDialogsTest)
#include "CompileDialogs_test.moc"
