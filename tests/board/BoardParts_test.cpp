// The board's parts on their own: the outline test and centroid of cells and
// bet positions, cell states, chip pictures and movement, the lookup's tie
// rule where bet positions overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "TApplication.h"
#include "Ticks.h"
#include "support/GuiTestApplication.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TBoardGraphics.h"

namespace {

using P = TBoardButton::TPoint;

// Half-open edges let neighbouring cells share a border without both claiming it: the 60 pixel
// cell at 100 owns 100 to 159, and 160 belongs to the next one.
TEST(BoardGeometry, RectangleOutlinesOwnTheirLeftAndTopEdgesOnly)
{
    TBoardButton cell(100, 100, 60, 60);
    THotSpot spot(2, 1, 100, 100, 60, 60);
    const std::vector<std::tuple<int, int, bool>> points = {
        {100, 100, true}, {159, 159, true}, {160, 100, false}, {100, 160, false}, {160, 130, false}, {130, 160, false}};
    for (const auto& [x, y, inside] : points) {
        // The cell's outline test and the bet position's own hit test must agree on each point, so
        // a touch and a drawn cell cover the same pixels.
        EXPECT_EQ(TBoardButton::wn_PnPoly({x, y}, cell.Edges(), cell.EdgeCount()) != 0, inside) << x << "," << y;
        EXPECT_EQ(spot.checkHotSpotByXY(x, y), inside ? 1 : 0) << x << "," << y;
    }
    const SDL_Rect b = spot.GetBounds();
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.w, b.h), std::make_tuple(100, 100, 60, 60));
    // The snap point comes out one pixel left of and above the arithmetic centre: 129, where 100 +
    // 60 / 2 would give 130.
    EXPECT_EQ(std::make_pair(spot.GetSnapPointX(), spot.GetSnapPointY()), std::make_pair(129, 129));

    const P r[] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    // The same offset shows without a position: a 10 x 20 rectangle at the origin gives (4, 9),
    // not (5, 10).
    const P c = TBoardButton::compute2DPolygonCentroid(r, 4);
    EXPECT_EQ(std::make_pair(c.x, c.y), std::make_pair(4, 9));
}

// A cut look holds exactly the pixels the outline test finds inside, for
// outlines with slanted, horizontal and crossing edges, partly off the
// picture, into a surface of the same format (copied directly) or another
// (blitted).
TEST(BoardGeometry, APolygonCutHoldsThePixelsTheOutlineTestFindsInside)
{
    const std::vector<std::vector<P>> outlines = {
        {{3, 2}, {40, 2}, {40, 30}, {3, 30}},                            // rectangle
        {{5, 5}, {47, 13}, {11, 39}},                                    // slanted triangle
        {{2, 2}, {40, 2}, {40, 36}, {21, 12}, {2, 36}},                  // concave
        {{2, 2}, {44, 38}, {44, 2}, {2, 38}},                            // bow tie, crossing edges
        {{20, 0}, {31, 38}, {1, 13}, {41, 13}, {9, 38}},                 // star, a centre wound twice
        {{-6, -4}, {30, -4}, {58, 50}, {-6, 30}},                        // partly off the picture
        {{10, 10}, {10, 10}, {30, 10}, {30, 31}, {30, 31}, {10, 31}},    // repeated corners
    };
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 48, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    // Each pixel stores its own y and x, so a cut shifted by even one pixel gives different
    // colours. Full alpha makes a blended blit and a plain copy leave the same colour.
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x)
            static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] = 0xFF000000u | static_cast<Uint32>(y << 8 | x);
    for (const Uint32 dstFormat : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (size_t o = 0; o < outlines.size(); ++o) {
            // The array repeats the first corner at its end, while n counts the corners without
            // that repeat. The last edge therefore runs from closed[n - 1] to closed[n].
            std::vector<P> closed = outlines[o];
            closed.push_back(closed.front());
            const int n = static_cast<int>(outlines[o].size());
            // Starts above any coordinate used here, so the first corner always replaces it.
            int minX = 1 << 20, minY = 1 << 20;
            for (const P& p : outlines[o]) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
            }
            // Large enough that nothing is clipped at the target: for the outline starting at (-6,
            // -4), source pixel (47, 39) lands at (47 + 6 + 2, 39 + 4 + 1) = (55, 44), inside 60 x
            // 50.
            SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, 60, 50, 32, dstFormat);
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 60, 50, 32, dstFormat);
            ASSERT_TRUE(cut != nullptr && expected != nullptr);
            // No source pixel has this colour, since their red is 0 and this red is 0x12. A pixel
            // left out or written by mistake therefore shows up in the comparison.
            SDL_FillRect(cut, nullptr, 0x00123456u);
            SDL_FillRect(expected, nullptr, 0x00123456u);
            // The position is where the top left of the outline's bounding box goes, even when
            // that corner lies off the picture. The size stays 0 and only x and y matter.
            SDL_Rect at{2, 1, 0, 0};
            TBoardButton::PolygonBlit(src, cut, &at, closed.data(), n);
            // What the cut did before: a 1 x 1 blit for each point inside.
            for (int y = -10; y < 60; ++y)
                for (int x = -10; x < 70; ++x)
                    if (TBoardButton::wn_PnPoly({x, y}, closed.data(), n) != 0) {
                        // Moves the point from picture to target coordinates: with minX = -6, x =
                        // 0 goes to 0 + 6 + 2 = 8.
                        SDL_Rect from{x, y, 1, 1}, to{x - minX + 2, y - minY + 1, 1, 1};
                        if (x >= 0 && y >= 0 && x < src->w && y < src->h)
                            SDL_UpperBlit(src, &from, expected, &to);
                    }
            // Counts differing rows, not pixels. Rows are compared one at a time because a
            // surface's pitch may be larger than its width in bytes.
            int differing = 0;
            for (int y = 0; y < cut->h; ++y)
                differing += std::memcmp(static_cast<Uint8*>(cut->pixels) + y * cut->pitch,
                                         static_cast<Uint8*>(expected->pixels) + y * expected->pitch, cut->w * 4) != 0;
            EXPECT_EQ(differing, 0) << "outline " << o << ", format " << SDL_GetPixelFormatName(dstFormat);
            SDL_FreeSurface(cut);
            SDL_FreeSurface(expected);
        }
    SDL_FreeSurface(src);
}

