/*
 * Runs the modal options dialog: a tab bar switches between three frames, whose controls are
 * filled from the settings when the dialog is constructed. Each group of settings loads on its
 * own, so one bad value is reported and the rest still load. Until OK, changes live in the widgets
 * and in members such as the port name, the folder, the colours and the editor font. OK writes
 * them all to the settings and has the configuration saved; Cancel drops them. The frames must be
 * built before the first tab is shown and before loading, because both steps use their widgets.
 */
#include "ide/frmOptions.h"

#include "ide/IdeSettings.h"
#include "ide/NamedWidget.h"
#include "ide/settings/ConfigSetting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace qarn {

namespace {

// The button has no parent yet; the layout it is added to gives it one.
QPushButton* Button(const QString& Caption, const char* Name)
{
    return Named(new QPushButton(Caption), Name);
}

const QString kTypeMismatch = QStringLiteral("Type mismatch");

// A setting read as a number: empty reads as 0, a text must be a number.
std::optional<double> NumberOf(const Variant& Value)
{
    if (Value.IsEmpty()) return 0.0;
    if (Value.IsNumber()) return Value.GetDouble();
    // True reads as -1, which the flag loading takes as on, like any other non-zero number.
    if (Value.IsBool()) return Value.GetBool() ? -1.0 : 0.0;
    bool Ok = false;
    const double D = QString::fromUtf8(Value.GetText()).trimmed().toDouble(&Ok);
    if (!Ok || !std::isfinite(D)) return std::nullopt;
    return D;
}

// A colour setting: a whole number that fits in 32 bits, signed or not.
std::optional<std::uint32_t> ColourOf(const Variant& Value, QString& Problem)
{
    const auto D = NumberOf(Value);
    if (!D) {
        Problem = kTypeMismatch;
        return std::nullopt;
    }
    // Fractions are rounded, with halves going to the even number in the default rounding mode:
    // 2.5 gives 2.
    const double Whole = std::nearbyint(*D);
    // The range joins the signed and unsigned 32-bit ranges, so a colour loads whether it was
    // stored as -1 or as 4294967295.
    if (Whole < -2147483648.0 || Whole > 4294967295.0) {
        Problem = QStringLiteral("Overflow");
        return std::nullopt;
    }
    // The step through long long matters: converting a negative double straight to an unsigned
    // type is undefined. This way -1 wraps to 4294967295.
    return static_cast<std::uint32_t>(static_cast<long long>(Whole));
}

// Used for tab keys and port names, so a stored "com3" still matches COM3.
bool SameText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A port name that is a device path keeps its case; a short name is written in upper case.
bool IsDevicePath(const QString& Port)
{
    // For example, "/dev/ttyUSB0" is left alone, while "com7" becomes "COM7".
    return Port.contains(u'/');
}

// A folder as the folder list holds it: no trailing separator except for the root.
QString FolderOf(const QString& Text)
{
    // "/src/demo/" becomes "/src/demo", and "/src/demo/.." becomes "/src". StoreSettings puts the
    // final separator back.
    return QDir::cleanPath(Text);
}

}  // namespace

frmOptions::frmOptions(IdeContext& Context, QWidget* Parent) : QDialog(Parent), mContext(Context)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    // This family and size stay in force when the font settings can't be used.
    mEditFont = QFont(QStringLiteral("Courier New"));
    mEditFont.setPointSizeF(9.75);

    mTabs = Named(new QTabBar, "TabStrip1");
    const struct {
        const char *Caption, *Key, *Tip;
    } Tabs[] = {
        {"General Options", "GeneralOptions",
         "Options for personalising your copy of QarnCompiler"},
        {"Kelvane", "Kelvane", "Options relating to communication with your Kelvane"},
        {"Advanced", "Advanced", ""},
    };
    for (const auto& T : Tabs) {
        const int Index = mTabs->addTab(QString::fromUtf8(T.Caption));
        mTabs->setTabData(Index, QString::fromUtf8(T.Key));
        mTabs->setTabToolTip(Index, QString::fromUtf8(T.Tip));
    }
    // Connected after the tabs are added, because adding the first tab already raises
    // currentChanged, and the handler would then touch frames that don't exist yet.
    connect(mTabs, &QTabBar::currentChanged, this,
            [this](int Index) { TabStrip1_Click(mTabs->tabData(Index).toString()); });
    BuildGeneralFrame();
    BuildKelvaneFrame();
    BuildAdvancedFrame();

    auto* Ok = Button(QStringLiteral("&OK"), "cmdOK");
    auto* Cancel = Button(QStringLiteral("&Cancel"), "cmdCancel");
    // Pressing Enter in the dialog acts as OK.
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(Cancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Ok);
    Buttons->addWidget(Cancel);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(mTabs);
    // All three frames share one layout. A hidden widget takes no room in it, so the shown frame
    // fills the space.
    for (QWidget* Frame : {mGeneral, mKelvane, mAdvanced}) Layout->addWidget(Frame, 1);
    Layout->addLayout(Buttons);
    // Called directly, since the first tab's own announcement came before the connection. It hides
    // the other two frames.
    TabStrip1_Click(QStringLiteral("GeneralOptions"));
    LoadSettings();
}

