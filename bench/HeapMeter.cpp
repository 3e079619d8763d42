/*
 * Counts heap bytes by routing the replaced operator new and delete through Take and Give. Both
 * update one atomic total, and Take also raises the peak that HeapMeter reports.
 */
#include "bench/HeapMeter.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gCurrent{0};
std::atomic<std::size_t> gPeak{0};

void* Take(std::size_t Size)
{
    // malloc(0) may return null, which would look like exhaustion.
    void* p = std::malloc(Size ? Size : 1);
    if (!p) throw std::bad_alloc();
    // Counts the usable block size, which Give can read back, so both sides balance.
    const std::size_t now = gCurrent += malloc_usable_size(p);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak: with now 500, if another thread stored 600, the loop ends.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {}
    return p;
}

void Give(void* P) noexcept
{
    if (!P) return;
    gCurrent -= malloc_usable_size(P);
    std::free(P);
}

}  // namespace

void* operator new(std::size_t Size)
{
    return Take(Size);
}
void* operator new[](std::size_t Size)
{
    return Take(Size);
}
void operator delete(void* P) noexcept
{
    Give(P);
}
void operator delete[](void* P) noexcept
{
    Give(P);
}
void operator delete(void* P, std::size_t) noexcept
{
    Give(P);
}
void operator delete[](void* P, std::size_t) noexcept
{
    Give(P);
}

namespace qarn::bench {

std::size_t HeapMeter::Current()
{
    return gCurrent.load();
}
std::size_t HeapMeter::Peak()
{
    return gPeak.load();
}
void HeapMeter::ResetPeak()
{
    gPeak.store(gCurrent.load());
}

std::size_t ResidentPeakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace qarn::bench
