// The TRIVEXA screen on the whole station, read back from the screen: the
// hot and cold strip at the top left before any game, with the jackpot off:
// the cold numbers (none drawn yet) each whole inside their bar, and the hot
// bar's places shown empty.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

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

} // namespace
} // namespace station_test
