// Find and replace: the find window's captions, options and clipboard, and the main window's
// searches in the current source and over all open sources (whole word, match case, replace,
// the restart after the end of a file and after the last tab, Find Next).
#include "ide/frmFind.h"
#include "ide/frmMain.h"
#include "support/IdeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {

// Drives the find window and the main window together and compares where the selection lands after
// each press. A test fills editors through NewSource, opens the window through OpenFind, presses
// buttons, and reads the place back with Hit as "tab:position". The two texts here are the end
// messages for one file and for all open files, compared word for word with what the prompts
// recorded. The main window keeps the place of a search between presses, so the order of presses
// within a test matters.
const QString kEndOfFile = QStringLiteral("End of File. Search again to restart");
const QString kAllSearched = QStringLiteral("Searched all open files. Search again to restart");

// The base class is built before Main and destroyed after it, so the Context that Main is given
// stays valid for the window's whole life.
struct FindFixture : IdeFixture {
    frmMain Main{Context};

    // Inserting leaves the cursor behind the new text, so it is put back to 0 to give the tests a
    // known start. The new editor becomes the current one, and the last one made is therefore
    // current when a search begins.
    frmSource* NewSource(const QString& Text)
    {
        Main.Menu_File_NewSource_Click();
        frmSource* Editor = Main.mfrmCurrentSource;
        Editor->rtfSource()->insertPlainText(Text);
        Editor->rtfSource()->SetSelStart(0);
        return Editor;
    }
    // The clipboard must be filled before the menu command, because the find window takes its
    // first search text from there. The result is null if no find window came up.
    frmFind* OpenFind(const QString& Text)
    {
        QApplication::clipboard()->setText(Text);
        Main.Menu_Edit_Find_Click();
        return qobject_cast<frmFind*>(Main.mfrmFind.data());
    }
    // Where the current editor's selection stands after a press, as "tab:position".
    QString Hit() const
    {
        const frmSource* E = Main.mfrmCurrentSource;
        if (!E) return QStringLiteral("none");
        // Tabs count from 1 and positions from 0. A position of -1 means that nothing is selected,
        // so "1:4" is a hit at character 4 of the first tab and "1:-1" is a press without a hit.
        return QStringLiteral("%1:%2")
            .arg(Main.GetFileTabIndex(E->FileTitle()))
            .arg(E->rtfSource()->SelLength() ? E->rtfSource()->SelStart() : -1);
    }
};

}  // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void findOpensWithTheClipboardText();
    void findNeedsASourceEditor();
    void theFindButtonPutsTheTextOnTheClipboardAndBecomesFindNext();
    void oneFileFindsEachOccurrenceThenRestartsAfterTheEnd();
    void optionsFilterTheHits_data();
    void optionsFilterTheHits();
    void editingTheTextStartsAgainAtTheTop();
    void allOpenSourcesWalksTheTabsAndStartsAgain();
    void replaceReplacesTheSelectionAndFindsTheNext();
    void replaceWithMatchCaseComparesTheCase();
    void replacingEveryOccurrenceInAllOpenSources();
    void findNextRepeatsTheLastSearchQuietly();
    void findNextOverAllFilesKeepsItsOwnPlace();
    void onlyTheNewestFindWindowIsFollowed();
};

void FindReplaceTest::findOpensWithTheClipboardText()
{
    FindFixture F;
    F.NewSource(QStringLiteral("x"));
    frmFind* Find = F.OpenFind(QStringLiteral("ABC"));
    QVERIFY(Find);
    QCOMPARE(Find->windowTitle(), QStringLiteral("Find / Replace"));
    QCOMPARE(Find->TxtToFind()->text(), QStringLiteral("ABC"));
    QCOMPARE(Find->BtnFind()->text(), QStringLiteral("Find"));
    QVERIFY(Find->OptionCurrent()->isChecked());
    QVERIFY(!Find->OptionOpenSource()->isChecked());
    QVERIFY(!Find->CheckMatchCase()->isChecked());
    QVERIFY(!Find->CheckWholeWord()->isChecked());
    QVERIFY(Find->isVisible());
    // Ctrl+H opens a find window the same way.
    F.Main.MenuItem(QStringLiteral("Menu_Edit_Replace"))->trigger();
    // The menu command makes a new window and does not reuse the open one, and mfrmFind moves on
    // to the new one.
    QVERIFY(F.Main.mfrmFind.data() != Find);
}