frmOptions::~frmOptions() = default;

// ---- Building the three frames ----

void frmOptions::BuildGeneralFrame()
{
    mGeneral = Named(new QFrame, "FrameGeneralOptions");
    mColourSource =
        Named(new QCheckBox(QStringLiteral("Show Source in Colour")), "chkColourSource");
    mLoadLast = Named(new QCheckBox(QStringLiteral("Load last edited source file on opening")),
                      "chkLoadLast");
    mShowObjectCode = Named(new QCheckBox(QStringLiteral("Show Object Code when compiling")),
                            "chkShowObjectCode");
    mSaveWarning = Named(new QCheckBox(QStringLiteral("Warn before saving source before compile")),
                         "chkSaveB4CompileWarning");
    // Uses clicked because setChecked doesn't raise it: ticking the box while loading brings up no
    // message.
    connect(mColourSource, &QCheckBox::clicked, this, &frmOptions::chkColourSource_Click);

    mFolderList = Named(new QListWidget, "DirDefaultSource");
    mSelectedPath = Named(new QLabel(QStringLiteral("<<None Selected >>")), "lblSelectedPath");
    // The path comes from the item's data, as the caption is just a bare name or "..". It is
    // copied out before the handler runs, because the handler refills the list and so deletes this
    // item.
    connect(mFolderList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* Item) {
        DirDefaultSource_DblClick(Item->data(Qt::UserRole).toString());
    });

    auto* Source = new QGroupBox(QStringLiteral("Source Windows Form"));
    mEditSample = Named(new QLabel(QStringLiteral("Set Motor 1 Move Word")), "lblEditColours");
    auto* PageColour = Button(QStringLiteral("Page Colour"), "cmdChangeEditPage");
    auto* Font = Button(QStringLiteral("Font to use"), "btnFontToUse");
    connect(PageColour, &QPushButton::clicked, this, &frmOptions::cmdChangeEditPage_Click);
    connect(Font, &QPushButton::clicked, this, &frmOptions::btnFontToUse_Click);
    auto* SourceRow = new QHBoxLayout(Source);
    SourceRow->addWidget(mEditSample, 1);
    SourceRow->addWidget(PageColour);
    SourceRow->addWidget(Font);

    auto* Terminal = new QGroupBox(QStringLiteral("Terminal Window Colours"));
    mTerminalSample = Named(new QLabel(QStringLiteral("Kelvane commands")), "lblTerminalColours");
    auto* Page = Button(QStringLiteral("Page"), "cmdChangeTerminalPage");
    auto* Text = Button(QStringLiteral("Text"), "cmdChangeTerminalText");
    connect(Page, &QPushButton::clicked, this, &frmOptions::cmdChangeTerminalPage_Click);
    connect(Text, &QPushButton::clicked, this, &frmOptions::cmdChangeTerminalText_Click);
    auto* TerminalRow = new QHBoxLayout(Terminal);
    TerminalRow->addWidget(mTerminalSample, 1);
    TerminalRow->addWidget(Page);
    TerminalRow->addWidget(Text);
    // A label doesn't paint its own background by default. Without the automatic fill the page
    // colours would not show in the samples.
    for (QLabel* Sample : {mEditSample, mTerminalSample}) {
        Sample->setAutoFillBackground(true);
        Sample->setFrameShape(QFrame::Box);
        Sample->setMinimumHeight(32);
    }

    auto* Grid = new QGridLayout(mGeneral);
    Grid->addWidget(mColourSource, 0, 0);
    Grid->addWidget(mLoadLast, 1, 0);
    Grid->addWidget(mShowObjectCode, 2, 0);
    Grid->addWidget(mSaveWarning, 3, 0);
    Grid->addWidget(
        new QLabel(QStringLiteral("Default Source Directory     (Double Click to choose)")), 0, 1);
    // The list spans grid rows 1 to 3, beside three of the check boxes.
    Grid->addWidget(mFolderList, 1, 1, 3, 1);
    Grid->addWidget(mSelectedPath, 4, 1);
    Grid->addWidget(Source, 5, 0, 1, 2);
    Grid->addWidget(Terminal, 6, 0, 1, 2);
}

