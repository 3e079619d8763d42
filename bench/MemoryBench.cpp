// The heap a full compile needs at its peak, measured by counting every allocation of this
// program (HeapMeter), so it is kept apart from the timing benchmarks.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCounters.h"
#include "bench/BenchEnvironment.h"
#include "bench/HeapMeter.h"

namespace qarn::bench {

namespace {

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

BENCHMARK(BM_FullCompilePeakHeap)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qarn::bench

BENCHMARK_MAIN();
