// The options dialog: the sixteen settings read into its controls and stored in their order on
// OK (with the settings file written), nothing stored on Cancel or the close box (the settings
// file's bytes unchanged), the port, folder, colour, font and file choices, the load failures by
// group, and the fonts and colours applied to the open editors after OK.
#include "compiler/Compiler.h"
#include "ide/IdeSettings.h"
#include "ide/MainCompileCommands.h"
#include "ide/frmMain.h"
#include "ide/frmOptions.h"
#include "ide/settings/ConfigSetting.h"
#include "ide/settings/colConfig.h"
#include "support/IdeFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using namespace qarn;
using qarn::test::FakeCore;
using qarn::test::IdeFixture;

namespace {

// The top bit is set, so this is not a plain blue-green-red value like the other colours used
// here. The tests expect the dialog to load it and store it again unchanged.
constexpr std::uint32_t kSystemText = 0x80000008u;

// Finds a control by its object name, at any depth inside the dialog. A control of another class
// than T counts as not found. The dialog keeps ownership, so the pointer must not be used after D
// is gone.
template <typename T>
T* Control(const frmOptions& D, const char* Name)
{
    T* Found = D.findChild<T*>(QString::fromUtf8(Name));
    // qFatal ends the whole test program, not just the running test, so callers need no null
    // check.
    if (!Found) qFatal("no control %s", Name);
    return Found;
}
// Asks for QAbstractButton, the common base of check boxes and radio buttons, so one helper serves
// both.
bool Checked(const frmOptions& D, const char* Name)
{
    return Control<QAbstractButton>(D, Name)->isChecked();
}
QString BoxText(const frmOptions& D, const char* Name)
{
    return Control<QLineEdit>(D, Name)->text();
}
// 1 to 4 for the checked COM option, 0 for none.
int ComOption(const frmOptions& D)
{
    // Object names are matched with their case, so the small "o" of the first name must stay as it
    // is.
    const char* Names[] = {"optCom1", "OptCom2", "OptCom3", "OptCom4"};
    for (int i = 0; i < 4; ++i)
        if (Checked(D, Names[i])) return i + 1;
    return 0;
}

// A store with a known value for nearly all the settings the dialog shows. The dialog reads its
// settings when it is built, so a test that needs another value must set it after this fixture and
// before frmOptions.
struct OptionsFixture : IdeFixture {
    OptionsFixture()
    {
        // Gives the folder list an entry to show and the folder tests an existing sub-folder to
        // choose.
        QDir(Dir.path()).mkdir(QStringLiteral("src"));
        ISettings& S = Core.Store;
        S.SetConfig(Variant(0), ide::cfgColourSource);
        S.SetConfig(Variant(1), ide::cfgLoadLast);
        S.SetConfig(Variant(0), cfgShowObjectCode);
        S.SetConfig(Variant(0), cfgSkipSaveWarning);
        S.SetConfig(Variant("COM3"), ide::cfgCommPort);
        S.SetConfig(Variant("/opt/q/QarnCompiler.cfg"), cfgInstructionFile);
        S.SetConfig(Variant("/opt/q/QarnCodeHelp.htm"), ide::cfgHelpFile);
        S.SetConfig(Variant("www.example.org"), ide::cfgVelmoraSite);
        S.SetConfig(Variant("www.example.org/forums/index.php"), ide::cfgSourceSite);
        S.SetConfig(Variant(ColourSetting(0x00FF0000u)), ide::cfgEditPageColour);
        S.SetConfig(Variant(ColourSetting(kSystemText)), ide::cfgEditTextColour);
        S.SetConfig(Variant("Monospace"), ide::cfgFontName);
        // The size is set as a double; another test stores 14.5, so fractions of a point have to
        // survive.
        S.SetConfig(Variant(12.0), ide::cfgFontSize);
        S.SetConfig(Variant(ColourSetting(0x00404040u)), cfgTerminalBackColour);
        S.SetConfig(Variant(ColourSetting(0x0000C000u)), cfgTerminalTextColour);
    }
    Variant Get(int Number) { return Core.Store.GetConfig(Number); }
};

// A core whose settings are the real store with its file in a temporary folder.
struct FileCore : FakeCore {
    explicit FileCore(const QString& Folder) : Config(Folder.toStdString(), nullptr) {}
    // Together with SaveConfig below, this sends the dialog's reads, writes and saves to Config
    // instead of the fake's own Store, so a test can compare the real file's bytes.
    ISettings& Settings() override { return Config; }
    void SaveConfig() override { Config.SaveConfig(); }
    colConfig Config;
};

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. Each run builds its own fixture and dialog, so no
// test depends on another having run.
class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void loadsEverySettingIntoItsControl();
    void okStoresTheSixteenSettingsInOrderAndWritesTheFile();
    void okStoresWhatWasLoaded();
    void theDefaultOfSettingThirtySixShowsChecked_data();
    void theDefaultOfSettingThirtySixShowsChecked();
    void theSaveWarningBoxMeansWhatItSays_data();
    void theSaveWarningBoxMeansWhatItSays();
    void portChoices_data();
    void portChoices();
    void sourceFolderIsStoredWithOneSeparator_data();
    void sourceFolderIsStoredWithOneSeparator();
    void aMissingSourceFolderIsReportedAndKept();
    void coloursAndFontAreChosenInDialogs();
    void aColourThatIsNotANumberFailsItsGroupOnly();
    void theColouringBoxTellsToReopenSources();
    void tabsShowTheirFrames();
    void fileButtonsBrowseWithTheirFilters();
    void cancelAndTheCloseBoxStoreNothing();
    void okAppliesFontAndColoursToOpenEditors();
};

