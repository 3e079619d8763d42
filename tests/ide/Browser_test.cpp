// The built-in browser: the Help menu and F1 open the help page beside the program (setting
// 30's default) in a new browser window; the caption shows "Working..." and then the page's
// title; Back, Forward, Home, Stop and the address box with its list move through the pages, and
// the address box always shows where the browser is. Offscreen pages draw no pixels, so the
// checks read titles, addresses and the history.
#include "ide/IdeSettings.h"
#include "ide/frmBrowser.h"
#include "ide/frmMain.h"
#include "support/IdeFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QToolBar>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {

// An upper limit only: each wait ends as soon as its condition holds.
constexpr int kLoadTimeoutMs = 30000;

// The base is built first, so Context exists when Main is made from it. Main is ready before the
// constructor body uses it, and it is destroyed before the base, so the context outlives the
// window.
struct BrowserFixture : IdeFixture {
    BrowserFixture()
    {
        // The link stands at the top, where a mouse click reaches it without scrolling. The tall
        // block pushes the "loops" heading far down the page, so going to that anchor is a real
        // jump.
        WriteFile(QStringLiteral("QarnCodeHelp.htm"),
                  "<html><head><title>QarnCode Help</title></head><body>"
                  "<h1 id=\"top\">Help</h1><a id=\"go\" href=\"second.htm\">Second page</a>"
                  "<div style=\"height:4000px\"></div><h2 id=\"loops\">Loops</h2></body></html>");
        WriteFile(QStringLiteral("second.htm"),
                  "<html><head><title>Second Page</title></head><body>"
                  "<a href=\"QarnCodeHelp.htm#loops\">Loops</a></body></html>");
        frmBrowser::ConnectTo(Main, Context);
        Main.show();
    }
    // Takes the last browser found below the MDI area, or null when there is none. The search has
    // to be recursive, since the area keeps its windows under its viewport and not as direct
    // children.
    frmBrowser* Newest() const
    {
        const auto All = Main.MdiArea()->findChildren<frmBrowser*>();
        return All.isEmpty() ? nullptr : All.last();
    }
    QString HelpPage() const { return Path(QStringLiteral("QarnCodeHelp.htm")); }

    frmMain Main{Context};
};

QString Title(frmBrowser* B)
{
    return B->windowTitle();
}
// Waits until the page of that title has loaded.
bool Loaded(frmBrowser* B, const QString& Title)
{
    // Both conditions are needed, as a title can arrive while the page still loads. The wait
    // returns at once when the title already matches and nothing is loading, so it proves a
    // navigation only if the page before had another title.
    return QTest::qWaitFor([&] { return B->windowTitle() == Title && !B->Busy(); }, kLoadTimeoutMs);
}
// Clicks the link of that id with the mouse, as a user does (a click made by a script does not
// count as the user's, and the engine's Back then passes over the page).
void ClickLink(QWebEngineView* View, const QString& Id)
{
    // The script's answer comes later, through the event loop, and the callback writes to these
    // locals by reference. The function must therefore not go on, or return normally, before Done
    // is set.
    QPoint Centre;
    bool Done = false;
    View->page()->runJavaScript(
        QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                       "return [r.left+r.width/2, r.top+r.height/2];})()")
            .arg(Id),
        [&](const QVariant& Result) {
            const QVariantList P = Result.toList();
            if (P.size() == 2) Centre = QPoint(P[0].toInt(), P[1].toInt());
            Done = true;
        });
    QVERIFY(QTest::qWaitFor([&] { return Done; }, kLoadTimeoutMs));
    // The web view draws its page in an inner widget, which is its focus proxy. Mouse events sent
    // to the view itself would not reach the page.
    QWidget* Surface = View->focusProxy() ? View->focusProxy() : View;
    QTest::mouseClick(Surface, Qt::LeftButton, {}, Centre);
}
QString Shown(frmBrowser* B)
{
    return B->cboAddress()->currentText();
}

}  // namespace

