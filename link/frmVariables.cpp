/*
 * Lists a program's variables and reads their values through a terminal in event-driven steps, so
 * nothing here loops while it waits for a reply. Loading takes the variable list first and starts
 * a refresh only if that list is usable. From then on received text, a lost link, a closing
 * terminal and the timer all feed the collector, which answers through the view methods for
 * messages, the running state and the list. After each of these events the timer is set again from
 * the collector's next due time. A terminal must be set before loading if the first refresh is to
 * use it.
 */
#include "link/frmVariables.h"

#include "compiler/Compiler.h"
#include "link/DueTimer.h"
#include "link/frmTerminal.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qarn::link {

namespace {

// Controller text is one character a byte.
QString FromBytes(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace

// The terminal window as a refresh needs it; a terminal that has gone is no terminal.
class TerminalReader : public IMemoryReadTerminal {
public:
    explicit TerminalReader(frmTerminal* Terminal) : mTerm(Terminal) {}
    bool IsDebugging() override { return mTerm && mTerm->IsDebugging(); }
    bool ScreenOff() override { return mTerm && mTerm->ScreenOff(); }
    void SetScreenOff(bool Off) override
    {
        if (mTerm) mTerm->SetScreenOff(Off);
    }
    bool SendCmd(const std::string& Cmd) override { return mTerm && mTerm->SendCmd(Cmd); }

private:
    // Becomes null by itself when the terminal window is destroyed, so the calls above then answer
    // false instead of reaching a dead object.
    QPointer<frmTerminal> mTerm;
};

frmVariables::frmVariables(IdeContext& Context, const Compiler& TheCompiler, QWidget* Owner,
                           std::chrono::milliseconds ReadTimeout)
    : QWidget(Owner, Qt::Window),
      mContext(Context),
      mCompiler(TheCompiler),
      mCollector(mVariables, *this, ReadTimeout),
      mListVars(new QListWidget(this)),
      mRefresh(new QPushButton(QStringLiteral("Refresh"), this)),
      mTimeout(new QTimer(this))
{
    // Closing deletes the window, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmVariables"));
    setWindowTitle(QStringLiteral("Program Variables"));
    mListVars->setObjectName(QStringLiteral("ListVars"));
    QFont Font(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    Font.setPointSizeF(9.75);
    mListVars->setFont(Font);
    mRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    // The list fills the window above the panel that holds the button along the bottom edge.
    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* Panel = new QVBoxLayout(Picture1);
    Panel->setContentsMargins(0, 0, 0, 0);
    Panel->addWidget(mRefresh);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(mListVars, 1);
    Layout->addWidget(Picture1);
    resize(420, 320);
    mTimeout->setSingleShot(true);
    connect(mTimeout, &QTimer::timeout, this, &frmVariables::OnTimeout);
    connect(mRefresh, &QPushButton::clicked, this, &frmVariables::cmdRefresh_Click);
}

frmVariables::~frmVariables()
{
    // A window deleted by its owner gets no close event, so the collector is told here too. After
    // a normal close this is the second call.
    mCollector.WindowClosing();
}

void frmVariables::SetTerminal(IMemoryReadTerminal* Terminal)
{
    mCollector.SetTerminal(Terminal);
}

void frmVariables::SetTerminal(frmTerminal* Terminal)
{
    mReader = Terminal ? std::make_unique<TerminalReader>(Terminal) : nullptr;
    mCollector.SetTerminal(mReader.get());
    if (!Terminal) return;
    connect(Terminal, &frmTerminal::CharsReceived, this, [this](const QByteArray& Text) {
        // The size is passed along so that a zero byte in the received text does not cut it short.
        mTerm_CharsReceived(std::string(Text.constData(), static_cast<std::size_t>(Text.size())));
    });
    connect(Terminal, &frmTerminal::ConnectionLost, this, &frmVariables::mTerm_ConnectionLost);
    connect(Terminal, &frmTerminal::FormClosing, this, &frmVariables::mTerm_FormClosing);
    // Covers a terminal that is deleted without closing first; after an ordinary close the handler
    // may run twice.
    connect(Terminal, &QObject::destroyed, this, &frmVariables::mTerm_FormClosing);
}

void frmVariables::Form_Load()
{
    if (LoadVariableList()) StartRefresh();
}

// False means the user has been told why there is no usable list, and Form_Load then starts no
// refresh.
bool frmVariables::LoadVariableList()
{
    mVariables = LoadProgramVariables(mCompiler);
    switch (mVariables.State) {
        case ProgramVariableList::Status::NotCompiled:
            ShowMessage(kNoVariableInformation);
            return false;
        case ProgramVariableList::Status::Stale:
            ShowMessage(kCompileFirst);
            return false;
        case ProgramVariableList::Status::Loaded:
            break;
    }
    return true;
}

// Reads the values again for the list taken in Form_Load; a later compile is not picked up here.
void frmVariables::cmdRefresh_Click()
{
    StartRefresh();
}

void frmVariables::StartRefresh()
{
    mCollector.StartRefresh(LinkClock::now());
    ArmTimeout();
}

void frmVariables::mTerm_CharsReceived(const std::string& Text)
{
    mCollector.CharsReceived(Text, LinkClock::now());
    ArmTimeout();
}

void frmVariables::mTerm_ConnectionLost()
{
    mCollector.ConnectionLost();
    ArmTimeout();
}

void frmVariables::mTerm_FormClosing()
{
    mCollector.TerminalClosing();
    ArmTimeout();
}

void frmVariables::closeEvent(QCloseEvent* Event)
{
    mCollector.WindowClosing();
    mTimeout->stop();
    Event->accept();
}

// The timer runs only while a read is outstanding, until that read's time is up.
void frmVariables::ArmTimeout()
{
    // Tick also deals with a read whose time is up, which is why OnTimeout has nothing to do but
    // call this.
    StartTimerAt(*mTimeout, mCollector.Tick(LinkClock::now()));
}

void frmVariables::OnTimeout()
{
    ArmTimeout();
}

void frmVariables::ShowMessage(const std::string& Text)
{
    mContext.Prompts.MsgBox(FromBytes(Text));
}

void frmVariables::RefreshRunning(bool Running)
{
    if (Running) {
        setCursor(Qt::WaitCursor);
        mRefresh->setText(QStringLiteral("Refreshing........"));
    } else {
        unsetCursor();
        mRefresh->setText(QStringLiteral("Refresh Variables"));
    }
}

void frmVariables::FillVariableList()
{
    // Emptied first, so a repeated refresh replaces the rows instead of adding them a second time.
    mListVars->clear();
    for (const std::string& Entry : VariableListEntries(mVariables))
        mListVars->addItem(FromBytes(Entry));
}

}  // namespace qarn::link
