// The terminal window against the simulated controller on a pseudo-terminal: the connection
// start's bytes, the screen sequences end to end (also split over reads and mixed with
// garbage), the debug prompt and a memory read, and a link that drops mid-session.
#include "TerminalFixture.h"

#include "link/core/CommandTexts.h"

#include <QtTest>

#include <filesystem>

using namespace qarn;
using namespace qarn::test;

namespace {
// Five bytes in all; the test of a drop during the start expects only the first three to arrive.
const std::string kConnectionStart = "]\rW\r\r";

bool HoldsDevice(const std::string& Path)
{
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code Error;
        if (std::filesystem::read_symlink(Entry.path(), Error).string() == Path) return true;
    }
    return false;
}

// Joins the terminal on a termios port with its own simulator. Sim belongs to the derived struct,
// so it is destroyed before the base destructor closes a terminal that is still open.
struct SimFixture : TerminalFixture {
    explicit SimFixture(const std::vector<std::string>& Options = {})
        : TerminalFixture(Port::Termios), Sim(Options)
    {
        Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
    }
    bool Connect()
    {
        Open(QString::fromStdString(Sim.Port()));
        // InitOK is read straight after Open, without turning the event loop, so the signal has to
        // come during the opening. The exact count also means that this works for the first
        // connection of a fixture only.
        return InitOK == 1 && Sim.WaitForReceived(kConnectionStart, true);
    }
    bool ScreenShows(const QString& Text)
    {
        // Only the end of the screen is compared, so text shown earlier does not matter.
        return Until([&] { return Shown().endsWith(Text); });
    }
    sim::SimulatedController Sim;
};
}  // namespace

class TerminalSimTest : public QObject {
    Q_OBJECT
private slots:
    void connectionStartReachesTheController();
    void aBusyPortIsReportedAsBusy();
    void screenSequencesEndToEnd_data();
    void screenSequencesEndToEnd();
    void repliesSplitOverReadsAndMixedWithGarbage();
    void debugPromptInAnyCaseAndAMemoryRead();
    void manualCommandsReachTheController();
    void aLinkThatDropsMidSession();
    void aLinkThatDropsDuringTheConnectionStart();
};

void TerminalSimTest::connectionStartReachesTheController()
{
    SimFixture F;
    QVERIFY(F.Sim.Started());
    QVERIFY(F.Connect());
    QVERIFY(F.ScreenShows(QStringLiteral("Kelvane Controller (simulated) ready\n")));
    QVERIFY(F.Messages().isEmpty());
}

void TerminalSimTest::aBusyPortIsReportedAsBusy()
{
    SimFixture F;
    // The first holder sits in this same process, so the refusal must work between two ports of
    // one process too.
    link::SerialPort Holder;
    QCOMPARE(Holder.Open(F.Sim.Port()), link::PortOpenError::None);
    F.Open(QString::fromStdString(F.Sim.Port()));
    // A failed opening closes the window by itself, and does so before Open returns.
    QCOMPARE(F.Closing, 1);
    QCOMPARE(F.InitOK, 0);
    QCOMPARE(F.Messages(), QStringList{QString::fromStdString(
                               "Failed to open '" + F.Sim.Port() +
                               "' - Specified port is already opened for another application")});
}

void TerminalSimTest::screenSequencesEndToEnd_data()
{
    QTest::addColumn<QByteArray>("Sent");
    QTest::addColumn<QString>("Shown");
    // The literals are split after \x1b because a hex escape takes in every hex digit that
    // follows, and c, a and b are hex digits. ESC c clears the screen, so each row starts from an
    // empty one.
    QTest::newRow("lines") << QByteArray(
                                  "\x1b"
                                  "cab\r\ncd")
                           << QStringLiteral("ab\ncd");
    QTest::newRow("delete last") << QByteArray(
                                        "\x1b"
                                        "cabc\x1b[D")
                                 << QStringLiteral("ab");
    // A lone CR starts a new line here. After a, b, c and d the cursor goes up one line, which
    // drops d, and e then takes the place of c.
    QTest::newRow("cursor up") << QByteArray(
                                      "\x1b"
                                      "ca\rb\rc\rd\x1b[1Ae")
                               << QStringLiteral("a\nb\ne");
    // The explicit length keeps the text from ending at its first NUL. Six bytes take in ESC, c,
    // B0, NUL, E9 and the literal's own closing NUL; neither NUL may show.
    QTest::newRow("8-bit and NUL") << QByteArray(
                                          "\x1b"
                                          "c\xb0\0\xe9",
                                          6)
                                   << QString::fromLatin1("\xb0\xe9");
}

void TerminalSimTest::screenSequencesEndToEnd()
{
    QFETCH(QByteArray, Sent);
    QFETCH(QString, Shown);
    SimFixture F;
    QVERIFY(F.Connect());
    F.Sim.Send(Sent.toStdString());
    // The whole screen is compared, which works because the leading ESC c removes the welcome.
    QVERIFY(F.Until([&] { return F.Shown() == Shown; }));
}

void TerminalSimTest::repliesSplitOverReadsAndMixedWithGarbage()
{
    // Replies arrive in delayed pieces, so an escape sequence can be cut between two reads and
    // must be kept until its rest comes.
    SimFixture F({"--garbage", "--split", "3", "--split-delay", "15"});
    QVERIFY(F.Connect());
    F.Sim.EnterDebug(0x01A4);
    QVERIFY(F.Until([&] { return F.Term->IsDebugging(); }, 10000));
    QVERIFY(
        F.Shown().endsWith(QString::fromStdString("[01A4] " + std::string(link::kDebugPrompt))));
    // Bytes above 127 must appear as their Latin-1 characters, neither dropped nor decoded as
    // UTF-8.
    QVERIFY(F.Shown().contains(QString::fromLatin1("\xb0\xe9\xff")));
    // Nothing of a cut sequence may be left waiting once the prompt is complete.
    QVERIFY(F.Term->Screen().PendingEscape().empty());
}

