#pragma once
// The player's whole screen of the KORVA style (flavours 7 and 9), laid out
// for a 1920-pixel-wide screen around the betting board: command buttons for
// the table and the racetrack view, chips, balances, messages, win-number
// history, jackpot displays, video and the player sub-panels. The round,
// lock, view and stake handling is the style base's (kHooks); what is left
// here is KORVA's own: the win ticker, the kiosk's tickets, the start button
// that hides instead of greying, the longer stay of the last round.
//
// The GUI module makes the one panel of the process:
//   new TBottomPanelKORVA(playerLayer, 0, 0, screenWidth, screenHeight);
// With a null parent nothing is built.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/styles/KORVA/TKorvaPlaces.h"
#include "terminal/gui/styles/TStylePanel.h"

namespace gcn {
class SDLTrueTypeFont;
}
class TStyleScrollingComponent;
class TStyleSprite;
class TStyleGlyphLabel;
class TStyleCyphers2;
class TPresetsPanelKORVA;
class TLastGames;

class TBottomPanelKORVA : public TStylePanel {
public:
    static const TStyleHooks kHooks;

    // The special-bet buttons below the table (zero game, big series,
    // orphans, 5/8 or their double-zero kinds): their faces are part of the
    // table picture, which the style art paints at these places. The
    // racetrack view's wide-bet buttons stand at the same places, on the
    // racetrack picture.
    using SpecialBetPlace = korva::Place;
    static constexpr int kSpecialBets = 4;
    static const SpecialBetPlace* SpecialTable();
    // The sound button has no caption: the table picture shows its sign at
    // this place, sound on in the normal and pressed looks, muted in the
    // disabled look (the button swaps the two when muted).
    static SpecialBetPlace MutePlace() { return korva::kSoundKey; }

    TBottomPanelKORVA(gcn::Container* parent, int x, int y, int w, int h);
    ~TBottomPanelKORVA() override;

    void drawLogic(gcn::Graphics* graphics) override;
    // Draws as its base; the widgets it sets fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBottomPanelKORVA); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnBetsOpen() override;
    void OnBetsClosed() override;
    void OnCalculateWins(std::string name, void* data, void* user) override;
    void OnCalculateWinsDone(std::string name, void* data, void* user) override;
    void OnClientLock() override;
    void OnClientUnlock() override;
    void ShowMessageToPlayer(std::string name, void* data, void* user) override;
    void OnTableTrackFinish(std::string name, void* data, void* user) override;
    void OnScreensaverShow() override;
    void Recaption() override;
    TPanelBase* getPresetsPanel() override;
    // A hidden start button keeps its look until it shows again.
    void BtnStartBlink(tavik_sdl2::TTimedTaskHandler* task, void* user) override;

    virtual void OnHideLastWinNumberInfo();
    void OnRequestCreditPollPause() override;
    void OnRequestCreditPollResume() override;
    void OnHideWinStats();

    // ---- own members
    std::string sTmp;
    // The game message's font, for the win ticker's labels.
    TTF_Font* pScrollingFont = nullptr;

