/*
 * Turns shapes written in screen pixels into cells and bet positions in board pixels, and cuts the
 * bends of a racetrack into outlines. The table builders pass their rectangles through TScreen,
 * which subtracts the board's origin exactly once, so callers must hand over unshifted values. For
 * a bend the chips come first: Limits turns their angles into borders, and Slice draws the outline
 * between two borders from points that At computes. Nothing here keeps state between calls.
 */
#include "TBoardGeometryParts.h"

#include <cmath>

namespace boardgeo::parts {

std::vector<TPoint> TScreen::Points(const std::vector<TPoint>& screen) const
{
    std::vector<TPoint> board;
    for (const TPoint& p : screen)
        board.push_back(P(p.x, p.y));
    return board;
}

TCellShape TScreen::Rect(int id, int sx, int sy, int w, int h) const
{
    // The parts:: prefix is needed: a plain Rect would find this member again and call itself
    // without end. Only the corner shifts, so with the origin at (100, 50) a screen corner (130,
    // 70) becomes (30, 20) while w and h stay.
    return parts::Rect(id, sx - x, sy - y, w, h);
}

TCellShape TScreen::Poly(int id, const std::vector<TPoint>& screen) const
{
    TCellShape c;
    c.id = id;
    // The rectangle fields stay 0, since a polygon that is not empty decides the shape.
    c.polygon = Points(screen);
    return c;
}

TSpotShape TScreen::Rect(int gx, int gy, int sx, int sy, int w, int h, std::vector<int> cells) const
{
    return Spot(gx, gy, sx - x, sy - y, w, h, std::move(cells));
}

TSpotShape TScreen::Poly(int gx, int gy, const std::vector<TPoint>& screen, std::vector<int> cells) const
{
    TSpotShape s;
    s.gx = gx;
    s.gy = gy;
    s.polygon = Points(screen);
    s.cells = std::move(cells);
    return s;
}

void TScreen::ChipAt(TSpotShape& s, int sx, int sy) const
{
    s.snap = SNAP_CHIP_CENTRE;
    s.sx = sx - x;
    s.sy = sy - y;
}

TSpotShape NumberSpot(const TSpotShape& shape, int number, bool doubleZero)
{
    TSpotShape s = shape;
    // Only the grid position and the lit cells are replaced; the outline and the chip placement
    // come from the given shape.
    betgrid::NumberXY(number, doubleZero, s.gx, s.gy);
    s.cells = {number};
    return s;
}

TSpotShape SplitSpot(const TSpotShape& shape, int k, bool doubleZero)
{
    TSpotShape s = shape;
    const int n = betgrid::PocketCount(doubleZero);
    const int* wheel = betgrid::WheelFromZero(doubleZero);
    s.gx = betgrid::TrackCellX(k);
    s.gy = betgrid::TrackCellY(k);
    // The modulo closes the ring: with 38 pockets, split 37 pairs wheel[37] with wheel[38 % 38],
    // the first pocket.
    s.cells = {wheel[k], wheel[(k + 1) % n]};
    return s;
}

TSpotShape SectorSpot(TSpotShape shape, int gx, int button, TSectorForm form)
{
    switch (button) {
    case BZEROGAME: shape.sector = SECTOR_ZERO_GAME; break;
    case BBIGSERIES: shape.sector = SECTOR_BIG_SERIES; break;
    case BOPRHELINS: shape.sector = SECTOR_ORPHELINS; break;
    default: shape.sector = SECTOR_SMALL_SERIES; break;
    }
    shape.form = form;
    shape.gx = gx;
    // Row 10 is how the board recognises a sector: HotSpotUnder in TBoardGraphics tests for it
    // together with the column gx.
    shape.gy = 10;
    shape.cells = {button};
    shape.canBeCurrent = false;
    shape.snap = SNAP_CENTROID;
    return shape;
}

void AddOutsideCells(std::vector<TCellShape>& cells, const TScreen& s, const TOutsideTable& t)
{
    for (int i = 0; i < 3; ++i)
        cells.push_back(s.Rect(kDozens[i].cell, t.dozens[i].x, t.dozens[i].y, t.dozens[i].w, t.dozens[i].h));
    for (int i = 0; i < 6; ++i)
        cells.push_back(s.Rect(kChances[i].cell, t.chances[i].x, t.chances[i].y, t.chances[i].w, t.chances[i].h));
    for (int i = 0; i < 3; ++i)
        cells.push_back(s.Rect(kColumns[i].cell, t.columns[i].x, t.columns[i].y, t.columns[i].w, t.columns[i].h));
}

TSpotShape RectSpot(const TScreen& s, int gx, int gy, const TRectS& r, std::vector<int> cells)
{
    TSpotShape spot = s.Rect(gx, gy, r.x, r.y, r.w, r.h, std::move(cells));
    // One part other than 0 is enough: (0, 12) puts the chip point 12 pixels below the corner. An
    // offset of exactly (0, 0) leaves it at the centroid.
    if (r.sx != 0 || r.sy != 0) {
        spot.snap = SNAP_FROM_ORIGIN;
        spot.sx = r.sx;
        spot.sy = r.sy;
    }
    return spot;
}

std::vector<TCellShape> TableCellsOf(const TScreen& s, const TZeroRects& zeros, int (*left)(int col), int (*top)(int row),
                                     int w, int h, const TOutsideTable& outside, bool doubleZero)
{
    std::vector<TCellShape> c;
    c.push_back(parts::Rect(BZT, s.x, s.y, 0, 0));
    if (doubleZero) {
        c.push_back(s.Rect(BDBLZ, zeros.doubleZero.x, zeros.doubleZero.y, zeros.doubleZero.w, zeros.doubleZero.h));
        c.push_back(s.Rect(B_0, zeros.zero.x, zeros.zero.y, zeros.zero.w, zeros.zero.h));
    } else {
        c.push_back(s.Rect(B_0, zeros.single.x, zeros.single.y, zeros.single.w, zeros.single.h));
    }
    c.push_back(parts::Rect(BZB, 0, 0, 0, 0));
    // AddNumbers gets no TScreen, so left and top are not shifted here and must give board pixels
    // already, unlike the rectangles.
    AddNumbers(c, left, top, w, h);
    AddOutsideCells(c, s, outside);
    return c;
}

void AddZeroSpots(std::vector<TSpotShape>& spots, const TScreen& s, const TZeroSpots& zeros, bool doubleZero)
{
    if (doubleZero) {
        spots.push_back(RectSpot(s, 0, 1, zeros.doubleZero[0], {DZ}));
        // Position (0, 3) lights both zeros here, while on the single-zero table below it lights 0
        // alone.
        spots.push_back(RectSpot(s, 0, 3, zeros.doubleZero[1], {DZ, 0}));
        spots.push_back(RectSpot(s, 0, 5, zeros.doubleZero[2], {0}));
    } else {
        spots.push_back(RectSpot(s, 0, 3, zeros.single, {0}));
    }
}

void AddOutsideSpots(std::vector<TSpotShape>& spots, const TScreen& s, const TOutsideTable& t, bool doubleZero)
{
    auto add = [&](const TOutside& o, const TRectS& r) {
        spots.push_back(RectSpot(s, o.gx, o.gy, r, NumbersOf(o.gx, o.gy, doubleZero, o.cell)));
    };
    for (int i = 0; i < 3; ++i)
        add(kDozens[i], t.dozens[i]);
    for (int i = 0; i < 6; ++i)
        add(kChances[i], t.chances[i]);
    for (int i = 0; i < 3; ++i)
        add(kColumns[i], t.columns[i]);
}

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TPoint TBend::At(bool outer, double deg) const
{
    const double a = deg * kPi / 180.0;
    const double rx = outer ? outerRx : innerRx, ry = outer ? outerRy : innerRy;
    // The sine is added because screen y grows downwards: 90 degrees gives (cx, cy + ry), the
    // lowest point.
    return {static_cast<int>(std::lround(cx + rx * std::cos(a))), static_cast<int>(std::lround(cy + ry * std::sin(a)))};
}

double TBend::AngleOf(TPoint p) const
{
    // Dividing by the radii undoes the ellipse's stretch, so the result is the same kind of angle
    // that At takes. It lies between -180 and 180.
    double deg = std::atan2(static_cast<double>(p.y - cy) / outerRy, static_cast<double>(p.x - cx) / outerRx) * 180.0 / kPi;
    return deg;
}

std::vector<TPoint> TBend::Slice(double from, double to, int reach0, int reach1) const
{
    // Along a straight: horizontal at the top and bottom, vertical at the sides.
    auto along = [](TPoint p, double deg, int reach) {
        const bool side = std::fabs(std::remainder(deg, 180.0)) < 1e-9;
        return side ? TPoint{p.x, reach} : TPoint{reach, p.y};
    };
    const double mid = (from + to) / 2;
    std::vector<TPoint> out;
    // The outline runs along the outer edge from `from` to `to` and back along the inner one. The
    // reach points go in where that walk passes them; in another order the edges would cross.
    if (reach0 != 0)
        out.push_back(along(At(true, from), from, reach0));
    out.insert(out.end(), {At(true, from), At(true, mid), At(true, to)});
    if (reach1 != 0)
        out.insert(out.end(), {along(At(true, to), to, reach1), along(At(false, to), to, reach1)});
    out.insert(out.end(), {At(false, to), At(false, mid), At(false, from)});
    if (reach0 != 0)
        out.push_back(along(At(false, from), from, reach0));
    return out;
}

std::vector<double> TBend::Limits(double from, double to, const std::vector<TPoint>& chips) const
{
    std::vector<double> angles;
    for (const TPoint& c : chips) {
        // A chip at 200 degrees comes back from AngleOf as -160; for a bend from 90 to 270 the
        // loop lifts it to 200.
        double a = AngleOf(c);
        // Into the bend's range (the left bends run past 180 degrees).
        while (a < std::min(from, to))
            a += 360;
        angles.push_back(a);
    }
    // The chips must be listed in the direction from `from` to `to`. Chips at 120, 160 and 230 on
    // a bend from 90 to 270 give 90, 140, 195, 270: one limit more than chips.
    std::vector<double> limits{from};
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        limits.push_back((angles[i] + angles[i + 1]) / 2);
    limits.push_back(to);
    return limits;
}

} // namespace boardgeo::parts
