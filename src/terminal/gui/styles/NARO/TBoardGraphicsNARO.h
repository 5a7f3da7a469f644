#pragma once
// The NARO board (1024 x 768): table and racetrack, single or double zero.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsNARO : public TBoardGraphicsLayout {
public:
    TBoardGraphicsNARO() : TBoardGraphicsLayout(boardgeo::STYLE_NARO) {}
};
