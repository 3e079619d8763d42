// The counters every compile benchmark reports: the program's lines, lines per second and the
// time per source line.
#pragma once

#include <benchmark/benchmark.h>

namespace qarn::bench {

inline void ReportLines(benchmark::State& State, int Lines)
{
    State.counters["lines"] = Lines;
    State.counters["lines/s"] =
        benchmark::Counter(Lines, benchmark::Counter::kIsIterationInvariantRate);
    State.counters["per_line"] = benchmark::Counter(
        Lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace qarn::bench
