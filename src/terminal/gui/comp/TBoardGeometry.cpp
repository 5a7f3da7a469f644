/*
 * Turns fixed pixel tables into two lists for each board style: the cells that are painted, and
 * the spots that take a touch, each with its grid position, the cells it lights and the rule for
 * placing its chip. Coordinates count from the board's corner, which Placement gives in screen
 * pixels. TableSpots builds a style's spots and then stretches the zero column against the cells
 * from TableCells, so both lists must describe the same layout and the same zero variant. The
 * track functions do the same job for the ring, where shapes are polygons.
 */
#include "TBoardGeometry.h"

#include <algorithm>
#include <cmath>

#include "TBoardGeometryParts.h"

namespace boardgeo {

namespace parts {

// The polygon stays empty, and that is how the rest of the code tells a rectangle from a ring
// shape: TileZeroSpots skips cells that have a polygon, and Outline returns the rectangle's
// corners only when there is none.
TCellShape Rect(int id, int x, int y, int w, int h)
{
    TCellShape c;
    c.id = id;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    return c;
}

// The meaning of sx and sy depends on snap: with SNAP_FROM_ORIGIN they are the chip's distance
// from the spot's x and y, with SNAP_MOVE a shift away from its middle. Code that resizes a spot
// must therefore correct them, as TileZeroSpots does.
TSpotShape Spot(int gx, int gy, int x, int y, int w, int h, std::vector<int> cells, TSnapKind snap, int sx, int sy)
{
    TSpotShape s;
    s.gx = gx;
    s.gy = gy;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.cells = std::move(cells);
    s.snap = snap;
    s.sx = sx;
    s.sy = sy;
    return s;
}

// The numbers a grid position of the inner table or zero line covers, as
// the bet book has them.
std::vector<int> Covered(int gx, int gy, bool doubleZero)
{
    const betgrid::CellInfo info = betgrid::Describe(gx, gy, doubleZero);
    return std::vector<int>(info.numbers.begin(), info.numbers.end());
}

// Used for the outside bets. The bet's own cell comes first, followed by the numbers it covers, so
// touching a dozen lights the dozen field together with its numbers.
std::vector<int> NumbersOf(int gx, int gy, bool doubleZero, int ownCell)
{
    std::vector<int> cells{ownCell};
    for (int n : Covered(gx, gy, doubleZero))
        cells.push_back(n);
    return cells;
}

// The number cells n = 1..36 in table columns and rows.
void AddNumbers(std::vector<TCellShape>& cells, int (*left)(int col), int (*top)(int row), int w, int h)
{
    // Numbers run up each column before moving right: column 0 holds 1, 2, 3 and column 11 ends
    // with 3 * 11 + 2 + 1 = 36. Row 0 is the lowest on the screen, so a `top` function has to
    // return smaller values for higher rows.
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 3; ++row)
            cells.push_back(Rect(3 * col + row + 1, left(col), top(row), w, h));
}

// The inner grid x 1..24, y 0..6 from the columns' and rows' edges; the zero
// line (x 1) lights nothing when `zeroLineDark`.
void AddInnerGrid(std::vector<TSpotShape>& spots, const int* lefts, const int* widths, const int* tops,
                  const int* heights, bool doubleZero, bool zeroLineDark)
{
    // Grid x starts at 1, so the x arrays need 25 entries and entry 0 is not read. The y arrays
    // need 7, used from 0. Each call appends 24 * 7 = 168 spots.
    for (int gx = 1; gx <= 24; ++gx)
        for (int gy = 0; gy <= 6; ++gy) {
            std::vector<int> cells = (gx == 1 && zeroLineDark) ? std::vector<int>() : Covered(gx, gy, doubleZero);
            spots.push_back(Spot(gx, gy, lefts[gx], tops[gy], widths[gx], heights[gy], cells));
        }
}

// Widens the measured strips until they touch, so that no gap is left between positions, and keeps
// the chips of the last column and row where the original strips put them. Both `lefts` and `tops`
// must ascend, because each new size is the distance to the next edge. On FYO, strips 35 high with
// tops 40 apart become 40 high.
void AddTiledInnerGrid(std::vector<TSpotShape>& spots, const int* lefts, const int* widths, const int* tops,
                       const int* heights, const std::vector<TCellShape>& cells, bool doubleZero)
{
    int w[25], h[7];
    // A touch between two positions lands inside a painted number.
    for (int gx = 1; gx < 24; ++gx)
        w[gx] = lefts[gx + 1] - lefts[gx];
    for (int gy = 0; gy < 6; ++gy)
        h[gy] = tops[gy + 1] - tops[gy];
    // The last strip has no successor to reach for, so it grows to the edge of the number cells
    // instead. Starting from its measured end means it can grow but not shrink. On ZELK the
    // numbers end at 932 and the strip at 879 + 35 = 914, so extraX is 18; the bottom strip
    // already passes the numbers, so extraY is 0.
    int right = lefts[24] + widths[24], bottom = tops[6] + heights[6];
    for (const TCellShape& cell : cells)
        if (cell.id >= 1 && cell.id <= 36) {
            right = std::max(right, cell.x + cell.w);
            bottom = std::max(bottom, cell.y + cell.h);
        }
    const int extraX = right - (lefts[24] + widths[24]), extraY = bottom - (tops[6] + heights[6]);
    w[24] = widths[24] + extraX;
    h[6] = heights[6] + extraY;
    // The list may already hold spots of the caller; only those added from here on are shifted.
    const size_t first = spots.size();
    AddInnerGrid(spots, lefts, w, tops, h, doubleZero, false);
    for (size_t i = first; i < spots.size(); ++i) {
        TSpotShape& spot = spots[i];
        // Growing a strip to one side moves its middle by half the growth, and this takes it back.
        // ZELK's 18 extra pixels give -9. An odd growth rounds toward zero: FYO's 17 give -8.
        const int dx = spot.gx == 24 ? -extraX / 2 : 0, dy = spot.gy == 6 ? -extraY / 2 : 0;
        if (dx != 0 || dy != 0) {
            spot.snap = SNAP_MOVE;
            spot.sx = dx;
            spot.sy = dy;
        }
    }
}

// Stretches the rectangular spots of the zero column (grid x 0) until they cover the zero cells,
// meet the zero line and touch each other, while the chips stay in place. FYO's zero spot at (23,
// 48), 43 x 179, becomes (16, 18), 53 x 244. Nothing changes when the layout has no rectangular
// zero cell or no spot in that column.
void TileZeroSpots(std::vector<TSpotShape>& spots, const std::vector<TCellShape>& cells)
{
    // The bounding box of the zero cells, one or two of them. The flag marks the first hit, since
    // 0 is a possible coordinate and can't stand for "not set".
    int left = 0, top = 0, bottom = 0;
    bool zeros = false;
    for (const TCellShape& cell : cells)
        if ((cell.id == B_0 || cell.id == BDBLZ) && cell.polygon.empty() && cell.w > 0) {
            left = zeros ? std::min(left, cell.x) : cell.x;
            top = zeros ? std::min(top, cell.y) : cell.y;
            bottom = zeros ? std::max(bottom, cell.y + cell.h) : cell.y + cell.h;
            zeros = true;
        }
    // The left edge of the zero line, where the stretched spots have to end. If no such spot
    // exists it stays -1, and the max below then keeps the spot's own right edge.
    int lineLeft = -1;
    // These pointers aim into `spots`, so nothing may be added to or removed from that vector
    // until the loop below is done.
    std::vector<TSpotShape*> column;
    for (TSpotShape& spot : spots) {
        if (spot.gx == 1 && spot.polygon.empty())
            lineLeft = lineLeft < 0 ? spot.x : std::min(lineLeft, spot.x);
        if (spot.gx == 0 && spot.polygon.empty())
            column.push_back(&spot);
    }
    if (!zeros || column.empty())
        return;
    // Sorted from top to bottom, so that each spot's successor in the list is its neighbour below.
    std::sort(column.begin(), column.end(), [](const TSpotShape* a, const TSpotShape* b) { return a->y < b->y; });
    for (size_t i = 0; i < column.size(); ++i) {
        TSpotShape& spot = *column[i];
        const int x0 = std::min(spot.x, left), x1 = std::max(spot.x + spot.w, lineLeft);
        // Only the first spot reaches up to the top of the zero cells and only the last one down
        // to their bottom; the others grow down to the next spot. On ZELK with two zeros, the
        // first spot ends at 71 + 82 = 153 and is extended to 155, where the next begins. The next
        // spot's y can be read here because it is not yet changed.
        const int y0 = i == 0 ? std::min(spot.y, top) : spot.y;
        const int y1 = i + 1 < column.size() ? std::max(spot.y + spot.h, column[i + 1]->y)
                                             : std::max(spot.y + spot.h, bottom);
        // The chip where it was: moved back by as much as the middle moved,
        // or placed from the corner that moved.
        if (spot.snap == SNAP_FROM_ORIGIN) {
            // The chip is measured from the corner, so a corner that moves left or up makes the
            // offset larger by the same amount.
            spot.sx += spot.x - x0;
            spot.sy += spot.y - y0;
        } else if (spot.snap == SNAP_CENTROID) {
            // The doubled old middle minus the doubled new middle, halved, is the way back. For
            // FYO's zero, x gives (46 + 43 - 16 - 69) / 2 = 2 and y gives (96 + 179 - 18 - 262) /
            // 2 = -2. This needs the old x, y, w and h, so it has to run before they are
            // overwritten below.
            spot.snap = SNAP_MOVE;
            spot.sx = (2 * spot.x + spot.w - x0 - x1) / 2;
            spot.sy = (2 * spot.y + spot.h - y0 - y1) / 2;
        }
        spot.x = x0;
        spot.w = x1 - x0;
        spot.y = y0;
        spot.h = y1 - y0;
    }
}

} // namespace parts

