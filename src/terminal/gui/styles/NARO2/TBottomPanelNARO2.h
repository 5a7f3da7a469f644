#pragma once
// The player's screen of the NARO2 style (flavour 3), laid out for a screen
// 1280 pixels wide: the board and racetrack from y 348, the wheel video at
// the top left, the last win number and a small lit racetrack or table at
// the top centre, rolling balances and the jackpot display at the top
// right, command buttons above the board, the sector, bet-mode and
// wide-bet buttons and six chips along the bottom.
//
//   new TBottomPanelNARO2(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <cstdint>
#include <string>

#include "terminal/gui/styles/NARO2/TNaro2Places.h"
#include "terminal/gui/styles/TStylePanel.h"

class TStyleCyphers2;
class TPresetsPanelNARO2;

class TBottomPanelNARO2 : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelNARO2(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanelNARO2() override;

    void logic() override;
    void drawLogic(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelNARO2); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void ShowMessageToPlayer(std::string name, void* data, void* user) override;
    void Recaption() override;
    TPanelBase* getPresetsPanel() override;

    TStyleButton2* pBtnUndo = nullptr;
    TStyleButton2* pBtnPresets = nullptr;
    TStyleButton2* pBtnTransparent = nullptr;
    TStyleButton2* pBtnBigSeries_inTrack = nullptr;
    TStyleButton2* pBtnSmallSeries_inTrack = nullptr;
    TStyleButton2* pBtnOrphans_inTrack = nullptr;
    TStyleButton2* pBtnAdditionalRedLeft = nullptr;
    TStyleButton2* pBtnAdditionalBlackLeft = nullptr;
    TStyleButton2* pBtnAdditionalRedRight = nullptr;
    TStyleButton2* pBtnAdditionalBlackRight = nullptr;
    TPresetsPanelNARO2* pPresetsPanel = nullptr;
    // The promo animation in the video's place when no video loaded.
    gcn::Widget* pPromo = nullptr;
    // Frames a second of the promo animation (0: none built).
    float mPromoRate = 0;
    // The game phase's words on the promo's band (none without the promo).
    TStyleLabel* plPromoLine = nullptr;
    std::string mPromoSaid;

private:
    // The credit caption in the largest bold font it fits its place in.
    void FitCreditCaption();
    // The promo's band says what the game phase bar says.
    void FramePromoLine();
    void BuildFonts();
    void BuildCommandButtons();
    void BuildBoardButtons();
    void BuildBottomRow();
    void BuildChips();
    void BuildMiniLights();
    void BuildVideo();
    void BuildLastWinNumber();
    void BuildJackpot();
    void BuildBalances();
    void BuildStatus(gcn::Container* parent);
    TStyleButton2* OnBoard(TStyleButton2* button);
    gcn::SDLTrueTypeFont* F(naro2::Font font) const;
    // A key of the places' rows, on the panel or on `on` (from the
    // racetrack's sheets where `track`).
    TStyleButton2* Key(const naro2::Key& key, TPanelBase* on = nullptr, bool track = false);
    // A key's caption in the language, split over its two lines where the
    // row says so.
    void Caption(TStyleButton2* button, const naro2::Caption& caption);
    void FrameBalances();
    void FrameButtons();
    void FrameJackpot();

    gcn::SDLTrueTypeFont* mFont[naro2::FONT_COUNT] = {};
    uint32_t mJackpotWinTimer[4] = {};
    int64_t mPotTarget[4] = {};
};