void TerminalSimTest::debugPromptInAnyCaseAndAMemoryRead()
{
    SimFixture F;
    QVERIFY(F.Connect());
    // Only the first 61 characters are lowered. The ending is added by hand, as lowering it would
    // turn ESC [D into ESC [d, a different sequence.
    F.Sim.Send("\r\n[0012] " +
               QString::fromLatin1(link::kDebugPrompt.data(), 61).toLower().toStdString() +
               " \x1b[D");
    QVERIFY(F.Until([&] { return F.Term->IsDebugging(); }));
    F.Sim.Clear();
    F.Do(QStringLiteral("BtnRun"));
    QCOMPARE(F.Messages(),
             QStringList{QStringLiteral("Kelvane in Debug Mode and cannot alter hardware")});
    // A memory read at the prompt: the reply comes to CharsReceived while the screen is off.
    F.Sim.EnterDebug(0x0012);
    QVERIFY(F.Until(
        [&] { return F.Shown().endsWith(QString::fromLatin1(link::kDebugPrompt.data())); }));
    F.Sim.SetMemory(0x0123, std::string("\x01\xf4", 2));
    F.Term->SetScreenOff(true);
    QVERIFY(F.Term->SendCmd(link::MemoryRead(0x123)));
    // The reply can come in several reads, so the test waits for its end mark before comparing the
    // whole.
    QVERIFY(F.Until([&] {
        return F.Received.endsWith(QByteArray::fromStdString(std::string(link::kMemoryReplyEnd)));
    }));
    // The two bytes set above lead a row of eight, the rest being zero, and 0x123 is padded to
    // 0123. Received is never cleared, so equality also shows that no earlier traffic came through
    // CharsReceived.
    QCOMPARE(F.Received, QByteArray("\r\n[0123] 01 F4 00 00 00 00 00 00\r\n[0012] -> \x1b[D"));
    QVERIFY(F.Term->IsDebugging());
    QVERIFY(F.Sim.WaitForReceived("M0123\r"));
}

void TerminalSimTest::manualCommandsReachTheController()
{
    SimFixture F;
    QVERIFY(F.Connect());
    F.Sim.Clear();
    for (const char* Step :
         {"Mtr3SP=45", "Mtr3fwd", "Svo1BCK", "Svo1Pos=7", "Action2", "BtnRun", "BtnStop"})
        F.Do(QString::fromLatin1(Step));
    // Moving the speed bar adds no command here; its 45 appears in M3F045 once forward is pressed.
    // Servo 1 gives S1B00 and then S1B07. Stop sends X, Z and an empty line, then sets the motor,
    // the servo and the action port back to zero.
    QVERIFY(
        F.Sim.WaitForReceived("M3F045\rS1B00\rS1B07\rA21\rG\rX\rZ\r\rM3F000\rS1F00\rA20\r", true));
    QVERIFY(F.ScreenShows(QStringLiteral("Action port 2 off\n")));
}

void TerminalSimTest::aLinkThatDropsMidSession()
{
    SimFixture F;
    QVERIFY(F.Connect());
    QVERIFY(HoldsDevice(F.Sim.Port()));
    F.Sim.HangUp();
    QVERIFY(F.Until([&] { return F.Lost > 0; }));
    // Gives the poll time to tick again: a second failed read would raise both counts checked
    // next.
    TerminalFixture::Settle(50);
    QCOMPARE(F.Lost, 1);
    QCOMPARE(F.Messages().size(), 1);
    QVERIFY(F.Messages()[0].startsWith(
        QStringLiteral("An Error has occurred while attempting to read from the comm port.")));
    QVERIFY(!HoldsDevice(F.Sim.Port()));
    F.Do(QStringLiteral("BtnRun"));  // no port: nothing sent, nothing more shown
    QCOMPARE(F.Messages().size(), 1);
    // A command without a port signals the loss again, but quietly: Lost goes from 1 to 2 while
    // the message count stays at 1.
    QCOMPARE(F.Lost, 2);
    F.Term->close();
    TerminalFixture::Settle();
    QVERIFY(!F.Term);
    QCOMPARE(F.Closing, 1);
    QCOMPARE(F.Messages().size(), 1);
}

void TerminalSimTest::aLinkThatDropsDuringTheConnectionStart()
{
    SimFixture F({"--hangup-after", "3"});
    // Open is used instead of Connect, which would wait for a complete connection start that
    // cannot arrive here.
    F.Open(QString::fromStdString(F.Sim.Port()));
    QVERIFY(F.Until([&] { return F.Lost > 0; }));
    TerminalFixture::Settle(50);
    QCOMPARE(F.Messages().size(), 1);
    QVERIFY(!HoldsDevice(F.Sim.Port()));
    // The line drops after three bytes, so of the five sent only ], CR and W are received.
    QCOMPARE(F.Sim.Received(), std::string("]\rW"));
    QVERIFY(F.Term);  // the window stays, with its screen, until the user closes it
}

QTEST_MAIN(TerminalSimTest)
#include "TerminalSim_test.moc"
