#include "engine/services/Clock.h"

#include <gtest/gtest.h>

#include <sys/time.h>

namespace {

using engine::Clock;
using engine::TimeOfDay;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystemTime(); }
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
    Clock::set({10, -1});
    EXPECT_EQ(Clock::now(), (TimeOfDay{9, 999999}));
}

TEST_F(ClockTest, AdvancingTheSystemClockFreezesItFirst)
{
    const TimeOfDay before = Clock::now();
    Clock::advance(5000000);
    EXPECT_TRUE(Clock::isSet());
    EXPECT_GE(Clock::now().seconds, before.seconds + 5);
    EXPECT_LE(Clock::now().seconds, before.seconds + 6);
}

} // namespace
