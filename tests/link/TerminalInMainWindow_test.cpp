// The real terminal in the main window: F6 with setting 0 naming the simulated controller's port
// opens it, the controller receives the connection start, and the download commands follow the
// link.
#include "CompileFixture.h"

#include "link/LinkServices.h"
#include "link/TerminalTextBox.h"
#include "tests/sim/SimulatedController.h"

#include <QtTest>

#include <filesystem>

using namespace qarn;
using namespace qarn::test;

class TerminalInMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void f6OpensTheTerminalOnThePortOfSettingZero();
    void closingTheMainWindowReleasesThePort();
};

namespace {
// Looks through the links in /proc/self/fd, which Linux keeps for each descriptor this process has
// open. The answer covers the whole process, not just the terminal.
bool HoldsDevice(const std::string& Path)
{
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that disappears between listing and reading gives an
        // empty path instead of an exception.
        std::error_code Error;
        if (std::filesystem::read_symlink(Entry.path(), Error).string() == Path) return true;
    }
    return false;
}
}  // namespace

void TerminalInMainWindowTest::f6OpensTheTerminalOnThePortOfSettingZero()
{
    sim::SimulatedController Sim;
    QVERIFY(Sim.Started());
    // The terminal lives on this thread and makes progress only while events are processed. The
    // hook lets the simulator's waits do that in slices of up to 2 ms.
    Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
    CompileFixture F;
    link::LinkServices Link(F.Context);
    F.Commands->CreateTerminal = Link.Factory();
    // The port name has to be in the settings before the command is triggered, since that is where
    // it is to be found.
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
    // Closing alone may leave the window waiting for deletion, so the pointer is checked only
    // after this.
    CompileFixture::DeleteClosedWindows();
    QVERIFY(!F.Main->mfrmTerminal);
}

void TerminalInMainWindowTest::closingTheMainWindowReleasesThePort()
{
    sim::SimulatedController Sim;
    Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
    {
        std::unique_ptr<link::LinkServices> Link;  // outlives the windows, as in the program
        CompileFixture F;
        // Built late because it needs F.Context, but declared before F and therefore destroyed
        // after it.
        Link = std::make_unique<link::LinkServices>(F.Context);
        F.Commands->CreateTerminal = Link->Factory();
        F.Core.Settings().SetConfig(Variant(Sim.Port()), ide::cfgCommPort);
        F.Main->MenuItem(QStringLiteral("Menu_Kelvane_OpenComms"))->trigger();
        QVERIFY(Sim.WaitForReceived("]\rW\r\r", true));
        // Shows that the check does find the open port, so the negative results below mean
        // something.
        QVERIFY(HoldsDevice(Sim.Port()));
        F.Main->close();
        // No events are processed between close() and this check, so closing itself must release
        // the port, without help from a deferred delete.
        QVERIFY(!HoldsDevice(Sim.Port()));
        F.Main.reset();  // the terminal, closed or not, goes with its main window
        CompileFixture::DeleteClosedWindows();
    }
    QVERIFY(!HoldsDevice(Sim.Port()));
}

QTEST_MAIN(TerminalInMainWindowTest)
#include "TerminalInMainWindow_test.moc"