namespace {

using namespace parts;

// ---- KORVA -----------------------------------------------------------------
constexpr int kKorvaY = 368;

// Columns are 128 pixels apart plus one pixel at columns 2, 4 and 8, which follows the uneven
// raster of the table. Column 4 starts at 190 + 512 + 2 = 704 and column 11 at 190 + 1408 + 3 =
// 1601.
int KorvaColLeft(int col)
{
    const int extra = (col >= 2) + (col >= 4) + (col >= 8);
    return 190 + 128 * col + extra;
}
// Row 0 is the bottom row at 613 - 368 = 245; row 2 is the top one at 27.
int KorvaRowTop(int row) { return 613 - 109 * row - kKorvaY; }

std::vector<TCellShape> KorvaTable(bool dz)
{
    const int Y = kKorvaY;
    std::vector<TCellShape> c;
    // BZT and BZB are listed with no area, so the ids exist in this layout but cover no pixels.
    c.push_back(Rect(BZT, 0, 0, 0, 0));
    if (dz) {
        c.push_back(Rect(B_0, 62, 558 - Y, 123, 156));
        c.push_back(Rect(BDBLZ, 62, 397 - Y, 123, 160));
    } else {
        c.push_back(Rect(B_0, 62, 397 - Y, 123, 321));
    }
    c.push_back(Rect(BZB, 0, 0, 0, 0));
    AddNumbers(c, KorvaColLeft, KorvaRowTop, 128, 109);
    c.push_back(Rect(B1ST12, 190, 731 - Y, 512, 109));
    c.push_back(Rect(B2ND12, 702, 731 - Y, 512, 109));
    c.push_back(Rect(B3RD12, 1215, 731 - Y, 512, 109));
    c.push_back(Rect(B1TO18, 192, 840 - Y, 257, 109));
    c.push_back(Rect(BEVEN, 447, 840 - Y, 257, 109));
    c.push_back(Rect(BRED, 703, 840 - Y, 257, 109));
    c.push_back(Rect(BBLACK, 960, 840 - Y, 257, 109));
    c.push_back(Rect(BOOD, 1216, 840 - Y, 257, 109));
    c.push_back(Rect(B19TO36, 1473, 840 - Y, 257, 109));
    c.push_back(Rect(B12TO1, 1734, 395 - Y, 128, 109));
    c.push_back(Rect(B22TO1, 1734, 504 - Y, 128, 109));
    c.push_back(Rect(B32TO1, 1734, 613 - Y, 128, 109));
    return c;
}

std::vector<TSpotShape> KorvaTableSpots(bool dz)
{
    const int Y = kKorvaY;
    int lefts[25], widths[25], tops[7];
    int x = 158;
    for (int gx = 1; gx <= 24; ++gx) {
        // The three strips of 65 absorb the single pixels that KorvaColLeft adds. The strips run
        // from 158 to 1729, which is also where number column 11 ends (1601 + 128), so any change
        // to one side has to be made on the other too.
        widths[gx] = (gx == 6 || gx == 10 || gx == 19) ? 65 : (gx == 24 ? 96 : 64);
        lefts[gx] = x;
        x += widths[gx];
    }
    const int heights[7] = {27, 81, 54, 55, 54, 55, 54};
    int y = 370 - Y;
    for (int gy = 0; gy <= 6; ++gy) {
        tops[gy] = y;
        y += heights[gy];
    }
    std::vector<TSpotShape> s;
    AddInnerGrid(s, lefts, widths, tops, heights, dz, false);
    // The chip of a straight-up on the top row or in the last column sits
    // over the centre of its number.
    for (TSpotShape& spot : s) {
        const int dy = spot.gy <= 1 ? 13 : 0;
        // The last strip is 1633 to 1729 with its middle at 1681, while the number beneath it has
        // its middle at 1601 + 64 = 1665, hence -16.
        const int dx = spot.gx == 24 ? -16 : 0;
        if (dx != 0 || dy != 0) {
            spot.snap = SNAP_MOVE;
            spot.sx = dx;
            spot.sy = dy;
        }
    }
    if (dz) {
        s.push_back(Spot(0, 1, 62, 397 - Y, 85, 107, {DZ}));
        s.push_back(Spot(0, 3, 62, 504 - Y, 85, 109, {DZ, 0}));
        s.push_back(Spot(0, 5, 62, 613 - Y, 85, 107, {0}));
    } else {
        s.push_back(Spot(0, 3, 62, 397 - Y, 85, 323, {0}));
    }
    // Each dozen starts where the one before ends (190 + 513 = 703), and their top at 750 is where
    // the last inner strip stops, so the areas neither overlap nor leave a gap.
    const int dozenX[] = {190, 703, 1216};
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(kDozens[i].gx, 8, dozenX[i], 750 - Y, 513, 87, NumbersOf(kDozens[i].gx, 8, dz, kDozens[i].cell)));
    // Ordered by screen position to match chanceX, not by grid x: red (15) lies to the left of
    // black (11) here. Grid x belongs to the bet and stays the same in every layout in which the
    // two fields change sides.
    const TOutside chances[] = {{3, 7, B1TO18}, {7, 7, BEVEN}, {15, 7, BRED}, {11, 7, BBLACK}, {19, 7, BOOD}, {23, 7, B19TO36}};
    const int chanceX[] = {190, 447, 703, 960, 1216, 1473};
    for (int i = 0; i < 6; ++i)
        s.push_back(Spot(chances[i].gx, 7, chanceX[i], 840 - Y, 257, 109, NumbersOf(chances[i].gx, 7, dz, chances[i].cell)));
    // The x and y tables are paired with kDozens and kColumns by index, which relies on kDozens
    // running from left to right and kColumns from top to bottom.
    const int columnY[] = {395, 504, 613};
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(25, kColumns[i].gy, 1734, columnY[i] - Y, 128, 109, NumbersOf(25, kColumns[i].gy, dz, kColumns[i].cell)));
    return s;
}

