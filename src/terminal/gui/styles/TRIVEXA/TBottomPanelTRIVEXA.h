#pragma once
// The player's whole screen of the TRIVEXA style (flavour 1), laid out for a
// 1280-pixel-wide screen: the board in the middle with the square buttons
// below it, chips at the lower right, the last win number or the wheel's
// video at the top, the jackpot display at the top left, the balance
// counters at the top right and the win-number history above the board.
//
// The GUI module makes the one panel of the process:
//   new TBottomPanelTRIVEXA(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/styles/TRIVEXA/TTrivexaPlaces.h"
#include "terminal/gui/styles/TStylePanel.h"

class TJackpotClient;

class TBottomPanelTRIVEXA : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    TBottomPanelTRIVEXA(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanelTRIVEXA() override;

    void drawLogic(gcn::Graphics* graphics) override;
    void logic() override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelTRIVEXA); }
    void action(const gcn::ActionEvent& actionEvent) override;
    // The shared steps of bets open, then the start button's caption back
    // and a short history read again with the source's pictures.
    void OnBetsOpen() override;
    void ShowMessageToPlayer(std::string name, void* data, void* user) override;
    // The shared switch, and the series buttons of the coming view shown
    // at once, those of the leaving view only when the switch ends.
    void OnTableTrackToggle(std::string name, void* data, void* user) override;
    void OnTableTrackFinish(std::string name, void* data, void* user) override;
    void OnScreensaverShow() override;
    void OnStakeChange(std::string name, void* data, void* user) override;
    void Recaption() override;

    virtual void OnHideLastWinNumberInfo();
    void ShowNoCreditWarning() override;
    void OnRequestCreditPollPause() override;
    void OnRequestCreditPollResume() override;
    void ShowLogo();
    void HideLogo();

    // The text of the denomination button: the money of the straight-up
    // minimum bet when the denomination selects the stake (mode above 1),
    // else the money of one credit.
    std::string DenomiCaption() const;
    // The fewest virtual credits worth a jackpot level's minimum bet.
    int64_t JackpotMinBetCredits(int level) const;

    // ---- own members
    TStyleButton2* pBtnUndo = nullptr;
    TStyleButton2* pBtnZeroGame_inTrack = nullptr;
    TStyleButton2* pBtnBigSeries_inTrack = nullptr;
    // The big series' part on the other side of zero, single-zero track only.
    TStyleButton2* pBtnBigSeries_inTrack2 = nullptr;
    TStyleButton2* pBtnSmallSeries_inTrack = nullptr;
    TStyleButton2* pBtnOrphans_inTrack = nullptr;
    TStyleButton2* pBtnOrphans_inTrack1 = nullptr;
    std::string mFindFlavour;
    int mLastPhase = 0;
    std::string sTmp;

private:
    void BuildBoardButtons();
    void BuildSeries();
    void BuildWideBets();
    void BuildLabels();
    void BuildWinNumber();
    void BuildVideoAndChooser();
    void BuildJackpot();
    void BuildChips();
    void BuildLowerButtons();
    void BuildCounters();
    void BuildStatus(gcn::Container* parent);
    void BuildHistory();
    void BuildLast(gcn::Container* parent);
    // A key of the places' rows on the panel, in the font.
    TStyleButton2* Key(const trivexa::Key& key, gcn::Font* font, const std::string& caption = std::string());
    // A key beside the board, on the board's panel.
    TStyleButton2* BoardButton(const trivexa::Key& key);
    // A racetrack caption over its band: shown with the racetrack.
    TStyleButton2* TrackCaption(const trivexa::TrackCaption& caption);
    // A key's caption in the language and its case.
    std::string CaptionText(const trivexa::Caption& caption) const;
    // A small grey line under the game message.
    TStyleLabel* SmallLine(const trivexa::Line& line);
    // The member of a series' key; the series' keys and racetrack captions
    // of this wheel.
    TStyleButton2** SeriesKey(trivexa::Series series);
    std::vector<trivexa::SeriesKey> SeriesRow() const;
    std::vector<trivexa::TrackCaption> TrackRow() const;
    void SetLimitCaptions();
    void ShowTableSeries(bool show);
    void ShowTrackSeries(bool show);
    void FrameButtons();
    void FramePots(TJackpotClient* jackpot);

    gcn::SDLTrueTypeFont* F(trivexa::Font font) const;
    gcn::SDLTrueTypeFont* mFont[trivexa::FONT_COUNT] = {};
    // The denomination key's caption under it.
    TStyleLabel* plDenomiKeyCaption = nullptr;
};
