// A touch on the table while the board turns from the racetrack to the table,
// in each style with a racetrack, on the whole station: the real program with
// the style's painted pictures, the embedded database and the master
// simulator, worked by SDL touches. The touch lands where the racetrack view
// had one of its bet buttons; it bets only on the table cell under it, never
// also on what the racetrack view had there.
#include "station/StationHarness.h"


#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "StyleArt.h"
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

    // Touches the view button shown (TRACK or TABLE LAYOUT) and waits until
    // the board has turned to the view and its switch is over.
    static bool SwitchTo(StationUnderTest& station, bool track)
    {
        return WaitFor([&] {
            const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
                TBoardGraphics* board = Board(station);
                TStyleButton2* button = track ? Panel(station)->pBtnTrack : Panel(station)->pBtnBoard;
                if (board->TrackMode == track || button == nullptr || !button->isVisible())
                    return SDL_Point{-1, -1};
                int x = 0, y = 0;
                button->getAbsolutePosition(x, y);
                return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
            });
            if (at.x >= 0) {
                Touch(at);
                WaitFor([&] { return TouchesTaken(station) || (usleep(5000), false); });
            }
            return Settled(station, track) || (usleep(20000), false);
        });
    }

    // The board shows the view whole and the panel has finished the switch.
    static bool Settled(StationUnderTest& station, bool track)
    {
        return OnDraw<bool>(station, [&] {
            TBoardGraphics* board = Board(station);
            TBottomPanel* panel = Panel(station);
            TStyleButton2* leaving = track ? panel->pBtnTrack : panel->pBtnBoard;
            return board->TrackMode == track && board->getTrackAlpha() == (track ? 255 : 0) &&
                   (leaving == nullptr || !leaving->isVisible());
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

    // Points where the settled racetrack view has a button of its own (not
    // the table's, not the view switch) that takes the touch there.
    static std::vector<std::vector<SDL_Point>> TrackButtonPoints(StationUnderTest& station,
                                                                 const std::vector<gcn::Widget*>& tableButtons)
    {
        const std::vector<gcn::Widget*> shown = ShownButtons(station);
        return OnDraw<std::vector<std::vector<SDL_Point>>>(station, [&] {
            std::vector<std::vector<SDL_Point>> points;
            TBottomPanel* panel = Panel(station);
            gcn::Widget* top = station.pGUI->Top();
            for (gcn::Widget* button : shown) {
                if (button == panel->pBtnTrack || button == panel->pBtnBoard ||
                    std::find(tableButtons.begin(), tableButtons.end(), button) != tableButtons.end())
                    continue;
                int bx = 0, by = 0;
                button->getAbsolutePosition(bx, by);
                std::vector<SDL_Point> inside;
                for (int y = by + 2; y < by + button->getHeight() - 2; y += 4)
                    for (int x = bx + 2; x < bx + button->getWidth() - 2; x += 4)
                        if (top->getWidgetAt(x, y, TouchTarget) == button)
                            inside.push_back(SDL_Point{x, y});
                if (!inside.empty())
                    points.push_back(inside);
            }
            return points;
        });
    }

    // A touch point under each racetrack button that the table view has a
    // bet position at, with that position's cell.
    struct Target {
        SDL_Point at, cell;
    };
    static std::vector<Target> TableCellsUnder(StationUnderTest& station,
                                               const std::vector<std::vector<SDL_Point>>& buttons)
    {
        return OnDraw<std::vector<Target>>(station, [&] {
            std::vector<Target> targets;
            for (const std::vector<SDL_Point>& points : buttons)
                for (const SDL_Point& at : points)
                    if (THotSpot* spot = Board(station)->getHotSpotGuiXY(at.x, at.y)) {
                        targets.push_back(Target{at, SDL_Point{spot->HotSpotBetX, spot->HotSpotBetY}});
                        break;
                    }
            return targets;
        });
    }
};

TEST_P(RacetrackSwitchTouches, ATouchDuringTheSwitchToTheTableBetsOnlyOnTheTable)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);

        // A bet on the table first: a racetrack button that repeats, doubles
        // or takes back bets would change it.
        const SDL_Point first = BetPosition(station, false, 12, 3);
        ASSERT_GE(first.x, 0);
        Touch(first);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));

        // Where the racetrack view has buttons of its own over the table's
        // bet positions.
        const std::vector<gcn::Widget*> tableButtons = ShownButtons(station);
        ASSERT_TRUE(SwitchTo(station, true)) << "the racetrack view";
        const std::vector<std::vector<SDL_Point>> trackPoints = TrackButtonPoints(station, tableButtons);
        ASSERT_TRUE(SwitchTo(station, false)) << "the table view";
        std::vector<Target> targets = TableCellsUnder(station, trackPoints);
        EXPECT_EQ(!targets.empty(), GetParam().trackButtons);
        if (targets.empty())  // a cell of its own: the switch alone must not bet
            targets.push_back(Target{BetPosition(station, false, 12, 3), SDL_Point{12, 3}});
        for (const Target& target : targets) {
            const SDL_Point at = target.at, cell = target.cell;
            SCOPED_TRACE("touch at " + std::to_string(at.x) + "," + std::to_string(at.y) + " on table cell " +
                         std::to_string(cell.x) + "," + std::to_string(cell.y));
            // The touch lands while the board turns: TABLE LAYOUT touched,
            // the panel has taken the switch, the racetrack still fading.
            // A touch the station took only after the switch was over proves
            // nothing: the switch is made again.
            bool duringSwitch = false;
            Bets before, after;
            // A loaded machine may take the touch after the fade now and then:
            // the switch is made again until one lands inside it.
            for (int attempt = 0; attempt < 20 && !duringSwitch; ++attempt) {
                ASSERT_TRUE(Settled(station, true) || SwitchTo(station, true));
                before = Placed(station);
                const SDL_Point table = OnDraw<SDL_Point>(station, [&] {
                    TStyleButton2* button = Panel(station)->pBtnBoard;
                    int x = 0, y = 0;
                    button->getAbsolutePosition(x, y);
                    return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
                });
                Touch(table);
                ASSERT_TRUE(WaitFor([&] {
                    return OnDraw<bool>(station, [&] {
                               TBoardGraphics* board = Board(station);
                               return !board->TrackMode && Panel(station)->pBtnTrack->isVisible();
                           }) ||
                           (usleep(2000), false);
                }));
                Touch(at);
                ASSERT_TRUE(WaitFor([&] { return TouchesTaken(station) || (usleep(2000), false); }));
                duringSwitch = OnDraw<bool>(station, [&] { return Board(station)->getTrackAlpha() > 0; });
                ASSERT_TRUE(WaitForStation([&] { return Settled(station, false); }));
                after = Placed(station);
            }
            ASSERT_TRUE(duringSwitch) << "no touch was taken while the board turned";
            // One chip on the touched table cell, nothing else.
            const int64_t added = after.cell[cell.x][cell.y] - before.cell[cell.x][cell.y];
            EXPECT_GT(added, 0) << "the table cell under the finger";
            EXPECT_EQ(after.total - before.total, added) << "bets beyond the touched cell";
            std::string others;
            for (int x = 0; x < TBoardGraphics::W; ++x)
                for (int y = 0; y < TBoardGraphics::H; ++y)
                    if ((x != cell.x || y != cell.y) && after.cell[x][y] != before.cell[x][y])
                        others += " " + std::to_string(x) + "," + std::to_string(y);
            EXPECT_EQ(others, "") << "cells bet on that were not touched";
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
