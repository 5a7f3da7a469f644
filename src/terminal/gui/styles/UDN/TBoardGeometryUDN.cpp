/*
 * Builds the cells and the bet spots of a betting table and of a racetrack from fixed pixel
 * measurements, with dz choosing the double-zero or the single-zero set. Both track functions walk
 * the same list of cells, and its order, clockwise from the top left, drives the slice counters of
 * the two ends and the column counters of the two rows. A change to that order therefore moves
 * shapes as well as numbers. Nothing is kept between calls, so a caller gets fresh lists each
 * time.
 */
#include "terminal/gui/comp/TBoardGeometryParts.h"

// The UDN board (1920 wide): table and an oval racetrack of numbers with the
// dozens and even chances inside; no splits, no sectors.
namespace boardgeo::parts {

namespace {

// The measurements below are screen positions; the 370 here is the same height that UdnTop and
// UdnTableSpots take off by hand, so these places change together.
const TScreen kScreen{0, 370};

// A racetrack number cell: a rectangle, or a hexagon on the end's arcs
// (bounding box for both, screen pixels).
struct TUdnTrackCell {
    int number;
    bool hexagon;
    int x, y, w, h;
};
struct TCaptionMove {
    int number, dx, dy;
};
// A number position at an end: its outline, the number on the double- and
// the single-zero wheel (-1 where the other wheel has none) and its chip move.
struct TUdnEndSpot {
    std::vector<TPoint> points;
    int doubleNumber, singleNumber;
    int dx, dy;
};

// Clockwise: 12 cells left to right, 7 down the right end, 12 right to left, 7 up the left end, 38
// together. UdnTrack and UdnTrackSpots count along this order, so a misplaced row gets the wrong
// slice or column.
const TUdnTrackCell kUdnTrackDouble[] = {
    {30, false, 347, 383, 99, 109},
    {11, false, 450, 383, 99, 109},
    {7, false, 552, 383, 99, 109},
    {20, false, 654, 383, 99, 109},
    {32, false, 757, 383, 99, 109},
    {17, false, 859, 383, 99, 109},
    {5, false, 961, 383, 99, 109},
    {22, false, 1063, 383, 99, 109},
    {34, false, 1165, 383, 99, 109},
    {15, false, 1268, 383, 99, 109},
    {3, false, 1370, 383, 99, 109},
    {24, false, 1473, 383, 99, 109},
    {36, true, 1574, 381, 122, 129},
    {13, true, 1650, 412, 142, 144},
    {1, true, 1707, 490, 139, 134},
    {BDBLZ, true, 1738, 602, 116, 122},
    {27, true, 1706, 701, 140, 135},
    {10, true, 1648, 769, 142, 145},
    {25, true, 1574, 816, 120, 128},
    {29, false, 1473, 834, 99, 109},
    {12, false, 1370, 834, 99, 109},
    {8, false, 1268, 834, 99, 109},
    {19, false, 1165, 834, 99, 109},
    {31, false, 1064, 834, 99, 109},
    {18, false, 961, 834, 99, 109},
    {6, false, 860, 834, 99, 109},
    {21, false, 757, 834, 99, 109},
    {33, false, 655, 834, 99, 109},
    {16, false, 552, 834, 99, 109},
    {4, false, 450, 834, 99, 109},
    {23, false, 347, 834, 99, 109},
    {35, true, 223, 816, 122, 128},
    {14, true, 125, 769, 144, 144},
    {2, true, 72, 701, 139, 134},
    {0, true, 63, 602, 117, 122},
    {28, true, 72, 489, 140, 135},
    {9, true, 126, 410, 145, 146},
    {26, true, 225, 381, 119, 129},
};

// The same walk with 37 cells: the right end has 6 hexagons here, while the left end keeps 7 as on
// the double-zero wheel.
const TUdnTrackCell kUdnTrackSingle[] = {
    {4, false, 348, 383, 99, 109},
    {21, false, 450, 383, 99, 109},
    {2, false, 552, 383, 99, 109},
    {25, false, 655, 383, 99, 109},
    {17, false, 756, 383, 99, 109},
    {34, false, 859, 383, 99, 109},
    {6, false, 961, 383, 99, 109},
    {27, false, 1063, 383, 99, 109},
    {13, false, 1166, 383, 99, 109},
    {36, false, 1268, 383, 99, 109},
    {11, false, 1370, 383, 99, 109},
    {30, false, 1473, 383, 99, 109},
    {8, true, 1575, 381, 134, 131},
    {23, true, 1654, 417, 161, 155},
    {10, true, 1719, 520, 135, 137},
    {5, true, 1722, 661, 133, 138},
    {24, true, 1660, 746, 156, 157},
    {16, true, 1575, 809, 138, 134},
    {33, false, 1473, 834, 99, 109},
    {1, false, 1370, 834, 99, 109},
    {20, false, 1268, 834, 99, 109},
    {14, false, 1166, 834, 99, 109},
    {31, false, 1064, 834, 99, 109},
    {9, false, 962, 834, 99, 109},
    {22, false, 860, 834, 99, 109},
    {18, false, 757, 834, 99, 109},
    {29, false, 655, 834, 99, 109},
    {7, false, 552, 834, 99, 109},
    {28, false, 450, 834, 99, 109},
    {12, false, 348, 834, 99, 109},
    {35, true, 223, 816, 122, 128},
    {3, true, 125, 769, 144, 144},
    {26, true, 72, 701, 139, 134},
    {0, true, 63, 602, 117, 122},
    {32, true, 72, 489, 140, 135},
    {15, true, 128, 411, 143, 145},
    {19, true, 225, 381, 119, 129},
};

const TCaptionMove kUdnCaptionsDouble[] = {
    {30, 0, -16},
    {11, 0, -16},
    {7, 0, -16},
    {20, 0, -16},
    {32, 0, -16},
    {17, 0, -16},
    {5, 0, -16},
    {22, 0, -16},
    {34, 0, -16},
    {15, 0, -16},
    {3, 0, -16},
    {24, 0, -16},
    {23, 0, 14},
    {4, 0, 14},
    {16, 0, 14},
    {33, 0, 14},
    {21, 0, 14},
    {6, 0, 14},
    {18, 0, 14},
    {31, 0, 14},
    {19, 0, 14},
    {8, 0, 14},
    {12, 0, 14},
    {29, 0, 14},
    {26, 5, -18},
    {9, -5, -10},
    {28, -11, 0},
    {0, -21, -2},
    {2, -12, -2},
    {14, -6, 7},
    {35, 5, 15},
    {36, -8, -16},
    {13, 4, -9},
    {1, 12, 1},
    {BDBLZ, 18, -2},
    {27, 14, -3},
    {10, 5, 8},
    {25, -7, 15},
};

const TCaptionMove kUdnCaptionsSingle[] = {
    {4, 0, -16},
    {21, 0, -16},
    {2, 0, -16},
    {25, 0, -16},
    {17, 0, -16},
    {34, 0, -16},
    {6, 0, -16},
    {27, 0, -16},
    {13, 0, -16},
    {36, 0, -16},
    {11, 0, -16},
    {30, 0, -16},
    {12, 0, 14},
    {28, 0, 14},
    {7, 0, 14},
    {29, 0, 14},
    {18, 0, 14},
    {22, 0, 14},
    {9, 0, 14},
    {31, 0, 14},
    {14, 0, 14},
    {20, 0, 14},
    {1, 0, 14},
    {33, 0, 14},
    {19, 5, -18},
    {15, -5, -10},
    {32, -11, 0},
    {0, -21, -2},
    {26, -12, -2},
    {3, -6, 7},
    {35, 5, 15},
    {8, -6, -19},
    {23, 8, -8},
    {10, 20, 6},
    {5, 20, -9},
    {24, 8, 5},
    {16, -5, 16},
};

// The first seven rows, the left end, serve both wheels: the second is 14 on the double-zero and 3
// on the single-zero wheel. The right end is cut in 7 or 6 parts, so it needs separate rows, with
// -1 for the wheel that skips them.
const TUdnEndSpot kUdnEndSpots[] = {
    {{{252, 925}, {288, 824}, {320, 831}, {320, 943}}, 35, 35, -3, 9},
    {{{146, 857}, {226, 780}, {254, 804}, {199, 900}}, 14, 3, -9, 10},
    {{{80, 748}, {186, 712}, {204, 753}, {111, 815}}, 2, 26, -13, 8},
    {{{68, 628}, {178, 643}, {178, 681}, {68, 697}}, 0, 0, -15, 0},
    {{{112, 505}, {202, 571}, {182, 609}, {80, 572}}, 28, 32, -9, -3},
    {{{143, 468}, {207, 415}, {256, 519}, {224, 545}}, 9, 15, -8, -6},
    {{{245, 403}, {318, 385}, {327, 493}, {287, 503}}, 26, 19, -2, -11},
    {{{1593, 495}, {1593, 383}, {1677, 402}, {1630, 503}}, 36, -1, 3, -8},
    {{{1661, 517}, {1717, 422}, {1775, 469}, {1693, 543}}, 13, -1, 10, -7},
    {{{1716, 574}, {1806, 508}, {1838, 573}, {1732, 607}}, 1, -1, 9, -3},
    {{{1740, 643}, {1851, 630}, {1851, 695}, {1740, 680}}, BDBLZ, -1, 13, 0},
    {{{1732, 715}, {1839, 751}, {1807, 814}, {1718, 748}}, 27, -1, 10, 6},
    {{{1692, 781}, {1772, 858}, {1719, 901}, {1664, 804}}, 10, -1, 8, 10},
    {{{1629, 821}, {1668, 925}, {1594, 941}, {1593, 830}}, 25, -1, 4, 11},
    {{{1592, 493}, {1592, 382}, {1684, 403}, {1641, 504}}, -1, 8, 6, -11},
    {{{1740, 435}, {1676, 527}, {1705, 555}, {1795, 486}}, -1, 23, 9, -7},
    {{{1828, 544}, {1729, 593}, {1742, 637}, {1854, 633}}, -1, 10, 12, -4},
    {{{1730, 728}, {1743, 672}, {1853, 685}, {1828, 782}}, -1, 5, 14, 3},
    {{{1674, 797}, {1712, 759}, {1805, 820}, {1733, 893}}, -1, 24, 12, 9},
    {{{1595, 829}, {1642, 816}, {1692, 916}, {1597, 941}}, -1, 16, 6, 12},
};

// Hexagons whose points are drawn by hand; the others follow the arcs.
const TPolyCell kUdnHexagonsBoth[] = {
    {0, {{72, 602}, {180, 626}, {177, 662}, {180, 697}, {72, 724}, {63, 662}}},
};
const TPolyCell kUdnHexagonsDouble[] = {
    {BDBLZ, {{1738, 626}, {1847, 602}, {1854, 662}, {1847, 724}, {1738, 699}, {1742, 662}}},
    {1, {{1707, 558}, {1793, 490}, {1826, 540}, {1846, 599}, {1737, 624}, {1727, 595}}},
    {36, {{1574, 493}, {1574, 381}, {1639, 389}, {1696, 410}, {1646, 510}, {1615, 499}}},
};
const TPolyCell kUdnHexagonsSingle[] = {
    {10, {{1719, 575}, {1816, 520}, {1847, 590}, {1854, 657}, {1742, 657}, {1737, 619}}},
    {5, {{1742, 661}, {1855, 661}, {1846, 734}, {1818, 799}, {1722, 743}, {1737, 703}}},
};

// The ends' bends round their centres.
constexpr TBend kLeftEnd{345, 662, 280, 280, 168, 168};
// Centre first, then the outer and inner radii: 1574 + 280 = 1854 is about the outermost x of the
// hand-drawn hexagons, and 662 - 168 = 494 is about where the inner edge of 36 starts.
constexpr TBend kRightEnd{1574, 662, 280, 280, 168, 168};

const TOutsideTable kOutside = {
    {{282, 381, 450, 110}, {735, 381, 450, 110}, {1189, 381, 450, 110}},
    {{282, 835, 223, 110}, {507, 835, 223, 110}, {735, 835, 223, 110},
     {962, 835, 223, 110}, {1188, 835, 223, 110}, {1415, 835, 223, 110}},
    {{1642, 496, 110, 110}, {1642, 609, 110, 110}, {1642, 722, 110, 110}}};

// The last two values place the chip within the spot: 225 and 41 are about the middle of 449 by
// 83, while the six lower spots take 30 of 80, above their middle.
const TOutsideTable kOutsideSpots = {
    {{282, 383, 449, 83, 225, 41}, {735, 383, 449, 83, 225, 41}, {1189, 383, 449, 83, 225, 41}},
    {{282, 863, 222, 80, 111, 30}, {508, 863, 222, 80, 111, 30}, {736, 863, 222, 80, 111, 30},
     {962, 863, 222, 80, 111, 30}, {1189, 863, 222, 80, 111, 30}, {1415, 863, 222, 80, 111, 30}},
    {{1643, 496, 109, 109}, {1643, 609, 109, 109}, {1643, 722, 109, 109}}};

const TRectS kTrackOutside[] = {{623, 550, 223, 111}, {847, 550, 223, 111}, {1072, 550, 223, 111},
                                {623, 662, 111, 111}, {735, 662, 111, 111}, {847, 662, 111, 111},
                                {959, 662, 111, 111}, {1071, 662, 111, 111}, {1183, 662, 111, 111}};
const TRectS kTrackOutsideSpots[] = {
    {625, 551, 221, 109, 111, 55}, {849, 551, 221, 109, 111, 55}, {1074, 551, 221, 109, 111, 55},
    {625, 663, 109, 109, 55, 55},  {737, 663, 109, 109, 55, 55},  {849, 663, 109, 109, 55, 55},
    {961, 663, 109, 109, 55, 55},  {1073, 663, 109, 109, 55, 55}, {1185, 663, 109, 109, 55, 55}};

// Neighbouring columns lie 113 or 114 pixels apart, so one fixed factor would miss some of these
// edges. col must be 0 to 11.
int UdnLeft(int col)
{
    static const int x[12] = {281, 394, 507, 621, 734, 848, 961, 1075, 1188, 1301, 1415, 1528};
    return x[col];
}
// Row 0 is the lowest on the screen: it gives 721 - 370 = 351, while row 2 gives 721 - 226 - 370 =
// 125.
int UdnTop(int row) { return 721 - 113 * row - 370; }

// N comes from the list itself, so lists of different lengths share one search. nullptr means the
// number has no hand-drawn outline and follows the arc.
template <size_t N>
const TPolyCell* Find(const TPolyCell (&list)[N], int id)
{
    for (const TPolyCell& c : list)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

std::vector<TCellShape> UdnTable(bool dz)
{
    // The first of the three zero rectangles is as tall as the other two with their gap: 495 + 336
    // = 831 = 665 + 166.
    return TableCellsOf(kScreen, {{167, 495, 111, 336}, {167, 495, 111, 166}, {167, 665, 111, 166}}, UdnLeft, UdnTop, 111,
                        111, kOutside, dz);
}

std::vector<TSpotShape> UdnTableSpots(bool dz)
{
    // Odd gx and even gy lie on the edges of the number cells, even gx and odd gy over their
    // middles. gx counts from 1, so entry 0 of lefts and widths stays unset.
    int lefts[25], widths[25], tops[7], heights[7];
    int x = 261;
    // gx 1 is 40 wide at 261, so its middle is 281, the left edge of column 0; gx 2 is 61 wide at
    // 307, over the middle of that column. A pair with its gaps takes 40 + 6 + 61 + 6 = 113
    // pixels.
    for (int gx = 1; gx <= 24; ++gx) {
        // The columns are a little wider apart than 113, and six extra pixels make up for it: gx
        // 23 is 41 wide at 1508, its middle on column 11's edge at 1528. Without them it would lie
        // 4 pixels too far left.
        const bool wider = gx == 11 || gx == 12 || gx >= 21;
        widths[gx] = (gx % 2 ? 40 : 61) + (wider ? 1 : 0);
        lefts[gx] = x;
        x += widths[gx] + 6;
    }
    // Rows run from the top: gy 0 is 40 high at 105, so its middle is 125, the edge UdnTop(2)
    // gives.
    int y = 475 - 370;
    for (int gy = 0; gy <= 6; ++gy) {
        heights[gy] = gy % 2 ? 61 : 40;
        tops[gy] = y;
        y += heights[gy] + 6;
    }
    std::vector<TSpotShape> s;
    AddTiledInnerGrid(s, lefts, widths, tops, heights, UdnTable(dz), dz);
    // One tall spot for a single zero, three for two zeros; the middle one, from 631 to 695, lies
    // across the gap between the zero cells at 661 to 665.
    AddZeroSpots(s, kScreen,
                 {{167, 495, 84, 335, 52, 163}, {{167, 495, 84, 133, 38, 85}, {167, 631, 84, 64}, {167, 698, 84, 133, 38, 55}}},
                 dz);
    AddOutsideSpots(s, kScreen, kOutsideSpots, dz);
    return s;
}

std::vector<TCellShape> UdnTrack(bool dz)
{
    std::vector<TCellShape> c;
    c.push_back(Rect(BZT, 0, 370, 0, 0));
    c.push_back(Rect(BZB, 0, 0, 0, 0));
    const TUdnTrackCell* track = dz ? kUdnTrackDouble : kUdnTrackSingle;
    const int n = dz ? 38 : 37;
    // The right end's slices from the top, the left end's from the bottom.
    const int rightCount = dz ? 7 : 6;
    // The slices used so far at each end. They move on for hand-drawn hexagons too, which keeps
    // the angles of the cells after them right.
    int right = 0, left = 0;
    for (int i = 0; i < n; ++i) {
        const TUdnTrackCell& t = track[i];
        if (!t.hexagon) {
            c.push_back(kScreen.Rect(t.number, t.x, t.y, t.w, t.h));
            continue;
        }
        const TPolyCell* drawn = Find(kUdnHexagonsBoth, t.number);
        if (drawn == nullptr)
            drawn = dz ? Find(kUdnHexagonsDouble, t.number) : Find(kUdnHexagonsSingle, t.number);
        std::vector<TPoint> points;
        if (drawn != nullptr) {
            points = drawn->points;
        } else if (t.x > 960) {
            // The angle starts at the top, -90, and grows downwards. In 7 parts a step is about
            // 25.7 degrees, so 13, the second cell, runs from about -64.3 to -38.6; in 6 parts 23
            // runs from -60 to -30.
            const double step = 180.0 / rightCount;
            points = kRightEnd.Slice(-90 + right * step, -90 + (right + 1) * step);
        } else {
            // The left end has 7 hexagons on both wheels and climbs from the bottom: 35 takes 90
            // to about 115.7 degrees.
            const double step = 180.0 / 7;
            points = kLeftEnd.Slice(90 + left * step, 90 + (left + 1) * step);
        }
        (t.x > 960 ? right : left)++;
        c.push_back(kScreen.Poly(t.number, points));
    }
    for (int i = 0; i < 9; ++i) {
        const int id = i < 3 ? kDozens[i].cell : kChances[i - 3].cell;
        c.push_back(kScreen.Rect(id, kTrackOutside[i].x, kTrackOutside[i].y, kTrackOutside[i].w, kTrackOutside[i].h));
    }
    // The two arrays differ in length and so in type, which the conditional can't join; vectors
    // give it one type. The loop must follow the cells it changes.
    for (const TCaptionMove& m : dz ? std::vector<TCaptionMove>(std::begin(kUdnCaptionsDouble), std::end(kUdnCaptionsDouble))
                                    : std::vector<TCaptionMove>(std::begin(kUdnCaptionsSingle), std::end(kUdnCaptionsSingle)))
        for (TCellShape& cell : c)
            if (cell.id == m.number) {
                cell.captionDx = m.dx;
                cell.captionDy = m.dy;
            }
    return c;
}

std::vector<TSpotShape> UdnTrackSpots(bool dz)
{
    std::vector<TSpotShape> s;
    const TUdnTrackCell* track = dz ? kUdnTrackDouble : kUdnTrackSingle;
    const int n = dz ? 38 : 37;
    // The straights: the top row's cells left to right, the bottom row's
    // right to left in the track's order.
    static const int columns[12] = {366, 468, 570, 673, 775, 877, 979, 1081, 1184, 1286, 1388, 1491};
    // With twelve rectangles in each row, top runs from 0 to 11 and bottom from 11 to 0, which
    // keeps both inside columns.
    int top = 0, bottom = 11;
    for (int i = 0; i < n; ++i) {
        const TUdnTrackCell& t = track[i];
        if (t.hexagon)
            continue;
        const bool upper = t.y == 383;
        const int col = upper ? top++ : bottom--;
        TSpotShape spot = NumberSpot(kScreen.Rect(0, 0, columns[col], t.y, 65, 109, {}), t.number, dz);
        spot.snap = SNAP_MOVE;
        // The chip moves 15 pixels away from the track's middle, and in the leftmost cell of the
        // lower row one pixel to the left as well.
        spot.sx = !upper && col == 0 ? -1 : 0;
        spot.sy = upper ? -15 : 15;
        s.push_back(spot);
    }
    for (const TUdnEndSpot& e : kUdnEndSpots) {
        const int number = dz ? e.doubleNumber : e.singleNumber;
        // 0 is a real number and passes; -1 is dropped, which leaves 14 end spots on the
        // double-zero track and 13 on the other.
        if (number < 0)
            continue;
        TSpotShape spot = NumberSpot(kScreen.Poly(0, 0, e.points, {}), number, dz);
        spot.snap = SNAP_MOVE;
        spot.sx = e.dx;
        spot.sy = e.dy;
        s.push_back(spot);
    }
    for (int i = 0; i < 9; ++i) {
        const TOutside& o = i < 3 ? kDozens[i] : kChances[i - 3];
        const TRectS& r = kTrackOutsideSpots[i];
        TSpotShape spot = kScreen.Rect(o.gx, o.gy, r.x, r.y, r.w, r.h, NumbersOf(o.gx, o.gy, dz, o.cell));
        // Here sx and sy are a point within the spot, not a shift as with SNAP_MOVE; the win
        // animations of the track tell the number spots by that difference.
        spot.snap = SNAP_FROM_ORIGIN;
        spot.sx = r.sx;
        spot.sy = r.sy;
        s.push_back(spot);
    }
    return s;
}

} // namespace boardgeo::parts
