// The racetracks of NARO2 and TRIVEXA on the whole station: the real
// program with the style's painted pictures, the embedded database and the
// master simulator, worked by touches and read back from the screen. Each
// number of NARO2's racetracks and of TRIVEXA's single-zero one is framed
// once (no line inside its cell but its label), a split's chip stands on
// the border of the two numbers it covers, and
// TRIVEXA's keys over the racetrack carry no line of the table's picture.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/OpenedRound.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/comp/EBoardButtons.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/round/TBetGrid.h"

namespace station_test {
namespace {

class RacetrackCellsScreen : public OpenedRoundFixture {
protected:
    void Use(const char* name, boardgeo::TBoardStyle board, const char* skin, bool (*paint)(const std::string&))
    {
        ASSERT_TRUE(PaintStyle(folder, name, board, skin, paint));
        Setting("TERMINAL_FLAVOUR", name);
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBoardGraphics* Board(StationUnderTest& station)
    {
        return dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
    }

    // To the racetrack by the panel's own button, shown whole.
    static bool ToTrack(StationUnderTest& station)
    {
        const SDL_Point at = Find(station, [&] { return Panel(station)->pBtnTrack; });
        if (at.x < 0)
            return false;
        Touch(at);
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                TBoardGraphics* board = Board(station);
                return board != nullptr && Panel(station)->pBtnBoard->isVisible() &&
                       board->ViewShownAt(SDL_GetTicks()) == TBoardShownView::TRACK;
            });
        });
    }

    // A racetrack number's cell outline on the screen.
    static std::vector<SDL_Point> CellOutline(StationUnderTest& station, int button)
    {
        return OnDraw<std::vector<SDL_Point>>(station, [&] {
            std::vector<SDL_Point> out;
            const TBoardButton* cell = Board(station)->ButtonsTableTrack[button];
            for (int i = 0; cell != nullptr && i < cell->EdgeCount(); ++i)
                out.push_back({cell->Edges()[i].x + TBoardGraphics::pbX, cell->Edges()[i].y + TBoardGraphics::pbY});
            return out;
        });
    }

    // Whether a screen point lies in a cell, as the board's own hit test has it.
    static bool Inside(const std::vector<SDL_Point>& poly, int x, int y)
    {
        std::vector<TBoardButton::TPoint> edges;
        for (const SDL_Point& p : poly)
            edges.push_back({p.x, p.y});
        edges.push_back(edges.front());
        return TBoardButton::wn_PnPoly({x, y}, edges.data(), static_cast<int>(poly.size())) != 0;
    }

    static double DistanceToOutline(const std::vector<SDL_Point>& poly, double x, double y)
    {
        double best = 1e9;
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Point a = poly[i], b = poly[(i + 1) % poly.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
            const double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
        }
        return best;
    }

    static bool Light(Uint32 argb)
    {
        const int r = argb >> 16 & 0xff, g = argb >> 8 & 0xff, b = argb & 0xff;
        return r + g + b > 300 && std::min({r, g, b}) > 90;
    }

    static void Keep(const ScreenPicture& screen, const std::string& name)
    {
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/" + name + ".png").c_str());
    }
};

// A racetrack whose numbers are framed once and whose split chips stand
// on the borders: the style, its wheel and its pictures.
struct FramedTrack {
    const char* name;
    boardgeo::TBoardStyle board;
    const char* skin;
    bool (*paint)(const std::string&);
    bool doubleZero;
};

class FramedRacetrack : public RacetrackCellsScreen, public ::testing::WithParamInterface<FramedTrack> {};

