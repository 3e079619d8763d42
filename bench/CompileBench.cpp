// Compile benchmarks: a full compile (all five stages, listing on, object file written) and a
// syntax check of generated programs of 1,000, 10,000 and 100,000 lines, in process, through the
// real interfaces; loading the instruction configuration. Each compile benchmark reports the time
// per source line ("per_line") and the lines per second ("lines/s").
#include <benchmark/benchmark.h>

#include "bench/BenchCounters.h"
#include "bench/BenchEnvironment.h"

namespace qarn::bench {
namespace {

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

void BM_FullCompile(benchmark::State& State)
{
    BM_Compile<true>(State);
}
void BM_SyntaxCheck(benchmark::State& State)
{
    BM_Compile<false>(State);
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

BENCHMARK(BM_FullCompile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntaxCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInstructionConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qarn::bench

BENCHMARK_MAIN();