void FindReplaceTest::findNeedsASourceEditor()
{
    FindFixture F;
    // With no source open both commands must do nothing at all: no window, and not even a message
    // in the log.
    F.Main.Menu_Edit_Find_Click();
    F.Main.Menu_Edit_FindNext_Click();
    QVERIFY(!F.Main.mfrmFind);
    QVERIFY(F.Prompts.Log.empty());
}

void FindReplaceTest::theFindButtonPutsTheTextOnTheClipboardAndBecomesFindNext()
{
    FindFixture F;
    F.NewSource(QStringLiteral("alpha beta"));
    frmFind* Find = F.OpenFind(QStringLiteral("old"));
    Find->TxtToFind()->setText(QStringLiteral("beta"));
    Find->CheckMatchCase()->setChecked(true);
    Find->CheckWholeWord()->setChecked(true);
    QSignalSpy Spy(Find, &frmFind::FindText);
    // The clipboard is overwritten first, so finding "beta" there afterwards can only come from
    // the button. The same is done again before the Replace press.
    QApplication::clipboard()->setText(QStringLiteral("other"));
    Find->BtnFind()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("beta"));
    QCOMPARE(Spy.size(), 1);
    QCOMPARE(Spy[0][2].toBool(), false);  // the first search after a change
    QCOMPARE(Spy[0][3].toInt(), 6);       // match case and whole word
    QCOMPARE(Find->BtnFind()->text(), QStringLiteral("Find Next"));
    Find->BtnFind()->click();
    // Nothing was changed between the two presses, so the second one is sent as a repeat.
    QCOMPARE(Spy[1][2].toBool(), true);
    QApplication::clipboard()->setText(QStringLiteral("other"));
    Find->BtnReplace()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("beta"));
}

void FindReplaceTest::oneFileFindsEachOccurrenceThenRestartsAfterTheEnd()
{
    FindFixture F;
    F.NewSource(QStringLiteral("one ABC two abc three"));
    frmFind* Find = F.OpenFind(QStringLiteral("abc"));
    QStringList Hits;
    // With Match Case off both spellings count: "ABC" stands at 4 and "abc" at 12. Four presses
    // are needed to see the two hits, the end and the restart.
    for (int i = 0; i < 4; ++i) {
        Find->BtnFind_Click();
        Hits << F.Hit();
    }
    QCOMPARE(Hits, (QStringList{"1:4", "1:12", "1:-1", "1:4"}));
    // The third press found nothing and said so; the fourth started again at the top.
    QCOMPARE(F.Prompts.Messages(), QStringList{kEndOfFile});
}

void FindReplaceTest::optionsFilterTheHits_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("hits");
    // The text is "Abc abcd abc ABC", with candidates at 0, 4, 9 and 13. Whole word drops 4, which
    // is the start of "abcd"; match case drops 0 and 13; only 9 passes both.
    QTest::newRow("neither") << false << false << QStringList{"1:0", "1:4", "1:9", "1:13"};
    QTest::newRow("whole word") << false << true << QStringList{"1:0", "1:9", "1:13"};
    QTest::newRow("match case") << true << false << QStringList{"1:4", "1:9"};
    QTest::newRow("both") << true << true << QStringList{"1:9"};
}

void FindReplaceTest::optionsFilterTheHits()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, hits);
    FindFixture F;
    F.NewSource(QStringLiteral("Abc abcd abc ABC"));
    frmFind* Find = F.OpenFind(QStringLiteral("abc"));
    Find->CheckMatchCase()->setChecked(matchCase);
    Find->CheckWholeWord()->setChecked(wholeWord);
    QStringList Found;
    // The end message stops the loop, and the press that raised it is not recorded, as it has no
    // hit.
    while (F.Prompts.Messages().isEmpty()) {
        Find->BtnFind_Click();
        if (F.Prompts.Messages().isEmpty()) Found << F.Hit();
        // The text holds four candidates at most, so a fifth hit means the search went round
        // without its message. The check then ends the test instead of letting it loop for ever.
        QVERIFY(Found.size() <= 4);
    }
    QCOMPARE(Found, hits);
}

