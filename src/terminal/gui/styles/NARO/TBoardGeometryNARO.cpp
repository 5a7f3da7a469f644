#include <algorithm>
#include <cmath>

#include "terminal/gui/comp/TBoardGeometryParts.h"

// The NARO (1024 x 768), NARO2 and TRIVEXA (1280 x 1024) boards. Their
// tables differ in constants only; NARO's double-zero racetrack is the one
// of PERUX, and NARO2's single-zero racetrack that of TRIVEXA.
namespace boardgeo::parts {

namespace {

// The zero game of the NARO2 and TRIVEXA single-zero racetracks: a bar
// under the top row with a tab below its middle, drawn and touched alike
// (the felt beside the tab, under the bar, bets nothing).
const std::vector<TPoint> kZeroGameBar = {{305, 470}, {819, 470}, {819, 514}, {637, 514},
                                          {637, 557}, {505, 557}, {505, 514}, {305, 514}};

const TSectorArea kSectorsSingle[] = {
    {23, BZEROGAME, kZeroGameBar},
    {12, BBIGSERIES, {{231, 504}, {176, 579}, {169, 627}, {264, 627}, {339, 577}, {327, 515}, {250, 490}}},
    {16, BBIGSERIES, {{829, 474}, {1042, 499}, {1053, 555}, {828, 505}}},
    {25, BOPRHELINS, {{1082, 545}, {1035, 584}, {953, 584}, {953, 649}, {1042, 649}, {1100, 673}}},
    {21, BOPRHELINS, {{169, 639}, {191, 722}, {262, 784}, {312, 793}, {312, 749}, {342, 729}, {355, 676}, {230, 660}}},
    {14, BSMALLSERIES, {{324, 793}, {374, 743}, {668, 702}, {760, 702}, {985, 752}, {1065, 676}, {1096, 689}, {983, 793}}},
};

const TSectorArea kSectorsDouble[] = {
    {12, BBIGSERIES, {{216, 505}, {307, 469}, {970, 470}, {1055, 498}, {1030, 535}, {960, 514}, {720, 570}, {576, 570}, {322, 514}, {242, 536}}},
    {21, BOPRHELINS, {{216, 510}, {236, 544}, {310, 628}, {310, 643}, {240, 723}, {185, 722}, {161, 660}, {161, 608}, {183, 546}}},
    {25, BOPRHELINS, {{1062, 510}, {1040, 538}, {967, 624}, {967, 638}, {1038, 723}, {1062, 760}, {1110, 692}, {1120, 620}, {1090, 538}}},
    {14, BSMALLSERIES, {{242, 732}, {572, 704}, {710, 704}, {1033, 732}, {1055, 765}, {977, 797}, {306, 797}, {219, 762}}},
};


// ---- tables ----------------------------------------------------------------------

struct TTableConsts {
    int x0, sx, y0, sy, w, h;
    TZeroRects zeros;
    TOutsideTable outside;
    TZeroSpots zeroSpots;
    TOutsideTable outsideSpots;
};

const TTableConsts kNaro = {
    86, 71, 297, 78, 70, 78,
    {{14, 297, 70, 234}, {14, 297, 70, 117}, {14, 415, 70, 117}},
    {{{85, 534, 283, 66}, {369, 534, 283, 66}, {654, 534, 283, 66}},
     {{85, 602, 140, 66}, {228, 602, 140, 66}, {369, 602, 140, 66},
      {512, 602, 140, 66}, {654, 602, 140, 66}, {796, 602, 140, 66}},
     {{935, 297, 70, 78}, {935, 375, 70, 78}, {935, 455, 70, 78}}},
    {{12, 297, 56, 236}, {{12, 297, 56, 88}, {12, 385, 56, 60}, {12, 445, 56, 88}}},
    {{{85, 534, 283, 66, 141, 30}, {369, 534, 283, 66, 141, 30}, {654, 534, 283, 66, 141, 30}},
     {{85, 602, 140, 66, 70, 30}, {228, 602, 140, 66, 70, 30}, {369, 602, 140, 66, 70, 30},
      {512, 602, 140, 66, 70, 30}, {654, 602, 140, 66, 70, 30}, {796, 602, 140, 66, 70, 30}},
     {{935, 297, 70, 78}, {935, 375, 70, 78}, {935, 455, 70, 78}}}};

const TTableConsts kNaro2 = {
    100, 90, 445, 90, 90, 90,
    {{8, 444, 91, 272}, {8, 444, 91, 136}, {8, 580, 91, 136}},
    {{{99, 724, 359, 91}, {459, 724, 359, 91}, {819, 724, 359, 91}},
     {{100, 816, 180, 93}, {279, 816, 180, 93}, {460, 816, 180, 93},
      {640, 816, 180, 93}, {820, 816, 180, 93}, {1000, 816, 180, 93}},
     {{1180, 444, 92, 91}, {1180, 535, 92, 92}, {1180, 625, 92, 92}}},
    {{13, 379, 64, 330, 37, 163}, {{8, 447, 77, 100}, {8, 550, 77, 59}, {8, 615, 77, 100}}},
    {{{107, 745, 346, 63, 143, 45}, {467, 745, 346, 63, 174, 45}, {827, 745, 346, 63, 204, 45}},
     {{105, 824, 169, 82, 65, 55}, {286, 825, 169, 82, 104, 55}, {465, 825, 169, 82, 65, 55},
      {646, 825, 169, 82, 104, 55}, {826, 825, 169, 82, 65, 55}, {1005, 825, 169, 82, 104, 55}},
     {{1182, 447, 89, 86}, {1182, 537, 89, 86}, {1182, 627, 89, 86}}}};

// TRIVEXA draws odd left of red and even right of black.
const TTableConsts kTrivexa = {
    100, 90, 367, 119, 90, 119,
    {{10, 367, 90, 357}, {10, 367, 90, 177}, {10, 546, 90, 177}},
    {{{100, 723, 360, 94}, {460, 723, 360, 94}, {820, 723, 360, 94}},
     {{100, 817, 180, 94}, {820, 817, 180, 94}, {460, 817, 180, 94},
      {640, 817, 180, 94}, {280, 817, 180, 94}, {1000, 817, 180, 94}},
     {{1180, 367, 90, 119}, {1180, 486, 90, 119}, {1180, 605, 90, 119}}},
    {{13, 379, 64, 330, 37, 163}, {{13, 369, 64, 141, 38, 85}, {13, 510, 64, 70}, {13, 580, 64, 140, 38, 55}}},
    {{{107, 745, 346, 63, 143, 45}, {467, 745, 346, 63, 174, 45}, {827, 745, 346, 63, 204, 45}},
     {{105, 824, 169, 82, 65, 55}, {826, 825, 169, 82, 104, 55}, {465, 825, 169, 82, 65, 55},
      {646, 825, 169, 82, 104, 55}, {286, 825, 169, 82, 65, 55}, {1005, 825, 169, 82, 104, 55}},
     {{1184, 370, 82, 110}, {1184, 490, 82, 110}, {1184, 608, 82, 110}}}};

const TTableConsts& Consts(TBoardStyle style)
{
    return style == STYLE_NARO ? kNaro : (style == STYLE_NARO2 ? kNaro2 : kTrivexa);
}

TScreen ScreenOf(TBoardStyle style)
{
    const TBoardPlacement p = Placement(style);
    return {p.x, p.y};
}

// AddNumbers takes plain functions: one pair per style.
template <TBoardStyle S>
int ColLeft(int col)
{
    return Consts(S).x0 + Consts(S).sx * col - ScreenOf(S).x;
}
template <TBoardStyle S>
int RowTop(int row)
{
    return Consts(S).y0 + Consts(S).sy * (2 - row) - ScreenOf(S).y;
}

// ---- racetracks --------------------------------------------------------------------

// The ends of the NARO2 and TRIVEXA racetracks: ten slices of 18 degrees
// each (right: from the top, left: from the bottom). NARO2's are narrower:
// its keys beside the racetrack (x up to 99 and from 1182) stand clear of
// their cells.
struct TOvalEnds {
    TBend right, left;
};
constexpr TOvalEnds kTrivexaEnds{{967, 634, 258, 267, 154, 163}, {305, 634, 258, 267, 154, 163}};
constexpr TOvalEnds kNaro2Ends{{967, 634, 204, 267, 140, 163}, {305, 634, 204, 267, 140, 163}};

const TOvalEnds& EndsOf(bool trivexa)
{
    return trivexa ? kTrivexaEnds : kNaro2Ends;
}

double SliceFrom(bool right, int i)
{
    return (right ? -90.0 : 90.0) + 18.0 * i;
}

// Within an end a split's area runs this far to both sides of the border
// of its two numbers, and its chip stands on that border as far inside
// the outer edge as on the straights; a number's chip as far from the
// inner edge as there.
constexpr double kSplitHalfDeg = 3.5;
constexpr double kSplitFromOuter = 24, kNumberFromInner = 28;

TPoint Across(const TBend& b, double deg, bool fromOuter, double dist)
{
    const TPoint o = b.At(true, deg), i = b.At(false, deg);
    const double len = std::hypot(i.x - o.x, i.y - o.y), t = std::min(0.5, dist / len);
    const TPoint from = fromOuter ? o : i, to = fromOuter ? i : o;
    return {static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
            static_cast<int>(std::lround(from.y + (to.y - from.y) * t))};
}

const int kTopRowSingle[] = {12, 35, 3, 26, 0, 32, 15, 19, 4};
const int kRightSingle[] = {21, 2, 25, 17, 34, 6, 27, 13, 36, 11};
const int kBottomSingle[] = {30, 8, 23, 10, 5, 24, 16, 33};   // right to left
const int kLeftSingle[] = {1, 20, 14, 31, 9, 22, 18, 29, 7, 28};   // bottom to top
const int kTopRowDouble[] = {23, 35, 14, 2, 0, 28, 9, 26, 30};
const int kRightDouble[] = {11, 7, 20, 32, 17, 5, 22, 34, 15, 3};
const int kBottomDouble[] = {24, 36, 13, 1, DZ, 27, 10, 25, 29};   // right to left
const int kLeftDouble[] = {12, 8, 19, 31, 18, 6, 21, 33, 16, 4};    // bottom to top

// The single-zero captions of the ends (NARO2's points; TRIVEXA's lie
// `shift` away); those of the rows come up to the middle of their cells.
struct TCaptionAt {
    int number, x, y;
};
const TCaptionAt kEndCaptions[] = {
    {21, 985, 473},  {2, 1020, 500}, {25, 1054, 531}, {17, 1077, 565}, {34, 1090, 612}, {6, 1086, 658},
    {27, 1075, 700}, {13, 1048, 738}, {36, 1021, 768}, {11, 980, 797}, {28, 285, 469}, {7, 261, 496},
    {29, 228, 523},  {18, 203, 562}, {22, 189, 609},  {9, 190, 658},  {31, 203, 703},  {14, 222, 737},
    {20, 259, 774},  {1, 290, 802}};

void PlaceCaptions(std::vector<TCellShape>& cells, const TScreen& s, TPoint shift)
{
    for (TCellShape& c : cells) {
        if (c.id < 0 || c.id > 36)
            continue;
        c.captionDy = -27;
        for (const TCaptionAt& e : kEndCaptions)
            if (e.number == c.id) {
                c.captionDy = 0;
                c.captionPlaced = true;
                c.captionX = e.x + shift.x - s.x;
                c.captionY = e.y + shift.y - s.y;
            }
    }
}

// The single-zero bottom row's borders, right to left: eight numbers
// evenly from the right end (x 967) to the left one (305).
int BottomBorderSingle(int j)
{
    return 967 - (662 * j + 4) / 8;
}

// The racetrack cells of TRIVEXA (both wheels) and of NARO2 (single zero).
std::vector<TCellShape> OvalTrack(const TScreen& s, bool dz, bool trivexa)
{
    const TOvalEnds& ends = EndsOf(trivexa);
    std::vector<TCellShape> c;
    c.push_back(Rect(BZT, s.x, s.y, 0, 0));
    c.push_back(Rect(BZB, 0, 0, 0, 0));
    const int* top = dz ? kTopRowDouble : kTopRowSingle;
    const int tops[] = {305, 378, 451, 525, 598, 671, 745, 818, 892};
    for (int i = 0; i < 9; ++i)
        c.push_back(s.Rect(top[i], tops[i], 367, 75, 104));
    for (int i = 0; i < 10; ++i) {
        c.push_back(s.Poly(dz ? kRightDouble[i] : kRightSingle[i], ends.right.Slice(SliceFrom(true, i), SliceFrom(true, i + 1))));
        c.push_back(s.Poly(dz ? kLeftDouble[i] : kLeftSingle[i], ends.left.Slice(SliceFrom(false, i), SliceFrom(false, i + 1))));
    }
    if (dz) {
        const int lefts[] = {892, 820, 746, 672, 599, 526, 454, 382, 309};
        for (int i = 0; i < 9; ++i)
            // The last one reaches the left end (x 305).
            c.push_back(s.Rect(kBottomDouble[i], lefts[i] - (i == 8 ? 4 : 0), i == 3 || i == 8 ? 798 : 797,
                               i == 8 ? 79 : 75, 104));
        // The small series as drawn; the big series and orphelins as their
        // first bet areas.
        c.push_back(s.Poly(BSMALLSERIES, {{242, 727}, {566, 703}, {717, 703}, {1036, 728}, {1061, 765}, {1026, 785},
                                          {981, 797}, {279, 795}, {263, 790}, {236, 778}, {216, 763}}));
    } else {
        for (int i = 0; i < 8; ++i)
            c.push_back(s.Rect(kBottomSingle[i], BottomBorderSingle(i + 1), 797,
                               BottomBorderSingle(i) - BottomBorderSingle(i + 1), 104));
        c.push_back(s.Poly(BZEROGAME, kZeroGameBar));
    }
    if (!dz)
        PlaceCaptions(c, s, trivexa ? TPoint{-33, -12} : TPoint{0, 0});
    for (const TSectorArea& a : dz ? std::vector<TSectorArea>(std::begin(kSectorsDouble), std::end(kSectorsDouble))
                                   : std::vector<TSectorArea>(std::begin(kSectorsSingle), std::end(kSectorsSingle))) {
        bool have = false;
        for (const TCellShape& cell : c)
            have = have || cell.id == a.button;
        if (!have)
            c.push_back(s.Poly(a.button, a.points));
    }
    return c;
}

TSpotShape Moved(TSpotShape spot, int dx, int dy)
{
    spot.snap = SNAP_MOVE;
    spot.sx = dx;
    spot.sy = dy;
    return spot;
}

// The bet positions of the TRIVEXA racetrack (both wheels) and of NARO2's
// single-zero one. The orphelins areas place straight-ups on (21,10);
// TRIVEXA's other one places splits (25,10), NARO2's (13,10) follows the
// setting, like every other area.
std::vector<TSpotShape> OvalSpots(const TScreen& s, bool dz, bool trivexa)
{
    const int n = betgrid::PocketCount(dz);
    const int* wheel = betgrid::WheelFromZero(dz);
    auto number = [&](int k, const TSpotShape& shape, int dx, int dy) {
        return Moved(NumberSpot(shape, wheel[k % n], dz), dx, dy);
    };
    auto split = [&](int k, const TSpotShape& shape, int dx, int dy) { return Moved(SplitSpot(shape, k % n, dz), dx, dy); };
    std::vector<TSpotShape> out;
    // Top straight: slots hold wheel positions n-4 .. n-1, 0 .. 4; the splits
    // run from the left arc's last one.
    const int slotX[] = {317, 389, 463, 536, 609, 682, 756, 829, 902};
    const int splitX[] = {293, 365, 439, 512, 585, 658, 732, 805, 879, 951};
    for (int i = 0; i < 9; ++i)
        out.push_back(number(n - 4 + i, s.Rect(0, 0, slotX[i], 386, 53, 84, {}), 0, 15));
    for (int i = 0; i < 10; ++i)
        out.push_back(split(n - 5 + i, s.Rect(0, 0, splitX[i], 358, i == 0 ? 23 : 27, 97, {}), 0, -15));
    // The ends, slice by slice: right from wheel position 5, left from the
    // bottom row's last one. A number's area is its slice but for the
    // strips along its borders, which are its splits' (at the straights'
    // ends the straights' split strips).
    const TOvalEnds& ends = EndsOf(trivexa);
    const int bottomCount = dz ? 9 : 8;
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 0;
        const TBend& b = right ? ends.right : ends.left;
        const int first = right ? 5 : 15 + bottomCount;
        for (int i = 0; i < 10; ++i) {
            const double from = SliceFrom(right, i), to = SliceFrom(right, i + 1);
            TSpotShape shape = s.Poly(0, 0, b.Slice(from + kSplitHalfDeg, to - kSplitHalfDeg), {});
            TSpotShape cell = NumberSpot(shape, wheel[(first + i) % n], dz);
            const TPoint chip = Across(b, (from + to) / 2, false, kNumberFromInner);
            s.ChipAt(cell, chip.x, chip.y);
            out.push_back(cell);
            if (i == 9)
                continue;
            TSpotShape pair = SplitSpot(s.Poly(0, 0, b.Slice(to - kSplitHalfDeg, to + kSplitHalfDeg), {}), (first + i) % n, dz);
            const TPoint on = Across(b, to, true, kSplitFromOuter);
            s.ChipAt(pair, on.x, on.y);
            out.push_back(pair);
        }
    }
    // Bottom straight, right to left from wheel position 15.
    if (dz) {
        const TRectS slots[] = {{906, 798, 46, 87, 0, -17}, {834, 798, 46, 84, 0, -15},
                                {761, 798, 46, 84, 0, -15}, {688, 798, 46, 84, 0, -15}, {614, 798, 46, 84, 0, -15},
                                {541, 798, 46, 84, 0, -15}, {468, 798, 46, 84, 0, -15}, {396, 798, 46, 84, 0, -15},
                                {324, 798, 46, 84, 0, -15}};
        for (int i = 0; i < 9; ++i)
            out.push_back(number(15 + i, s.Rect(0, 0, slots[i].x, slots[i].y, slots[i].w, slots[i].h, {}), slots[i].sx, slots[i].sy));
        const int splits[] = {954, 881, 809, 733, 662, 588, 514, 444, 371};
        for (int i = 0; i < 9; ++i)
            out.push_back(split(14 + i, s.Rect(0, 0, splits[i], 813, 23, 97, {}), 0, 15));
        out.push_back(split(23, s.Rect(0, 0, 296, 820, 18, 90, {}), 0, 15));
    } else {
        // Each number between the split strips on its borders, the strips
        // centred on the borders; the chips as on the top row.
        constexpr int kHalf = 12;
        for (int i = 0; i < 8; ++i) {
            const int x0 = BottomBorderSingle(i + 1), x1 = BottomBorderSingle(i);
            TSpotShape cell = NumberSpot(s.Rect(0, 0, x0 + kHalf, 798, x1 - x0 - 2 * kHalf, 103, {}), wheel[15 + i], dz);
            s.ChipAt(cell, (x0 + x1) / 2, 825);
            out.push_back(cell);
        }
        for (int j = 0; j <= 8; ++j) {
            const int x = BottomBorderSingle(j);
            TSpotShape pair = SplitSpot(s.Rect(0, 0, x - kHalf, 798, 2 * kHalf, 103, {}), 14 + j, dz);
            s.ChipAt(pair, x, 876);
            out.push_back(pair);
        }
    }
    for (const TSectorArea& a : dz ? std::vector<TSectorArea>(std::begin(kSectorsDouble), std::end(kSectorsDouble))
                                   : std::vector<TSectorArea>(std::begin(kSectorsSingle), std::end(kSectorsSingle)))
    {
        const int cell = !trivexa && a.gx == 25 ? 13 : a.gx;
        // The cell names the form as the playboard reads it: 19 to 22
        // straight-ups, 24 and 25 splits, every other as set.
        const TSectorForm form =
            cell >= 19 && cell <= 22 ? FORM_PLAIN : (cell == 24 || cell == 25 ? FORM_SPLITS : FORM_SETTING);
        out.push_back(SectorSpot(s.Poly(0, 0, a.points, {}), cell, a.button, form));
    }
    return out;
}

} // namespace