void OptionsTest::loadsEverySettingIntoItsControl()
{
    OptionsFixture F;
    frmOptions D(F.Context);
    QCOMPARE(D.windowTitle(), QStringLiteral("Options"));
    QVERIFY(!Checked(D, "chkColourSource"));
    QVERIFY(Checked(D, "chkLoadLast"));
    QVERIFY(!Checked(D, "chkShowObjectCode"));
    QVERIFY(Checked(D, "chkSaveB4CompileWarning"));  // setting 28 = 0: the warning is shown
    QCOMPARE(ComOption(D), 3);
    // COM3 has its own option, so the box for other ports stays empty; portChoices covers the
    // ports that land in the box.
    QCOMPARE(BoxText(D, "txtOtherComport"), QString());
    QCOMPARE(BoxText(D, "txtInstructionFile"), QStringLiteral("/opt/q/QarnCompiler.cfg"));
    QCOMPARE(BoxText(D, "txtHelpFile"), QStringLiteral("/opt/q/QarnCodeHelp.htm"));
    QCOMPARE(BoxText(D, "txtVelmoraSite"), QStringLiteral("www.example.org"));
    QCOMPARE(BoxText(D, "txtSourceSite"), QStringLiteral("www.example.org/forums/index.php"));
    // The dialog holds the folder without a closing separator; one is added on OK, as
    // okStoresWhatWasLoaded shows.
    QCOMPARE(D.SourceFolder(), F.Dir.path());
    QCOMPARE(D.SelectedPathText(), F.Dir.path());
    auto* List = Control<QListWidget>(D, "DirDefaultSource");
    QVERIFY(!List->findItems(QStringLiteral("src"), Qt::MatchExactly).isEmpty());
    QCOMPARE(D.EditPageColour(), 0x00FF0000u);
    QCOMPARE(D.EditTextColour(), kSystemText);
    QCOMPARE(D.EditFont().family(), QStringLiteral("Monospace"));
    QCOMPARE(D.EditFont().pointSizeF(), 12.0);
    QCOMPARE(D.TerminalBackColour(), 0x00404040u);
    QCOMPARE(D.TerminalTextColour(), 0x0000C000u);
    auto* Sample = Control<QLabel>(D, "lblEditColours");
    QCOMPARE(Sample->text(), QStringLiteral("Set Motor 1 Move Word"));
    // Colour settings keep blue in the high byte and red in the low one: 0x00FF0000 has FF for
    // blue and 0 for green and red, so the sample's background must be QColor(0, 0, 0xFF). Reading
    // the value as red-green-blue would give red here.
    QCOMPARE(Sample->palette().color(QPalette::Window), QColor(0, 0, 0xFF));
    QCOMPARE(Control<QLabel>(D, "lblTerminalColours")->text(), QStringLiteral("Kelvane commands"));
    // A group that fails to load reports it through a prompt, so an empty log means that all of
    // them loaded.
    QVERIFY(F.Prompts.Log.empty());
}