// ---- KORVA racetrack ---------------------------------------------------------
// One ring cell: its number, four vertices (screen), caption offset and chip nudge.
struct TRingCell {
    int number;
    // The corners go inner, outer on the side of the previous cell, then outer, inner on the side
    // of the next one, so that they trace the outline without crossing. RingSpots reads them by
    // position and depends on this order.
    int v[8];
    int capDx, capDy;
    int nudgeX, nudgeY;
};

// The order of the rows is data too: each row's neighbours on the ring are the rows before and
// after it, and the last one joins the first. RingSpots pairs neighbours from it and RingOrder
// hands it out, so rows can't be sorted or moved.
const TRingCell kRingSingle[] = {
    {0, {938, 500, 923, 396, 1003, 396, 988, 500}, 1, -23, 1, 0},
    {32, {988, 500, 1003, 396, 1085, 396, 1038, 500}, -2, -23, -1, 0},
    {15, {1038, 500, 1085, 396, 1174, 396, 1094, 500}, 6, -23, 1, 0},
    {19, {1094, 500, 1174, 396, 1278, 396, 1160, 500}, 9, -23, -2, 0},
    {4, {1160, 500, 1278, 396, 1401, 400, 1241, 500}, 20, -22, 0, 0},
    {21, {1241, 500, 1401, 400, 1512, 432, 1330, 511}, 29, -14, -2, 0},
    {2, {1330, 511, 1514, 432, 1597, 483, 1410, 538}, 38, -8, 0, 1},
    {25, {1410, 538, 1595, 483, 1653, 546, 1473, 578}, 42, -3, 0, 1},
    {17, {1473, 578, 1655, 546, 1688, 616, 1511, 629}, 40, 2, 0, 2},
    {34, {1511, 629, 1686, 616, 1693, 688, 1519, 684}, 38, 2, 0, 1},
    {6, {1519, 684, 1695, 688, 1676, 760, 1497, 737}, 37, 0, 0, 2},
    {27, {1497, 737, 1674, 760, 1629, 828, 1447, 783}, 40, 4, 0, 1},
    {13, {1447, 783, 1629, 828, 1559, 886, 1373, 818}, 40, 10, 0, 3},
    {36, {1373, 818, 1559, 886, 1462, 929, 1288, 838}, 35, 14, 0, 2},
    {11, {1288, 838, 1462, 929, 1342, 950, 1199, 842}, 22, 17, -4, 0},
    {30, {1199, 842, 1342, 950, 1225, 950, 1126, 842}, 12, 22, -3, 0},
    {8, {1126, 842, 1225, 950, 1129, 950, 1065, 842}, 7, 22, -2, 0},
    {23, {1065, 842, 1129, 950, 1044, 950, 1012, 842}, 2, 22, -1, 0},
    {10, {1012, 842, 1044, 950, 963, 950, 963, 842}, -4, 22, 0, 0},
    {5, {963, 842, 963, 950, 880, 950, 913, 842}, 6, 22, 1, 0},
    {24, {913, 842, 880, 950, 795, 950, 859, 842}, 1, 22, 4, 0},
    {16, {859, 842, 795, 950, 698, 950, 798, 842}, -6, 22, 2, 0},
    {33, {798, 842, 698, 949, 582, 947, 725, 842}, -11, 23, 4, 0},
    {1, {725, 842, 582, 947, 463, 928, 636, 838}, -20, 17, 5, 0},
    {20, {636, 838, 461, 928, 368, 886, 551, 818}, -34, 14, 0, 3},
    {14, {551, 818, 366, 886, 296, 827, 477, 783}, -37, 8, 0, 2},
    {31, {477, 783, 294, 827, 250, 759, 426, 737}, -36, 4, 0, 2},
    {9, {426, 737, 252, 759, 232, 688, 404, 684}, -35, 0, 0, 2},
    {22, {404, 684, 232, 688, 239, 615, 412, 628}, -35, 3, 0, 2},
    {18, {412, 628, 239, 615, 272, 545, 450, 577}, -36, 1, 0, 1},
    {29, {450, 577, 272, 545, 331, 482, 514, 537}, -38, -2, 0, 2},
    {7, {514, 537, 331, 482, 416, 431, 594, 511}, -34, -8, 0, 1},
    {28, {594, 511, 416, 431, 524, 400, 685, 500}, -29, -14, 1, 0},
    {12, {685, 500, 524, 400, 648, 396, 766, 500}, -15, -21, 4, 0},
    {35, {766, 500, 648, 396, 753, 396, 832, 500}, -9, -23, 2, 0},
    {3, {832, 500, 753, 396, 842, 396, 887, 500}, -3, -23, 2, 0},
    {26, {887, 500, 842, 396, 923, 396, 938, 500}, 3, -23, 2, 0},
};

