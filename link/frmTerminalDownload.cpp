// The terminal's program download: the download sequencer sends the file, driven by the
// terminal's download timer, so the message loop (and with it the poll that shows what the
// controller answers) keeps running for the whole download.
#include "link/frmTerminal.h"

#include "link/DueTimer.h"
#include "link/TerminalTextBox.h"

#include <QFile>
#include <QTimer>

namespace qarn::link {

void frmTerminal::DownloadSource(const QString& FileName)
{
    if (mUnloaded) return;
    mDownload.Start(QFile::encodeName(FileName).toStdString(), LinkClock::now());
    ArmDownloadTimer();
}

void frmTerminal::SetDownloadPacing(const DownloadPacing& Pacing)
{
    if (!mDownload.IsRunning()) mDownload.SetPacing(Pacing);
}

void frmTerminal::DownloadTimer_Timer()
{
    ArmDownloadTimer();
}

// Does what is due and sets the timer for the next step.
void frmTerminal::ArmDownloadTimer()
{
    StartTimerAt(*mDownloadTimer, mDownload.Tick(LinkClock::now()));
}

void frmTerminal::CancelDownload()
{
    mDownloadTimer->stop();
    mDownload.Cancel();
}

std::size_t frmTerminal::Write(std::string_view Bytes)
{
    // No message box here: the download tells the user once how far it got.
    if (mLink.SendCmd(Bytes, false)) return Bytes.size();
    emit ConnectionLost();
    return 0;
}

std::size_t frmTerminal::OutputPending()
{
    return mLink.OutputPending();
}

void frmTerminal::DownloadRunning(bool Running)
{
    // No typing on the screen during the download, and the hourglass over the window.
    mText->setEnabled(!Running);
    if (Running)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    emit DownloadStateChanged(Running);
}

void frmTerminal::ShowMessage(const std::string& Text)
{
    // Shown once the sequencer's step is over: a message box runs the message loop, in which
    // this window may close.
    const QString Message = QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
    QTimer::singleShot(0, this, [this, Message] { MsgBox(Message); });
}

}  // namespace qarn::link
