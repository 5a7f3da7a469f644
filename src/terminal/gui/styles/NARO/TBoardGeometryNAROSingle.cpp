/*
 * Builds NARO's single-zero racetrack twice over: NaroSingleTrack gives the cells by pocket
 * number, NaroSingleSpots the bet positions with their chip points. NaroTrack and NaroTrackSpots
 * call them for STYLE_NARO without double zero. Straights come from fixed rectangles, while both
 * functions cut the curved ends from the one table kBends with the same Limits call, so a pocket's
 * border runs through the middle of the split slice beside it. The four sector outlines are shared
 * in the same way. Neither function keeps state between calls.
 */
#include "terminal/gui/comp/TBoardGeometryParts.h"

// NARO's single-zero racetrack (1024 x 768): straights of pockets and splits
// side by side, ends with a straight middle and four bends between them.
// The bends are cut so that each chip point lies in its own slice.
namespace boardgeo::parts {

namespace {

// NaroTrack computes its own ScreenOf but does not pass it on, so a changed Placement does not
// reach this racetrack unless these numbers change too.
const TScreen kScreen{0, 284};

// A position on a straight: rectangle and chip offset from its corner.
struct TStraight {
    // Position on the wheel counted from zero, not the pocket's number. For a split it is the
    // first of the two neighbours: split 0 lies between positions 0 and 1, split 36 between 36 and
    // 0.
    int k;
    TRectS r;
};
// With the pocket items of kBends these cover each wheel position from 0 to 36 once. The chip
// stands near the outer edge: position 0 has it at x 496 + 15 = 511, y 294 + 13 = 307.
const TStraight kNumbers[] = {
    {0, {496, 294, 32, 65, 15, 13}},  {1, {551, 294, 32, 65, 15, 13}},  {2, {606, 294, 32, 65, 15, 13}},
    {3, {663, 294, 32, 65, 15, 13}},  {4, {718, 294, 32, 65, 15, 13}},  {5, {773, 294, 28, 65, 15, 13}},
    {9, {861, 454, 78, 32, 59, 16}},  {10, {861, 506, 78, 32, 59, 16}}, {14, {745, 607, 31, 65, 15, 50}},
    {15, {690, 607, 32, 65, 15, 50}}, {16, {636, 607, 31, 65, 15, 50}}, {17, {580, 607, 32, 65, 15, 50}},
    {18, {525, 607, 32, 65, 15, 50}}, {19, {469, 607, 32, 65, 15, 50}}, {20, {414, 607, 32, 65, 15, 50}},
    {21, {359, 607, 32, 65, 15, 50}}, {22, {303, 607, 32, 65, 15, 50}}, {23, {248, 607, 31, 65, 15, 50}},
    {24, {197, 607, 29, 65, 5, 50}},  {27, {87, 509, 78, 32, 16, 17}},  {28, {87, 453, 78, 33, 16, 17}},
    {32, {220, 294, 29, 65, 15, 13}}, {33, {274, 294, 32, 65, 15, 13}}, {34, {331, 294, 32, 65, 15, 13}},
    {35, {385, 294, 32, 65, 15, 13}}, {36, {441, 294, 31, 65, 15, 13}}};
// These fill the gaps between the number rectangles: split 0 runs from x 528, where number 0 ends,
// to 551, where number 1 begins. Its chip is near the inner edge, at y 294 + 48 = 342, clear of
// the number chips at 307.
const TStraight kSplits[] = {
    {0, {528, 294, 23, 65, 12, 48}},  {1, {583, 294, 23, 65, 12, 48}},  {2, {638, 294, 25, 65, 12, 48}},
    {3, {695, 294, 25, 65, 12, 48}},  {4, {750, 294, 23, 65, 12, 48}},  {8, {861, 432, 78, 22, 21, 11}},
    {9, {861, 486, 78, 20, 21, 10}},  {10, {861, 538, 78, 20, 21, 11}}, {13, {776, 607, 23, 65, 12, 15}},
    {14, {722, 607, 23, 65, 12, 15}}, {15, {667, 607, 23, 65, 12, 15}}, {16, {612, 607, 24, 65, 12, 15}},
    {17, {557, 607, 23, 65, 12, 15}}, {18, {501, 607, 24, 65, 12, 15}}, {19, {446, 607, 23, 65, 12, 15}},
    {20, {391, 607, 23, 65, 12, 15}}, {21, {335, 607, 24, 65, 12, 15}}, {22, {279, 607, 24, 65, 12, 15}},
    {23, {226, 607, 22, 65, 12, 14}}, {26, {87, 541, 78, 19, 55, 10}},  {27, {87, 486, 78, 23, 54, 11}},
    {28, {87, 432, 78, 21, 54, 10}},  {32, {249, 294, 25, 65, 12, 48}}, {33, {306, 294, 25, 65, 12, 48}},
    {34, {363, 294, 25, 65, 12, 48}}, {35, {417, 294, 25, 65, 12, 48}}, {36, {472, 294, 25, 65, 12, 48}}};

// A position in a bend: pocket or split of wheel index k, its chip centre.
struct TBendItem {
    bool split;
    int k;
    TPoint chip;
};
struct TBendPart {
    TBend bend;
    // Degrees, growing clockwise on the screen: -90 is the top, 0 the right, 90 the bottom, 180
    // the left.
    double from, to;
    // In order of angle from `from` to `to`. Item i owns the slice between limits i and i + 1, and
    // the pocket table in NaroSingleTrack refers to these indices, so inserting or moving an item
    // means renumbering there.
    std::vector<TBendItem> items;
};
// Each bend is a centre, the outer radii and the inner radii, chosen to meet the straights. In the
// first, 432 - 138 = 294 and 432 - 73 = 359 are the top row's edges, and 801 + 60 = 861 and 801 +
// 138 = 939 those of the right side.
const TBendPart kBends[] = {
    {{801, 432, 138, 138, 60, 73}, -90, 0,
     {{true, 5, {808, 342}}, {false, 6, {852, 311}}, {true, 6, {858, 357}}, {false, 7, {905, 348}},
      {true, 7, {879, 396}}, {false, 8, {920, 412}}}},
    {{799, 558, 140, 114, 62, 49}, 0, 90,
     {{false, 11, {918, 585}}, {true, 11, {868, 590}}, {false, 12, {881, 639}}, {true, 12, {834, 616}},
      {false, 13, {818, 656}}}},
    {{197, 560, 110, 112, 32, 47}, 90, 180,
     {{true, 24, {191, 617}}, {false, 25, {141, 638}}, {true, 25, {157, 589}}, {false, 26, {104, 584}}}},
    {{220, 432, 133, 138, 55, 73}, 180, 270,
     {{false, 29, {103, 413}}, {true, 29, {145, 396}}, {false, 30, {120, 348}}, {true, 30, {170, 362}},
      {false, 31, {173, 311}}, {true, 31, {214, 342}}}}};

// Drawn by hand: the splits round 14 and 14 itself.
struct TDrawn {
    bool split;
    int k;
    std::vector<TPoint> points;
};
// Looked up by split and k together, since index 25 occurs both as a pocket and as a split. Only
// the bet areas use these outlines; the cell of 14 is still cut from its bend.
const TDrawn kDrawn[] = {{true, 24, {{203, 606}, {184, 665}, {156, 664}, {191, 595}}},
                         {false, 25, {{118, 638}, {156, 664}, {191, 595}, {174, 584}}},
                         {true, 25, {{172, 567}, {174, 584}, {118, 638}, {101, 615}}}};

const std::vector<TPoint> kZeroGame = {{262, 361}, {262, 401}, {265, 408}, {270, 411},
                                       {645, 410}, {650, 408}, {653, 402}, {653, 361}};
// Shares its border points with kZeroGame, which it wraps round, and with kOrphelins, which in
// turn shares some with kSmallSeries. Move a common point in both lists, or the areas overlap or
// leave a gap.
const std::vector<TPoint> kBigSeries = {{163, 496}, {163, 420}, {200, 372}, {262, 361}, {262, 401}, {265, 408},
                                        {270, 411}, {645, 410}, {650, 408}, {653, 402}, {653, 361}, {780, 360},
                                        {830, 380}, {853, 400}, {700, 420}, {600, 440}, {400, 470}, {250, 496}};
const std::vector<TPoint> kOrphelins = {{250, 496}, {400, 470}, {600, 440}, {700, 420}, {853, 400}, {859, 440},
                                        {859, 550}, {856, 555}, {298, 554}, {294, 556}, {291, 562}, {291, 605},
                                        {200, 605}, {175, 585}, {166, 545}, {166, 496}};
const std::vector<TPoint> kSmallSeries = {{292, 607}, {788, 606}, {820, 598}, {847, 577},
                                          {856, 555}, {298, 554}, {294, 556}, {291, 562}};

} // namespace

std::vector<TCellShape> NaroSingleTrack()
{
    const TScreen& s = kScreen;
    std::vector<TCellShape> c{Rect(BZT, s.x, s.y, 0, 0), Rect(BZB, 0, 0, 0, 0)};
    const int top[] = {28, 12, 35, 3, 26, 0, 32, 15, 19, 4};
    const int topX[] = {209, 265, 318, 374, 429, 485, 541, 596, 651, 706};
    for (int i = 0; i < 10; ++i) {
        TCellShape cell = s.Rect(top[i], topX[i], 293, 55, 67);
        if (i == 0)
            cell = s.Rect(28, 209, 293, 54, 68);
        if (top[i] == 0)
            cell = s.Rect(0, 485, 295, 55, 63);
        c.push_back(cell);
    }
    // Right to left, the wheel's direction along the bottom. The first cell ends at 734 + 53 = 787
    // and the last begins at 237, the same values to which the bends' pockets 36 and 20 are drawn
    // on.
    const int bottom[] = {11, 30, 8, 23, 10, 5, 24, 16, 33, 1};
    const int bottomX[] = {734, 679, 623, 568, 512, 457, 402, 346, 290, 237};
    for (int i = 0; i < 10; ++i)
        c.push_back(s.Rect(bottom[i], bottomX[i], 606, i == 0 ? 53 : (i == 9 ? 54 : 55), 67));
    c.push_back(s.Poly(21, {{762, 357}, {765, 359}, {805, 361}, {817, 295}, {762, 294}}));
    c.push_back(s.Rect(34, 861, 441, 76, 55));
    c.push_back(s.Rect(6, 861, 497, 76, 55));
    c.push_back(s.Rect(22, 87, 441, 76, 56));
    c.push_back(s.Poly(9, {{87, 497}, {163, 497}, {163, 550}, {87, 550}}));
    // The pockets in the bends: from the middle of the split before to the
    // middle of the split after, drawn on along a straight where the bend
    // ends there.
    struct TPocket {
        int bend, number, first, last;   // slices, -1: the bend's end
        // The coordinate to draw on to at the bend's start and end: x towards the top or bottom
        // row, y towards the sides. Pocket 17 goes down to y 441, where the cell of 34 starts.
        int reach0, reach1;
    };
    const TPocket pockets[] = {{0, 2, 0, 2, 0, 0},    {0, 25, 2, 4, 0, 0},  {0, 17, 4, -1, 0, 441},
                               {1, 27, -1, 1, 552, 0}, {1, 13, 1, 3, 0, 0},  {1, 36, 3, -1, 0, 787},
                               {2, 20, -1, 0, 237, 0}, {2, 14, 0, 2, 0, 0},  {2, 31, 2, -1, 0, 550},
                               {3, 18, -1, 1, 441, 0}, {3, 29, 1, 3, 0, 0},  {3, 7, 3, -1, 0, 209}};
    for (const TPocket& p : pockets) {
        const TBendPart& b = kBends[p.bend];
        std::vector<TPoint> chips;
        for (const TBendItem& it : b.items)
            chips.push_back(it.chip);
        const std::vector<double> l = b.bend.Limits(b.from, b.to, chips);
        // For number 2 (slices 0 to 2 of the first bend) this is the middle of split 5's slice,
        // and `to` the middle of split 6's. Number 25 starts from that same slice 2, so the two
        // cells meet without a gap.
        const double from = p.first < 0 ? b.from : (l[p.first] + l[p.first + 1]) / 2;
        const double to = p.last < 0 ? b.to : (l[p.last] + l[p.last + 1]) / 2;
        c.push_back(s.Poly(p.number, b.bend.Slice(from, to, p.reach0, p.reach1)));
    }
    c.push_back(s.Poly(BZEROGAME, kZeroGame));
    c.push_back(s.Poly(BBIGSERIES, kBigSeries));
    c.push_back(s.Poly(BOPRHELINS, kOrphelins));
    c.push_back(s.Poly(BSMALLSERIES, kSmallSeries));
    return c;
}

std::vector<TSpotShape> NaroSingleSpots()
{
    const TScreen& s = kScreen;
    const int* wheel = betgrid::WheelSingleZero;
    std::vector<TSpotShape> out;
    auto straight = [&](const TStraight& t, bool split) {
        TSpotShape shape = s.Rect(0, 0, t.r.x, t.r.y, t.r.w, t.r.h, {});
        shape = split ? SplitSpot(shape, t.k, false) : NumberSpot(shape, wheel[t.k], false);
        // Set on the finished spot, because the line above replaces the whole shape. The table's
        // offsets count from the rectangle's corner, hence this snap mode.
        shape.snap = SNAP_FROM_ORIGIN;
        shape.sx = t.r.sx;
        shape.sy = t.r.sy;
        out.push_back(shape);
    };
    for (const TStraight& t : kNumbers)
        straight(t, false);
    for (const TStraight& t : kSplits)
        straight(t, true);
    for (const TBendPart& b : kBends) {
        std::vector<TPoint> chips;
        for (const TBendItem& it : b.items)
            chips.push_back(it.chip);
        const std::vector<double> l = b.bend.Limits(b.from, b.to, chips);
        for (size_t i = 0; i < b.items.size(); ++i) {
            const TBendItem& it = b.items[i];
            std::vector<TPoint> points = b.bend.Slice(l[i], l[i + 1]);
            // A drawn outline replaces the slice only; the item keeps its chip point, which also
            // still counts in Limits for its neighbours' slices.
            for (const TDrawn& d : kDrawn)
                if (d.split == it.split && d.k == it.k)
                    points = d.points;
            TSpotShape shape = s.Poly(0, 0, points, {});
            shape = it.split ? SplitSpot(shape, it.k, false) : NumberSpot(shape, wheel[it.k], false);
            s.ChipAt(shape, it.chip.x, it.chip.y);
            out.push_back(shape);
        }
    }
    // The same outlines as the drawn sector cells. The second argument is the cell number, the
    // same for each button as in NARO2's single-zero spots.
    out.push_back(SectorSpot(s.Poly(0, 0, kZeroGame, {}), 23, BZEROGAME));
    out.push_back(SectorSpot(s.Poly(0, 0, kBigSeries, {}), 12, BBIGSERIES));
    out.push_back(SectorSpot(s.Poly(0, 0, kOrphelins, {}), 13, BOPRHELINS));
    out.push_back(SectorSpot(s.Poly(0, 0, kSmallSeries, {}), 14, BSMALLSERIES));
    return out;
}

} // namespace boardgeo::parts