std::vector<TCellShape> NaroTable(TBoardStyle style, bool dz)
{
    const TTableConsts& k = Consts(style);
    const TScreen s = ScreenOf(style);
    switch (style) {
    case STYLE_NARO: return TableCellsOf(s, k.zeros, ColLeft<STYLE_NARO>, RowTop<STYLE_NARO>, k.w, k.h, k.outside, dz);
    case STYLE_NARO2: return TableCellsOf(s, k.zeros, ColLeft<STYLE_NARO2>, RowTop<STYLE_NARO2>, k.w, k.h, k.outside, dz);
    default: return TableCellsOf(s, k.zeros, ColLeft<STYLE_TRIVEXA>, RowTop<STYLE_TRIVEXA>, k.w, k.h, k.outside, dz);
    }
}

std::vector<TSpotShape> NaroTableSpots(TBoardStyle style, bool dz)
{
    const TTableConsts& k = Consts(style);
    const TScreen s = ScreenOf(style);
    int lefts[25], widths[25], tops[7], heights[7];
    for (int gx = 1; gx <= 24; ++gx) {
        if (style == STYLE_NARO) {
            lefts[gx] = 68 + 71 * ((gx - 1) / 2) + 36 * ((gx - 1) % 2);
            widths[gx] = gx % 2 ? 36 : 35;
        } else {
            lefts[gx] = (style == STYLE_NARO2 ? 80 : 77) + 45 * (gx - 1);
            widths[gx] = style == STYLE_NARO2 ? 40 : 42;
        }
        lefts[gx] -= s.x;
    }
    for (int gy = 0; gy <= 6; ++gy) {
        switch (style) {
        case STYLE_NARO: tops[gy] = 279 + 39 * gy + (gy == 0 ? 4 : 0); heights[gy] = 39; break;
        case STYLE_NARO2: tops[gy] = 427 + 44 * gy; heights[gy] = 40; break;
        default: tops[gy] = 341 + 59 * gy + (gy == 0 ? 11 : 0); heights[gy] = 52; break;
        }
        tops[gy] -= s.y;
    }
    std::vector<TSpotShape> out;
    AddTiledInnerGrid(out, lefts, widths, tops, heights, NaroTable(style, dz), dz);
    AddZeroSpots(out, s, k.zeroSpots, dz);
    AddOutsideSpots(out, s, k.outsideSpots, dz);
    return out;
}

