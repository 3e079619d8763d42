/*
 * Assembles the main window from the menu and toolbar tables and runs what they offer. A menu item
 * calls RunCommand with its own name; a toolbar button looks up its entry in the toolbar table and
 * ends in the same RunCommand, which tries the built-in commands first and then the handlers set
 * from outside. The constructor has to build the bands and the tab strip before
 * MDIForm_Initialize, which clears the tabs, may reopen the last source and restores the row
 * layout stored when the window closed. Window arrangement and the Windows menu share the order
 * kept by ChildWindowOrder.
 */
#include "ide/frmMain.h"

#include "ide/ChildWindowOrder.h"
#include "ide/IdeSettings.h"
#include "ide/MainMenuTable.h"
#include "ide/frmAbout.h"
#include "ide/settings/ConfigSetting.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

namespace qarn {

namespace {

QIcon ButtonPicture(const QString& Key, const QStyle* Style)
{
    // The desktop's own picture for the action where its icon theme has one, else a picture of
    // the style.
    struct Picture {
        const char* ThemeName;
        QStyle::StandardPixmap Fallback;
    };
    static const std::map<QString, Picture> Pictures = {
        {"File_New", {"document-new", QStyle::SP_FileIcon}},
        {"File_Open", {"document-open", QStyle::SP_DialogOpenButton}},
        {"File_Save", {"document-save", QStyle::SP_DialogSaveButton}},
        {"File_SaveAll", {"document-save-all", QStyle::SP_DriveHDIcon}},
        {"File_Print", {"document-print", QStyle::SP_FileDialogDetailedView}},
        {"SyntaxCheck", {"tools-check-spelling", QStyle::SP_DialogApplyButton}},
        {"Compile", {"system-run", QStyle::SP_MediaPlay}},
        {"Kelvane", {"utilities-terminal", QStyle::SP_ComputerIcon}},
        {"Download", {"go-down", QStyle::SP_ArrowDown}},
        {"Copy", {"edit-copy", QStyle::SP_FileDialogNewFolder}},
        {"Cut", {"edit-cut", QStyle::SP_DialogDiscardButton}},
        {"Paste", {"edit-paste", QStyle::SP_DialogResetButton}},
        {"Find", {"edit-find", QStyle::SP_FileDialogContentsView}},
    };
    const auto It = Pictures.find(Key);
    if (It == Pictures.end()) return QIcon();
    return QIcon::fromTheme(QString::fromUtf8(It->second.ThemeName),
                            Style->standardIcon(It->second.Fallback));
}

// Takes the close key off the menu of each child window as it comes up in the frame.
class ChildMenuKeyRemover : public QObject {
public:
    using QObject::QObject;

protected:
    // ChildPolished is used because the child is complete by then; at ChildAdded it may still be
    // inside a base constructor, and the cast to QMdiSubWindow would give null. An item that
    // carries Ctrl+F4 loses all its shortcuts, not just that one. The event is only observed and
    // passed on.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::ChildPolished) {
            auto* Child = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(Event)->child());
            if (Child && Child->systemMenu())
                for (QAction* Item : Child->systemMenu()->actions())
                    if (Item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                        Item->setShortcuts(QList<QKeySequence>());
        }
        return QObject::eventFilter(Watched, Event);
    }
};

}  // namespace

frmMain::frmMain(IdeContext& Context, QWidget* Parent) : QMainWindow(Parent), mContext(Context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora    QarnCompiler II"));
    mMdiArea = new QMdiArea(this);
    mMdiArea->setObjectName(QStringLiteral("MDIClient"));
    mMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mMdiArea);
    mWindowOrder = new ChildWindowOrder(*mMdiArea);
    // The frame's own key: Ctrl+F4 closes the active child window, as its close button does.
    // Every child window's own menu carries the same key, which with two children open makes it
    // ambiguous, so that it closes nothing: the children's menus give it up to the frame.
    mMdiArea->viewport()->installEventFilter(new ChildMenuKeyRemover(mMdiArea));
    auto* CloseChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    CloseChild->setObjectName(QStringLiteral("CloseChildWindow"));
    connect(CloseChild, &QShortcut::activated, mMdiArea, &QMdiArea::closeActiveSubWindow);
    BuildMenus();
    BuildToolbars();
    BuildStatusBar();
    resize(1000, 720);
    MDIForm_Initialize();
}

