#pragma once
// The KORVA board (1920 x 1080): table and racetrack. After the base load
// it moves the racetrack captions, switches off the bets of the table's top
// edge and lets the eraser follow the finger over the whole board.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsKORVA : public TBoardGraphicsLayout {
public:
    TBoardGraphicsKORVA() : TBoardGraphicsLayout(boardgeo::STYLE_KORVA) {}
    // 0, or the base load's failure (then nothing further is done).
    int Load(void* initData) override;

    bool bDisableTopRowTrasversals = false;
};
