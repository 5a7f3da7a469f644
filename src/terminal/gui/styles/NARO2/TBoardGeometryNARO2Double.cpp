#include <algorithm>
#include <cmath>

#include "terminal/gui/comp/TBoardGeometryParts.h"

// NARO2's double-zero racetrack (1280 x 1024): the pockets on the outer part
// of the ring, the splits in a lane inside it. Each part is cut from the
// chip points, so every chip lies on its own position.
namespace boardgeo::parts {

namespace {

const TScreen kScreen{0, 348};

// The chips' top-left corners by wheel index: pocket, then split.
const TPoint kNumberChips[38] = {
    {618, 450}, {681, 450}, {747, 450}, {825, 450}, {905, 452}, {981, 470}, {1041, 499}, {1088, 538},
    {1117, 580}, {1132, 628}, {1133, 675}, {1117, 723}, {1086, 766}, {1038, 808}, {977, 838}, {908, 856},
    {823, 860}, {748, 860}, {680, 860}, {619, 860}, {556, 860}, {493, 860}, {414, 860}, {332, 855},
    {256, 836}, {200, 805}, {152, 766}, {121, 722}, {105, 675}, {105, 628}, {119, 581}, {150, 538},
    {197, 499}, {253, 471}, {331, 453}, {418, 450}, {492, 450}, {560, 450}};
const TPoint kSplitChips[38] = {
    {642, 500}, {686, 500}, {740, 500}, {799, 500}, {866, 504}, {935, 517}, {981, 541}, {1020, 569},
    {1044, 609}, {1054, 651}, {1044, 692}, {1018, 732}, {980, 763}, {928, 789}, {858, 801}, {793, 804},
    {737, 804}, {685, 804}, {640, 804}, {596, 804}, {550, 804}, {500, 804}, {446, 804}, {377, 802},
    {309, 790}, {254, 764}, {212, 734}, {192, 692}, {186, 650}, {190, 608}, {212, 567}, {252, 539},
    {301, 515}, {372, 503}, {439, 500}, {498, 500}, {548, 500}, {596, 500}};

// The straights of the pockets run between x 320 and 940, of the splits
// between 360 and 920; beyond lie the bends.
constexpr int kNumberLeft = 320, kNumberRight = 940, kSplitLeft = 360, kSplitRight = 920;
constexpr TBend kNumberBendLeft{kNumberLeft, 676, 240, 229, 150, 163};
constexpr TBend kNumberBendRight{kNumberRight, 676, 240, 229, 150, 163};
constexpr TBend kButtonBendLeft{kNumberLeft, 676, 240, 229, 100, 125};
constexpr TBend kButtonBendRight{kNumberRight, 676, 240, 229, 100, 125};
constexpr TBend kSplitBendLeft{kSplitLeft, 676, 175, 160, 115, 118};
constexpr TBend kSplitBendRight{kSplitRight, 676, 175, 160, 115, 118};

// The splits' rectangles as written; the others are cut like the pockets.
struct TSplitRect {
    int k, x, y, w, h;
};
const TSplitRect kSplitRects[] = {{34, 445, 515, 43, 28}, {35, 501, 515, 43, 28}, {36, 552, 515, 40, 28},
                                  {37, 598, 515, 38, 28}, {0, 642, 515, 38, 28},  {1, 686, 515, 40, 28},
                                  {2, 735, 515, 40, 28},  {3, 791, 515, 40, 28},  {15, 782, 803, 43, 28},
                                  {16, 730, 803, 43, 28}, {17, 683, 803, 43, 28}, {18, 640, 803, 38, 28},
                                  {19, 600, 803, 38, 28}, {20, 556, 803, 38, 28}, {21, 508, 803, 40, 28}};
const std::vector<TPoint> kSplit30And11 = {{861, 515}, {920, 520}, {891, 547}, {838, 542}};

TPoint Centre(TPoint corner) { return {corner.x + 21, corner.y + 21}; }

// One ring's parts by wheel index: the straights cut at the middles between
// the chips, the bends at the middles of their angles.
struct TRing {
    int left, right;            // the straights' ends
    int topOuter, topInner;     // the top straight's edges
    int bottomInner, bottomOuter;
    TBend bendLeft, bendRight;
};

std::vector<std::vector<TPoint>> Cut(const TRing& r, const TPoint* corners)
{
    std::vector<std::vector<TPoint>> parts(38);
    struct TItem {
        int k;
        TPoint chip;
    };
    std::vector<TItem> top, bottom, right, left;
    for (int k = 0; k < 38; ++k) {
        const TPoint c = Centre(corners[k]);
        if (c.x > r.right)
            right.push_back({k, c});
        else if (c.x < r.left)
            left.push_back({k, c});
        else
            (c.y < 676 ? top : bottom).push_back({k, c});
    }
    auto byX = [](const TItem& a, const TItem& b) { return a.chip.x < b.chip.x; };
    std::sort(top.begin(), top.end(), byX);
    std::sort(bottom.begin(), bottom.end(), byX);
    auto straight = [&](const std::vector<TItem>& items, int y0, int y1) {
        for (size_t i = 0; i < items.size(); ++i) {
            const int x0 = i == 0 ? r.left : (items[i - 1].chip.x + items[i].chip.x) / 2;
            const int x1 = i + 1 == items.size() ? r.right : (items[i].chip.x + items[i + 1].chip.x) / 2;
            parts[static_cast<size_t>(items[i].k)] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        }
    };
    straight(top, r.topOuter, r.topInner);
    straight(bottom, r.bottomInner, r.bottomOuter);
    auto bend = [&](std::vector<TItem> items, const TBend& b, double from, double to) {
        std::sort(items.begin(), items.end(), [&](const TItem& a, const TItem& c) {
            double x = b.AngleOf(a.chip), y = b.AngleOf(c.chip);
            if (x < from) x += 360;
            if (y < from) y += 360;
            return x < y;
        });
        std::vector<TPoint> chips;
        for (const TItem& it : items)
            chips.push_back(it.chip);
        const std::vector<double> l = b.Limits(from, to, chips);
        for (size_t i = 0; i < items.size(); ++i)
            parts[static_cast<size_t>(items[i].k)] = b.Slice(l[i], l[i + 1]);
    };
    bend(right, r.bendRight, -90, 90);
    bend(left, r.bendLeft, 90, 270);
    return parts;
}

const TRing kNumberRing{kNumberLeft, kNumberRight, 447, 513, 831, 905, kNumberBendLeft, kNumberBendRight};
const TRing kButtonRing{kNumberLeft, kNumberRight, 447, 545, 801, 905, kButtonBendLeft, kButtonBendRight};
const TRing kSplitRing{kSplitLeft, kSplitRight, 515, 543, 803, 831, kSplitBendLeft, kSplitBendRight};

// A pocket's plate (the possible win, the win) stands this far from its chip
// towards the track's middle, as the table's stands below its chip: over
// the pocket's inner part, inside the ring whatever the plate's size there.
constexpr int kPlateInward = 27;

TPoint PlateCentre(TPoint chip)
{
    if (chip.x >= kNumberLeft && chip.x <= kNumberRight)
        return {chip.x, chip.y + (chip.y < 676 ? kPlateInward : -kPlateInward)};
    const int cx = chip.x > kNumberRight ? kNumberRight : kNumberLeft;
    const double dx = cx - chip.x, dy = 676 - chip.y, d = std::hypot(dx, dy);
    return {chip.x + static_cast<int>(std::lround(dx * kPlateInward / d)),
            chip.y + static_cast<int>(std::lround(dy * kPlateInward / d))};
}

} // namespace

std::vector<TCellShape> Naro2DoubleTrack()
{
    const TScreen& s = kScreen;
    std::vector<TCellShape> c{Rect(BZT, s.x, s.y, 0, 0), Rect(BZB, 0, 0, 0, 0)};
    const std::vector<std::vector<TPoint>> pockets = Cut(kButtonRing, kNumberChips);
    for (int k = 0; k < 38; ++k) {
        TCellShape cell = s.Poly(betgrid::WheelDoubleZero[k], pockets[static_cast<size_t>(k)]);
        // Moved from where a cell's plate stands by default: the middle of
        // its bounding box, 27 lower.
        int left = cell.polygon[0].x, right = left, top = cell.polygon[0].y, bottom = top;
        for (const TPoint& p : cell.polygon) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const TPoint plate = PlateCentre(Centre(kNumberChips[k]));
        cell.captionDx = plate.x - s.x - (left + (right - left) / 2);
        cell.captionDy = plate.y - s.y - (top + (bottom - top) / 2 + 27);
        c.push_back(cell);
    }
    // The inner field: the big series under the top row, the small series
    // above the bottom row, the orphelins between them round both ends.
    c.push_back(s.Poly(BBIGSERIES, {{330, 549}, {930, 549}, {960, 560}, {990, 590}, {300, 590}, {270, 560}}));
    c.push_back(s.Poly(BSMALLSERIES, {{300, 762}, {990, 762}, {960, 792}, {930, 797}, {330, 797}, {270, 792}}));
    c.push_back(s.Poly(BOPRHELINS, {{300, 594}, {990, 594}, {1010, 640}, {1010, 712}, {990, 758}, {300, 758},
                                    {250, 712}, {250, 640}}));
    return c;
}

std::vector<TSpotShape> Naro2DoubleSpots()
{
    const TScreen& s = kScreen;
    std::vector<TSpotShape> out;
    const std::vector<std::vector<TPoint>> numbers = Cut(kNumberRing, kNumberChips);
    const std::vector<std::vector<TPoint>> splits = Cut(kSplitRing, kSplitChips);
    for (int k = 0; k < 38; ++k) {
        TSpotShape number = NumberSpot(s.Poly(0, 0, numbers[static_cast<size_t>(k)], {}), betgrid::WheelDoubleZero[k], true);
        number.snap = SNAP_CHIP_CENTRE;
        number.sx = Centre(kNumberChips[k]).x - s.x;
        number.sy = Centre(kNumberChips[k]).y - s.y;
        out.push_back(number);
        std::vector<TPoint> lane = splits[static_cast<size_t>(k)];
        for (const TSplitRect& r : kSplitRects)
            if (r.k == k)
                lane = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        if (k == 4)
            lane = kSplit30And11;
        TSpotShape split = SplitSpot(s.Poly(0, 0, lane, {}), k, true);
        split.snap = SNAP_CHIP_CENTRE;
        split.sx = Centre(kSplitChips[k]).x - s.x;
        split.sy = Centre(kSplitChips[k]).y - s.y;
        out.push_back(split);
    }
    return out;
}

} // namespace boardgeo::parts
