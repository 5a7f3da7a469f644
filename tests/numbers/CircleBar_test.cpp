// The frequency circle: its memory, the wheel tables and the chart drawn
// into its screen-sized layer.
#include <gtest/gtest.h>

#include <cmath>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleCircleBar.h"

namespace {

TEST(CircleBar, MemoryKeepsTheNewestResults)
{
    WidgetHarness h(100, 100);
    TStyleCircleBar bar(nullptr, 0, 0, 100, 100, 0);
    EXPECT_EQ(bar.circleNumbersCount, 37);
    EXPECT_EQ(bar.numbersSize, 100);
    bar.SetMemorySize(3);
    for (int n : {5, 8, 5, 1})
        bar.addNumber(n);
    EXPECT_EQ(bar.numbers, (std::vector<int>{8, 5, 1}));
    bar.addNumber(37);   // no double zero on this wheel
    bar.addNumber(-1);
    EXPECT_EQ(bar.numbers, (std::vector<int>{8, 5, 1}));
    bar.clearNumbers();
    bar.SetMemorySize(0);
    for (int i = 0; i < 500; ++i)
        bar.addNumber(i % 37);
    EXPECT_EQ(bar.numbers.size(), 500u);

    // Fifty results: 7 came often among the oldest, 9 among the newest 13;
    // every result held counts, so 9 leads.
    bar.clearNumbers();
    bar.SetMemorySize(50);
    for (int i = 0; i < 37; ++i)
        bar.addNumber(i % 3 == 0 ? 7 : 20 + i % 10);
    for (int i = 0; i < 13; ++i)
        bar.addNumber(9);
    EXPECT_DOUBLE_EQ(bar.getNumberPercentange(9), 1.0);
    EXPECT_NEAR(bar.getNumberPercentange(7), 13.0 / 13.0, 1e-9);
    EXPECT_DOUBLE_EQ(bar.getNumberPercentange(1), 0.0);
    bar.clearNumbers();
    EXPECT_DOUBLE_EQ(bar.getNumberPercentange(9), 0.0);   // nothing held: no division
}

TEST(CircleBar, WheelTablesAndColours)
{
    WidgetHarness h(100, 100);
    TStyleCircleBar single(nullptr, 0, 0, 100, 100, 0);
    TStyleCircleBar twin(nullptr, 0, 0, 100, 100, 1);
    EXPECT_EQ(twin.circleNumbersCount, 38);
    EXPECT_EQ(single.GetWinNumber(0, 0), 0);
    EXPECT_EQ(single.GetWinNumber(0, 1), 26);
    EXPECT_EQ(single.GetWinNumber(0, 36), 32);
    EXPECT_EQ(twin.GetWinNumber(0, 0), 37);
    EXPECT_EQ(twin.GetWinNumber(0, 1), 1);
    EXPECT_EQ(twin.GetWinNumber(0, 37), 27);
    EXPECT_EQ(twin.GetWinNumber(19, 38), 0);
    EXPECT_EQ(single.GetWinNumberOffset(26), 1);
    EXPECT_EQ(twin.GetWinNumberOffset(37), 0);
    EXPECT_EQ(single.GetWinNumberOffset(37), -1);
    EXPECT_EQ(TStyleCircleBar::numToColor(37), 3);
    EXPECT_EQ(TStyleCircleBar::numToColor(0), 3);
    EXPECT_EQ(TStyleCircleBar::numToColor(1), 1);
    EXPECT_EQ(TStyleCircleBar::numToColor(2), 0);
    EXPECT_EQ(TStyleCircleBar::numToColor(38), -1);
}

// The pixel at distance d from the centre along the middle of the wedge of
// wheel place k (clockwise from straight up).
uint32_t Along(WidgetHarness& h, int cx, int cy, int k, int count, double d)
{
    const double step = 2 * 3.14159265358979 / count;
    const double a = (k + 0.5) * step - (0.6 * step + 3.14159265358979 / 2);
    return h.Pixel(cx + static_cast<int>(std::lround(d * std::cos(a))),
                   cy + static_cast<int>(std::lround(d * std::sin(a))));
}

TEST(CircleBar, WedgesGrowWithTheCountAndAreCopiedOverTheScreen)
{
    WidgetHarness h(330, 330);
    h.app.SetParam("ScreenW", 330, PARAM_CACHE);
    h.app.SetParam("ScreenH", 330, PARAM_CACHE);
    // The geometry of a 200 x 100 chart at (10, 20): centre (110, 70), R 50.
    {
        TStyleCircleBar small(nullptr, 10, 20, 200, 100, 0);
        EXPECT_EQ(small.getX() + small.getWidth() / 2, 110);
    }
    // 300 x 300 at (10, 10): centre (160, 160), radii 135 and 30.
    auto* bar = new TStyleCircleBar(h.top, 10, 10, 300, 300, 0);
    bar->refreshCircleBar();
    EXPECT_EQ(bar->mpCircleGraph, nullptr);   // nothing held: no layer
    for (int i = 0; i < 4; ++i)
        bar->addNumber(32);   // place 1 clockwise from 0: red, the longest
    bar->addNumber(15);       // place 2: black, a quarter as long (56)
    bar->refreshCircleBar();
    ASSERT_NE(bar->mpCircleGraph, nullptr);
    h.Draw(255, 255, 255);
    const auto red = [](uint32_t p) { return (p >> 16 & 0xff) > (p >> 8 & 0xff) + 30; };
    const auto grey = [](uint32_t p) {
        return p != 0xFFFFFFu && (p >> 16 & 0xff) == (p >> 8 & 0xff) && (p & 0xff) == (p >> 8 & 0xff);
    };
    EXPECT_TRUE(red(Along(h, 160, 160, 1, 37, 120))) << std::hex << Along(h, 160, 160, 1, 37, 120);
    EXPECT_EQ(Along(h, 160, 160, 1, 37, 155), 0xFFFFFFu);
    EXPECT_TRUE(grey(Along(h, 160, 160, 2, 37, 45))) << std::hex << Along(h, 160, 160, 2, 37, 45);
    EXPECT_EQ(Along(h, 160, 160, 2, 37, 70), 0xFFFFFFu);
    // A number that never came keeps the inner radius; green 0 at place 0.
    EXPECT_TRUE(grey(Along(h, 160, 160, 20, 37, 22)));
    EXPECT_EQ(Along(h, 160, 160, 20, 37, 40), 0xFFFFFFu);
    const uint32_t zero = Along(h, 160, 160, 0, 37, 22);
    EXPECT_GT(zero >> 8 & 0xff, (zero >> 16 & 0xff) + 30) << std::hex << zero;
    // Faded out, the chart is gone.
    bar->setAlpha(0);
    h.Draw(255, 255, 255);
    EXPECT_EQ(Along(h, 160, 160, 1, 37, 120), 0xFFFFFFu);
    h.top->remove(bar);
    delete bar;
}

} // namespace
