// The terminal window against the recording port: the connection start, every manual command's
// bytes, the debug prompt refusing hardware commands (and the panel put back), the keyboard, the
// double click on a code address, received text routed to the screen or to CharsReceived, the
// session log, colours and placement, and closing from inside the window's own events.
#include "FileSizeLimit.h"
#include "TerminalFixture.h"

#include "ide/IdeSettings.h"
#include "ide/Twips.h"
#include "link/core/CommandTexts.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qarn;
using namespace qarn::test;

namespace {
// Compared as the whole message list, so both the wording and the number of refusals must match:
// two refusals give two copies of it.
const QString kRefused = QStringLiteral("Kelvane in Debug Mode and cannot alter hardware");
// Held as a std::string so that the tests can join it to literals with +, as in "\r\n" + kPrompt.
const std::string kPrompt(link::kDebugPrompt);

// The data columns are QStringLists while the recording port keeps std::string, so the expected
// list is converted before comparing. The commands are plain ASCII, for which toStdString gives
// one byte per character.
std::vector<std::string> Strings(const QStringList& List)
{
    std::vector<std::string> Out;
    for (const QString& S : List) Out.push_back(S.toStdString());
    return Out;
}

// "\r" in a table cell stands for CR.
QStringList Bytes(std::initializer_list<const char*> Items)
{
    // Latin-1 maps each byte to exactly one character. An empty list, Bytes({}), is the
    // expectation that a step writes nothing at all.
    QStringList Out;
    for (const char* I : Items) Out << QString::fromLatin1(I);
    return Out;
}
}  // namespace

// Every test builds its own TerminalFixture, so no window, port or setting is carried from one
// slot to the next. Most open the window on a port name, clear the writes made by the connection
// start, act through Do, the keyboard or WriteToScreen, and then compare the port's writes, the
// recorded messages and the controls. A slot whose name ends in _data only fills the table; Qt
// Test runs its partner once for each row.
class TerminalTest : public QObject {
    Q_OBJECT
private slots:
    void connectionStartIsFourKeystrokesAndACr();
    void aPortThatCannotOpenRaisesFormClosingOnly();
    void manualCommands_data();
    void manualCommands();
    void barLabelsFollowTheirBars();
    void debugPromptRefusesHardwareCommands_data();
    void debugPromptRefusesHardwareCommands();
    void aRefusedBarMovePutsTheBarBack();
    void stopAtTheDebugPromptSendsItsThreeWritesAndTellsEachRefusalOnce();
    void enterErasesThePromptLineAndSendsCr();
    void typedKeysAreSentAndShown();
    void doubleClickOnACodeAddress();
    void copyTakesTheSelectionWithItsLineEnds();
    void receivedTextGoesToTheScreenOrToCharsReceived();
    void sessionLogHoldsEverythingReceived();
    void cancellingTheLogDialogStartsNoLog();
    void aLogWriteFailureEndsLoggingWithOneMessage();
    void coloursAndPlacementComeFromTheSettings();
    void aWriteFailureIsToldOnceAndReleasesThePort();
    void closingFromInsideItsOwnEventsIsSafe();
    void aFailedOpenClosedByItsListenerClosesOnce();
};

