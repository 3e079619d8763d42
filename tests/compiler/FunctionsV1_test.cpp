// File-name and NUL helpers, and the busy wait that always ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compiler/FunctionsV1.h"
#include "support/ScriptedHost.h"

namespace qarn {
namespace {

// Checks the helpers by exact result: extension change, NUL removal and the wait, whose turns are
// counted by a scripted host.
TEST(ChangeExtension, ReplacesFromTheFirstDot)
{
    EXPECT_EQ(ChangeExtension("prog.txt", "obj"), "prog.obj");
    EXPECT_EQ(ChangeExtension("prog", "obj"), "prog.obj");
    EXPECT_EQ(ChangeExtension("a.b.c", "obj"), "a.obj");
    EXPECT_EQ(ChangeExtension("", "obj"), ".obj");
}

TEST(RemoveNullChars, KeepsEverythingElseInOrder)
{
    // The length is passed because a string built from a plain literal would stop at its first NUL
    // and leave nothing to remove.
    EXPECT_EQ(RemoveNullChars(std::string("\0\0\0", 3)), "");
    EXPECT_EQ(RemoveNullChars(std::string("a\0b\0c", 5)), "abc");
}

TEST(DelayLoop, GivesTwoTurnsPerCountAndEndsAtZero)
{
    test::ScriptedHost host;
    double count = 5;
    DelayLoop(count, &host);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host.YieldCount, 10);
}

TEST(DelayLoop, EndsForCountsThatAreNotWholeNumbersOfZeroOrMore)
{
    // Steps of one from these counts do not land on zero: 2.5 gives 1.5, 0.5, -0.5, and NaN stays
    // NaN. So the wait must end by itself, with count at 0.
    const double counts[] = {-3, 2.5, -0.5, std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity()};
    for (double c : counts) {
        test::ScriptedHost host;
        double count = c;
        DelayLoop(count, &host);
        EXPECT_EQ(count, 0) << c;
        EXPECT_LE(host.YieldCount, 4) << c;
    }
}

}  // namespace
}  // namespace qarn
