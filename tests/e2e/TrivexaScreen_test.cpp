// The TRIVEXA screen on the whole station, read back from the screen: the
// hot and cold strip at the top left before any game, with the jackpot off:
// the cold numbers (none drawn yet) each whole inside their bar, and the hot
// bar's places shown empty; after games, every number of one and of two
// digits inside its ball's ring.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <set>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/player/THotColdPanel.h"

namespace station_test {
namespace {

class TrivexaScreen : public StationScreenFixture {
protected:
    TrivexaScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel));
        Setting("TERMINAL_FLAVOUR", "TRIVEXA");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
        Setting("JACKPOT_ENABLE", "0");
    }
    static SDL_Rect Area(StationUnderTest& station, const gcn::Widget* w)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            w->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
        });
    }
    // Runs of a colour along a row: a ring crossed gives two.
    static int Runs(const SDL_Surface* s, int y, int from, int to, Uint32 colour, int& last)
    {
        int runs = 0;
        bool in = false;
        for (int x = from; x < to; ++x) {
            const bool near = NearColour(PictureAt(s, x, y), colour, 40);
            runs += near && !in ? 1 : 0;
            if (near)
                last = x;
            in = near;
        }
        return runs;
    }
};

TEST_F(TrivexaScreen, TheHotAndColdStripBeforeAnyGameShowsItsPlaces)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        auto* panel = dynamic_cast<TBottomPanelTRIVEXA*>(station.pGUI->PlayerPanel());
        ASSERT_NE(panel, nullptr);
        // No game yet: the cold bar holds five numbers, the hot bar none.
        const auto filled = [&](const TStyleNumberBar* bar) {
            int n = 0;
            for (int i = 0; i < bar->NumbersToDraw; ++i)
                n += bar->numbers[i].Number >= 0 ? 1 : 0;
            return n;
        };
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       return panel->pHotCold->isVisible() && filled(panel->pHotCold->pColdNumberBar) == 5;
                   }) ||
                   (usleep(20000), false);
        }));
        EXPECT_EQ(OnDraw<int>(station, [&] { return filled(panel->pHotCold->pHotNumberBar); }), 0);
        const SDL_Rect cold = Area(station, panel->pHotCold->pColdNumberBar);
        const SDL_Rect hot = Area(station, panel->pHotCold->pHotNumberBar);
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/trivexa-hotcold.png").c_str());
        // Across the cold bar's middle: five rings, each crossed twice, the
        // last one ending inside the bar.
        int last = -1;
        const int middle = cold.y + cold.h / 2;
        EXPECT_EQ(Runs(screen.get(), middle, cold.x, cold.x + cold.w, 0x3C96E6, last), 10);
        EXPECT_LT(last, cold.x + cold.w - 1) << "the last cold number is cut at the bar's end";
        // The hot bar's five places, empty.
        int hotLast = -1;
        EXPECT_EQ(Runs(screen.get(), hot.y + hot.h / 2, hot.x, hot.x + hot.w, 0x731E14, hotLast), 10)
            << "the empty hot bar shows no places";
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

// Each number of the strip stands on its ball's face: no pixel of it on the
// ring or beyond, for numbers of one digit and of two.
TEST_F(TrivexaScreen, EveryHotAndColdNumberStandsInsideItsBallsRing)
{
    // Every number drawn once but 3 and 14 (the coldest: 14, 3, then 36,
    // 35, 34), a few more often (the hottest: 7, 29, 1, 33, 8).
    std::vector<int> drawn;
    for (int n = 0; n <= 36; ++n)
        if (n != 3 && n != 14)
            drawn.push_back(n);
    for (auto [number, more] : {std::pair{7, 3}, {29, 3}, {1, 2}, {33, 2}, {8, 1}})
        drawn.insert(drawn.end(), more, number);
    int game = 0;
    for (int number : drawn)
        tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_CLOSED) VALUES "
                 "(?, 'WHEEL_1', 9, ?, CURRENT_TIMESTAMP)",
                 {std::to_string(++game), std::to_string(number)});
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        auto* panel = dynamic_cast<TBottomPanelTRIVEXA*>(station.pGUI->PlayerPanel());
        ASSERT_NE(panel, nullptr);
        struct Tile {
            SDL_Rect area;
            int number;
        };
        // The tiles drawn now, where they stand on the screen.
        const auto tiles = [&] {
            return OnDraw<std::vector<Tile>>(station, [&] {
                std::vector<Tile> drawn;
                for (const TStyleNumberBar* bar : {panel->pHotCold->pHotNumberBar, panel->pHotCold->pColdNumberBar}) {
                    int x = 0, y = 0;
                    bar->getAbsolutePosition(x, y);
                    for (const TStyleNumberBar::TPlacedBall& placed : bar->PlacedBalls())
                        drawn.push_back({SDL_Rect{x + placed.area.x, y + placed.area.y, placed.area.width,
                                                  placed.area.height},
                                         bar->numbers[placed.slot].Number});
                }
                return drawn;
            });
        };
        const std::set<int> expected = {7, 29, 1, 33, 8, 14, 3, 36, 35, 34};
        std::vector<Tile> shown;
        ASSERT_TRUE(WaitFor([&] {
            shown = tiles();
            std::set<int> numbers;
            for (const Tile& t : shown)
                numbers.insert(t.number);
            return numbers == expected || (usleep(20000), false);
        })) << shown.size() << " numbers in the strip";
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/trivexa-hotcold-numbers.png").c_str());
        const Uint32 ink = 0xFFFFFF;
        for (const Tile& t : shown) {
            SCOPED_TRACE("number " + std::to_string(t.number));
            const SDL_Rect& a = t.area;
            const double cx = a.x + (a.w - 1) / 2.0, cy = a.y + (a.h - 1) / 2.0;
            // Down the middle from the tile's top: the ground, the ring, then
            // the face; the face's first row gives the ring's inner radius.
            const int column = a.x + a.w / 2;
            const Uint32 ground = PictureAt(screen.get(), column, a.y);
            int y = a.y;
            while (y < cy && NearColour(PictureAt(screen.get(), column, y), ground, 12))
                ++y;
            const Uint32 ring = PictureAt(screen.get(), column, y);
            while (y < cy && NearColour(PictureAt(screen.get(), column, y), ring, 12))
                ++y;
            const double inner = cy - y + 0.5;
            ASSERT_GT(inner, 5) << "no ring found above the number";
            int strokes = 0;
            double farthest = 0;
            for (int py = a.y; py < a.y + a.h; ++py)
                for (int px = a.x; px < a.x + a.w; ++px)
                    if (NearColour(PictureAt(screen.get(), px, py), ink, 60)) {
                        ++strokes;
                        farthest = std::max(farthest, std::hypot(px - cx, py - cy));
                    }
            EXPECT_GT(strokes, 20) << "no number drawn";
            EXPECT_LE(farthest, inner) << "the number reaches the ring (its inner radius " << inner << ")";
        }
    });
}

} // namespace
} // namespace station_test
