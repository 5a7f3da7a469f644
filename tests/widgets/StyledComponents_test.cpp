// Graphic components in the widget tree: the styled sprite and ticker
// (visible flags, fading with the tree), the bitmap-font odometer counting
// on its shared task, and the styled digit display.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestImages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleSprite.h"

namespace {

// Draws widgets through a test harness and checks the pixels, texts and counter values that
// result. Tests of drawing place a widget under the harness's top container, change its state,
// redraw, and then read pixels back as 0xRRGGBB. The counting tests share a fixture that moves a
// simulated clock and runs the tasks by hand, so each count advances only when a test says so. The
// counting task and its delay are reached through the label class, not through one label, so they
// are state that labels have in common.
const SDL_Color kRed{255, 0, 0, 255};
const SDL_Color kGreen{0, 255, 0, 255};

TEST(StyledComponents, SpriteDrawsOnlyWhileItsComponentIsVisible)
{
    // The sprite covers x and y 20 to 29, so the probe at (25, 25) falls inside its first, red
    // cell.
    WidgetHarness h(100, 100);
    const std::string strip = TestImagePath("styled_strip.png");
    ASSERT_TRUE(WriteStripPng(strip, 10, 10, {kRed, kGreen}));
    auto* sprite = new TStyleSprite(h.top, h.canvas.renderer, 20, 20, 10, 10, strip, TSpriteAnimation::NONE, "s");
    EXPECT_FALSE(sprite->isFocusable());
    EXPECT_EQ(sprite->mouseInput(), gcn::Widget::NONE);
    h.Draw();
    EXPECT_EQ(h.Pixel(25, 25), 0xFF0000u);
    sprite->Hide();
    h.Draw();
    EXPECT_EQ(h.Pixel(25, 25), 0x000000u); // the widget is still visible
    sprite->Show();
    // Moving the component moves only where it draws.
    sprite->setX(50);
    h.Draw();
    EXPECT_EQ(h.Pixel(55, 25), 0xFF0000u);
    // The qualified call reads the widget base's own x, which stays 20 while the component's x is
    // 50.
    EXPECT_EQ(sprite->gcn::Widget::getX(), 20);
    // The test detaches the sprite before deleting it, so the tree is not left holding a pointer
    // to a dead widget.
    h.top->remove(sprite);
    delete sprite;
    std::remove(strip.c_str());
}

TEST(StyledComponents, TickerFadesWithTheTreeAndKeepsItsOwnAlpha)
{
    WidgetHarness h(100, 60);
    SDL_SetRenderDrawBlendMode(h.canvas.renderer, SDL_BLENDMODE_BLEND);
    auto* ticker = new TStyleScrollingComponent(h.top, h.canvas.renderer, 0, 0, 60, 20, "ticker");
    auto* block = new tavik_sdl2::TGuiComponent(h.canvas.renderer, 0, 0, 60, 20, "block");
    block->mpTargetTexture = MakeTexture(h.canvas.renderer, 60, 20, 255, 0, 0);
    ticker->SetSpacingFixed(0);
    ticker->AddContent(block, -1, TScrollingComponent::CENTER);
    h.Draw();
    EXPECT_EQ(h.Pixel(30, 10), 0xFF0000u);
    // The whole tree drawn at half opacity.
    h.canvas.graphics.setAlpha(128);
    h.Draw();
    // Full opacity is restored before anything else is drawn; otherwise the half alpha would carry
    // over into later draws.
    h.canvas.graphics.setAlpha(255);
    // The shift and mask take the red byte: 255 * 128 / 255 is 128, with 3 allowed for rounding in
    // the blend.
    EXPECT_NEAR(static_cast<int>((h.Pixel(30, 10) >> 16) & 0xFF), 128, 3);
    EXPECT_EQ(ticker->mAlpha, 255);
    ticker->Hide();
    EXPECT_FALSE(ticker->IsVisible());
    h.Draw();
    EXPECT_EQ(h.Pixel(30, 10), 0x000000u);
    SDL_DestroyTexture(block->mpTargetTexture);
    h.top->remove(ticker);
    delete ticker;
}

class GlyphOdoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test counts without
        // audio.
        ASSERT_TRUE(h.OpenAudio());
        h.WriteWav("credit_transfer.wav");
        h.WriteBitmapFont("digits");
    }
    TStyleOdoValueGlyphLabel* Make()
    {
        return new TStyleOdoValueGlyphLabel(h.top, h.canvas.renderer, "WIN", 0, 0, 200, 30, "digits", "odo");
    }
    void Step()
    {
        // One millisecond more than the 50 ms interval the tests configure, and the clock must
        // move before the tasks run, or the step would not yet be due.
        h.Advance(51);
        h.RunTasks();
    }
    WidgetHarness h{200, 100};
};

