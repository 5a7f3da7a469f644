#pragma once
// The station's own money engine under the betting client of a
// RouletteClientStation: the meter module "CounterSystem1", the money device
// manager "MoneyAcceptor1" (no device configured), the attendant's
// "AdminKeySystem1" and a TStandaloneBalanceManager that books through the
// database's money procedures, in place of the client's test balance
// manager. Without hopper, printer or casino system a player's cash-out
// becomes a handpay that the attendant settles.
//
//   RouletteClientStation cs;
//   StationMoneySide money(cs);
//   money.bm->PayIN(1002, 100, 1, nullptr, false);   // 100 cashable credits
//   money.keys->HandpayCommit();                      // the attendant pays
#include <stdexcept>

#include "TStandaloneBalanceManager.h"
#include "terminal/app/TMoneyWiring.h"
#include "terminal/app/TStationWiring.h"
#include "support/RouletteClientStation.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

class StationMoneySide {
public:
    explicit StationMoneySide(RouletteClientStation& station) : cs(station)
    {
        tavik_sdl2::TApplication& app = cs.st.app();
        bNoBoard = true;
        counters = new TCounterSystem();
        counters->Init(&app, "CounterSystem1", nullptr, -1);
        if (counters->Load(reinterpret_cast<void*>(1)) != 0)
            throw std::runtime_error("meter module did not load");
        money = new TMoneyAcceptor();
        money->Init(&app, "MoneyAcceptor1", nullptr, -1);
        keys = new TAdminKeySystem();
        keys->Init(&app, "AdminKeySystem1", nullptr, -1);
        bm = new TStandaloneBalanceManager();
        WireMoneyToStation(*bm, app);
        WireMoneyDevices(*money, app);
        cs.client->stationMoney.reset(bm);
        if (bm->Load(nullptr) != 0)
            throw std::runtime_error("balance manager did not load");
        bm->OnEnable();
    }
    // The engine goes first (after the requests queued before, which still
    // use it); the modules go with the application.
    ~StationMoneySide()
    {
        cs.st.Exec("select 1 from RDB$DATABASE");
        cs.client->stationMoney.reset();
    }
    StationMoneySide(const StationMoneySide&) = delete;
    StationMoneySide& operator=(const StationMoneySide&) = delete;

    RouletteClientStation& cs;
    TCounterSystem* counters = nullptr;
    TMoneyAcceptor* money = nullptr;
    TAdminKeySystem* keys = nullptr;
    TStandaloneBalanceManager* bm = nullptr;
};
