#pragma once
// The shapes of the betting boards as plain data: where each style's board
// lies on the screen, its cells (the drawn areas) and its bet positions (the
// touch areas with their chip points and the cells they light). The board
// layouts build their cells and bet positions from it, and the style art
// tool paints the table and racetrack pictures from it, so picture and touch
// areas cannot drift apart. Every coordinate is in board pixels (screen
// minus the board's origin).
#include <cstdint>
#include <string>
#include <vector>

namespace boardgeo {

enum TBoardStyle { STYLE_KORVA, STYLE_ZELK, STYLE_FYO, STYLE_PERUX, STYLE_UDN, STYLE_NARO, STYLE_NARO2, STYLE_TRIVEXA };

struct TPoint {
    int x, y;
};

// A cell: a rectangle when the polygon is empty, else the polygon.
struct TCellShape {
    int id = 0;   // EBoardButtons
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<TPoint> polygon;
    // Moved caption (racetrack cells), applied after the cell got its images.
    int captionDx = 0, captionDy = 0;
    // Or the caption background's top-left corner (board pixels), placed
    // instead of moved.
    bool captionPlaced = false;
    int captionX = 0, captionY = 0;
};

// How a bet position's chip point is placed after construction (where the
// centroid of the outline puts it first).
enum TSnapKind {
    SNAP_CENTROID,     // stays at the centroid
    SNAP_MOVE,         // moved by (sx, sy)
    SNAP_FROM_ORIGIN,  // (sx, sy) from the rectangle's top-left corner
    SNAP_CHIP_CENTRE   // the chip's centre at (sx, sy)
};

// The announced bet a racetrack sector area places, and in which form.
enum TSectorBet { SECTOR_NONE, SECTOR_ZERO_GAME, SECTOR_BIG_SERIES, SECTOR_ORPHELINS, SECTOR_SMALL_SERIES };
enum TSectorForm {
    FORM_SETTING,   // straight-ups or the wheel's splits, as the playboard is set
    FORM_PLAIN,     // always straight-ups
    FORM_SPLITS     // always the wheel's splits
};

struct TSpotShape {
    int gx = 0, gy = 0;   // bet grid column and row
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<TPoint> polygon;
    TSnapKind snap = SNAP_CENTROID;
    int sx = 0, sy = 0;
    std::vector<int> cells;   // EBoardButtons ids it lights
    bool canBeCurrent = true; // the current-bet marker may stand on it
    TSectorBet sector = SECTOR_NONE;
    TSectorForm form = FORM_SETTING;
};

struct TBoardPlacement {
    int x, y, w, h;   // screen pixels
    int chipW, chipH;
    uint32_t chipFontColor;   // 0xRRGGBB
    // After the base load: the bets along the table's top edge (1..25, 0)
    // are switched off, and the screen area the eraser follows the finger in.
    bool voidTopRow;
    int eraserX, eraserY, eraserW, eraserH;
};

// Where a style's pictures live and the screen they are drawn for.
struct TStyleScreen {
    const char* folder;   // style folder under the working folder
    const char* skin;     // skin folder under the style folder
    int screenW, screenH;
    bool track;           // the style has a racetrack view
    bool doubleZeroTable; // a double-zero table exists
};

TBoardPlacement Placement(TBoardStyle style);
TStyleScreen Screen(TBoardStyle style);
std::vector<TCellShape> TableCells(TBoardStyle style, bool doubleZero);
std::vector<TSpotShape> TableSpots(TBoardStyle style, bool doubleZero);
// Empty for the styles without a racetrack.
std::vector<TCellShape> TrackCells(TBoardStyle style, bool doubleZero);
std::vector<TSpotShape> TrackSpots(TBoardStyle style, bool doubleZero);

// The outline of a cell or spot as vertices (four for a rectangle).
std::vector<TPoint> Outline(int x, int y, int w, int h, const std::vector<TPoint>& polygon);

// The racetrack ring in the order the numbers run around it (37 is 00).
const std::vector<int>& RingOrder(bool doubleZero);

// Text printed on a cell ("17", "00", "1st 12", "2 to 1", ...); empty for a
// cell without one.
std::string CellLabel(int id);

} // namespace boardgeo
