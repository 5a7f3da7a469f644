#pragma once
// Module "BonusSpinClient1" (PERUX style only): in rounds that the master
// declares bonus-spin games it pays the master's suggested percentage of the
// round's win as an extra win ("Bonus Spin Win"), booked on its own after the
// round's win, like a win from outside the round.
#include <cstdint>
#include <functional>
#include <string>

#include "TAppModule.h"

class TAnyGameClient;
class TBets;
class TDBManager;

class TBonusSpinClient : public tavik_sdl2::TAppModule {
public:
    TBonusSpinClient();
    ~TBonusSpinClient() override;

    int Load(void* initData) override;
    int Unload() override { return 0; }

    int OnUpdateTimer();
    void OnWinsCalculated(std::string name, void* actionData, void* userData);
    int OnNewGameStart() { return 0; }
    int OnBetsOpen() { return 0; }
    int OnPlayerBet() { return 0; }

    // percent x won credits / 100, truncated; 0 when nothing is due.
    static int64_t Bonus(int percent, int64_t wonCredits);

    // Master link of the current wheel or RNG source (defaults at Load), and
    // the round's registered game id (handed in by the application).
    std::function<void*()> MasterLink;
    std::function<long()> RoundGameID;

    TDBManager* pDBMngr = nullptr;
    TBets* pBets = nullptr;
    TAnyGameClient* pClient = nullptr;
    tavik_sdl2::TAppModule* pSA = nullptr;
    int64_t BonusCredit = 0;
    bool BonuSpinEnable = false;
    bool IsBonusSpinGame = false;
    int BonusSpinSuggestedPercent = 0;
    int LastMultiplyPercent = 0;
};
