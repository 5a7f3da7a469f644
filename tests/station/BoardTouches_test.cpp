// Touches and what is open over the betting board, in the whole station:
// the events are pushed into the station's own SDL queue and go through its
// event chain (the GUI module, the overlays, the board's input). While a
// panel, pop-up, confirmation, chooser or overlay is open, no touch reaches
// the board under it.
#include "StationScreen.h"

#include <functional>
#include <string>
#include <vector>

#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "guisan/gui.hpp"
#include "guisan/widget.hpp"
#include "TGuiComponent.h"

namespace station_test {
namespace {

class BoardTouches : public StationScreenFixture {
protected:
    BoardTouches() { Setting("TOUCH_TYPE", "1"); }   // no touch driver, no calibration screen

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // The touch went through the event chain: the queue holds no pointer
    // event any more, and the logic thread has finished the turn that took it.
    static void TouchDone(StationUnderTest& station, SDL_Point at)
    {
        Touch(at);
        ASSERT_TRUE(WaitFor([] {
            SDL_PumpEvents();
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) == 0 ||
                   (usleep(5000), false);
        }));
        OnLogic(station, [] {});
        OnLogic(station, [] {});
    }

    static int64_t Bet(StationUnderTest& station)
    {
        int64_t bet = -1;
        OnLogic(station, [&] { bet = station.pClient->GetBetCredit(); });
        return bet;
    }
};

struct Opened {
    const char* name;
    // Opens it on the draw thread; null when this station has none.
    std::function<gcn::Widget*(TBottomPanel*)> panel;
    const char* module;   // or a component of the GUI module
};

// The toolkit's choice of the widget a touch goes to: shown widgets only.
gcn::Widget::EventPropagateMode TouchTarget(const gcn::Widget* widget)
{
    return widget->isVisible() ? widget->mouseInput() : gcn::Widget::NONE;
}

bool Inside(const gcn::Widget* widget, const gcn::Widget* ancestor)
{
    for (; widget != nullptr; widget = widget->getParent())
        if (widget == ancestor)
            return true;
    return false;
}

TEST_F(BoardTouches, NothingOpenOverTheBoardLetsATouchThrough)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    const std::vector<Opened> opened = {
        {"statistics frame", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pStat); }, nullptr},
        {"last-games viewer", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pLastGames); }, nullptr},
        {"presets pop-up", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->getPresetsPanel()); }, nullptr},
        {"wheel chooser", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pRNGPanel); }, nullptr},
        {"denomination chooser",
         [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pVirtualCreditSelectPanel); }, nullptr},
        {"cash-out confirmation",
         [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pPnlPlayerPayout); }, nullptr},
        {"jackpot history", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pJackpotHistory); }, nullptr},
        {"jackpot show",
         [](TBottomPanel* p) {
             // The video, or without it the picture or veil in its place.
             return p->pJackpotWinPanel != nullptr ? static_cast<gcn::Widget*>(p->pJackpotWinPanel)
                                                   : static_cast<gcn::Widget*>(p->pJackpotWinPanelImage);
         },
         nullptr},
        {"lock overlay", [](TBottomPanel* p) { return static_cast<gcn::Widget*>(p->pLockOverlay); }, nullptr},
        {"help pages", nullptr, "Help1"},
        {"screen saver", nullptr, "ScreenSaver1"},
    };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "New Game Init");
        Step(station, "AllowBets");

        // A point of a bet cell that lies on no button of any panel above it.
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            gcn::Widget* top = station.pGUI->Top();
            if (panel == nullptr || board == nullptr || top == nullptr)
                return SDL_Point{-1, -1};
            std::vector<gcn::Widget*> panels;
            for (const Opened& o : opened)
                if (o.panel && o.panel(panel) != nullptr)
                    panels.push_back(o.panel(panel));
            for (int y = TBoardGraphics::pbY + 10; y < TBoardGraphics::pbY + TBoardGraphics::pbH; y += 17)
                for (int x = TBoardGraphics::pbX + 10; x < TBoardGraphics::pbX + TBoardGraphics::pbW; x += 23) {
                    if (board->getHotSpotGuiXY(x, y) == nullptr)
                        continue;
                    bool clear = true;
                    for (gcn::Widget* over : panels) {
                        const bool was = over->isVisible();
                        over->setVisible(true);
                        gcn::Widget* hit = top->getWidgetAt(x, y, TouchTarget);
                        over->setVisible(was);
                        clear = clear && (hit == over || !Inside(hit, over));
                    }
                    if (clear)
                        return SDL_Point{x, y};
                }
            return SDL_Point{-1, -1};
        });
        ASSERT_GE(at.x, 0) << "no free point on the board";

        // Nothing open: the touch bets.
        TouchDone(station, at);
        const int64_t placed = Bet(station);
        ASSERT_GT(placed, 0);

        int checked = 0;
        for (const Opened& o : opened) {
            SCOPED_TRACE(o.name);
            const bool shown = OnDraw<bool>(station, [&] {
                if (o.module != nullptr) {
                    auto* component = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName(o.module));
                    if (component == nullptr)
                        return false;
                    component->Show();
                    return component->isVisible();
                }
                auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
                gcn::Widget* widget = o.panel(panel);
                if (widget == nullptr)
                    return false;
                widget->setVisible(true);
                return true;
            });
            if (!shown)
                continue;
            ++checked;
            TouchDone(station, at);
            EXPECT_EQ(Bet(station), placed) << "the touch reached the board";
            OnDraw<bool>(station, [&] {
                if (o.module != nullptr) {
                    if (auto* component = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName(o.module)))
                        component->Hide();
                } else {
                    o.panel(dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel()))->setVisible(false);
                }
                return true;
            });
        }
        EXPECT_GE(checked, 8);

        // All closed again: the board takes touches.
        TouchDone(station, at);
        EXPECT_GT(Bet(station), placed);
    });
}

