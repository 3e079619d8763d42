#include "link/frmTerminal.h"

#include "ide/IdeSettings.h"
#include "ide/Twips.h"
#include "ide/clsCommonDialog.h"
#include "link/TerminalTextBox.h"
#include "link/core/CommandTexts.h"
#include "link/core/DebugPrompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace qarn::link {

namespace {
constexpr int cfgTerminalTextColour = 6;
constexpr int cfgTerminalBackColour = 7;
constexpr int cfgTerminalLeft = 24;
constexpr int cfgTerminalTop = 25;
constexpr int cfgTerminalHeight = 26;
constexpr int cfgTerminalWidth = 27;
constexpr int kPollIntervalMs = 10;

QString FromBytes(std::string_view Bytes)
{
    return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

// A colour setting, or the screen's design colour when the settings file has none.
std::uint32_t ColourOr(ISettings& S, int Number, std::uint32_t Design)
{
    if (ConfigText(S, Number).isEmpty()) return Design;
    return static_cast<std::uint32_t>(ConfigLong(S, Number));
}

// A setting's number, or Default when it is missing or 0.
double SettingOr(ISettings& S, int Number, double Default)
{
    const double Value = ConfigDouble(S, Number);
    return Value != 0 ? Value : Default;
}
}  // namespace

void PromptsMessageSink::ShowMessage(const std::string& Text, bool CriticalIcon)
{
    mPrompts.MsgBox(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())),
                    MsgButtons::OK, CriticalIcon ? MsgIcon::Critical : MsgIcon::None);
}

