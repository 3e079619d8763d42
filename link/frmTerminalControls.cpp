// The terminal's panel of manual controls: four motors, two servos, three action ports, and
// the Run, Stop, Scan Inputs and log buttons. A command the controller did not receive (refused
// at the debug prompt, or a lost link) puts its control back as it was, so the panel only ever
// shows what the controller was told.
#include "link/core/CommandTexts.h"
#include "link/frmTerminal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace qarn::link {

namespace {

// Control names of each group: forward, backward, off or centre, bar, value label.
constexpr const char* kDriveNames[6][5] = {
    {"Mtr1Fwd", "Mtr1BCK", "MTr1Off", "Mtr1SP", "Mtr1Speed"},
    {"Mtr2FWD", "Mtr2BCk", "Mtr2Off", "Mtr2SP", "Mtr2Speed"},
    {"Mtr3fwd", "Mtr3Bck", "MTr3Off", "Mtr3SP", "Mtr3Speed"},
    {"Mtr4Fwd", "Mtr4BCK", "Mtr4Off", "MTR4SP", "Mtr4Speed"},
    {"Svo1Fwd", "Svo1BCK", "SVo1Ctr", "Svo1Pos", "Svo1Position"},
    {"Svo2Fwd", "Svo2Bck", "Svo2OFf", "Svo2Pos", "Svo2Position"},
};

// A red octagon: the Stop button's picture.
QIcon StopSign()
{
    QPixmap Picture(32, 32);
    Picture.fill(Qt::transparent);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    QPolygonF Octagon;
    for (int i = 0; i < 8; ++i) {
        const double Angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        Octagon << QPointF(16 + 15 * std::cos(Angle), 16 + 15 * std::sin(Angle));
    }
    P.setBrush(QColor(200, 0, 0));
    P.setPen(QPen(Qt::white, 2));
    P.drawPolygon(Octagon);
    return QIcon(Picture);
}

QPushButton* Button(const char* Name, const QString& Caption)
{
    auto* B = new QPushButton(Caption);
    B->setObjectName(QString::fromLatin1(Name));
    B->setFocusPolicy(Qt::NoFocus);
    return B;
}

}  // namespace

QWidget* frmTerminal::BuildPanel()
{
    auto* Panel = new QWidget;
    Panel->setObjectName(QStringLiteral("Picture1"));
    auto* Row = new QHBoxLayout(Panel);
    Row->setContentsMargins(2, 2, 2, 2);
    Row->setSpacing(3);
    for (int i = 0; i < 6; ++i) {
        DriveGroup& G = mDrives[static_cast<std::size_t>(i)];
        G.IsServo = i >= 4;
        G.Number = G.IsServo ? i - 3 : i + 1;
        Row->addWidget(BuildDriveGroup(G, kDriveNames[i]));
    }
    Row->addWidget(BuildActionGroup());
    auto* Buttons = new QVBoxLayout;
    mBtnRun = Button("BtnRun", QStringLiteral("RUN"));
    mBtnRun->setStyleSheet(QStringLiteral("background-color: #00b000; color: white;"));
    mBtnStop = Button("BtnStop", QString());
    mBtnStop->setIcon(StopSign());
    mBtnStop->setIconSize(QSize(28, 28));
    mBtnStop->setStyleSheet(QStringLiteral("background-color: #d00000;"));
    mBtnScanAllInputs = Button("BtnScanAllInputs", QStringLiteral("Scan Inputs"));
    mBtnLog = Button("BtnLog", QStringLiteral("Start Log"));
    for (QPushButton* B : {mBtnRun, mBtnStop, mBtnScanAllInputs, mBtnLog}) Buttons->addWidget(B);
    Row->addLayout(Buttons);
    Row->addStretch(1);
    connect(mBtnRun, &QPushButton::clicked, this, &frmTerminal::BtnRun_Click);
    connect(mBtnStop, &QPushButton::clicked, this, &frmTerminal::BtnStop_Click);
    connect(mBtnScanAllInputs, &QPushButton::clicked, this, &frmTerminal::BtnScanAllInputs_Click);
    connect(mBtnLog, &QPushButton::clicked, this, &frmTerminal::BtnLog_Click);
    return Panel;
}

