// Touches on the board while it turns between the table and the racetrack,
// both ways, in each style with a racetrack, on the whole station: the real
// program with the style's painted pictures, the embedded database and the
// master simulator, worked by SDL touches. The switch is held at the
// leaving view, one step into the cross-fade and halfway, and touched where
// both views have something to bet on (the racetrack's cells and sector
// areas, its own buttons, the table's cells): a touch then places nothing.
// Once the coming view is shown whole, the same touches bet on it.
#include "station/StationHarness.h"


#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "StyleArt.h"
#include "terminal/round/TBetGrid.h"
#include "guisan/basiccontainer.hpp"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

struct Style {
    const char* name;
    boardgeo::TBoardStyle board;
    const char* skin;
    bool (*paint)(const std::string&);
    // The racetrack view has buttons of its own over the table's bet
    // positions (the others' racetrack sectors are the board's).
    bool trackButtons;
};

void PrintTo(const Style& style, std::ostream* out)
{
    *out << style.name;
}

// Every bet of the board's grid, and their sum.
struct Bets {
    std::array<std::array<int64_t, TBoardGraphics::H>, TBoardGraphics::W> cell{};
    int64_t total = 0;
};

// The toolkit's choice of the widget a touch goes to: shown widgets only.
gcn::Widget::EventPropagateMode TouchTarget(const gcn::Widget* widget)
{
    return widget->isVisible() ? widget->mouseInput() : gcn::Widget::NONE;
}

class RacetrackSwitchTouches : public StationFixture, public ::testing::WithParamInterface<Style> {
protected:
    RacetrackSwitchTouches()
    {
        const Style& style = GetParam();
        EXPECT_TRUE(PaintStyle(folder, style.name, style.board, style.skin, style.paint));
        Setting("TERMINAL_FLAVOUR", style.name);
        Setting("TOUCH_TYPE", "1");
    }

