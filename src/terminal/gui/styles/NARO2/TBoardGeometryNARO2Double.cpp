#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "terminal/gui/comp/TBoardGeometryParts.h"

// NARO2's double-zero racetrack (1280 x 1024): the pockets on the outer part
// of the ring, the splits in a lane inside it, each across the border of
// its two pockets. Every part is cut along the chip points, so every chip
// lies on its own position and a split's on its pockets' border.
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

// The straights run between x 320 and 940, the bends round (320, 676) and
// (940, 676). The outer edge of the bends reaches x 101 and 1177: the keys
// beside the track stand clear of its cells.
constexpr int kNumberLeft = 320, kNumberRight = 940, kMiddleY = 676;
constexpr double kPi = 3.14159265358979323846;
constexpr double kOuterRxLeft = 219, kOuterRxRight = 237, kOuterRy = 229;

// The lines a border between two pockets crosses, outside in: the track's
// outer edge, the line between the numbers and the split lane, the inner
// edge; their heights on the straights (top, bottom).
enum TLevel { OUTER, LANE, INNER };
constexpr int kLevelTop[3] = {447, 496, 545};
constexpr int kLevelBottom[3] = {905, 853, 801};
// In a bend the inner edge lies this far inside a split's chip.
constexpr double kInsideSplit = 24;

TPoint Centre(TPoint corner) { return {corner.x + 21, corner.y + 21}; }

// The track is drawn in perspective: the border between two pockets runs
// through the middle of their chips and through the chip of their split,
// so a split's chip stands on the border of the two numbers it covers.
struct TVec {
    double x, y;
};
// A point of a level and the part of the ring it lies on, clockwise from
// the top straight: 0 top, 1 right bend, 2 bottom, 3 left bend.
struct TRingPoint {
    TVec p;
    int part;
};

TVec ChipCentre(const TPoint* corners, int k)
{
    const TPoint c = Centre(corners[k % 38]);
    return {static_cast<double>(c.x), static_cast<double>(c.y)};
}

// Border k lies between the pockets k and k + 1.
TRingPoint OnLevel(int k, TLevel level)
{
    const TVec a = ChipCentre(kNumberChips, k), b = ChipCentre(kNumberChips, k + 1);
    const TVec m{(a.x + b.x) / 2, (a.y + b.y) / 2}, s = ChipCentre(kSplitChips, k);
    const double len = std::hypot(s.x - m.x, s.y - m.y);
    const TVec u{(s.x - m.x) / len, (s.y - m.y) / len};   // inwards
    const bool top = s.y < kMiddleY, left = m.x < (kNumberLeft + kNumberRight) / 2;
    if (std::fabs(u.y) > 1e-9) {
        const double y = top ? kLevelTop[level] : kLevelBottom[level];
        const double x = s.x + (y - s.y) / u.y * u.x;
        if (x >= kNumberLeft && x <= kNumberRight)
            return {{x, y}, top ? 0 : 2};
    }
    const int part = left ? 3 : 1;
    if (level == LANE)
        return {{(m.x + s.x) / 2, (m.y + s.y) / 2}, part};
    if (level == INNER)
        return {{s.x + kInsideSplit * u.x, s.y + kInsideSplit * u.y}, part};
    // Outwards from the chips' middle to the bend's outer ellipse.
    const double cx = left ? kNumberLeft : kNumberRight, rx = left ? kOuterRxLeft : kOuterRxRight;
    const double dx = m.x - cx, dy = m.y - kMiddleY;
    const double qa = u.x * u.x / (rx * rx) + u.y * u.y / (kOuterRy * kOuterRy);
    const double qb = -2 * (dx * u.x / (rx * rx) + dy * u.y / (kOuterRy * kOuterRy));
    const double qc = dx * dx / (rx * rx) + dy * dy / (kOuterRy * kOuterRy) - 1;
    const double t = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    return {{m.x - t * u.x, m.y - t * u.y}, part};
}

double OuterAngle(TVec p, int part)
{
    const bool left = part == 3;
    const double cx = left ? kNumberLeft : kNumberRight, rx = left ? kOuterRxLeft : kOuterRxRight;
    double deg = std::atan2((p.y - kMiddleY) / kOuterRy, (p.x - cx) / rx) * 180.0 / kPi;
    if (left && deg < 90)
        deg += 360;
    return deg;
}

TVec OuterAt(int part, double deg)
{
    const bool left = part == 3;
    const double a = deg * kPi / 180.0;
    return {(left ? kNumberLeft : kNumberRight) + (left ? kOuterRxLeft : kOuterRxRight) * std::cos(a),
            kMiddleY + kOuterRy * std::sin(a)};
}