// A racetrack as the player sees it: inside every number's cell, well
// clear of its frame, the light pixels are its label alone (a frame or a
// split's outline across the cell would spread them far); a split touched
// places its chip with its centre on the border of its two numbers, the
// bet on that split.
TEST_P(FramedRacetrack, FramesEachNumberOnceAndPutsASplitsChipOnItsBorder)
{
    const FramedTrack& track = GetParam();
    ASSERT_NO_FATAL_FAILURE(Use(track.name, track.board, track.skin, track.paint));
    Setting("IS_DOUBLE_ZERO", track.doubleZero ? "1" : "0");
    sim.Control("sim.set_double_zero", track.doubleZero ? 1 : 0);
    const int pockets = betgrid::PocketCount(track.doubleZero);
    const int* wheel = betgrid::WheelFromZero(track.doubleZero);
    const std::string picture = std::string(track.name) + (track.doubleZero ? "-00" : "-0");
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        ASSERT_TRUE(ToTrack(station));
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        Keep(screen, picture + "-track-cells");
        for (int k = 0; k < pockets; ++k) {
            const int number = wheel[k];
            const std::vector<SDL_Point> cell = CellOutline(station, number);
            ASSERT_GE(cell.size(), 4u) << number;
            int x0 = screen->w, x1 = 0, y0 = screen->h, y1 = 0;
            for (const SDL_Point& p : cell)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            int left = screen->w, right = -1, top = screen->h, bottom = -1, inside = 0;
            for (int y = std::max(0, y0); y <= std::min(screen->h - 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(screen->w - 1, x1); ++x) {
                    if (!Inside(cell, x, y) || DistanceToOutline(cell, x, y) < 5)
                        continue;
                    ++inside;
                    if (!Light(PictureAt(screen.get(), x, y)))
                        continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            EXPECT_GT(inside, 800) << number;
            EXPECT_GE(right, left) << number << "'s label not seen";
            EXPECT_LE(right - left, 40) << number << ": light from x " << left << " to " << right << " inside its cell";
            EXPECT_LE(bottom - top, 30) << number << ": light from y " << top << " to " << bottom << " inside its cell";
        }

        // Every third split round the wheel, far enough apart that a chip
        // and the current-bet mark around it are all that change near it.
        for (int k = 0; k < pockets; k += 3) {
            const int gx = betgrid::TrackCellX(k), gy = betgrid::TrackCellY(k);
            const int a = wheel[k], b = wheel[(k + 1) % pockets];
            // The middle of the split's touch area, well inside it.
            const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
                const THotSpot* spot = Board(station)->Spot(true, gx, gy);
                if (spot == nullptr)
                    return SDL_Point{-1, -1};
                const SDL_Rect r = spot->GetBounds();
                SDL_Point best{-1, -1};
                double near = 1e9;
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        bool well = true;
                        for (int d = -4; d <= 4 && well; d += 4)
                            well = spot->checkHotSpotByXY(x + d, y) && spot->checkHotSpotByXY(x, y + d);
                        const double dist = std::hypot(x - (r.x + r.w / 2.0), y - (r.y + r.h / 2.0));
                        if (well && dist < near)
                            near = dist, best = {x + TBoardGraphics::pbX, y + TBoardGraphics::pbY};
                    }
                return best;
            });
            ASSERT_GE(at.x, 0) << "no split of " << a << " and " << b;
            ScreenPicture before = Screen(station);
            ASSERT_TRUE(before);
            Touch(at);
            ASSERT_TRUE(WaitLong([&] { return BetOn(station, gx, gy) > 0 && TouchesTaken(station); }))
                << "the touch at " << at.x << "," << at.y << " bet nothing on " << a << "/" << b;
            // The chip shown, the cells no longer lit by the finger: what
            // changed near the touch is one chip with its mark.
            SDL_Rect changed{};
            ScreenPicture after(nullptr, SDL_FreeSurface);
            const bool settled = WaitLong([&] {
                after = Screen(station);
                if (!after)
                    return false;
                int x0 = at.x + 80, x1 = at.x - 80, y0 = at.y + 80, y1 = at.y - 80;
                for (int y = std::max(0, at.y - 80); y < std::min(after->h, at.y + 80); ++y)
                    for (int x = std::max(0, at.x - 80); x < std::min(after->w, at.x + 80); ++x)
                        if (!NearColour(PictureAt(before.get(), x, y), PictureAt(after.get(), x, y), 24))
                            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                changed = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
                return changed.w >= 30 && changed.w <= 60 && changed.h >= 30 && changed.h <= 60;
            });
            ASSERT_TRUE(settled) << a << "/" << b << ": changed " << changed.x << "," << changed.y << " " << changed.w
                                 << "x" << changed.h;
            const double cx = changed.x + changed.w / 2.0, cy = changed.y + changed.h / 2.0;
            const double toA = DistanceToOutline(CellOutline(station, a), cx, cy);
            const double toB = DistanceToOutline(CellOutline(station, b), cx, cy);
            EXPECT_LE(std::max(toA, toB), 4.0) << "the chip of " << a << "/" << b << " at " << cx << "," << cy
                                               << " stands " << toA << " from " << a << "'s frame and " << toB
                                               << " from " << b << "'s";
        }
        Keep(Screen(station), picture + "-track-splits");
    });
    EXPECT_TRUE(invariant->Holds());
}

// NARO2's station plays the wheel with 00 only; its single-zero racetrack
// shares the geometry of TRIVEXA's, played on both wheels.
const FramedTrack kFramedTracks[] = {
    {"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel, true},
    {"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel, false},
    {"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel, true},
};

INSTANTIATE_TEST_SUITE_P(Styles, FramedRacetrack, ::testing::ValuesIn(kFramedTracks),
                         [](const ::testing::TestParamInfo<FramedTrack>& info) {
                             return std::string(info.param.name) + (info.param.doubleZero ? "DoubleZero" : "SingleZero");
                         });

// TRIVEXA's undo and clear keys stay over the racetrack with their faces
// cut from the table's pictures: no column of either key is a light line
// (the table's edge) on the racetrack's felt; their captions are shorter
// than half the key.
TEST_F(RacetrackCellsScreen, TrivexaKeysOverTheRacetrackCarryNoLineOfTheTable)
{
    ASSERT_NO_FATAL_FAILURE(Use("TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel));
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        ASSERT_TRUE(ToTrack(station));
        auto* panel = dynamic_cast<TBottomPanelTRIVEXA*>(Panel(station));
        ASSERT_NE(panel, nullptr);
        const std::vector<std::pair<const char*, const gcn::Widget*>> keys = {{"undo", panel->pBtnUndo},
                                                                              {"clear", panel->pBtnClear}};
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        Keep(screen, "TRIVEXA-track-keys");
        for (const auto& [name, key] : keys) {
            ASSERT_NE(key, nullptr) << name;
            const SDL_Rect r = OnDraw<SDL_Rect>(station, [&] {
                int x = 0, y = 0;
                key->getAbsolutePosition(x, y);
                return key->isVisible() ? SDL_Rect{x, y, key->getWidth(), key->getHeight()} : SDL_Rect{};
            });
            ASSERT_GT(r.w, 0) << name << " not shown over the racetrack";
            for (int x = r.x; x < r.x + r.w; ++x) {
                int light = 0;
                for (int y = r.y; y < r.y + r.h; ++y)
                    light += Light(PictureAt(screen.get(), x, y)) ? 1 : 0;
                EXPECT_LT(light * 2, r.h) << name << ": a light line at x " << x << " (" << light << " of " << r.h
                                          << " pixels)";
            }
        }
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant->Holds());
}

} // namespace
} // namespace station_test