// The ring with both zeros has 38 rows instead of 37 and an order of its own, so every shape
// differs from the single-zero ring.
const TRingCell kRingDouble[] = {
    {0, {937, 500, 922, 396, 1000, 396, 986, 500}, 1, -23, 1, 0},
    {28, {986, 500, 1000, 396, 1080, 396, 1036, 500}, 0, -23, 2, 0},
    {9, {1036, 500, 1080, 396, 1166, 396, 1089, 500}, 4, -23, -1, 0},
    {26, {1089, 500, 1166, 396, 1267, 396, 1154, 500}, 12, -23, 1, 0},
    {30, {1154, 500, 1267, 396, 1391, 396, 1232, 500}, 15, -23, -2, 0},
    {11, {1232, 500, 1391, 396, 1494, 425, 1317, 508}, 29, -12, 0, 3},
    {7, {1317, 508, 1494, 425, 1583, 472, 1397, 532}, 36, -8, 0, 1},
    {20, {1397, 532, 1583, 472, 1645, 532, 1463, 570}, 39, -3, 0, 3},
    {32, {1463, 570, 1645, 532, 1682, 600, 1505, 617}, 40, 0, 0, 1},
    {17, {1505, 617, 1684, 600, 1696, 670, 1520, 672}, 38, 4, 0, 3},
    {5, {1520, 672, 1696, 670, 1683, 741, 1506, 722}, 37, -1, 0, 1},
    {22, {1506, 722, 1683, 741, 1647, 808, 1464, 770}, 40, 4, 0, 2},
    {34, {1464, 770, 1647, 808, 1587, 868, 1400, 807}, 40, 6, 0, 1},
    {15, {1400, 807, 1587, 868, 1501, 917, 1319, 832}, 37, 12, 0, 2},
    {3, {1319, 832, 1501, 917, 1393, 945, 1233, 842}, 30, 18, 0, 3},
    {24, {1233, 842, 1393, 945, 1273, 950, 1153, 842}, 14, 21, -5, 0},
    {36, {1153, 842, 1273, 950, 1171, 950, 1091, 842}, 8, 22, -3, 0},
    {13, {1091, 842, 1171, 950, 1084, 950, 1037, 842}, 3, 22, -2, 0},
    {1, {1037, 842, 1084, 950, 1003, 950, 987, 842}, -2, 22, -1, 0},
    {DZ, {987, 842, 1003, 950, 925, 950, 938, 842}, 0, 22, 1, 0},
    {27, {938, 842, 925, 950, 843, 950, 889, 842}, 4, 22, 2, 0},
    {10, {889, 842, 843, 950, 755, 950, 835, 842}, -1, 22, 5, 0},
    {25, {835, 842, 755, 950, 655, 950, 773, 842}, -8, 22, 4, 0},
    {29, {773, 842, 655, 950, 535, 946, 693, 842}, -13, 21, 7, 0},
    {12, {693, 842, 535, 946, 423, 917, 607, 833}, -26, 16, 4, 0},
    {8, {607, 833, 423, 917, 338, 869, 526, 809}, -37, 13, 0, 3},
    {19, {526, 809, 338, 869, 280, 809, 460, 772}, -41, 7, 0, 1},
    {31, {460, 772, 280, 809, 244, 742, 417, 724}, -40, 4, 0, 2},
    {18, {417, 724, 244, 742, 231, 672, 403, 672}, -38, -2, 0, 1},
    {6, {403, 672, 231, 672, 243, 601, 417, 617}, -38, 4, 0, 2},
    {21, {417, 617, 243, 601, 279, 534, 459, 570}, -40, 0, 0, 1},
    {33, {459, 570, 279, 534, 340, 473, 525, 533}, -40, -3, 0, 2},
    {16, {525, 533, 340, 473, 426, 425, 604, 509}, -36, -9, 0, 1},
    {4, {604, 509, 426, 425, 534, 398, 691, 500}, -32, -15, -3, 0},
    {23, {691, 500, 534, 398, 656, 396, 770, 500}, -15, -22, 4, 0},
    {35, {770, 500, 656, 396, 757, 396, 833, 500}, -9, -23, 2, 0},
    {14, {833, 500, 757, 396, 843, 396, 887, 500}, -4, -23, 2, 0},
    {2, {887, 500, 843, 396, 922, 396, 937, 500}, 3, -23, 2, 0},
};