void OptionsTest::okStoresTheSixteenSettingsInOrderAndWritesTheFile()
{
    // A store without any of the sixteen: OK appends them in its order.
    IdeFixture Base;
    // Used in place of the fixture's own core, while the prompts, the formatting and the folder
    // still come from Base.
    FakeCore Core;
    IdeContext Context{Core, Base.Prompts, Base.Formatting, Base.Dir.path()};
    frmOptions D(Context);
    // Loading found no folder in the empty store, so one is chosen here for OK to store.
    D.DirDefaultSource_DblClick(Base.Dir.path());
    D.cmdOK_Click();
    QList<int> Numbers;
    for (const auto& R : Core.Store.Records()) Numbers << R.Number;
    // New records are appended, so their order in the store is the order in which OK stored them.
    // Moving one store call in the dialog fails this line even if all the values are right.
    QCOMPARE(Numbers, (QList<int>{36, 1, 4, 28, 0, 9, 10, 30, 31, 33, 8, 5, 34, 35, 7, 6}));
    // One save for the whole set, not one for each setting.
    QVERIFY(std::count(Core.Calls.begin(), Core.Calls.end(), "SaveConfig") == 1);
    QCOMPARE(D.result(), int(QDialog::Accepted));
    // The empty folder, font name and font size were reported while loading.
    const QString Failed = QStringLiteral("Error Loading config information for : ");
    QCOMPARE(Base.Prompts.Messages(),
             (QStringList{Failed + QStringLiteral("Source Directory, No such file or directory"),
                          Failed + QStringLiteral("Font Name, Invalid property value"),
                          Failed + QStringLiteral("Font Size, Invalid property value")}));
}

void OptionsTest::okStoresWhatWasLoaded()
{
    // Nothing is touched between loading and OK, so each value has to survive the way into its
    // control and back. This catches a setting that is read into one control and stored from
    // another.
    OptionsFixture F;
    frmOptions D(F.Context);
    D.cmdOK_Click();
    QCOMPARE(F.Get(ide::cfgColourSource), Variant(0));
    QCOMPARE(F.Get(ide::cfgLoadLast), Variant(1));
    QCOMPARE(F.Get(cfgShowObjectCode), Variant(0));
    QCOMPARE(F.Get(cfgSkipSaveWarning), Variant(0));
    QCOMPARE(F.Get(ide::cfgCommPort), Variant("COM3"));
    QCOMPARE(F.Get(cfgInstructionFile), Variant("/opt/q/QarnCompiler.cfg"));
    // The one value that may differ in form from what the dialog shows: the folder is stored with
    // a closing separator.
    QCOMPARE(F.Get(ide::cfgSourceDirectory), Variant((F.Dir.path() + u'/').toStdString()));
    QCOMPARE(F.Get(ide::cfgHelpFile), Variant("/opt/q/QarnCodeHelp.htm"));
    QCOMPARE(F.Get(ide::cfgVelmoraSite), Variant("www.example.org"));
    QCOMPARE(F.Get(ide::cfgSourceSite), Variant("www.example.org/forums/index.php"));
    QCOMPARE(F.Get(ide::cfgEditPageColour), Variant(ColourSetting(0x00FF0000u)));
    QCOMPARE(F.Get(ide::cfgEditTextColour), Variant(ColourSetting(kSystemText)));
    QCOMPARE(F.Get(ide::cfgFontName), Variant("Monospace"));
    QCOMPARE(F.Get(ide::cfgFontSize), Variant(12.0));
    QCOMPARE(F.Get(cfgTerminalBackColour), Variant(ColourSetting(0x00404040u)));
    QCOMPARE(F.Get(cfgTerminalTextColour), Variant(ColourSetting(0x0000C000u)));
}

