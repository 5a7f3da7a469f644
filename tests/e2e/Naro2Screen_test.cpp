// The NARO2 screen on the whole station: the real program with the style's
// painted pictures, the embedded database and the master simulator, worked
// by touches and read back from the screen: the racetrack's series bands
// bet the series their captions name, and the balance and the maximum win
// shown as the station has them.
#include "station/StationScreen.h"


#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "terminal/TBetGrid.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"

namespace station_test {
namespace {

class Naro2Screen : public StationScreenFixture {
protected:
    Naro2Screen()
    {
        EXPECT_TRUE(PaintStyle(folder, "NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel));
        Setting("TERMINAL_FLAVOUR", "NARO2");
        Setting("TOUCH_TYPE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelNARO2* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel());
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

    // Where a widget is on the screen.
    static SDL_Rect Area(const gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return SDL_Rect{x, y, widget->getWidth(), widget->getHeight()};
    }
    // Pixels of a colour in an area of a screen picture.
    static int Strokes(const SDL_Surface* screen, const SDL_Rect& area, Uint32 colour)
    {
        int n = 0;
        for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; ++y)
            for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; ++x)
                n += NearColour(PictureAt(screen, x, y), colour, 12) ? 1 : 0;
        return n;
    }
    static int Changed(const SDL_Surface* a, const SDL_Surface* b, const SDL_Rect& area)
    {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                n += NearColour(PictureAt(a, x, y), PictureAt(b, x, y), 12) ? 0 : 1;
        return n;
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
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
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

// A bet on the table comes off the balance shown at once; the maximum win
// it can bring is shown with its caption beside it, on the screen.
TEST_F(Naro2Screen, TheBalanceLessTheTableBetAndTheMaximumWinCaptioned)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    sim.Control("sim.set_win_number", 1);
    int64_t bet = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        TBottomPanelNARO2* panel = Panel(station);
        const SDL_Rect credit = OnDraw<SDL_Rect>(station, [&] { return Area(panel->polCurrentCreditValue); });
        const SDL_Rect maxWin = OnDraw<SDL_Rect>(station, [&] { return Area(panel->plMaxWinValue); });
        ScreenPicture before = Screen(station);
        ASSERT_TRUE(before);

        const SDL_Point at = BetPosition(station, false, 12, 3);
        ASSERT_GE(at.x, 0);
        Touch(at);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        bet = BetOn(station, 12, 3);
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       return panel->polCurrentCreditValue->getValue() == 1000 - bet &&
                              panel->plMaxWinValue->getCaption() == std::to_string(36 * bet);
                   }) ||
                   (usleep(20000), false);
        })) << OnDraw<int64_t>(station, [&] { return panel->polCurrentCreditValue->getValue(); });
        // On the screen: the balance drawn anew, and the caption in its
        // colour on the maximum win's row, left of the value.
        const SDL_Rect captionRow{maxWin.x - 220, maxWin.y, 210, maxWin.h};
        ScreenPicture now(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            now = Screen(station);
            return (now && Changed(before.get(), now.get(), credit) > 20 && Strokes(now.get(), captionRow, 0xCDCDCD) > 20) ||
                   (usleep(20000), false);
        }));
        EXPECT_EQ(OnDraw<std::string>(station, [&] { return panel->plMaxWinCaption->getCaption(); }), "MAX WIN");
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - bet));
    });
    EXPECT_EQ(Balance(), 1000 - bet);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