void TerminalTest::connectionStartIsFourKeystrokesAndACr()
{
    TerminalFixture F;
    F.Open(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(F.Line->OpenedNames, std::vector<std::string>{"/dev/ttyUSB0"});
    // The list compares write by write, not only the joined bytes: "]" and "\r" must arrive as two
    // writes. These five are also why most other tests clear Writes after opening.
    QCOMPARE(F.Line->Writes, (std::vector<std::string>{"]", "\r", "W", "\r", "\r"}));
    QCOMPARE(F.InitOK, 1);
    QCOMPARE(F.Closing, 0);
    QVERIFY(F.Messages().isEmpty());
    QCOMPARE(F.Term->windowTitle(), QStringLiteral("Kelvane Terminal Communications Session"));
    QVERIFY(F.Term->ReadTimer()->isActive());
    QCOMPARE(F.Term->ReadTimer()->interval(), 10);
}

void TerminalTest::aPortThatCannotOpenRaisesFormClosingOnly()
{
    TerminalFixture F;
    // Set before Open, because the result is needed while the port is being opened.
    F.Line->OpenResult = link::PortOpenError::NotFound;
    F.Open(QStringLiteral("COM1"));
    QCOMPARE(F.Closing, 1);
    QCOMPARE(F.InitOK, 0);
    QCOMPARE(F.Messages(),
             QStringList{QStringLiteral("Failed to open 'COM1' - Specified port was not found")});
    QCOMPARE(F.Ide.Prompts.Log.back().Icon, MsgIcon::Critical);
    // After a failed open not even the first keystroke of the connection start may be written.
    QVERIFY(F.Line->Writes.empty());
}

void TerminalTest::manualCommands_data()
{
    // The column names and types must match the QFETCH lines of manualCommands, which look them up
    // by name.
    QTest::addColumn<QStringList>("Steps");
    QTest::addColumn<QStringList>("Writes");
    // Moving the bar of a motor that is off sends nothing, so three steps give two writes. Forward
    // then sends the level padded to three digits (45 gives 045), and a bar move while the motor
    // runs sends the direction again with the new level.
    QTest::newRow("motor 3 forward, then faster")
        << QStringList{"Mtr3SP=45", "Mtr3fwd", "Mtr3SP=100"} << Bytes({"M3F045\r", "M3F100\r"});
    QTest::newRow("motor 1 backward") << QStringList{"Mtr1SP=7", "Mtr1BCK"} << Bytes({"M1B007\r"});
    // The two equal writes have different causes: forward with the bar still at 0 sends level 000,
    // and off is itself sent as forward at 000.
    QTest::newRow("motor 2 forward and off")
        << QStringList{"Mtr2FWD", "Mtr2Off"} << Bytes({"M2F000\r", "M2F000\r"});
    QTest::newRow("motor 4 bar while off sends nothing") << QStringList{"MTR4SP=30"} << Bytes({});
    // The bar move keeps the direction in force: B stays in the command when the level goes from
    // 000 to 005.
    QTest::newRow("motor 4 backward then bar")
        << QStringList{"Mtr4BCK", "MTR4SP=5"} << Bytes({"M4B000\r", "M4B005\r"});
    // Servo positions are padded to two digits, not three, so 7 is sent as 07.
    QTest::newRow("servo 1 backward to 7")
        << QStringList{"Svo1BCK", "Svo1Pos=7"} << Bytes({"S1B00\r", "S1B07\r"});
    // Centring sends position 00 whatever the bar said before; the earlier 90 does not appear in
    // the second write.
    QTest::newRow("servo 2 forward and centre")
        << QStringList{"Svo2Pos=90", "Svo2Fwd", "Svo2OFf"} << Bytes({"S2F90\r", "S2F00\r"});
    QTest::newRow("servo bar while centred sends nothing")
        << QStringList{"Svo1Pos=40"} << Bytes({});
    // The first digit is the port and the second its new state. Each step toggles the port, so
    // Action1 twice gives A11 and then A10.
    QTest::newRow("action ports") << QStringList{"Action1", "Action1", "Action3"}
                                  << Bytes({"A11\r", "A10\r", "A31\r"});
    QTest::newRow("run") << QStringList{"BtnRun"} << Bytes({"G\r"});
    // One button does both jobs: the first press sends R and the second, while scanning, a bare
    // CR.
    QTest::newRow("scan and stop scan")
        << QStringList{"BtnScanAllInputs", "BtnScanAllInputs"} << Bytes({"R\r", "\r"});
    // These three writes go out even when nothing is on; the next row shows what is added for
    // devices that are.
    QTest::newRow("stop with nothing running")
        << QStringList{"BtnStop"} << Bytes({"X\r", "Z\r", "\r"});
    // After the three fixed writes comes one off command for each device that was on, in the order
    // motor, servo, port. The level in the off command is 0, not the 50 or 20 that the bars held.
    QTest::newRow("stop with a motor, a servo and a port on")
        << QStringList{"Mtr1SP=50", "Mtr1Fwd", "Svo1Pos=20", "Svo1Fwd", "Action2", "BtnStop"}
        << Bytes({"M1F050\r", "S1F20\r", "A21\r", "X\r", "Z\r", "\r", "M1F000\r", "S1F00\r",
                  "A20\r"});
}

void TerminalTest::manualCommands()
{
    QFETCH(QStringList, Steps);
    QFETCH(QStringList, Writes);
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // Drops the five writes of the connection start, so that the rows hold only what their own
    // steps send.
    F.Line->Writes.clear();
    for (const QString& Step : Steps) F.Do(Step);
    QCOMPARE(F.Line->Writes, Strings(Writes));
    QVERIFY(F.Messages().isEmpty());
}

void TerminalTest::barLabelsFollowTheirBars()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    F.Do(QStringLiteral("Mtr3SP=45"));
    F.Do(QStringLiteral("Svo2Pos=9"));
    QCOMPARE(F.Control<QLabel>("Mtr3Speed")->text(), QStringLiteral("45"));
    // The label shows the plain number; the padding to 09 belongs to the command bytes only.
    QCOMPARE(F.Control<QLabel>("Svo2Position")->text(), QStringLiteral("9"));
    QCOMPARE(F.Control<QScrollBar>("Svo1Pos")->maximum(), 90);
    QCOMPARE(F.Control<QScrollBar>("MTR4SP")->maximum(), 100);
    F.Do(QStringLiteral("Mtr3fwd"));
    QVERIFY(F.Term->MotorActive(3));
    F.Do(QStringLiteral("MTr3Off"));
    QVERIFY(!F.Term->MotorActive(3));
    // After a stop the bars are back at 0.
    F.Do(QStringLiteral("BtnStop"));
    QCOMPARE(F.Control<QLabel>("Mtr3Speed")->text(), QStringLiteral("0"));
    QCOMPARE(F.Term->BarLevel(5), 0);
    // The highest level is the top of the bar.
    F.Control<QScrollBar>("Mtr2SP")->triggerAction(QAbstractSlider::SliderToMinimum);
    // The scroll bar's own value runs against the level: its minimum, at the top, is level 100.
    // BarLevel counts from 0, so 1 is the bar of motor 2, while MotorActive counts motors from 1.
    QCOMPARE(F.Term->BarLevel(1), 100);
    QCOMPARE(F.Control<QLabel>("Mtr2Speed")->text(), QStringLiteral("100"));
}

