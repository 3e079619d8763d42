// The about box: its texts, and the system-information button, which starts a program found on
// the PATH with an argument list or says that none is available.
#include "ide/frmAbout.h"
#include "ide/frmMain.h"
#include "support/IdeFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Puts PATH to one folder for the time of a test.
struct PathFolder {
    // The old PATH is read in the initializer, before the body replaces it, so the destructor can
    // put it back even when a failed check leaves the test early.
    explicit PathFolder(const QString& Folder) : mOld(qgetenv("PATH"))
    {
        // The change holds for the whole process, and programs started meanwhile inherit it.
        qputenv("PATH", Folder.toLocal8Bit());
    }
    ~PathFolder() { qputenv("PATH", mOld); }
    QByteArray mOld;
};

// QVERIFY returns only from this helper: when the open fails the test is marked as failed, but the
// calling test still runs on.
void WriteProgram(const QString& Path, const QByteArray& Script)
{
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(Script);
    F.close();
    // The execute permission is what makes the file count as an installed program.
    F.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void theHelpMenuShowsTheAboutBox();
    void withoutAProgramSystemInfoIsUnavailable();
    void theFirstProgramFoundIsStarted();
    void aProgramThatCannotStartIsReported();
};

void AboutTest::theHelpMenuShowsTheAboutBox()
{
    IdeFixture F;
    frmMain Main(F.Context);
    Main.MenuItem(QStringLiteral("Menu_Help_About"))->trigger();
    auto* About = Main.findChild<frmAbout*>();
    QVERIFY(About);
    QVERIFY(About->isVisible());
    QVERIFY(!About->isModal());
    QCOMPARE(About->windowTitle(), QStringLiteral("About QarnCompiler"));
    QCOMPARE(About->TitleText(), QStringLiteral("QarnCompiler"));
    QCOMPARE(About->VersionText(), QStringLiteral("Version %1.%2.%3")
                                       .arg(QARN_VERSION_MAJOR)
                                       .arg(QARN_VERSION_MINOR)
                                       .arg(QARN_VERSION_REVISION));
    QVERIFY(About->DescriptionText().contains(QStringLiteral("Kelvane")));
    // Each use opens a new one; OK closes it.
    Main.Menu_Help_About_Click();
    QCOMPARE(Main.findChildren<frmAbout*>().size(), 2);
    // Guard turns null when the window is destroyed. The check waits with the event loop running,
    // so a deletion that is put off until then also passes.
    QPointer<frmAbout> Guard(About);
    About->cmdOK_Click();
    QTRY_VERIFY(!Guard);
}

void AboutTest::withoutAProgramSystemInfoIsUnavailable()
{
    IdeFixture F;
    // No listed program was written to the fixture's folder, so the search has nothing to find.
    PathFolder Path(F.Dir.path());
    frmAbout About(F.Prompts);
    QStringList Started;
    // The replacement reports success, so an attempted start would show up in Started and not as
    // the message.
    About.StartProgram = [&](const QString& P) {
        Started << P;
        return true;
    };
    About.cmdSysInfo_Click();
    QVERIFY(Started.isEmpty());
    QCOMPARE(F.Prompts.Messages(), QStringList{kUnavailable});
}

void AboutTest::theFirstProgramFoundIsStarted()
{
    IdeFixture F;
    // Only the second program of the list is installed; a file that is not executable does not
    // count.
    QFile NotProgram(F.Path(frmAbout::SysInfoPrograms()[0]));
    QVERIFY(NotProgram.open(QIODevice::WriteOnly));
    NotProgram.close();
    const QString Program = F.Path(frmAbout::SysInfoPrograms()[1]);
    const QString Marker = F.Path(QStringLiteral("started"));
    // The script writes its argument count to Marker. It can do so with PATH cut down to one
    // folder because the interpreter has a full path and echo is built into the shell.
    WriteProgram(Program, "#!/bin/sh\necho \"$#\" > '" + Marker.toLocal8Bit() + "'\n");
    PathFolder Path(F.Dir.path());
    frmAbout About(F.Prompts);
    About.StartSysInfo();
    // The shell creates the file before echo fills it, so waiting for its existence alone could
    // read an empty file.
    QTRY_VERIFY(QFile::exists(Marker) && QFile(Marker).size() > 0);
    QFile Started(Marker);
    QVERIFY(Started.open(QIODevice::ReadOnly));
    QCOMPARE(Started.readAll().trimmed(), QByteArray("0"));  // started with no arguments
    QVERIFY(F.Prompts.Messages().isEmpty());
}

void AboutTest::aProgramThatCannotStartIsReported()
{
    IdeFixture F;
    // This script never runs, as StartProgram is replaced below; it only has to be found.
    WriteProgram(F.Path(frmAbout::SysInfoPrograms()[0]), "#!/bin/sh\n");
    PathFolder Path(F.Dir.path());
    frmAbout About(F.Prompts);
    QStringList Started;
    About.StartProgram = [&](const QString& P) {
        Started << P;
        return false;
    };
    About.StartSysInfo();
    // Exactly one start is tried, with the full path and not the bare program name.
    QCOMPARE(Started, QStringList{F.Path(frmAbout::SysInfoPrograms()[0])});
    QCOMPARE(F.Prompts.Messages(), QStringList{kUnavailable});
}

QTEST_MAIN(AboutTest)
#include "About_test.moc"
