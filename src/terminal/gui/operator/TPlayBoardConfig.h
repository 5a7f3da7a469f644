#pragma once
// The operator's "Playboard Setup": what a credit is worth and how the
// player changes the credit size, the board limits and the eight stakes,
// the player-screen switches, number format, font sizes and screen saver,
// and the two maintenance commands RAM CLEAR and Reset Counters.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "terminal/gui/operator/TSetupBase.h"

class TStakeSetup;
class TStyleRadioButton;
class TStyleConfirmButton2;

class TPlayBoardConfig : public TSetupBase {
public:
    static constexpr int STAKES = 8;
    // The operator right that shows the two maintenance commands.
    static constexpr int RIGHT_PLAYBOARD_SETUP = 22;
    static constexpr int RIGHT_RAM_CLEAR = 47;

    TPlayBoardConfig(gcn::Container* parent, int x, int y, int w, int h);
    ~TPlayBoardConfig() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    std::string BeforeSaveData(const std::string& clientID) override;
    void AfterSaveData(const std::string& clientID) override;
    void AfterRefreshData() override;

    // A maintenance script run off the logic thread; the restart lock is
    // set only when it ended with status 0. True when it was started.
    bool OnRamClear();
    bool OnResetCounters();
    // A maintenance script is still running.
    bool MaintenanceRunning() const { return mScriptRunning.load(); }
    int getNextEnabledStakeId(int stakeId) const { return stakeId <= 6 ? stakeId + 1 : -1; }

    TStyleLabel* plDenominationLabel = nullptr;
    TStyleLabel* plMiscellaneousLabel = nullptr;
    TStyleLabel* plGraphicsLabel = nullptr;
    TStyleLabel* plPulseInfo = nullptr;
    TStyleLabel* plBaseDenomiInfo = nullptr;
    TStyleLabel* plDenomiInfo[3] = {};
    TStyleLabel* plSeparatorInfo = nullptr;
    TStyleSlider* pvsCredit = nullptr;
    TStyleSlider* pvsCurrency = nullptr;
    TStyleSlider* pvsCurrencySimbol = nullptr;
    TStyleSlider* pvsMechanicalDivisor = nullptr;
    TStyleSlider* pvsDenomiMode = nullptr;
    TStyleSlider* pvsDenomination[3] = {};
    TStyleSlider* pAllowDenomiChangeWhileGame = nullptr;
    TStyleSlider* pAllowIndivisibleDenominations = nullptr;
    TStyleSlider* pvsDecimalSeparator = nullptr;
    TStyleSlider* pvsThousandSeparator = nullptr;
    TStyleSlider* pvsDecimalPlaces = nullptr;
    TStyleConfirmButton2* pBtnRamClear = nullptr;
    TStyleConfirmButton2* pBtnResetCounters = nullptr;
    TStyleButton2* pBtnSaveCustom = nullptr;
    TStyleButton2* pBtnClearCustom = nullptr;
    TStyleButton2* pBtnLimitsSetup = nullptr;
    TStyleRadioButton* pBtnStake[STAKES] = {};
    TStyleButton2* pBtnStakeEdit[STAKES] = {};
    tavik_sdl2::TAppParam* pStakeValueDBParam[STAKES] = {};
    TStakeSetup* pStakeSetup[STAKES] = {};
    TStakeSetup* pLimitsSetup = nullptr;
    int8_t mTmpIndivisible = -1;
    bool mRamCleared = false;

private:
    void BuildDenomination();
    void BuildStakes();
    void BuildMiscellaneous(const std::string& creditWord);
    void BuildGraphics();
    void ClearTerminal();
    bool RunMaintenance(const char* script, const std::string& failure);
    void OnMaintenanceDone(int status, const std::string& failure);
    bool MaintenanceAllowed() const;
    void StakeRowLogic(const std::string& mode);
    void DenominationLogic(const std::string& mode);
    void IndivisibleLogic();

    TStyleSlider* mMiscSelectors[10] = {};
    TStyleSlider* mGraphicsSelectors[9] = {};
    std::string mCreditWord;
    std::atomic<bool> mScriptRunning{false};
    std::atomic<bool> mLogicDoorRestricted{false};
    std::thread mScriptThread;
};