void frmOptions::BuildKelvaneFrame()
{
    mKelvane = Named(new QGroupBox(QStringLiteral("Communications Port to use")), "FrameKelvane");
    // The group makes the four options exclusive; ClearComOptions has to suspend that to leave
    // none of them chosen.
    mComGroup = new QButtonGroup(this);
    const char* Names[] = {"optCom1", "OptCom2", "OptCom3", "OptCom4"};
    auto* Layout = new QVBoxLayout(mKelvane);
    for (int i = 0; i < 4; ++i) {
        mCom[i] = Named(new QRadioButton(QStringLiteral("COM%1").arg(i + 1)), Names[i]);
        // Ids and port numbers count from 1 while the array counts from 0: i = 2 is the COM3
        // button with id 3.
        mComGroup->addButton(mCom[i], i + 1);
        Layout->addWidget(mCom[i]);
        connect(mCom[i], &QRadioButton::clicked, this, [this, i] { optCom_Click(i + 1); });
    }
    mOtherPort = Named(new QLineEdit, "txtOtherComport");
    // textChanged also fires when code sets the text. LoadPort relies on this, and
    // mSettingOtherPort mutes it where it isn't wanted.
    connect(mOtherPort, &QLineEdit::textChanged, this, &frmOptions::txtOtherComport_Change);
    auto* Row = new QHBoxLayout;
    Row->addWidget(new QLabel(QStringLiteral("Other")));
    Row->addWidget(mOtherPort, 1);
    Layout->addLayout(Row);
    Layout->addStretch();
}

void frmOptions::BuildAdvancedFrame()
{
    auto* Frame = Named(new QGroupBox(QStringLiteral("File Locations")), "FrameAdvanced");
    mAdvanced = Frame;
    mInstructionFile = Named(new QLineEdit, "txtInstructionFile");
    mHelpFile = Named(new QLineEdit, "txtHelpFile");
    mVelmoraSite = Named(new QLineEdit, "txtVelmoraSite");
    mSourceSite = Named(new QLineEdit, "txtSourceSite");
    auto* BrowseInstructions = Button(QStringLiteral("..."), "cmdInstructionsConfig");
    auto* BrowseHelp = Button(QStringLiteral("..."), "cmdHelpfileName");
    connect(BrowseInstructions, &QPushButton::clicked, this,
            &frmOptions::cmdInstructionsConfig_Click);
    connect(BrowseHelp, &QPushButton::clicked, this, &frmOptions::cmdHelpfileName_Click);
    // The address appears in the captions as the default; the boxes themselves are filled from the
    // settings alone.
    const QString Site = QString::fromUtf8(kMakerSite);
    auto* Grid = new QGridLayout(Frame);
    int Row = 0;
    // Each call uses two rows, the caption and then the box, and leaves Row at the next free one.
    // Three calls fill rows 0 to 5, so the source website's two captions take rows 6 and 7 and its
    // box row 8.
    auto AddBox = [&](const QString& Caption, QLineEdit* Box, QPushButton* Browse) {
        Grid->addWidget(new QLabel(Caption), Row++, 0, 1, 2);
        Grid->addWidget(Box, Row, 0);
        if (Browse) Grid->addWidget(Browse, Row, 1);
        ++Row;
    };
    AddBox(QStringLiteral("Instructions Configuration File (Default is QarnCompiler.cfg)"),
           mInstructionFile, BrowseInstructions);
    AddBox(QStringLiteral("Help File (Default is ....\\QarnCodeHelp.htm)"), mHelpFile, BrowseHelp);
    AddBox(QStringLiteral("Velmora Website: (Default is %1)").arg(Site), mVelmoraSite, nullptr);
    Grid->addWidget(new QLabel(QStringLiteral("Public Source code Website:")), Row++, 0, 1, 2);
    Grid->addWidget(new QLabel(QStringLiteral("(Default is %1/forums/index.php)").arg(Site)), Row++,
                    0, 1, 2);
    Grid->addWidget(mSourceSite, Row++, 0);
    // The empty row after the last box takes the spare height and keeps the boxes together at the
    // top.
    Grid->setRowStretch(Row, 1);
}

