// A terminal window for tests: the environment's fixture (settings in memory, recording
// prompts), the link with either the recording port or the termios port, an MDI frame, and the
// terminal's events counted. With the termios port the window talks to the simulated controller.
#pragma once

#include "link/LinkServices.h"
#include "link/TerminalTextBox.h"
#include "link/core/RecordingSerialPort.h"
#include "link/core/SerialPort.h"
#include "support/IdeFixture.h"
#include "tests/sim/SimulatedController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace qarn::test {

struct TerminalFixture {
    enum class Port { Recording, Termios };

    explicit TerminalFixture(Port Kind = Port::Recording)
        : Link(Ide.Context,
               Kind == Port::Recording ? RecordingFactory() : link::SerialPortFactory())
    {
        Area.resize(1000, 800);
        Area.show();
    }
    ~TerminalFixture()
    {
        if (Term) Term->close();
        Settle();
    }

    link::SerialPortFactory RecordingFactory()
    {
        return [this] { return std::make_unique<link::RecordingSerialPort>(Line); };
    }

    // A new terminal whose events are counted; the port is opened when a name is given.
    link::frmTerminal* Create()
    {
        Term = new link::frmTerminal(Ide.Context, Link.Comms(), &Area);
        link::frmTerminal* T = Term;
        QObject::connect(T, &link::frmTerminal::ConnectionInitOK, [this] { ++InitOK; });
        QObject::connect(T, &link::frmTerminal::ConnectionLost, [this] { ++Lost; });
        QObject::connect(T, &link::frmTerminal::FormClosing, [this] { ++Closing; });
        QObject::connect(T, &link::frmTerminal::SyncToCodeLine,
                         [this](const QString& A) { Synced << A; });
        QObject::connect(T, &link::frmTerminal::CharsReceived,
                         [this](const QByteArray& B) { Received += B; });
        T->show();
        return T;
    }
    link::frmTerminal* Open(const QString& PortName)
    {
        link::frmTerminal* T = Create();
        T->OpenConnection(PortName);
        return T;
    }

    template <class W>
    W* Control(const char* Name) const
    {
        return Term ? Term->findChild<W*>(QString::fromLatin1(Name)) : nullptr;
    }
    // One user step: "Name" clicks the button or box, "Name=V" moves the bar to V.
    void Do(const QString& Step) const
    {
        const int Eq = static_cast<int>(Step.indexOf(u'='));
        if (Eq < 0) {
            if (auto* B = Term->findChild<QAbstractButton*>(Step)) B->click();
            return;
        }
        // Bars count from the bottom: level 0 is the bar's lowest position.
        if (auto* Bar = Term->findChild<QScrollBar*>(Step.left(Eq)))
            Bar->setValue(Bar->maximum() - Step.mid(Eq + 1).toInt());
    }

    QString Shown() const { return Term->txtTerminal()->toPlainText(); }
    QStringList Messages() const { return Ide.Prompts.Messages(); }

    // Lets posted events run (deferred deletes included) and the poll tick a few times.
    static void Settle(int Ms = 0)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, Ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Turns the event loop until the condition holds (at most TimeoutMs).
    template <class F>
    static bool Until(F Condition, int TimeoutMs = 5000)
    {
        QElapsedTimer Clock;
        Clock.start();
        while (!Condition()) {
            if (Clock.elapsed() > TimeoutMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    IdeFixture Ide;
    std::shared_ptr<link::FakeLine> Line = std::make_shared<link::FakeLine>();
    link::LinkServices Link;
    QMdiArea Area;
    QPointer<link::frmTerminal> Term;
    int InitOK = 0, Lost = 0, Closing = 0;
    QStringList Synced;
    QByteArray Received;
};

}  // namespace qarn::test
