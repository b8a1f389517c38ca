/*
 * Checks that sleepMs advances nowMs by at least the time slept and that wallTime exceeds a fixed
 * floor.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemClock, SleepAdvancesMonotonicTime) {
    cw::Clock& c = cw::systemClock();
    auto t0 = c.nowMs();
    c.sleepMs(5);
    EXPECT_GE(c.nowMs() - t0, 5);
    EXPECT_GT(c.wallTime(), 1700000000);
}

}  // namespace
