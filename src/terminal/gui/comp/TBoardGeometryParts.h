#pragma once
// Building blocks of the board geometry shared by the styles' tables, and
// the styles kept in files of their own. Only the geometry's sources
// include this.
#include <vector>

#include "EBoardButtons.h"
#include "TBoardGeometry.h"
#include "terminal/round/TBetGrid.h"

namespace boardgeo::parts {

constexpr int DZ = betgrid::DOUBLE_ZERO;

TCellShape Rect(int id, int x, int y, int w, int h);
TSpotShape Spot(int gx, int gy, int x, int y, int w, int h, std::vector<int> cells, TSnapKind snap = SNAP_CENTROID,
                int sx = 0, int sy = 0);

// The numbers a grid position covers, as the bet book has them.
std::vector<int> Covered(int gx, int gy, bool doubleZero);
// `ownCell` followed by the numbers the position covers.
std::vector<int> NumbersOf(int gx, int gy, bool doubleZero, int ownCell);

// The number cells n = 1..36 in table columns and rows.
void AddNumbers(std::vector<TCellShape>& cells, int (*left)(int col), int (*top)(int row), int w, int h);
// The inner grid x 1..24, y 0..6 from the columns' and rows' edges (index
// 1..24 and 0..6); the zero line lights nothing when `zeroLineDark`.
void AddInnerGrid(std::vector<TSpotShape>& spots, const int* lefts, const int* widths, const int* tops,
                  const int* heights, bool doubleZero, bool zeroLineDark);
// The inner grid laid over the painted numbers `cells` (number ids 1..36
// taken from them) with no gap inside a number: each position reaches the
// next one, the last column and row reach the numbers' far edges, and the
// chips of the widened ones stay where they were.
void AddTiledInnerGrid(std::vector<TSpotShape>& spots, const int* lefts, const int* widths, const int* tops,
                       const int* heights, const std::vector<TCellShape>& cells, bool doubleZero);

// The zero positions (x 0) laid over the painted zeros of `cells` with no
// gap inside them: out to the zeros' edges and the zero line's positions,
// each reaching the next one down; their chips stay where they were (to
// the pixel the outline's centroid rounds to).
void TileZeroSpots(std::vector<TSpotShape>& spots, const std::vector<TCellShape>& cells);

// The outside bets with the cell each lights besides its numbers.
struct TOutside {
    int gx, gy, cell;
};
constexpr TOutside kDozens[] = {{5, 8, B1ST12}, {13, 8, B2ND12}, {21, 8, B3RD12}};
constexpr TOutside kColumns[] = {{25, 1, B12TO1}, {25, 3, B22TO1}, {25, 5, B32TO1}};
// The even chances in the order 1-18, even, red, black, odd, 19-36.
constexpr TOutside kChances[] = {{3, 7, B1TO18}, {7, 7, BEVEN},  {15, 7, BRED},
                                 {11, 7, BBLACK}, {19, 7, BOOD}, {23, 7, B19TO36}};

// Shapes written in screen pixels, stored in board pixels.
struct TScreen {
    int x, y;   // the board's origin on the screen
    TPoint P(int sx, int sy) const { return {sx - x, sy - y}; }
    std::vector<TPoint> Points(const std::vector<TPoint>& screen) const;
    TCellShape Rect(int id, int sx, int sy, int w, int h) const;
    TCellShape Poly(int id, const std::vector<TPoint>& screen) const;
    TSpotShape Rect(int gx, int gy, int sx, int sy, int w, int h, std::vector<int> cells) const;
    TSpotShape Poly(int gx, int gy, const std::vector<TPoint>& screen, std::vector<int> cells) const;
    // The chip's centre at a screen point.
    void ChipAt(TSpotShape& s, int sx, int sy) const;
};

// The racetrack's number cell and the split k of a wheel (cells, lit numbers).
TSpotShape NumberSpot(const TSpotShape& shape, int number, bool doubleZero);
TSpotShape SplitSpot(const TSpotShape& shape, int k, bool doubleZero);
// A sector area: lights its button, never holds the current-bet marker and
// places its announced bet in the given form.
TSpotShape SectorSpot(TSpotShape shape, int gx, int button, TSectorForm form = FORM_SETTING);

// The table's outside cells and positions from their rectangles (screen
// pixels) in the order of kDozens, kChances, kColumns.
struct TRectS {
    int x, y, w, h;
    int sx = 0, sy = 0;   // chip offset from the top-left corner; none when 0, 0
};
struct TOutsideTable {
    TRectS dozens[3], chances[6], columns[3];
};
void AddOutsideCells(std::vector<TCellShape>& cells, const TScreen& s, const TOutsideTable& t);
void AddOutsideSpots(std::vector<TSpotShape>& spots, const TScreen& s, const TOutsideTable& t, bool doubleZero);

// A table's zero area: the single zero, and 00 above 0 on a double-zero
// table; their positions (0,3), and (0,1), (0,3), (0,5).
struct TZeroRects {
    TRectS single, doubleZero, zero;
};
struct TZeroSpots {
    TRectS single, doubleZero[3];
};
// A table's cells: BZT at the board's corner, the zero area, BZB, the
// numbers and the outside cells.
std::vector<TCellShape> TableCellsOf(const TScreen& s, const TZeroRects& zeros, int (*left)(int col), int (*top)(int row),
                                     int w, int h, const TOutsideTable& outside, bool doubleZero);
// The zero area's positions of a table.
void AddZeroSpots(std::vector<TSpotShape>& spots, const TScreen& s, const TZeroSpots& zeros, bool doubleZero);
// A rectangle position with its chip offset, if it has one.
TSpotShape RectSpot(const TScreen& s, int gx, int gy, const TRectS& r, std::vector<int> cells);

// Racetrack data written in screen pixels.
struct TPolyCell {
    int id;
    std::vector<TPoint> points;
};
struct TSectorArea {
    int gx;
    int button;
    std::vector<TPoint> points;
};
// The double-zero racetrack of PERUX (and NARO): for each wheel index the
// vertex on the outer edge and on the middle line at the border before the
// pocket, its inner tip, and the chip centres of the pocket and the split.
struct TRingVertices {
    TPoint outer, middle, inner, numberChip, splitChip;
};
extern const TPolyCell kPeruxTrackDouble[];
extern const int kPeruxTrackDoubleCount;
extern const TRingVertices kPeruxVerticesDouble[38];
std::vector<TSpotShape> PentagonRing(const TScreen& s);

// A bend of a racetrack: its outer and inner edges as ellipses round one
// centre (screen pixels). Angles in degrees, growing clockwise on the
// screen (0 to the right, 90 down).
struct TBend {
    int cx, cy, outerRx, outerRy, innerRx, innerRy;
    TPoint At(bool outer, double deg) const;
    // The angle of a point, measured on the outer ellipse.
    double AngleOf(TPoint p) const;
    // The part between two angles: three points on the outer edge, three on
    // the inner. An end lying on a straight (0, 90, 180 or 270 degrees) can
    // be drawn on along it to the coordinate `reach0` / `reach1` (x along a
    // horizontal straight, y along a vertical one; 0: not drawn on).
    std::vector<TPoint> Slice(double from, double to, int reach0 = 0, int reach1 = 0) const;
    // The limits of one slice per chip: the bend's ends and the middles
    // between the chips' angles, so each chip lies in its own slice.
    std::vector<double> Limits(double from, double to, const std::vector<TPoint>& chips) const;
};

// ---- the styles of their own files
std::vector<TCellShape> PeruxTable(bool dz);
std::vector<TSpotShape> PeruxTableSpots(bool dz);
std::vector<TCellShape> PeruxTrack(bool dz);
std::vector<TSpotShape> PeruxTrackSpots(bool dz);

std::vector<TCellShape> UdnTable(bool dz);
std::vector<TSpotShape> UdnTableSpots(bool dz);
std::vector<TCellShape> UdnTrack(bool dz);
std::vector<TSpotShape> UdnTrackSpots(bool dz);

// NARO, NARO2 and TRIVEXA; NARO's single-zero racetrack.
std::vector<TCellShape> NaroSingleTrack();
std::vector<TSpotShape> NaroSingleSpots();
std::vector<TCellShape> Naro2DoubleTrack();
std::vector<TSpotShape> Naro2DoubleSpots();
std::vector<TCellShape> NaroTable(TBoardStyle style, bool dz);
std::vector<TSpotShape> NaroTableSpots(TBoardStyle style, bool dz);
std::vector<TCellShape> NaroTrack(TBoardStyle style, bool dz);
std::vector<TSpotShape> NaroTrackSpots(TBoardStyle style, bool dz);

} // namespace boardgeo::parts
