#pragma once
// The page of one jackpot level (index 0 to 3, "LEVEL1".."LEVEL4"): its live
// pot, hidden pot, state and lucky number; reset and set-to-value on the
// jackpot client; and the level's settings J_LEVEL<n>_*: mode, the two pot
// shares, the hidden pot's start, pot bounds, draw window and entry rules.
// Money amounts are 64-bit cents; the shares are hundredths of a percent.
// The controller page handles this page's Save button.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "TLifeToken.h"
#include "terminal/gui/operator/TSetupBase.h"

class TJackpotClient;
class TStyleConfirmButton2;

class TJackpotSetup : public TSetupBase {
public:
    // The key right that resets a level ("Count Jackpot reset").
    static constexpr int RIGHT_LEVEL_RESET = 12;

    TJackpotSetup(int jackpotID, gcn::Container* parent, int x, int y, int w, int h);
    ~TJackpotSetup() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    // A minimum pot above the maximum is refused: the level could never
    // be won between them.
    std::string BeforeSaveData(const std::string&) override;
    void AfterSaveData(const std::string&) override {}

    void SetNumJackpotsEnabled(int count) { JackpotsEnabled = count; }
    // The saved pot and hidden-pot shares, hundredths of a percent.
    int64_t GetPercentCents() const { return IncrementPotPercentCents + ReloadPotPercentCents; }
    // The amount field's whole number (leading blanks and a sign allowed);
    // 0 without one, and 0 for a number whose cents leave 64 bits.
    static int64_t AmountOf(const std::string& text);
    // The station's jackpot client; null without one.
    static TJackpotClient* Jackpot();
    // The logic-door restriction is not in force.
    static bool LogicDoorOpen();
    std::string LevelName() const { return "LEVEL" + std::to_string(JackpotID + 1); }

    int JackpotID;
    int JackpotsEnabled = 0;
    bool mIsDoubleZero = false;
    int64_t IncrementPotPercentCents = 0;
    int64_t ReloadPotPercentCents = 0;

    TStyleSlider* psvMode = nullptr;
    TStyleSlider* psvLuckyBetTreshold = nullptr;
    TStyleSlider* psvIncrementPercentCents = nullptr;
    TStyleSlider* psvReloadPotPercentCents = nullptr;
    TStyleSlider* psvReloadCents = nullptr;
    TStyleSlider* psvMinPot = nullptr;
    TStyleSlider* psvMaxPot = nullptr;
    TStyleSlider* psvMinPlayers = nullptr;
    TStyleSlider* psvJackpotEveryMin = nullptr;
    TStyleSlider* psvJackpotEveryMax = nullptr;
    TStyleSlider* psvVisibleWhileBetsOpen = nullptr;
    TStyleSlider* psvHoursFrom = nullptr;
    TStyleSlider* psvHoursTo = nullptr;
    TStyleLabel* lPotLabel = nullptr;
    TStyleLabel* lBackPotLabel = nullptr;
    TStyleLabel* lModeStatusLabel = nullptr;
    TStyleLabel* lLuckyNumberLabel = nullptr;
    TStyleLabel* lPotValue = nullptr;
    TStyleLabel* lBackPotValue = nullptr;
    TStyleLabel* lModeStatus = nullptr;
    TStyleLabel* lLuckyNumber = nullptr;
    TStyleLabel* lBetPercentSum = nullptr;
    // Which settings of the page the jackpot controller owns: the bets'
    // shares, the hidden pot's and the pot bounds are its own, not these.
    static constexpr int CONTROLLER_NOTE_LINES = 4;
    TStyleLabel* lControllerNote[CONTROLLER_NOTE_LINES] = {};
    TStyleLabel* lReloadFixedWarining1 = nullptr;
    TStyleLabel* lReloadFixedWarining2 = nullptr;
    TStyleLabel* lEveryMAXWarining1 = nullptr;
    TStyleLabel* lEveryMAXWarining2 = nullptr;
    TStyleSlider* psvJackpotTicketFeeCents = nullptr;
    TStyleSlider* psvJackpotTicketFeeCeiling = nullptr;
    TStyleConfirmButton2* pBtnJackpotReset = nullptr;
    TStyleConfirmButton2* pBtnJackpotResetToValue = nullptr;
    TDBEdit* peJpResetToValue = nullptr;

private:
    static bool JackpotGameRuns();
    // The reset acts only for a key in with the page's right and the reset
    // right, the pot is set only with the page's right and the logic door
    // open; neither while a jackpot game runs.
    bool MayReset() const;
    bool MaySetPot() const;
    tavik_sdl2::TAppParam* LevelParam(const char* suffix, const char* def, const char* caption);
    TStyleSlider* Row(tavik_sdl2::TAppParam* param, int message, const char* text, int x, int y, int w,
                      int captionWidth, bool stringValued);
    uint32_t Listen(tavik_sdl2::TAppParam* param, std::function<void(tavik_sdl2::TAppParam*, int)> listener);
    void BuildPotRows();
    // A pot row's amounts in whole currency units (those of `whole` only
    // where they make whole credits).
    void AddPotAmounts(TStyleSlider* slider, std::initializer_list<int> whole, std::initializer_list<int> always);
    void BuildDrawRows();
    void BuildEntryRows();
    void BuildButtons();
    void CheckEvery();
    void SetPot();
    void Recaption();
    void BuildControllerNote();

    std::string mCurrencySuffix;
    tavik_sdl2::TAppParam* mModeParam = nullptr;
    uint32_t mModeListener = 0;
    std::vector<std::pair<tavik_sdl2::TAppParam*, uint32_t>> mListeners;
    tavik_sdl2::TLifeToken mLife;
};
