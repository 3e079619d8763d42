// The variables window over a compiled program and a terminal that answers memory reads from a
// table of bytes: the entries it lists, the reads it sends, and its messages.
#include "VariablesProgram.h"

#include "link/frmVariables.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <map>

using namespace qarn;
using namespace qarn::link;
using namespace qarn::test;

namespace {

// Ends like the real prompt, with a space and the cursor-left sequence; the splitting of the
// replies below depends on these four last characters.
const char* kPrompt = "*Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step -> \x1b[D";

// Answers "M" hhhh CR from its memory the way the controller does, a little later and in two
// chunks, through the window's event handler.
class MemoryTerminal : public IMemoryReadTerminal {
public:
    bool Debugging = true;
    // Stands for the terminal's screen state. The window switches it on for a refresh and has to
    // switch it back however the refresh ends.
    bool Off = false;
    bool Silent = false;  // never answers
    // Addresses that a test does not fill read as 0, because operator[] adds a zero entry for
    // them.
    std::map<int, unsigned char> Memory;
    QStringList Sent;
    // Turns null when the window is deleted, so a reply still under way then is dropped.
    QPointer<frmVariables> Window;

    bool IsDebugging() override { return Debugging; }
    bool ScreenOff() override { return Off; }
    void SetScreenOff(bool Value) override { Off = Value; }
    bool SendCmd(const std::string& Cmd) override
    {
        // Recorded before the check for Silent, so that a read without an answer still shows up in
        // Sent.
        Sent << QString::fromStdString(Cmd);
        if (Silent) return true;
        // "M0123\r" holds the address in hex after the M: 0123 is 291.
        const int Address = std::stoi(Cmd.substr(1, 4), nullptr, 16);
        std::string Bytes;
        char Hex[8];
        for (int i = 0; i < 8; ++i) {
            std::snprintf(Hex, sizeof Hex, "%02X ", Memory[Address + i]);
            Bytes += Hex;
        }
        // For "M0123\r" this is the echo "M0123", a new line with "0123] " and eight bytes such as
        // "2A ", the text column, and the prompt on a line of its own.
        const std::string Reply = Cmd.substr(0, 5) + "\r\n" + Cmd.substr(1, 4) + "] " + Bytes +
                                  "[........]\r\n" + kPrompt;
        // The last four characters are the space and ESC [ D, so the first chunk ends right after
        // "->". The window must not take the reply as finished, or as lost, before the rest has
        // come.
        const std::size_t Half = Reply.size() - 4;  // the end arrives split
        // The reply comes from the event loop, after SendCmd has returned. The second timer is
        // started by the first, which keeps the chunks in order.
        QTimer::singleShot(1, [this, Reply, Half] {
            if (Window) Window->mTerm_CharsReceived(Reply.substr(0, Half));
            QTimer::singleShot(1, [this, Reply, Half] {
                if (Window) Window->mTerm_CharsReceived(Reply.substr(Half));
            });
        });
        return true;
    }
};

QStringList Items(const QListWidget* List)
{
    QStringList Texts;
    for (int i = 0; i < List->count(); ++i) Texts << List->item(i)->text();
    return Texts;
}

// The usual order is Compile, then the terminal's state or memory, then Open, which starts the
// first refresh, then WaitForRefresh. Settings made after Open would come too late for the first
// read.
struct Setup {
    CompileFixture F;
    MemoryTerminal Term;
    QPointer<frmVariables> W;

    // Clears the prompts at the end, so that the messages a test sees are the window's and not the
    // compiler's.
    void Compile()
    {
        WriteVariablesProgram(F);
        F.Open(QStringLiteral("main.txt"));
        F.KeyChoice = QStringLiteral("main.txt");
        F.Compile();
        F.Prompts.Clear();
    }
    void Open(bool WithTerminal = true, std::chrono::milliseconds Timeout = std::chrono::seconds(3))
    {
        W = new frmVariables(F.Context, F.Core.TheCompiler(), F.Main.get(), Timeout);
        Term.Window = W;
        // The terminal has to be set before Form_Load, which begins reading at once; nullptr
        // stands for no open terminal.
        W->SetTerminal(WithTerminal ? &Term : nullptr);
        W->show();
        W->Form_Load();
    }
    bool WaitForRefresh()
    {
        // Runs the event loop while it waits, without which the replies would never be delivered.
        // It gives false if the window disappears or the refresh does not end in time.
        return QTest::qWaitFor([&] { return W && !W->IsRefreshing(); });
    }
};

}  // namespace

class VariablesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheValuesTheControllerHolds();
    void refreshReadsAgainFromTheFirstVariable();
    void messagesWhenValuesCannotBeRead_data();
    void messagesWhenValuesCannotBeRead();
    void aReadWithoutReplyEndsTheRefresh();
    void closingTheWindowDuringARefreshGivesTheScreenBack();
};