void TerminalTest::debugPromptRefusesHardwareCommands_data()
{
    QTest::addColumn<QString>("Step");
    QTest::addColumn<QString>("Screen");
    const QString Upper = QString::fromStdString("[0012] " + kPrompt);
    // The lower case rows make sure that the prompt is recognised whatever its case.
    const QString Lower = Upper.toLower();
    for (const char* Step :
         {"BtnRun", "Mtr1Fwd", "Mtr2BCk", "Svo1Fwd", "Action1", "BtnScanAllInputs"}) {
        // newRow copies the tag, so the temporary string needs to live only until the end of this
        // statement. The suffix keeps the two rows of a step apart in the test output.
        QTest::newRow((std::string(Step) + " as sent").c_str())
            << QString::fromLatin1(Step) << Upper;
        QTest::newRow((std::string(Step) + " lower case").c_str())
            << QString::fromLatin1(Step) << Lower;
    }
}

void TerminalTest::debugPromptRefusesHardwareCommands()
{
    QFETCH(QString, Step);
    QFETCH(QString, Screen);
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // The prompt is followed by a space and ESC [ D, the cursor-left sequence. It must still count
    // as the prompt with these behind it.
    F.Term->WriteToScreen(Screen.toStdString() + " \x1b[D");
    // Checked first, since the refusals below mean nothing unless the window takes itself to be at
    // the prompt.
    QVERIFY(F.Term->IsDebugging());
    F.Line->Writes.clear();
    F.Do(Step);
    QVERIFY(F.Line->Writes.empty());
    QCOMPARE(F.Messages(), QStringList{kRefused});
    // The panel shows what the controller was told: nothing changed.
    QVERIFY(F.Control<QRadioButton>("MTr1Off")->isChecked());
    QVERIFY(F.Control<QRadioButton>("Mtr2Off")->isChecked());
    QVERIFY(F.Control<QRadioButton>("SVo1Ctr")->isChecked());
    QVERIFY(!F.Control<QCheckBox>("Action1")->isChecked());
    // The caption would tell the user that a scan is running, so a refused scan has to leave it as
    // it was.
    QCOMPARE(F.Control<QPushButton>("BtnScanAllInputs")->text(), QStringLiteral("Scan Inputs"));
    QVERIFY(!F.Term->MotorActive(1) && !F.Term->MotorActive(2) && !F.Term->ServoActive(1));
}

