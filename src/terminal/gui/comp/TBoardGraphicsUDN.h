#pragma once
// The UDN board (1920 x 1080): table and an oval racetrack with the dozens and
// even chances inside; the table's top-edge bets are switched off.
#include "TBoardGraphicsLayout.h"

class TBoardGraphicsUDN : public TBoardGraphicsLayout {
public:
    TBoardGraphicsUDN() : TBoardGraphicsLayout(boardgeo::STYLE_UDN) {}
};
