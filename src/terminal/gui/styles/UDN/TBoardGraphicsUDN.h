#pragma once
// The UDN board (1920 x 1080): table and an oval racetrack with the dozens and
// even chances inside; the table's top-edge bets are switched off. Its number
// cells play a win animation of the style's art, and in the languages 22 and
// 23 the even and odd cells show the style's pictures of those words.
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

class TBoardGraphicsUDN : public TBoardGraphicsLayout {
public:
    TBoardGraphicsUDN() : TBoardGraphicsLayout(boardgeo::STYLE_UDN) {}

protected:
    int InitBoardButtons() override;
    int InitTrackButtons() override;
};