// ---- Loading ----

void frmOptions::LoadGroup(const QString& Label, const std::function<QString()>& Load)
{
    // Load returns an empty string on success and otherwise the problem to show. A failure is
    // reported and loading continues with the next group.
    const QString Problem = Load();
    if (!Problem.isEmpty())
        mContext.Prompts.MsgBox(QStringLiteral("Error Loading config information for : ") + Label +
                                QStringLiteral(", ") + Problem);
}

void frmOptions::LoadSettings()
{
    ISettings& S = mContext.Settings();
    LoadGroup(QStringLiteral("Loading Flags"), [&] {
        // Any non-zero value is on (setting 36's default is -1); the save warning box says
        // "warn", which is setting 28 being 0.
        const struct {
            QCheckBox* Box;
            int Setting;
        } Flags[] = {{mColourSource, ide::cfgColourSource},
                     {mLoadLast, ide::cfgLoadLast},
                     {mShowObjectCode, cfgShowObjectCode},
                     {mSaveWarning, cfgSkipSaveWarning}};
        QString Problem;
        // A flag that isn't a number leaves its box as it was, and the loop goes on. Several bad
        // flags still give a single message.
        for (const auto& F : Flags) {
            const auto Value = NumberOf(S.GetConfig(F.Setting));
            if (!Value) {
                Problem = kTypeMismatch;
                continue;
            }
            const bool On = *Value != 0.0;
            // The save warning box is inverted: a stored 0 ticks it, and a stored 1 clears it.
            // StoreSettings inverts it again on the way back.
            F.Box->setChecked(F.Box == mSaveWarning ? !On : On);
        }
        return Problem;
    });
    LoadGroup(QStringLiteral("Comm Port Number or Name"), [&] {
        LoadPort();
        return QString();
    });
    const struct {
        const char* Label;
        QLineEdit* Box;
        int Setting;
    } Texts[] = {{"Instructions Filename (QarnCompiler.cfg)", mInstructionFile, cfgInstructionFile},
                 {"Help File Name", mHelpFile, ide::cfgHelpFile},
                 {"Velmora Website Name", mVelmoraSite, ide::cfgVelmoraSite},
                 {"Source Website Name", mSourceSite, ide::cfgSourceSite}};
    for (const auto& T : Texts)
        LoadGroup(QString::fromUtf8(T.Label), [&] {
            T.Box->setText(ConfigText(S, T.Setting));
            return QString();
        });
    LoadGroup(QStringLiteral("Source Directory"), [&] { return LoadSourceFolder(); });
    auto LoadColour = [&](const char* Label, std::uint32_t& Colour, int Setting) {
        LoadGroup(QString::fromUtf8(Label), [&] {
            QString Problem;
            // The colour is assigned only on success, so a bad setting leaves the member with the
            // value it had.
            if (const auto Value = ColourOf(S.GetConfig(Setting), Problem)) Colour = *Value;
            return Problem;
        });
    };
    LoadColour("Edit Page Colour", mEditBack, ide::cfgEditPageColour);
    LoadColour("Edit Text Colour", mEditText, ide::cfgEditTextColour);
    LoadGroup(QStringLiteral("Font Name"), [&] {
        const QString Name = ConfigText(S, ide::cfgFontName);
        // An empty family name is reported, and the constructor's font family stays.
        if (Name.isEmpty()) return QStringLiteral("Invalid property value");
        mEditFont.setFamily(Name);
        return QString();
    });
    LoadGroup(QStringLiteral("Font Size"), [&] {
        const auto Size = NumberOf(S.GetConfig(ide::cfgFontSize));
        if (!Size) return kTypeMismatch;
        // An empty setting reads as 0 and so is refused here too. The font keeps its earlier size,
        // which OK then writes back.
        if (*Size <= 0.0 || *Size > 2048.0) return QStringLiteral("Invalid property value");
        mEditFont.setPointSizeF(*Size);
        return QString();
    });
    LoadColour("Terminal Back Colour", mTermBack, cfgTerminalBackColour);
    LoadColour("Terminal Text Colour", mTermText, cfgTerminalTextColour);
    // Painted last, because the loading steps above change only the members, not the labels.
    PaintSamples();
}