// The members are destroyed before the base class deletes the child widgets, so a signal from a
// dying editor would otherwise run a slot on maps and vectors that are already gone. Disconnecting
// each editor from the frame first rules that out.
frmMain::~frmMain()
{
    // The editors outlive this object's members while the frame's children are destroyed.
    for (frmSource* Editor : findChildren<frmSource*>()) Editor->disconnect(this);
}

void frmMain::BuildMenus()
{
    for (const TopMenu& Top : MainMenuTable()) {
        QMenu* Menu = menuBar()->addMenu(QString::fromUtf8(Top.Caption));
        Menu->setObjectName(QString::fromUtf8(Top.Name));
        for (const MenuEntry& Item : Top.Items) {
            const QString Name = QString::fromUtf8(Item.Name);
            QAction* Action = QString::fromUtf8(Item.Caption) == QStringLiteral("-")
                                  ? Menu->addSeparator()
                                  : Menu->addAction(QString::fromUtf8(Item.Caption));
            Action->setObjectName(Name);
            // An empty string means no shortcut; the pointer itself must not be null, as its first
            // character is read.
            if (*Item.Shortcut) Action->setShortcut(QKeySequence(QString::fromUtf8(Item.Shortcut)));
            Action->setEnabled(!Item.Disabled);
            // The connection holds the name, not a handler, so RunCommand looks it up at each
            // click and SetCommandHandler may be called after the menus are built.
            if (!Action->isSeparator())
                connect(Action, &QAction::triggered, this, [this, Name] { RunCommand(Name); });
            mMenuItems[Name] = Action;
        }
        if (Top.Name == std::string("Menu_Windows")) {
            mWindowsMenu = Menu;
            // Entries past this count are the window list, which FillWindowsMenu throws away and
            // rebuilds, so a fixed item has to come from the table.
            mWindowsMenuFixedCount = static_cast<int>(Menu->actions().size());
            connect(Menu, &QMenu::aboutToShow, this, &frmMain::FillWindowsMenu);
        }
    }
}

void frmMain::BuildToolbars()
{
    // The order is fixed: positions 0 to 3 here are bands 1 to 4 in Band and in the stored layout,
    // and the tab strip goes into mBands[3] below.
    const QStringList Names = {"ToolbarFile", "ToolbarCompile", "ToolbarText", "TabStripFiles"};
    for (const QString& Name : Names) {
        auto* Bar = new QToolBar(Name, this);
        Bar->setObjectName(Name == "TabStripFiles" ? QStringLiteral("TabStripFilesBand") : Name);
        Bar->setAllowedAreas(Qt::TopToolBarArea);
        Bar->setFloatable(false);  // bands move between rows, never out of the window
        Bar->setIconSize(QSize(16, 16));
        mBands.push_back(Bar);
    }
    for (const ToolbarEntry& Entry : MainToolbarTable()) {
        const QString Key = QString::fromUtf8(Entry.Key);
        const QString Toolbar = QString::fromUtf8(Entry.Toolbar);
        // The table's toolbar name has to match an object name given in the loop above, since the
        // button goes into the bar found here.
        QToolBar* Bar = findChild<QToolBar*>(Toolbar);
        QAction* Button =
            Bar->addAction(ButtonPicture(Key, style()), QString::fromUtf8(Entry.Tooltip));
        Button->setObjectName(Key);
        Button->setToolTip(QString::fromUtf8(Entry.Tooltip));
        connect(Button, &QAction::triggered, this, [this, Toolbar, Key] {
            if (Toolbar == "ToolbarFile")
                ToolbarFile_ButtonClick(Key);
            else if (Toolbar == "ToolbarCompile")
                ToolbarCompile_ButtonClick(Key);
            else
                ToolbarText_ButtonClick(Key);
        });
        mToolbarButtons[Key] = Button;
    }
    mTabStrip = new QTabBar(mBands[3]);
    mTabStrip->setObjectName(QStringLiteral("TabStripFiles"));
    mTabStrip->setMovable(false);
    mTabStrip->setExpanding(false);
    mTabStrip->setDrawBase(false);
    mTabStrip->installEventFilter(this);
    mBands[3]->installEventFilter(this);  // the band beside the tabs is part of the strip
    // The right button chooses the key file; the frame's toolbar menu does not open over the tabs.
    mTabStrip->setContextMenuPolicy(Qt::PreventContextMenu);
    mBands[3]->addWidget(mTabStrip);
    // currentChanged also comes for changes made by code, tabBarClicked also for a click on the
    // tab already shown. A click on another tab therefore calls the handler twice, and either
    // signal can pass -1: when the last tab goes, or when the click hits no tab.
    connect(mTabStrip, &QTabBar::currentChanged, this, &frmMain::TabStripFiles_Click);
    connect(mTabStrip, &QTabBar::tabBarClicked, this, &frmMain::TabStripFiles_Click);
    // Designed layout: the three toolbars in the first row, the file tabs on a row of their own.
    SetBandLayout({false, false, false, true});
}

