// Program start: the order of the start-up steps, the command-line case, and the splash window
// handing over to the main window; plus the printed page layout of a source file.
#include "ide/CoreBridge.h"
#include "ide/MainEntryPoint.h"
#include "ide/SettingsStoreAdapter.h"
#include "ide/SourcePrinter.h"
#include "ide/settings/colConfig.h"
#include "support/IdeFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTextBlock>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
bool SplashVisible()
{
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->objectName() == QStringLiteral("frmSplash") && W->isVisible()) return true;
    return false;
}

// Answers the real message boxes of a start-up: it notes each box as it appears (its text and
// the window that owns it) and presses OK once the box has been open for HoldMs.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(int HoldMs) : mHoldMs(HoldMs)
    {
        connect(&mTimer, &QTimer::timeout, this, [this] { Look(); });
        mTimer.start(10);
    }
    std::function<void(QMessageBox&)> OnNewBox;
    QStringList Texts;
    QList<QPointer<QWidget>> Owners;
    int OwnedBySplash = 0;

private:
    void Look()
    {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) return;
        if (Box != mCurrent.data()) {
            mCurrent = Box;
            mOpenFor.start();
            Texts << Box->text();
            Owners << Box->parentWidget();
            if (qobject_cast<frmSplash*>(Box->parentWidget())) ++OwnedBySplash;
            if (OnNewBox) OnNewBox(*Box);
        } else if (mOpenFor.elapsed() >= mHoldMs) {
            Box->done(QMessageBox::Ok);
        }
    }
    QTimer mTimer;
    QPointer<QMessageBox> mCurrent;
    QElapsedTimer mOpenFor;
    int mHoldMs;
};
}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void splashIsUpWhileTheConfigurationLoads();
    void startUpBoxOpenAcrossTheSplashTicks();
    void argumentsShowTheMessageAndOpenNoWindow();
    void firstTickShowsMainSecondClosesSplash();
    void mainWindowIsActiveOnceTheSplashIsGone();
    void clickBeforeTheFirstTickHandsOverAtOnce();
    void keyPressHandsOverToo();
    void versionLabel();
    void splashStandsInTheMiddleOfTheScreen();
    void internalFailureIsShown();
    void printHeadingAndCopies();
};

void StartupTest::splashIsUpWhileTheConfigurationLoads()
{
    IdeFixture F;
    F.Core.CommandTexts["R0"] = ".IF.END.";
    bool SplashDuringLoad = false;
    F.Core.DuringLoad = [&] { SplashDuringLoad = SplashVisible(); };
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));
    QVERIFY(SplashDuringLoad);
    QCOMPARE(F.Core.Calls,
             (std::vector<std::string>{"LoadInstructionConfig", "GetCommandText R0"}));
    QCOMPARE(Entry.Formatting().KeywordList(), QStringLiteral(".IF.END."));
    QVERIFY(!Entry.MainWindow());  // the main window waits for the splash
    QVERIFY(F.Prompts.Log.empty());
}

void StartupTest::startUpBoxOpenAcrossTheSplashTicks()
{
    // A settings file with a bad line and a missing instruction configuration: two real message
    // boxes while the splash is up. The first stays open across both splash ticks, which close
    // and delete the splash under it.
    QTemporaryDir Dir;
    {
        QFile Settings(Dir.filePath(QString::fromUtf8(kSettingsFileName)));
        QVERIFY(Settings.open(QIODevice::WriteOnly));
        Settings.write("9,\"\",\"" + Dir.filePath("missing.cfg").toUtf8() +
                       "\"\r\nnot a record\r\n");
    }
    QtPrompts Prompts;
    int StoresMade = 0;
    CoreBridge Core(Prompts, Dir.path(), [&]() -> std::unique_ptr<ISettings> {
        ++StoresMade;
        return MakeSettingsStore(Dir.path(), Core);
    });
    MainEntryPoint Entry(Core, Prompts, Dir.path());
    int Created = 0;
    Entry.OnMainWindowCreated = [&](frmMain&) { ++Created; };
    BoxAnswerer Answerer(400);
    QPointer<frmSplash> Splash;
    Answerer.OnNewBox = [&](QMessageBox&) {
        if (Answerer.Texts.size() != 1) return;
        Splash = Entry.Splash();
        QVERIFY(Splash);
        Splash->activateWindow();
        Splash->Timer1()->setInterval(60);  // both ticks fall while the box is open
        Splash->Timer1()->start();
    };
    QVERIFY(Entry.Main(QString()));
    QVERIFY(!Splash);  // closed and deleted by its second tick while the box was open
    QCOMPARE(StoresMade, 1);
    QCOMPARE(Answerer.Texts.size(), 2);
    QVERIFY2(Answerer.Texts[0].startsWith("Error occurred in LoadConfig. Error text is "),
             qPrintable(Answerer.Texts[0]));
    QVERIFY2(Answerer.Texts[1].startsWith("Could Not open QarnCode.Cfg"),
             qPrintable(Answerer.Texts[1]));
    QCOMPARE(Answerer.OwnedBySplash, 0);
    // The main window waited for the loading step and then came up once.
    QCOMPARE(Created, 1);
    QVERIFY(Entry.MainWindow() && Entry.MainWindow()->isVisible());
    QCOMPARE(&Core.Settings(), &Core.Settings());
    // The settings file was not rewritten during start-up.
    QFile Settings(Dir.filePath(QString::fromUtf8(kSettingsFileName)));
    QVERIFY(Settings.open(QIODevice::ReadOnly));
    QVERIFY(Settings.readAll().endsWith("not a record\r\n"));
}

