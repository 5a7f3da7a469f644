#pragma once
// The ZELK board (1024 wide): a table only, single or double zero.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsZELK : public TBoardGraphicsLayout {
public:
    TBoardGraphicsZELK() : TBoardGraphicsLayout(boardgeo::STYLE_ZELK) {}
};
