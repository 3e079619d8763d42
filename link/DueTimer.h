// A single-shot timer set for a moment of the link's clock: the download and the variables
// window each keep one, set to the time their state machine next has work.
#pragma once

#include "link/core/DownloadSequencer.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>

namespace qarn::link {

// Starts Timer to fire at Due, rounded up to a whole millisecond so that the work is due when it
// fires; stops it when nothing is due.
inline void StartTimerAt(QTimer& Timer, std::optional<LinkClock::time_point> Due)
{
    if (!Due) {
        Timer.stop();
        return;
    }
    using namespace std::chrono;
    const auto Left = duration_cast<microseconds>(*Due - LinkClock::now()).count();
    Timer.start(static_cast<int>(std::max<long long>((Left + 999) / 1000, 0)));
}

}  // namespace qarn::link