frmTerminal::frmTerminal(IdeContext& Context, KelvaneComms& Comms, QWidget* Frame)
    : mContext(Context), mMessages(Context.Prompts), mLink(Comms, mMessages)
{
    setObjectName(QStringLiteral("frmTerminal"));
    setWindowTitle(QStringLiteral("Kelvane Terminal Communications Session"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* Body = new QWidget;
    auto* Layout = new QVBoxLayout(Body);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    mText = new TerminalTextBox;
    QFont Font(QStringLiteral("Courier New"), 9);
    Font.setStyleHint(QFont::TypeWriter);
    mText->setFont(Font);
    Layout->addWidget(mText, 1);
    mPicture1 = BuildPanel();
    Layout->addWidget(mPicture1);
    setWidget(Body);
    // The window's focus is the screen's: typing goes to the controller.
    Body->setFocusProxy(mText);
    connect(mText, &TerminalTextBox::KeyPress, this, &frmTerminal::txtTerminal_KeyPress);
    connect(mText, &TerminalTextBox::DblClick, this, &frmTerminal::txtTerminal_DblClick);
    connect(mText, &QPlainTextEdit::cursorPositionChanged, this, &frmTerminal::CaretMoved);
    if (auto* Area = qobject_cast<QMdiArea*>(Frame))
        Area->addSubWindow(this);
    else if (Frame)
        setParent(Frame);
    // Form_Load: colours, then the rectangle.
    ISettings& S = mContext.Settings();
    SetFormColours(ColourOr(S, cfgTerminalTextColour, 0x0000C000),
                   ColourOr(S, cfgTerminalBackColour, 0x00404040));
    PositionForm(ConfigDouble(S, cfgTerminalLeft), ConfigDouble(S, cfgTerminalTop),
                 SettingOr(S, cfgTerminalHeight, 7000), SettingOr(S, cfgTerminalWidth, 10000));
    mReadTimer = new QTimer(this);
    mReadTimer->setObjectName(QStringLiteral("ReadTimer"));
    mReadTimer->setInterval(kPollIntervalMs);
    connect(mReadTimer, &QTimer::timeout, this, &frmTerminal::ReadTimer_Timer);
    mReadTimer->start();
    mDownloadTimer = new QTimer(this);
    mDownloadTimer->setObjectName(QStringLiteral("DownloadTimer"));
    mDownloadTimer->setSingleShot(true);
    mDownloadTimer->setTimerType(Qt::PreciseTimer);
    connect(mDownloadTimer, &QTimer::timeout, this, &frmTerminal::DownloadTimer_Timer);
}

frmTerminal::~frmTerminal()
{
    // A window deleted without being closed still lets its port and log go.
    mScreen.SetLog(nullptr);
    if (mLog.IsOpen()) mLog.End(mScreen.Text() + "\r\n");
}

bool frmTerminal::IsDebugging() const
{
    return EndsWithDebugPrompt(mScreen.Text());
}

QString frmTerminal::CopySelectedText()
{
    QString Text = mText->textCursor().selectedText();
    Text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return Text;
}

void frmTerminal::Yield()
{
    QCoreApplication::processEvents();
}

void frmTerminal::MsgBox(const QString& Text)
{
    mContext.Prompts.MsgBox(Text);
}

// ---- Connection ----

void frmTerminal::OpenConnection(const QString& PortName)
{
    QPointer<frmTerminal> Self(this);
    if (!mLink.Open(PortName.toStdString())) {
        RaiseFormClosing();  // the main window then closes this window
        return;
    }
    Yield();
    for (int Key : kConnectionStartKeys) {
        if (!Self) return;
        SendKeyStroke(Key);
    }
    if (!Self) return;
    Yield();
    if (!Self) return;
    SendKeyStroke(kConnectionStartLastKey);
    // A connection start that could not be sent has already raised ConnectionLost.
    if (Self && !mLink.CommsFailed()) emit ConnectionInitOK();
}

void frmTerminal::CloseConnection()
{
    mLink.CloseConnection();
}

bool frmTerminal::SendCmd(const std::string& Cmd)
{
    if (mLink.SendCmd(Cmd)) return true;
    emit ConnectionLost();
    return false;
}

bool frmTerminal::SendKeyStroke(int KeyAscii)
{
    if (mLink.SendKeyStroke(KeyAscii)) return true;
    emit ConnectionLost();
    return false;
}

bool frmTerminal::ChkForDebugB4SendCmd(const std::string& Cmd)
{
    if (IsDebugging()) {
        MsgBox(QStringLiteral("Kelvane in Debug Mode and cannot alter hardware"));
        return false;
    }
    return SendCmd(Cmd);
}

// ---- The poll and the screen ----

void frmTerminal::ReadTimer_Timer()
{
    try {
        std::string Chunk;
        switch (mLink.Poll(Chunk)) {
            case TerminalLink::PollResult::Nothing:
                return;
            case TerminalLink::PollResult::Lost:
                emit ConnectionLost();
                return;
            case TerminalLink::PollResult::Received:
                break;
        }
        if (mScreenOff)
            emit CharsReceived(QByteArray(Chunk.data(), static_cast<qsizetype>(Chunk.size())));
        else
            WriteToScreen(Chunk);
    } catch (const std::exception&) {
        // A failure ends the tick; the next one starts afresh.
    }
}

void frmTerminal::WriteToScreen(const std::string& Text)
{
    mScreen.ProcessScreenText(Text);
    CheckLog();
    ShowScreen();
}

void frmTerminal::ShowScreen()
{
    // The box is brought in line with the screen by its changes only: what left the top is cut,
    // the text both share is kept, and the rest is replaced, so a busy screen costs little.
    const std::string New = DisplayText(mScreen.Text());
    const std::size_t Cut = std::min(mScreen.TakeFrontRemoved(), mShown.size());
    const std::size_t Old = mShown.size() - Cut;
    std::size_t Same = 0;
    const std::size_t Limit = std::min(Old, New.size());
    while (Same < Limit && mShown[Cut + Same] == New[Same]) ++Same;
    mRedrawing = true;
    QTextDocument* Doc = mText->document();
    QTextCursor Edit(Doc);
    if (Cut > 0) {
        Edit.setPosition(static_cast<int>(Cut), QTextCursor::KeepAnchor);
        Edit.removeSelectedText();
    }
    if (Same < Old) {
        Edit.setPosition(static_cast<int>(Same));
        Edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        Edit.removeSelectedText();
    }
    if (Same < New.size()) {
        Edit.movePosition(QTextCursor::End);
        Edit.insertText(FromBytes(std::string_view(New).substr(Same)));
    }
    mShown = New;
    QTextCursor Caret = mText->textCursor();
    Caret.setPosition(static_cast<int>(DisplayPosition(mScreen.Text(), mScreen.Caret())));
    mText->setTextCursor(Caret);
    mText->ensureCursorVisible();
    mRedrawing = false;
}

void frmTerminal::CaretMoved()
{
    // The user moved the caret (a click, an arrow key): the screen's caret follows.
    if (mRedrawing) return;
    const std::size_t Shown = static_cast<std::size_t>(mText->textCursor().position());
    mScreen.SetCaret(ScreenPosition(mScreen.Text(), Shown));
}

void frmTerminal::txtTerminal_KeyPress(int KeyAscii)
{
    QPointer<frmTerminal> Self(this);
    if (KeyAscii == 13) mScreen.EraseCurrentLine();
    SendKeyStroke(KeyAscii);
    if (!Self) return;
    // The box then takes the key as typed input at the caret.
    if (KeyAscii == 13) {
        mScreen.TypeAtCaret("\r\n");
    } else if (KeyAscii == 8) {
        mScreen.DeleteBeforeCaret();
    } else if (KeyAscii >= 32 || KeyAscii == 9) {
        const char Typed = static_cast<char>(KeyAscii);
        mScreen.TypeAtCaret(std::string_view(&Typed, 1));
    }
    ShowScreen();
}

void frmTerminal::txtTerminal_DblClick()
{
    // The word under the mouse runs from blank to blank, as the controller writes an address:
    // "[" and four hexadecimal digits.
    QTextCursor Selection = mText->textCursor();
    const std::size_t From = static_cast<std::size_t>(Selection.selectionStart());
    std::size_t Start = std::min(From, mShown.size());
    while (Start > 0 && mShown[Start - 1] != ' ' && mShown[Start - 1] != '\t' &&
           mShown[Start - 1] != '\n')
        --Start;
    const std::string& Text = mScreen.Text();
    const std::size_t At = ScreenPosition(Text, Start);
    if (At >= Text.size() || Text[At] != '[') return;
    emit SyncToCodeLine(FromBytes(std::string_view(Text).substr(At + 1, 4)));
}

// ---- The session log ----

void frmTerminal::BtnLog_Click()
{
    if (mBtnLog->text().compare(QStringLiteral("Start Log"), Qt::CaseInsensitive) == 0)
        StartLog();
    else
        EndLog();
}

void frmTerminal::StartLog()
{
    clsCommonDialog Dialog(mContext.Prompts);
    Dialog.SetDialogTitle(QStringLiteral("Select where to Log Kelvane session"));
    Dialog.SetExistFlags(0x2000);
    Dialog.SetDirectory(ConfigText(mContext.Settings(), ide::cfgSourceDirectory));
    const QDate Today = QDate::currentDate();
    Dialog.SetFileName(QStringLiteral("KelvaneLog") + Today.toString(QStringLiteral("yyyyMMdd")) +
                       QStringLiteral(".Log"));
    Dialog.SetFilter(QStringLiteral("QarnCompiler Kelvane Logs (*.Log)|*.Log|All Files (*.*)|*.*"));
    if (!Dialog.ShowSave()) return;
    const QString FileName = Dialog.FileName();
    const QString FirstLine = QStringLiteral("Log Started ") +
                              QLocale().toString(Today, QLocale::LongFormat) +
                              QStringLiteral("\r\n");
    const QByteArray First = FirstLine.toLatin1();
    if (!mLog.Open(FileName.toStdString(), std::string_view(First.data(), First.size()))) {
        MsgBox(QStringLiteral("Cannot start the session log ") + FileName +
               QStringLiteral(". Error text is: ") + QString::fromStdString(mLog.LastError()));
        return;
    }
    // The name and the caption change only once the file is open.
    mLogFileName = FileName;
    mScreen.SetLog(&mLog);
    mBtnLog->setText(QStringLiteral("End Log"));
}

void frmTerminal::EndLog()
{
    mScreen.SetLog(nullptr);
    const bool Ended = !mLog.IsOpen() || mLog.End(mScreen.Text() + "\r\n");
    const QString FileName = mLogFileName;
    mLogFileName.clear();
    mBtnLog->setText(QStringLiteral("Start Log"));
    if (!Ended)
        MsgBox(QStringLiteral("Error writing the Kelvane session log ") + FileName +
               QStringLiteral(". Logging has stopped. Error text is: ") +
               QString::fromStdString(mLog.LastError()));
}

void frmTerminal::CheckLog()
{
    // A write that failed while the screen scrolled or cleared has ended the log: say so once.
    if (mLogFileName.isEmpty() || mLog.IsOpen()) return;
    mScreen.SetLog(nullptr);
    const QString FileName = mLogFileName;
    mLogFileName.clear();
    mBtnLog->setText(QStringLiteral("Start Log"));
    MsgBox(QStringLiteral("Error writing the Kelvane session log ") + FileName +
           QStringLiteral(". Logging has stopped. Error text is: ") +
           QString::fromStdString(mLog.LastError()));
}

// ---- Placement, colours, closing ----

void frmTerminal::SetFormColours(std::uint32_t ForeColour, std::uint32_t BackColour)
{
    QPalette P = mText->palette();
    P.setColor(QPalette::Base, ColourFromSetting(BackColour));
    P.setColor(QPalette::Text, ColourFromSetting(ForeColour));
    mText->setPalette(P);
}

void frmTerminal::PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth)
{
    move(TwipsToPixels(NewLeft), TwipsToPixels(NewTop));
    resize(TwipsToPixels(NewWidth), TwipsToPixels(NewHeight));
    mPositioned = true;
}

void frmTerminal::StoreRectangle()
{
    if (!mPositioned || isMinimized() || isMaximized()) return;
    StoreRectangleSettings(mContext.Settings(), geometry(),
                           {cfgTerminalLeft, cfgTerminalTop, cfgTerminalHeight, cfgTerminalWidth});
}

void frmTerminal::resizeEvent(QResizeEvent* Event)
{
    QMdiSubWindow::resizeEvent(Event);
    StoreRectangle();
}

void frmTerminal::Form_Unload()
{
    mUnloaded = true;
    CancelDownload();
    mReadTimer->stop();
    StoreRectangle();
    CloseConnection();
    if (mLog.IsOpen()) {
        mScreen.SetLog(nullptr);
        mLog.End(mScreen.Text() + "\r\n");
        mLogFileName.clear();
    }
    RaiseFormClosing();
}

void frmTerminal::RaiseFormClosing()
{
    // Told once per window: a failed open and the unloading that follows are one closing.
    if (mFormClosingRaised) return;
    mFormClosingRaised = true;
    emit FormClosing();
}

void frmTerminal::closeEvent(QCloseEvent* Event)
{
    // One unloading, however often close is asked for (also from inside this window's events);
    // the window is deleted later, when control is back in the message loop.
    if (!mUnloaded) {
        try {
            Form_Unload();
        } catch (const std::exception&) {}
    }
    QMdiSubWindow::closeEvent(Event);
}

}  // namespace qarn::link
