#pragma once
// A board layout built from the shared board geometry (TBoardGeometry.h):
// the placement, cells and bet positions of one style. The style classes
// only choose the style and add what happens after the base load.
#include "TBoardGeometry.h"
#include "TBoardGraphics.h"

class TBoardGraphicsLayout : public TBoardGraphics {
public:
    explicit TBoardGraphicsLayout(boardgeo::TBoardStyle style) : mStyle(style) {}

    // Places the board and runs the base load; then moves or places the
    // racetrack captions, switches off the top-edge bets where the style
    // does and sets the eraser's area. 0, or the base load's failure (then
    // nothing further is done).
    int Load(void* initData) override;
    boardgeo::TBoardStyle Style() const { return mStyle; }

protected:
    int InitBoardButtons() override;
    int InitHotSpots() override;
    int InitTrackButtons() override;
    int InitTrackHotSpots() override;
    // Places and moves the racetrack captions by the geometry.
    void MoveTrackCaptions();

private:
    static void Build(const std::vector<boardgeo::TCellShape>& shapes, TBoardButton* (&table)[CELLS]);
    static void Build(const std::vector<boardgeo::TSpotShape>& shapes, TBoardButton* const (&cells)[CELLS],
                      THotSpot* (&table)[W][H]);

    boardgeo::TBoardStyle mStyle;
};