class BrowserTest : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void helpMenuOpensTheHelpPageBesideTheProgram();
    void f1OpensTheHelpPage();
    void buttonsWalkTheHistory();
    void theAddressBoxGoesWhereItShows();
    void searchForHelpGoesToTheTopic();
    void aMissingHelpPageIsShownAsNotLoaded();
    void everyWebCommandOpensAnotherWindow();
};

void BrowserTest::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("file") << "/opt/q/QarnCodeHelp.htm"
                          << QUrl::fromLocalFile(QStringLiteral("/opt/q/QarnCodeHelp.htm"));
    // The anchor is set separately because fromLocalFile takes a "#" as part of the file name and
    // would encode it.
    QUrl Anchored = QUrl::fromLocalFile(QStringLiteral("/opt/q/QarnCodeHelp.htm"));
    Anchored.setFragment(QStringLiteral("loops"));
    QTest::newRow("file with anchor") << "/opt/q/QarnCodeHelp.htm#loops" << Anchored;
    QTest::newRow("blank in path")
        << "/opt/my docs/a.htm" << QUrl::fromLocalFile(QStringLiteral("/opt/my docs/a.htm"));
    QTest::newRow("host name") << "www.velmora.com"
                               << QUrl(QStringLiteral("http://www.velmora.com"));
    QTest::newRow("web address") << "https://www.velmora.com/forums/index.php"
                                 << QUrl(
                                        QStringLiteral("https://www.velmora.com/forums/index.php"));
}

void BrowserTest::addresses()
{
    QFETCH(QString, address);
    QFETCH(QUrl, url);
    QCOMPARE(frmBrowser::AddressToUrl(address), url);
    if (address.startsWith(u'/') || address.startsWith(QStringLiteral("https")))
        QCOMPARE(frmBrowser::UrlToAddress(url), address);
}

void BrowserTest::helpMenuOpensTheHelpPageBesideTheProgram()
{
    BrowserFixture F;
    F.Main.MenuItem(QStringLiteral("Menu_Help_Help"))->trigger();
    frmBrowser* B = F.Newest();
    QVERIFY(B);
    QVERIFY(F.Main.MdiArea()->subWindowList().contains(B));
    // No events run between opening the window and the wait for the page, so the checks up to
    // there see the state that opening leaves behind, and the spy catches the captions that change
    // once events run.
    QSignalSpy Captions(B, &QWidget::windowTitleChanged);
    QCOMPARE(B->StartingAddress(), F.HelpPage());
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgHelpFile), F.HelpPage());
    QCOMPARE(Shown(B), F.HelpPage());
    QCOMPARE(B->cboAddress()->count(), 1);
    QCOMPARE(B->cboAddress()->itemText(0), F.HelpPage());
    QVERIFY(B->Busy());
    QVERIFY(B->timTimer()->isActive());
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    QVERIFY(!Captions.isEmpty());
    QCOMPARE(Captions.first().first().toString(), QStringLiteral("Working..."));
    // The timer may run on a little after the load ends, so its stop is waited for separately.
    QTRY_VERIFY(!B->timTimer()->isActive());
    QCOMPARE(B->brwWebBrowser()->url(), QUrl::fromLocalFile(F.HelpPage()));
    // The toolbar's buttons, in order.
    QStringList Keys;
    // The object name is the key that tbToolBar_ButtonClick takes. Listing all actions also shows
    // that the bar holds no others, as a separator would add an entry of its own.
    for (QAction* A : B->tbToolBar()->actions()) Keys << A->objectName() + u'=' + A->toolTip();
    QCOMPARE(Keys, (QStringList{"Back=Back", "Forward=Forward", "Stop=Stop", "Refresh=Refresh",
                                "Home=Home", "Search=Search"}));
}

void BrowserTest::f1OpensTheHelpPage()
{
    BrowserFixture F;
    F.Main.activateWindow();
    // A shortcut is matched only in the active window, so the key must not be sent earlier.
    QVERIFY(QTest::qWaitForWindowActive(&F.Main));
    QTest::keyClick(&F.Main, Qt::Key_F1);
    frmBrowser* B = F.Newest();
    QVERIFY(B);
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
}