void frmMain::BuildStatusBar()
{
    QStatusBar* Bar = statusBar();
    Bar->setObjectName(QStringLiteral("sbStatusBar"));
    for (const char* Key : {"DOCSTATS", "CAPS", "NUM", "INS"}) {
        auto* Panel = new QLabel(Bar);
        Panel->setObjectName(QString::fromUtf8(Key));
        Panel->setFrameShape(QFrame::StyledPanel);
        if (QString::fromUtf8(Key) == "DOCSTATS")
            Bar->addWidget(Panel, 1);
        else
            Bar->addPermanentWidget(Panel);
        mStatusPanels[QString::fromUtf8(Key)] = Panel;
    }
    mStatusPanels["CAPS"]->setText(QStringLiteral("CAPS"));
    mStatusPanels["NUM"]->setText(QStringLiteral("NUM"));
    mStatusPanels["INS"]->setText(QStringLiteral("INS"));
}

QString frmMain::StatusPanelText(const QString& Key) const
{
    const auto It = mStatusPanels.find(Key);
    return It == mStatusPanels.end() ? QString() : It->second->text();
}

QAction* frmMain::MenuItem(const QString& Name) const
{
    const auto It = mMenuItems.find(Name);
    return It == mMenuItems.end() ? nullptr : It->second;
}

QAction* frmMain::ToolbarButton(const QString& Key) const
{
    const auto It = mToolbarButtons.find(Key);
    return It == mToolbarButtons.end() ? nullptr : It->second;
}

QToolBar* frmMain::Band(int Index) const
{
    // Band(4) is mBands[3]; 0 and 5 give nullptr.
    if (Index < 1 || Index > static_cast<int>(mBands.size())) return nullptr;
    return mBands[static_cast<size_t>(Index - 1)];
}

void frmMain::SetCommandHandler(const QString& MenuItemName, std::function<void()> Handler)
{
    // A second handler for the same name replaces the first. One set for a built-in command is not
    // reached, because RunCommand looks in its own table first.
    mCommandHandlers[MenuItemName] = std::move(Handler);
}

void frmMain::SetBrowserOpener(std::function<void(const QString&)> Opener)
{
    mBrowserOpener = std::move(Opener);
}