std::vector<TCellShape> NaroTrack(TBoardStyle style, bool dz)
{
    const TScreen s = ScreenOf(style);
    if (style == STYLE_NARO && dz) {
        std::vector<TCellShape> c{Rect(BZT, s.x, s.y, 0, 0), Rect(BZB, 0, 0, 0, 0)};
        for (int i = 0; i < kPeruxTrackDoubleCount; ++i)
            c.push_back(s.Poly(kPeruxTrackDouble[i].id, kPeruxTrackDouble[i].points));
        return c;
    }
    if (style == STYLE_NARO)
        return NaroSingleTrack();
    if (style == STYLE_TRIVEXA)
        return OvalTrack(s, dz, true);
    if (style == STYLE_NARO2 && !dz)
        return OvalTrack(s, dz, false);
    return Naro2DoubleTrack();
}

std::vector<TSpotShape> NaroTrackSpots(TBoardStyle style, bool dz)
{
    const TScreen s = ScreenOf(style);
    if (style == STYLE_NARO && dz) {
        std::vector<TSpotShape> out = PentagonRing(s);
        out.push_back(SectorSpot(s.Rect(0, 0, 251, 368, 540, 52, {}), 12, BBIGSERIES));
        out.push_back(SectorSpot(s.Rect(0, 0, 176, 429, 670, 97, {}), 13, BOPRHELINS));
        out.push_back(SectorSpot(s.Rect(0, 0, 239, 536, 519, 57, {}), 14, BSMALLSERIES));
        return out;
    }
    if (style == STYLE_NARO)
        return NaroSingleSpots();
    if (style == STYLE_TRIVEXA)
        return OvalSpots(s, dz, true);
    if (style == STYLE_NARO2 && !dz)
        return OvalSpots(s, dz, false);
    return Naro2DoubleSpots();
}

} // namespace boardgeo::parts
