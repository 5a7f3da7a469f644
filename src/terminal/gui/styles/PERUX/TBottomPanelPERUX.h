#pragma once
// The player's screen of the PERUX style (flavour 4), laid out for a screen
// 1280 pixels wide and 1024 high: the board with the announced bets and the
// neighbours' widths above it, the balance row, four chips, the round's
// buttons along the bottom, the win-number bar, the jackpot display and a
// status line.
//
//   new TBottomPanelPERUX(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include "terminal/gui/styles/TStylePanel.h"

class TMessageBox;

class TBottomPanelPERUX : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelPERUX(gcn::Container* parent, int x, int y, int w, int h);

    // The per-frame refresh, on the draw thread before the frame is drawn.
    void drawLogic(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelPERUX); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void Recaption() override;
    // The clear button unmarked: the player bets with the chip chosen
    // before the clearing began.
    void OnUnlockClearButton() override;

    TStyleRadioButton* pBtnNeighboursWide[4] = {};
    // The width of the neighbours bet of the neighbours button (1 to 4).
    long LateralCurrentWidth = 2;
    TMessageBox* pBonusSpinMessageBox = nullptr;

private:
    void BuildTopRow();
    void BuildBalanceRow(gcn::Container* parent);
    void BuildBottomRow();
    void Clear();
    void FrameValues();
    void FrameButtons();

    // The chip in use when the clear button was marked.
    int mChipBeforeClear = 1;
};
