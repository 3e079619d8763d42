// The common dialog wrapper: what its properties hand back after chosen, cancelled and
// multiple-choice dialogs, and what it asks of the dialog.
#include "ide/clsCommonDialog.h"
#include "support/RecordingPrompts.h"

#include <QtTest>

using namespace qarn;
using qarn::test::RecordingPrompts;

// Exercises the dialog wrapper against RecordingPrompts: a test queues answers in FileAnswers or
// ColourAnswers, calls the wrapper, then compares both its properties and the setup recorded in
// P.Log. An empty answer queue acts as a cancelled dialog, which is why several tests queue
// nothing. The prompts are declared before the dialog that is constructed on them, so they are
// also destroyed after it.
class CommonDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cancelledOpenOnNewInstance();
    void chosenFile_data();
    void chosenFile();
    void multipleFiles();
    void cancelKeepsEarlierResults();
    void extensionSetter_data();
    void extensionSetter();
    void filterByIndex();
    void saveIsSingleChoiceAndAsksBeforeOverwrite();
    void presetNameWithFolderAndPattern();
    void colourCancelledReturnsCurrent();
    void longNameIgnored();
};

void CommonDialogTest::cancelledOpenOnNewInstance()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    QVERIFY(!D.ShowOpen());
    QCOMPARE(D.FileName(), QString());
    // A cancelled dialog is logged too, so one entry shows that the request did reach the prompts.
    QCOMPARE(P.Log.size(), size_t(1));
}

void CommonDialogTest::chosenFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("extension");
    QTest::newRow("in a folder") << "/data/prog.txt"
                                 << "prog.txt"
                                 << "/data"
                                 << "txt";
    // Cutting "/prog.txt" before its last slash would leave an empty folder; the root has to come
    // back as "/".
    QTest::newRow("in the root") << "/prog.txt"
                                 << "prog.txt"
                                 << "/"
                                 << "txt";
    // The extension is what follows the last dot, in the case it was chosen in; SetExtension, by
    // contrast, stores lower case.
    QTest::newRow("two dots") << "/a/b.old.TXT"
                              << "b.old.TXT"
                              << "/a"
                              << "TXT";
    QTest::newRow("no extension") << "/a/Makefile"
                                  << "Makefile"
                                  << "/a"
                                  << "";
}

void CommonDialogTest::chosenFile()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, directory);
    QFETCH(QString, extension);
    RecordingPrompts P;
    // One inner list is the answer to one dialog, so a single path in it is a single choice.
    P.FileAnswers.push_back({path});
    clsCommonDialog D(P);
    QVERIFY(D.ShowOpen());
    QCOMPARE(D.FileName(), path);
    QCOMPARE(D.FileTitle(), title);
    QCOMPARE(D.Directory(), directory);
    QCOMPARE(D.Extension(), extension);
    QCOMPARE(D.FileNames(), QStringList{path});
    QCOMPARE(D.FileTitles(), QStringList{title});
}

void CommonDialogTest::multipleFiles()
{
    RecordingPrompts P;
    P.FileAnswers.push_back({"/data/a.txt", "/data/b.txt"});
    clsCommonDialog D(P);
    D.SetAllowMultiSelect(true);
    QVERIFY(D.ShowOpen());
    QVERIFY(P.Log.back().File.AllowMultiSelect);
    // With two files chosen there is no single name to return: FileName is empty and callers have
    // to read FileNames.
    QCOMPARE(D.FileName(), QString());
    QCOMPARE(D.FileNames(), (QStringList{"/data/a.txt", "/data/b.txt"}));
    QCOMPARE(D.FileTitles(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(D.Directory(), QStringLiteral("/data"));
}

void CommonDialogTest::cancelKeepsEarlierResults()
{
    RecordingPrompts P;
    P.FileAnswers.push_back({"/x/one.txt"});
    clsCommonDialog D(P);
    QVERIFY(D.ShowOpen());
    // The first call used up the one queued answer, so this one is cancelled.
    QVERIFY(!D.ShowOpen());
    QCOMPARE(D.FileName(), QStringLiteral("/x/one.txt"));
    // The next dialog of the same instance starts from the last choice.
    QCOMPARE(P.Log.back().File.Directory, QStringLiteral("/x"));
    QCOMPARE(P.Log.back().File.FileName, QStringLiteral("one.txt"));
}

void CommonDialogTest::extensionSetter_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::newRow("dot and capitals") << ".TXT"
                                      << "txt";
    QTest::newRow("cut to three") << "jpeg"
                                  << "jpe";
    // Dots go before the cut to three: "o.b.j" becomes "obj", while cutting first would leave
    // "o.b".
    QTest::newRow("dots inside") << "o.b.j"
                                 << "obj";
}

void CommonDialogTest::extensionSetter()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    RecordingPrompts P;
    clsCommonDialog D(P);
    D.SetExtension(given);
    QCOMPARE(D.DefaultExtension(), stored);
}

void CommonDialogTest::filterByIndex()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    D.SetFilter(QStringLiteral("A|*.a|B|*.b"));
    // Setting the filter selects no entry, so Filter is empty until an index is given.
    QCOMPARE(D.Filter(), QString());
    // The index counts description and pattern pairs from 1, so 2 is "B|*.b" and not the second
    // piece of the text.
    D.SetFilterIndex(2);
    QCOMPARE(D.Filter(), QStringLiteral("B|*.b"));
    D.SetFilter(QStringList{"C", "*.c"});
    D.SetFilterIndex(1);
    QCOMPARE(D.Filter(), QStringLiteral("C|*.c"));
}

void CommonDialogTest::saveIsSingleChoiceAndAsksBeforeOverwrite()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    // Switched on beforehand to show that ShowSave does not pass it on.
    D.SetAllowMultiSelect(true);
    QVERIFY(!D.ShowSave());
    const FileDialogSetup& S = P.Log.back().File;
    QVERIFY(!S.IsOpen);
    QVERIFY(!S.AllowMultiSelect);
    QVERIFY(S.OverwritePrompt);
    QVERIFY(S.PathMustExist);
    QCOMPARE(D.Flags() & 0x200u, 0u);
}

void CommonDialogTest::presetNameWithFolderAndPattern()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    // The folder becomes the starting directory, but "*.txt" is a pattern and must not be offered
    // as a file name.
    D.SetFileName(QStringLiteral("/src/*.txt"));
    D.ShowSave();
    QCOMPARE(P.Log.back().File.Directory, QStringLiteral("/src"));
    QCOMPARE(P.Log.back().File.FileName, QString());
}

void CommonDialogTest::colourCancelledReturnsCurrent()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    QCOMPARE(D.ChooseAColor(0x123456u), 0x123456u);
    P.ColourAnswers.push_back(0xFF0000u);
    QCOMPARE(D.ChooseAColor(0x123456u), 0xFF0000u);
}

void CommonDialogTest::longNameIgnored()
{
    RecordingPrompts P;
    clsCommonDialog D(P);
    D.SetFileName(QStringLiteral("short"));
    // A name of 261 characters is dropped whole rather than cut, so the earlier preset survives.
    D.SetFileName(QString(261, u'a'));
    D.ShowOpen();
    QCOMPARE(P.Log.back().File.FileName, QStringLiteral("short"));
    // The preset goes to the dialog but is no result: after a cancel FileName is still empty.
    QCOMPARE(D.FileName(), QString());
}

QTEST_APPLESS_MAIN(CommonDialogTest)
#include "CommonDialog_test.moc"