// A chip touched and then the board, both touches waiting in the queue
// together (the logic thread was busy while they came): the board bets with
// the chip touched first, as the player touched them.
TEST_F(BoardTouches, ATouchOnTheBoardBetsWithTheChipTouchedBeforeIt)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int before = 0, touched = 0;
    int64_t bet = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        const auto chip = [&] {
            int value = 0;
            OnLogic(station, [&] { value = station.pClient->GetBettingChipValue(); });
            return value;
        };
        before = chip();
        // The chip of the next higher value than the one the client bets with.
        int index = -1;
        OnDraw<bool>(station, [&] {
            TBottomPanel* panel = Panel(station);
            const uint64_t* values = panel != nullptr ? panel->StakeChipValues() : nullptr;
            for (int k = 1; values != nullptr && k < TBottomPanel::CHIP_COUNT && index < 0; ++k)
                if (values[k] > static_cast<uint64_t>(before) && Centre(panel->pBtnChip[k]).x >= 0) {
                    index = k;
                    touched = static_cast<int>(values[k]);
                }
            return true;
        });
        ASSERT_GT(before, 0);
        ASSERT_GE(index, 0) << "no chip above " << before;
        const SDL_Point chipAt = Find(station, [&] { return Panel(station)->pBtnChip[index]; });
        const SDL_Point cell = BetPosition(station, false, 12, 3);
        ASSERT_GE(cell.x, 0);
        OnLogic(station, [&] {
            Touch(chipAt);
            Touch(cell);
        });
        ASSERT_TRUE(WaitLong([&] { return TouchesTaken(station) && BetOn(station, 12, 3) > 0; }));
        bet = BetOn(station, 12, 3);
        EXPECT_EQ(chip(), touched);
    });
    EXPECT_NE(touched, before);
    EXPECT_EQ(bet, touched) << "the chip bet with before the touch: " << before;
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