TEST(BoardGeometry, SnapPointsOfABetPosition)
{
    // The chip size is static and outlives this test. Odd and unequal sizes make the halving below
    // visible.
    TBoardChip::chipW = 45;
    TBoardChip::chipH = 47;
    const P poly[] = {{540, 297}, {600, 290}, {610, 340}, {530, 350}};
    THotSpot spot(0, 9, 0, 0, 0, 0, poly, 4);
    // The offset counts from the polygon's first corner, not from its bounding box: 540 + 28 = 568
    // and 297 + 11 = 308, where the box starts at (530, 290).
    spot.SetSnapPoint(28, 11);
    EXPECT_EQ(std::make_pair(spot.GetSnapPointX(), spot.GetSnapPointY()), std::make_pair(568, 308));
    // Takes the chip's top left corner and adds half a chip, rounded down: 100 + 45 / 2 = 122 and
    // 200 + 47 / 2 = 223.
    spot.SetSnapPointAbsolute(100, 200);
    EXPECT_EQ(std::make_pair(spot.GetSnapPointX(), spot.GetSnapPointY()), std::make_pair(122, 223));
    // A polygon reports its bounding box to the slide bet.
    const SDL_Rect b = spot.GetBounds();
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.w, b.h), std::make_tuple(530, 290, 80, 60));
    // A null button is refused with -1 and leaves the list unallocated, so highlighting then finds
    // nothing to do and returns 0.
    EXPECT_EQ(spot.addButton(nullptr), -1);
    EXPECT_EQ(spot.Buttons(), nullptr);
    EXPECT_EQ(spot.setButtonsHighlighted(), 0);
}

TEST(BoardCells, AWonCellKeepsItsWinAgainstHighlightAndMark)
{
    GuiTestApplication app;
    TBoardButton cell(0, 0, 10, 10);
    cell.setWon(false);
    cell.setHigh(false);
    cell.setMarked(false);
    cell.setNotHigh(false);
    EXPECT_EQ(cell.GetDrawState(), TBoardButton::dsWon);
    // Disabling, unlike highlight and mark, does replace the win. Taking the win back afterwards
    // leads to the normal state, not back to disabled, and from there a mark takes effect again.
    cell.setDisabled(false);
    EXPECT_EQ(cell.GetDrawState(), TBoardButton::dsDisabled);
    cell.setNotWon(false);
    EXPECT_EQ(cell.GetDrawState(), TBoardButton::dsNormal);
    cell.setMarked(false);
    EXPECT_EQ(cell.GetDrawState(), TBoardButton::dsMarked);
}