void frmMain::RunCommand(const QString& MenuItemName)
{
    // The names must equal the item names of the menu table exactly; a name found neither here nor
    // among the handlers is ignored, as is an empty handler.
    static const std::map<QString, void (frmMain::*)()> BuiltIn = {
        {"Menu_File_NewSource", &frmMain::Menu_File_NewSource_Click},
        {"Menu_File_OpenSource", &frmMain::Menu_File_OpenSource_Click},
        {"Menu_File_GetFromWeb", &frmMain::Menu_File_GetFromWeb_Click},
        {"Menu_File_Save", &frmMain::Menu_File_Save_Click},
        {"Menu_File_SaveSourceAs", &frmMain::Menu_File_SaveSourceAs_Click},
        {"Menu_File_SaveAll", &frmMain::Menu_File_SaveAll_Click},
        {"Menu_File_Print", &frmMain::Menu_File_Print_Click},
        {"Menu_Edit_Undo", &frmMain::Menu_Edit_Undo_Click},
        {"Menu_Edit_Cut", &frmMain::Menu_Edit_Cut_Click},
        {"Menu_Edit_Copy", &frmMain::Menu_Edit_Copy_Click},
        {"Menu_Edit_Paste", &frmMain::Menu_Edit_Paste_Click},
        {"Menu_Edit_Goto", &frmMain::Menu_Edit_Goto_Click},
        {"Menu_Edit_SelectAll", &frmMain::Menu_Edit_SelectAll_Click},
        {"Menu_Edit_Find", &frmMain::Menu_Edit_Find_Click},
        {"Menu_Edit_Replace", &frmMain::Menu_Edit_Replace_Click},
        {"Menu_Edit_FindNext", &frmMain::Menu_Edit_FindNext_Click},
        {"Menu_Help_Help", &frmMain::Menu_Help_Help_Click},
        {"Menu_Help_Velmora", &frmMain::Menu_Help_Velmora_Click},
        {"Menu_Help_About", &frmMain::Menu_Help_About_Click},
        {"menu_compile_resetMain", &frmMain::menu_compile_resetMain_Click},
        {"Menu_Windows_TileHorizontal", &frmMain::Menu_Windows_TileHorizontal_Click},
        {"Menu_Windows_TileVertical", &frmMain::Menu_Windows_TileVertical_Click},
        {"Menu_Windows_Cascade", &frmMain::Menu_Windows_Cascade_Click},
        {"Menu_Windows_ArrangeIcons", &frmMain::Menu_Windows_ArrangeIcons_Click},
    };
    // No failure leaves a command handler: what a command does not report itself is shown here.
    try {
        if (const auto It = BuiltIn.find(MenuItemName); It != BuiltIn.end()) {
            (this->*(It->second))();
        } else if (const auto Ext = mCommandHandlers.find(MenuItemName);
                   Ext != mCommandHandlers.end() && Ext->second) {
            Ext->second();
        }
    } catch (const std::exception& Failure) {
        mContext.Prompts.MsgBox(QStringLiteral("Internal Error has ocurred:\n\n") +
                                QString::fromLocal8Bit(Failure.what()));
    }
}

namespace {
void RunToolbarKey(frmMain& Main, const QString& Toolbar, const QString& Key)
{
    // The toolbar name must match exactly, the key in any letter case. The first match runs and
    // ends the search; with no match nothing happens. Going through RunCommand gives a button the
    // same error report as its menu item.
    for (const ToolbarEntry& Entry : MainToolbarTable())
        if (Toolbar == QString::fromUtf8(Entry.Toolbar) &&
            Key.compare(QString::fromUtf8(Entry.Key), Qt::CaseInsensitive) == 0) {
            Main.RunCommand(QString::fromUtf8(Entry.Runs));
            return;
        }
}
}  // namespace

void frmMain::ToolbarFile_ButtonClick(const QString& Key)
{
    RunToolbarKey(*this, "ToolbarFile", Key);
}
void frmMain::ToolbarCompile_ButtonClick(const QString& Key)
{
    RunToolbarKey(*this, "ToolbarCompile", Key);
}
void frmMain::ToolbarText_ButtonClick(const QString& Key)
{
    RunToolbarKey(*this, "ToolbarText", Key);
}

// ---- Start, close and the band layout ----

void frmMain::MDIForm_Initialize()
{
    while (mTabStrip->count() > 0) mTabStrip->removeTab(0);
    mTabEditors.clear();
    ISettings& S = mContext.Settings();
    if (ConfigLong(S, ide::cfgLoadLast) == 1)
        OpenSourceFile(ConfigText(S, ide::cfgLastSourcePath),
                       ConfigText(S, ide::cfgLastSourceFile));
    RestoreBandLayout();
}

void frmMain::RestoreBandLayout()
{
    ISettings& S = mContext.Settings();
    // Until a layout has been stored, the one set by BuildToolbars stays.
    if (!ConfigBool(S, ide::cfgBandLayout, QStringLiteral("Saved"))) return;
    std::vector<bool> NewRows;
    // The keys count from 1, as MDIForm_Unload writes them: the tab band, mBands[3], is
    // "4.NewRow".
    for (size_t i = 0; i < mBands.size(); ++i)
        NewRows.push_back(ConfigBool(S, ide::cfgBandLayout, QString::number(i + 1) + ".NewRow"));
    SetBandLayout(NewRows);
}