void StartupTest::argumentsShowTheMessageAndOpenNoWindow()
{
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(!Entry.Main(QStringLiteral("prog.txt")));
    QCOMPARE(
        F.Prompts.Messages(),
        QStringList{"App started with command line args, but this feature is not implemented yet"});
    QCOMPARE(F.Core.Calls.front(), std::string("LoadInstructionConfig"));
    QVERIFY(!Entry.Splash());
    QVERIFY(!Entry.MainWindow());
    QVERIFY(!SplashVisible());
}

void StartupTest::firstTickShowsMainSecondClosesSplash()
{
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    int Created = 0;
    Entry.OnMainWindowCreated = [&](frmMain&) { ++Created; };
    QVERIFY(Entry.Main(QString()));
    // A QPointer turns null when its object is deleted, which is how the test below sees the
    // splash go.
    QPointer<frmSplash> Splash = Entry.Splash();
    QCOMPARE(Splash->Timer1()->interval(), 2000);
    QVERIFY(Splash->Timer1()->isActive());
    // The first tick shows the main window with the splash still in front, so there is no moment
    // without a window. The second tick closes the splash and stops the timer.
    Splash->Timer1_Timer();
    QVERIFY(Entry.MainWindow() && Entry.MainWindow()->isVisible());
    QVERIFY(Splash->isVisible());
    Splash->Timer1_Timer();
    QVERIFY(!Splash->isVisible());
    QVERIFY(!Splash->Timer1()->isActive());  // no further tick is served
    // The splash is removed by a deferred delete, which no event loop handles here, so the test
    // delivers it by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Splash);
    QVERIFY(Entry.MainWindow()->isVisible());
    QCOMPARE(Created, 1);
}

void StartupTest::mainWindowIsActiveOnceTheSplashIsGone()
{
    // The splash is the active window until it closes; then the main window must be, or its
    // menu keys (F5, Ctrl+O) reach no window until the user clicks one.
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));
    QPointer<frmSplash> Splash = Entry.Splash();
    Splash->Timer1_Timer();
    Splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Splash));
    Splash->Timer1_Timer();
    QTRY_VERIFY(!Splash);
    QTRY_COMPARE(QApplication::activeWindow(), Entry.MainWindow());
}

void StartupTest::clickBeforeTheFirstTickHandsOverAtOnce()
{
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));
    frmSplash* Splash = Entry.Splash();
    // One click does the work of both ticks: it creates and shows the main window and closes the
    // splash.
    QTest::mouseClick(Splash, Qt::LeftButton);
    QVERIFY(Entry.MainWindow() && Entry.MainWindow()->isVisible());
    QVERIFY(!Splash->isVisible());
    // Showing the main window again changes nothing.
    frmMain* Main = Entry.MainWindow();
    Entry.ShowMainWindow();
    QCOMPARE(Entry.MainWindow(), Main);
}

void StartupTest::keyPressHandsOverToo()
{
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));
    frmSplash* Splash = Entry.Splash();
    Splash->Timer1_Timer();  // the main window is already up
    frmMain* Main = Entry.MainWindow();
    // With the main window already there, the key only closes the splash. The same pointer
    // afterwards proves that no second window was made.
    QTest::keyClick(Splash, Qt::Key_A);
    QVERIFY(!Splash->isVisible());
    QCOMPARE(Entry.MainWindow(), Main);
    QVERIFY(Main->isVisible());
}

void StartupTest::versionLabel()
{
    QCOMPARE(frmSplash::VersionCaption(2, 0, 128), QStringLiteral("Version 2.0 Build 128"));
    // A splash made with an empty argument shows the program's own version, so a new version
    // number must be changed here as well.
    frmSplash Splash({});
    QCOMPARE(Splash.VersionText(), QStringLiteral("Version 2.0 Build 128"));
}

void StartupTest::splashStandsInTheMiddleOfTheScreen()
{
    IdeFixture F;
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint Offset = Entry.Splash()->frameGeometry().center() - Screen.center();
    QVERIFY2(Offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(Offset.x()).arg(Offset.y())));
}

void StartupTest::internalFailureIsShown()
{
    IdeFixture F;
    // The exception must be caught inside Main. Its text goes below the fixed heading after an
    // empty line.
    F.Core.DuringLoad = [] { throw std::runtime_error("disk on fire"); };
    MainEntryPoint Entry(F.Core, F.Prompts, F.Dir.path());
    QVERIFY(Entry.Main(QString()));  // the splash is open, so the program goes on
    QCOMPARE(F.Prompts.Messages(), QStringList{"Internal Error has ocurred:\n\ndisk on fire"});
    QCOMPARE(F.Core.Calls.size(), size_t(1));  // the keyword list was not read
}

void StartupTest::printHeadingAndCopies()
{
    TextFormatting Formatting;
    Formatting.InitTextFormatting(QStringLiteral(".IF."));
    auto Doc = BuildPrintDocument(QStringLiteral("Robot.txt"), QStringLiteral("if x\nend"), 2,
                                  QFont(), &Formatting);
    QCOMPARE(Doc->toPlainText(),
             QStringLiteral("\n** QarnCompiler II File - Robot.txt **\nif x\nend\nif x\nend"));
    QCOMPARE(Doc->findBlockByNumber(4).blockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(Doc->findBlockByNumber(5).blockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_Auto);
    // Printed like the editor shows it: the keyword in the keyword colour.
    QTextCursor First(Doc->findBlockByNumber(2));
    First.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(First.charFormat().foreground().color(), QColor(0, 0, 255));
}

QTEST_MAIN(StartupTest)
#include "Startup_test.moc"