TEST(BoardChips, AnAmountTakesThePictureOfTheLargestValueItReaches)
{
    TBoardChipResource res;
    TBoardChip chip;
    chip.setChipResource(&res);
    struct Case {
        std::vector<int> values;
        int amount, index;
    };
    // A zero entry takes part as the value 0. With 5, 25, 0, 0, 0, 0 the amount 3 reaches only the
    // zeros and takes the first of them, index 2; with no zero in the list nothing is reached and
    // the result is -1.
    const std::vector<Case> cases = {
        {{1, 5, 25, 100, 500, 0}, 4, 0},      {{1, 5, 25, 100, 500, 0}, 5, 1},
        {{1, 5, 25, 100, 500, 0}, 499, 3},    {{1, 5, 25, 100, 500, 0}, 10000, 4},
        {{5, 25, 0, 0, 0, 0}, 3, 2},          {{5, 10, 25, 50, 100, 500}, 3, -1},
        {{5, 10, 25, 50, 100, 500}, 500, 5},
    };
    for (const Case& c : cases) {
        // The chip keeps the pointer it was given above, so refilling the array in place is enough
        // for the next case.
        std::copy(c.values.begin(), c.values.end(), res.ChipValuesCredits);
        EXPECT_EQ(chip.ChipIndex(c.amount), c.index) << c.amount;
    }
}