QGroupBox* frmTerminal::BuildDriveGroup(DriveGroup& G, const char* const Names[5])
{
    const QString Caption = (G.IsServo ? QStringLiteral("Servo ") : QStringLiteral("Motor ")) +
                            QString::number(G.Number);
    G.Frame = new QGroupBox(Caption);
    G.Fwd = new QRadioButton(QStringLiteral("FWD"));
    G.Bck = new QRadioButton(QStringLiteral("BCK"));
    G.Stop = new QRadioButton(G.IsServo ? QStringLiteral("CTR") : QStringLiteral("OFF"));
    G.Stop->setChecked(true);
    G.Bar = new QScrollBar(Qt::Vertical);
    // A scroll bar has its least value at the top; the panel wants the highest speed there, so
    // the bar's position is the distance from the top and the level is counted from the bottom.
    G.Bar->setRange(0, G.IsServo ? 90 : 100);
    G.Bar->setValue(G.Bar->maximum());
    G.Bar->setSingleStep(1);
    G.Bar->setPageStep(5);
    G.Bar->setTracking(false);  // one command when the bar is let go, not one per pixel
    G.Bar->setMinimumHeight(60);
    G.Value = new QLabel(QStringLiteral("0"));
    QWidget* Controls[] = {G.Fwd, G.Bck, G.Stop, G.Bar, G.Value};
    for (int i = 0; i < 5; ++i) Controls[i]->setObjectName(QString::fromLatin1(Names[i]));
    G.Frame->setObjectName(Caption);
    auto* Options = new QVBoxLayout;
    Options->setSpacing(1);
    for (QRadioButton* R : {G.Fwd, G.Bck, G.Stop}) {
        R->setFocusPolicy(Qt::NoFocus);
        R->setMinimumWidth(R->sizeHint().width());  // captions are never cut
        Options->addWidget(R);
    }
    Options->addWidget(G.Value);
    auto* Layout = new QHBoxLayout(G.Frame);
    Layout->setContentsMargins(3, 1, 2, 1);
    Layout->setSpacing(2);
    Layout->addLayout(Options);
    Layout->addWidget(G.Bar);
    DriveGroup* Group = &G;
    connect(G.Fwd, &QRadioButton::toggled, this, [this, Group](bool On) {
        if (On) DriveOption_Click(*Group, Drive::Forward);
    });
    connect(G.Bck, &QRadioButton::toggled, this, [this, Group](bool On) {
        if (On) DriveOption_Click(*Group, Drive::Backward);
    });
    connect(G.Stop, &QRadioButton::toggled, this, [this, Group](bool On) {
        if (On) DriveOption_Click(*Group, Drive::Off);
    });
    connect(G.Bar, &QScrollBar::valueChanged, this,
            [this, Group](int Value) { DriveBar_Change(*Group, Group->Bar->maximum() - Value); });
    return G.Frame;
}

QGroupBox* frmTerminal::BuildActionGroup()
{
    auto* Frame = new QGroupBox(QStringLiteral("Action"));
    Frame->setObjectName(QStringLiteral("Action"));
    auto* Layout = new QVBoxLayout(Frame);
    Layout->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < 3; ++i) {
        auto* Box = new QCheckBox(QString::number(i + 1));
        Box->setObjectName(QStringLiteral("Action") + QString::number(i + 1));
        Box->setFocusPolicy(Qt::NoFocus);
        mActions[static_cast<std::size_t>(i)] = Box;
        Layout->addWidget(Box);
        connect(Box, &QCheckBox::toggled, this, [this, i](bool On) { Action_Click(i + 1, On); });
    }
    return Frame;
}

std::string frmTerminal::DriveCommand(const DriveGroup& G, Drive Mode, int Value) const
{
    switch (Mode) {
        case Drive::Forward:
            return G.IsServo ? ServoForward(G.Number, Value) : MotorForward(G.Number, Value);
        case Drive::Backward:
            return G.IsServo ? ServoBackward(G.Number, Value) : MotorBackward(G.Number, Value);
        case Drive::Off:
            break;
    }
    return G.IsServo ? ServoCentre(G.Number) : MotorOff(G.Number);
}

