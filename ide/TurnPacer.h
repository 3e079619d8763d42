// Decides which of the turns of the message loop that a long piece of work offers are taken:
// one when at least the interval has passed since the last one taken. The compile stages offer a
// turn after every line, several times per source line; a turn of an idle message loop costs far
// more than the stage spends on a short line, so taking them all made a compile from the window
// many times slower than the compile itself. Ten to sixteen milliseconds between turns keep
// timers, painting, scrolling and closing windows as responsive as the eye can tell.
#pragma once

#include <chrono>
#include <functional>

namespace qarn {

class TurnPacer {
public:
    using Clock = std::chrono::steady_clock;
    using TimeSource = std::function<Clock::time_point()>;
    // About one frame of a 60 Hz display: the windows drawn in a turn are shown once per frame,
    // so drawing them more often paints pictures that never reach the screen.
    static constexpr std::chrono::milliseconds kDefaultInterval{16};
    // Reading the clock also costs more than a short line does, so it is read once for this many
    // offers; at the usual cost of a line that is a few microseconds apart.
    static constexpr unsigned kOffersPerClockRead = 32;

    explicit TurnPacer(std::chrono::milliseconds Interval = kDefaultInterval,
                       TimeSource Now = &Clock::now);

    // Called for every offered turn: true when this one is to be taken. Most offers end at the
    // count, which is why it is here to be inlined.
    bool TakeTurn()
    {
        if (mInterval.count() > 0 && ++mOffers < kOffersPerClockRead) return false;
        return ReadClock();
    }
    // A turn of the message loop was taken outside the offers (a wait, the turn before a
    // compile): the next offered one is due an interval from now.
    void TurnTaken();
    // 0 takes every offered turn.
    void SetInterval(std::chrono::milliseconds Interval) { mInterval = Interval; }
    std::chrono::milliseconds Interval() const { return mInterval; }

private:
    // The offer that reads the clock (or every offer when the interval is 0).
    bool ReadClock();

    std::chrono::milliseconds mInterval;
    TimeSource mNow;
    Clock::time_point mLastTurn;
    unsigned mOffers = 0;
};

}  // namespace qarn
