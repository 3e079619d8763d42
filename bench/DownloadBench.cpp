// The download's time against the simulated controller, with the real pacing waits: from the
// Download command to the end command on the wire, for a compiled program (the sample robot of
// the golden cases) and for generated files of short and long lines. Each case reports what it
// sent and how its time compares with the time the link needs: the wire time at 9600 baud (ten
// bits a character) plus the waits (the pre-load wait, and the line margin after "L" and after
// every line).
#include "BenchIde.h"
#include "ide/IdeContext.h"
#include "link/LinkServices.h"
#include "link/core/DownloadSequencer.h"
#include "tests/sim/SimulatedController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

using namespace qarn;

std::string GeneratedLines(int Count, int Length)
{
    std::string Text;
    for (int i = 0; i < Count; ++i) {
        std::string Line = std::to_string(i % 101) + ",1," + std::to_string(i % 256);
        while (static_cast<int>(Line.size()) < Length) Line += ",0";
        Line.resize(static_cast<std::size_t>(Length));
        Text += Line + "\r\n";
    }
    return Text;
}

std::string SampleProgram()
{
    std::ifstream In(std::string(QARN_SOURCE_DIR) + "/tests/golden/sample-robot/expected.obj",
                     std::ios::binary);
    std::ostringstream Data;
    Data << In.rdbuf();
    return Data.str();
}

// What the controller receives for the file: stop, load, the lines with CR LF, end.
std::string Framed(const std::vector<std::string>& Lines)
{
    std::string Bytes = "X\rZ\rL";
    for (const std::string& Line : Lines) Bytes += Line + "\r\n";
    return Bytes + "]\r";
}

void Download(benchmark::State& State, const std::string& File)
{
    bench::SilentPrompts Prompts;
    bench::BenchCore Core;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString()};
    sim::SimulatedController Sim;
    Sim.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); };
    link::LinkServices Link(Context);
    QMdiArea Area;
    Area.show();
    auto* Terminal = new link::frmTerminal(Context, Link.Comms(), &Area);
    Terminal->show();
    Terminal->OpenConnection(QString::fromStdString(Sim.Port()));
    if (!Sim.WaitForReceived("]\rW\r\r", true)) {
        State.SkipWithError("the simulated controller did not answer");
        return;
    }
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("program.obj"));
    QFile Out(Path);
    Out.open(QIODevice::WriteOnly);
    Out.write(File.data(), static_cast<qint64>(File.size()));
    Out.close();

    const link::DownloadPacing Pacing;  // the waits the program uses
    const std::vector<std::string> Lines = link::SplitProgramLines(File);
    const std::string Expected = Framed(Lines);
    using Ms = std::chrono::duration<double, std::milli>;
    const double WireMs = Ms(Pacing.WireTime(Expected.size())).count();
    const double WaitsMs = Ms(Pacing.PreLoadWait).count() +
                           static_cast<double>(Lines.size() + 1) * Ms(Pacing.LineMargin).count();
    double TotalMs = 0;
    for (auto _ : State) {
        Sim.Clear();
        QElapsedTimer Clock;
        Clock.start();
        Terminal->DownloadSource(Path);
        while (Terminal->IsDownloading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double Elapsed = static_cast<double>(Clock.nsecsElapsed()) / 1e6;
        State.SetIterationTime(Elapsed / 1000);
        TotalMs += Elapsed;
        if (!Sim.WaitForReceived(Expected, true)) State.SkipWithError("not received byte for byte");
    }
    const double MeasuredMs = TotalMs / static_cast<double>(State.iterations());
    State.counters["lines"] = static_cast<double>(Lines.size());
    State.counters["bytes"] = static_cast<double>(Expected.size());
    State.counters["wire_ms"] = WireMs;
    State.counters["waits_ms"] = WaitsMs;
    State.counters["measured_ms"] = MeasuredMs;
    State.counters["over_pct"] = (MeasuredMs / (WireMs + WaitsMs) - 1) * 100;
    Terminal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_DownloadSampleProgram(benchmark::State& State)
{
    Download(State, SampleProgram());
}
BENCHMARK(BM_DownloadSampleProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_DownloadShortLines(benchmark::State& State)
{
    Download(State, GeneratedLines(300, 8));
}
BENCHMARK(BM_DownloadShortLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_DownloadLongLines(benchmark::State& State)
{
    Download(State, GeneratedLines(100, 60));
}
BENCHMARK(BM_DownloadLongLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    return qarn::bench::RunOffscreen(argc, argv);
}
