// Downloads from the main window's commands through the real terminal to the simulated
// controller: a compiled program of three files and a file of the older tool arrive byte for
// byte, and the failure paths (a link lost mid-download, a second download, the terminal closed
// during one, a key file changed since its compile) send what they must and say what they must.
#include "LinkSimFixture.h"

#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {

const QString kDownloadRunning = QStringLiteral(
    "A download is already running. Wait until it has finished before starting another.");

// A file of the older tool: lines of its own form, an empty line, LF and CR LF line ends, bytes
// above 127, and no line end after the last line.
const QByteArray kOlderToolFile = QByteArray(
    "DVO 3.1 PROGRAM\r\n"
    ":0000 0C 00 1F\r\n"
    "\r\n"
    ":0003 42 \xe9\xff 07\n"
    ":0007 00\r\n"
    "END");

QString WriteFile(const CompileFixture& F, const QString& Name, const QByteArray& Bytes)
{
    const QString Path = F.Dir.filePath(Name);
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly)) File.write(Bytes);
    return Path;
}

// A program file of Count lines (object-file lines of the form the compiler writes).
QByteArray ManyLines(int Count)
{
    QByteArray Text;
    for (int i = 0; i < Count; ++i)
        Text += QByteArray("66,0,") + QByteArray::number(i % 250) + "\r\n";
    return Text;
}

bool DownloadsEnabled(LinkSimFixture& S)
{
    return S.MenuEnabled("Menu_Kelvane_DownloadCurrent") &&
           S.MenuEnabled("Menu_Kelvane_DowloadSaved");
}

void DownloadSaved(LinkSimFixture& S, const QString& Path)
{
    S.F.Prompts.FileAnswers.push_back({Path});
    S.Menu("Menu_Kelvane_DowloadSaved");
}

}  // namespace

class DownloadSimTest : public QObject {
    Q_OBJECT
private slots:
    void aCompiledProgramOfThreeFilesArrivesByteForByte();
    void aFileOfTheOlderToolArrivesByteForByte();
    void aLinkLostMidDownloadStopsItWithOneMessage();
    void aSecondDownloadIsRefusedAndTheFirstGoesOn();
    void closingTheTerminalDuringADownloadCancelsIt();
    void downloadCurrentAfterTheKeyFileChangedSendsNothing();
};

void DownloadSimTest::aCompiledProgramOfThreeFilesArrivesByteForByte()
{
    LinkSimFixture S;
    WriteRobotProgram(S.F);
    S.F.Open(QStringLiteral("main.txt"));
    S.F.KeyChoice = QStringLiteral("main.txt");
    S.F.Compile();
    const std::vector<std::string> Lines = LinkSimFixture::FileLines(S.F.ObjectFile());
    QVERIFY(Lines.size() > 25);
    QVERIFY(S.Connect());
    QVERIFY(DownloadsEnabled(S));

    S.Menu("Menu_Kelvane_DownloadCurrent");
    // The command returns at once; the download runs in the message loop.
    QVERIFY(S.Term->IsDownloading());
    QVERIFY(!DownloadsEnabled(S));
    QVERIFY(!S.Term->txtTerminal()->isEnabled());
    QCOMPARE(S.Term->cursor().shape(), Qt::WaitCursor);

    QVERIFY(S.Until([&] { return !S.Term->IsDownloading(); }));
    QVERIFY(S.Sim.WaitUntil([&] { return S.Loads() == 1; }));
    QCOMPARE(S.Sim.Received(), LinkSimFixture::Framed(Lines));
    QCOMPARE(S.Sim.LoadedLines(), Lines);
    QVERIFY(S.F.Prompts.Messages().isEmpty());
    QVERIFY(DownloadsEnabled(S));
    QVERIFY(S.Term->txtTerminal()->isEnabled());
    QVERIFY(S.Term->cursor().shape() != Qt::WaitCursor);
    // The progress on the screen, and the controller's own answer after it.
    const QString Count = QString::number(Lines.size());
    QVERIFY(S.Until([&] { return S.Shown().contains(QStringLiteral("Program loaded")); }));
    const QString Shown = S.Shown();
    // (With the short test waits the controller's answer to the stop may come after the clear.)
    QVERIFY(Shown.contains(QStringLiteral("Downloading Program to Kelvane......")));
    QVERIFY(Shown.contains(QStringLiteral("\nWorking.... 25  Lines Sent  ")));
    QVERIFY(Shown.contains(QStringLiteral("\nDownload Complete. Sent ") + Count +
                           QStringLiteral(" Lines in total. ")));
}

