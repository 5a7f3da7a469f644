#pragma once
// The TRIVEXA board (1280 x 1024): table and racetrack; the table's top-edge
// bets are switched off.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsTRIVEXA : public TBoardGraphicsLayout {
public:
    TBoardGraphicsTRIVEXA() : TBoardGraphicsLayout(boardgeo::STYLE_TRIVEXA) {}
};