void frmMain::SetBandLayout(const std::vector<bool>& NewRows)
{
    // Every band is taken out and put back in the order of mBands, so a call also resets the order
    // of the bands. {false, false, false, true} puts a break before the fourth band alone; a band
    // beyond the end of NewRows gets none.
    for (QToolBar* Bar : mBands) removeToolBar(Bar);
    for (size_t i = 0; i < mBands.size(); ++i) {
        if (i > 0 && i < NewRows.size() && NewRows[i]) addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, mBands[i]);
        // removeToolBar hides the bar, so it has to be shown again.
        mBands[i]->show();
    }
}

bool frmMain::BandNewRow(int Index) const
{
    QToolBar* Bar = Band(Index);
    // Reads the present arrangement, including rows the user has made by dragging. Band 1 and an
    // index out of range give false.
    return Bar && Index > 1 && toolBarBreak(Bar);
}

void frmMain::MDIForm_Unload()
{
    ISettings& S = mContext.Settings();
    S.SetConfig(Variant(true), ide::cfgBandLayout, "Saved");
    for (size_t i = 0; i < mBands.size(); ++i)
        S.SetConfig(Variant(BandNewRow(static_cast<int>(i + 1))), ide::cfgBandLayout,
                    std::to_string(i + 1) + ".NewRow");
}

void frmMain::closeEvent(QCloseEvent* Event)
{
    // Every child window closes first; an editor that keeps itself open (its save failed or was
    // cancelled) keeps the main window open too.
    mMdiArea->closeAllSubWindows();
    // A closed child can stay in the list, hidden, until it is deleted, so visibility is tested
    // and not whether the list is empty.
    for (QMdiSubWindow* Child : mMdiArea->subWindowList())
        if (Child->isVisible()) {
            // Children that did close stay closed, and the band layout is not stored.
            Event->ignore();
            return;
        }
    MDIForm_Unload();
    Event->accept();
}

// ---- Window arrangement ----

QList<QMdiSubWindow*> frmMain::ChildWindows() const
{
    return mWindowOrder->Ordered(mMdiArea->subWindowList());
}

void frmMain::TileChildren(bool Horizontal)
{
    QList<QMdiSubWindow*> Children;
    for (QMdiSubWindow* W : ChildWindows())
        if (W->isVisible() && !W->isMinimized()) Children << W;
    // Also keeps the divisions by N below from dividing by zero.
    if (Children.isEmpty()) return;
    const QRect Area = mMdiArea->viewport()->rect();
    const int N = static_cast<int>(Children.size());
    for (int i = 0; i < N; ++i) {
        // A maximised window has to leave that state before it can take its share of the area.
        Children[i]->showNormal();
        if (Horizontal) {
            // Whole pixels only: with a height of 601 and three windows H is 200, the tops are 0,
            // 200 and 400, and one row of pixels at the bottom stays free.
            const int H = Area.height() / N;
            Children[i]->setGeometry(0, i * H, Area.width(), H);
        } else {
            const int W = Area.width() / N;
            Children[i]->setGeometry(i * W, 0, W, Area.height());
        }
    }
}

void frmMain::Menu_Windows_TileHorizontal_Click()
{
    TileChildren(true);
}
void frmMain::Menu_Windows_TileVertical_Click()
{
    TileChildren(false);
}
void frmMain::Menu_Windows_Cascade_Click()
{
    CascadeChildren();
}

