// The main window: a multiple-document frame holding the source editors and the other child
// windows, with the menu bar, three toolbars and the file tab strip as movable bands, and the
// status bar. It keeps one file tab per open editor and runs the File and Edit commands, find and
// replace, and the help and about commands; the compile, terminal, variables, calculator and
// options commands are connected through SetCommandHandler, and the browser through
// SetBrowserOpener.
#pragma once

#include "ide/IdeContext.h"
#include "ide/frmSource.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;

namespace qarn {

class ChildWindowOrder;

class frmMain : public QMainWindow, public IEditorOwner {
    Q_OBJECT
public:
    explicit frmMain(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmMain() override;

    // The child windows the main window follows; each may hold nothing, and a closed window is
    // never reached through them again.
    QPointer<frmSource> mfrmCurrentSource;
    QPointer<frmSource> mFrmSourceToCompile;
    QPointer<QWidget> mfrmObjectCode;
    QPointer<QWidget> mfrmTerminal;
    QPointer<QWidget> mfrmCompilerOutput;
    QPointer<QWidget> mfrmFind;

    // IEditorOwner
    void SelectMe(const QString& FileTitle) override;
    bool QueryCloseEditor(frmSource& Editor) override;
    bool IsFileTitleTaken(const QString& FileTitle, const frmSource& Except) override;

    // 1-based position of the first tab whose key equals FileName (any case); 0 when none.
    int GetFileTabIndex(const QString& FileName) const;
    // Opens a source file in a new editor; with no arguments it asks for the file first.
    void OpenSourceFile(std::optional<QString> PathName = std::nullopt,
                        std::optional<QString> FileName = std::nullopt);
    // Adds a tab at the end for an editor (key and caption = its file title) and follows it.
    void AddFileTab(frmSource* Editor);
    // Creates an editor in the frame, owned by this window (not yet shown or tabbed).
    frmSource* CreateEditor();

    // File tabs (0-based positions).
    int TabCount() const;
    QString TabKey(int Index) const;
    QString TabCaption(int Index) const;
    frmSource* TabEditor(int Index) const;
    int SelectedTab() const;
    bool TabHasKeyPicture(int Index) const;
    void SetTabKeyPicture(int Index, bool On);
    QTabBar* TabStripFiles() const { return mTabStrip; }

    // A menu item or toolbar button by its name ("Menu_File_Save", "File_New").
    QAction* MenuItem(const QString& Name) const;
    QAction* ToolbarButton(const QString& Key) const;
    QToolBar* Band(int Index) const;  // 1-based: file, compile, text toolbars, file tabs
    QMdiArea* MdiArea() const { return mMdiArea; }
    QString StatusPanelText(const QString& Key) const;

    // Connects a command that another window provides to its menu item (by item name). Items
    // without a handler do nothing.
    void SetCommandHandler(const QString& MenuItemName, std::function<void()> Handler);
    // Shows an address in the built-in browser (a new browser window per call).
    void SetBrowserOpener(std::function<void(const QString& Address)> Opener);

    // File commands.
    void Menu_File_NewSource_Click();
    void Menu_File_OpenSource_Click();
    void Menu_File_GetFromWeb_Click();
    void Menu_File_Save_Click();
    void Menu_File_SaveSourceAs_Click();
    void Menu_File_SaveAll_Click();
    void Menu_File_Print_Click();
    // Edit commands.
    void Menu_Edit_Undo_Click();
    void Menu_Edit_Cut_Click();
    void Menu_Edit_Copy_Click();
    void Menu_Edit_Paste_Click();
    void Menu_Edit_Goto_Click();
    void Menu_Edit_SelectAll_Click();
    // Find and replace: the find window raises the searches, the main window runs them in the
    // current editor or walks all open files tab by tab.
    void Menu_Edit_Find_Click();
    void Menu_Edit_Replace_Click();
    void Menu_Edit_FindNext_Click();
    void mfrmFind_FindText(const QString& FindWhat, bool AllOpenSources, bool FindNext,
                           int Options);
    void mfrmFind_ReplaceText(const QString& FindWhat, const QString& ReplaceWith,
                              bool AllOpenSources, int Options);
    // Help commands.
    void Menu_Help_Help_Click();
    void Menu_Help_Velmora_Click();
    void Menu_Help_About_Click();
    // Forget the key file and clear every tab's picture.
    void menu_compile_resetMain_Click();
    // Window arrangement.
    void Menu_Windows_TileHorizontal_Click();
    void Menu_Windows_TileVertical_Click();
    void Menu_Windows_Cascade_Click();
    void Menu_Windows_ArrangeIcons_Click();

    void ToolbarFile_ButtonClick(const QString& Key);
    void ToolbarCompile_ButtonClick(const QString& Key);
    void ToolbarText_ButtonClick(const QString& Key);
    void TabStripFiles_Click(int Index);
    void TabStripFiles_MouseDown(Qt::MouseButton Button);

    // Runs the command connected to a menu item (menu items of other windows' commands).
    void RunCommand(const QString& MenuItemName);

    // The tool bands' new-row flags (1-based band index).
    bool BandNewRow(int Index) const;
    void SetBandLayout(const std::vector<bool>& NewRows);

    static QString VelmoraSiteDefault();

    // The frame offers no menu of its own over the bands (which could hide the file tabs).
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildMenus();
    void BuildToolbars();
    void BuildStatusBar();
    void MDIForm_Initialize();
    void MDIForm_Unload();
    void RestoreBandLayout();
    void ConnectEditor(frmSource* Editor);
    void OnEditorClosing(frmSource* Editor);
    void FollowFileTitle(frmSource* Editor);
    void RemoveTabOf(const frmSource* Editor);
    void ShowDocStats();
    bool SaveEditor(frmSource& Editor, bool SaveAs);
    void EnableSaveItems();
    void ShowInBrowser(int Setting, const QString& Default);
    void FillWindowsMenu();
    // The frame's child windows in the order they came in (see ChildWindowOrder).
    QList<QMdiSubWindow*> ChildWindows() const;
    void TileChildren(bool Horizontal);
    void CascadeChildren();
    frmSource* EditorOrNull() const { return mfrmCurrentSource.data(); }
    // A walk over all open files: the 1-based tab it stands at (0: not started) and the result
    // of its last search there.
    struct FileWalk {
        int Tab = 0;
        int LastResult = 0;
    };
    void WalkOpenFiles(FileWalk& Walk);
    void SelectTab(int Index);

    IdeContext& mContext;
    QMdiArea* mMdiArea = nullptr;
    ChildWindowOrder* mWindowOrder = nullptr;
    QTabBar* mTabStrip = nullptr;
    std::vector<QPointer<frmSource>> mTabEditors;  // parallel to the tabs
    std::vector<QToolBar*> mBands;
    std::map<QString, QAction*> mMenuItems;
    std::map<QString, QAction*> mToolbarButtons;
    std::map<QString, std::function<void()>> mCommandHandlers;
    std::map<QString, QLabel*> mStatusPanels;
    std::function<void(const QString&)> mBrowserOpener;
    QMenu* mWindowsMenu = nullptr;
    int mWindowsMenuFixedCount = 0;
    int mNewFileCounter = 0;
    // The last search started from a find window; Find Next repeats it.
    bool mSearchAllFiles = false;
    QString mFindText;
    int mFindOptions = 0;
    FileWalk mFindWalk;      // the find window's searches over all files
    FileWalk mFindNextWalk;  // Find Next over all files
    // The editor whose one-file search last reached the end of its text: the next search of
    // the find window there starts again at the top.
    QPointer<frmSource> mEndOfFileReached;
    bool mSelectingTab = false;
};

}  // namespace qarn
