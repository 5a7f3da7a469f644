// Each style's layout loaded from a test skin whose colours encode the cell
// and its look: bet positions against the bet book, cells against the
// pictures, and the racetrack against the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/BoardStation.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBets.h"

namespace {

struct Layout {
    boardgeo::TBoardStyle style;
    bool doubleZero;
    int tableSpots, trackSpots;
    bool trackSplits = true;   // the racetrack has the wheel's splits
    int tableCells = 0, trackCells = 0;   // 0: not counted
};

std::string StyleName(boardgeo::TBoardStyle style) { return boardgeo::Screen(style).folder; }

std::string Name(const ::testing::TestParamInfo<Layout>& info)
{
    return StyleName(info.param.style) + (info.param.doubleZero ? "DoubleZero" : "SingleZero");
}

// The ids of the cells a bet position lights.
std::set<int> CellIds(const TBoardGraphics& board, const THotSpot* spot, bool track)
{
    std::set<int> ids;
    for (const THotSpotButtonList* n = spot->Buttons(); n != nullptr; n = n->pNext)
        for (int id = 0; id < TBoardGraphics::CELLS; ++id)
            if (board.Cell(track, id) == n->pButton)
                ids.insert(id);
    return ids;
}

class BoardLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(BoardLayoutTest, BetPositionsAgreeWithTheBetBookAndCellsWithThePictures)
{
    const Layout l = GetParam();
    BoardStation b(l.style, l.doubleZero);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    const bool hasTrack = boardgeo::Screen(l.style).track;
    for (bool track : {false, true}) {
        if (track && !hasTrack)
            break;
        board.TrackMode = track;
        int spots = 0;
        for (int x = 0; x < TBoardGraphics::W; ++x)
            for (int y = 0; y < TBoardGraphics::H; ++y) {
                const THotSpot* spot = board.Spot(track, x, y);
                const int type = b.cs.bets->getBetType(x, y);
                // Every position the bet book takes has its bet position in
                // the view that shows it.
                const bool shown = track ? ((y >= 9 && l.trackSplits) || betgrid::Describe(x, y, l.doubleZero).style == BET_PLAIN)
                                         : y <= 8;
                const bool fyoZero = l.style == boardgeo::STYLE_FYO && l.doubleZero && x == 0;
                if (type > 0 && shown && (hasTrack || y <= 8) && !fyoZero) {
                    EXPECT_NE(spot, nullptr) << x << "," << y << (track ? " track" : " table");
                }
                if (spot == nullptr)
                    continue;
                ++spots;
                // The chip's point finds its own position again (a sector
                // area holds no chip: touching it is tested with the bets).
                const bool sector = track && y == 10 && board.TrackSectors[x].bet != 0;
                EXPECT_EQ(sector, !spot->CanBeCurrent()) << x << "," << y;
                const THotSpot* found =
                    board.getHotSpotGuiXY(spot->GetSnapPointX() + TBoardGraphics::pbX,
                                          spot->GetSnapPointY() + TBoardGraphics::pbY);
                if (!sector) {
                    EXPECT_EQ(found, type > 0 ? spot : nullptr) << x << "," << y << (track ? " track" : " table");
                }
                // It lights the numbers the bet book pays.
                std::set<int> numbers;
                for (int id : CellIds(board, spot, track))
                    if (id <= BDBLZ)
                        numbers.insert(id);
                if (!(l.style == boardgeo::STYLE_FYO && l.doubleZero)) {
                    EXPECT_EQ(numbers, betgrid::Describe(x, y, l.doubleZero).numbers) << x << "," << y;
                }
            }
        EXPECT_EQ(spots, track ? l.trackSpots : l.tableSpots);
        int cells = 0;
        for (int id = 0; id < TBoardGraphics::CELLS; ++id)
            cells += board.Cell(track, id) != nullptr;
        if ((track ? l.trackCells : l.tableCells) != 0) {
            EXPECT_EQ(cells, track ? l.trackCells : l.tableCells);
        }
        // Each cell shows its own part of the picture.
        if (track) {
            board.TrackMode = false;
            b.ShowView(true);
        }
        b.Frame();
        for (int id = 0; id < TBoardGraphics::CELLS; ++id) {
            const TBoardButton* cell = board.Cell(track, id);
            if (cell == nullptr || cell->GetBoundingBox().w == 0)
                continue;
            const SDL_Point p = b.Inside(cell);
            int seen = -1, look = -1;
            EXPECT_TRUE(BoardStation::ReadSkin(b.Pixel(p.x, p.y), seen, look)) << id;
            EXPECT_EQ(seen, id);
            EXPECT_EQ(look, 0) << id;
        }
    }
}

TEST_P(BoardLayoutTest, TheCellsLitAtAWinAreThoseItPays)
{
    const Layout l = GetParam();
    BoardStation b(l.style, l.doubleZero);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    for (int n : {0, 17, 36, 2, l.doubleZero ? BDBLZ : 13}) {
        board.clearButtons();
        board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(n)), nullptr);
        b.Frame();
        for (int x = 0; x < TBoardGraphics::W; ++x)
            for (int y = 0; y <= 8; ++y) {
                const THotSpot* spot = board.Spot(false, x, y);
                if (spot == nullptr)
                    continue;
                const bool pays = betgrid::Describe(x, y, l.doubleZero).numbers.count(n) > 0;
                for (int id : CellIds(board, spot, false)) {
                    // Number cells light for their own number only; an
                    // outside cell when its bet pays.
                    const bool lit = id <= BDBLZ ? id == n : pays;
                    const TBoardButton* cell = board.Cell(false, id);
                    EXPECT_EQ(cell->GetDrawState() == TBoardButton::dsWon, lit) << "win " << n << " cell " << id;
                    const SDL_Point p = b.Inside(cell);
                    int seen = -1, look = -1;
                    ASSERT_TRUE(BoardStation::ReadSkin(b.Pixel(p.x, p.y), seen, look));
                    EXPECT_EQ(look, lit ? 2 : 0) << "win " << n << " cell " << id;
                }
            }
    }
}

