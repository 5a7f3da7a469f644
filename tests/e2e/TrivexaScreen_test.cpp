// The TRIVEXA screen on the whole station, read back from the screen: the
// hot and cold strip at the top left before any game, with the jackpot off:
// the cold numbers (none drawn yet) each whole inside their bar, and the hot
// bar's places shown empty; after games, every number of one and of two
// digits inside its ball's ring; on the racetrack, each announced area named
// once, by its caption, whole inside the area.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleButton2.h"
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
    // The station with credit and bets open, its panel walked.
    void OnPanel(const std::function<void(StationUnderTest&, TBottomPanelTRIVEXA*)>& walk)
    {
        PayIn(1000);
        sim.Control("sim.goto", 0);
        RunStation([&](StationUnderTest& station) {
            ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
            auto* panel = dynamic_cast<TBottomPanelTRIVEXA*>(station.pGUI->PlayerPanel());
            ASSERT_NE(panel, nullptr);
            walk(station, panel);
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
    OnPanel([&](StationUnderTest& station, TBottomPanelTRIVEXA* panel) {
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

// The racetrack's announced areas, read back: each caption's letters (what
// the screen loses when the caption is hidden) inside its box and inside
// its area clear of the outline, each area named by one caption, and
// nothing else written in any of them.
TEST_F(TrivexaScreen, EachRacetrackAreaNamedOnceByItsCaptionWhole)
{
    OnPanel([&](StationUnderTest& station, TBottomPanelTRIVEXA* panel) {
        auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
        ASSERT_NE(board, nullptr);
        const std::vector<TStyleButton2*> captions = {
            panel->pBtnZeroGame_inTrack, panel->pBtnBigSeries_inTrack, panel->pBtnBigSeries_inTrack2,
            panel->pBtnOrphans_inTrack,  panel->pBtnOrphans_inTrack1,  panel->pBtnSmallSeries_inTrack};
        Touch(Find(station, [&] { return panel->pBtnTrack; }));
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       bool shown = board->IsTrackMode();
                       for (const TStyleButton2* c : captions)
                           shown = shown && c != nullptr && ShownOnScreen(c);
                       return shown;
                   }) ||
                   (usleep(20000), false);
        })) << "no racetrack with its captions";
        // The screen once it stands still.
        const auto still = [&] {
            ScreenPicture before = Screen(station);
            for (int turn = 0; turn < 50; ++turn) {
                usleep(100000);
                ScreenPicture now = Screen(station);
                if (before && now && ChangedWithin(before.get(), now.get(), SDL_Rect{0, 0, now->w, now->h}) == 0)
                    return now;
                before = std::move(now);
            }
            return before;
        };
        const ScreenPicture named = still();
        OnDraw<bool>(station, [&] {
            for (TStyleButton2* c : captions)
                c->setVisible(false);
            return true;
        });
        const ScreenPicture bare = still();
        OnDraw<bool>(station, [&] {
            for (TStyleButton2* c : captions)
                c->setVisible(true);
            return true;
        });
        ASSERT_TRUE(named && bare);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(named.get(), (std::string(keep) + "/trivexa-track-captions.png").c_str());
        const std::string faults = OnDraw<std::string>(station, [&] {
            std::string found;
            const SDL_Rect field{TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH};
            // Inside the area and `margin` pixels from its edge; a margin
            // of -1 takes its edge's pixels in too (a letter may touch the
            // outline drawn along it, not cross it).
            const auto inArea = [&](const THotSpot* spot, int x, int y, int margin) {
                const int m = std::abs(margin);
                int in = 0, all = 0;
                for (auto [dx, dy] : {std::pair{0, 0}, {-m, 0}, {m, 0}, {0, -m}, {0, m}}) {
                    ++all;
                    in += spot->checkHotSpotByXY(x + dx - field.x, y + dy - field.y) ? 1 : 0;
                }
                return margin < 0 ? in > 0 : in == all;
            };
            std::vector<const THotSpot*> areas;
            for (const TStyleButton2* c : captions) {
                int x = 0, y = 0;
                c->getAbsolutePosition(x, y);
                const SDL_Rect box{x, y, c->getWidth(), c->getHeight()};
                const std::string name = "\"" + c->getCaption() + c->getCaption2() + "\" at " + std::to_string(x) +
                                         "," + std::to_string(y);
                const THotSpot* spot = board->getHotSpotGuiXY(box.x + box.w / 2, box.y + box.h / 2);
                if (spot == nullptr) {
                    found += name + ": on no area\n";
                    continue;
                }
                if (std::find(areas.begin(), areas.end(), spot) != areas.end())
                    found += name + ": a second caption in its area\n";
                areas.push_back(spot);
                // Its letters: inside its box, clear of the box's edge (a
                // cut caption's letters end on it) and of the area's outline.
                int letters = 0, cut = 0, over = 0;
                SDL_Point firstCut{}, firstOver{};
                SDL_Rect ink{named->w, named->h, -1, -1};
                const SDL_Rect near{box.x - 40, box.y - 40, box.w + 80, box.h + 80};
                for (int py = std::max(near.y, 0); py < near.y + near.h && py < named->h; ++py)
                    for (int px = std::max(near.x, 0); px < near.x + near.w && px < named->w; ++px) {
                        if (NearColour(PictureAt(named.get(), px, py), PictureAt(bare.get(), px, py), 8))
                            continue;
                        ++letters;
                        ink = {std::min(ink.x, px), std::min(ink.y, py), std::max(ink.w, px), std::max(ink.h, py)};
                        if (px <= box.x || py <= box.y || px >= box.x + box.w - 1 || py >= box.y + box.h - 1)
                            firstCut = cut++ == 0 ? SDL_Point{px, py} : firstCut;
                        else if (!inArea(spot, px, py, -1))
                            firstOver = over++ == 0 ? SDL_Point{px, py} : firstOver;
                    }
                const auto at = [](SDL_Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
                if (letters < 40) {
                    found += name + ": no letters drawn\n";
                    continue;
                }
                if (cut > 0)
                    found += name + ": " + std::to_string(cut) + " letter pixels on or outside its box, the first at " +
                             at(firstCut) + "\n";
                if (over > 0)
                    found += name + ": " + std::to_string(over) + " letter pixels beyond its area, the first at " +
                             at(firstOver) + "\n";
                // Under its letters nothing else is written: with the
                // caption hidden, their place shows the ground.
                int under = 0;
                for (int py = ink.y; py <= ink.h; ++py)
                    for (int px = ink.x; px <= ink.w; ++px)
                        under += inArea(spot, px, py, 2) && NearColour(PictureAt(bare.get(), px, py), 0xFFFFFF, 60) ? 1 : 0;
                if (under > 4)
                    found += name + ": " + std::to_string(under) + " light pixels under its letters besides them\n";
            }
            return found;
        });
        EXPECT_TRUE(faults.empty()) << faults;
    });
}

// The zero game's area of the racetrack is painted as a bar under the top
// row with a tab below its middle. Touched on the bar's ends, its lower
// corners and its tab, it bets the zero game; touched on the field beside
// the tab, under the bar, it bets nothing. Each touch beside is followed by
// one on the tab: the total grows by one zero game, so the touch beside
// placed nothing.
TEST_F(TrivexaScreen, TheZeroGameBetsWhereItsBarIsPaintedAndNotBesideItsTab)
{
    OnPanel([&](StationUnderTest& station, TBottomPanelTRIVEXA* panel) {
        auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
        ASSERT_NE(board, nullptr);
        Touch(Find(station, [&] { return panel->pBtnTrack; }));
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] { return board->IsTrackMode() && board->getTrackAlpha() == 255; }) ||
                   (usleep(20000), false);
        })) << "no racetrack";
        // On the bar: its two ends, its two lower corners beside the tab,
        // the tab. Beside the tab, under the bar: the field.
        const SDL_Point tab{515, 530};
        const SDL_Point bar[] = {{308, 480}, {330, 511}, {790, 511}, {816, 480}, {571, 490}};
        const SDL_Point beside[] = {{450, 535}, {700, 530}, {470, 522}, {660, 522}};
        // The picture shows the bar where the touches go: the felt inside
        // the bar's drawn outline, reached from the tab without crossing a
        // line, holds the bar's points and none of the others.
        const ScreenPicture picture = Screen(station);
        ASSERT_TRUE(picture);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(picture.get(), (std::string(keep) + "/trivexa-zero-game.png").c_str());
        std::vector<bool> inside(static_cast<size_t>(picture->w * picture->h), false);
        std::vector<SDL_Point> open{tab};
        inside[static_cast<size_t>(tab.y * picture->w + tab.x)] = true;
        while (!open.empty()) {
            const SDL_Point p = open.back();
            open.pop_back();
            for (const SDL_Point& d : {SDL_Point{1, 0}, SDL_Point{-1, 0}, SDL_Point{0, 1}, SDL_Point{0, -1}}) {
                const SDL_Point q{p.x + d.x, p.y + d.y};
                if (q.x < 0 || q.y < 0 || q.x >= picture->w || q.y >= picture->h)
                    continue;
                const size_t k = static_cast<size_t>(q.y * picture->w + q.x);
                if (!inside[k] && NearColour(PictureAt(picture.get(), q.x, q.y), PictureAt(picture.get(), p.x, p.y), 16)) {
                    inside[k] = true;
                    open.push_back(q);
                }
            }
        }
        const auto onBar = [&](SDL_Point at) { return inside[static_cast<size_t>(at.y * picture->w + at.x)]; };
        for (const SDL_Point& at : bar)
            EXPECT_TRUE(onBar(at)) << at.x << "," << at.y << " is not on the painted bar";
        for (const SDL_Point& at : beside)
            EXPECT_FALSE(onBar(at)) << at.x << "," << at.y << " is on the painted bar";
        const auto total = [&] {
            int64_t bet = 0;
            OnLogic(station, [&] { bet = station.pClient->GetBetCredit(); });
            return bet;
        };
        // Touches until the total has grown, and by how much.
        const auto touched = [&](std::initializer_list<SDL_Point> touches) {
            const int64_t before = total();
            for (const SDL_Point& at : touches)
                Touch(at);
            EXPECT_TRUE(WaitFor([&] { return total() > before || (usleep(20000), false); }))
                << "the touches bet nothing";
            return total() - before;
        };
        const int64_t zeroGame = touched({tab});
        ASSERT_GT(zeroGame, 0);
        for (const SDL_Point& at : bar)
            EXPECT_EQ(touched({at}), zeroGame) << "touched on the bar at " << at.x << "," << at.y;
        for (const SDL_Point& at : beside)
            EXPECT_EQ(touched({at, tab}), zeroGame) << "touched beside the tab at " << at.x << "," << at.y;
    });
}

} // namespace
} // namespace station_test
