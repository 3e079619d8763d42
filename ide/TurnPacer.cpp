/*
 * Measures the interval from the last turn taken, not the last clock read: a read that comes too
 * early restarts only the count of offers.
 */
#include "ide/TurnPacer.h"

namespace qarn {

TurnPacer::TurnPacer(std::chrono::milliseconds Interval, TimeSource Now)
    : mInterval(Interval), mNow(std::move(Now)), mLastTurn(mNow())
{}

void TurnPacer::TurnTaken()
{
    mOffers = 0;
    mLastTurn = mNow();
}

bool TurnPacer::ReadClock()
{
    if (mInterval.count() <= 0) return true;
    mOffers = 0;
    const Clock::time_point Now = mNow();
    if (Now - mLastTurn < mInterval) return false;
    mLastTurn = Now;
    return true;
}

}  // namespace qarn
