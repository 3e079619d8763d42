/*
 * Shows web pages and local help pages in a window inside the main frame, with an address box and
 * a tool bar. Addresses from callers, the box, Home and Search pass through Navigate, which turns
 * the text into a URL and marks the load as asked for. The view's signals clear that mark and
 * bring the box and title up to date. Meanwhile a short timer shows a busy title until Busy
 * reports that nothing is pending.
 */
#include "ide/frmBrowser.h"

#include "ide/IdeSettings.h"
#include "ide/frmMain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace qarn {

namespace {
constexpr int kTimerIntervalMs = 5;
}  // namespace

// The browser engine does not start for the root user while its sandbox is on, so the sandbox is
// switched off for that user unless the variable already has a value. This must be called before
// the engine starts, because the variable is read then.
void frmBrowser::PrepareEngine()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void frmBrowser::ConnectTo(frmMain& Main, IdeContext& Context)
{
    QMdiArea* Area = Main.MdiArea();
    // The opener keeps the area's pointer and a reference to the context, so both must live as
    // long as it can be called. Each call makes a new window, which deletes itself when closed.
    Main.SetBrowserOpener([Area, &Context](const QString& Address) {
        auto* Browser = new frmBrowser(Context, Area);
        Browser->show();
        Browser->SetStartingAddress(Address);
    });
}

QString frmBrowser::SearchPage()
{
    return QStringLiteral("https://duckduckgo.com/");
}

QUrl frmBrowser::AddressToUrl(const QString& Address, const QString& ProgramDir)
{
    const QString Text = Address.trimmed();
    if (Text.startsWith(u'/')) {
        // A file path; what follows its last "#" is an anchor unless the whole text names a file.
        const qsizetype Hash = Text.lastIndexOf(u'#');
        QUrl Url;
        // "/help/a.html#Motor" becomes the file "/help/a.html" with the anchor "Motor", but if a
        // file has that whole name, it is opened itself. The anchor is set separately because
        // fromLocalFile would treat "#" as part of the file name.
        if (Hash > 0 && !QFileInfo::exists(Text)) {
            Url = QUrl::fromLocalFile(Text.left(Hash));
            Url.setFragment(Text.mid(Hash + 1));
        } else {
            Url = QUrl::fromLocalFile(Text);
        }
        return Url;
    }
    // Other text is completed as a user would expect: a relative name is looked up in the program
    // folder, and a bare host name gets a scheme.
    return QUrl::fromUserInput(Text, ProgramDir);
}

QString frmBrowser::UrlToAddress(const QUrl& Url)
{
    // The reverse of AddressToUrl for local files: the box shows a plain path with "#" and the
    // anchor, which can be entered again as it stands.
    if (!Url.isLocalFile()) return Url.toString();
    QString Address = Url.toLocalFile();
    if (Url.hasFragment()) Address += u'#' + Url.fragment();
    return Address;
}

frmBrowser::frmBrowser(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent),
      mContext(Context),
      mToolBar(new QToolBar),
      mAddress(new QComboBox),
      mSearchFor(new QLabel),
      mView(new QWebEngineView)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    mToolBar->setObjectName(QStringLiteral("tbToolBar"));
    mAddress->setObjectName(QStringLiteral("cboAddress"));
    mSearchFor->setObjectName(QStringLiteral("lblSearchFor"));
    mView->setObjectName(QStringLiteral("brwWebBrowser"));
    mTimer.setInterval(kTimerIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

    const struct {
        const char* Key;
        QStyle::StandardPixmap Picture;
    } Buttons[] = {{"Back", QStyle::SP_ArrowBack},   {"Forward", QStyle::SP_ArrowForward},
                   {"Stop", QStyle::SP_BrowserStop}, {"Refresh", QStyle::SP_BrowserReload},
                   {"Home", QStyle::SP_DirHomeIcon}, {"Search", QStyle::SP_FileDialogContentsView}};
    for (const auto& B : Buttons) {
        // The key is the button's text, its object name and the word that tbToolBar_ButtonClick
        // compares, so a renamed key must be changed there too.
        const QString Key = QString::fromUtf8(B.Key);
        QAction* Action = mToolBar->addAction(style()->standardIcon(B.Picture), Key);
        Action->setObjectName(Key);
        Action->setToolTip(Key);
        connect(Action, &QAction::triggered, this, [this, Key] { tbToolBar_ButtonClick(Key); });
    }

    // The address box: Enter goes to the typed address, a pick from the list to that address;
    // typed addresses do not join the list.
    mAddress->setEditable(true);
    mAddress->setInsertPolicy(QComboBox::NoInsert);
    // Enter is caught at the inner line edit, where the key arrives, before the combo box handles
    // it.
    mAddress->lineEdit()->installEventFilter(this);
    // This signal comes only from a pick by the user, so filling the list or the box from code
    // does not start a load.
    connect(mAddress, &QComboBox::activated, this, [this] { cboAddress_Click(); });
    auto* AddressLabel = new QLabel(QStringLiteral("&Address:"));
    AddressLabel->setObjectName(QStringLiteral("lblAddress"));
    AddressLabel->setBuddy(mAddress);
    auto* picAddress = new QWidget;
    picAddress->setObjectName(QStringLiteral("picAddress"));
    auto* AddressRow = new QHBoxLayout(picAddress);
    AddressRow->setContentsMargins(2, 0, 2, 0);
    AddressRow->addWidget(AddressLabel);
    AddressRow->addWidget(mAddress, 1);

    // The box always shows where the browser is, also after links, Back and Forward.
    connect(mView, &QWebEngineView::urlChanged, this, [this](const QUrl& Url) {
        mNavigationAsked = false;
        mAddress->setEditText(UrlToAddress(Url));
    });
    // From here on the page itself reports that it is loading, so the mark set by Navigate is no
    // longer needed.
    connect(mView, &QWebEngineView::loadStarted, this, [this] { mNavigationAsked = false; });
    connect(mView, &QWebEngineView::loadFinished, this, [this] {
        mNavigationAsked = false;
        ShowTitle();
    });
    connect(mView, &QWebEngineView::titleChanged, this, [this] {
        // While the timer runs, the busy title stays; the timer shows the page's title when it
        // stops.
        if (!mTimer.isActive()) ShowTitle();
    });

    auto* Body = new QWidget;
    auto* Layout = new QVBoxLayout(Body);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(2);
    Layout->addWidget(mToolBar);
    Layout->addWidget(picAddress);
    Layout->addWidget(mSearchFor);
    Layout->addWidget(mView, 1);
    mSearchFor->hide();
    setWidget(Body);
    // The wanted size is cut to the visible area: in a viewport of 700 by 600 the window becomes
    // 700 by 560.
    QSize Size(760, 560);
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
        // A new browser fits inside the frame it opens in.
        if (Area->isVisible()) Size = Size.boundedTo(Area->viewport()->size());
    }
    resize(Size);
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::AddToList(const QString& Address)
{
    mAddress->addItem(Address);
    // The text is set as well because adding an item to a list that already has some does not
    // select it.
    mAddress->setEditText(Address);
}