// The middle line of the ring lies at 40 % of its width from the inner edge.
TPoint MiddleOf(int innerX, int innerY, int outerX, int outerY)
{
    // From inner corner (938, 132) to outer corner (923, 28), x is 938 - 6 = 932 and y is 132 -
    // 41.6 = 90.4, rounded to 90. Neighbouring cells that share both corners get the same point,
    // so their spots meet without a gap.
    return {static_cast<int>(std::lround(innerX + 0.4 * (outerX - innerX))),
            static_cast<int>(std::lround(innerY + 0.4 * (outerY - innerY)))};
}

TPoint Mid(TPoint a, TPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The array is taken by reference so that its length N is known at compile time and both ring
// tables can share this code.
template <size_t N>
std::vector<TCellShape> Ring(const TRingCell (&ring)[N])
{
    std::vector<TCellShape> cells;
    cells.push_back(Rect(BZT, 0, 0, 0, 0));
    cells.push_back(Rect(BZB, 0, 0, 0, 0));
    for (const TRingCell& r : ring) {
        TCellShape c;
        c.id = r.number;
        for (int i = 0; i < 4; ++i)
            c.polygon.push_back({r.v[2 * i], r.v[2 * i + 1] - kKorvaY});
        c.captionDx = r.capDx;
        c.captionDy = r.capDy;
        cells.push_back(c);
    }
    return cells;
}

// Divides the ring into two bands. The outer 60 % holds one spot for each number; the inner 40 %
// holds one spot for each pair of neighbours, shifted by half a cell so that it straddles their
// common border. The first loop also collects the points from which the second one builds the
// pairs.
template <size_t N>
std::vector<TSpotShape> RingSpots(const TRingCell (&ring)[N], bool dz)
{
    std::vector<TSpotShape> spots;
    // Per cell: the middle points of its two boundaries, and of its inner
    // edge and middle line.
    std::vector<TPoint> innerMid, middleMid;
    for (const TRingCell& r : ring) {
        const TPoint inPrev{r.v[0], r.v[1] - kKorvaY}, outPrev{r.v[2], r.v[3] - kKorvaY};
        const TPoint outNext{r.v[4], r.v[5] - kKorvaY}, inNext{r.v[6], r.v[7] - kKorvaY};
        const TPoint mPrev = MiddleOf(inPrev.x, inPrev.y, outPrev.x, outPrev.y);
        const TPoint mNext = MiddleOf(inNext.x, inNext.y, outNext.x, outNext.y);
        int gx = 0, gy = 0;
        // A number on the ring gets the grid position of the same number on the table, so touching
        // either one means the same bet.
        betgrid::NumberXY(r.number, dz, gx, gy);
        TSpotShape s;
        s.gx = gx;
        s.gy = gy;
        s.polygon = {mPrev, outPrev, outNext, mNext};
        s.snap = SNAP_MOVE;
        s.sx = r.nudgeX;
        s.sy = r.nudgeY;
        s.cells = {r.number};
        spots.push_back(s);
        innerMid.push_back(Mid(inPrev, inNext));
        middleMid.push_back(Mid(mPrev, mNext));
    }
    const int n = static_cast<int>(N);
    for (int k = 0; k < n; ++k) {
        // The modulo closes the ring: after the last number comes the first, so the single-zero
        // ring ends with the pair 26 and 0.
        const int next = (k + 1) % n;
        TSpotShape s;
        s.gx = betgrid::TrackCellX(k);
        s.gy = betgrid::TrackCellY(k);
        // For 0 and 32 this is (963, 132), (963, 90), (1025, 90), (1013, 132): from the middle of
        // one cell to the middle of the next.
        s.polygon = {innerMid[k], middleMid[k], middleMid[next], innerMid[next]};
        s.cells = {ring[k].number, ring[next].number};
        spots.push_back(s);
    }
    return spots;
}

// ---- ZELK --------------------------------------------------------------------
int ZelkColLeft(int col) { return 92 + 70 * col; }
// Row 0 is the bottom row at 211, row 2 the top one at 71, right below the dozens.
int ZelkRowTop(int row) { return 211 - 70 * row; }

std::vector<TCellShape> ZelkTable(bool dz)
{
    std::vector<TCellShape> c;
    AddNumbers(c, ZelkColLeft, ZelkRowTop, 70, 70);
    if (dz) {
        c.push_back(Rect(B_0, 21, 176, 72, 106));
        c.push_back(Rect(BDBLZ, 21, 70, 72, 106));
    } else {
        c.push_back(Rect(B_0, 21, 70, 72, 212));
    }
    c.push_back(Rect(BZT, 21, 0, 71, 71));
    c.push_back(Rect(BZB, 21, 281, 71, 71));
    for (int i = 0; i < 3; ++i)
        c.push_back(Rect(kDozens[i].cell, 92 + 280 * i, 0, 281, 71));
    for (int i = 0; i < 3; ++i)
        c.push_back(Rect(kColumns[i].cell, 932, 71 + 70 * i, 70, 70));
    const int chances[] = {B1TO18, BEVEN, BRED, BBLACK, BOOD, B19TO36};
    for (int i = 0; i < 6; ++i)
        c.push_back(Rect(chances[i], 92 + 140 * i, 281, 140, 70));
    return c;
}

std::vector<TSpotShape> ZelkTableSpots(bool dz)
{
    int lefts[25], widths[25], tops[7], heights[7];
    for (int gx = 1; gx <= 24; ++gx) {
        lefts[gx] = 74 + 35 * (gx - 1);
        widths[gx] = 35;
    }
    for (int gy = 0; gy <= 6; ++gy) {
        tops[gy] = 53 + 35 * gy;
        heights[gy] = 35;
    }
    std::vector<TSpotShape> s;
    // The cells are built again just to find where the numbers end; the strips then reach x 932,
    // the left edge of the column bets.
    AddTiledInnerGrid(s, lefts, widths, tops, heights, ZelkTable(dz), dz);
    if (dz) {
        s.push_back(Spot(0, 1, 24, 71, 50, 82, {DZ}));
        s.push_back(Spot(0, 3, 24, 155, 50, 42, {DZ, 0}));
        s.push_back(Spot(0, 5, 24, 198, 50, 82, {0}));
    } else {
        s.push_back(Spot(0, 3, 24, 71, 50, 210, {0}));
    }
    // The dozens lie above the numbers on this layout, so their spots stop at 50, just short of
    // the inner grid at 53. The chip sits at half the width, 140, and 28 down.
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(kDozens[i].gx, 8, 92 + 280 * i, 0, 280, 50, NumbersOf(kDozens[i].gx, 8, dz, kDozens[i].cell),
                         SNAP_FROM_ORIGIN, 140, 28));
    struct TChance {
        TOutside bet;
        int x, sx, sy;
    };
    // Red and black share the border at 512, and their chips are pushed away from it: red to 372 +
    // 30 = 402, black to 512 + 110 = 622. The other four stay centred at 70.
    const TChance chances[] = {{{3, 7, B1TO18}, 92, 70, 16},  {{7, 7, BEVEN}, 232, 70, 16},
                               {{11, 7, BBLACK}, 512, 110, 10}, {{15, 7, BRED}, 372, 30, 10},
                               {{19, 7, BOOD}, 652, 70, 16},   {{23, 7, B19TO36}, 792, 70, 16}};
    // The painted fields start at 281, but the inner grid's last strip reaches 298, so these spots
    // begin at 302 to leave that strip to the numbers.
    for (const TChance& c : chances)
        s.push_back(Spot(c.bet.gx, 7, c.x, 302, 140, 50, NumbersOf(c.bet.gx, 7, dz, c.bet.cell), SNAP_FROM_ORIGIN,
                         c.sx, c.sy));
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(25, kColumns[i].gy, 932, 71 + 70 * i, 70, 70, NumbersOf(25, kColumns[i].gy, dz, kColumns[i].cell)));
    return s;
}

