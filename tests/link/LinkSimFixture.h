// The main window with its real terminal, talking to the simulated controller on a
// pseudo-terminal: the compile fixture (real compiler, recording prompts), the controller link
// with the termios port, the simulator's port in setting 0, and short download waits.
#pragma once

#include "CompileFixture.h"

#include "TerminalFixture.h"
#include "link/frmVariables.h"
#include "tests/sim/SimulatedController.h"

#include <chrono>

namespace qarn::test {

inline const std::string kConnectionStart = "]\rW\r\r";

struct LinkSimFixture {
    explicit LinkSimFixture(const std::vector<std::string>& Options = {}) : Sim(Options)
    {
        Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
        SetConfigText(F.Core.Settings(), QString::fromStdString(Sim.Port()), ide::cfgCommPort);
        F.Commands->CreateTerminal = [this](QMdiArea* Frame, ITerminalEvents& Events) {
            link::frmTerminal* T = Link.CreateTerminal(Frame, Events);
            T->SetDownloadPacing(Pacing);
            Term = T;
            return T;
        };
        F.Commands->OpenVariables = Link.VariablesOpener(F.Core.TheCompiler(), F.Main.get());
    }
    ~LinkSimFixture()
    {
        // The terminal goes before the link it talks through.
        for (link::frmVariables* W : Variables())
            if (W) W->close();
        if (Term) Term->close();
        Settle();
    }

    // F6: the terminal opens, its connection start reaches the controller and the controller's
    // welcome (which clears the screen) is on the screen, so it cannot clear what a test shows
    // next.
    bool Connect()
    {
        Menu("Menu_Kelvane_OpenComms");
        if (!Term || !Sim.WaitForReceived(kConnectionStart, true)) return false;
        Sim.Clear();
        return Until([&] { return Shown().contains(QStringLiteral("ready")); });
    }
    void Menu(const char* Name) { F.Main->MenuItem(QString::fromLatin1(Name))->trigger(); }
    bool MenuEnabled(const char* Name)
    {
        return F.Main->MenuItem(QString::fromLatin1(Name))->isEnabled();
    }
    std::vector<link::frmVariables*> Variables() const
    {
        const QList<link::frmVariables*> Found = F.Main->findChildren<link::frmVariables*>();
        return {Found.begin(), Found.end()};
    }
    // The number of downloads the controller has completed.
    int Loads()
    {
        const std::string Reply = Sim.Command("loads");
        return Reply.rfind("LOADS ", 0) == 0 ? std::stoi(Reply.substr(6)) : -1;
    }
    // The file as the controller must receive it: stop, load, each line with CR LF, end.
    static std::string Framed(const std::vector<std::string>& Lines)
    {
        std::string Bytes = "X\rZ\rL";
        for (const std::string& Line : Lines) Bytes += Line + "\r\n";
        return Bytes + "]\r";
    }
    static std::vector<std::string> FileLines(const QString& Path)
    {
        QFile File(Path);
        if (!File.open(QIODevice::ReadOnly)) return {};
        const QByteArray Data = File.readAll();
        return link::SplitProgramLines(std::string_view(Data.constData(), Data.size()));
    }
    QString Shown() const { return Term ? Term->txtTerminal()->toPlainText() : QString(); }

    static void Settle(int Ms = 0) { TerminalFixture::Settle(Ms); }
    template <class Condition>
    static bool Until(Condition Holds, int TimeoutMs = 10000)
    {
        return TerminalFixture::Until(Holds, TimeoutMs);
    }

    CompileFixture F;
    link::LinkServices Link{F.Context};
    sim::SimulatedController Sim;
    link::DownloadPacing Pacing{std::chrono::milliseconds(1), std::chrono::milliseconds(1), 9600,
                                10};
    QPointer<link::frmTerminal> Term;
};

}  // namespace qarn::test
