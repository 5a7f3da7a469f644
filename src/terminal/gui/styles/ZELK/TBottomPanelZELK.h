#pragma once
// The player's screen of the ZELK style (flavour 6), laid out for a screen
// 1024 pixels wide: the table only, a wheel of number lights with the
// announced bets over it, six chips, a history bar of 22 win numbers, the
// game phase with two countdown bars, the balance list and a status line.
//
//   new TBottomPanelZELK(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <string>

#include "terminal/gui/styles/TStylePanel.h"

class TBottomPanelZELK : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelZELK(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanelZELK() override;

    // The per-frame refresh, on the draw thread before the frame is drawn.
    void drawLogic(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelZELK); }
    void action(const gcn::ActionEvent& actionEvent) override;
    // No jackpot show on this screen: the station's box alone tells the
    // player of the win that the credit grows by.
    void OnJackpotWon(std::string, void* data, void*) override;
    void OnJackpotWinShow(tavik_sdl2::TTimedTaskHandler*, void*) override {}
    void OnJackpotWinHide() override {}
    void Recaption() override;
    // With nothing to bet with, bets open and the denomination notice ask
    // for credit, once the balance is known to be empty.
    void ShowMessageToPlayer(std::string name, void* data, void* user) override;
    void OnBetsOpen() override;
    // The lock hides the panel; the language key's face is painted on the
    // table and stays, so the key (its word the language's name) goes to
    // the layer above while the lock stands.
    void OnClientLock() override;
    void OnClientUnlock() override;

private:
    void BuildWheelLights();
    void BuildCreditList(gcn::Container* parent);
    void BuildStatusLine(gcn::Container* parent);
    void FrameCreditList();
    void FrameInsertCredit();
    void LanguageKeyOnLayer(bool onLayer);

    // The balance's caption where it and the amount do not fit side by side
    // in the balance font (a long currency, a large amount).
    gcn::SDLTrueTypeFont* pCreditCaptionFont = nullptr;
    // Bets opened (or the denomination told) with the balance not yet read:
    // the warning waits for it.
    bool mInsertCreditPending = false;
    // The layer the panel lies on.
    gcn::Container* mLayer = nullptr;
};
