#include <gtest/gtest.h>

#include <cstdio>

#include "components/TControlCyphers2.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestImages.h"

namespace {

constexpr int kCellW = 20;
constexpr int kCellH = 30;

SDL_Color CellColour(int digit)
{
    return SDL_Color{Uint8(digit * 20), Uint8(255 - digit * 20), 100, 255};
}

class CyphersTest : public SoftwareWindowTest {
protected:
    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        strip = TestImagePath("cyphers.png");
        std::vector<SDL_Color> cells;
        for (int d = 0; d <= 10; ++d)
            cells.push_back(CellColour(d % 10));
        ASSERT_TRUE(WriteStripPng(strip, kCellW, kCellH, cells, true));
        comma = TestImagePath("comma.png");
        ASSERT_TRUE(WriteStripPng(comma, 10, 9, {SDL_Color{255, 255, 255, 255}}));
        dot = TestImagePath("dot.png");
        ASSERT_TRUE(WriteStripPng(dot, 6, 6, {SDL_Color{200, 200, 200, 255}}));
    }
    void TearDown() override
    {
        for (const std::string& path : {strip, comma, dot})
            std::remove(path.c_str());
        SoftwareWindowTest::TearDown();
    }
    TControlCyphers2* Make(int positions)
    {
        return new TControlCyphers2(renderer, 0, 0, 64, 64, positions, strip, dot, comma, "cyphers");
    }
    // Advances until the shown number stops changing.
    void Settle(TControlCyphers2& display, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
            display.Advance();
    }

    std::string strip, comma, dot;
};

} // namespace

TEST_F(CyphersTest, ShowsAtOnceAndLaysOutDecimalsWithTheComma)
{
    std::unique_ptr<TControlCyphers2> display(Make(9));
    ASSERT_EQ(9, display->Positions());
    EXPECT_EQ(2, display->DecimalPlaces());
    display->SetValue(5, true);
    display->Advance();
    EXPECT_EQ(5, display->GetDisplayedNumber());
    display->draw();
    // 0,05: three digits, the comma overlapping its neighbours by 30 %.
    EXPECT_EQ(3 * kCellW + 4, display->DrawSize().x);
    EXPECT_EQ(kCellH + 9 / 3, display->DrawSize().y);

    display->SetValue(1234567, true);
    display->Advance();
    EXPECT_EQ(1234567, display->GetDisplayedNumber());
    EXPECT_EQ(1234567, display->GetTargetNumberNotMultiplied());
    // The units digit's window shows the 7 cell.
    const SDL_Rect units = display->Position(8)->getSrcRect();
    EXPECT_EQ(7 * kCellH, units.y);
}

TEST_F(CyphersTest, TooLongNumbersShiftIntoTheDisplay)
{
    std::unique_ptr<TControlCyphers2> display(Make(9));
    display->SetValue(1234567891, true);
    display->Advance();
    EXPECT_DOUBLE_EQ(0.1, display->Multiplier());
    EXPECT_EQ(1, display->DecimalPlaces());
    EXPECT_EQ(123456789, display->GetDisplayedNumber());
}

TEST_F(CyphersTest, RollsUpWithCarriesAndSnapsToTheTarget)
{
    struct Case {
        int64_t from, to;
    } cases[] = {{1299, 1301}, {0, 10000}, {4000, 4020}};
    for (const Case& c : cases) {
        std::unique_ptr<TControlCyphers2> display(Make(9));
        display->SetValue(c.from, true);
        display->Advance();
        display->SetValueAnimate(c.to);
        if (c.to - c.from > 501) {
            display->Advance();
            EXPECT_EQ(c.to - 500, display->GetDisplayedNumber()); // jumped close first
            display->SetValueAnimate(c.to);
        }
        int frames = 0;
        while (display->GetDisplayedNumber() < c.to && frames < 20000) {
            display->Advance();
            display->SetValueAnimate(c.to);
            ++frames;
        }
        Settle(*display);
        EXPECT_EQ(c.to, display->GetDisplayedNumber()) << c.from << " -> " << c.to;
        for (int i = 0; i < display->Positions(); ++i) {
            EXPECT_LT(display->Position(i)->AnimateStep(), kCellH);
            EXPECT_GE(display->Position(i)->AnimateStep(), 1);
        }
    }
    // A lower target only snaps the units digit.
    std::unique_ptr<TControlCyphers2> display(Make(9));
    display->SetValue(500, true);
    display->Advance();
    display->SetValueAnimate(497);
    Settle(*display, 50);
    EXPECT_EQ(507, display->GetDisplayedNumber());
}

// A pot display as the panels feed it, told the pot every frame: shown
// first 1000 below the pot, or first told an empty pot (the jackpot not
// read yet). It jumps close, then counts on through each carry (the units
// back at 0 before the tens roll on) and settles on the pot.
TEST_F(CyphersTest, CountsOnThroughItsCarriesToATargetFarAbove)
{
    for (const bool shownBelow : {true, false}) {
        SCOPED_TRACE(shownBelow ? "shown 1000 below first" : "told an empty pot first");
        std::unique_ptr<TControlCyphers2> display(Make(9));
        if (shownBelow) {
            display->SetValue(122456, true);
        } else {
            display->SetValueAnimate(0);
            display->Advance();
        }
        int frames = 0;
        for (; frames < 20000 && display->GetDisplayedNumber() != 123456; ++frames) {
            display->SetValueAnimate(123456);
            display->Advance();
        }
        EXPECT_EQ(display->GetDisplayedNumber(), 123456) << "still counting after " << frames << " frames";
    }
}

TEST_F(CyphersTest, DrawnPixelsShowTheDigits)
{
    std::unique_ptr<TControlCyphers2> display(Make(3));
    display->SetDecimalPlaces(0);
    display->SetValue(472, true);
    display->Advance();
    display->SetAlignment(LEFT_CENTER);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    display->draw();
    const int top = (64 - kCellH) / 2;
    for (int i = 0; i < 3; ++i) {
        const int digit = (i == 0) ? 4 : (i == 1 ? 7 : 2);
        const uint32_t pixel = ReadPixel(renderer, i * kCellW + kCellW / 2, top + kCellH / 2);
        const SDL_Color expected = CellColour(digit);
        EXPECT_EQ(expected.r, Red(pixel)) << "digit " << i;
        EXPECT_EQ(expected.g, Green(pixel)) << "digit " << i;
    }
}

TEST_F(CyphersTest, MissingStripGivesAQuietEmptyDisplay)
{
    TControlCyphers2 display(renderer, 0, 0, 64, 64, 9, TestImagePath("none.png"), dot, comma, "empty");
    EXPECT_EQ(0, display.Positions());
    display.SetValue(42, true);
    display.SetValueAnimate(100);
    display.drawLogic();
    display.draw();
    EXPECT_EQ(0, display.DrawSize().x);
}
