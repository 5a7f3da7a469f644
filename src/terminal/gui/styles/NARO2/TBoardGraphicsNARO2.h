#pragma once
// The NARO2 board (1280 x 1024): table and racetrack; the eraser follows the
// finger between the screen rows 419 and 914.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsNARO2 : public TBoardGraphicsLayout {
public:
    TBoardGraphicsNARO2() : TBoardGraphicsLayout(boardgeo::STYLE_NARO2) {}
};