// Walking the racetrack's number cells clockwise round the ring's middle,
// as the player sees them, meets the pockets in the wheel's order.
TEST_P(BoardLayoutTest, TheRacetrackWalksTheWheel)
{
    const Layout l = GetParam();
    if (!boardgeo::Screen(l.style).track)
        GTEST_SKIP() << "no racetrack";
    BoardStation b(l.style, l.doubleZero);
    ASSERT_EQ(b.loadResult, 0);
    std::vector<std::pair<int, SDL_Point>> cells;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (int n = 0; n <= BDBLZ; ++n)
        if (const TBoardButton* cell = b.board->Cell(true, n)) {
            const SDL_Point p = b.Inside(cell);
            cells.push_back({n, p});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    ASSERT_EQ(static_cast<int>(cells.size()), betgrid::PocketCount(l.doubleZero));
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // Screen y grows downwards, so a growing angle turns clockwise.
    auto angle = [&](const SDL_Point& p) { return std::atan2(p.y - cy, p.x - cx); };
    std::sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return angle(a.second) < angle(b.second); });
    const auto zero = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.first == 0; });
    std::rotate(cells.begin(), zero, cells.end());
    for (int k = 0; k < betgrid::PocketCount(l.doubleZero); ++k)
        EXPECT_EQ(cells[static_cast<size_t>(k)].first, betgrid::WheelFromZero(l.doubleZero)[k]) << "pocket " << k;
}

INSTANTIATE_TEST_SUITE_P(Styles, BoardLayoutTest,
                         ::testing::Values(Layout{boardgeo::STYLE_KORVA, false, 181, 74},
                                           Layout{boardgeo::STYLE_KORVA, true, 183, 76},
                                           Layout{boardgeo::STYLE_ZELK, false, 181, 0},
                                           Layout{boardgeo::STYLE_ZELK, true, 183, 0},
                                           Layout{boardgeo::STYLE_FYO, false, 181, 0},
                                           Layout{boardgeo::STYLE_FYO, true, 180, 0},
                                           Layout{boardgeo::STYLE_PERUX, false, 181, 84, true, 51, 43},
                                           Layout{boardgeo::STYLE_PERUX, true, 183, 79, true, 52, 43},
                                           Layout{boardgeo::STYLE_UDN, false, 181, 46, false, 51, 48},
                                           Layout{boardgeo::STYLE_UDN, true, 183, 47, false, 52, 49},
                                           Layout{boardgeo::STYLE_NARO, false, 181, 78, true, 51, 43},
                                           Layout{boardgeo::STYLE_NARO, true, 183, 79, true, 52, 43},
                                           Layout{boardgeo::STYLE_NARO2, false, 181, 80, true, 51, 43},
                                           Layout{boardgeo::STYLE_NARO2, true, 183, 76, true, 52, 43},
                                           Layout{boardgeo::STYLE_TRIVEXA, false, 181, 80, true, 51, 43},
                                           Layout{boardgeo::STYLE_TRIVEXA, true, 183, 80, true, 52, 43}),
                         Name);

