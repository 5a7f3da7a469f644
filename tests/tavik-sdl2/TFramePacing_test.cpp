// The frame loop's pacing sleep and frame-rate averages.
#include <gtest/gtest.h>

#include "TFramePacing.h"

using namespace tavik_sdl2;

TEST(TFramePacing, SleepFillsTheFrameUnlessVsyncPaces)
{
    struct Case {
        bool vsync;
        int target;
        uint32_t elapsed;
        int64_t sleepDiff;
        int64_t sleep;
    };
    const Case cases[] = {
        {true, 60, 2, 0, 0},    // the display refresh paces the frame
        {true, 120, 2, 0, 0},
        {true, 30, 3, 0, 30},   // below 60 the loop paces itself: 33 ms frames
        {false, 30, 3, 0, 30},
        {false, 60, 6, 0, 10},
        {false, 60, 6, 4, 6},   // the last sleep overran by 4 ms
        {false, 60, 6, -2, 12}, // or woke 2 ms early
        {false, 60, 20, 0, 0},  // a slow frame takes no sleep
        {false, 60, 12, 4, 0},
        {false, 0, 6, 0, 10},   // no target: 60 frames a second
        {false, -5, 6, 0, 10},
        {false, 2000, 0, 0, 0}, // above 1000 frames the period is 0
    };
    for (const Case& c : cases) {
        int64_t frame = FramePacing::FrameDurationMs(c.target);
        bool paces = FramePacing::VsyncPaces(true, c.vsync, c.target);
        EXPECT_EQ(c.sleep, FramePacing::SleepMs(frame, c.elapsed, c.sleepDiff, paces))
            << c.vsync << " " << c.target << " " << c.elapsed << " " << c.sleepDiff;
    }
    EXPECT_EQ(33, FramePacing::FrameDurationMs(30));
    EXPECT_FALSE(FramePacing::VsyncPaces(false, true, 60)); // drawing disabled
}

TEST(TFramePacing, RunningAverage)
{
    EXPECT_FLOAT_EQ(1000.0f, FramePacing::RunningAverage(0.0f, 1, 0));
    EXPECT_FLOAT_EQ(1000.0f, FramePacing::RunningAverage(0.0f, 1, -3));
    EXPECT_FLOAT_EQ(50.0f, FramePacing::RunningAverage(0.0f, 1, 20));
    // Two samples of 20 ms and 10 ms: 50 and 100 frames a second.
    EXPECT_FLOAT_EQ(75.0f, FramePacing::RunningAverage(50.0f, 2, 10));
    // Over a full window of 60 frames one sample moves the average by 1/60.
    EXPECT_NEAR(60.0f + 2.5f / 60.0f, FramePacing::RunningAverage(60.0f, 60, 16), 1e-4);
}
