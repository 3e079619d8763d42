/*
 * Builds the start-up window from plain widgets, centres it on the primary screen and times its
 * own end. A repeating two-second timer drives it: the first tick runs the callback through
 * HandOver, the second closes the window. A click or a key press does both steps at once through
 * Frame1_Click. Closing stops the timer and lets Qt delete the object, so the window must be
 * created with new.
 */
#include "ide/frmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#ifndef QARN_VERSION_MAJOR
#define QARN_VERSION_MAJOR 2
#define QARN_VERSION_MINOR 0
#define QARN_VERSION_REVISION 128
#endif

namespace qarn {

namespace {
// A title drawn twice with a small offset: the shadow in one colour, the text in the other.
QWidget* ShadowTitle(const QString& Text, int PointSize, QWidget* Parent, const QString& Name1,
                     const QString& Name2)
{
    auto* Box = new QWidget(Parent);
    // Neither label is in a layout. Siblings stack in creation order, so Shadow has to be made
    // before Front to lie beneath it.
    auto* Shadow = new QLabel(Text, Box);
    auto* Front = new QLabel(Text, Box);
    Shadow->setObjectName(Name1);
    Front->setObjectName(Name2);
    QFont Font(QStringLiteral("Serif"), PointSize, QFont::Bold);
    for (QLabel* L : {Shadow, Front}) {
        L->setFont(Font);
        L->adjustSize();
    }
    Shadow->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    Front->setStyleSheet(QStringLiteral("color: white;"));
    Shadow->move(3, 3);
    Front->move(0, 0);
    // The box gets its size by hand, as no layout reports one; 4 spare pixels hold the shadow's
    // offset of 3.
    Box->setFixedSize(Front->width() + 4, Front->height() + 4);
    return Box;
}
}  // namespace

// The numbers 2, 0 and 128 give "Version 2.0 Build 128".
QString frmSplash::VersionCaption(int Major, int Minor, int Revision)
{
    return QStringLiteral("Version %1.%2 Build %3").arg(Major).arg(Minor).arg(Revision);
}

frmSplash::frmSplash(std::function<void()> ShowMain, QWidget* Parent)
    : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint), mShowMain(std::move(ShowMain))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a focus policy the window would not take the keyboard focus that keyPressEvent
    // depends on.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));  // 0x00C0FFFF as BGR
    setPalette(P);

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    auto* Layout = new QVBoxLayout(Frame1);
    Layout->setContentsMargins(30, 24, 30, 24);
    auto* Row = new QHBoxLayout;
    Row->addWidget(ShadowTitle(QStringLiteral("QarnCompiler"), 26, Frame1, QStringLiteral("Label3"),
                               QStringLiteral("lblProductName")));
    Row->addWidget(ShadowTitle(QStringLiteral("II"), 26, Frame1, QStringLiteral("Label4"),
                               QStringLiteral("Label2")));
    Row->addStretch();
    auto* Presents = new QLabel(QStringLiteral("- Presents -"), Frame1);
    Presents->setObjectName(QStringLiteral("Label5"));
    Presents->setAlignment(Qt::AlignCenter);
    Layout->addWidget(Presents);
    Layout->addLayout(Row);
    mVersion = new QLabel(Frame1);
    mVersion->setObjectName(QStringLiteral("lblVersion"));
    mVersion->setAlignment(Qt::AlignRight);
    Layout->addWidget(mVersion);
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(0, 0, 0, 0);
    Outer->addWidget(Frame1);
    Frame1->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the window

    // Form_Load
    mVersion->setText(
        VersionCaption(QARN_VERSION_MAJOR, QARN_VERSION_MINOR, QARN_VERSION_REVISION));
    // Measured only now, because the size hint depends on the version text set just before; 460 by
    // 220 is the minimum.
    setFixedSize(sizeHint().expandedTo(QSize(460, 220)));
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        QRect Place(QPoint(), size());
        Place.moveCenter(Screen->availableGeometry().center());
        move(Place.topLeft());
    }
    // The hand-over thus comes about 2 seconds after construction and the close at about 4.
    mTimer1.setInterval(2000);
    connect(&mTimer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    mTimer1.start();
}

QString frmSplash::VersionText() const
{
    return mVersion->text();
}

void frmSplash::HandOver()
{
    // An empty callback is skipped. A click after the first tick runs the callback a second time,
    // so it has to bear repeated calls.
    if (mShowMain) mShowMain();
    show();
    // A message box of the start-up stays in front of the splash.
    if (!QApplication::activeModalWidget()) raise();
}

void frmSplash::Timer1_Timer()
{
    ++mTicks;
    if (mTicks == 1) {
        HandOver();
        return;
    }
    close();
}

void frmSplash::Frame1_Click()
{
    HandOver();
    close();
}

void frmSplash::Form_KeyPress()
{
    Frame1_Click();
}

void frmSplash::mousePressEvent(QMouseEvent* Event)
{
    Event->accept();
    Frame1_Click();
}

void frmSplash::keyPressEvent(QKeyEvent* Event)
{
    Event->accept();
    Form_KeyPress();
}

void frmSplash::closeEvent(QCloseEvent* Event)
{
    // Deletion on close is deferred to the event loop, so the timer is stopped here to keep a
    // further tick from arriving in between.
    mTimer1.stop();
    QWidget::closeEvent(Event);
}

}  // namespace qarn
