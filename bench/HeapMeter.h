// Counts the bytes the process holds on the heap, and the peak since the last reset, by
// replacing the global allocation functions of the benchmark program (HeapMeter.cpp). Only one
// program may link it; the figures are what a compile holds on the heap, not the page-level
// resident size (which ResidentPeakBytes gives).
#pragma once

#include <cstddef>

namespace qarn::bench {

struct HeapMeter {
    static std::size_t Current();
    static std::size_t Peak();
    // Makes the peak the current figure, so the next Peak is the high mark from now on.
    static void ResetPeak();
};

// The process's peak resident set size so far, in bytes.
std::size_t ResidentPeakBytes();

}  // namespace qarn::bench
