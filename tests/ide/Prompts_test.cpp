// The desktop's own dialogs as the program shows them: which window the user is back in when one
// closes, and the file types a file dialog offers.
#include "ide/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace qarn;

namespace {
// Calls Answer on the first modal dialog that comes up, then closes it with Result.
class DialogCloser : public QObject {
public:
    DialogCloser(std::function<void(QDialog&)> Answer, int Result)
        : mAnswer(std::move(Answer)), mResult(Result)
    {
        connect(&mTimer, &QTimer::timeout, this, [this] { Look(); });
        mTimer.start(10);
    }
    bool Seen = false;

private:
    void Look()
    {
        auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!Dialog || Seen) return;
        Seen = true;
        if (mAnswer) mAnswer(*Dialog);
        Dialog->done(mResult);
    }
    QTimer mTimer;
    std::function<void(QDialog&)> mAnswer;
    int mResult;
};

using Ask = std::function<void(QtPrompts&)>;
}  // namespace

Q_DECLARE_METATYPE(Ask)

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    void closedDialogGivesTheActivationBack_data();
    void closedDialogGivesTheActivationBack();
    void fileTypesAreNamedOnce_data();
    void fileTypesAreNamedOnce();
};

void PromptsTest::closedDialogGivesTheActivationBack_data()
{
    QTest::addColumn<Ask>("AskIt");
    QTest::newRow("message box") << Ask([](QtPrompts& P) {
        P.MsgBox(QStringLiteral("End of File. Search again to restart"), MsgButtons::OK,
                 MsgIcon::None, QString());
    });
    QTest::newRow("input box") << Ask(
        [](QtPrompts& P) { P.InputBox(QStringLiteral("Line number"), QString(), QString()); });
    QTest::newRow("file dialog") << Ask([](QtPrompts& P) {
        FileDialogSetup Setup;
        Setup.IsOpen = true;
        P.FileDialog(Setup);
    });
}

void PromptsTest::closedDialogGivesTheActivationBack()
{
    // The main window owns every dialog; the user asked from another window of the program (the
    // find window), and the next key must go on there, not into the main window's editor.
    QFETCH(Ask, AskIt);
    QWidget Main;
    Main.setWindowTitle(QStringLiteral("main"));
    Main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main));
    QWidget Find;
    Find.setWindowTitle(QStringLiteral("find"));
    Find.show();
    Find.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Find));

    QtPrompts Prompts;
    Prompts.SetDialogOwner(&Main);
    QWidget* OwnerSeen = nullptr;
    DialogCloser Closer([&](QDialog& D) { OwnerSeen = D.parentWidget(); }, QDialog::Rejected);
    AskIt(Prompts);
    QVERIFY(Closer.Seen);
    QCOMPARE(OwnerSeen, &Main);
    QTRY_COMPARE(QApplication::activeWindow(), &Find);
}

void PromptsTest::fileTypesAreNamedOnce_data()
{
    QTest::addColumn<QStringList>("Pairs");
    QTest::addColumn<QStringList>("Shown");
    QTest::newRow("plain description") << QStringList{"Source (Text) Files", "*.txt"}
                                       << QStringList{"Source (Text) Files (*.txt)"};
    QTest::newRow("description naming its pattern")
        << QStringList{"QarnCompiler Code Files (*.obj)", "*.obj", "Draventa Files (*.dvo)",
                       "*.dvo"}
        << QStringList{"QarnCompiler Code Files (*.obj)", "Draventa Files (*.dvo)"};
    QTest::newRow("description naming another pattern")
        << QStringList{"Old Files (*.old)", "*.obj;*.dvo"}
        << QStringList{"Old Files (*.old) (*.obj *.dvo)"};
}

void PromptsTest::fileTypesAreNamedOnce()
{
    QFETCH(QStringList, Pairs);
    QFETCH(QStringList, Shown);
    QtPrompts Prompts;
    QStringList Offered;
    DialogCloser Closer(
        [&](QDialog& D) {
            if (auto* Files = qobject_cast<QFileDialog*>(&D)) Offered = Files->nameFilters();
        },
        QDialog::Rejected);
    FileDialogSetup Setup;
    Setup.IsOpen = true;
    Setup.FilterPairs = Pairs;
    QVERIFY(!Prompts.FileDialog(Setup).Accepted);
    QCOMPARE(Offered, Shown);
}

QTEST_MAIN(PromptsTest)
#include "Prompts_test.moc"