void frmBrowser::Navigate(const QString& Address)
{
    // Covers the time between asking for a load and its start signal. Without the mark, a timer
    // tick in that gap would find the page idle and end the busy display too early.
    mNavigationAsked = true;
    mView->load(AddressToUrl(Address, mContext.ProgramDir));
}

void frmBrowser::SetStartingAddress(const QString& Address)
{
    // Kept for the Home button, which returns to this address.
    mStartingAddress = Address;
    AddToList(Address);
    mTimer.start();
    Navigate(Address);
}

void frmBrowser::SearchForHelp(const QString& Topic)
{
    // The box shows the help page with its anchor, and that is where the browser goes.
    const QString Address = ConfigText(mContext.Settings(), ide::cfgHelpFile) + u'#' + Topic;
    AddToList(Address);
    mTimer.start();
    Navigate(Address);
    mSearchFor->setText(QStringLiteral("Searching for: ") + Topic);
    mSearchFor->show();
}

QString frmBrowser::SearchForText() const
{
    return mSearchFor->text();
}

bool frmBrowser::Busy() const
{
    return mNavigationAsked || mView->page()->isLoading();
}

void frmBrowser::ShowTitle()
{
    const QString Title = mView->title();
    setWindowTitle(Title.isEmpty() ? UrlToAddress(mView->url()) : Title);
}

void frmBrowser::timTimer_Timer()
{
    // Runs on each tick until the load is over, then stops its own timer and puts the real title
    // back.
    if (Busy()) {
        setWindowTitle(QStringLiteral("Working..."));
        return;
    }
    mTimer.stop();
    ShowTitle();
}

void frmBrowser::cboAddress_Click()
{
    mTimer.start();
    // The box is editable, so this is the text now in it, whether typed or picked.
    Navigate(mAddress->currentText());
}

void frmBrowser::cboAddress_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13) cboAddress_Click();
}

bool frmBrowser::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == mAddress->lineEdit() && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            cboAddress_KeyPress(13);
            // Reports the key as handled, so the line edit and the combo box do not act on Enter a
            // second time.
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(Watched, Event);
}

void frmBrowser::tbToolBar_ButtonClick(const QString& Key)
{
    // Started before it is known whether a load follows. With no page to go back to, the next tick
    // finds nothing pending and restores the title.
    mTimer.start();
    // Keys compare exactly: another spelling only starts the busy timer.
    if (Key == QStringLiteral("Back")) {
        mView->back();
    } else if (Key == QStringLiteral("Forward")) {
        mView->forward();
    } else if (Key == QStringLiteral("Refresh")) {
        mView->reload();
    } else if (Key == QStringLiteral("Home")) {
        Navigate(mStartingAddress);
    } else if (Key == QStringLiteral("Search")) {
        Navigate(SearchPage());
    } else if (Key == QStringLiteral("Stop")) {
        mTimer.stop();
        mView->stop();
        // Cleared by hand, since a load stopped before it began may not send the signal that would
        // clear the mark.
        mNavigationAsked = false;
        ShowTitle();
    }
}

}  // namespace qarn
