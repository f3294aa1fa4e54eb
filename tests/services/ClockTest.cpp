/*
 * Checks a clock that follows the system time until it is set, then stands still until it is set
 * again or advanced by a number of microseconds. Times are pairs of seconds and microseconds, with
 * the microseconds kept from 0 to 999999 even for times below zero. The set time is shared state,
 * so every test resets the services when it ends.
 */
#include "engine/services/Clock.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using engine::Clock;
using engine::TimeOfDay;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Services::shared().reset(); }
};

TEST_F(ClockTest, ReadsTheSystemTimeUnlessSet)
{
    timeval before{};
    gettimeofday(&before, nullptr);
    TimeOfDay now = Clock::now();
    timeval after{};
    gettimeofday(&after, nullptr);
    EXPECT_FALSE(Clock::isSet());
    EXPECT_GE(now.seconds, before.tv_sec);
    EXPECT_LE(now.seconds, after.tv_sec);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
}

TEST_F(ClockTest, ASetClockStandsStillAndAdvancesOnRequest)
{
    Clock::set({1700000000, 999999});
    EXPECT_EQ(Clock::now(), (TimeOfDay{1700000000, 999999}));
    // The part below a millisecond is cut off, not rounded: 999999 microseconds count as 999
    // milliseconds.
    EXPECT_EQ(Clock::now().milliseconds(), 1700000000999LL);
    Clock::advance(1);
    EXPECT_EQ(Clock::now(), (TimeOfDay{1700000001, 0}));
    Clock::advance(24LL * 3600 * 1000000);
    EXPECT_EQ(Clock::now(), (TimeOfDay{1700086401, 0}));
    Clock::advance(-1);
    EXPECT_EQ(Clock::now(), (TimeOfDay{1700086400, 999999}));
}

TEST_F(ClockTest, SettingNormalisesMicroseconds)
{
    Clock::set({10, 2500000});
    EXPECT_EQ(Clock::now(), (TimeOfDay{12, 500000}));
    // One microsecond below 10 seconds borrows a whole second, giving 9 and 999999.
    Clock::set({10, -1});
    EXPECT_EQ(Clock::now(), (TimeOfDay{9, 999999}));
}

TEST_F(ClockTest, AdvancingTheSystemClockFreezesItFirst)
{
    const TimeOfDay before = Clock::now();
    Clock::advance(5000000);
    EXPECT_TRUE(Clock::isSet());
    EXPECT_GE(Clock::now().seconds, before.seconds + 5);
    // One second of slack, because the system clock may pass a second boundary between the first
    // reading and the freeze.
    EXPECT_LE(Clock::now().seconds, before.seconds + 6);
}

// At either end of its range the clock stops instead of wrapping round to the far side.
TEST_F(ClockTest, TheClockSaturatesInsteadOfOverflowing)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The latest time is the largest 64-bit count of microseconds, split into seconds and
    // remainder.
    const TimeOfDay latest{kMax / 1000000, kMax % 1000000};
    struct Row {
        const char* what;
        TimeOfDay start;
        std::int64_t jump;
        TimeOfDay expected;
    };
    // Division rounds towards zero and leaves a negative remainder for kMin, so the earliest time
    // takes one second more off and adds 1000000 to the remainder. Rows with a jump of 0 test the
    // limit in set alone.
    const std::vector<Row> rows = {
        {"a jump past the end", {1700000000, 0}, kMax, latest},
        {"jumps at the end stay there", latest, 1, latest},
        {"a jump back past the start", {-1700000000, 0}, kMin, {kMin / 1000000 - 1, 1000000 + kMin % 1000000}},
        {"a set time too large", {kMax, 999999}, 0, latest},
        {"a set time too small", {kMin, 0}, 0, {kMin / 1000000 - 1, 1000000 + kMin % 1000000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Clock::set(row.start);
        Clock::advance(row.jump);
        EXPECT_EQ(Clock::now(), row.expected);
        EXPECT_GE(Clock::now().microseconds, 0);
    }
    // Back from the end it moves again.
    Clock::set(latest);
    Clock::advance(-1000000);
    EXPECT_EQ(Clock::now(), (TimeOfDay{latest.seconds - 1, latest.microseconds}));
}

} // namespace
