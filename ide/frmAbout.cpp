/*
 * Lays out the about box and tries to open a system-information tool from it. The constructor
 * builds the labels and buttons, connects the clicks and installs a default launcher in
 * StartProgram, which can be replaced because it is a public member. A click on the system button
 * looks for the known programs in order, launches the first one found through that member, and
 * falls back to a message through the prompts layer.
 */
#include "ide/frmAbout.h"

#include "ide/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace qarn {

namespace {
constexpr char kProgramTitle[] = "QarnCompiler";

QLabel* NamedLabel(const QString& Text, const char* Name)
{
    return Named(new QLabel(Text), Name);
}
}  // namespace

const QStringList& frmAbout::SysInfoPrograms()
{
    static const QStringList Programs = {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                         QStringLiteral("kinfocenter")};
    return Programs;
}

// The prompts object is kept by reference and must outlive the dialog. The version text is filled
// from three build constants: 2, 1 and 0 would read "Version 2.1.0".
frmAbout::frmAbout(IPrompts& Prompts, QWidget* Parent)
    : QDialog(Parent),
      mPrompts(Prompts),
      mTitle(NamedLabel(QString::fromUtf8(kProgramTitle), "lblTitle")),
      mVersion(NamedLabel(QStringLiteral("Version %1.%2.%3")
                              .arg(QARN_VERSION_MAJOR)
                              .arg(QARN_VERSION_MINOR)
                              .arg(QARN_VERSION_REVISION),
                          "lblVersion")),
      mDescription(NamedLabel(
          QStringLiteral("Write, compile and download programs for the Kelvane controller, which "
                         "brings motors, servos, sensors and sound to construction-system "
                         "models."),
          "lblDescription"))
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing the box, also with OK, deletes it, so it has to be created with new and not used
    // after it was closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(kProgramTitle));
    // The program is started detached, so it goes on running when the box or the whole IDE is
    // closed. The result tells only whether the start worked.
    StartProgram = [](const QString& Program) {
        return QProcess::startDetached(Program, QStringList());
    };
    QFont TitleFont = mTitle->font();
    TitleFont.setPointSize(TitleFont.pointSize() + 6);
    TitleFont.setBold(true);
    mTitle->setFont(TitleFont);
    mDescription->setWordWrap(true);

    auto* Picture = NamedLabel(QString(), "picIcon");
    Picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* Ok = new QPushButton(QStringLiteral("OK"));
    Ok->setObjectName(QStringLiteral("cmdOK"));
    Ok->setDefault(true);
    auto* SysInfo = new QPushButton(QStringLiteral("&System Info..."));
    SysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(Ok, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(SysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* Texts = new QVBoxLayout;
    Texts->addWidget(mTitle);
    Texts->addWidget(mVersion);
    Texts->addWidget(mDescription);
    auto* Top = new QHBoxLayout;
    Top->addWidget(Picture, 0, Qt::AlignTop);
    Top->addLayout(Texts, 1);
    auto* Buttons = new QVBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Ok);
    Buttons->addWidget(SysInfo);
    // The labels and buttons were made without a parent; placing their layouts in this one, which
    // belongs to the dialog, makes the dialog their owner.
    auto* Outer = new QHBoxLayout(this);
    Outer->addLayout(Top, 1);
    Outer->addLayout(Buttons);
    resize(460, 180);
}

QString frmAbout::TitleText() const
{
    return mTitle->text();
}
QString frmAbout::VersionText() const
{
    return mVersion->text();
}
QString frmAbout::DescriptionText() const
{
    return mDescription->text();
}

void frmAbout::StartSysInfo()
{
    // There is no registry to ask: the known programs are looked for on the PATH and started
    // directly with an argument list.
    for (const QString& Name : SysInfoPrograms()) {
        const QString Program = QStandardPaths::findExecutable(Name);
        if (Program.isEmpty()) continue;
        // Only the first program found gets a try. If "hardinfo" is found but does not start,
        // "kinfocenter" is not tried and the message appears. An emptied StartProgram counts as a
        // failed start, since calling it would throw.
        if (StartProgram && StartProgram(Program)) return;
        break;
    }
    mPrompts.MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

}  // namespace qarn