void BrowserTest::buttonsWalkTheHistory()
{
    BrowserFixture F;
    F.Main.Menu_Help_Help_Click();
    frmBrowser* B = F.Newest();
    QWebEngineView* View = B->brwWebBrowser();
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    // A real mouse click, so that Back below stops at the help page.
    ClickLink(View, QStringLiteral("go"));
    QVERIFY(Loaded(B, QStringLiteral("Second Page")));
    QCOMPARE(Shown(B), F.Path(QStringLiteral("second.htm")));
    QCOMPARE(View->history()->count(), 2);
    QCOMPARE(B->cboAddress()->count(), 1);  // the list holds the starting addresses only

    B->tbToolBar_ButtonClick(QStringLiteral("Back"));
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    QCOMPARE(Shown(B), F.HelpPage());
    B->tbToolBar_ButtonClick(QStringLiteral("Forward"));
    QVERIFY(Loaded(B, QStringLiteral("Second Page")));
    QCOMPARE(Shown(B), F.Path(QStringLiteral("second.htm")));

    // A key in another letter case only starts the busy indicator.
    QTRY_VERIFY(!B->timTimer()->isActive());
    // The timer was seen stopped just before, so its running now can only come from this call. The
    // title and the history index checked afterwards show that no page was left.
    B->tbToolBar_ButtonClick(QStringLiteral("back"));
    QVERIFY(B->timTimer()->isActive());
    QTRY_VERIFY(!B->timTimer()->isActive());
    QCOMPARE(Title(B), QStringLiteral("Second Page"));
    QCOMPARE(View->history()->currentItemIndex(), 1);

    B->tbToolBar_ButtonClick(QStringLiteral("Home"));
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    QCOMPARE(Shown(B), F.HelpPage());
    // Home is a new visit and not a step back: the history now holds help, second and help again.
    QCOMPARE(View->history()->count(), 3);

    B->tbToolBar_ButtonClick(QStringLiteral("Refresh"));
    QVERIFY(B->timTimer()->isActive());
    // No events run between Refresh and Stop, so the reload is cut off at its start, and the timer
    // must stop within the call itself.
    B->tbToolBar_ButtonClick(QStringLiteral("Stop"));
    QVERIFY(!B->timTimer()->isActive());
    QCOMPARE(Title(B), QStringLiteral("QarnCode Help"));
}

void BrowserTest::theAddressBoxGoesWhereItShows()
{
    BrowserFixture F;
    F.Main.Menu_Help_Help_Click();
    frmBrowser* B = F.Newest();
    QWebEngineView* View = B->brwWebBrowser();
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    // Enter in the address box loads the typed address; it does not join the list.
    QLineEdit* Edit = B->cboAddress()->lineEdit();
    Edit->setFocus();
    // Selecting everything makes the typed address replace the old one instead of being inserted
    // into it.
    Edit->selectAll();
    QTest::keyClicks(Edit, F.Path(QStringLiteral("second.htm")));
    QTest::keyClick(Edit, Qt::Key_Return);
    QVERIFY(Loaded(B, QStringLiteral("Second Page")));
    QCOMPARE(B->cboAddress()->count(), 1);
    // An anchor typed after the page.
    Edit->setText(F.HelpPage() + QStringLiteral("#loops"));
    // 13 is the character code of Enter; the handler is called directly, without a key event.
    B->cboAddress_KeyPress(13);
    QTRY_COMPARE_WITH_TIMEOUT(View->url().fragment(), QStringLiteral("loops"), kLoadTimeoutMs);
    QCOMPARE(Shown(B), F.HelpPage() + QStringLiteral("#loops"));
    // The address changes before the page has finished, so title and idle state are waited for as
    // well.
    QVERIFY(Loaded(B, QStringLiteral("QarnCode Help")));
    // A pick from the list goes to that address, and the box shows it.
    View->page()->runJavaScript(QStringLiteral("document.getElementById('go').click();"));
    // A click made by a script is enough here, because this test never uses Back.
    QVERIFY(Loaded(B, QStringLiteral("Second Page")));
    B->cboAddress()->setCurrentIndex(0);
    // Setting the index in code does not emit activated, which the combo box sends only for a
    // user's choice, so the pick is completed by hand.
    emit B->cboAddress()->activated(0);
    QTRY_COMPARE_WITH_TIMEOUT(View->url(), QUrl::fromLocalFile(F.HelpPage()), kLoadTimeoutMs);
    QCOMPARE(Shown(B), F.HelpPage());
}

