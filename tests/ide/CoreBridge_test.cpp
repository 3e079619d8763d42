// The environment on the real compiler core: the instruction configuration gives the keyword
// list, and the main window's file failures are reported by message code in message boxes.
#include "ide/CoreBridge.h"
#include "ide/IdeSettings.h"
#include "ide/SettingsStoreAdapter.h"
#include "ide/frmMain.h"
#include "support/RecordingPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qarn;
using qarn::test::RecordingPrompts;

namespace {
// Runs CoreBridge on the real instruction configuration and checks what the environment gets from
// it: keywords, coded error messages and settings that outlive the main window. RealCoreFixture
// keeps its settings in memory, while the last two tests go through a QarnCompiler.dfv file in a
// temporary folder. RecordingPrompts collects the message boxes, so failures are asserted as text.
// The fixture's members are built in declaration order: the folder and the prompts must stand
// before Core, which takes both, and Context comes last because it refers to the others.
struct RealCoreFixture {
    RealCoreFixture()
        : Core(Prompts, Dir.path(), [] {
              auto S = std::make_unique<MemorySettings>();
              S->SetConfig(Variant(QARN_SOURCE_DIR "/resources/QarnCompiler.cfg"),
                           cfgInstructionFile);
              S->SetConfig(Variant(-1), ide::cfgColourSource);
              return S;
          })
    {
        // Loading has to come first: the text fetched under R0 is expected from the configuration,
        // and the keyword list is built from that text.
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
    void settingsFileKeepsLayoutRectangleAndLastFile();
    void aLoadMessageOfTheSettingsFindsTheOneStoreInPlace();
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
    // A name that differs only in case must count as the file already open, so there is still one
    // tab and the single message is E3002.
    W.OpenSourceFile(F.Dir.path(), QStringLiteral("A.TXT"));
    QCOMPARE(W.TabCount(), 1);
    QCOMPARE(F.Prompts.Messages().size(), 1);
    QVERIFY2(F.Prompts.Messages()[0].startsWith(QStringLiteral("E3002:")),
             qPrintable(F.Prompts.Messages()[0]));
    F.Core.ReportError("E3001", "No such file or directory");
    QVERIFY(F.Prompts.Messages()[1].startsWith(QStringLiteral("E3001:")));
    QVERIFY(F.Prompts.Messages()[1].endsWith(QStringLiteral("\n\nNo such file or directory")));
}

void CoreBridgeTest::settingsFileKeepsLayoutRectangleAndLastFile()
{
    QTemporaryDir Dir;
    // This Core gets no function that makes a store, and no setting names the instruction file, so
    // the configuration must lie in the folder Core is given.
    QVERIFY(QFile::copy(QARN_SOURCE_DIR "/resources/QarnCompiler.cfg",
                        Dir.path() + "/QarnCompiler.cfg"));
    QFile Source(Dir.path() + QStringLiteral("/robot.txt"));
    QVERIFY(Source.open(QIODevice::WriteOnly));
    Source.write("end\r\n");
    Source.close();
    RecordingPrompts Prompts;
    TextFormatting Formatting;
    {
        // The inner block sets the order of the end: the window goes first, then Context, then
        // Core with its store. The file is read after that, since its text is complete only once
        // the store is released.
        CoreBridge Core(Prompts, Dir.path());
        QVERIFY(Core.LoadInstructionConfig());
        IdeContext Context{Core, Prompts, Formatting, Dir.path()};
        Core.Settings().SetConfig(Variant(1), ide::cfgLoadLast);
        frmMain W(Context);
        W.show();
        W.OpenSourceFile(Dir.path(), QStringLiteral("robot.txt"));
        W.mfrmCurrentSource->resize(300, 200);
        // The first value belongs to band 1, so bands 2 and 4 start a new row. That is why the
        // file must hold TRUE for "2.NewRow" and FALSE for "3.NewRow".
        W.SetBandLayout({false, true, false, true});
        QVERIFY(W.close());
    }  // releasing the store writes the settings file
    QFile Settings(Dir.path() + QStringLiteral("/QarnCompiler.dfv"));
    QVERIFY(Settings.open(QIODevice::ReadOnly));
    const QByteArray Text = Settings.readAll();
    QVERIFY(Text.contains("29,\"Saved\",#TRUE#"));
    QVERIFY(Text.contains("29,\"2.NewRow\",#TRUE#"));
    QVERIFY(Text.contains("29,\"3.NewRow\",#FALSE#"));
    QVERIFY(Text.contains("3,\"\",\"robot.txt\""));
    // A second Core on the same folder reads the file back, so the checks below see stored values
    // and not ones left in memory.
    CoreBridge Core(Prompts, Dir.path());
    Core.LoadInstructionConfig();
    IdeContext Context{Core, Prompts, Formatting, Dir.path()};
    // Building the window is enough to bring robot.txt back, because cfgLoadLast was set to 1 in
    // the first session; nothing here opens a file.
    frmMain W(Context);
    QVERIFY(W.BandNewRow(2));
    QVERIFY(!W.BandNewRow(3));
    QVERIFY(W.mfrmCurrentSource);
    QCOMPARE(W.mfrmCurrentSource->FileTitle(), QStringLiteral("robot.txt"));
    // The width is stored in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so
    // 300 pixels are kept as 4500; taking the real resolution lets the test hold on other screens.
    const double TwipsPerPixel = 1440.0 / W.mfrmCurrentSource->logicalDpiX();
    QCOMPARE(ConfigDouble(Core.Settings(), ide::cfgSourceWidth), std::round(300 * TwipsPerPixel));
    QCOMPARE(W.mfrmCurrentSource->width(), 300);
    QVERIFY2(Prompts.Messages().isEmpty(), qPrintable(Prompts.Messages().join(" | ")));
}

void CoreBridgeTest::aLoadMessageOfTheSettingsFindsTheOneStoreInPlace()
{
    // Whatever runs while the settings file's load message is open (a timer tick building the
    // main window) asks for the settings: it gets the store being shown about, not a new one.
    QTemporaryDir Dir;
    QFile File(Dir.path() + QStringLiteral("/QarnCompiler.dfv"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("9,\"\",\"" QARN_SOURCE_DIR "/resources/QarnCompiler.cfg\"\r\nbad line\r\n");
    File.close();
    RecordingPrompts Prompts;
    int Made = 0;
    ISettings* During = nullptr;
    // The lambda refers to Core inside Core's own initialiser, so it must not use Core's value
    // before the constructor is done. Made counts how often a store is asked for.
    CoreBridge Core(Prompts, Dir.path(), [&]() -> std::unique_ptr<ISettings> {
        ++Made;
        return MakeSettingsStore(Dir.path(), Core);
    });
    // The hook asks for the settings while the message is still open, which is in the middle of
    // the load. It is set before LoadInstructionConfig, as a message shown earlier would leave
    // During null.
    Prompts.DuringMsgBox = [&](const QString&) { During = &Core.Settings(); };
    QVERIFY(Core.LoadInstructionConfig());
    QCOMPARE(Made, 1);
    QCOMPARE(Prompts.Messages().size(), 1);
    QVERIFY(Prompts.Messages()[0].startsWith(
        QStringLiteral("Error occurred in LoadConfig. Error text is \nline 2: ")));
    // Equal addresses show that the call from inside the message got the store that stayed in use;
    // Made is checked again because Settings() has been called once more since.
    QCOMPARE(During, &Core.Settings());
    QCOMPARE(Made, 1);
}

QTEST_MAIN(CoreBridgeTest)
#include "CoreBridge_test.moc"
