// View Variables from the main window with the real terminal and the simulated controller
// stopped at its debug prompt: the values the controller holds, read one at a time, and the
// messages when no terminal is open, the controller is not at its prompt, or nothing was
// compiled.
#include "LinkSimFixture.h"
#include "VariablesProgram.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {

QStringList Items(const QListWidget* List)
{
    QStringList Texts;
    for (int i = 0; i < List->count(); ++i) Texts << List->item(i)->text();
    return Texts;
}

void CompileVariablesProgram(LinkSimFixture& S)
{
    WriteVariablesProgram(S.F);
    S.F.Open(QStringLiteral("main.txt"));
    S.F.KeyChoice = QStringLiteral("main.txt");
    S.F.Compile();
}

// Stops the controller at its prompt and waits until the terminal shows it.
bool StopAtDebugPrompt(LinkSimFixture& S)
{
    S.Sim.EnterDebug(0x0042);
    const bool Shown = S.Until([&] { return S.Term->IsDebugging(); });
    S.Sim.Clear();
    return Shown;
}

link::frmVariables* ViewVariables(LinkSimFixture& S)
{
    S.Menu("Menu_View_Variables");
    const std::vector<link::frmVariables*> Open = S.Variables();
    return Open.empty() ? nullptr : Open.back();
}

}  // namespace

class VariablesSimTest : public QObject {
    Q_OBJECT
private slots:
    void theValuesTheControllerHolds();
    void oneRefreshAtATimeForAllWindows();
    void messagesWhenValuesCannotBeRead_data();
    void messagesWhenValuesCannotBeRead();
};

void VariablesSimTest::theValuesTheControllerHolds()
{
    // Replies come in pieces of three bytes, a few milliseconds apart: a read sent before the
    // previous reply had ended would be answered into the middle of it.
    LinkSimFixture S({"--split", "3", "--split-delay", "2"});
    CompileVariablesProgram(S);
    QVERIFY(S.Connect());
    for (const auto& [Label, Bytes] : VariablesProgramMemory())
        S.Sim.SetMemory(static_cast<unsigned>(AddressOf(S.F, Label)), Bytes);
    QVERIFY(StopAtDebugPrompt(S));
    const QString Screen = S.Shown();

    QPointer<link::frmVariables> W = ViewVariables(S);
    QVERIFY(W);
    QCOMPARE(W->windowTitle(), QStringLiteral("Program Variables"));
    QVERIFY(S.Term->ScreenOff());
    QVERIFY(S.Until([&] { return W && !W->IsRefreshing(); }));
    QVERIFY(S.F.Prompts.Messages().isEmpty());
    QCOMPARE(Items(W->ListVars()), VariablesProgramEntries());
    // Exactly one memory read per variable with storage, in order.
    QString Reads;
    for (const QString& Read : VariablesProgramReads(S.F)) Reads += Read;
    QCOMPARE(QString::fromLatin1(S.Sim.Received()), Reads);
    // The terminal has its screen back, unchanged: the replies went to the window.
    QVERIFY(!S.Term->ScreenOff());
    QCOMPARE(S.Shown(), Screen);
    QVERIFY(S.Term->IsDebugging());
    W->close();
}

void VariablesSimTest::oneRefreshAtATimeForAllWindows()
{
    LinkSimFixture S({"--split", "2", "--split-delay", "3"});
    CompileVariablesProgram(S);
    QVERIFY(S.Connect());
    QVERIFY(StopAtDebugPrompt(S));
    QPointer<link::frmVariables> First = ViewVariables(S);
    QVERIFY(First && First->IsRefreshing());
    // A second window while the first reads: it is told, and sends nothing.
    QPointer<link::frmVariables> Second = ViewVariables(S);
    QVERIFY(Second && Second != First);
    QCOMPARE(S.F.Prompts.Messages(),
             QStringList{QStringLiteral("Another variables window is reading values from the "
                                        "Kelvane. Press Refresh again when it has finished.")});
    QVERIFY(!Second->IsRefreshing());
    QVERIFY(S.Until([&] { return First && !First->IsRefreshing(); }));
    QCOMPARE(QString::fromLatin1(S.Sim.Received()).count(u'M'), VariablesProgramReads(S.F).size());
    QCOMPARE(Second->ListVars()->count(), 0);
    // Now the second one reads.
    S.Sim.Clear();
    Second->cmdRefresh()->click();
    QVERIFY(S.Until([&] { return Second && !Second->IsRefreshing(); }));
    QCOMPARE(Second->ListVars()->count(), First->ListVars()->count());
    First->close();
    Second->close();
}

void VariablesSimTest::messagesWhenValuesCannotBeRead_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("no terminal") << "no terminal" << QString::fromLatin1(link::kTerminalNotOpen);
    QTest::newRow("not at the debug prompt")
        << "running" << QString::fromLatin1(link::kNotInDebugMode);
    QTest::newRow("not compiled") << "not compiled"
                                  << QString::fromLatin1(link::kNoVariableInformation);
    QTest::newRow("syntax check after the compile")
        << "syntax after" << QString::fromLatin1(link::kCompileFirst);
}

void VariablesSimTest::messagesWhenValuesCannotBeRead()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    LinkSimFixture S;
    if (state != QStringLiteral("not compiled")) CompileVariablesProgram(S);
    if (state == QStringLiteral("syntax after")) S.F.SyntaxCheck();
    if (state != QStringLiteral("no terminal")) {
        QVERIFY(S.Connect());
        if (state != QStringLiteral("running")) QVERIFY(StopAtDebugPrompt(S));
    }
    S.F.Prompts.Clear();
    QPointer<link::frmVariables> W = ViewVariables(S);
    QVERIFY(W);
    QCOMPARE(S.F.Prompts.Messages(), QStringList{message});
    QCOMPARE(W->ListVars()->count(), 0);
    S.Settle(30);
    QCOMPARE(S.Sim.Received(), std::string());
    if (S.Term) QVERIFY(!S.Term->ScreenOff());
    W->close();
}

QTEST_MAIN(VariablesSimTest)
#include "VariablesSim_test.moc"
