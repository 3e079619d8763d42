// The real terminal in the main window: F6 with setting 0 naming the simulated controller's port
// opens it, the controller receives the connection start, and the download commands follow the
// link.
#include "CompileFixture.h"

#include "link/LinkServices.h"
#include "link/TerminalTextBox.h"
#include "tests/sim/SimulatedController.h"

#include <QtTest>

using namespace qarn;
using namespace qarn::test;

class TerminalInMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void f6OpensTheTerminalOnThePortOfSettingZero();
};

void TerminalInMainWindowTest::f6OpensTheTerminalOnThePortOfSettingZero()
{
    sim::SimulatedController Sim;
    QVERIFY(Sim.Started());
    Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
    CompileFixture F;
    link::LinkServices Link(F.Context);
    F.Commands->CreateTerminal = Link.Factory();
    F.Core.Settings().SetConfig(Variant(Sim.Port()), ide::cfgCommPort);
    QAction* OpenComms = F.Main->MenuItem(QStringLiteral("Menu_Kelvane_OpenComms"));
    QCOMPARE(OpenComms->shortcut(), QKeySequence(Qt::Key_F6));
    OpenComms->trigger();
    QVERIFY(Sim.WaitForReceived("]\rW\r\r", true));
    auto* Terminal = qobject_cast<link::frmTerminal*>(F.Main->mfrmTerminal.data());
    QVERIFY(Terminal);
    QVERIFY(F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->isEnabled());
    QVERIFY(
        Sim.WaitUntil([&] { return Terminal->txtTerminal()->toPlainText().contains("ready"); }));
    Sim.HangUp();
    QVERIFY(Sim.WaitUntil([&] {
        return !F.Main->MenuItem(QStringLiteral("Menu_Kelvane_DownloadCurrent"))->isEnabled();
    }));
    Terminal->close();
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!F.Main->mfrmTerminal);
}

QTEST_MAIN(TerminalInMainWindowTest)
#include "TerminalInMainWindow_test.moc"
