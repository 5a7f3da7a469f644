// The NARO2 screen on the whole station: the real program with the style's
// painted pictures, the embedded database and the master simulator, worked
// by touches and read back from the screen: the racetrack's series bands
// bet the series their captions name, and the balance and the maximum win
// shown as the station has them.
#include "station/StationScreen.h"

#include <SDL2/SDL_ttf.h>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedArt.h"
#include "terminal/TBetGrid.h"
#include "terminal/gui/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/panels/TBottomPanelNARO2.h"

namespace station_test {
namespace {

class Naro2Screen : public StationScreenFixture {
protected:
    Naro2Screen()
    {
        const std::string skin = folder + "/assets/NARO2/OEM_SKIN2";
        std::filesystem::create_directories(skin);
        EXPECT_TRUE(CopyPaintedArt("NARO2-style", folder + "/assets", [&](const std::string& root) {
            if (!TTF_WasInit())
                TTF_Init();
            const bool painted = styleart::WriteStyle(boardgeo::STYLE_NARO2, root) == 0;
            styleart::CloseFonts();
            return painted;
        }));
        EXPECT_TRUE(CopyPaintedArt("NARO2-panel", skin, panelart::PaintNaro2Panel));
        Setting("TERMINAL_FLAVOUR", "NARO2");
        Setting("TOUCH_TYPE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelNARO2* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel());
    }

    // The station up with its 1000 credits, then a round open for bets.
    void OpenBetting(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(WaitForCredit(station, 1000));
        for (const char* state : {"New Game Init", "AllowBets"}) {
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, state)) << State(station);
        }
    }

    // A touch in the middle of a panel widget once it shows.
    static bool TouchShown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        const SDL_Point at = Find(station, widget);
        if (at.x < 0)
            return false;
        Touch(at);
        return true;
    }

    // To the racetrack by the panel's own button.
    static bool ToTrack(StationUnderTest& station)
    {
        return TouchShown(station, [&] { return Panel(station)->pBtnTrack; }) &&
               WaitFor([&] { return OnDraw<bool>(station, [&] { return Panel(station)->pBtnBoard->isVisible(); }) ||
                                    (usleep(20000), false); });
    }

    static SDL_Point Cell(int number, bool doubleZero)
    {
        SDL_Point cell{-1, -1};
        EXPECT_TRUE(betgrid::NumberXY(number, doubleZero, cell.x, cell.y));
        return cell;
    }
};

// On the double-zero racetrack each series band bets the zero its caption
// names: "DOUBLE ZERO GAME" 00 and its neighbours, "SINGLE ZERO GAME" 0 and
// its neighbours; the round books the table.
TEST_F(Naro2Screen, TheRacetrackSeriesBandsBetTheZeroTheirCaptionsName)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    sim.Control("sim.set_win_number", 5);
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t placed = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station));
        ASSERT_TRUE(ToTrack(station));
        const SDL_Point zero = Cell(0, true), doubleZero = Cell(37, true);
        TBottomPanelNARO2* panel = Panel(station);
        for (TStyleButton2* band : {panel->pBtnBigSeries_inTrack, panel->pBtnSmallSeries_inTrack}) {
            ASSERT_NE(band, nullptr);
            const std::string caption = OnDraw<std::string>(station, [&] { return band->getCaption(); });
            const bool twin = caption == "DOUBLE ZERO GAME";
            ASSERT_TRUE(twin || caption == "SINGLE ZERO GAME") << caption;
            const int64_t before = BetCredit(station);
            ASSERT_TRUE(TouchShown(station, [&] { return band; }));
            ASSERT_TRUE(WaitFor([&] { return (BetCredit(station) > before && TouchesTaken(station)) || (usleep(20000), false); }));
            const SDL_Point named = twin ? doubleZero : zero, other = twin ? zero : doubleZero;
            EXPECT_GT(BetOn(station, named.x, named.y), 0) << caption;
            // The first band left the other zero bare; the second puts no
            // more on the zero of the first.
            if (band == panel->pBtnBigSeries_inTrack) {
                EXPECT_EQ(BetOn(station, other.x, other.y), 0) << caption;
            }
        }
        placed = BetCredit(station);
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - placed));
    });
    EXPECT_GT(placed, 0);
    EXPECT_EQ(Balance(), 1000 - placed);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
