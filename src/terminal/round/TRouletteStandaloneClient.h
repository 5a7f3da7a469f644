#pragma once
// The game client module "GameClient1" of a standalone station: the roulette
// client bound to the station's own balance manager, which books every bet,
// win and pay-in in the station's database, and to the games-won and
// games-lost meters.
#include <cstdint>
#include <functional>

#include "terminal/round/TRouletteClient.h"

class TStandaloneBalanceManager;
class TCounterSystem;
class TMoneyAcceptor;
class TSystemDevices;

class TRouletteStandaloneClient : public TRouletteClient {
public:
    static constexpr int METER_GAMES_WON = 301;
    static constexpr int METER_GAMES_LOST = 302;

    TRouletteStandaloneClient();
    ~TRouletteStandaloneClient() override;

    int Load(void* initData) override;
    int Unload() override;
    void OnRestoreBet(int64_t credits) override;
    void OnGameResult() override;

    // Hands the new balance manager its ports (the application's wiring),
    // before the base load books through it.
    std::function<void(TStandaloneBalanceManager&)> WireMoneyEngine;

    TStandaloneBalanceManager* pBalanceManager = nullptr;
    TCounterSystem* pCounterSystem = nullptr;
    TMoneyAcceptor* pMoneyAcceptor = nullptr;
    TSystemDevices* pSystemDevices = nullptr;
};
