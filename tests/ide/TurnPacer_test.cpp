// Which offered turns of the message loop are taken: none before the interval has passed since
// the last one taken, the first offer after it (give or take the offers between clock readings),
// and every one with an interval of 0.
#include "ide/TurnPacer.h"

#include <QtTest>

using namespace qarn;
using namespace std::chrono_literals;

class TurnPacerTest : public QObject {
    Q_OBJECT
private slots:
    void takesATurnOnlyWhenTheIntervalHasPassed();
    void readsTheClockOnlyEveryFewOffers();
    void intervalZeroTakesEveryTurn();
    void aTurnTakenElsewhereStartsTheIntervalAgain();
};

namespace {
struct FakeClock {
    TurnPacer::Clock::time_point Now{};
    int Reads = 0;
    TurnPacer::TimeSource Source()
    {
        return [this] {
            ++Reads;
            return Now;
        };
    }
};

// Offers turns until one is taken; the number of offers, or -1 after Limit offers.
int OffersUntilATurn(TurnPacer& P, int Limit = 1000)
{
    for (int i = 1; i <= Limit; ++i)
        if (P.TakeTurn()) return i;
    return -1;
}
}  // namespace

void TurnPacerTest::takesATurnOnlyWhenTheIntervalHasPassed()
{
    FakeClock Clock;
    TurnPacer P(12ms, Clock.Source());
    QCOMPARE(OffersUntilATurn(P), -1);  // no time has passed since the pacer began
    Clock.Now += 11ms;
    QCOMPARE(OffersUntilATurn(P), -1);
    Clock.Now += 1ms;
    const int Offers = OffersUntilATurn(P);
    QVERIFY(Offers >= 1 && Offers <= int(TurnPacer::kOffersPerClockRead));
    QCOMPARE(OffersUntilATurn(P), -1);  // the turn just taken starts the interval again
    Clock.Now += 30ms;
    QVERIFY(OffersUntilATurn(P) > 0);
    QCOMPARE(OffersUntilATurn(P), -1);  // a long pause gives one turn, not several
}

void TurnPacerTest::readsTheClockOnlyEveryFewOffers()
{
    FakeClock Clock;
    TurnPacer P(12ms, Clock.Source());
    const int AtStart = Clock.Reads;
    for (unsigned i = 0; i < 10 * TurnPacer::kOffersPerClockRead; ++i) P.TakeTurn();
    QCOMPARE(Clock.Reads - AtStart, 10);
}

void TurnPacerTest::intervalZeroTakesEveryTurn()
{
    FakeClock Clock;
    TurnPacer P(12ms, Clock.Source());
    P.SetInterval(0ms);
    for (int i = 0; i < 100; ++i) QVERIFY(P.TakeTurn());
}

void TurnPacerTest::aTurnTakenElsewhereStartsTheIntervalAgain()
{
    // A turn the pacer did not give (a wait's, the one before a compile) counts as the latest:
    // however long the loop was idle before it, the next offered turn waits an interval.
    FakeClock Clock;
    TurnPacer P(16ms, Clock.Source());
    Clock.Now += 1h;
    P.TurnTaken();
    QCOMPARE(OffersUntilATurn(P), -1);
    Clock.Now += 15ms;
    QCOMPARE(OffersUntilATurn(P), -1);
    Clock.Now += 1ms;
    QVERIFY(OffersUntilATurn(P) > 0);
}

QTEST_GUILESS_MAIN(TurnPacerTest)
#include "TurnPacer_test.moc"