    static TBottomPanel* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
    }
    static TBoardGraphics* Board(StationUnderTest& station)
    {
        return dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
    }

    static Bets Placed(StationUnderTest& station)
    {
        Bets bets;
        OnLogic(station, [&] {
            for (int x = 0; x < TBoardGraphics::W; ++x)
                for (int y = 0; y < TBoardGraphics::H; ++y)
                    bets.cell[x][y] = station.pClient->GetBet(x, y);
            bets.total = station.pClient->GetBetCredit();
        });
        return bets;
    }

    static TBoardShownView::TView ViewOf(bool track) { return track ? TBoardShownView::TRACK : TBoardShownView::TABLE; }

    // The view the screen shows whole now, by the frames presented.
    static TBoardShownView::TView Shown(StationUnderTest& station)
    {
        return OnDraw<TBoardShownView::TView>(station, [&] { return Board(station)->ViewShownAt(SDL_GetTicks()); });
    }

    // The view button on the screen now (TRACK or TABLE LAYOUT), or none.
    static SDL_Point ViewButton(StationUnderTest& station, bool track)
    {
        return OnDraw<SDL_Point>(station, [&] {
            TStyleButton2* button = track ? Panel(station)->pBtnTrack : Panel(station)->pBtnBoard;
            if (button == nullptr || !button->isVisible())
                return SDL_Point{-1, -1};
            int x = 0, y = 0;
            button->getAbsolutePosition(x, y);
            return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
        });
    }

    // The board shows the view whole on the screen and the panel has
    // finished the switch (its button for that view gone).
    static bool Settled(StationUnderTest& station, bool track)
    {
        const bool board = OnDraw<bool>(station, [&] {
            TBoardGraphics* b = Board(station);
            TStyleButton2* leaving = track ? Panel(station)->pBtnTrack : Panel(station)->pBtnBoard;
            return b->TrackMode == track && b->getTrackAlpha() == (track ? 255 : 0) &&
                   (leaving == nullptr || !leaving->isVisible());
        });
        return board && Shown(station) == ViewOf(track);
    }

    // Touches the view button and waits until the board has turned.
    static bool SwitchTo(StationUnderTest& station, bool track)
    {
        return WaitForStation([&] {
            if (Settled(station, track))
                return true;
            const SDL_Point at = ViewButton(station, track);
            const bool turning = OnDraw<bool>(station, [&] { return Board(station)->TrackMode == track; });
            if (at.x >= 0 && !turning) {
                Touch(at);
                WaitForStation([&] { return TouchesTaken(station); });
            }
            usleep(20000);
            return false;
        });
    }

    // The switch to a view started by its button with the cross-fade held
    // after `steps` steps, shown so on the screen, and taken by the panel
    // (the coming view's buttons shown).
    static bool HeldSwitchTo(StationUnderTest& station, bool track, int steps)
    {
        const int alpha = track ? std::min(255, 20 * steps) : std::max(0, 255 - 20 * steps);
        const SDL_Point at = ViewButton(station, track);
        if (at.x < 0)
            return false;
        OnDraw<bool>(station, [&] {
            Board(station)->StopFadeAfter(steps);
            return true;
        });
        Touch(at);
        return WaitForStation([&] {
            const bool held = OnDraw<bool>(station, [&] {
                TBoardGraphics* b = Board(station);
                TStyleButton2* coming = track ? Panel(station)->pBtnBoard : Panel(station)->pBtnTrack;
                return b->TrackMode == track && b->getTrackAlpha() == alpha && coming != nullptr &&
                       coming->isVisible();
            });
            return (held && TouchesTaken(station) && Shown(station) == TBoardShownView::NONE) ||
                   (usleep(20000), false);
        });
    }

    static void ReleaseFade(StationUnderTest& station)
    {
        OnDraw<bool>(station, [&] {
            Board(station)->StopFadeAfter(-1);
            return true;
        });
    }

    // The panel's buttons shown on screen now.
    static std::vector<gcn::Widget*> ShownButtons(StationUnderTest& station)
    {
        return OnDraw<std::vector<gcn::Widget*>>(station, [&] {
            std::vector<gcn::Widget*> shown;
            std::vector<gcn::Widget*> open{Panel(station)};
            while (!open.empty()) {
                gcn::Widget* widget = open.back();
                open.pop_back();
                if (!widget->isVisible())
                    continue;
                if (dynamic_cast<TStyleButton2*>(widget) != nullptr || dynamic_cast<TStyleRadioButton*>(widget) != nullptr)
                    shown.push_back(widget);
                if (auto* container = dynamic_cast<gcn::BasicContainer*>(widget))
                    open.insert(open.end(), container->getChildren().begin(), container->getChildren().end());
            }
            return shown;
        });
    }

    // A point to touch and what lies under it in each view: the table's
    // bet cell, and on the racetrack a bet cell of the board or a button.
    struct Target {
        SDL_Point at, cell;
        bool trackButton;
    };

    // In the settled racetrack view: a point in each of its own buttons (not
    // the table's, not the view switch) over a table cell, and the first
    // points of the racetrack's sector areas and of its number cells that
    // lie on table cells (17's first).
    static std::vector<Target> Targets(StationUnderTest& station, const std::vector<gcn::Widget*>& tableButtons)
    {
        const std::vector<gcn::Widget*> shown = ShownButtons(station);
        return OnDraw<std::vector<Target>>(station, [&] {
            std::vector<Target> targets;
            TBottomPanel* panel = Panel(station);
            TBoardGraphics* board = Board(station);
            gcn::Widget* top = station.pGUI->Top();
            auto tableCell = [&](SDL_Point at, SDL_Point& cell) {
                THotSpot* spot = board->HotSpotUnder(false, at.x, at.y);
                if (spot != nullptr)
                    cell = SDL_Point{spot->HotSpotBetX, spot->HotSpotBetY};
                return spot != nullptr;
            };
            for (gcn::Widget* button : shown) {
                if (button == panel->pBtnTrack || button == panel->pBtnBoard ||
                    std::find(tableButtons.begin(), tableButtons.end(), button) != tableButtons.end())
                    continue;
                int bx = 0, by = 0;
                button->getAbsolutePosition(bx, by);
                bool found = false;
                for (int y = by + 2; y < by + button->getHeight() - 2 && !found; y += 4)
                    for (int x = bx + 2; x < bx + button->getWidth() - 2 && !found; x += 4) {
                        SDL_Point cell{};
                        if (top->getWidgetAt(x, y, TouchTarget) == button && tableCell({x, y}, cell)) {
                            targets.push_back(Target{{x, y}, cell, true});
                            found = true;
                        }
                    }
            }
            // The board's own racetrack where no button lies over it: its
            // sector areas, then its numbers from 17 on.
            int sectors = 0, numbers = 0;
            auto boardSpot = [&](THotSpot* spot, int& count) {
                if (spot == nullptr)
                    return;
                const SDL_Point at{spot->GetSnapPointX() + TBoardGraphics::pbX,
                                   spot->GetSnapPointY() + TBoardGraphics::pbY};
                const gcn::Widget* over = top->getWidgetAt(at.x, at.y, TouchTarget);
                SDL_Point cell{};
                if (board->HotSpotUnder(true, at.x, at.y) != spot || dynamic_cast<const TStyleButton2*>(over) != nullptr ||
                    dynamic_cast<const TStyleRadioButton*>(over) != nullptr || !tableCell(at, cell))
                    return;
                targets.push_back(Target{at, cell, false});
                ++count;
            };
            for (int x = 0; x < TBoardGraphics::W && sectors < 2; ++x)
                if (board->TrackSectors[x].bet != 0)
                    boardSpot(board->Spot(true, x, 10), sectors);
            for (int n = 17; n < 17 + 37 && numbers < 2; ++n) {
                int x = 0, y = 0;
                if (betgrid::NumberXY(n % 37, false, x, y))
                    boardSpot(board->Spot(true, x, y), numbers);
            }
            return targets;
        });
    }

    // Touches each target, waiting until the station has taken it.
    static void TouchAll(StationUnderTest& station, const std::vector<Target>& targets)
    {
        for (const Target& target : targets) {
            Touch(target.at);
            ASSERT_TRUE(WaitForStation([&] { return TouchesTaken(station); }));
        }
    }

    static std::string Changed(const Bets& before, const Bets& after)
    {
        std::string cells;
        for (int x = 0; x < TBoardGraphics::W; ++x)
            for (int y = 0; y < TBoardGraphics::H; ++y)
                if (after.cell[x][y] != before.cell[x][y])
                    cells += " " + std::to_string(x) + "," + std::to_string(y);
        return cells;
    }
};