void OptionsTest::theDefaultOfSettingThirtySixShowsChecked_data()
{
    // The column holds a Variant, not an int, so that the last row can pass an empty one for a
    // setting without a value.
    QTest::addColumn<Variant>("value");
    QTest::addColumn<bool>("checked");
    QTest::newRow("default -1") << Variant(-1) << true;
    QTest::newRow("1") << Variant(1) << true;
    QTest::newRow("2") << Variant(2) << true;
    QTest::newRow("0") << Variant(0) << false;
    QTest::newRow("missing") << Variant() << false;
}

void OptionsTest::theDefaultOfSettingThirtySixShowsChecked()
{
    QFETCH(Variant, value);
    QFETCH(bool, checked);
    OptionsFixture F;
    F.Core.Store.SetConfig(value, ide::cfgColourSource);
    frmOptions D(F.Context);
    QCOMPARE(Checked(D, "chkColourSource"), checked);
    // Setting the box while loading must not bring up the message about reopening sources, which
    // belongs to a click by the user. An empty Variant must not be reported as a load failure
    // either.
    QVERIFY(F.Prompts.Log.empty());
    D.cmdOK_Click();
    // OK stores the state of the box, not the number that was loaded: -1 and 2 both show checked
    // and come back as 1, while the empty value comes back as 0.
    QCOMPARE(F.Get(ide::cfgColourSource), Variant(checked ? 1 : 0));
}

void OptionsTest::theSaveWarningBoxMeansWhatItSays_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("checked");
    QTest::newRow("warning shown") << 0 << true;
    QTest::newRow("warning skipped") << 1 << false;
}

// The setting says "skip" and the box says "warn", so the value is turned round once on loading
// and once on storing.
void OptionsTest::theSaveWarningBoxMeansWhatItSays()
{
    QFETCH(int, setting);
    QFETCH(bool, checked);
    OptionsFixture F;
    F.Core.Store.SetConfig(Variant(setting), cfgSkipSaveWarning);
    frmOptions D(F.Context);
    auto* Box = Control<QCheckBox>(D, "chkSaveB4CompileWarning");
    QCOMPARE(Box->text(), QStringLiteral("Warn before saving source before compile"));
    QCOMPARE(Box->isChecked(), checked);
    Box->click();
    D.cmdOK_Click();
    // The column gives the state before the click. With setting 0 the box starts checked, the
    // click clears it, and OK stores 1, so the warning is skipped; with setting 1 it goes the
    // other way and 0 is stored.
    QCOMPARE(F.Get(cfgSkipSaveWarning), Variant(checked ? 1 : 0));
}

void OptionsTest::portChoices_data()
{
    // The setting is what the store holds before the dialog opens. Typed text is entered first,
    // then option 1 to 4 is clicked; "" and 0 leave out those steps. The last three columns are
    // the expected option, box text and stored port.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("stored");
    // The option is found whatever the case of the setting, but a port that the user leaves alone
    // is stored as it was, not as "COM2".
    QTest::newRow("com2 in lower case") << "com2"
                                        << "" << 0 << 2 << ""
                                        << "com2";
    QTest::newRow("COM7") << "COM7"
                          << "" << 0 << 0 << "COM7"
                          << "COM7";
    // Only COM names are put in upper case. Device paths depend on their case on many systems, so
    // changing it would name another device.
    QTest::newRow("device path keeps its case") << "/dev/ttyUSB0"
                                                << "" << 0 << 0 << "/dev/ttyUSB0"
                                                << "/dev/ttyUSB0";
    // Typing in the box clears the option that was loaded, so the expected option is 0; otherwise
    // COM1 and the typed port would both seem chosen.
    QTest::newRow("typed com5") << "COM1"
                                << "com5" << 0 << 0 << "COM5"
                                << "COM5";
    // The last choice wins: clicking an option empties the box, so the typed port cannot be stored
    // in its place.
    QTest::newRow("typed com5, then COM1") << "COM1"
                                           << "com5" << 1 << 1 << ""
                                           << "COM1";
    QTest::newRow("typed device path") << "COM1"
                                       << "/dev/ttyACM0" << 0 << 0 << "/dev/ttyACM0"
                                       << "/dev/ttyACM0";
    QTest::newRow("COM4 clicked") << "COM7"
                                  << "" << 4 << 4 << ""
                                  << "COM4";
}

