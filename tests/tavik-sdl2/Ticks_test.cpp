#include "Ticks.h"

#include <gtest/gtest.h>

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
