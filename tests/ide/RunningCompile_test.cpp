// What the user can do while a compile runs (the stages offer the message loop a turn after each
// line): closing the listing or the output window loses nothing, and no second compile or syntax
// check starts inside the running one. The tests that act during a compile take every offered
// turn, so they can act at any of them; the environment's own pacing takes far fewer.
#include "CompileFixture.h"

#include "ide/frmCompilerOutput.h"
#include "ide/frmObjectCode.h"

#include <QTimer>
#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {
// A program long enough that its stages yield many times.
void WriteLongProgram(const CompileFixture& F)
{
    // The finished main.txt has 4003 lines: two here, 2000 pairs from the loop and the closing END
    // MAIN. Total and Count are defined only in defs.txt, so the include has to be resolved for a
    // compile without errors.
    QByteArray Text = "INCLUDE \"defs.txt\"\r\nMAIN\r\n";
    for (int i = 0; i < 2000; ++i) Text += "    INCREMENT Count\r\n    Total = Total + 3\r\n";
    Text += "END MAIN\r\n";
    F.Write("main.txt", Text);
    F.Write("defs.txt", "DEFINE WORD Total = 0\r\nDEFINE BYTE Count = 3\r\n");
}

// Runs Act once, at the first turn of the message loop inside a compile where When holds.
class DuringCompile {
public:
    DuringCompile(CompileFixture& F, std::function<bool()> When, std::function<void()> Act)
    {
        F.Core.Pacer().SetInterval(std::chrono::milliseconds(0));
        QObject::connect(&mTimer, &QTimer::timeout, [this, &F, When, Act] {
            if (mDone || !F.Commands->IsCompiling() || !When()) return;
            mDone = true;
            Act();
        });
        mTimer.start(0);
    }
    bool Done() const { return mDone; }

private:
    QTimer mTimer;
    bool mDone = false;
};
}  // namespace

class RunningCompileTest : public QObject {
    Q_OBJECT
private slots:
    void closingTheListingDuringTheWriteKeepsTheObjectFileWhole();
    void closingTheOutputWindowDuringTheCompile();
    void closingTheKeyFileDuringTheCompile();
    void noSecondCompileStartsInsideARunningOne();
    void turnsAreTakenOnlyAsTheyFallDue();
    void theTurnThatShowsTheWindowsCountsAsTheLatest();
    void quittingDuringTheCompileLetsItEndWhole();
};

void RunningCompileTest::closingTheListingDuringTheWriteKeepsTheObjectFileWhole()
{
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    QPointer<frmObjectCode> Listing;
    DuringCompile Closer(
        F, [&] { return F.Commands->ObjectCode() && F.Commands->ObjectCode()->isVisible(); },
        [&] {
            Listing = F.Commands->ObjectCode();
            Listing->close();
        });
    F.Compile();
    QVERIFY(Closer.Done());
    QVERIFY(!F.Main->mfrmObjectCode);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    QVERIFY(!F.Commands->CompilerOutput()->rtfCompilerOutput()->Text().contains(
        QStringLiteral("E3003")));
    QCOMPARE(F.Commands->CompilerOutput()->rtfCompilerOutput()->Text().section(u'\n', -1),
             QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***"));
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!Listing);  // the closed window goes once the compile is over
    // With its listing window closed, Download Current points to Download Saved.
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_OpenComms"))->trigger();
    F.Prompts.Clear();
    F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->trigger();
    QCOMPARE(F.Prompts.Messages(),
             QStringList{QStringLiteral(
                 "Please use the download saved when you have no source file open and compiled")});
}

void RunningCompileTest::closingTheOutputWindowDuringTheCompile()
{
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    QPointer<frmCompilerOutput> Output;
    DuringCompile Closer(
        F, [] { return true; },
        [&] {
            Output = F.Commands->CompilerOutput();
            Output->close();
        });
    F.Compile();
    QVERIFY(Closer.Done());
    QVERIFY(!F.Main->mfrmCompilerOutput);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!Output);
    QVERIFY(!F.Core.TheCompiler().Errors.OutputWindow());
    // The next compile has its own window again.
    F.Compile();
    QVERIFY(F.Commands->CompilerOutput());
}

void RunningCompileTest::closingTheKeyFileDuringTheCompile()
{
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    DuringCompile Closer(
        F, [] { return true; }, [&] { F.Main->mFrmSourceToCompile->close(); });
    F.Compile();
    CompileFixture::DeleteClosedWindows();
    QVERIFY(Closer.Done());
    QVERIFY(!F.Main->mFrmSourceToCompile);
    QVERIFY(!F.Commands->CompilerOutput());
    QVERIFY(!F.Commands->ObjectCode());
    QCOMPARE(F.Main->TabCount(), 0);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
}