void DownloadSimTest::aFileOfTheOlderToolArrivesByteForByte()
{
    LinkSimFixture S;
    QVERIFY(S.Connect());
    const QString Path = WriteFile(S.F, QStringLiteral("old.dvo"), kOlderToolFile);
    DownloadSaved(S, Path);
    QVERIFY(S.Until([&] { return !S.Term->IsDownloading(); }));
    QVERIFY(S.Sim.WaitUntil([&] { return S.Loads() == 1; }));
    const std::vector<std::string> Lines = {"DVO 3.1 PROGRAM",      ":0000 0C 00 1F", "",
                                            ":0003 42 \xe9\xff 07", ":0007 00",       "END"};
    QCOMPARE(S.Sim.Received(), LinkSimFixture::Framed(Lines));
    QCOMPARE(S.Sim.LoadedLines(), Lines);
    QVERIFY(S.F.Prompts.Messages().isEmpty());
}

void DownloadSimTest::aLinkLostMidDownloadStopsItWithOneMessage()
{
    LinkSimFixture S;
    QVERIFY(S.Connect());
    const QString Path = WriteFile(S.F, QStringLiteral("long.obj"), ManyLines(200));
    S.Sim.Command("hangup-after 300");  // the line drops in the middle of the program
    DownloadSaved(S, Path);
    QVERIFY(S.Until([&] { return !S.Term->IsDownloading(); }, 20000));
    const QRegularExpression Failed(QStringLiteral(
        "^Download Failed\\. The link to the Kelvane was lost after (\\d+) of 200 Lines were "
        "sent\\.$"));
    QVERIFY(S.Until([&] { return !S.F.Prompts.Messages().filter(Failed).isEmpty(); }));
    S.Settle(50);

    // The download says once how far it came; no write error for the line that failed or any
    // line after it. Whichever end of the link noticed the loss first, the poll may also have
    // told of its failed read.
    QStringList Messages = S.F.Prompts.Messages();
    QCOMPARE(Messages.filter(Failed).size(), 1);
    const QRegularExpressionMatch Match = Failed.match(Messages.filter(Failed).front());
    Messages.removeAll(Messages.filter(Failed).front());
    for (const QString& Other : Messages)
        QVERIFY2(Other.startsWith(QStringLiteral(
                     "An Error has occurred while attempting to read from the comm port.")),
                 qPrintable(Other));
    QVERIFY(Messages.size() <= 1);
    const int Sent = Match.captured(1).toInt();
    QVERIFY(Sent < 200);
    QCOMPARE(S.Term->Download().LinesSent(), Sent);
    QCOMPARE(S.Term->Download().LastOutcome(), link::DownloadSequencer::Outcome::LinkFailed);
    // Never "Download Complete", and the screen, pointer and commands are back.
    QVERIFY(!S.Shown().contains(QStringLiteral("Download Complete")));
    QVERIFY(S.Shown().contains(QStringLiteral("Download Failed. Sent ") + QString::number(Sent)));
    QVERIFY(S.Term->txtTerminal()->isEnabled());
    QVERIFY(S.Term->cursor().shape() != Qt::WaitCursor);
    QVERIFY(!DownloadsEnabled(S));  // the link is down
}

