#pragma once
// The player's screen of the FYO style (flavour 5), laid out for a screen
// 1024 pixels wide and worked with the cabinet's button deck: the table
// only, the last win number and a history bar, the betting time, credit,
// bet, win and chip values, the jackpot display and the jackpot-win video.
// Its one on-screen button is the thin denomination button.
//
//   new TBottomPanelFYO(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <vector>

#include "terminal/gui/styles/TStylePanel.h"

class TBottomPanelFYO : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelFYO(gcn::Container* parent, int x, int y, int w, int h);

    // The per-frame refresh, on the draw thread before the frame is drawn.
    void drawLogic(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelFYO); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void Recaption() override;

    TStyleLabel* plCurrentChipValue = nullptr;

private:
    void BuildJackpot();
    void BuildNumbers();
    void BuildValues(gcn::Container* parent);
    void FrameJackpot();

    // "Jackpot" on the live and on the dimmed display.
    std::vector<TStyleLabel*> mJackpotCaptions;
    // The pot's letters from the largest down: a pot wider than its box in
    // the first is drawn in the largest that fits.
    std::vector<gcn::Font*> mPotFonts;
};
