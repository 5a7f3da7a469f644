#pragma once
// The player's whole screen of the UDN style (flavour 8), laid out for a
// 1920-pixel-wide screen around the betting board: square command buttons
// around the board for the table and the racetrack view, a top row of
// buttons, the camera video in its frame with a mini racetrack of lights,
// the jackpot display, chips, balances in bitmap fonts, the win-number
// history and the statistics. The round, lock and view reactions are the
// style base's (its row of hooks); here stand what only this style does:
// the bitmap-font counters and captions, the jackpot sprites and hints, the
// press gates and the start sent again at the zoom out.
//
// The GUI module makes the one panel of the process:
//   new TBottomPanelUDN(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/styles/TStylePanel.h"

class TStyleGlyphLabel;
class TStyleOdoValueGlyphLabel;
class TStyleStateButton;
class TStyleSprite;
class TStyleCyphers2;
namespace udn {
struct Caption;
struct Glyph;
struct Key;
}

class TBottomPanelUDN : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelUDN(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanelUDN() override;

    void logic() override;
    void drawLogic(gcn::Graphics* graphics) override;
    void draw(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelUDN); }
    void action(const gcn::ActionEvent& actionEvent) override;
    BalanceCounters Counters() const override;
    void OnBetsOpen() override;
    void OnBetsClosed() override;
    void OnCalculateWins(std::string name, void* data, void* user) override;
    void OnCalculateWinsDone(std::string name, void* data, void* user) override;
    void ShowMessageToPlayer(std::string name, void* data, void* user) override;
    void OnTableTrackToggle(std::string name, void* data, void* user) override;
    void OnScreensaverShow() override;
    void OnStakeChange(std::string name, void* data, void* user) override;
    void Recaption() override;
    void OnRNGChange() override;

    virtual void OnHideLastWinNumberInfo();
    void OnRequestCreditPollPause() override;
    void OnRequestCreditPollResume() override;
    void OnSoundUnmute();

    // The state of the lucky-hint picture that is true of a number, picked
    // at random among those that are: the dozen, the half, even or odd, the
    // colour; -1 for a number none is true of (the zeros).
    static int numToHintID(int number);

    // The minimum-bet line of the jackpot display (its text as set).
    std::string LuckyBetText() const;

    // ---- own members (those bearing a base member's name hide it)
    TStyleButton2* pBtnClear_onTrack = nullptr;
    TStyleButton2* pBtnDoubleUp = nullptr;
    TStyleButton2* pBtnDoubleUp_onTrack = nullptr;
    TStyleButton2* pBtnSnake = nullptr;
    TStyleGlyphLabel* plCurrentCreditCaption = nullptr;
    TStyleGlyphLabel* plCurrentBetCaption = nullptr;
    TStyleGlyphLabel* plCurrentWinCaption = nullptr;
    TStyleOdoValueGlyphLabel* polCurrentCreditValue = nullptr;
    TStyleOdoValueGlyphLabel* polCurrentWinValue = nullptr;
    TStyleOdoValueGlyphLabel* polCurrentBetValue = nullptr;
    TStyleGlyphLabel* plMaxWinCaption = nullptr;
    TStyleGlyphLabel* plMaxWinValue = nullptr;
    TStyleGlyphLabel* plLastBetCaption = nullptr;
    TStyleGlyphLabel* plLastBetValue = nullptr;
    TStyleGlyphLabel* plLastWinCaption = nullptr;
    TStyleGlyphLabel* plLastWinValue = nullptr;
    TStyleStateButton* pBtnMute = nullptr;
    TPanelBase* pPlayboardCaption = nullptr;
    TStyleGlyphLabel* pPlayboardNum = nullptr;
    TPanelBase* pCreditsPanel2 = nullptr;
    TStyleGlyphLabel* pMainText = nullptr;
    TStyleGlyphLabel* plMalfunction = nullptr;
    TStyleGlyphLabel* plDenomi = nullptr;
    TStyleGlyphLabel* plJackpotLable = nullptr;
    TStyleSprite* plJackpotBetAnimationGold = nullptr;
    TStyleSprite* plJackpotBetAnimationSilver = nullptr;
    TStyleSprite* plJackpotGameAnimationGold = nullptr;
    TStyleSprite* plJackpotGameAnimationSilver = nullptr;
    TStyleGlyphLabel* plLuckyBetValue = nullptr;
    TStyleStateButton* pBtnLuckyHint = nullptr;
    uint32_t mJackpotTimer = 0;
    TStyleGlyphLabel* plRegistrationInfo = nullptr;
    TStyleGlyphLabel* plMinBet = nullptr;
    TStyleGlyphLabel* plMaxBet = nullptr;
    TStyleButton2* pCameraFrame = nullptr;
    TStyleCyphers2* plPotValue = nullptr;
    TStyleCyphers2* plPotValue2 = nullptr;
    gcn::SDLTrueTypeFont* pAppFont11 = nullptr;
    long mTrackGamesPlainCheval = 0;
    int mLastPhase = 0;
    std::string sTmp;
    TStyleButton2* pBtnBackToMenu = nullptr;
    int64_t JackpotEnable = 0;

private:
    void BuildBoardButtons();
    void BuildVideoAndLights();
    void BuildJackpot();
    void BuildChips();
    void BuildMainButtons();
    void BuildCounters();
    void BuildStatus(gcn::Container* parent);
    void BuildHistoryAndOverlays(gcn::Container* parent);
    void Subscribe();
    void AfterGameStartPressed();

    // A label in its bitmap font at its row's place.
    TStyleGlyphLabel* Glyph(gcn::Container* parent, const udn::Glyph& glyph, const std::string& text);
    // A key from its row of the style's places, on a panel at (dx, dy).
    TStyleButton2* KeyOf(TPanelBase* on, const udn::Key& key, int dx = 0, int dy = 0);
    // A key that clicks silently; on another panel it still acts here.
    TStyleButton2* Square(TPanelBase* on, const udn::Key& key, int dx = 0, int dy = 0);
    // The caption's message in the language, in its case.
    std::string Cased(const udn::Caption& caption) const;
    // A key's caption: the text without a message, the first word where
    // the key's picture carries the rest.
    std::string KeyCaption(const udn::Caption& caption) const;
    // The credit counter's caption: credits or the currency.
    std::string CreditCaption() const;
    // The bet keys along the bottom, the series of this wheel among them,
    // each with the member it fills.
    struct KeyRow {
        TStyleButton2** slot;
        const udn::Key* key;
    };
    std::vector<KeyRow> BetKeyRows();
    // The credit's worth and the stake's limits on their lines.
    void SetLimitTexts();
    void UpdateJackpot(int phase);
    void HideJackpotSprites();
    bool Track() const;
};
