#include "link/LinkServices.h"

#include "link/core/SerialPort.h"
#include "link/frmVariables.h"

#include <QMdiArea>

namespace qarn::link {

namespace {
SerialPortFactory OrTermios(SerialPortFactory MakePort)
{
    if (MakePort) return MakePort;
    return [] { return std::unique_ptr<ISerialPort>(new SerialPort); };
}
}  // namespace

LinkServices::LinkServices(IdeContext& Context, SerialPortFactory MakePort)
    : mContext(Context),
      mMessages(Context.Prompts),
      mComms(mMessages, OrTermios(std::move(MakePort)))
{}

TerminalFactory LinkServices::Factory()
{
    return [this](QMdiArea* Frame, ITerminalEvents& Events) -> ITerminal* {
        return CreateTerminal(Frame, Events);
    };
}

frmTerminal* LinkServices::CreateTerminal(QMdiArea* Frame, ITerminalEvents& Events)
{
    auto* Terminal = new frmTerminal(mContext, mComms, Frame);
    // The connections end with the terminal, or with the receiver when it is a Qt object.
    QObject* Receiver = dynamic_cast<QObject*>(&Events);
    QObject* Context = Receiver ? Receiver : Terminal;
    ITerminalEvents* To = &Events;
    QObject::connect(Terminal, &frmTerminal::ConnectionInitOK, Context,
                     [To] { To->ConnectionInitOK(); });
    QObject::connect(Terminal, &frmTerminal::ConnectionLost, Context,
                     [To] { To->ConnectionLost(); });
    QObject::connect(Terminal, &frmTerminal::FormClosing, Context, [To] { To->FormClosing(); });
    QObject::connect(Terminal, &frmTerminal::SyncToCodeLine, Context,
                     [To](const QString& AddressHex) { To->SyncToCodeLine(AddressHex); });
    QObject::connect(Terminal, &frmTerminal::DownloadStateChanged, Context,
                     [To](bool Running) { To->DownloadRunning(Running); });
    return Terminal;
}

std::function<void(ITerminal*)> LinkServices::VariablesOpener(const Compiler& TheCompiler,
                                                              QWidget* Owner)
{
    return [this, &TheCompiler, Owner](ITerminal* Terminal) {
        auto* Window = new frmVariables(mContext, TheCompiler, Owner);
        Window->SetTerminal(dynamic_cast<frmTerminal*>(Terminal));
        Window->show();
        Window->Form_Load();
    };
}

}  // namespace qarn::link
