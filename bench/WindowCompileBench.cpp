// The compile as the user starts it, beside the compile without windows of the same program: the
// real main window with its compile commands and the compiler core, offscreen, the key file open
// in an editor and the listing window on (setting 4, as the default settings have it).
//
// BM_WindowCompile/N times the Compile command on a generated program of N lines; between its
// runs, outside the timing, the same program is compiled without windows, and the best run of
// each gives the ratio (window_vs_headless, processor time of the thread; wall_vs_headless, wall
// time), so both are measured under the same load; median_vs_headless is the ratio of the
// medians of the processor times.
//
// BM_ListingFindAbsent/N times the search of the listing window of such a compile for an address
// it does not hold (as the debugger's address-to-listing selection searches): every listing line
// is composed and searched.
//
// QARN_BENCH_TURN_MS, when set, is the interval between the turns of the message loop that the
// compile's offers take (16 ms in the program). An instruction counter runs the compile tens of
// times slower while the turns stay paced by the clock, so it sees far more of them than a
// native run takes; under one, a long interval (3600000) counts the compile with no turn taken
// between the one before the stages and the end.
//
// BM_CompilePeakMemory/N runs each compile once in a process of its own (this program started
// again with --peak) and reports how far the compile raised the process's resident size above
// what it was just before: a fresh process, so no memory of an earlier compile is reused.
#include "bench/BenchCounters.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchIde.h"
#include "ide/CoreBridge.h"
#include "ide/IdeSettings.h"
#include "ide/frmMain.h"
#include "ide/MainCompileCommands.h"
#include "ide/frmObjectCode.h"
#include "ide/frmSource.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qarn::bench {
namespace {

// The main window with its compile commands around the real core, the key file of the program
// open in an editor and chosen as the key file, so the Compile command asks nothing.
class WindowSession {
public:
    explicit WindowSession(const PreparedProgram& Program)
    {
        ISettings& S = Core.Settings();
        S.SetConfig(Variant(DefaultConfigPath()), cfgInstructionFile);
        S.SetConfig(Variant(Program.Folder), ide::cfgSourceDirectory);
        S.SetConfig(Variant(mObjects.Folder()), ide::cfgObjectDirectory);
        S.SetConfig(Variant(1), cfgShowObjectCode);
        // The windows' rectangles (twips), so the listing and the output window are of a size
        // a user would have them.
        const int Rect[] = {0, 0, 6000, 9000, 6000, 0, 6000, 9000, 0, 9000, 12000, 3000};
        for (int i = 0; i < 12; ++i) S.SetConfig(Variant(Rect[i]), 12 + i);
        Core.LoadInstructionConfig();
        if (const QByteArray Ms = qgetenv("QARN_BENCH_TURN_MS"); !Ms.isEmpty())
            Core.Pacer().SetInterval(std::chrono::milliseconds(Ms.toInt()));
        Formatting.InitTextFormatting(QString::fromStdString(Core.GetCommandText("R0")));
        Main = std::make_unique<frmMain>(Context);
        Main->resize(1400, 1000);
        Main->show();
        Commands = new MainCompileCommands(*Main, Context, Core.TheCompiler());
        const QString Folder = QString::fromStdString(Program.Folder);
        Main->OpenSourceFile(Folder.chopped(1), QStringLiteral("main.txt"));
        Main->mFrmSourceToCompile = Main->mfrmCurrentSource;
        QCoreApplication::processEvents();
    }

    // The Compile command; true when it wrote the object file without an error message.
    bool Compile()
    {
        Main->MenuItem(QStringLiteral("Menu_Compile_CompileSource"))->trigger();
        // The windows of the compile before go as the message loop would let them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Commands->LastObjectFile().isEmpty() &&
               Core.TheCompiler().Errors.GetCompileErrorCount() == 0;
    }

private:
    ScratchFolder mObjects{"window-bench"};

public:
    SilentPrompts Prompts;
    CoreBridge Core{Prompts, QString::fromUtf8(QARN_PROGRAM_DIR),
                    [] { return std::make_unique<qarn::MemorySettings>(); }};
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString::fromUtf8(QARN_PROGRAM_DIR)};
    std::unique_ptr<frmMain> Main;
    MainCompileCommands* Commands = nullptr;
};