    TStyleButton2* pBtnUndo = nullptr;
    TStyleButton2* pBtnAdditionalRedLeft = nullptr;
    TStyleButton2* pBtnAdditionalBlackLeft = nullptr;
    TStyleButton2* pBtnAdditionalRedRight = nullptr;
    TStyleButton2* pBtnAdditionalBlackRight = nullptr;
    TStyleButton2* pBtnZerroGame_inTrack = nullptr;
    TStyleButton2* pBtnBigSeries_inTrack = nullptr;
    TStyleButton2* pBtnSmallSeries_inTrack = nullptr;
    TStyleButton2* pBtnOrphans_inTrack = nullptr;
    TStyleButton2* pBtnPresets = nullptr;
    TPresetsPanelKORVA* pPresetsPanel = nullptr;
    TStyleCyphers2* plPotValue = nullptr;
    TStyleCyphers2* plPotValue2 = nullptr;
    TStyleButton2* pJackpotGoldFrame = nullptr;
    TStyleButton2* pJackpotSilverFrame = nullptr;
    TStyleSprite* plJackpotAnimationGold = nullptr;
    TStyleSprite* plJackpotAnimationSilver = nullptr;
    TStyleGlyphLabel* pJackpotGoldLabel = nullptr;
    TStyleGlyphLabel* pJackpotSilverLabel = nullptr;
    int JackpotEnable = 0;
    uint32_t mJackpotTimer = 0;
    TStyleButton2* pLuckyNumberFrame = nullptr;
    TStyleImageList* pbLuckyNumber = nullptr;
    TStyleButton2* pBtnTransparent = nullptr;
    TStyleScrollingComponent* pWinStatsContainer = nullptr;
    TStyleButton2* pWinStatsButton = nullptr;
    tavik_sdl2::TTimedTaskHandler* pWinStatsTask = nullptr;
    TStyleLabel* plTicketMinBetValue = nullptr;
    int mTicketMinValue = 0;
    TStyleButton2* pBtnBackToMenu = nullptr;
    TStyleButton2* pBtnSetRNGOverlay = nullptr;

private:
    void BuildFonts();
    gcn::SDLTrueTypeFont* F(korva::Font font) const { return mFont[font]; }
    void BuildControlButtons();
    // The special bets' rows of the wheel played, below the table and on
    // the racetrack, and the member each row's key is kept in.
    std::vector<korva::SpecialKey> TableBets() const;
    std::vector<korva::SpecialKey> TrackBets() const;
    TStyleButton2** SpecialSlot(korva::Special special, bool track);
    void BuildSpecialBets();
    void BuildMiddle();
    // The jackpot frames, pots, lucky number and win video; false when no
    // jackpot level is shown (the logo takes the place).
    bool BuildJackpot();
    TStyleButton2* FrameButton(const std::string& id, const korva::Place& at, const std::string& picture);
    // A level's title: the word, then the level's name.
    std::string JackpotTitle(const korva::JackpotLevel& level) const;
    // A white line of text centred in its place.
    TStyleLabel* LineLabel(const korva::Line& line, const std::string& text);
    void BuildLast(gcn::Container* parent, int w, int h);
    void BuildChips();
    void BuildBalances();
    void BuildKiosk(gcn::Container* parent, int w, int h);
    void BuildStatusTexts(gcn::Container* parent);

    // Upper-cased catalogue text.
    std::string Upper(int messageId, const std::string& defaultText) const;
    std::string Upper(const korva::Balance& row) const;
    std::string Upper(const korva::Caption& caption) const;
    // A two-line caption: the text up to its first blank, then the rest.
    // A button cut from the panel's, the table's or the racetrack's skins
    // at its place; on the board panel where there is one.
    TStyleButton2* Cut(korva::On on, const std::string& id, const std::string& caption, const korva::Place& at,
                       gcn::Font* font, int textY, const gcn::Color& color, int blend);
    // A white-captioned key of the panel in its place.
    TStyleButton2* PlacedButton(const std::string& id, const std::string& caption, const korva::Place& at,
                                gcn::Font* font, int blend);
    // A key from its row of the style's places.
    TStyleButton2* KeyOf(const korva::Key& key);
    // A caption in the language shown, as its row says.
    void Caption(TStyleButton2* button, const korva::Caption& caption);
    // The keys beside the table and the racetrack, each with the member it
    // fills, in their order.
    struct KeyRow {
        TStyleButton2** slot;
        const korva::Key* key;
    };
    std::vector<KeyRow> BesideRows();
    std::string DenomiCaption() const;
    void SetLimitCaptions();
    void FillWinStats();
    void UpdateTicketButton();
    // "TICKET PRICE = 5 credit": the least ticket price in the player's unit.
    std::string TicketPriceText() const;
    void UpdateJackpot(int phase);
    void HideStartAfterGameStart();
    // The 7000 ms task after bets open.
    void OnHideLastWinNumberInfoTask();

    bool mAutoRepeatEnabled = false;
    gcn::SDLTrueTypeFont* mFont[korva::FONT_COUNT] = {};
};