TEST(BoardChips, AWonChipPulsesOverTwentyEightFramesAndTurns)
{
    GuiTestApplication app;
    TBoardChip chip;
    for (int frame = 1; frame <= 28; ++frame) {
        // Each call is one step; the clock isn't advanced here. The size grows for 14 calls to
        // 1.21 and shrinks for 14 back to 1, while the angle gains 10 degrees a call, 28 * 10 =
        // 280.
        chip.AnimateChip(true, true);
        if (frame == 14) {
            EXPECT_NEAR(chip.getResizeFactor(), 1.21, 1e-9);
        }
    }
    EXPECT_NEAR(chip.getResizeFactor(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(chip.getAngle(), 280);
    // With both flags off, one call drops angle and size to their rest values without easing back.
    chip.AnimateChip(false, false);
    EXPECT_DOUBLE_EQ(chip.getAngle(), 0);
    EXPECT_DOUBLE_EQ(chip.getResizeFactor(), 1.0);
}

TEST(BoardChips, ALetGoChipGlidesHomeFortyPixelsATick)
{
    GuiTestApplication app;
    tavik_sdl2::ManualTicks ticks{1000};
    TBoardChip chip;
    chip.SetSnapPoint(200, 100);
    // A coordinate of -1 means not dragged on that axis, so only x follows the finger here.
    chip.MoveChip(300, -1, false);
    EXPECT_EQ(chip.getDrawX(), 300);
    // With -1 on both axes the chip is let go and starts its way back to the snap point.
    chip.MoveChip(-1, -1, false);
    std::vector<int> xs;
    for (int i = 0; i < 5; ++i) {
        ticks.Advance(51);
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
        xs.push_back(chip.getDrawX());
    }
    // The last step is cut short: from 220 a full 40 would give 180, so the chip stops at 200 and
    // stays there.
    EXPECT_EQ(xs, (std::vector<int>{260, 220, 200, 200, 200}));
    chip.MoveChip(-1, 50, false);
    EXPECT_EQ(std::make_pair(chip.getDrawX(), chip.getDrawY()), std::make_pair(200, 50));
    // Puts the chip home at once, with no tick needed.
    chip.resetBeforeClear();
    EXPECT_EQ(chip.getDrawY(), 100);
}

// The current-bet marker with three frames of its own colours, drawn every
// 16 ms: the frame changes at every seventh draw and cycles; its look asks
// for a frame exactly when a change is due; hidden it draws nothing.
TEST(BoardMarker, ChangesFrameEverySeventhDrawAndAsksForTheFrameWhenDue)
{
    WidgetHarness h(640, 480);
    SDL_Renderer* renderer = h.canvas.renderer;
    TBoardCurrentChip marker(50, 50, 100u);
    const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (uint32_t c : colours) {
        SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 50, 50);
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        marker.addFrame(frame);
    }
    marker.setCurrent(500, 300, 4, 2);
    EXPECT_EQ(marker.getBetX(), 4);
    std::vector<int> shown, asked;
    for (int draw = 0; draw < 16; ++draw) {
        // The look is asked before drawing, because the draw takes the step that is due and
        // restarts the wait.
        uint64_t look = 0;
        if (marker.FoldLook(look))
            asked.push_back(draw);
        h.canvas.Clear(0, 0, 0);
        marker.draw();
        // Drawn centred on the point: its corner at 475, 275.
        EXPECT_EQ(h.Pixel(474, 300), 0u);
        const uint32_t at = h.Pixel(475, 275);
        // A colour that matches no frame gives index 3, which fails the comparison below.
        shown.push_back(static_cast<int>(std::find(colours, colours + 3, at) - colours));
        h.Advance(16);
    }
    // A draw paints the current frame and then steps, so a change shows one draw later. Six draws
    // are 96 ms, short of the 100 ms interval, and seven are 112 ms; steps fall on draws 0, 7 and
    // 14 and show from 1, 8 and 15.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(asked, (std::vector<int>{0, 7, 14}));

    marker.setCurrent(-100, -100, -1, -1);
    EXPECT_EQ(marker.getBetX(), -1);
    uint64_t look = 0;
    // Longer than the frame interval, so a visible marker would ask for a frame now.
    h.Advance(200);
    EXPECT_FALSE(marker.FoldLook(look));
    h.canvas.Clear(0, 0, 0);
    marker.draw();
    SDL_Rect ink;
    EXPECT_FALSE(h.canvas.Ink(0, ink));
    // Without frames there is nothing to draw, which drawCurrent reports as -1 even for a marker
    // with a valid position.
    TBoardCurrentChip empty(50, 50, 100u);
    empty.setCurrent(100, 100, 0, 0);
    EXPECT_EQ(empty.drawCurrent(100, 100), -1);
}

// Two columns whose positions overlap, and two rows of one column.
class OverlapBoard : public TBoardGraphics {
public:
    void Build()
    {
        // The board's place and size are static, so they stay set for boards built later. The
        // offsets differ so that swapped axes would be noticed.
        pbX = 10;
        pbY = 20;
        pbW = 100;
        pbH = 100;
        InitHotSpots();
    }

protected:
    int InitBoardButtons() override { return 0; }
    int InitHotSpots() override
    {
        HotSpotsTable[3][1] = new THotSpot(3, 1, 0, 0, 20, 20);
        HotSpotsTable[5][1] = new THotSpot(5, 1, 10, 0, 20, 20);
        HotSpotsTable[5][2] = new THotSpot(5, 2, 10, 10, 20, 20);
        // Reaches to pixel 109, past the 100 x 100 board, so that a touch exactly on the board's
        // edge at 100 still has a position under it.
        HotSpotsTable[7][9] = new THotSpot(7, 9, 90, 90, 20, 20);
        return 0;
    }
    int InitTrackButtons() override { return 0; }
    int InitTrackHotSpots() override { return 0; }
};

TEST(BoardLookup, TheHighestColumnWinsThenTheLowestRow)
{
    GuiTestApplication app;
    OverlapBoard board;
    board.Build();
    // Takes points relative to the board, adds its offset, and turns a miss into (-1, -1).
    auto at = [&](int x, int y) {
        THotSpot* s = board.getHotSpotGuiXY(x + 10, y + 20);
        return s ? std::make_pair(s->HotSpotBetX, s->HotSpotBetY) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(at(5, 5), std::make_pair(3, 1));
    EXPECT_EQ(at(15, 5), std::make_pair(5, 1));    // columns 3 and 5 overlap
    // The point also lies in column 3, so three positions compete: the column decides first, then
    // the row.
    EXPECT_EQ(at(15, 15), std::make_pair(5, 1));   // rows 1 and 2 overlap
    EXPECT_EQ(at(25, 25), std::make_pair(5, 2));
    EXPECT_EQ(at(100, 100), std::make_pair(7, 9)); // the board's right and bottom edge
    EXPECT_EQ(at(101, 50), std::make_pair(-1, -1));
    // A hardware key never reaches the racetrack rows.
    EXPECT_EQ(board.getHotSpotXY(7, 9), nullptr);
    // This lookup goes by column and row instead of pixels and returns the table's own object.
    EXPECT_EQ(board.getHotSpotXY(3, 1), board.HotSpotsTable[3][1]);
}

} // namespace
