/*
 * Turns the geometry lists of one style into the cell and bet-position objects that the renderer
 * looks up by id or by grid column and row. Load writes the placement first, then the base load
 * calls the four Init methods, and the caption and top-row changes come last because they work on
 * what that load made. Within a view the cells have to exist before the bet positions, which are
 * handed pointers to them.
 */
#include "TBoardGraphicsLayout.h"

#include "terminal/round/TBets.h"

namespace {
std::vector<TBoardButton::TPoint> Points(const std::vector<boardgeo::TPoint>& polygon)
{
    std::vector<TBoardButton::TPoint> points;
    for (const boardgeo::TPoint& p : polygon)
        points.push_back({p.x, p.y});
    return points;
}
} // namespace

int TBoardGraphicsLayout::Load(void* initData)
{
    // These are static members, so they can be set before the base load, and must be: the Init
    // methods it calls read chipW and chipH to centre the snap points.
    const boardgeo::TBoardPlacement p = boardgeo::Placement(mStyle);
    pbX = p.x;
    pbY = p.y;
    pbW = p.w;
    pbH = p.h;
    TBoardChip::chipW = p.chipW;
    TBoardChip::chipH = p.chipH;
    ChipFontColor = p.chipFontColor;
    const int result = TBoardGraphics::Load(initData);
    // A failed base load leaves no racetrack cells and no bet book to change.
    if (result != 0)
        return result;
    MoveTrackCaptions();
    // Takes the bet type off row 0 in the bet book for columns 1 to 25; column 0 is left as it
    // was.
    if (p.voidTopRow && Bets != nullptr)
        for (int x = 1; x <= 25; ++x)
            Bets->setBetType(x, 0, BET_NONE);
    mEraserArea = {p.eraserX, p.eraserY, p.eraserW, p.eraserH};
    return 0;
}

void TBoardGraphicsLayout::Build(const std::vector<boardgeo::TCellShape>& shapes, TBoardButton* (&table)[CELLS])
{
    for (const boardgeo::TCellShape& c : shapes) {
        if (c.id < 0 || c.id >= CELLS)
            continue;
        const std::vector<TBoardButton::TPoint> polygon = Points(c.polygon);
        // A repeated id replaces the earlier cell, and an id the shapes leave out keeps its old
        // entry. Bet positions built on a replaced cell must be built again afterwards.
        delete table[c.id];
        table[c.id] = new TBoardButton(c.x, c.y, c.w, c.h, polygon.empty() ? nullptr : polygon.data(),
                                       static_cast<int>(polygon.size()));
    }
}

void TBoardGraphicsLayout::Build(const std::vector<boardgeo::TSpotShape>& shapes,
                                 TBoardButton* const (&cells)[CELLS], THotSpot* (&table)[W][H])
{
    // Unlike the cell table, this one is emptied first, so a grid position absent from the new
    // shapes reads null.
    for (auto& column : table)
        for (THotSpot*& spot : column) {
            delete spot;
            spot = nullptr;
        }
    for (const boardgeo::TSpotShape& s : shapes) {
        if (s.gx < 0 || s.gx >= W || s.gy < 0 || s.gy >= H)
            continue;
        const std::vector<TBoardButton::TPoint> polygon = Points(s.polygon);
        auto* spot = new THotSpot(s.gx, s.gy, s.x, s.y, s.w, s.h, polygon.empty() ? nullptr : polygon.data(),
                                  static_cast<int>(polygon.size()));
        switch (s.snap) {
        case boardgeo::SNAP_MOVE: spot->MoveSnapPoint(s.sx, s.sy); break;
        case boardgeo::SNAP_FROM_ORIGIN: spot->SetSnapPoint(s.sx, s.sy); break;
        // The geometry gives the chip's centre, and half a chip is taken off to get its corner: a
        // centre at x 500 with a chip 40 wide gives 480.
        case boardgeo::SNAP_CHIP_CENTRE:
            spot->SetSnapPointAbsolute(s.sx - TBoardChip::chipW / 2, s.sy - TBoardChip::chipH / 2);
            break;
        default: break;
        }
        if (!s.canBeCurrent)
            spot->setCanBeCurrent(false);
        for (int id : s.cells)
            if (id >= 0 && id < CELLS)
                spot->addButton(cells[id]);
        table[s.gx][s.gy] = spot;
    }
}

int TBoardGraphicsLayout::InitBoardButtons()
{
    Build(boardgeo::TableCells(mStyle, doubleZero), ButtonsTable);
    return 0;
}

int TBoardGraphicsLayout::InitHotSpots()
{
    Build(boardgeo::TableSpots(mStyle, doubleZero), ButtonsTable, HotSpotsTable);
    return 0;
}

int TBoardGraphicsLayout::InitTrackButtons()
{
    Build(boardgeo::TrackCells(mStyle, doubleZero), ButtonsTableTrack);
    return 0;
}

int TBoardGraphicsLayout::InitTrackHotSpots()
{
    const std::vector<boardgeo::TSpotShape> spots = boardgeo::TrackSpots(mStyle, doubleZero);
    Build(spots, ButtonsTableTrack, HotSpotsTableTrack);
    // Cleared first so that a column without a sector reads as none. A sector spot at column 4,
    // row 10 fills TrackSectors[4]; one on another row is ignored.
    for (TSector& s : TrackSectors)
        s = TSector{};
    for (const boardgeo::TSpotShape& s : spots)
        if (s.sector != boardgeo::SECTOR_NONE && s.gy == 10 && s.gx >= 0 && s.gx < W)
            TrackSectors[s.gx] = {s.sector, s.form};
    return 0;
}

void TBoardGraphicsLayout::MoveTrackCaptions()
{
    for (const boardgeo::TCellShape& c : boardgeo::TrackCells(mStyle, doubleZero))
        if (c.id >= 0 && c.id < CELLS && ButtonsTableTrack[c.id] != nullptr)
        {
            // The shift below applies to placed and unplaced captions alike and comes second, so a
            // placed caption is shifted from its new place.
            if (c.captionPlaced)
                ButtonsTableTrack[c.id]->SetButtonCaptionXY(c.captionX, c.captionY);
            ButtonsTableTrack[c.id]->MoveButtonCaptionXY(c.captionDx, c.captionDy);
        }
}