void VariablesWindowTest::showsTheValuesTheControllerHolds()
{
    Setup S;
    S.Compile();
    // Spreads each string over successive addresses from its label on. Words lie high byte first:
    // 01 F4 at Program_distance is shown as 500.
    for (const auto& [Label, Bytes] : VariablesProgramMemory())
        for (std::size_t i = 0; i < Bytes.size(); ++i)
            S.Term.Memory[AddressOf(S.F, Label) + static_cast<int>(i)] =
                static_cast<unsigned char>(Bytes[i]);
    S.Open();
    QCOMPARE(S.W->windowTitle(), QStringLiteral("Program Variables"));
    // The replies need the event loop, which has not run since Open, so the refresh is sure to be
    // still under way here.
    QCOMPARE(S.W->cmdRefresh()->text(), QStringLiteral("Refreshing........"));
    QVERIFY(S.Term.Off);
    QVERIFY(S.WaitForRefresh());
    QVERIFY(S.F.Prompts.Messages().isEmpty());
    QVERIFY(!S.Term.Off);
    QCOMPARE(S.W->cmdRefresh()->text(), QStringLiteral("Refresh Variables"));

    QCOMPARE(S.Term.Sent, VariablesProgramReads(S.F));
    QCOMPARE(Items(S.W->ListVars()), VariablesProgramEntries());
    QCOMPARE(S.W->ListVars()->font().family(), QStringLiteral("Courier New"));
    S.W->close();
}

void VariablesWindowTest::refreshReadsAgainFromTheFirstVariable()
{
    Setup S;
    S.Compile();
    S.Open();
    QVERIFY(S.WaitForRefresh());
    const int First = static_cast<int>(S.Term.Sent.size());
    // Changed between the two refreshes, so that old values kept in the list would show. The entry
    // is number 2, after the two %SysTemp ones.
    S.Term.Memory[AddressOf(S.F, "Program_speed")] = 0x07;
    S.W->cmdRefresh()->click();
    S.W->cmdRefresh()->click();  // ignored while the refresh runs
    QVERIFY(S.WaitForRefresh());
    // Nine variables have storage, so two refreshes make 18 reads. A third refresh from the extra
    // click would make it more.
    QCOMPARE(S.Term.Sent.size(), 2 * First);
    QCOMPARE(S.Term.Sent.mid(First), S.Term.Sent.mid(0, First));
    QVERIFY(Items(S.W->ListVars())[2].endsWith(QStringLiteral("speed\t7\t(07h)")));
    S.W->close();
}

void VariablesWindowTest::messagesWhenValuesCannotBeRead_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("no terminal") << "no terminal" << QString::fromLatin1(kTerminalNotOpen);
    QTest::newRow("not at the debug prompt")
        << "not debugging" << QString::fromLatin1(kNotInDebugMode);
    QTest::newRow("never compiled")
        << "not compiled" << QString::fromLatin1(kNoVariableInformation);
    QTest::newRow("syntax check after the compile")
        << "syntax after" << QString::fromLatin1(kCompileFirst);
}

void VariablesWindowTest::messagesWhenValuesCannotBeRead()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    Setup S;
    if (state != QStringLiteral("not compiled")) S.Compile();
    // Like the syntax check below, this has to happen before Open, where the window decides
    // whether it can read.
    if (state == QStringLiteral("not debugging")) S.Term.Debugging = false;
    if (state == QStringLiteral("syntax after")) {
        S.F.SyntaxCheck();
        S.F.Prompts.Clear();
    }
    S.Open(state != QStringLiteral("no terminal"));
    QCOMPARE(S.F.Prompts.Messages(), QStringList{message});
    QVERIFY(S.Term.Sent.isEmpty());
    QVERIFY(!S.Term.Off);
    QCOMPARE(S.W->ListVars()->count(), 0);
    // The caption of a window that has not read yet; after a refresh, even a stopped one, it is
    // "Refresh Variables".
    QCOMPARE(S.W->cmdRefresh()->text(), QStringLiteral("Refresh"));
    // Refresh gives the same answer (or, with no variables at all, does nothing).
    S.F.Prompts.Clear();
    S.W->cmdRefresh()->click();
    QVERIFY(S.Term.Sent.isEmpty());
    if (state == QStringLiteral("not compiled"))
        QVERIFY(S.F.Prompts.Messages().isEmpty());
    else
        QCOMPARE(S.F.Prompts.Messages(), QStringList{message});
    S.W->close();
}

void VariablesWindowTest::aReadWithoutReplyEndsTheRefresh()
{
    Setup S;
    S.Compile();
    S.Term.Silent = true;
    // A short limit in place of the usual three seconds, as this test has to wait until it runs
    // out.
    S.Open(true, std::chrono::milliseconds(50));
    QVERIFY(S.WaitForRefresh());
    // The refresh stops at the first variable that gets no answer, instead of waiting out the
    // limit for each of the others.
    QCOMPARE(S.Term.Sent.size(), 1);
    QCOMPARE(S.F.Prompts.Messages(),
             QStringList{QStringLiteral("No reply from the Kelvane to the memory read of "
                                        "%SysTemp. The refresh has been stopped.")});
    QVERIFY(!S.Term.Off);
    QCOMPARE(S.W->cmdRefresh()->text(), QStringLiteral("Refresh Variables"));
    QVERIFY(S.W->cursor().shape() != Qt::WaitCursor);
    S.W->close();
}

void VariablesWindowTest::closingTheWindowDuringARefreshGivesTheScreenBack()
{
    Setup S;
    S.Compile();
    // With no replies the refresh cannot finish by itself, so only the close can give the screen
    // back.
    S.Term.Silent = true;
    S.Open();
    QVERIFY(S.Term.Off);
    S.W->close();
    // Checked without running the event loop: the screen must be back when close returns, not only
    // once the window is deleted.
    QVERIFY(!S.Term.Off);
    QVERIFY(QTest::qWaitFor([&] { return !S.W; }));
}

QTEST_MAIN(VariablesWindowTest)
#include "VariablesWindow_test.moc"