void FindReplaceTest::editingTheTextStartsAgainAtTheTop()
{
    FindFixture F;
    F.NewSource(QStringLiteral("ab ab ab"));
    frmFind* Find = F.OpenFind(QStringLiteral("ab"));
    Find->BtnFind_Click();
    Find->BtnFind_Click();
    // The second "ab" starts at 3. After the text is changed to "b" the next hit must be at 1,
    // inside the first "ab"; a search going on from here would land further down.
    QCOMPARE(F.Hit(), QStringLiteral("1:3"));
    Find->TxtToFind()->setText(QStringLiteral("b"));
    QCOMPARE(Find->BtnFind()->text(), QStringLiteral("Find"));
    Find->BtnFind_Click();
    QCOMPARE(F.Hit(), QStringLiteral("1:1"));
}

void FindReplaceTest::allOpenSourcesWalksTheTabsAndStartsAgain()
{
    FindFixture F;
    // The first tab has no match on purpose: the walk has to pass it without a message and without
    // counting it as a press.
    F.NewSource(QStringLiteral("nothing here"));
    F.NewSource(QStringLiteral("key and key"));
    F.NewSource(QStringLiteral("a key"));
    frmFind* Find = F.OpenFind(QStringLiteral("key"));
    Find->OptionOpenSource()->setChecked(true);
    QStringList Hits;
    for (int i = 0; i < 5; ++i) {
        Find->BtnFind_Click();
        Hits << F.Hit();
    }
    // After the last tab the message; the next press starts at tab 1 again (tab 2 has the hit).
    QCOMPARE(Hits, (QStringList{"2:0", "2:8", "3:2", "3:-1", "2:0"}));
    // Five presses give one message, from the fourth press. That press leaves tab 3 current with
    // nothing selected, which is the "3:-1" above.
    QCOMPARE(F.Prompts.Messages(), QStringList{kAllSearched});
    // A changed text starts at the first tab, from the start of its text.
    Find->TxtToFind()->setText(QStringLiteral("and"));
    // The last hit was at 0 in tab 2, and "and" is found at 4 in the same tab after tab 1 has been
    // passed again.
    Find->BtnFind_Click();
    QCOMPARE(F.Hit(), QStringLiteral("2:4"));
}

void FindReplaceTest::replaceReplacesTheSelectionAndFindsTheNext()
{
    FindFixture F;
    frmSource* E = F.NewSource(QStringLiteral("cat dog cat"));
    frmFind* Find = F.OpenFind(QStringLiteral("cat"));
    Find->txtToReplace()->setText(QStringLiteral("cow"));
    // Nothing matching is selected: the first press only finds.
    Find->BtnReplace_Click();
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("cat dog cat"));
    QCOMPARE(F.Hit(), QStringLiteral("1:0"));
    // A press first replaces the selection if it matches and then searches on. Here the "cat" at 0
    // becomes "cow", and the selection moves to the one at 8.
    Find->BtnReplace_Click();
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("cow dog cat"));
    QCOMPARE(F.Hit(), QStringLiteral("1:8"));
    QVERIFY(E->SourceChanged());
    // The last "cat" is still replaced, although the search that follows finds nothing and reports
    // the end of the file.
    Find->BtnReplace_Click();
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("cow dog cow"));
    QCOMPARE(F.Prompts.Messages(), QStringList{kEndOfFile});
}

void FindReplaceTest::replaceWithMatchCaseComparesTheCase()
{
    FindFixture F;
    frmSource* E = F.NewSource(QStringLiteral("abc ABC"));
    // The selection is made before the window opens, so the first Replace press meets a selected
    // word that matches apart from its case.
    E->rtfSource()->SetSelStart(0);
    E->rtfSource()->SetSelLength(3);  // "abc" selected
    frmFind* Find = F.OpenFind(QStringLiteral("ABC"));
    Find->CheckMatchCase()->setChecked(true);
    Find->txtToReplace()->setText(QStringLiteral("X"));
    Find->BtnReplace_Click();
    // With Match Case on, "abc" is not "ABC": the text stays as it was and the press only moves on
    // to the real match at 4.
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("abc ABC"));
    QCOMPARE(F.Hit(), QStringLiteral("1:4"));
    Find->BtnReplace_Click();
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("abc X"));
    // Without Match Case the selection matches in any case.
    QVERIFY(E->ReplaceIfSelected(QStringLiteral("x"), QStringLiteral("Y")) == false);
    // The text is now "abc X". Selecting its first three characters and asking for "ABC" without
    // Match Case must replace them, which gives "Y X".
    E->rtfSource()->SetSelStart(0);
    E->rtfSource()->SetSelLength(3);
    QVERIFY(E->ReplaceIfSelected(QStringLiteral("ABC"), QStringLiteral("Y")));
    QCOMPARE(E->rtfSource()->Text(), QStringLiteral("Y X"));
}