double ThreadSeconds()
{
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The best processor and wall time of the runs measured so far, and every run's processor time
// for the median: on a shared machine the best of one side can be a far luckier run than the
// best of the other, the median of each is their usual run.
struct Best {
    double Cpu = std::numeric_limits<double>::max();
    double Wall = std::numeric_limits<double>::max();
    std::vector<double> Runs;
    template <typename Work>
    bool Measure(Work&& Run)
    {
        const double Cpu0 = ThreadSeconds(), Wall0 = WallSeconds();
        const bool Ok = Run();
        Runs.push_back(ThreadSeconds() - Cpu0);
        Cpu = std::min(Cpu, Runs.back());
        Wall = std::min(Wall, WallSeconds() - Wall0);
        return Ok;
    }
    double MedianCpu()
    {
        if (Runs.empty()) return 0;
        const auto Middle = Runs.begin() + static_cast<std::ptrdiff_t>(Runs.size() / 2);
        std::nth_element(Runs.begin(), Middle, Runs.end());
        return *Middle;
    }
};

void BM_WindowCompile(benchmark::State& State)
{
    const PreparedProgram& Program = Prepared(static_cast<int>(State.range(0)));
    WindowSession Window(Program);
    BenchCompiler Headless(Program.Folder);
    // One run of each outside the timing: both must compile cleanly.
    if (!Window.Compile()) {
        State.SkipWithError("the window compile did not compile cleanly");
        return;
    }
    if (std::string Problems = Headless.Problems(Headless.Compile()); !Problems.empty()) {
        State.SkipWithError(Problems.c_str());
        return;
    }
    Best WindowBest, HeadlessBest;
    for (auto _ : State) {
        const bool Ok = WindowBest.Measure([&] { return Window.Compile(); });
        State.PauseTiming();
        HeadlessBest.Measure([&] { return Headless.Compile(); });
        if (!Ok) State.SkipWithError("a timed run failed");
        State.ResumeTiming();
    }
    ReportLines(State, Program.Lines);
    State.counters["window_ms"] = WindowBest.Cpu * 1e3;
    State.counters["headless_ms"] = HeadlessBest.Cpu * 1e3;
    State.counters["window_vs_headless"] = WindowBest.Cpu / HeadlessBest.Cpu;
    State.counters["wall_vs_headless"] = WindowBest.Wall / HeadlessBest.Wall;
    State.counters["median_vs_headless"] = WindowBest.MedianCpu() / HeadlessBest.MedianCpu();
}

void BM_ListingFindAbsent(benchmark::State& State)
{
    WindowSession Window(Prepared(static_cast<int>(State.range(0))));
    frmObjectCode* Listing = Window.Compile() ? Window.Commands->ObjectCode() : nullptr;
    if (!Listing) {
        State.SkipWithError("the window compile did not compile cleanly");
        return;
    }
    for (auto _ : State) Listing->SelectLineByAddresss(QStringLiteral("ZZZZ"));
    State.counters["listing_lines"] = Listing->rtfObjectCode()->LineCount();
}

// ---- Peak memory, each compile in a process of its own ----

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusKiB(const std::string& Field)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Field + ":", 0) == 0) return std::stod(Line.substr(Field.size() + 1));
    return 0;
}

// How far Work raises the resident size above what it is before, in MB. The kernel's high-water
// mark is reset first, so it counts from now.
template <typename Work>
double PeakGrowthMB(Work&& Run)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double Before = StatusKiB("VmRSS");
    Run();
    return (StatusKiB("VmHWM") - Before) / 1024.0;
}

// The child's side: one compile of the given kind, its peak growth printed on standard output.
int MeasurePeak(int Argc, char** Argv, const std::string& Kind, int Lines)
{
    const PreparedProgram& Program = Prepared(Lines);
    double Peak = -1;
    if (Kind == "window") {
        QApplication App(Argc, Argv);
        WindowSession Window(Program);
        Peak = PeakGrowthMB([&] { Window.Compile(); });
    } else {
        BenchCompiler Headless(Program.Folder);
        Peak = PeakGrowthMB([&] { Headless.Compile(); });
    }
    std::printf("%.3f\n", Peak);
    return Peak >= 0 ? 0 : 1;
}

// Runs this program again to measure one compile; -1 when that failed.
double PeakInChild(const char* Kind, int Lines)
{
    QProcess Child;
    Child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::fromLatin1(Kind), QString::number(Lines)});
    if (!Child.waitForFinished(-1) || Child.exitCode() != 0) return -1;
    bool Ok = false;
    const double MB = QString::fromLatin1(Child.readAllStandardOutput()).trimmed().toDouble(&Ok);
    return Ok ? MB : -1;
}

void BM_CompilePeakMemory(benchmark::State& State)
{
    const int Lines = static_cast<int>(State.range(0));
    double Headless = -1, Window = -1;
    for (auto _ : State) {
        Headless = PeakInChild("headless", Lines);
        Window = PeakInChild("window", Lines);
    }
    if (Headless <= 0 || Window <= 0) {
        State.SkipWithError("a measuring process failed");
        return;
    }
    State.counters["headless_peak_MB"] = Headless;
    State.counters["window_peak_MB"] = Window;
    State.counters["window_vs_headless"] = Window / Headless;
}

BENCHMARK(BM_WindowCompile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingFindAbsent)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompilePeakMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qarn::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--peak")
        return qarn::bench::MeasurePeak(argc, argv, argv[2], std::stoi(argv[3]));
    return qarn::bench::RunOffscreen(argc, argv);
}
