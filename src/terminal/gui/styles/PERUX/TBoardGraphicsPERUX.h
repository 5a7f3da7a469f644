#pragma once
// The PERUX board (1280 x 1024): table and racetrack, single or double zero.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsPERUX : public TBoardGraphicsLayout {
public:
    TBoardGraphicsPERUX() : TBoardGraphicsLayout(boardgeo::STYLE_PERUX) {}
};
