#include "TickListeners.h"
#include "Ticks.h"

#include <gtest/gtest.h>

#include <vector>

using tavik_sdl2::GetTicks;
using tavik_sdl2::ManualTicks;

TEST(Ticks, ManualClockDrivesAndReleasesTheSource)
{
    {
        ManualTicks clock(500);
        EXPECT_EQ(GetTicks(), 500u);
        clock.Advance(250);
        EXPECT_EQ(GetTicks(), 750u);
        clock.Set(0xFFFFFFF0u);
        clock.Advance(0x20);           // wraps like SDL's 32-bit ticks
        EXPECT_EQ(GetTicks(), 0x10u);
    }
    // Back on SDL's clock: it moves forward on its own and is not the test value.
    uint32_t a = GetTicks();
    EXPECT_NE(a, 0x10u);
    EXPECT_GE(GetTicks(), a);
}

TEST(Ticks, ManualClockSignalsEveryMoveToItsListeners)
{
    ManualTicks clock(100);
    std::vector<uint32_t> seen;
    const int id = tavik_sdl2::AddTickListener([&] { seen.push_back(GetTicks()); });
    clock.Advance(5);
    clock.Set(40);
    tavik_sdl2::RemoveTickListener(id);
    clock.Advance(5);
    EXPECT_EQ(seen, (std::vector<uint32_t>{105, 40}));
}