void OptionsTest::portChoices()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(int, click);
    QFETCH(int, option);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    OptionsFixture F;
    SetConfigText(F.Core.Store, setting, ide::cfgCommPort);
    frmOptions D(F.Context);
    auto* Other = Control<QLineEdit>(D, "txtOtherComport");
    // Real key events are used because setText does not count as an edit by the user in Qt. The
    // dialog therefore also meets the unfinished texts, such as "c" and "co" on the way to "com5".
    if (!typed.isEmpty()) QTest::keyClicks(Other, typed);
    const char* Names[] = {"optCom1", "OptCom2", "OptCom3", "OptCom4"};
    // The column counts from 1 and the array from 0, and 0 means no click, so the test on click
    // also keeps the index from becoming -1.
    if (click) Control<QRadioButton>(D, Names[click - 1])->click();
    QCOMPARE(ComOption(D), option);
    QCOMPARE(Other->text(), box);
    D.cmdOK_Click();
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgCommPort), stored);
}

void OptionsTest::sourceFolderIsStoredWithOneSeparator_data()
{
    // "@" stands for the fixture's temporary folder, whose path is not known until the test runs.
    QTest::addColumn<QString>("chosen");  // "" keeps the loaded folder; "/" is the root
    QTest::addColumn<QString>("stored");  // relative to the fixture folder unless absolute
    QTest::newRow("loaded") << ""
                            << "@/";
    QTest::newRow("sub-folder chosen") << "@/src"
                                       << "@/src/";
    // The path is tidied before it is stored: with the folder /tmp/x, "/tmp/x/src/.." becomes
    // "/tmp/x" and is stored as "/tmp/x/".
    QTest::newRow("parent chosen") << "@/src/.."
                                   << "@/";
    // The root already ends in its separator; adding another without looking would store "//".
    QTest::newRow("root") << "/"
                          << "/";
}

void OptionsTest::sourceFolderIsStoredWithOneSeparator()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    OptionsFixture F;
    // The setting may end in one or more separators; a folder is stored with exactly one.
    SetConfigText(F.Core.Store, F.Dir.path() + QStringLiteral("//"), ide::cfgSourceDirectory);
    frmOptions D(F.Context);
    if (!chosen.isEmpty()) {
        // replace changes chosen itself, so the comparison after it works on the real path and not
        // on the one with "@".
        D.DirDefaultSource_DblClick(chosen.replace(u'@', F.Dir.path()));
        QCOMPARE(D.SelectedPathText(), QDir::cleanPath(chosen));
    }
    D.cmdOK_Click();
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgSourceDirectory), stored.replace(u'@', F.Dir.path()));
}

void OptionsTest::aMissingSourceFolderIsReportedAndKept()
{
    OptionsFixture F;
    // The folder is not created, so loading this setting has to fail.
    const QString Missing = F.Path(QStringLiteral("gone/"));
    SetConfigText(F.Core.Store, Missing, ide::cfgSourceDirectory);
    {
        frmOptions D(F.Context);
        QCOMPARE(F.Prompts.Messages(),
                 QStringList{QStringLiteral("Error Loading config information for : Source "
                                            "Directory, No such file or directory")});
        QCOMPARE(D.SelectedPathText(), QStringLiteral("<<None Selected >>"));
        // Loading went on with the groups after it.
        QCOMPARE(D.EditPageColour(), 0x00FF0000u);
        D.cmdOK_Click();
        // OK must not overwrite the setting with an empty path or with the text shown for "none
        // selected". The folder may be back later, for instance on a drive that is not mounted
        // now.
        QCOMPARE(ConfigText(F.Core.Store, ide::cfgSourceDirectory), Missing);
    }
    // A second dialog starts from the same missing folder, this time to show that the user can
    // still choose another from the list.
    frmOptions D(F.Context);
    auto* List = Control<QListWidget>(D, "DirDefaultSource");
    const auto Src = List->findItems(QStringLiteral("src"), Qt::MatchExactly);
    QCOMPARE(Src.size(), 1);  // the list offers the program folder's sub-folders
    // Sends the list's own signal, so the connection to the dialog is tested too; the other tests
    // call DirDefaultSource_DblClick directly. The size check above makes sure that Src[0] exists.
    emit List->itemDoubleClicked(Src[0]);
    D.cmdOK_Click();
    QCOMPARE(ConfigText(F.Core.Store, ide::cfgSourceDirectory), F.Path(QStringLiteral("src/")));
}

