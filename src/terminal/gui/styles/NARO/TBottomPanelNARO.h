#pragma once
// The player's screen of the NARO style (flavour 2), laid out for a screen
// 1024 pixels wide: the board between a top and a bottom row, the balance
// list, six chips, the picture of the last win number, a column of recent
// win numbers, the light ring around the start button, the jackpot display
// and a status line.
//
//   new TBottomPanelNARO(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include "terminal/gui/styles/TStylePanel.h"

class TBottomPanelNARO : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelNARO(gcn::Container* parent, int x, int y, int w, int h);

    // The per-frame refresh, on the draw thread before the frame is drawn.
    void drawLogic(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelNARO); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void Recaption() override;

private:
    void BuildButtons();
    void BuildJackpot();
    void BuildChipsAndStart();
    void BuildCreditList(gcn::Container* parent);
    void FrameCreditList();
    void FrameStatistics();

    // The win-number column's painted field, over the statistics window
    // with the column and its key while the window is up.
    TStyleContainer* mColumnField = nullptr;
};