void TerminalTest::aRefusedBarMovePutsTheBarBack()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // The motor has to be running before the prompt appears: with the motor off a bar move sends
    // nothing anyway, and the test would not reach the refusal.
    F.Do(QStringLiteral("Mtr1SP=40"));
    F.Do(QStringLiteral("Mtr1Fwd"));
    F.Term->WriteToScreen("\r\n" + kPrompt);
    F.Line->Writes.clear();
    F.Do(QStringLiteral("Mtr1SP=90"));
    QVERIFY(F.Line->Writes.empty());
    // Exactly one message: putting the bar back from 90 to 40 changes the bar again, and that
    // change must not be refused in its turn.
    QCOMPARE(F.Messages(), QStringList{kRefused});
    // 40 is the level last sent to the controller, so bar, label and motor agree again.
    QCOMPARE(F.Term->BarLevel(0), 40);
    QCOMPARE(F.Control<QLabel>("Mtr1Speed")->text(), QStringLiteral("40"));
    QVERIFY(F.Term->MotorActive(1));
}

void TerminalTest::stopAtTheDebugPromptSendsItsThreeWritesAndTellsEachRefusalOnce()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // One device of each kind is switched on while commands are still accepted; each of them gives
    // one refusal below.
    for (const char* Step : {"Mtr1SP=50", "Mtr1Fwd", "Svo2Bck", "Action3"})
        F.Do(QString::fromLatin1(Step));
    F.Term->WriteToScreen("\r\n" + kPrompt);
    F.Line->Writes.clear();
    F.Do(QStringLiteral("BtnStop"));
    // The three fixed writes of a stop are let through at the prompt. Only the off commands that
    // would follow them, for motor 1, servo 2 and port 3, are refused.
    QCOMPARE(F.Line->Writes, (std::vector<std::string>{"X\r", "Z\r", "\r"}));
    // One message for each of the three refused off commands. Since the controller never got them,
    // the panel must go on showing these devices as on, with the motor's level still at 50.
    QCOMPARE(F.Messages(), (QStringList{kRefused, kRefused, kRefused}));
    QVERIFY(F.Control<QRadioButton>("Mtr1Fwd")->isChecked());
    QCOMPARE(F.Term->BarLevel(0), 50);
    QVERIFY(F.Control<QRadioButton>("Svo2Bck")->isChecked());
    QVERIFY(F.Control<QCheckBox>("Action3")->isChecked());
}

void TerminalTest::enterErasesThePromptLineAndSendsCr()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // The CR after "line" ends a complete line, so that the test can tell erasing the prompt's
    // line from erasing the whole screen.
    F.Term->WriteToScreen("line\r[0012] " + kPrompt + " \x1b[D");
    F.Line->Writes.clear();
    QTest::keyClick(F.Term->txtTerminal(), Qt::Key_Return);
    QCOMPARE(F.Line->Writes, std::vector<std::string>{"\r"});
    // The prompt's line is gone together with its address, "line" and its CR stay, and a CR LF is
    // added. The raw text thus ends in CR CR LF, which the box shows as a single line break.
    QCOMPARE(F.Term->Screen().Text(), std::string("line\r\r\n"));
    QCOMPARE(F.Shown(), QStringLiteral("line\n"));
    // The state follows the screen: with the prompt erased, hardware commands are no longer held
    // back.
    QVERIFY(!F.Term->IsDebugging());
}

void TerminalTest::typedKeysAreSentAndShown()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    F.Term->WriteToScreen("> ");
    F.Line->Writes.clear();
    // Each key is a write of its own. Nothing is queued on the port to be read, so the characters
    // shown below come from the typing itself and not from an echo.
    QTest::keyClicks(F.Term->txtTerminal(), QStringLiteral("g1"));
    QCOMPARE(F.Line->Writes, (std::vector<std::string>{"g", "1"}));
    QCOMPARE(F.Shown(), QStringLiteral("> g1"));
}