TEST(BoardRacetrack, SplitsFollowTheWheelAndCloseTheRing)
{
    for (bool dz : {false, true}) {
        const std::vector<int>& ring = boardgeo::RingOrder(dz);
        ASSERT_EQ(static_cast<int>(ring.size()), betgrid::PocketCount(dz));
        for (int k = 0; k < betgrid::PocketCount(dz); ++k)
            EXPECT_EQ(ring[static_cast<size_t>(k)], betgrid::WheelFromZero(dz)[k]) << k;
    }
    // Row 10 past the ring's last split (the announced-bet cells) has no
    // bet position: a touch there selects nothing.
    for (bool dz : {false, true})
        for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(boardgeo::STYLE_KORVA, dz))
            EXPECT_LT((s.gy - 9) * 26 + s.gx, s.gy >= 9 ? betgrid::PocketCount(dz) : 1000);
}

TEST(BoardKorva, TouchesOnTheEdgesAndGapsOfTheTable)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    auto at = [&](int x, int y) {
        THotSpot* s = board.getHotSpotGuiXY(x, y);
        return s ? std::make_pair(s->HotSpotBetX, s->HotSpotBetY) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(at(254, 383), std::make_pair(-1, -1));   // the switched-off top strip
    EXPECT_EQ(at(254, 420), std::make_pair(2, 1));
    EXPECT_EQ(at(1690, 560), std::make_pair(24, 3));
    EXPECT_EQ(at(152, 500), std::make_pair(0, 3));     // inside the painted 0, short of the zero line
    EXPECT_EQ(at(1731, 450), std::make_pair(-1, -1));  // between grid and columns
    EXPECT_EQ(at(500, 838), std::make_pair(-1, -1));   // between dozens and even chances
    EXPECT_EQ(at(800, 900), std::make_pair(15, 7));    // red lies left of black
    // The chip of 3 sits over the middle of its cell; that of 35 too.
    const THotSpot* three = board.Spot(false, 2, 1);
    EXPECT_NEAR(three->GetSnapPointX() + TBoardGraphics::pbX, 190 + 64, 1);
    EXPECT_NEAR(three->GetSnapPointY() + TBoardGraphics::pbY, 397 + 40 + 13, 1);
    const THotSpot* last = board.Spot(false, 24, 3);
    EXPECT_NEAR(last->GetSnapPointX() + TBoardGraphics::pbX, 1633 + 48 - 16, 1);
    // The racetrack: 17 is the table's straight-up; the inside of the oval is nothing.
    board.TrackMode = true;
    const THotSpot* seventeen = board.Spot(true, 12, 3);
    ASSERT_NE(seventeen, nullptr);
    EXPECT_EQ(at(seventeen->GetSnapPointX(), seventeen->GetSnapPointY() + TBoardGraphics::pbY),
              std::make_pair(12, 3));
    EXPECT_EQ(at(960, 672), std::make_pair(-1, -1));
    EXPECT_EQ(at(991, 480), std::make_pair(0, 9));     // 0 / 32
    EXPECT_EQ(at(936, 480), std::make_pair(10, 10));   // 26 / 0 closes the ring
    EXPECT_EQ(board.Spot(true, 11, 10), nullptr);
}

} // namespace

namespace {

// The bets along the table's top edge are off where the style switches them
// off, and stay off when the bet book builds its stakes again.
TEST(BoardTopEdge, SwitchedOffWhereTheStyleDoesAlsoAfterAStakeReload)
{
    struct Case {
        boardgeo::TBoardStyle style;
        bool off;
    };
    for (const Case c : {Case{boardgeo::STYLE_UDN, true}, Case{boardgeo::STYLE_TRIVEXA, true},
                         Case{boardgeo::STYLE_NARO, false}, Case{boardgeo::STYLE_PERUX, false}}) {
        BoardStation b(c.style, false);
        ASSERT_EQ(b.loadResult, 0);
        ASSERT_EQ(b.cs.bets->Load(nullptr), 0);
        for (int x = 1; x <= 24; ++x)
            EXPECT_EQ(b.cs.bets->getBetType(x, 0) < 0, c.off) << StyleName(c.style) << " " << x;
        EXPECT_GT(b.cs.bets->getBetType(4, 1), 0) << StyleName(c.style);
        const THotSpot* spot = b.board->Spot(false, 4, 0);
        ASSERT_NE(spot, nullptr);
        const THotSpot* found = b.board->getHotSpotGuiXY(spot->GetSnapPointX() + TBoardGraphics::pbX,
                                                         spot->GetSnapPointY() + TBoardGraphics::pbY);
        EXPECT_EQ(found == nullptr, c.off) << StyleName(c.style);
    }
}

} // namespace

