// A resting draw thread waits for the next change: a mark or work queued
// for it from another thread ends the wait, however long it was to be.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TFrameChange.h"
#include "Ticks.h"

using namespace tavik_sdl2;

TEST(FrameChange, ARestingDrawTurnWakesForAMarkOrDrawWorkFromAnotherThread)
{
    constexpr unsigned int kHour = 3600u * 1000u;
    // Nothing left over from earlier work in the process.
    TakeFrameChanged();
    WaitForDrawWork(0);
    // An hour's wait ends only when the other thread's call reaches it.
    std::thread marker([] { MarkFrameChanged(); });
    WaitForDrawWork(kHour);
    marker.join();
    // The wait leaves the mark to the turn that draws.
    EXPECT_TRUE(TakeFrameChanged());

    std::thread worker([] { WakeDrawTurn(); });
    WaitForDrawWork(kHour);
    worker.join();
    // Queued work draws nothing by itself.
    EXPECT_FALSE(TakeFrameChanged());

    // A mark made quietly wakes nobody and is no mark.
    {
        QuietFrameChanges quiet;
        MarkFrameChanged();
    }
    EXPECT_FALSE(TakeFrameChanged());
}

// What drawLogic asks to be looked at again (a time-out that runs out with
// no mark) shortens the resting turn's wait: to the soonest ask of the turn,
// never past the turn's own limit, at once when already past; a turn that
// asked nothing waits its limit.
TEST(FrameChange, ALookAskedForByDrawLogicEndsTheRestingWaitOnTime)
{
    ManualTicks clock(10000);
    struct Case {
        const char* name;
        std::vector<uint32_t> asks;
        uint32_t limit;
        uint32_t wait;
    };
    const Case cases[] = {
        {"nothing asked", {}, 1000, 1000},
        {"asked sooner", {10300}, 1000, 300},
        {"asked later than the limit", {15000}, 1000, 1000},
        {"the soonest of two", {10700, 10200}, 1000, 200},
        {"already past", {9990}, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t at : c.asks)
            DrawLookDueAt(at);
        EXPECT_EQ(TakeDrawLookDue(c.limit), c.wait);
        // Taken: the next turn asks again or waits its limit.
        EXPECT_EQ(TakeDrawLookDue(c.limit), c.limit);
    }
}