void BrowserTest::searchForHelpGoesToTheTopic()
{
    BrowserFixture F;
    SetConfigText(F.Core.Store, F.HelpPage(), ide::cfgHelpFile);
    // B lives on the stack but has a parent. Being declared after F, it is destroyed first and
    // leaves the parent, which would otherwise try to delete it.
    frmBrowser B(F.Context, F.Main.MdiArea());
    B.show();
    B.SearchForHelp(QStringLiteral("loops"));
    const QString Address = F.HelpPage() + QStringLiteral("#loops");
    // The box shows the full address at once, before the page has loaded.
    QCOMPARE(Shown(&B), Address);
    QCOMPARE(B.cboAddress()->itemText(0), Address);
    QCOMPARE(B.SearchForText(), QStringLiteral("Searching for: loops"));
    QTRY_COMPARE_WITH_TIMEOUT(B.brwWebBrowser()->url().fragment(), QStringLiteral("loops"),
                              kLoadTimeoutMs);
    QVERIFY(Loaded(&B, QStringLiteral("QarnCode Help")));
    QCOMPARE(Shown(&B), Address);
}

void BrowserTest::aMissingHelpPageIsShownAsNotLoaded()
{
    BrowserFixture F;
    // The fixture's constructor has already written the page, so it is removed here, before the
    // first load.
    QFile::remove(F.HelpPage());
    F.Main.Menu_Help_Help_Click();
    frmBrowser* B = F.Newest();
    // The load ends through the event loop, so a spy attached after the click still sees the
    // signal.
    QSignalSpy Finished(B->brwWebBrowser(), &QWebEngineView::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!Finished.isEmpty(), kLoadTimeoutMs);
    QCOMPARE(Finished.first().first().toBool(), false);
    QTRY_VERIFY(!B->timTimer()->isActive());
    // A failed load must not leave the busy caption standing.
    QVERIFY(Title(B) != QStringLiteral("Working..."));
    QVERIFY(B->isVisible());
    QCOMPARE(Shown(B), F.HelpPage());
    // The failure is shown in the window alone, with no message box.
    QVERIFY(F.Prompts.Log.empty());
}

void BrowserTest::everyWebCommandOpensAnotherWindow()
{
    BrowserFixture F;
    F.Main.Menu_Help_Help_Click();
    F.Main.Menu_Help_Help_Click();
    QCOMPARE(F.Main.MdiArea()->findChildren<frmBrowser*>().size(), 2);
    // A local page stands in for the site, so the test needs no network.
    SetConfigText(F.Core.Store, F.Path(QStringLiteral("second.htm")), ide::cfgVelmoraSite);
    F.Main.Menu_Help_Velmora_Click();
    QCOMPARE(F.Main.MdiArea()->findChildren<frmBrowser*>().size(), 3);
    frmBrowser* B = F.Newest();
    QCOMPARE(B->StartingAddress(), F.Path(QStringLiteral("second.htm")));
    QVERIFY(Loaded(B, QStringLiteral("Second Page")));
    // A closed browser window is gone; the others stay.
    B->close();
    // The closed window may be deleted only when events run, hence the wait.
    QTRY_COMPARE(F.Main.MdiArea()->findChildren<frmBrowser*>().size(), 2);
}

// Written out instead of using QTEST_MAIN, because Qt WebEngine needs some of its setup done
// before the application object exists.
int main(int argc, char** argv)
{
    frmBrowser::PrepareEngine();
    QApplication App(argc, argv);
    BrowserTest Test;
    // The result is the exit code: zero when no test failed.
    return QTest::qExec(&Test, argc, argv);
}

#include "Browser_test.moc"
