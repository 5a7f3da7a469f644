// A resting draw thread waits for the next change: a mark or work queued
// for it from another thread ends the wait, however long it was to be.
#include <gtest/gtest.h>

#include <thread>

#include "TFrameChange.h"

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
