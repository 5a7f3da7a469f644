#pragma once
// The FYO board (1024 wide): a single-zero table only.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsFYO : public TBoardGraphicsLayout {
public:
    TBoardGraphicsFYO() : TBoardGraphicsLayout(boardgeo::STYLE_FYO) {}
};