// ---- FYO ---------------------------------------------------------------------
int FyoColLeft(int col) { return 87 + 71 * col; }
int FyoRowTop(int row) { return 181 - 81 * row; }

std::vector<TCellShape> FyoTable(bool dz)
{
    std::vector<TCellShape> c;
    AddNumbers(c, FyoColLeft, FyoRowTop, 70, 80);
    // With two zeros no zero cell is added, and TileZeroSpots then has nothing to stretch.
    if (!dz)
        c.push_back(Rect(B_0, 16, 18, 73, 244));
    const int dozenX[] = {89, 372, 655};
    for (int i = 0; i < 3; ++i)
        c.push_back(Rect(kDozens[i].cell, dozenX[i], 262, 281, 78));
    for (int i = 0; i < 3; ++i)
        c.push_back(Rect(kColumns[i].cell, 938, 19 + 81 * i, 69, 79));
    c.push_back(Rect(B1TO18, 88, 352, 140, 79));
    c.push_back(Rect(BEVEN, 230, 352, 141, 79));
    c.push_back(Rect(BRED, 513, 352, 141, 79));
    c.push_back(Rect(BBLACK, 373, 352, 138, 79));
    c.push_back(Rect(BOOD, 656, 352, 138, 79));
    c.push_back(Rect(B19TO36, 796, 352, 140, 79));
    return c;
}