void TerminalTest::doubleClickOnACodeAddress()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // Positions count from 0 and the CR takes one: "[01A4]" covers 5 to 10, "next" 12 to 15, the
    // CR is 16 and the last "[" is 17.
    F.Term->WriteToScreen("step [01A4] next\r[9");
    link::TerminalTextBox* Box = F.Term->txtTerminal();
    // cursorRect gives the thin caret in front of a character, in viewport coordinates. The two
    // pixels to the right put the click on the character itself and not on the border with the one
    // before.
    const auto At = [&](int Position) {
        QTextCursor C(Box->document());
        C.setPosition(Position);
        return Box->cursorRect(C).center() + QPoint(2, 0);
    };
    QTest::mouseDClick(Box->viewport(), Qt::LeftButton, {}, At(7));  // inside "[01A4]"
    QCOMPARE(F.Synced, QStringList{QStringLiteral("01A4")});
    QTest::mouseDClick(Box->viewport(), Qt::LeftButton, {}, At(13));  // "next"
    QCOMPARE(F.Synced.size(), 1);
    QTest::mouseDClick(Box->viewport(), Qt::LeftButton, {}, At(17));  // "[9" at the end
    // An address that has no closing bracket, at the very end of the text, is taken as far as it
    // goes: "[9" gives "9".
    QCOMPARE(F.Synced, (QStringList{QStringLiteral("01A4"), QStringLiteral("9")}));
}

void TerminalTest::copyTakesTheSelectionWithItsLineEnds()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    F.Term->WriteToScreen("one\rtwo\xe9\rthree");
    QTextCursor C = F.Term->txtTerminal()->textCursor();
    // Positions 1 to 8 run from the "n" of "one" up to, but not including, the second CR. The line
    // break inside the selection is copied as CR LF, although a bare CR was received.
    C.setPosition(1);
    C.setPosition(8, QTextCursor::KeepAnchor);
    F.Term->txtTerminal()->setTextCursor(C);
    QCOMPARE(F.Term->CopySelectedText(), QString::fromLatin1("ne\r\ntwo\xe9"));
}

void TerminalTest::receivedTextGoesToTheScreenOrToCharsReceived()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    F.Line->ToRead.push_back("ab\r\ncd\xe9");
    F.Term->ReadTimer_Timer();
    QCOMPARE(F.Shown(), QString::fromLatin1("ab\ncd\xe9"));
    F.Term->SetScreenOff(true);
    // The length is given because the chunk holds a NUL, at which a plain literal would end after
    // three characters. All eight bytes must reach the listener unchanged, control sequence
    // included.
    const std::string Chunk("-> \0\xff\x1b[D", 8);
    F.Line->ToRead.push_back(Chunk);
    F.Term->ReadTimer_Timer();
    QCOMPARE(F.Received, QByteArray(Chunk.data(), 8));
    // With the screen off the chunk goes to the listener alone; the text shown earlier stays as it
    // was.
    QCOMPARE(F.Shown(), QString::fromLatin1("ab\ncd\xe9"));
    // Stop and Scan Inputs bring the screen back.
    F.Do(QStringLiteral("BtnStop"));
    QVERIFY(!F.Term->ScreenOff());
}