void frmMain::CascadeChildren()
{
    // The frame cascades its windows in the order they were first made. Its places are handed
    // on in our window order instead, each window keeping the size the frame gave it; the frame
    // also chooses which windows take part (not the hidden or minimised ones).
    const auto TakesPart = [](const QMdiSubWindow* W) {
        return W->isVisible() && !(W->isMinimized() && !W->isShaded());
    };
    QList<QMdiSubWindow*> FrameOrder;
    // Collected and filtered before the cascade, so that both orders speak of the same windows and
    // index i pairs a place with its new holder.
    for (QMdiSubWindow* W : mMdiArea->subWindowList(mMdiArea->activationOrder()))
        if (TakesPart(W)) FrameOrder << W;
    const QList<QMdiSubWindow*> OurOrder = mWindowOrder->Ordered(FrameOrder);
    const QRect Domain = mMdiArea->viewport()->rect();  // the frame cascades over this
    mMdiArea->cascadeSubWindows();
    // A hidden frame puts off its cascade until it is shown (in its own order then).
    if (!mMdiArea->isVisible() || OurOrder == FrameOrder) return;
    // The places in the frame's own terms (unmirrored for right-to-left), all read before any
    // window moves.
    std::vector<QPoint> Places;
    // For a right-to-left window 300 wide at x 700 in an area 1000 wide, the unmirrored x is 0.
    for (const QMdiSubWindow* W : FrameOrder)
        Places.push_back(QStyle::visualRect(W->layoutDirection(), Domain, W->geometry()).topLeft());
    // If the frame's order is A, B, C and ours is C, A, B, then C gets A's place, A gets B's and B
    // gets C's. Reading the places inside this loop would pick up windows that have already moved.
    for (qsizetype i = 0; i < OurOrder.size(); ++i) {
        QMdiSubWindow* W = OurOrder[i];
        const QRect Place(Places[static_cast<size_t>(i)], W->size());
        // visualRect undoes itself, so the same call turns the place back into real coordinates,
        // by the direction of the window that now takes it.
        W->setGeometry(QStyle::visualRect(W->layoutDirection(), Domain, Place));
    }
}

void frmMain::Menu_Windows_ArrangeIcons_Click()
{
    // Minimised children line up along the bottom edge of the frame.
    const QRect Area = mMdiArea->viewport()->rect();
    int X = 0;
    for (QMdiSubWindow* W : ChildWindows()) {
        if (!W->isMinimized()) continue;
        const QSize Size = W->size();
        if (X + Size.width() > Area.width()) X = 0;
        W->move(X, Area.height() - Size.height());
        X += Size.width();
    }
}

void frmMain::FillWindowsMenu()
{
    const QList<QAction*> Actions = mWindowsMenu->actions();
    for (int i = mWindowsMenuFixedCount; i < Actions.size(); ++i) {
        mWindowsMenu->removeAction(Actions[i]);
        // removeAction only detaches the action; its deletion waits for the event loop, in case it
        // is still in use.
        Actions[i]->deleteLater();
    }
    int Number = 0;
    for (QMdiSubWindow* W : ChildWindows()) {
        if (!W->isVisible() && !W->isMinimized()) continue;
        // A third window titled Demo becomes "&3 Demo", with 3 as its access key. The title is
        // inserted last, so a percent sign and digit in it are not taken for a placeholder.
        QAction* Item =
            mWindowsMenu->addAction(QStringLiteral("&%1 %2").arg(++Number).arg(W->windowTitle()));
        Item->setCheckable(true);
        Item->setChecked(W == mMdiArea->activeSubWindow());
        // The window may be destroyed while its menu entry still exists; the pointer then turns
        // null and the click does nothing.
        QPointer<QMdiSubWindow> Target(W);
        connect(Item, &QAction::triggered, this, [this, Target] {
            if (Target) mMdiArea->setActiveSubWindow(Target);
        });
    }
}

// ---- Help and web pages ----

QString frmMain::VelmoraSiteDefault()
{
    return QString::fromUtf8(kMakerSite);
}

void frmMain::ShowInBrowser(int Setting, const QString& Default)
{
    ISettings& S = mContext.Settings();
    QString Address = ConfigText(S, Setting);
    // The default is written back, so later calls use the stored address. This happens even when
    // no browser opener is set, in which case nothing is shown.
    if (Address.isEmpty()) {
        Address = Default;
        SetConfigText(S, Address, Setting);
    }
    if (mBrowserOpener) mBrowserOpener(Address);
}

void frmMain::Menu_Help_Help_Click()
{
    ShowInBrowser(ide::cfgHelpFile,
                  JoinPath(mContext.ProgramDir, QStringLiteral("QarnCodeHelp.htm")));
}

void frmMain::Menu_Help_Velmora_Click()
{
    ShowInBrowser(ide::cfgVelmoraSite, VelmoraSiteDefault());
}

void frmMain::Menu_Help_About_Click()
{
    auto* About = new frmAbout(mContext.Prompts, this);
    About->show();
}

void frmMain::Menu_File_GetFromWeb_Click()
{
    // The longer address is only a default: once the setting holds a value, that one is opened.
    ShowInBrowser(ide::cfgSourceSite, VelmoraSiteDefault() + QStringLiteral("/forums/index.php"));
}

}  // namespace qarn