namespace {

SDL_Point CaptionOf(const TBoardGraphics& board, int id)
{
    const TBoardButton* cell = board.Cell(true, id);
    return cell ? SDL_Point{cell->GetCaptionX(), cell->GetCaptionY()} : SDL_Point{-1, -1};
}

// Where a caption sits without a move: 27 pixels below its cell's middle.
SDL_Point DefaultCaption(const TBoardGraphics& board, int id)
{
    const SDL_Rect b = board.Cell(true, id)->GetBoundingBox();
    return {b.x + b.w / 2, b.y + b.h / 2 + 27};
}

TEST(BoardCaptions, RacetrackCaptionsAreMovedOrPlacedAsTheStyleDraws)
{
    struct Moved {
        boardgeo::TBoardStyle style;
        bool doubleZero;
        int id, dx, dy;
    };
    // Moves from the default; (0, 0) where the style keeps it.
    for (const Moved m : {Moved{boardgeo::STYLE_UDN, true, 0, -21, -2}, Moved{boardgeo::STYLE_UDN, false, 0, -21, -2},
                          Moved{boardgeo::STYLE_UDN, true, BDBLZ, 18, -2}, Moved{boardgeo::STYLE_UDN, false, 8, -6, -19},
                          Moved{boardgeo::STYLE_UDN, true, 30, 0, -16}, Moved{boardgeo::STYLE_PERUX, false, 17, 0, 0},
                          Moved{boardgeo::STYLE_NARO, true, 17, 0, 0}, Moved{boardgeo::STYLE_TRIVEXA, true, 0, 0, 0},
                          Moved{boardgeo::STYLE_TRIVEXA, false, 12, 0, -27}, Moved{boardgeo::STYLE_NARO2, false, 33, 0, -27}}) {
        BoardStation b(m.style, m.doubleZero);
        ASSERT_EQ(b.loadResult, 0);
        const SDL_Point d = DefaultCaption(*b.board, m.id), c = CaptionOf(*b.board, m.id);
        EXPECT_EQ(c.x - d.x, m.dx) << StyleName(m.style) << " " << m.id;
        EXPECT_EQ(c.y - d.y, m.dy) << StyleName(m.style) << " " << m.id;
    }
    // Placed at screen points: the captions lie as far apart as the points
    // (NARO2's double-zero plates follow their pockets: read on the running
    // station by the NARO2 plates test).
    struct Placed {
        boardgeo::TBoardStyle style;
        bool doubleZero;
        int a, b;
        SDL_Point apart;
    };
    for (const Placed p : {Placed{boardgeo::STYLE_NARO2, false, 21, 1, {985 - 290, 473 - 802}},
                           Placed{boardgeo::STYLE_TRIVEXA, false, 21, 1, {952 - 257, 461 - 790}}}) {
        BoardStation b(p.style, p.doubleZero);
        ASSERT_EQ(b.loadResult, 0);
        const SDL_Point ca = CaptionOf(*b.board, p.a), cb = CaptionOf(*b.board, p.b);
        EXPECT_EQ(ca.x - cb.x, p.apart.x) << StyleName(p.style);
        EXPECT_EQ(ca.y - cb.y, p.apart.y) << StyleName(p.style);
    }
    // TRIVEXA's single-zero end captions lie (-33, -12) from NARO2's.
    SDL_Point n{}, t{};
    {
        BoardStation naro2(boardgeo::STYLE_NARO2, false);
        n = CaptionOf(*naro2.board, 21);
    }
    {
        BoardStation trivexa(boardgeo::STYLE_TRIVEXA, false);
        t = CaptionOf(*trivexa.board, 21);
    }
    EXPECT_EQ(t.x - n.x, -33);
    EXPECT_EQ(t.y - n.y, -12);
}

} // namespace