void TerminalTest::sessionLogHoldsEverythingReceived()
{
    TerminalFixture F;
    const QString LogFile = F.Ide.Path(QStringLiteral("session.Log"));
    // The answer is queued before the button is pressed, because the dialog is answered from this
    // list as soon as it is asked for.
    F.Ide.Prompts.FileAnswers.push_back({LogFile});
    F.Open(QStringLiteral("p"));
    // Written before the log starts, yet expected in the file: starting a log takes over the text
    // already on the screen.
    F.Term->WriteToScreen("before\r");
    F.Do(QStringLiteral("BtnLog"));
    const RecordedPrompt& Dialog = F.Ide.Prompts.Log.back();
    QCOMPARE(Dialog.Kind, QStringLiteral("FileSave"));
    QCOMPARE(Dialog.Text, QStringLiteral("Select where to Log Kelvane session"));
    QCOMPARE(Dialog.File.FileName, QStringLiteral("KelvaneLog") +
                                       QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                       QStringLiteral(".Log"));
    QCOMPARE(Dialog.File.Directory, F.Ide.Dir.path() + u'/');
    QCOMPARE(Dialog.File.FilterPairs,
             (QStringList{"QarnCompiler Kelvane Logs (*.Log)", "*.Log", "All Files (*.*)", "*.*"}));
    QCOMPARE(F.Control<QPushButton>("BtnLog")->text(), QStringLiteral("End Log"));
    QCOMPARE(F.Term->LogFileName(), LogFile);
    // ESC c, the terminal reset. The literal is split because \x takes as many hex digits as
    // follow, and "\x1bc" would be read as one number. The reset must neither lose "before" nor
    // leave its own bytes in the log.
    std::string Sent =
        "\x1b"
        "c";
    for (int i = 1; i <= 40; ++i) Sent += "line " + std::to_string(i) + "\r\n";
    // Length 6 keeps the NUL at the end. The NUL is not expected in the log, and this last line,
    // which has no line end of its own, gets a CR LF there.
    Sent += std::string("last\xe9\0", 6);
    F.Term->WriteToScreen(Sent);
    // The second press ends the log, so the last line is in the file before it is read back below.
    F.Do(QStringLiteral("BtnLog"));
    QCOMPARE(F.Control<QPushButton>("BtnLog")->text(), QStringLiteral("Start Log"));
    QVERIFY(F.Term->LogFileName().isEmpty());
    QFile File(LogFile);
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Log = File.readAll();
    const QByteArray First =
        QByteArray("Log Started ") +
        QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toLatin1() + "\r\n";
    std::string Expected = "before\r\n";
    for (int i = 1; i <= 40; ++i) Expected += "line " + std::to_string(i) + "\r\n";
    Expected += "last\xe9\r\n";
    QCOMPARE(Log, First + QByteArray::fromStdString(Expected));
}

void TerminalTest::cancellingTheLogDialogStartsNoLog()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // No file answer has been queued, which stands for a cancelled dialog.
    F.Do(QStringLiteral("BtnLog"));
    QCOMPARE(F.Control<QPushButton>("BtnLog")->text(), QStringLiteral("Start Log"));
    QVERIFY(F.Term->LogFileName().isEmpty());
    QVERIFY(F.Messages().isEmpty());
}

void TerminalTest::aLogWriteFailureEndsLoggingWithOneMessage()
{
    TerminalFixture F;
    F.Ide.Prompts.FileAnswers.push_back({F.Ide.Path(QStringLiteral("full.Log"))});
    F.Open(QStringLiteral("p"));
    F.Do(QStringLiteral("BtnLog"));
    QVERIFY(F.Term->LogFileName().size() > 0);
    {
        // The limit holds only inside this block. Each round writes a line of 300 characters, more
        // than the 200 allowed, so the log cannot take even the first one whole.
        const FileSizeLimit Limit(200);
        for (int i = 0; i < 4; ++i)
            F.Term->WriteToScreen(
                "\x1b"
                "c" +
                std::string(300, 'x') + "\r");
    }
    // Four rounds but one message: after the failure logging is over, and the later lines no
    // longer touch the file.
    QCOMPARE(F.Messages().size(), 1);
    QVERIFY(F.Messages()[0].startsWith(QStringLiteral("Error writing the Kelvane session log ")));
    QCOMPARE(F.Control<QPushButton>("BtnLog")->text(), QStringLiteral("Start Log"));
    QVERIFY(F.Term->LogFileName().isEmpty());
    // Losing the log must not cost the user the session; the screen goes on taking text.
    F.Term->WriteToScreen("still here");
    QVERIFY(F.Shown().endsWith(QStringLiteral("still here")));
}

