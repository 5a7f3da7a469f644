// A player's session through the whole station: the real program with its
// modules, the style's painted art, the embedded database, the master
// simulator and a scripted bill validator. A bill in, bets by touches on
// the board's bet positions, a round with a known win number, the win on
// the balance; then the money from the database.
#include "station/StationHarness.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "StyleArt.h"
#include "support/Id003Validator.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"

namespace station_test {
namespace {

class StationSession : public StationFixture {
protected:
    StationSession()
    {
        // The board's pictures as the build paints them (the panel's are
        // painted by the fixture).
        if (!TTF_WasInit())
            TTF_Init();
        EXPECT_EQ(styleart::WriteStyle(boardgeo::STYLE_KORVA, folder + "/assets"), 0);
        styleart::CloseFonts();
        // No touch-screen driver: the events pushed here are in the screen's
        // own coordinates, and no calibration screen takes them.
        Setting("TOUCH_TYPE", "1");
        // The ID-003 validator takes bills of 20 on its channel 3.
        Setting("BILL_ACC_TYPE", "266240");
        Setting("BILL_ACC_PORT", validator.Path());
        Setting("BILL_3_VALUE", "20");
    }

    // Where a finger goes for the bet position (x, y) of the table or the
    // racetrack: its snap point on the screen.
    static SDL_Point BetPosition(StationUnderTest& station, bool track, int x, int y)
    {
        return OnDraw<SDL_Point>(station, [&] {
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            THotSpot* spot = board != nullptr ? board->Spot(track, x, y) : nullptr;
            if (spot == nullptr)
                return SDL_Point{-1, -1};
            return SDL_Point{spot->GetSnapPointX() + TBoardGraphics::pbX, spot->GetSnapPointY() + TBoardGraphics::pbY};
        });
    }

    // A touch as the touch screen's driver gives it: button down and up at
    // one point, through the station's own event queue.
    static void Touch(SDL_Point at)
    {
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = at.x;
            e.button.y = at.y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            usleep(30000);
        }
    }

    static int64_t BetOn(StationUnderTest& station, int x, int y)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->GetBet(x, y); });
        return credit;
    }

    static int64_t BetCredit(StationUnderTest& station)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->GetBetCredit(); });
        return credit;
    }

    Id003Validator validator;

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }
};

TEST_F(StationSession, ABillBetsByTouchARoundAndTheWinOnTheBalance)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t onSeventeen = 0, onRed = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // A bill of 20: escrow, stacked, booked and on the balance.
        validator.InsertBill(0x63);
        // Escrow, stack and confirmation go at the device manager's one-second
        // poll: on a loaded machine longer than one wait's bound.
        ASSERT_TRUE(WaitForCredit(station, 20) || WaitForCredit(station, 20) || WaitForCredit(station, 20));
        sim.Control("sim.set_win_number", 17);
        Step(station, "New Game Init");
        Step(station, "AllowBets");

        // Straight up on 17 (wins 35 to 1) and on red (loses on black 17).
        const SDL_Point seventeen = BetPosition(station, false, 12, 3);
        const SDL_Point red = BetPosition(station, false, 15, 7);
        ASSERT_GE(seventeen.x, 0);
        ASSERT_GE(red.x, 0);
        Touch(seventeen);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        Touch(red);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 15, 7) > 0 || (usleep(20000), false); }));
        // One chip each, or the position's minimum where that is more.
        onSeventeen = BetOn(station, 12, 3);
        onRed = BetOn(station, 15, 7);
        EXPECT_EQ(BetCredit(station), onSeventeen + onRed);

        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        ASSERT_TRUE(WaitForCredit(station, 20 - onRed + 35 * onSeventeen));
    });
    EXPECT_EQ(Balance(), 20 - onRed + 35 * onSeventeen);
    EXPECT_EQ(invariant.Now().moneyIn - invariant.Before().moneyIn, 20);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