void OptionsTest::coloursAndFontAreChosenInDialogs()
{
    OptionsFixture F;
    frmOptions D(F.Context);
    // The fake prompts hand out these answers in order, one for each colour dialog, with nullopt
    // for Cancel. The list must therefore follow the order of the three clicks below.
    F.Prompts.ColourAnswers = {0x00112233u, std::nullopt, 0x00ABCDEFu};
    Control<QPushButton>(D, "cmdChangeEditPage")->click();
    Control<QPushButton>(D, "cmdChangeTerminalPage")->click();  // cancelled: no change
    Control<QPushButton>(D, "cmdChangeTerminalText")->click();
    QFont Chosen(QStringLiteral("DejaVu Sans"));
    // Half a point, so that a size cut to a whole number would show as 14 or 15.
    Chosen.setPointSizeF(14.5);
    F.Prompts.FontAnswers = {Chosen, std::nullopt};
    Control<QPushButton>(D, "btnFontToUse")->click();
    Control<QPushButton>(D, "btnFontToUse")->click();  // cancelled
    // Read after the cancelled font dialog, so this shows both that the sample took the first
    // choice and that Cancel left it alone.
    QCOMPARE(Control<QLabel>(D, "lblEditColours")->font().family(), QStringLiteral("DejaVu Sans"));
    D.cmdOK_Click();
    QCOMPARE(F.Get(ide::cfgEditPageColour), Variant(ColourSetting(0x00112233u)));
    QCOMPARE(F.Get(cfgTerminalBackColour), Variant(ColourSetting(0x00404040u)));
    QCOMPARE(F.Get(cfgTerminalTextColour), Variant(ColourSetting(0x00ABCDEFu)));
    // Its button is not clicked, so a colour stored under the wrong setting would show up here.
    QCOMPARE(F.Get(ide::cfgEditTextColour), Variant(ColourSetting(kSystemText)));
    QCOMPARE(F.Get(ide::cfgFontName), Variant("DejaVu Sans"));
    QCOMPARE(F.Get(ide::cfgFontSize), Variant(14.5));
}

void OptionsTest::aColourThatIsNotANumberFailsItsGroupOnly()
{
    OptionsFixture F;
    F.Core.Store.SetConfig(Variant("blue"), ide::cfgEditPageColour);
    // 4210752 is 0x404040, that is 64 * 65536 + 64 * 256 + 64, so text made of digits must load as
    // the same colour as the number.
    F.Core.Store.SetConfig(Variant("4210752"), cfgTerminalBackColour);  // a number as text
    frmOptions D(F.Context);
    QCOMPARE(F.Prompts.Messages(),
             QStringList{QStringLiteral(
                 "Error Loading config information for : Edit Page Colour, Type mismatch")});
    // The text colour is a group of its own, so it must load although the page colour failed.
    QCOMPARE(D.EditTextColour(), kSystemText);
    QCOMPARE(D.TerminalBackColour(), 0x00404040u);
}

void OptionsTest::theColouringBoxTellsToReopenSources()
{
    OptionsFixture F;
    frmOptions D(F.Context);
    Control<QCheckBox>(D, "chkColourSource")->click();
    QCOMPARE(F.Prompts.Messages(),
             QStringList{QStringLiteral(
                 "OK. You must close any open source files for the change to effect them.")});
}

