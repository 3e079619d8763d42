// The terminal window: the controller's screen (the screen model shown in txtTerminal), the
// 10 ms poll of the serial port, the session log, the connection and its start, the debug-prompt
// test, and the panel of manual motor, servo and action-port controls. One terminal exists at a
// time; the main window creates it through its terminal factory and follows its events; the
// variables window borrows it (ScreenOff, SendCmd, CharsReceived).
#pragma once

#include "ide/ICopySource.h"
#include "ide/ITerminal.h"
#include "ide/IdeContext.h"
#include "link/core/DownloadSequencer.h"
#include "link/core/KelvaneComms.h"
#include "link/core/SessionLog.h"
#include "link/core/TerminalLink.h"
#include "link/core/TerminalScreen.h"

#include <QByteArray>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace qarn::link {

class TerminalTextBox;

// The link's messages as message boxes of the prompts layer.
class PromptsMessageSink : public IMessageSink {
public:
    explicit PromptsMessageSink(IPrompts& Prompts) : mPrompts(Prompts) {}
    void ShowMessage(const std::string& Text, bool CriticalIcon) override;

private:
    IPrompts& mPrompts;
};

class frmTerminal : public QMdiSubWindow,
                    public ITerminal,
                    public ICopySource,
                    private IDownloadLink {
    Q_OBJECT
public:
    // Places the window in Frame (when given) with its colours and rectangle from the settings
    // and starts the poll; the port is opened by OpenConnection.
    frmTerminal(IdeContext& Context, KelvaneComms& Comms, QWidget* Frame = nullptr);
    ~frmTerminal() override;

    // Received bytes go to CharsReceived instead of the screen while this is true.
    bool ScreenOff() const { return mScreenOff; }
    void SetScreenOff(bool Value) { mScreenOff = Value; }
    // The screen ends with the controller's debug prompt (any letter case).
    bool IsDebugging() const;
    QString CopySelectedText() override;
    // Opens the port; raises ConnectionInitOK once the connection start is sent, or FormClosing
    // when the port cannot be opened or configured.
    void OpenConnection(const QString& PortName) override;
    void CloseConnection();
    // Interprets bytes on the screen as if the controller had sent them.
    void WriteToScreen(const std::string& Text) override;
    void SetFormColours(std::uint32_t ForeColour, std::uint32_t BackColour);
    // Starts sending a program file to the controller (the download); it goes on in the
    // download timer while the message loop runs, and is refused while another one runs.
    void DownloadSource(const QString& FileName) override;
    bool IsDownloading() const { return mDownload.IsRunning(); }
    const DownloadSequencer& Download() const { return mDownload; }
    // The waits of later downloads (tests make them short).
    void SetDownloadPacing(const DownloadPacing& Pacing);
    // Rectangle in twips.
    void PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth);
    // Sends Cmd unless the controller stands at its debug prompt (then says so); true when sent.
    bool ChkForDebugB4SendCmd(const std::string& Cmd);
    // Write to the port unchanged; false (and ConnectionLost raised) when not sent.
    bool SendCmd(const std::string& Cmd);
    bool SendKeyStroke(int KeyAscii);

    QWidget* Window() override { return this; }

    // The pieces the download and the tests use.
    const TerminalScreen& Screen() const { return mScreen; }
    TerminalTextBox* txtTerminal() const { return mText; }
    bool CommsFailed() const { return mLink.CommsFailed(); }
    const QString& LogFileName() const { return mLogFileName; }
    bool MotorActive(int Motor) const { return mDrives[Motor - 1].Active; }
    bool ServoActive(int Servo) const { return mDrives[3 + Servo - 1].Active; }
    QTimer* ReadTimer() const { return mReadTimer; }
    // The level of a motor's or servo's bar (groups 0 to 3 the motors, 4 and 5 the servos),
    // counted from the bottom of the bar; setting it is moving the bar.
    int BarLevel(int Group) const;
    void SetBarLevel(int Group, int Level);

    // Handlers (public so tests can run them as the user would).
    void ReadTimer_Timer();
    void BtnLog_Click();
    void txtTerminal_KeyPress(int KeyAscii);
    void txtTerminal_DblClick();
    void BtnRun_Click();
    void BtnStop_Click();
    void BtnScanAllInputs_Click();

signals:
    void FormClosing();
    void SyncToCodeLine(const QString& AddressHex);
    // One received chunk, unchanged, while ScreenOff is true.
    void CharsReceived(const QByteArray& Text);
    void ConnectionInitOK();
    void ConnectionLost();
    // A download has started (true) or ended in any way (false).
    void DownloadStateChanged(bool Running);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // One motor or servo group of the panel.
    enum class Drive { Off, Forward, Backward };
    struct DriveGroup {
        int Number = 1;
        bool IsServo = false;
        QGroupBox* Frame = nullptr;
        QRadioButton* Fwd = nullptr;
        QRadioButton* Bck = nullptr;
        QRadioButton* Stop = nullptr;  // OFF for a motor, CTR for a servo
        QScrollBar* Bar = nullptr;
        QLabel* Value = nullptr;
        Drive Mode = Drive::Off;  // the selection the controller last received
        int Position = 0;         // the bar level the controller last received
        bool Active = false;      // a stop or centre is owed
    };

    QWidget* BuildPanel();
    QGroupBox* BuildDriveGroup(DriveGroup& Group, const char* const Names[5]);
    QGroupBox* BuildActionGroup();
    void DriveOption_Click(DriveGroup& Group, Drive Mode);
    void DriveBar_Change(DriveGroup& Group, int Value);
    std::string DriveCommand(const DriveGroup& Group, Drive Mode, int Value) const;
    void SelectDrive(DriveGroup& Group, Drive Mode);
    void SetBar(DriveGroup& Group, int Level);
    static int BarLevel(const DriveGroup& Group);
    void Action_Click(int Port, bool Checked);
    void SetActionBox(int Port, bool Checked);

    void ShowScreen();
    void CaretMoved();
    void StartLog();
    void EndLog();
    void CheckLog();
    void StoreRectangle();
    void Form_Unload();
    void RaiseFormClosing();
    void MsgBox(const QString& Text);
    void Yield();

    // The download (frmTerminalDownload.cpp).
    std::size_t Write(std::string_view Bytes) override;
    std::size_t OutputPending() override;
    void DownloadRunning(bool Running) override;
    void ShowMessage(const std::string& Text) override;
    void DownloadTimer_Timer();
    void ArmDownloadTimer();
    void CancelDownload();

    IdeContext& mContext;
    PromptsMessageSink mMessages;
    TerminalLink mLink;
    TerminalScreen mScreen;
    SessionLog mLog;
    QString mLogFileName;
    TerminalTextBox* mText = nullptr;
    QWidget* mPicture1 = nullptr;
    QTimer* mReadTimer = nullptr;
    QTimer* mDownloadTimer = nullptr;
    DownloadSequencer mDownload{*this};
    std::array<DriveGroup, 6> mDrives{};  // motors 1 to 4, servos 1 and 2
    std::array<QCheckBox*, 3> mActions{};
    std::array<bool, 3> mActionOn{};
    QPushButton* mBtnRun = nullptr;
    QPushButton* mBtnStop = nullptr;
    QPushButton* mBtnScanAllInputs = nullptr;
    QPushButton* mBtnLog = nullptr;
    std::string mShown;  // the text the box shows (the display form of the screen)
    bool mScreenOff = false;
    bool mPositioned = false;
    bool mUnloaded = false;
    bool mFormClosingRaised = false;
    bool mRedrawing = false;
};

}  // namespace qarn::link