// The steps the cross-fade is held at: the leaving view still whole (the
// board set to the coming one), one step in, halfway.
constexpr int kHeldSteps[] = {0, 1, 7};

TEST_P(RacetrackSwitchTouches, ATouchDuringASwitchPlacesNothingAndOnTheViewShownBetsThere)
{
    // Enough for every touch that bets (racetrack series among them).
    PayIn(5000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 5000));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(WaitForStation([&] { return Settled(station, false); })) << "the table first";

        // A bet on the table first: a racetrack button that repeats, doubles
        // or takes back bets would change it.
        const SDL_Point first = BetPosition(station, false, 12, 3);
        ASSERT_GE(first.x, 0);
        Touch(first);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));

        const std::vector<gcn::Widget*> tableButtons = ShownButtons(station);
        ASSERT_TRUE(SwitchTo(station, true)) << "the racetrack view";
        const std::vector<Target> targets = Targets(station, tableButtons);
        ASSERT_TRUE(SwitchTo(station, false)) << "the table view";
        const bool trackButtons = std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.trackButton; });
        EXPECT_EQ(trackButtons, GetParam().trackButtons);
        ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](const Target& t) { return !t.trackButton; }))
            << "no racetrack cell over the table";

        for (const int steps : kHeldSteps) {
            SCOPED_TRACE("the cross-fade held after " + std::to_string(steps) + " steps");
            // To the racetrack: the touches place nothing while it turns.
            Bets before = Placed(station);
            ASSERT_TRUE(HeldSwitchTo(station, true, steps)) << "held on the way to the racetrack";
            ASSERT_NO_FATAL_FAILURE(TouchAll(station, targets));
            Bets after = Placed(station);
            EXPECT_EQ(after.total, before.total) << "bets placed during the switch to the racetrack";
            EXPECT_EQ(Changed(before, after), "") << "cells bet on during the switch to the racetrack";
            ReleaseFade(station);
            ASSERT_TRUE(WaitForStation([&] { return Settled(station, true); }));

            // Shown whole, the racetrack's own cells take the touches.
            for (const Target& target : targets) {
                if (target.trackButton)
                    continue;
                before = Placed(station);
                Touch(target.at);
                ASSERT_TRUE(WaitForStation([&] { return TouchesTaken(station); }));
                after = Placed(station);
                EXPECT_GT(after.total, before.total) << "the racetrack at " << target.at.x << "," << target.at.y;
            }

            // To the table: again nothing while it turns.
            before = Placed(station);
            ASSERT_TRUE(HeldSwitchTo(station, false, steps)) << "held on the way to the table";
            ASSERT_NO_FATAL_FAILURE(TouchAll(station, targets));
            after = Placed(station);
            EXPECT_EQ(after.total, before.total) << "bets placed during the switch to the table";
            EXPECT_EQ(Changed(before, after), "") << "cells bet on during the switch to the table";
            ReleaseFade(station);
            ASSERT_TRUE(WaitForStation([&] { return Settled(station, false); }));

            // Shown whole, the table: one chip on the cell under the finger, nothing else.
            for (const Target& target : targets) {
                const SDL_Point cell = target.cell;
                SCOPED_TRACE("touch at " + std::to_string(target.at.x) + "," + std::to_string(target.at.y) +
                             " on table cell " + std::to_string(cell.x) + "," + std::to_string(cell.y));
                before = Placed(station);
                Touch(target.at);
                ASSERT_TRUE(WaitForStation([&] { return TouchesTaken(station); }));
                after = Placed(station);
                const int64_t added = after.cell[cell.x][cell.y] - before.cell[cell.x][cell.y];
                EXPECT_GT(added, 0) << "the table cell under the finger";
                EXPECT_EQ(after.total - before.total, added) << "bets beyond the touched cell";
            }
        }
    });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, RacetrackSwitchTouches,
    ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", panelart::PaintKorvaPanel, true},
                      Style{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel, true},
                      Style{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel, true},
                      Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel, true},
                      Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel, false},
                      Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel, false}),
    [](const ::testing::TestParamInfo<Style>& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