// Names that match COM1 to COM4 select an option; any other goes into the text box.
void frmOptions::LoadPort()
{
    mPortName = ConfigText(mContext.Settings(), ide::cfgCommPort);
    for (int i = 1; i <= 4; ++i)
        if (SameText(mPortName, QStringLiteral("COM%1").arg(i))) {
            // Checking the option by code raises no click, so the name stays as stored: "com2"
            // selects COM2 and is still written back as "com2" if the user changes nothing.
            SelectComOption(i);
            return;
        }
    // The change handler turns "com9" into "COM9", stores it as the port and clears the options.
    // An empty name changes nothing in an empty box, so no handler runs and no port is chosen.
    mOtherPort->setText(mPortName);  // a change of the box: it takes the name
}

QString frmOptions::LoadSourceFolder()
{
    mFolderSetting = ConfigText(mContext.Settings(), ide::cfgSourceDirectory);
    const QFileInfo Info(mFolderSetting);
    // On this path mFolder isn't set and the label keeps its "None Selected" text. StoreSettings
    // takes the empty mFolder as the sign to write back the old setting.
    if (mFolderSetting.isEmpty() || !Info.isDir()) {
        // The list still offers folders to choose from; OK keeps the setting as it was.
        ShowFolder(QDir(mContext.ProgramDir).exists() ? mContext.ProgramDir : QDir::homePath());
        // The problem text is the system's own: "not a directory" when the path exists but is a
        // file, "no such file" when nothing is there or the setting is empty.
        return QString::fromLocal8Bit(std::strerror(Info.exists() ? ENOTDIR : ENOENT));
    }
    mFolder = FolderOf(mFolderSetting);
    ShowFolder(mFolder);
    mSelectedPath->setText(mFolder);
    return QString();
}

// ---- The controls ----

void frmOptions::TabStrip1_Click(const QString& Key)
{
    QWidget* Shown = nullptr;
    if (SameText(Key, QStringLiteral("GeneralOptions")))
        Shown = mGeneral;
    else if (SameText(Key, QStringLiteral("Kelvane")))
        Shown = mKelvane;
    else if (SameText(Key, QStringLiteral("Advanced")))
        Shown = mAdvanced;
    // An unknown key leaves the frames as they are.
    if (!Shown) return;
    for (QWidget* Frame : {mGeneral, mKelvane, mAdvanced}) Frame->setVisible(Frame == Shown);
}

QString frmOptions::ShownFrame() const
{
    // Asks isHidden rather than isVisible, because until the dialog itself is on screen no child
    // counts as visible, while the explicit hiding done by TabStrip1_Click can already be read.
    if (!mGeneral->isHidden()) return QStringLiteral("GeneralOptions");
    if (!mKelvane->isHidden()) return QStringLiteral("Kelvane");
    if (!mAdvanced->isHidden()) return QStringLiteral("Advanced");
    return QString();
}