std::vector<TSpotShape> FyoTableSpots(bool dz)
{
    int lefts[25], widths[25], tops[7], heights[7];
    int x = 69;
    for (int gx = 1; gx <= 24; ++gx) {
        // A number column is 71 pixels wide, which two equal strips can't fill, so 35 and 36
        // alternate and every second strip edge keeps step with the columns.
        widths[gx] = gx % 2 ? 35 : 36;
        lefts[gx] = x;
        x += widths[gx];
    }
    for (int gy = 0; gy <= 6; ++gy) {
        tops[gy] = 1 + 40 * gy;
        heights[gy] = 35;
    }
    std::vector<TSpotShape> s;
    // FYO has no double-zero table: its zero line then lights nothing.
    if (dz)
        AddInnerGrid(s, lefts, widths, tops, heights, dz, true);
    else
        AddTiledInnerGrid(s, lefts, widths, tops, heights, FyoTable(dz), dz);
    if (!dz)
        s.push_back(Spot(0, 3, 23, 48, 43, 179, {0}));
    // Here the dozens lie below the numbers. The inner strips end at 241 + 35 = 276 and these
    // spots start at 278.
    const int dozenX[] = {108, 390, 674};
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(kDozens[i].gx, 8, dozenX[i], 278, 244, 59, NumbersOf(kDozens[i].gx, 8, dz, kDozens[i].cell),
                         SNAP_FROM_ORIGIN, 140, 28));
    struct TChance {
        TOutside bet;
        int x;
    };
    // Black is on the left of red on this layout, at 377 against 519, the reverse of KORVA and
    // ZELK. The cells in FyoTable are placed the same way, and both have to change together.
    const TChance chances[] = {{{3, 7, B1TO18}, 93},  {{7, 7, BEVEN}, 236}, {{11, 7, BBLACK}, 377},
                               {{15, 7, BRED}, 519},  {{19, 7, BOOD}, 660}, {{23, 7, B19TO36}, 801}};
    for (const TChance& c : chances)
        s.push_back(Spot(c.bet.gx, 7, c.x, 370, 130, 54, NumbersOf(c.bet.gx, 7, dz, c.bet.cell), SNAP_FROM_ORIGIN, 70, 16));
    for (int i = 0; i < 3; ++i)
        s.push_back(Spot(25, kColumns[i].gy, 949, 20 + 81 * i, 56, 75, NumbersOf(25, kColumns[i].gy, dz, kColumns[i].cell)));
    return s;
}

} // namespace

// The first four numbers are the board's rectangle on the screen. KORVA's starts at kKorvaY, the
// same constant its tables subtract, so moving one without the other would shift cells and
// touches. An unknown style is treated as KORVA, here and in the screen and table functions.
TBoardPlacement Placement(TBoardStyle style)
{
    switch (style) {
    case STYLE_ZELK:
        return {0, 85, 1024, 352, 35, 35, 0xCCCCCC, false, 0, 85, 1024, 352};
    case STYLE_FYO:
        return {0, 25, 1024, 437, 35, 35, 0xFFFFFF, false, 0, 25, 1024, 437};
    case STYLE_PERUX:
        return {0, 176, 1280, 608, 45, 47, 0x000000, false, 0, 176, 1280, 608};
    case STYLE_UDN:
        return {0, 370, 1920, 580, 50, 50, 0x000000, true, 0, 370, 1920, 580};
    case STYLE_NARO:
        return {0, 284, 1024, 391, 35, 35, 0xFFFFFF, false, 0, 284, 1024, 391};
    // The only style whose second rectangle differs from the first: it starts at 419 and is 495
    // high, inside a board that runs from 348 to 1024.
    case STYLE_NARO2:
        return {0, 348, 1280, 1024 - 348, 42, 42, 0x000000, false, 0, 419, 1280, 495};
    case STYLE_TRIVEXA:
        return {0, 348, 1280, 569, 45, 45, 0x000000, true, 0, 348, 1280, 569};
    case STYLE_KORVA:
    default:
        return {0, kKorvaY, 1920, 1080 - kKorvaY, 50, 50, 0x000000, true, 0, kKorvaY, 1920, 1080 - kKorvaY};
    }
}