void OptionsTest::tabsShowTheirFrames()
{
    OptionsFixture F;
    frmOptions D(F.Context);
    auto* Tabs = Control<QTabBar>(D, "TabStrip1");
    QCOMPARE(Tabs->count(), 3);
    QCOMPARE(Tabs->tabText(0), QStringLiteral("General Options"));
    QCOMPARE(Tabs->tabToolTip(1),
             QStringLiteral("Options relating to communication with your Kelvane"));
    QCOMPARE(D.ShownFrame(), QStringLiteral("GeneralOptions"));
    // Changing the tab on the bar has to switch the frame through the bar's signal; the calls
    // below pass a name directly.
    Tabs->setCurrentIndex(2);
    QCOMPARE(D.ShownFrame(), QStringLiteral("Advanced"));
    // The frame is found without regard to case, and a name that matches none leaves the present
    // frame in view.
    D.TabStrip1_Click(QStringLiteral("kelvane"));
    QCOMPARE(D.ShownFrame(), QStringLiteral("Kelvane"));
    D.TabStrip1_Click(QStringLiteral("Nowhere"));
    QCOMPARE(D.ShownFrame(), QStringLiteral("Kelvane"));
}

void OptionsTest::fileButtonsBrowseWithTheirFilters()
{
    OptionsFixture F;
    frmOptions D(F.Context);
    // One list of chosen files for each dialog, in the order of the clicks; the empty list stands
    // for Cancel.
    F.Prompts.FileAnswers = {QStringList{QStringLiteral("/srv/help/page.htm")}, QStringList{}};
    Control<QPushButton>(D, "cmdHelpfileName")->click();
    Control<QPushButton>(D, "cmdInstructionsConfig")->click();  // cancelled: the box keeps its text
    QCOMPARE(BoxText(D, "txtHelpFile"), QStringLiteral("/srv/help/page.htm"));
    QCOMPARE(BoxText(D, "txtInstructionFile"), QStringLiteral("/opt/q/QarnCompiler.cfg"));
    // Checked before the entries are used: a failing QCOMPARE leaves the test, so Log[0] and
    // Log[1] exist below.
    QCOMPARE(F.Prompts.Log.size(), size_t(2));
    // Descriptions and patterns take turns in this list, two entries for each file type.
    QCOMPARE(F.Prompts.Log[0].File.FilterPairs, (QStringList{"QarnCompiler Help Files", "*.htm"}));
    QCOMPARE(F.Prompts.Log[0].File.FileName, QStringLiteral("QarnCodeHelp.htm"));
    QCOMPARE(F.Prompts.Log[1].File.FilterPairs,
             (QStringList{"Instruction Configuration Files", "*.cfg"}));
}

void OptionsTest::cancelAndTheCloseBoxStoreNothing()
{
    IdeFixture Base;
    FileCore Core(Base.Dir.path());
    IdeContext Context{Core, Base.Prompts, Base.Formatting, Base.Dir.path()};
    const QString File = QString::fromStdString(Core.Config.SettingsFilePath());
    QFile Before(File);
    // The file can be read before any dialog has run, so it does not depend on an earlier OK.
    QVERIFY(Before.open(QIODevice::ReadOnly));
    const QByteArray Bytes = Before.readAll();
    Before.close();
    // Two empty files would compare equal and prove nothing.
    QVERIFY(!Bytes.isEmpty());
    // Touches check boxes, typed text, text set in code, a colour and the folder, so that both
    // ways of leaving the dialog have changes of each kind to drop.
    auto ChangeEverything = [&](frmOptions& D) {
        Control<QCheckBox>(D, "chkLoadLast")->click();
        Control<QCheckBox>(D, "chkShowObjectCode")->click();
        QTest::keyClicks(Control<QLineEdit>(D, "txtOtherComport"), QStringLiteral("com9"));
        Control<QLineEdit>(D, "txtHelpFile")->setText(QStringLiteral("/elsewhere.htm"));
        // Set again on each call, because each of the two dialogs asks for a colour once.
        Base.Prompts.ColourAnswers = {0x00010203u};
        D.cmdChangeEditPage_Click();
        D.DirDefaultSource_DblClick(QStringLiteral("/"));
    };
    {
        frmOptions D(Context);
        ChangeEverything(D);
        D.cmdCancel_Click();
        QCOMPARE(D.result(), int(QDialog::Rejected));
    }
    {
        frmOptions D(Context);
        // QDialog turns a close into a rejection only while it is visible, so without show() the
        // close box would not be tested.
        D.show();
        ChangeEverything(D);
        D.close();
    }
    // The file alone could hide a value changed in memory and not yet written, so the store is
    // checked as well. Both values are those from before the changes: the click would have turned
    // 1 into 0.
    QCOMPARE(ConfigText(Core.Config, ide::cfgCommPort), QStringLiteral("COM1"));
    QCOMPARE(ConfigLong(Core.Config, cfgShowObjectCode), 1);
    QFile After(File);
    QVERIFY(After.open(QIODevice::ReadOnly));
    QCOMPARE(After.readAll(), Bytes);
    // An open QFile cannot be opened a second time, and the file has to be read again after OK.
    After.close();
    // OK writes the file at once.
    frmOptions D(Context);
    QTest::keyClicks(Control<QLineEdit>(D, "txtOtherComport"), QStringLiteral("com9"));
    D.cmdOK_Click();
    QVERIFY(After.open(QIODevice::ReadOnly));
    // The record starts with the setting's number, 0 for the port, and ends with its value. The
    // core is still alive here, so the file was not merely written at its end. The typed "com9" is
    // stored in upper case.
    QVERIFY(After.readAll().contains("0,\"\",\"COM9\""));
}