void DownloadSimTest::aSecondDownloadIsRefusedAndTheFirstGoesOn()
{
    LinkSimFixture S;
    S.Pacing.LineMargin = std::chrono::milliseconds(5);
    QVERIFY(S.Connect());
    const QString First = WriteFile(S.F, QStringLiteral("first.obj"), ManyLines(40));
    const QString Second = WriteFile(S.F, QStringLiteral("second.dvo"), kOlderToolFile);
    DownloadSaved(S, First);
    QVERIFY(S.Until([&] { return S.Term->Download().LinesSent() >= 5; }));
    // The menu entries are off; the toolbar button and a direct request still arrive.
    QVERIFY(!DownloadsEnabled(S));
    S.Term->DownloadSource(Second);
    QVERIFY(S.Until([&] { return !S.F.Prompts.Messages().isEmpty(); }));
    QCOMPARE(S.F.Prompts.Messages(), QStringList{kDownloadRunning});
    QVERIFY(S.Term->IsDownloading());
    QVERIFY(S.Until([&] { return !S.Term->IsDownloading(); }));
    QVERIFY(S.Sim.WaitUntil([&] { return S.Loads() == 1; }));
    QCOMPARE(S.Sim.Received(), LinkSimFixture::Framed(LinkSimFixture::FileLines(First)));
    QCOMPARE(S.F.Prompts.Messages().size(), 1);
    QVERIFY(DownloadsEnabled(S));
}

void DownloadSimTest::closingTheTerminalDuringADownloadCancelsIt()
{
    LinkSimFixture S;
    QVERIFY(S.Connect());
    const QString Path = WriteFile(S.F, QStringLiteral("long.obj"), ManyLines(100));
    DownloadSaved(S, Path);
    QVERIFY(S.Until([&] { return S.Term->Download().LinesSent() >= 3; }));
    QVERIFY(S.F.Commands->IsDownloading());
    S.Term->close();
    S.Settle(20);
    QVERIFY(!S.Term);
    QVERIFY(!S.F.Commands->IsDownloading());
    QVERIFY(!S.F.Commands->Terminal());
    QVERIFY(!DownloadsEnabled(S));
    QVERIFY(S.F.Prompts.Messages().isEmpty());
    // Nothing more went out: no further line and no end command.
    S.Settle(100);
    const std::string Got = S.Sim.Received();
    QVERIFY(Got.rfind("X\rZ\rL", 0) == 0);
    QVERIFY(Got.find("]\r") == std::string::npos);
    QCOMPARE(S.Loads(), 0);
    // A new terminal downloads again.
    S.Sim.Clear();
    QVERIFY(S.Connect());
    DownloadSaved(S, WriteFile(S.F, QStringLiteral("old.dvo"), kOlderToolFile));
    QVERIFY(S.Sim.WaitUntil([&] { return S.Loads() == 1; }));
    QCOMPARE(S.Sim.LoadedLines().size(), size_t(6));
}

void DownloadSimTest::downloadCurrentAfterTheKeyFileChangedSendsNothing()
{
    LinkSimFixture S;
    WriteRobotProgram(S.F);
    QFile::copy(S.F.Dir.filePath(QStringLiteral("main.txt")),
                S.F.Dir.filePath(QStringLiteral("arm.txt")));
    S.F.Open(QStringLiteral("main.txt"));
    S.F.KeyChoice = QStringLiteral("main.txt");
    S.F.Compile();
    QVERIFY(S.Connect());
    S.F.Open(QStringLiteral("arm.txt"));
    S.F.Main->TabStripFiles_MouseDown(Qt::RightButton);
    S.Menu("Menu_Kelvane_DownloadCurrent");
    QCOMPARE(S.F.Prompts.Messages(),
             QStringList{QStringLiteral("The file to compile has changed since the last compile. "
                                        "Please compile it before downloading.")});
    QVERIFY(!S.Term->IsDownloading());
    S.Settle(50);
    QCOMPARE(S.Sim.Received(), std::string());
}

QTEST_MAIN(DownloadSimTest)
#include "DownloadSim_test.moc"
