// The built-in browser: a child window of the main window around an embedded web view, with
// Back, Forward, Stop, Refresh, Home and Search buttons, an address box with a list of the
// starting addresses, and "Working..." in its caption while a page loads. The main window opens
// a new one for the help page and the maker's web pages.
#pragma once

#include "ide/IdeContext.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <QUrl>

class QComboBox;
class QLabel;
class QMdiArea;
class QToolBar;
class QWebEngineView;

namespace qarn {

class frmMain;

class frmBrowser : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmBrowser(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmBrowser() override;

    QString StartingAddress() const { return mStartingAddress; }
    // Shows the address in the address box, adds it to the list and goes there.
    void SetStartingAddress(const QString& Address);
    // Goes to the anchor Topic of the help page (setting 30) and says so under the address.
    void SearchForHelp(const QString& Topic);

    // The handlers, callable from tests.
    void tbToolBar_ButtonClick(const QString& Key);
    void cboAddress_Click();
    void cboAddress_KeyPress(int KeyAscii);
    void timTimer_Timer();

    QComboBox* cboAddress() const { return mAddress; }
    QWebEngineView* brwWebBrowser() const { return mView; }
    QToolBar* tbToolBar() const { return mToolBar; }
    QTimer* timTimer() { return &mTimer; }
    QString SearchForText() const;
    // True while a page loads (or a navigation has been asked for and not yet begun).
    bool Busy() const;

    // An address as typed (a file path, optionally with "#anchor", or a web address) as a URL,
    // and a URL as the address box shows it.
    static QUrl AddressToUrl(const QString& Address, const QString& ProgramDir = {});
    static QString UrlToAddress(const QUrl& Url);
    // The page the Search button goes to.
    static QString SearchPage();

    // Must run before the application object exists: the engine's sandbox cannot run for the
    // root user, so it is turned off then (and only then).
    static void PrepareEngine();
    // Makes the main window open its help and web pages in new browser windows.
    static void ConnectTo(frmMain& Main, IdeContext& Context);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Navigate(const QString& Address);
    void AddToList(const QString& Address);
    void ShowTitle();

    IdeContext& mContext;
    QString mStartingAddress;
    QToolBar* mToolBar;
    QComboBox* mAddress;
    QLabel* mSearchFor;
    QWebEngineView* mView;
    QTimer mTimer;
    bool mNavigationAsked = false;
};

}  // namespace qarn