void frmOptions::ShowFolder(const QString& Folder)
{
    // The folder's parent ("..") and its sub-folders; a double click goes into one.
    mFolderList->clear();
    const QDir Dir(Folder);
    auto Add = [this](const QString& Caption, const QString& Path) {
        // Constructing the item with the list as its parent adds it there and gives the list
        // ownership; clear deletes it on the next refill.
        auto* Item = new QListWidgetItem(Caption, mFolderList);
        Item->setData(Qt::UserRole, Path);
    };
    // The root has no parent to offer. Elsewhere the ".." item already carries the cleaned parent
    // path, so "/src/demo" offers "/src".
    if (!Dir.isRoot()) Add(QStringLiteral(".."), FolderOf(Dir.absolutePath() + "/.."));
    for (const QString& Name : Dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Add(Name, FolderOf(Dir.absoluteFilePath(Name)));
}

void frmOptions::DirDefaultSource_DblClick(const QString& Folder)
{
    // The folder may have been removed since it was listed. In that case the list and the choice
    // stay as they are.
    if (!QFileInfo(Folder).isDir()) return;
    mFolder = FolderOf(QFileInfo(Folder).absoluteFilePath());
    ShowFolder(mFolder);
    mSelectedPath->setText(mFolder);
}

QString frmOptions::SelectedPathText() const
{
    return mSelectedPath->text();
}

// Number must be from 1 to 4, since it indexes the array unchecked. LoadPort's loop keeps to that
// range, and optCom_Click tests it first.
void frmOptions::SelectComOption(int Number)
{
    mCom[Number - 1]->setChecked(true);
}

// An exclusive group won't let its checked button be unchecked by code. Exclusivity is lifted for
// the loop and then restored, so that later clicks again leave one option chosen.
void frmOptions::ClearComOptions()
{
    mComGroup->setExclusive(false);
    for (QRadioButton* Option : mCom) Option->setChecked(false);
    mComGroup->setExclusive(true);
}

void frmOptions::optCom_Click(int Number)
{
    if (Number < 1 || Number > 4) return;
    SelectComOption(Number);
    // After a click on the third option the port is "COM3", and any name typed earlier is cleared
    // from the box.
    mPortName = QStringLiteral("COM%1").arg(Number);
    mSettingOtherPort = true;  // emptying the box leaves the port and the option as they are
    mOtherPort->clear();
    mSettingOtherPort = false;
}

// A typed name replaces the COM options as the chosen port. Deleting all the text leaves an empty
// port name with no option checked.
void frmOptions::txtOtherComport_Change()
{
    if (mSettingOtherPort) return;
    const QString Typed = mOtherPort->text();
    const QString Name = IsDevicePath(Typed) ? Typed : Typed.toUpper();
    if (Name != Typed) {
        // setText would call this handler again from within itself; the flag makes that inner call
        // return at once.
        mSettingOtherPort = true;
        mOtherPort->setText(Name);
        mSettingOtherPort = false;
    }
    mOtherPort->setCursorPosition(static_cast<int>(Name.size()));
    mPortName = Name;
    ClearComOptions();
}

// Shows the notice and nothing more; the check box is read when OK stores the settings.
void frmOptions::chkColourSource_Click()
{
    mContext.Prompts.MsgBox(
        QStringLiteral("OK. You must close any open source files for the change to effect them."));
}

// Must follow each change to a colour or to the editor font, since the labels don't watch the
// members. The font is applied to the editor sample only.
void frmOptions::PaintSamples()
{
    const struct {
        QLabel* Sample;
        std::uint32_t Back, Text;
    } Samples[] = {{mEditSample, mEditBack, mEditText}, {mTerminalSample, mTermBack, mTermText}};
    for (const auto& S : Samples) {
        QPalette P = S.Sample->palette();
        P.setColor(QPalette::Window, ColourFromSetting(S.Back));
        P.setColor(QPalette::WindowText, ColourFromSetting(S.Text));
        S.Sample->setPalette(P);
    }
    mEditSample->setFont(mEditFont);
}

clsCommonDialog& frmOptions::CommonDialog()
{
    // Created on first use and kept, so values from one use remain for the next. BrowseFile
    // therefore sets the name, filter and filter index each time.
    if (!mDialog) mDialog = std::make_unique<clsCommonDialog>(mContext.Prompts);
    return *mDialog;
}

std::uint32_t frmOptions::PickColour(std::uint32_t Current)
{
    return CommonDialog().ChooseAColor(Current);  // a cancelled dialog gives Current back
}

void frmOptions::cmdChangeEditPage_Click()
{
    mEditBack = PickColour(mEditBack);
    PaintSamples();
}

void frmOptions::cmdChangeTerminalPage_Click()
{
    mTermBack = PickColour(mTermBack);
    PaintSamples();
}

void frmOptions::cmdChangeTerminalText_Click()
{
    mTermText = PickColour(mTermText);
    PaintSamples();
}

void frmOptions::btnFontToUse_Click()
{
    // A cancelled dialog gives no font and leaves everything unchanged. From a chosen font only
    // the family and size are taken, the two properties that have settings.
    const std::optional<QFont> Chosen = mContext.Prompts.ChooseFont(mEditFont);
    if (!Chosen) return;
    mEditFont.setFamily(Chosen->family());
    // A font sized in pixels reports a point size of -1; the earlier size is then kept.
    if (Chosen->pointSizeF() > 0) mEditFont.setPointSizeF(Chosen->pointSizeF());
    PaintSamples();
}

void frmOptions::BrowseFile(QLineEdit* Box, const QString& Filter)
{
    clsCommonDialog& Dialog = CommonDialog();
    Dialog.SetFileName(Box->text());
    Dialog.SetFilter(Filter);
    Dialog.SetFilterIndex(1);
    // The box changes only if the dialog was accepted with a name in it.
    if (Dialog.ShowOpen() && !Dialog.FileName().isEmpty()) Box->setText(Dialog.FileName());
}

void frmOptions::cmdHelpfileName_Click()
{
    BrowseFile(mHelpFile, QStringLiteral("QarnCompiler Help Files|*.htm"));
}

void frmOptions::cmdInstructionsConfig_Click()
{
    BrowseFile(mInstructionFile, QStringLiteral("Instruction Configuration Files|*.cfg"));
}

// ---- OK and Cancel ----

void frmOptions::StoreSettings()
{
    ISettings& S = mContext.Settings();
    // Flags are written as 1 or 0, while loading accepts any non-zero value: a stored -1 comes
    // back as 1 after OK.
    auto Flag = [](bool On) { return Variant(On ? 1 : 0); };
    // Colours are written as signed numbers: 2147483663 goes out as -2147483633, which ColourOf
    // turns back into the same value.
    auto Colour = [](std::uint32_t Value) { return Variant(static_cast<std::int32_t>(Value)); };
    // A folder that did not load is kept as it was unless another one was chosen; a folder
    // ends in one "/" (the root is "/" itself).
    const QString Folder = mFolder.isEmpty()       ? mFolderSetting
                           : mFolder.endsWith('/') ? mFolder
                                                   : mFolder + u'/';
    S.SetConfig(Flag(mColourSource->isChecked()), ide::cfgColourSource);
    S.SetConfig(Flag(mLoadLast->isChecked()), ide::cfgLoadLast);
    S.SetConfig(Flag(mShowObjectCode->isChecked()), cfgShowObjectCode);
    // A ticked warning box is stored as 0, because the setting says to skip the warning.
    S.SetConfig(Flag(!mSaveWarning->isChecked()), cfgSkipSaveWarning);
    SetConfigText(S, mPortName, ide::cfgCommPort);
    SetConfigText(S, mInstructionFile->text(), cfgInstructionFile);
    // A chosen "/src/demo" is stored as "/src/demo/", and loading strips the separator again.
    SetConfigText(S, Folder, ide::cfgSourceDirectory);
    SetConfigText(S, mHelpFile->text(), ide::cfgHelpFile);
    SetConfigText(S, mVelmoraSite->text(), ide::cfgVelmoraSite);
    SetConfigText(S, mSourceSite->text(), ide::cfgSourceSite);
    S.SetConfig(Colour(mEditBack), ide::cfgEditPageColour);
    // No button here changes the editor's text colour, so the value in mEditText is written back.
    S.SetConfig(Colour(mEditText), ide::cfgEditTextColour);
    SetConfigText(S, mEditFont.family(), ide::cfgFontName);
    S.SetConfig(Variant(static_cast<float>(mEditFont.pointSizeF())), ide::cfgFontSize);
    S.SetConfig(Colour(mTermBack), cfgTerminalBackColour);
    S.SetConfig(Colour(mTermText), cfgTerminalTextColour);
}

void frmOptions::cmdOK_Click()
{
    // The settings object must hold the new values before SaveConfig runs, and the dialog closes
    // after both steps.
    StoreSettings();
    mContext.Core.SaveConfig();
    accept();
}

void frmOptions::cmdCancel_Click()
{
    // Nothing needs undoing, because the controls' handlers never write to the settings.
    reject();
}

}  // namespace qarn
