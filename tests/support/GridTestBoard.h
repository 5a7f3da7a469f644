#pragma once
// A board for the betting client's tests without a GUI: bet positions are
// squares tiling the bet grid from the board origin (one on every position
// of rows 0 to 8 the bet book takes), the number and outside cells exist
// (without pictures), and so do the current-bet marker and the eraser. The
// racetrack view has the same squares.
//
//   board->Build(40);   // after "Bets1" is loaded; pbX, pbY set by the test
#include "terminal/gui/comp/TBoardGraphics.h"

class GridTestBoard : public TBoardGraphics {
public:
    void Build(int cell);

protected:
    int InitBoardButtons() override;
    int InitHotSpots() override;
    int InitTrackButtons() override { return 0; }
    int InitTrackHotSpots() override;

private:
    void Tile(THotSpot* (&table)[W][H], TBoardButton* const (&cells)[CELLS]);

    int mCell = 40;
};