// A level from one border's point to the next one's, clockwise: through
// the corners where the straights meet the bends, along the outer edge's
// ellipse in the bends (a point every 12 degrees at most).
std::vector<TVec> Along(TLevel level, const TRingPoint& from, const TRingPoint& to)
{
    std::vector<TVec> out{from.p};
    const auto bend = [&](int part, TVec a, TVec b) {
        if (level != OUTER || (part != 1 && part != 3))
            return;
        const double d0 = OuterAngle(a, part), d1 = OuterAngle(b, part);
        const int steps = static_cast<int>(std::ceil((d1 - d0) / 12.0));
        for (int i = 1; i < steps; ++i)
            out.push_back(OuterAt(part, d0 + (d1 - d0) * i / steps));
    };
    // The corner a part ends in, clockwise.
    const auto corner = [&](int part) {
        const bool right = part == 0 || part == 1;
        const bool bottom = part == 1 || part == 2;
        return TVec{static_cast<double>(right ? kNumberRight : kNumberLeft),
                    static_cast<double>(bottom ? kLevelBottom[level] : kLevelTop[level])};
    };
    TVec at = from.p;
    for (int part = from.part; part != to.part; part = (part + 1) % 4) {
        const TVec c = corner(part);
        bend(part, at, c);
        out.push_back(c);
        at = c;
    }
    bend(to.part, at, to.p);
    out.push_back(to.p);
    return out;
}

// A polyline cut in two at half its length; the halves share the cut.
std::pair<std::vector<TVec>, std::vector<TVec>> Halves(const std::vector<TVec>& line)
{
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    double left = total / 2;
    for (size_t i = 1; i < line.size(); ++i) {
        const double d = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        if (d >= left && d > 0) {
            const TVec cut{line[i - 1].x + (line[i].x - line[i - 1].x) * left / d,
                           line[i - 1].y + (line[i].y - line[i - 1].y) * left / d};
            std::vector<TVec> first(line.begin(), line.begin() + static_cast<long>(i));
            first.push_back(cut);
            std::vector<TVec> second{cut};
            second.insert(second.end(), line.begin() + static_cast<long>(i), line.end());
            return {first, second};
        }
        left -= d;
    }
    return {line, {line.back()}};
}

// Pocket k's stretch of a level, from border k - 1 to border k.
std::vector<TVec> Stretch(int k, TLevel level)
{
    return Along(level, OnLevel(k + 37, level), OnLevel(k, level));
}

// `outside` then `inside` backwards, as screen points.
std::vector<TPoint> Band(const std::vector<TVec>& outside, const std::vector<TVec>& inside)
{
    std::vector<TPoint> out;
    const auto add = [&](TVec v) {
        const TPoint p{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
        if (out.empty() || out.back().x != p.x || out.back().y != p.y)
            out.push_back(p);
    };
    for (const TVec& v : outside)
        add(v);
    for (auto it = inside.rbegin(); it != inside.rend(); ++it)
        add(*it);
    if (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y)
        out.pop_back();
    return out;
}

template <typename T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin() + (b.empty() ? 0 : 1), b.end());
    return a;
}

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
    for (int k = 0; k < 38; ++k) {
        TCellShape cell = s.Poly(betgrid::WheelDoubleZero[k], Band(Stretch(k, OUTER), Stretch(k, INNER)));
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
    c.push_back(s.Poly(BBIGSERIES, {{330, 554}, {930, 554}, {960, 568}, {985, 590}, {300, 590}, {300, 574}}));
    c.push_back(s.Poly(BSMALLSERIES, {{305, 762}, {980, 762}, {950, 784}, {930, 792}, {330, 792}, {318, 788}}));
    c.push_back(s.Poly(BOPRHELINS, {{300, 594}, {990, 594}, {1010, 640}, {1010, 712}, {990, 758}, {300, 758},
                                    {250, 712}, {250, 640}}));
    return c;
}

std::vector<TSpotShape> Naro2DoubleSpots()
{
    const TScreen& s = kScreen;
    std::vector<TSpotShape> out;
    for (int k = 0; k < 38; ++k) {
        TSpotShape number = NumberSpot(s.Poly(0, 0, Band(Stretch(k, OUTER), Stretch(k, LANE)), {}),
                                       betgrid::WheelDoubleZero[k], true);
        number.snap = SNAP_CHIP_CENTRE;
        number.sx = Centre(kNumberChips[k]).x - s.x;
        number.sy = Centre(kNumberChips[k]).y - s.y;
        out.push_back(number);
        // The split's lane runs from the middle of pocket k to the middle
        // of the next one, across their border.
        const auto lane = Joined(Halves(Stretch(k, LANE)).second, Halves(Stretch(k + 1, LANE)).first);
        const auto inner = Joined(Halves(Stretch(k, INNER)).second, Halves(Stretch(k + 1, INNER)).first);
        TSpotShape split = SplitSpot(s.Poly(0, 0, Band(lane, inner), {}), k, true);
        split.snap = SNAP_CHIP_CENTRE;
        split.sx = Centre(kSplitChips[k]).x - s.x;
        split.sy = Centre(kSplitChips[k]).y - s.y;
        out.push_back(split);
    }
    return out;
}

} // namespace boardgeo::parts
