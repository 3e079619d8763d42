// The controller link's screen: the interpreter alone on a megabyte of the controller's output
// (plain lines, and lines mixed with its screen sequences and 8-bit bytes), and a one-megabyte
// burst through the terminal window under the offscreen platform, read by its 10 ms poll in
// chunks of at most 12,000 bytes, with the longest single tick (interpreting, redrawing the text
// box and painting) reported.
#include "BenchIde.h"
#include "ide/IdeContext.h"
#include "ide/IdeSettings.h"
#include "link/LinkServices.h"
#include "link/core/RecordingSerialPort.h"
#include "link/core/TerminalScreen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTimer>

#include <algorithm>

namespace {

using namespace qarn;

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kChunk = 12000;

// About a megabyte of 72-character lines ending in CR LF.
std::string PlainLines()
{
    std::string Text;
    for (int i = 0; Text.size() < kMegabyte; ++i) {
        std::string Line = "[" + std::to_string(1000 + i % 9000) + "] value " + std::to_string(i);
        Line.resize(70, '.');
        Text += Line + "\r\n";
    }
    return Text;
}

// The same with the controller's sequences: a progress line rewritten with cursor-up, deleted
// characters, erases, 8-bit bytes, NUL padding and now and then a clear.
std::string MixedOutput()
{
    std::string Text;
    for (int i = 0; Text.size() < kMegabyte; ++i) {
        Text += "Scan D1=" + std::to_string(i % 2) + " A1=\xb0" + std::to_string(i % 256);
        Text += "  \x1b[D\x1b[D\r\n";
        if (i % 3 == 0) Text += std::string("step\0\0", 6) + "\x1b[0J\r\n\x1b[1A";
        if (i % 500 == 0)
            Text +=
                "\x1b"
                "c";
    }
    return Text;
}

void Interpret(benchmark::State& State, const std::string& Stream)
{
    for (auto _ : State) {
        link::TerminalScreen Screen;
        for (std::size_t At = 0; At < Stream.size(); At += kChunk)
            Screen.ProcessScreenText(std::string_view(Stream).substr(At, kChunk));
        benchmark::DoNotOptimize(Screen.Text().data());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Stream.size()));
}

void BM_InterpretPlainLines(benchmark::State& State)
{
    Interpret(State, PlainLines());
}
BENCHMARK(BM_InterpretPlainLines)->Unit(benchmark::kMillisecond);

void BM_InterpretMixedOutput(benchmark::State& State)
{
    Interpret(State, MixedOutput());
}
BENCHMARK(BM_InterpretMixedOutput)->Unit(benchmark::kMillisecond);

void Burst(benchmark::State& State, const std::string& Stream)
{
    bench::SilentPrompts Prompts;
    bench::BenchCore Core;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString()};
    auto Line = std::make_shared<link::FakeLine>();
    link::LinkServices Link(Context,
                            [Line] { return std::make_unique<link::RecordingSerialPort>(Line); });
    QMdiArea Area;
    Area.resize(1000, 800);
    Area.show();
    auto* Terminal = new link::frmTerminal(Context, Link.Comms(), &Area);
    Terminal->show();
    Terminal->OpenConnection(QStringLiteral("bench"));
    Terminal->ReadTimer()->stop();  // the ticks are run here, one after the other
    double LongestMs = 0;
    int Ticks = 0;
    for (auto _ : State) {
        Line->ToRead.push_back(Stream);
        while (!Line->ToRead.empty()) {
            QElapsedTimer Tick;
            Tick.start();
            Terminal->ReadTimer_Timer();
            QCoreApplication::processEvents();  // the redraw and the paint of that tick
            LongestMs = std::max(LongestMs, Tick.nsecsElapsed() / 1e6);
            ++Ticks;
        }
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Stream.size()));
    State.counters["longest_tick_ms"] = LongestMs;
    State.counters["ticks_per_MB"] =
        static_cast<double>(Ticks) / static_cast<double>(State.iterations());
    Terminal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_TerminalBurstPlainLines(benchmark::State& State)
{
    Burst(State, PlainLines());
}
BENCHMARK(BM_TerminalBurstPlainLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TerminalBurstMixedOutput(benchmark::State& State)
{
    Burst(State, MixedOutput());
}
BENCHMARK(BM_TerminalBurstMixedOutput)->Unit(benchmark::kMillisecond)->Iterations(3);

// One megabyte without a single line end: the screen's bound keeps every tick short.
void BM_TerminalBurstWithoutLineEnds(benchmark::State& State)
{
    Burst(State, std::string(kMegabyte, 'x'));
}
BENCHMARK(BM_TerminalBurstWithoutLineEnds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return qarn::bench::RunOffscreen(argc, argv);
}
