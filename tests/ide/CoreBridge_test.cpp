// The environment on the real compiler core: the instruction configuration gives the keyword
// list, and the main window's file failures are reported by message code in message boxes.
#include "ide/CoreBridge.h"
#include "ide/IdeSettings.h"
#include "ide/frmMain.h"
#include "support/RecordingPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qarn;
using qarn::test::RecordingPrompts;

namespace {
struct RealCoreFixture {
    RealCoreFixture()
        : Core(Prompts, Dir.path(), [] {
              auto S = std::make_unique<MemorySettings>();
              S->SetConfig(Variant(QARN_SOURCE_DIR "/resources/QarnCompiler.cfg"), cfgInstructionFile);
              S->SetConfig(Variant(-1), ide::cfgColourSource);
              return S;
          })
    {
        Core.LoadInstructionConfig();
        Formatting.InitTextFormatting(QString::fromStdString(Core.GetCommandText("R0")));
    }
    QTemporaryDir Dir;
    RecordingPrompts Prompts;
    CoreBridge Core;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, Dir.path()};
};
}  // namespace

class CoreBridgeTest : public QObject {
    Q_OBJECT
private slots:
    void keywordListComesFromTheConfiguration();
    void fileFailuresAreReportedByCode();
};

void CoreBridgeTest::keywordListComesFromTheConfiguration()
{
    RealCoreFixture F;
    QVERIFY(F.Formatting.KeywordList().startsWith(u'.'));
    QVERIFY(F.Formatting.KeywordSpelling(u"while").has_value());
    QVERIFY(F.Prompts.Log.empty());
}

void CoreBridgeTest::fileFailuresAreReportedByCode()
{
    RealCoreFixture F;
    QFile A(F.Dir.path() + QStringLiteral("/a.txt"));
    QVERIFY(A.open(QIODevice::WriteOnly));
    A.close();
    frmMain W(F.Context);
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("a.txt"));
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("A.TXT"));
    QCOMPARE(W.TabCount(), 1);
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY2(F.Prompts.Messages()[0].startsWith(QStringLiteral("E3002:")),
             qPrintable(F.Prompts.Messages()[0]));
    F.Core.ReportError("E3001", "No such file or directory");
    QVERIFY(F.Prompts.Messages()[1].startsWith(QStringLiteral("E3001:")));
    QVERIFY(F.Prompts.Messages()[1].endsWith(QStringLiteral("\n\nNo such file or directory")));
}

QTEST_MAIN(CoreBridgeTest)
#include "CoreBridge_test.moc"