// The flags have to agree with the layouts: the first is false just for ZELK and FYO, the two
// styles for which the track functions return nothing, and the second is false just for FYO, which
// has no double-zero table.
TStyleScreen Screen(TBoardStyle style)
{
    switch (style) {
    case STYLE_ZELK:
        return {"ZELK", "SKIN1", 1024, 768, false, true};
    case STYLE_FYO:
        return {"FYO", "OEM_SKIN2", 1024, 768, false, false};
    case STYLE_PERUX:
        return {"PERUX", "OEM_SKIN2", 1280, 1024, true, true};
    case STYLE_UDN:
        return {"UDN", "OEM_SKIN1", 1920, 1080, true, true};
    case STYLE_NARO:
        return {"NARO", "OEM_SKIN2", 1024, 768, true, true};
    case STYLE_NARO2:
        return {"NARO2", "OEM_SKIN2", 1280, 1024, true, true};
    case STYLE_TRIVEXA:
        return {"TRIVEXA", "OEM_SKIN1", 1280, 1024, true, true};
    case STYLE_KORVA:
    default:
        return {"KORVA", "OEM_SKIN1", 1920, 1080, true, true};
    }
}

// NARO, NARO2 and TRIVEXA share one builder and pass the style on, so a change there can affect
// all three.
std::vector<TCellShape> TableCells(TBoardStyle style, bool dz)
{
    switch (style) {
    case STYLE_ZELK:
        return ZelkTable(dz);
    case STYLE_FYO:
        return FyoTable(dz);
    case STYLE_PERUX:
        return PeruxTable(dz);
    case STYLE_UDN:
        return UdnTable(dz);
    case STYLE_NARO:
    case STYLE_NARO2:
    case STYLE_TRIVEXA:
        return NaroTable(style, dz);
    case STYLE_KORVA:
    default:
        return KorvaTable(dz);
    }
}

namespace {

std::vector<TSpotShape> StyleTableSpots(TBoardStyle style, bool dz)
{
    switch (style) {
    case STYLE_ZELK:
        return ZelkTableSpots(dz);
    case STYLE_FYO:
        return FyoTableSpots(dz);
    case STYLE_PERUX:
        return PeruxTableSpots(dz);
    case STYLE_UDN:
        return UdnTableSpots(dz);
    case STYLE_NARO:
    case STYLE_NARO2:
    case STYLE_TRIVEXA:
        return NaroTableSpots(style, dz);
    case STYLE_KORVA:
    default:
        return KorvaTableSpots(dz);
    }
}

} // namespace

std::vector<TSpotShape> TableSpots(TBoardStyle style, bool dz)
{
    std::vector<TSpotShape> spots = StyleTableSpots(style, dz);
    // Runs last, because it needs the finished zero line as well as the cells, and both must be
    // built with the same `dz`.
    TileZeroSpots(spots, TableCells(style, dz));
    return spots;
}

// Styles without a ring, and unknown ones, get an empty list here instead of KORVA's, so callers
// must be able to handle no cells at all.
std::vector<TCellShape> TrackCells(TBoardStyle style, bool dz)
{
    switch (style) {
    case STYLE_KORVA:
        return dz ? Ring(kRingDouble) : Ring(kRingSingle);
    case STYLE_PERUX:
        return PeruxTrack(dz);
    case STYLE_UDN:
        return UdnTrack(dz);
    case STYLE_NARO:
    case STYLE_NARO2:
    case STYLE_TRIVEXA:
        return NaroTrack(style, dz);
    default:
        return {};
    }
}

// The ring table and the flag have to match, as the flag decides the grid position of each number.
std::vector<TSpotShape> TrackSpots(TBoardStyle style, bool dz)
{
    switch (style) {
    case STYLE_KORVA:
        return dz ? RingSpots(kRingDouble, true) : RingSpots(kRingSingle, false);
    case STYLE_PERUX:
        return PeruxTrackSpots(dz);
    case STYLE_UDN:
        return UdnTrackSpots(dz);
    case STYLE_NARO:
    case STYLE_NARO2:
    case STYLE_TRIVEXA:
        return NaroTrackSpots(style, dz);
    default:
        return {};
    }
}

// A polygon takes priority over the rectangle. Otherwise the corners go clockwise on the screen
// from the top left, with the right and bottom edges at x + w and y + h.
std::vector<TPoint> Outline(int x, int y, int w, int h, const std::vector<TPoint>& polygon)
{
    if (!polygon.empty())
        return polygon;
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// Read from KORVA's ring tables, the one place here where the order is written down. Each list is
// built on the first call and lives until the program ends, so the reference stays valid and can
// be kept.
const std::vector<int>& RingOrder(bool dz)
{
    static const std::vector<int> single = [] {
        std::vector<int> v;
        for (const TRingCell& r : kRingSingle)
            v.push_back(r.number);
        return v;
    }();
    static const std::vector<int> dbl = [] {
        std::vector<int> v;
        for (const TRingCell& r : kRingDouble)
            v.push_back(r.number);
        return v;
    }();
    return dz ? dbl : single;
}

// Ids without a text of their own, such as BRED and BBLACK, give an empty string, which callers
// have to expect.
std::string CellLabel(int id)
{
    if (id >= 0 && id <= 36)
        return std::to_string(id);
    switch (id) {
    case BDBLZ: return "00";
    case B1ST12: return "1st 12";
    case B2ND12: return "2nd 12";
    case B3RD12: return "3rd 12";
    case B12TO1:
    case B22TO1:
    case B32TO1: return "2 to 1";
    case B1TO18: return "1-18";
    case BEVEN: return "EVEN";
    case BOOD: return "ODD";
    case B19TO36: return "19-36";
    default: return "";
    }
}

} // namespace boardgeo