void frmTerminal::SelectDrive(DriveGroup& G, Drive Mode)
{
    const QSignalBlocker B1(G.Fwd), B2(G.Bck), B3(G.Stop);
    QRadioButton* Button = Mode == Drive::Forward    ? G.Fwd
                           : Mode == Drive::Backward ? G.Bck
                                                     : G.Stop;
    Button->setChecked(true);
}

void frmTerminal::SetBar(DriveGroup& G, int Level)
{
    const QSignalBlocker Blocker(G.Bar);
    G.Bar->setValue(G.Bar->maximum() - Level);
}

int frmTerminal::BarLevel(const DriveGroup& G)
{
    return G.Bar->maximum() - G.Bar->value();
}

int frmTerminal::BarLevel(int Group) const
{
    return BarLevel(mDrives[static_cast<std::size_t>(Group)]);
}

void frmTerminal::SetBarLevel(int Group, int Level)
{
    QScrollBar* Bar = mDrives[static_cast<std::size_t>(Group)].Bar;
    Bar->setValue(Bar->maximum() - Level);
}

void frmTerminal::DriveOption_Click(DriveGroup& G, Drive Mode)
{
    QPointer<frmTerminal> Self(this);
    const bool Sent = ChkForDebugB4SendCmd(DriveCommand(G, Mode, BarLevel(G)));
    if (!Self) return;
    if (!Sent) {
        SelectDrive(G, G.Mode);
        return;
    }
    G.Mode = Mode;
    G.Position = BarLevel(G);
    G.Active = Mode != Drive::Off;
}

void frmTerminal::DriveBar_Change(DriveGroup& G, int Value)
{
    // With OFF (or CTR) selected only an owed stop is sent; otherwise the new speed or position.
    if (G.Mode != Drive::Off || G.Active) {
        QPointer<frmTerminal> Self(this);
        const bool Sent = ChkForDebugB4SendCmd(DriveCommand(G, G.Mode, Value));
        if (!Self) return;
        if (!Sent) {
            SetBar(G, G.Position);
            return;
        }
        G.Active = G.Mode != Drive::Off;
    }
    G.Position = Value;
    G.Value->setText(QString::number(Value));
}

void frmTerminal::Action_Click(int Port, bool Checked)
{
    QPointer<frmTerminal> Self(this);
    const bool Sent = ChkForDebugB4SendCmd(ActionPort(Port, Checked));
    if (!Self) return;
    const std::size_t i = static_cast<std::size_t>(Port - 1);
    if (Sent)
        mActionOn[i] = Checked;
    else
        SetActionBox(Port, mActionOn[i]);
}

void frmTerminal::SetActionBox(int Port, bool Checked)
{
    QCheckBox* Box = mActions[static_cast<std::size_t>(Port - 1)];
    const QSignalBlocker Blocker(Box);
    Box->setChecked(Checked);
}

void frmTerminal::BtnRun_Click()
{
    ChkForDebugB4SendCmd(kRunCommand);
}

void frmTerminal::BtnScanAllInputs_Click()
{
    mScreenOff = false;  // the screen shows the scan
    QPointer<frmTerminal> Self(this);
    const bool Starting =
        mBtnScanAllInputs->text().compare(QStringLiteral("Scan Inputs"), Qt::CaseInsensitive) == 0;
    const bool Sent = ChkForDebugB4SendCmd(Starting ? kScanStartCommand : kScanStopCommand);
    if (!Self || !Sent) return;
    mBtnScanAllInputs->setText(Starting ? QStringLiteral("Stop Scan")
                                        : QStringLiteral("Scan Inputs"));
}

void frmTerminal::BtnStop_Click()
{
    mScreenOff = false;
    QPointer<frmTerminal> Self(this);
    for (const std::string& Cmd : kStopCommands) {
        SendCmd(Cmd);
        if (!Self) return;
    }
    // Every group to OFF or CTR, every port off, every bar to 0; each change runs its handler.
    // A bar is only moved when its group did stop, so a refused stop is told once per group.
    for (DriveGroup& G : mDrives) {
        G.Stop->setChecked(true);
        if (!Self) return;
        if (G.Mode == Drive::Off) G.Bar->setValue(G.Bar->maximum());
        if (!Self) return;
    }
    for (QCheckBox* Box : mActions) {
        Box->setChecked(false);
        if (!Self) return;
    }
}

}  // namespace qarn::link