void TerminalTest::coloursAndPlacementComeFromTheSettings()
{
    TerminalFixture F;
    ISettings& S = F.Ide.Core.Store;
    // Colours are stored with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue. All
    // settings are written before Create, which applies them to the new window.
    S.SetConfig(Variant(0x000000FFLL), 6);       // red text
    S.SetConfig(Variant(0x00FF0000LL), 7);       // blue page
    const int Rect[] = {1440, 720, 4320, 7200};  // left, top, height, width in twips
    for (int i = 0; i < 4; ++i) S.SetConfig(Variant(static_cast<long long>(Rect[i])), 24 + i);
    F.Create();
    const QPalette P = F.Term->txtTerminal()->palette();
    QCOMPARE(P.color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(P.color(QPalette::Base), QColor(0, 0, 255));
    // The settings hold height before width (26 and 27), while QRect takes width before height, so
    // 7200 comes before 4320 here.
    QCOMPARE(F.Term->geometry(), QRect(TwipsToPixels(1440), TwipsToPixels(720), TwipsToPixels(7200),
                                       TwipsToPixels(4320)));
    F.Term->resize(TwipsToPixels(9000), TwipsToPixels(5000));
    // A resize is written back at once, in twips. The window has whole pixels only, so the stored
    // value is that of the rounded width and can differ from 9000.
    QCOMPARE(ConfigLong(S, 27), static_cast<long long>(PixelsToTwips(TwipsToPixels(9000))));
    QCOMPARE(ConfigLong(S, 26), static_cast<long long>(PixelsToTwips(TwipsToPixels(5000))));
    // Without colour settings the screen keeps its design colours, green on dark grey.
    TerminalFixture Plain;
    Plain.Create();
    QCOMPARE(Plain.Term->txtTerminal()->palette().color(QPalette::Text), QColor(0, 0xC0, 0));
    QCOMPARE(Plain.Term->txtTerminal()->palette().color(QPalette::Base), QColor(0x40, 0x40, 0x40));
}

void TerminalTest::aWriteFailureIsToldOnceAndReleasesThePort()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // Set after Open, so that the connection start still succeeds and the first failure is that of
    // the Run button.
    F.Line->WritesFail = true;
    F.Do(QStringLiteral("BtnRun"));
    F.Do(QStringLiteral("BtnRun"));
    QTest::keyClick(F.Term->txtTerminal(), Qt::Key_A);
    QCOMPARE(F.Messages(),
             QStringList{QStringLiteral("CommPort Write Error. Operating System returned 0")});
    // Two presses of Run and one key are three failed attempts. Each is counted here, but the user
    // is told only of the first.
    QCOMPARE(F.Lost, 3);
    QVERIFY(F.Term->CommsFailed());
    QVERIFY(!F.Line->IsOpen);
    F.Term->close();
    QCOMPARE(F.Messages().size(), 1);  // the close after a failure shows nothing
}

void TerminalTest::closingFromInsideItsOwnEventsIsSafe()
{
    TerminalFixture F;
    F.Open(QStringLiteral("p"));
    // A plain pointer for connecting the listeners; F.Term is the one to test later, as it turns
    // null when the window is deleted.
    link::frmTerminal* T = F.Term;
    // The listener closes the window from inside ConnectionLost; the handler that raised it
    // (a manual control) goes on with a window that is closed but not yet deleted.
    QObject::connect(T, &link::frmTerminal::ConnectionLost, T, [T] { T->close(); });
    // Closing again from inside the closing event must not raise it a second time, which the count
    // of 1 below checks.
    QObject::connect(T, &link::frmTerminal::FormClosing, T, [T] { T->close(); });
    F.Line->HungUp = true;
    F.Line->WritesFail = true;
    // The failed write raises ConnectionLost, whose listener closes the window, whose FormClosing
    // closes it again, all before the motor's handler has returned.
    F.Do(QStringLiteral("Mtr1Fwd"));
    QCOMPARE(F.Closing, 1);
    QVERIFY(F.Term);  // deleted later, not now
    // A control and the read timer may still fire between the close and the deletion. Both must
    // cope with a closed window and raise no further event.
    F.Do(QStringLiteral("BtnStop"));
    F.Term->ReadTimer_Timer();
    QCOMPARE(F.Closing, 1);
    // Lets the event loop run, which is when the deferred deletion takes place.
    TerminalFixture::Settle();
    QVERIFY(!F.Term);
    QCOMPARE(F.Line->Closes, 1);
}

void TerminalTest::aFailedOpenClosedByItsListenerClosesOnce()
{
    TerminalFixture F;
    F.Line->OpenResult = link::PortOpenError::Busy;
    // Create and OpenConnection are called apart, instead of F.Open, so that the listener is in
    // place before the open fails.
    link::frmTerminal* T = F.Create();
    QObject::connect(T, &link::frmTerminal::FormClosing, T, [T] { T->close(); });
    T->OpenConnection(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(F.Closing, 1);
    QCOMPARE(F.InitOK, 0);
    QCOMPARE(F.Messages(), QStringList{QStringLiteral(
                               "Failed to open '/dev/ttyUSB0' - Specified port is already opened "
                               "for another application")});
    TerminalFixture::Settle();
    QVERIFY(!F.Term);
}

QTEST_MAIN(TerminalTest)
#include "Terminal_test.moc"