TEST_F(GlyphOdoTest, CountsInComputedWholeUnitsWithTheSound)
{
    TStyleOdoValueGlyphLabel* label = Make();
    // The first number counts from -1 with the fixed step 1.
    label->setValue(3, 1, true);
    // setValue takes the first step itself: -1 + 1 = 0. The three calls of Step then give 1, 2 and
    // 3.
    EXPECT_EQ(label->DisplayedValue(), 0);
    Step();
    Step();
    Step();
    EXPECT_EQ(label->DisplayedValue(), 3);
    EXPECT_TRUE(h.Played("credit_transfer.wav"));
    // The target is already reached; this extra run lets the shared task find nothing left to
    // count and switch itself off.
    Step();
    EXPECT_FALSE(TStyleOdoValueGlyphLabel::SharedTask()->IsEnabled());

    // Computed steps: a tenth of the distance in whole units of the factor.
    label->setOdoConfig(50, 0, true, true);
    label->setValue(3, 100, false);
    label->setValue(1003, 100, true);
    // The distance is 1003 - 3 = 1000, and a tenth of it is 100, exactly one unit of the factor.
    EXPECT_EQ(label->StepValue(), 100);
    std::vector<int64_t> shown{label->DisplayedValue()};
    // The size limit ends the loop if the count never arrives, so a broken count fails the checks
    // below instead of hanging.
    while (label->DisplayedValue() != 1003 && shown.size() < 20) {
        Step();
        shown.push_back(label->DisplayedValue());
    }
    // The first step at once, nine more 50 ms apart.
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], 103);
    EXPECT_EQ(shown[1], 203);

    // Less than a tenth of a unit: one step of the whole factor.
    label->setValue(1053, 100, true);
    // The distance is 50, but the step is 100; the count stops at the target instead of running on
    // to 1103.
    EXPECT_EQ(label->DisplayedValue(), 1053);

    // The next computed change uses the configured interval, until all rest.
    TStyleOdoValueGlyphLabel::AnimateTaskDelayForNextChange() = 20;
    label->setValue(2053, 100, true);
    EXPECT_EQ(TStyleOdoValueGlyphLabel::SharedTask()->GetInterval(), 20u);
    // Nine steps finish the count after the immediate first one; the others let the task come to
    // rest, which sets the delay back to 0.
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_EQ(TStyleOdoValueGlyphLabel::AnimateTaskDelayForNextChange(), 0u);
}

TEST_F(GlyphOdoTest, JumpsWhenCountingIsOffAndShowsTheTargetForOneDraw)
{
    TStyleOdoValueGlyphLabel* label = Make();
    label->setValue(0, 1, false);
    Step();
    h.Played("credit_transfer.wav");
    label->setOdoConfig(50, 1, false, true);
    label->setValue(10, 1, true);
    // Counting is off in the configuration, so the label jumps to 10 even though setValue was
    // called with true.
    EXPECT_EQ(label->DisplayedValue(), 10);
    EXPECT_FALSE(h.Played("credit_transfer.wav"));
    label->setOdoConfigWithExpireEnable(3000, 3000);
    label->setValue(20, 1, true);
    // Counting is on again after the call above, so only the first step from 10 shows, not the
    // target 20.
    EXPECT_EQ(label->DisplayedValue(), 11);

    TStyleOdoValueGlyphLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    h.Draw();
    EXPECT_EQ(label->GetText(), "20");
    h.Draw();
    // No Step ran between the two draws, so the count still stands at 11; the final value was
    // borrowed for a single draw and did not end the count.
    EXPECT_EQ(label->GetText(), "11");
}

TEST(StyledComponents, DigitDisplayHasNoCaptionAndDrawsInTheTree)
{
    WidgetHarness h(200, 100);
    const std::string strip = TestImagePath("styled_digits.png");
    std::vector<SDL_Color> cells;
    // Eleven cells hold the digits 0 to 9 and a closing 0; only the 7 is green, so green pixels
    // prove that this digit was drawn.
    for (int d = 0; d <= 10; ++d)
        cells.push_back(d == 7 ? kGreen : kRed);
    ASSERT_TRUE(WriteStripPng(strip, 20, 30, cells, true));
    auto* display = new TStyleCyphers2(h.top, h.canvas.renderer, 0, 0, 64, 64, 3, strip, "", "", "pot");
    display->SetDecimalPlaces(0);
    display->setCaption("ignored");
    EXPECT_EQ(display->getCaption(), "");
    display->SetValue(7, false);
    h.Draw();
    int green = 0;
    // The whole 64 x 64 area is scanned, so the test does not depend on where the digit lands.
    // Only pure green counts, which leaves out blended edge pixels.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            green += h.Pixel(x, y) == 0x00FF00u;
    EXPECT_GT(green, 20);
    h.top->remove(display);
    delete display;
    std::remove(strip.c_str());
}

} // namespace
