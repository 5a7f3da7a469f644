/*
 * Checks that the monotime conversions between epoch and steady time invert each other, and that
 * the steady clock's readings keep their order and units.
 */
#include "Timing.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Timing, ConversionsRoundTripAndAgreeWithTheClocksAtStart)
{
    using namespace monotime;
    // Zero and an hour before the start make the round trip cover times earlier than the start
    // too.
    for (uint64_t epoch : {uint64_t(0), OnStartEpoch - 3600000, OnStartEpoch, OnStartEpoch + 86400000,
                           uint64_t(1) << 62}) {
        EXPECT_EQ(MonotonicToEpoch(EpochToMonotonic(epoch)), epoch);
        EXPECT_EQ(EpochToMonotonic(MonotonicToEpoch(epoch)), epoch);
    }
    EXPECT_EQ(EpochToMonotonic(OnStartEpoch), OnStartMonotonic);
    // The wall clock in this test process is not moved, so the converted steady
    // time stays within a few ms of it.
    int64_t drift = static_cast<int64_t>(MonotonicToEpoch(GetTimeMsec()) - GetSystemTimeMsec());
    EXPECT_LE(drift < 0 ? -drift : drift, 50);
}

TEST(Timing, SteadyReadingsNeverGoBackAndAgreeInUnits)
{
    using namespace monotime;
    uint64_t previous = monotime::GetTimeMsec();
    for (int i = 0; i < 100000; ++i) {
        uint64_t now = monotime::GetTimeMsec();
        // Equal readings pass, as many fall within one millisecond; the first step back ends the
        // test.
        ASSERT_GE(now, previous);
        previous = now;
    }
    // Microseconds are read first: 7999 us gives 7, which the later millisecond reading may equal
    // or pass.
    uint64_t us = GetTimeUsec();
    uint64_t ms = GetTimeMsec();
    EXPECT_LE(us / 1000, ms);
    EXPECT_LE(ms - us / 1000, 50u);
    EXPECT_GE(GetTimeMsec(), OnStartMonotonic);
}