void OptionsTest::okAppliesFontAndColoursToOpenEditors()
{
    IdeFixture F;
    frmMain Main(F.Context);
    Compiler TheCompiler;
    auto* Commands = new MainCompileCommands(Main, F.Context, TheCompiler);
    // Two editors, so that applying the options to just the current tab would fail.
    Main.Menu_File_NewSource_Click();
    Main.Menu_File_NewSource_Click();
    bool Shown = false;
    // Stands in for running the dialog, which would wait for a user. The body plays the user and
    // ends with OK, and the command then goes on as if the dialog had closed.
    Commands->RunModal = [&](QDialog& Dialog) {
        auto* Options = qobject_cast<frmOptions*>(&Dialog);
        // In a lambda a failing QVERIFY returns from the lambda alone, not from the test. Shown is
        // therefore set after the checks, and the test looks at it once the command is over.
        QVERIFY(Options);
        QVERIFY(Options->isModal());
        Shown = true;
        QFont Chosen(QStringLiteral("DejaVu Sans Mono"));
        Chosen.setPointSizeF(15);
        F.Prompts.FontAnswers = {Chosen};
        F.Prompts.ColourAnswers = {0x00336699u};
        Options->btnFontToUse_Click();
        Options->cmdChangeEditPage_Click();
        Options->cmdOK_Click();
    };
    Main.MenuItem(QStringLiteral("Menu_View_Options"))->trigger();
    QVERIFY(Shown);
    QCOMPARE(Main.TabCount(), 2);
    for (int i = 0; i < Main.TabCount(); ++i) {
        RichTextBox* Box = Main.TabEditor(i)->rtfSource();
        QCOMPARE(Box->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(Box->font().pointSizeF(), 15.0);
        // 0x00336699 holds blue 33, green 66 and red 99, so QColor, which takes red first, gets
        // them in the opposite order.
        QCOMPARE(Box->palette().color(QPalette::Base), QColor(0x99, 0x66, 0x33));
    }
    // Cancel leaves the editors as they are.
    Commands->RunModal = [](QDialog& Dialog) {
        qobject_cast<frmOptions*>(&Dialog)->cmdCancel_Click();
    };
    // Opened before the cancelled dialog, so the command runs with a new editor beside the two
    // changed ones.
    Main.Menu_File_NewSource_Click();
    Main.MenuItem(QStringLiteral("Menu_View_Options"))->trigger();
    QCOMPARE(Main.TabEditor(0)->rtfSource()->font().family(), QStringLiteral("DejaVu Sans Mono"));
}

// Makes the application object that widgets need before a test starts. The class is declared in a
// source file, so its moc output has to be included here for the slots to be found.
QTEST_MAIN(OptionsTest)
#include "Options_test.moc"
