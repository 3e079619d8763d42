// Compile benchmarks: a full compile (all five stages, listing on, object file written) and a
// syntax check of generated programs of 1,000, 10,000 and 100,000 lines, in process, through the
// real interfaces; the peak heap of one 100,000-line compile; loading the instruction
// configuration. Each compile benchmark reports the time per source line ("per_line") and the
// lines per second ("lines/s").
#include <benchmark/benchmark.h>

#include "bench/BenchEnvironment.h"
#include "bench/HeapMeter.h"

namespace qarn::bench {
namespace {

void ReportLines(benchmark::State& State, int Lines)
{
    State.counters["lines"] = Lines;
    State.counters["lines/s"] =
        benchmark::Counter(Lines, benchmark::Counter::kIsIterationInvariantRate);
    State.counters["per_line"] = benchmark::Counter(
        Lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <bool FullCompile>
void BM_Compile(benchmark::State& State)
{
    const PreparedProgram& program = Prepared(static_cast<int>(State.range(0)));
    BenchCompiler bench(program.Folder);
    // One run outside the timing: it must compile cleanly, or the figures mean nothing.
    bool ok = FullCompile ? bench.Compile() : bench.Check();
    if (std::string problems = bench.Problems(ok); !problems.empty()) {
        State.SkipWithError(problems.c_str());
        return;
    }
    for (auto _ : State) {
        ok = FullCompile ? bench.Compile() : bench.Check();
        benchmark::DoNotOptimize(ok);
    }
    if (!ok) State.SkipWithError("a timed run failed");
    ReportLines(State, program.Lines);
}

void BM_FullCompile(benchmark::State& State) { BM_Compile<true>(State); }
void BM_SyntaxCheck(benchmark::State& State) { BM_Compile<false>(State); }

// The heap one full compile needs at its peak, in a compiler that starts from nothing but its
// loaded configuration, and what the compiler keeps afterwards (the results the environment
// reads).
void BM_FullCompilePeakHeap(benchmark::State& State)
{
    const PreparedProgram& program = Prepared(static_cast<int>(State.range(0)));
    double peakMB = 0, keptMB = 0;
    for (auto _ : State) {
        auto bench = std::make_unique<BenchCompiler>(program.Folder);
        const std::size_t before = HeapMeter::Current();
        HeapMeter::ResetPeak();
        const bool ok = bench->Compile();
        peakMB = static_cast<double>(HeapMeter::Peak() - before) / (1024.0 * 1024.0);
        keptMB = static_cast<double>(HeapMeter::Current() - before) / (1024.0 * 1024.0);
        if (!ok) State.SkipWithError("compile failed");
    }
    ReportLines(State, program.Lines);
    State.counters["peak_heap_MB"] = peakMB;
    State.counters["kept_heap_MB"] = keptMB;
    State.counters["process_peak_rss_MB"] =
        static_cast<double>(ResidentPeakBytes()) / (1024.0 * 1024.0);
}

void BM_LoadInstructionConfig(benchmark::State& State)
{
    QuietHost host;
    MemorySettings settings;
    settings.SetConfig(DefaultConfigPath(), cfgInstructionFile);
    Compiler compiler(&host, &settings);
    for (auto _ : State) {
        bool ok = compiler.LoadInstructionConfig();
        benchmark::DoNotOptimize(ok);
        if (!ok) State.SkipWithError("cannot load the instruction configuration");
    }
    State.counters["commands"] = compiler.Commands.Count();
}

BENCHMARK(BM_FullCompile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntaxCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCompilePeakHeap)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInstructionConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qarn::bench

BENCHMARK_MAIN();