void RunningCompileTest::noSecondCompileStartsInsideARunningOne()
{
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    frmCompilerOutput* During = nullptr;
    frmCompilerOutput* After = nullptr;
    DuringCompile Again(
        F, [] { return true; },
        [&] {
            During = F.Commands->CompilerOutput();
            F.Compile();
            F.SyntaxCheck();
            F.Main->ToolbarButton(QStringLiteral("Compile"))->trigger();
            After = F.Commands->CompilerOutput();
        });
    F.Compile();
    QVERIFY(Again.Done());
    QVERIFY(During);
    QCOMPARE(After, During);
    QCOMPARE(F.Commands->CompilerOutput(), During);
    QCOMPARE(F.KeyDialogLists.size(), size_t(1));
    QVERIFY(F.Prompts.Messages().isEmpty());
    const QString Text = During->rtfCompilerOutput()->Text();
    QCOMPARE(Text.count(QStringLiteral("*** Begining to compile")), 1);
    QVERIFY(
        Text.endsWith(QStringLiteral("*** Compile Completed with 0 Errors and 0 Warnings. ***")));
    QVERIFY(!F.Commands->IsCompiling());
    QVERIFY(!F.Commands->LastObjectFile().isEmpty());
}

void RunningCompileTest::turnsAreTakenOnlyAsTheyFallDue()
{
    // With turns due only after an hour, the many offers of a compile run no event (beyond the
    // one turn the command gives to show its new output window); with every offer taken, the
    // same compile runs a zero-time timer at thousands of them.
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    int Ticks = 0;
    QTimer Counter;
    QObject::connect(&Counter, &QTimer::timeout, [&] {
        if (F.Commands->IsCompiling()) ++Ticks;
    });
    Counter.start(0);
    F.Core.Pacer().SetInterval(std::chrono::hours(1));
    F.Compile();
    QVERIFY(Ticks <= 1);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    F.Core.Pacer().SetInterval(std::chrono::milliseconds(0));
    F.Compile();
    QVERIFY(Ticks > 4000);
}

void RunningCompileTest::theTurnThatShowsTheWindowsCountsAsTheLatest()
{
    // The command gives the message loop a turn to show its windows just before the stages
    // start; the stages' first offer is then not due at once, however long the loop was idle
    // before. The pacer's clock stands still unless Step is set, so only the idle hour before
    // the command could make a turn due.
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    TurnPacer::Clock::time_point Now{};
    std::chrono::milliseconds Step{0};
    F.Core.Pacer() = TurnPacer(std::chrono::milliseconds(16), [&] { return Now += Step; });
    int TurnsInStages = 0;
    QTimer Counter;
    QObject::connect(&Counter, &QTimer::timeout, [&] {
        if (F.Core.TheCompiler().IsCompiling()) ++TurnsInStages;
    });
    Counter.start(0);
    Now += std::chrono::hours(1);
    F.Compile();
    QCOMPARE(TurnsInStages, 0);
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    // With time passing as the stages run, the same count sees their turns.
    Step = std::chrono::milliseconds(1);
    F.Compile();
    QVERIFY(TurnsInStages > 0);
}

void RunningCompileTest::quittingDuringTheCompileLetsItEndWhole()
{
    // The user closes the main window while the stages run: its windows close at that turn,
    // the compile ends with the whole object file, and the program could quit after it.
    CompileFixture F;
    WriteLongProgram(F);
    F.Open(QStringLiteral("main.txt"));
    F.KeyChoice = QStringLiteral("main.txt");
    bool ClosedDuringCompile = false;
    DuringCompile Quitter(
        F, [] { return true; },
        [&] {
            F.Main->close();
            ClosedDuringCompile = F.Commands->IsCompiling();
        });
    F.Compile();
    QVERIFY(Quitter.Done());
    QVERIFY(ClosedDuringCompile);
    QVERIFY(!F.Main->isVisible());
    QVERIFY(!F.Commands->IsCompiling());
    QCOMPARE(F.Read(F.ObjectFile()),
             HeadlessCompile(F.Dir.path(), QStringLiteral("main.txt")).ObjectFile);
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!F.Commands->CompilerOutput());
    QVERIFY(!F.Commands->ObjectCode());
}

QTEST_MAIN(RunningCompileTest)
#include "RunningCompile_test.moc"
