// FYO's win-number bar on the whole station: at bets closed an empty ball
// stands first, waiting; the win number fills it at once (not a round
// later), in its colour, the number on it.
#include "station/StationScreen.h"

#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"

namespace station_test {
namespace {

// Pixels of an area within `tolerance` of a colour.
int Near(const SDL_Surface* s, const SDL_Rect& a, Uint32 colour, int tolerance)
{
    int n = 0;
    for (int y = std::max(a.y, 0); y < a.y + a.h && y < s->h; ++y)
        for (int x = std::max(a.x, 0); x < a.x + a.w && x < s->w; ++x)
            n += NearColour(PictureAt(s, x, y), colour, tolerance) ? 1 : 0;
    return n;
}

class FyoScreen : public StationScreenFixture {
protected:
    FyoScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle));
        Setting("TERMINAL_FLAVOUR", "FYO");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }
};

TEST_F(FyoScreen, TheWinNumberFillsTheEmptyBallOfBetsClosedAtOnce)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0, 17));
        auto* fyo = dynamic_cast<TBottomPanelFYO*>(Panel(station));
        ASSERT_NE(fyo, nullptr);
        TStyleNumberBar* bar = fyo->pWinNumbers;
        // The newest ball's place on the screen.
        const SDL_Rect first = OnDraw<SDL_Rect>(station, [&] {
            SDL_Rect a = DrawnArea(bar);
            const int side = bar->BlkImage != nullptr ? bar->BlkImage->getWidth() : a.h;
            return SDL_Rect{a.x + side / 4, a.y + a.h / 2 - side / 4, side / 2, side / 2};
        });
        int found = 0;
        const auto firstShows = [&](Uint32 colour, int atLeast) {
            return WaitFor([&] {
                ScreenPicture screen = Screen(station);
                found = screen ? Near(screen.get(), first, colour, 12) : 0;
                return found >= atLeast || (usleep(20000), false);
            });
        };

        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        EXPECT_EQ(OnDraw<int>(station, [&] { return bar->numbers[0].Number; }), -1) << "no place for the number";
        EXPECT_TRUE(firstShows(0x3C3C3C, first.w * first.h / 3)) << "no empty ball first at bets closed: " << found;

        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<int>(station, [&] { return bar->numbers[0].Number; }) == 17 || (usleep(20000), false);
        }));
        // 17 is black: its ball first, the white figure on it.
        EXPECT_TRUE(firstShows(0x141414, first.w * first.h / 4)) << "the win number's ball is not drawn first: " << found;
        EXPECT_TRUE(firstShows(0xFFFFFF, 10)) << "no figure on the newest ball: " << found;
    });
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
