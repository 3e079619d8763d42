// The desktop's own dialogs as the program shows them: the file types a file dialog offers.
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

}  // namespace

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    void fileTypesAreNamedOnce_data();
    void fileTypesAreNamedOnce();
};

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
