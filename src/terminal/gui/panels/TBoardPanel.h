#pragma once
// The widget that shows the board renderer "BoardGraphics1" on the player
// screen, at the board's rectangle. Each frame it draws the board's layers,
// then its own controls faded with the view they belong to (Tag 0 the table,
// 1 the racetrack, other both), then the win animation and the chips.
#include "terminal/gui/TPanelBase.h"

class TBoardGraphics;

class TBoardPanel : public TPanelBase {
public:
    TBoardPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TBoardPanel() override = default;

    void draw(gcn::Graphics* graphics) override;

    TBoardGraphics* pBoardGraphics = nullptr;
};
