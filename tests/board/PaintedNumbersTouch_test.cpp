// A touch anywhere on a painted number of the table lands in a bet
// position: the touch areas leave no gap inside a number's cell (a touch
// there would do nothing while the player sees the number under the
// finger). The cells are the pictures' own shapes: the style art paints
// them from the same layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BoardStation.h"

namespace {

struct PaintedTable {
    boardgeo::TBoardStyle style;
    bool doubleZero;
};

std::string PaintedTableName(const ::testing::TestParamInfo<PaintedTable>& info)
{
    return std::string(boardgeo::Screen(info.param.style).folder) + (info.param.doubleZero ? "DoubleZero" : "SingleZero");
}

class PaintedNumbersTouch : public ::testing::TestWithParam<PaintedTable> {};

// Whether a point of the board lies well inside a cell: its neighbours three
// pixels round are inside too (the cell's painted line is left aside).
bool WellInside(const TBoardButton& cell, int x, int y)
{
    for (int dy = -3; dy <= 3; dy += 3)
        for (int dx = -3; dx <= 3; dx += 3)
            if (TBoardButton::wn_PnPoly({x + dx, y + dy}, cell.Edges(), cell.EdgeCount()) == 0)
                return false;
    return true;
}

TEST_P(PaintedNumbersTouch, EveryPointOfANumberLiesInABetPosition)
{
    BoardStation b(GetParam().style, GetParam().doubleZero);
    ASSERT_EQ(b.loadResult, 0);
    const TBoardGraphics& board = *b.board;
    const auto inPosition = [&](int x, int y) {
        for (int gx = 0; gx < TBoardGraphics::W; ++gx)
            for (int gy = 0; gy < TBoardGraphics::H; ++gy)
                if (const THotSpot* spot = board.Spot(false, gx, gy); spot != nullptr && spot->checkHotSpotByXY(x, y))
                    return true;
        return false;
    };
    // The zeros are painted numbers too.
    std::vector<int> numbers = GetParam().doubleZero ? std::vector<int>{0, BDBLZ} : std::vector<int>{0};
    for (int number = 1; number <= 36; ++number)
        numbers.push_back(number);
    int points = 0;
    for (int number : numbers) {
        const TBoardButton* cell = board.Cell(false, number);
        ASSERT_NE(cell, nullptr) << number;
        const SDL_Rect r = cell->GetBoundingBox();
        int gaps = 0;
        SDL_Point first{-1, -1};
        for (int y = r.y + 3; y < r.y + r.h - 3; y += 2)
            for (int x = r.x + 3; x < r.x + r.w - 3; x += 2) {
                if (!WellInside(*cell, x, y))
                    continue;
                ++points;
                if (!inPosition(x, y) && gaps++ == 0)
                    first = SDL_Point{x + TBoardGraphics::pbX, y + TBoardGraphics::pbY};
            }
        EXPECT_EQ(gaps, 0) << "the painted " << boardgeo::CellLabel(number) << " takes no touch at " << gaps << " points, the first at "
                           << first.x << "," << first.y << " on the screen";
    }
    EXPECT_GT(points, 36 * 100);
}

// The zeros' positions reach out over their painted cells, their chips stay
// where the layout puts them (to a pixel).
TEST(PaintedZeros, TheirChipsStayWhereTheLayoutPutsThem)
{
    struct Chip {
        boardgeo::TBoardStyle style;
        bool doubleZero;
        int gy, x, y;   // on the screen
    };
    const Chip chips[] = {{boardgeo::STYLE_KORVA, false, 3, 104, 558},  {boardgeo::STYLE_KORVA, true, 1, 104, 450},
                          {boardgeo::STYLE_KORVA, true, 3, 104, 558},   {boardgeo::STYLE_KORVA, true, 5, 104, 666},
                          {boardgeo::STYLE_NARO2, false, 3, 50, 542},   {boardgeo::STYLE_NARO2, true, 1, 46, 496},
                          {boardgeo::STYLE_NARO2, true, 3, 46, 579},    {boardgeo::STYLE_NARO2, true, 5, 46, 664},
                          {boardgeo::STYLE_TRIVEXA, false, 3, 50, 542}, {boardgeo::STYLE_TRIVEXA, true, 1, 51, 454},
                          {boardgeo::STYLE_TRIVEXA, true, 3, 44, 544},  {boardgeo::STYLE_TRIVEXA, true, 5, 51, 635}};
    for (const Chip& c : chips) {
        BoardStation b(c.style, c.doubleZero);
        ASSERT_EQ(b.loadResult, 0);
        const THotSpot* spot = b.board->Spot(false, 0, c.gy);
        ASSERT_NE(spot, nullptr);
        const std::string name = std::string(boardgeo::Screen(c.style).folder) + (c.doubleZero ? " 00 " : " 0 ") + std::to_string(c.gy);
        EXPECT_NEAR(spot->GetSnapPointX() + TBoardGraphics::pbX, c.x, 1) << name;
        EXPECT_NEAR(spot->GetSnapPointY() + TBoardGraphics::pbY, c.y, 1) << name;
    }
}

// Every style's table, with double zero where the style has one.
std::vector<PaintedTable> PaintedTables()
{
    std::vector<PaintedTable> tables;
    for (boardgeo::TBoardStyle style : {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK, boardgeo::STYLE_FYO,
                                        boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN, boardgeo::STYLE_NARO,
                                        boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA}) {
        tables.push_back({style, false});
        if (boardgeo::Screen(style).doubleZeroTable)
            tables.push_back({style, true});
    }
    return tables;
}

INSTANTIATE_TEST_SUITE_P(Styles, PaintedNumbersTouch, ::testing::ValuesIn(PaintedTables()), PaintedTableName);

} // namespace
