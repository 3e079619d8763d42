// The controller link as the program holds it: one serial port module for the whole run (its
// saved time-outs outlive each terminal), its messages shown through the prompts layer, and the
// factory that gives the main window its terminal window. It must outlive every terminal it made.
#pragma once

#include "ide/ITerminal.h"
#include "ide/IdeContext.h"
#include "link/core/KelvaneComms.h"
#include "link/frmTerminal.h"

#include <functional>

namespace qarn {
class Compiler;
}

namespace qarn::link {

class LinkServices {
public:
    // MakePort gives the serial port of each connection (the termios port when empty).
    explicit LinkServices(IdeContext& Context, SerialPortFactory MakePort = {});

    KelvaneComms& Comms() { return mComms; }
    // Creates a terminal in the frame, its events connected to Events.
    TerminalFactory Factory();
    frmTerminal* CreateTerminal(QMdiArea* Frame, ITerminalEvents& Events);
    // Opens a new variables window over the last compile of TheCompiler, owned by Owner and
    // given the terminal (which may be none).
    std::function<void(ITerminal*)> VariablesOpener(const Compiler& TheCompiler, QWidget* Owner);

private:
    IdeContext& mContext;
    PromptsMessageSink mMessages;
    KelvaneComms mComms;
};

}  // namespace qarn::link
