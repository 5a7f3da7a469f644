#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "Ticks.h"
#include "components/TControlCyphers3.h"
#include "support/SoftwareWindowTest.h"

namespace {

class Cyphers3Test : public SoftwareWindowTest {
protected:
    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        if (!TTF_WasInit()) {
            ASSERT_EQ(0, TTF_Init());
        }
        font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
        ASSERT_NE(nullptr, font);
    }
    void TearDown() override
    {
        TTF_CloseFont(font);
        SoftwareWindowTest::TearDown();
    }
    TTF_Font* font = nullptr;
    tavik_sdl2::ManualTicks ticks;
};

} // namespace

TEST_F(Cyphers3Test, ValueGlidesAlongTheEasing)
{
    TControlCyphers3 display(renderer, 0, 0, 64, 24, 0, "", "amount");
    display.SetFinalValue(1000);
    const uint32_t start = ticks.Now();
    EXPECT_DOUBLE_EQ(0, display.CurrentValue(start));
    EXPECT_DOUBLE_EQ(500, display.CurrentValue(start + 1000));
    EXPECT_DOUBLE_EQ(1000, display.CurrentValue(start + 4000));
    EXPECT_DOUBLE_EQ(1000, display.CurrentValue(start + 9000));
    ticks.Advance(1000);
    display.SetFinalValue(1000); // the same value: no restart
    EXPECT_DOUBLE_EQ(500, display.CurrentValue(start + 1000));
    display.ResetAnimation();
    EXPECT_DOUBLE_EQ(1000, display.CurrentValue(start));
}

TEST_F(Cyphers3Test, DigitsRollForwardOrBackThroughZero)
{
    struct Case {
        int64_t from, to;
        bool up;
    } cases[] = {{8, 12, true}, {12, 8, false}};
    for (const Case& c : cases) {
        TControlCyphers3 display(renderer, 0, 0, 64, 24, 0, "", "amount");
        display.SetFont(font, SDL_Color{255, 255, 255, 255});
        display.SetDecimalPlaces(0);
        display.SetFinalValue(c.from);
        display.ResetAnimation();
        display.draw();
        ticks.Advance(300);
        display.draw();
        EXPECT_FLOAT_EQ(float(c.from % 10), display.PositionAt(0, ticks.Now()));
        display.SetFinalValue(c.to);
        display.ResetAnimation(); // the value jumps; only the digits roll
        const uint32_t t0 = ticks.Now();
        display.draw();
        const float early = display.PositionAt(0, t0 + 60);
        if (c.up)
            EXPECT_GT(early, 8.0f); // 8 -> 9 -> 0 -> 2
        else
            EXPECT_LT(early, 2.0f); // 2 -> 1 -> 0 -> 8
        EXPECT_NEAR(float(c.to % 10), display.PositionAt(0, t0 + 200), 0.001f);
    }
}

TEST_F(Cyphers3Test, LeadingZerosAreSkippedDownToTheUnits)
{
    TControlCyphers3 display(renderer, 0, 0, 200, 24, 0, "", "amount");
    display.SetFont(font, SDL_Color{255, 255, 255, 255});
    ASSERT_GT(display.GlyphWidth(), 0);
    display.SetFinalValue(5);
    display.ResetAnimation();
    display.draw();
    ticks.Advance(300);
    display.draw();
    EXPECT_EQ(3, display.DrawnPositions()); // 0,05
    EXPECT_EQ(5, display.ShownValue());
    display.SetShowLeadingZeros(true);
    display.draw();
    EXPECT_EQ(TControlCyphers3::POSITIONS, display.DrawnPositions());
}