void FindReplaceTest::replacingEveryOccurrenceInAllOpenSources()
{
    FindFixture F;
    frmSource* A = F.NewSource(QStringLiteral("x foo"));
    frmSource* B = F.NewSource(QStringLiteral("foo foo"));
    frmFind* Find = F.OpenFind(QStringLiteral("foo"));
    Find->OptionOpenSource()->setChecked(true);
    Find->txtToReplace()->setText(QStringLiteral("bar"));
    // Four presses are just enough: the first only finds the "foo" in the first source, the next
    // two replace one and find another, and the fourth replaces the last and raises the message.
    // The limit keeps a search that never ends from hanging the test.
    for (int i = 0; i < 4 && F.Prompts.Messages().isEmpty(); ++i) Find->BtnReplace_Click();
    QCOMPARE(A->rtfSource()->Text(), QStringLiteral("x bar"));
    QCOMPARE(B->rtfSource()->Text(), QStringLiteral("bar bar"));
    QCOMPARE(F.Prompts.Messages(), QStringList{kAllSearched});
}

void FindReplaceTest::findNextRepeatsTheLastSearchQuietly()
{
    FindFixture F;
    F.NewSource(QStringLiteral("go go go"));
    frmFind* Find = F.OpenFind(QStringLiteral("go"));
    Find->BtnFind_Click();
    // Find must not be used after this line, since the window goes away once closed. The wait
    // below is there because that happens while events are processed, not necessarily inside
    // close().
    Find->close();  // Find Next works without a find window
    QTRY_VERIFY(!F.Main.mfrmFind);
    F.Main.MenuItem(QStringLiteral("Menu_Edit_FindNext"))->trigger();
    QCOMPARE(F.Hit(), QStringLiteral("1:3"));
    F.Main.Menu_Edit_FindNext_Click();
    // The hits in "go go go" are at 0, 3 and 6. The first came from the button, so Find Next
    // carries on from the button's search with the same text.
    QCOMPARE(F.Hit(), QStringLiteral("1:6"));
    F.Main.Menu_Edit_FindNext_Click();  // past the last one: nothing, and no message
    QCOMPARE(F.Hit(), QStringLiteral("1:-1"));
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void FindReplaceTest::findNextOverAllFilesKeepsItsOwnPlace()
{
    FindFixture F;
    F.NewSource(QStringLiteral("zz"));
    F.NewSource(QStringLiteral("zz"));
    frmFind* Find = F.OpenFind(QStringLiteral("zz"));
    Find->OptionOpenSource()->setChecked(true);
    // The button's own walk stops at its first hit, in tab 1. The Find Next calls below do not
    // continue that walk, although they use its text and its choice of all files.
    Find->BtnFind_Click();
    QCOMPARE(F.Hit(), QStringLiteral("1:0"));
    QStringList Hits;
    for (int i = 0; i < 3; ++i) {
        F.Main.Menu_Edit_FindNext_Click();
        Hits << F.Hit();
    }
    // Find Next's walk starts at tab 1 on its own, past tab 1's selected hit; after the last
    // tab it starts again at tab 1 from the start of its text.
    QCOMPARE(Hits, (QStringList{"2:0", "2:-1", "1:0"}));
    // The button press had a hit, so the message comes from the second Find Next. Over all open
    // files Find Next does report the end, unlike in a single file.
    QCOMPARE(F.Prompts.Messages(), QStringList{kAllSearched});
}

void FindReplaceTest::onlyTheNewestFindWindowIsFollowed()
{
    FindFixture F;
    F.NewSource(QStringLiteral("aa bb"));
    frmFind* First = F.OpenFind(QStringLiteral("aa"));
    frmFind* Second = F.OpenFind(QStringLiteral("bb"));
    QVERIFY(First != Second);
    // The first window is still there and can be pressed, but its search must no longer reach the
    // main window, so nothing gets selected. The second window's "bb" is then found at 3.
    First->BtnFind_Click();
    QCOMPARE(F.Hit(), QStringLiteral("1:-1"));
    Second->BtnFind_Click();
    QCOMPARE(F.Hit(), QStringLiteral("1:3"));
}

QTEST_MAIN(FindReplaceTest)
#include "FindReplace_test.moc"
