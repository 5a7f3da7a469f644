#pragma once
// The betting client's modules on a station database, as the start-up
// creates them: message catalogue, a state-machine stand-in, the board,
// "GameClient1" (the real roulette client on a test balance manager that
// books through the money procedures) and "Bets1".
//
//   RouletteClientStation cs;                      // loaded, single zero
//   cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
//   const uint64_t game = cs.OpenGame();
//   cs.client->RegisterClient(game); cs.client->PrepareForBets(); cs.client->AllowBets();
//   cs.Restart();                                  // a power failure
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"
#include "support/GridTestBoard.h"
#include "support/RoundBalanceManager.h"
#include "support/RouletteStation.h"

class StationRouletteClient : public TRouletteClient {
public:
    TBalanceManager* BalanceManager() override { return stationMoney ? stationMoney.get() : balance.get(); }
    void OnRestoreBet(int64_t) override {}
    void OnGameResult() override {}
    void* CurrentRPC() const override { return master; }
    std::string CurrentSourceID() const override { return source; }
    // Every placement in order (cell and value asked), then the real one.
    int _AddBet(int x, int y, int Value) override
    {
        placements.push_back({x, y, Value});
        return TRouletteClient::_AddBet(x, y, Value);
    }

    struct Placement {
        int x, y, value;
        bool operator==(const Placement& o) const { return x == o.x && y == o.y && value == o.value; }
    };
    std::unique_ptr<RoundBalanceManager> balance;
    // The station's own money engine in place of the test one, when a test
    // gives it (support/StationMoneySide.h).
    std::unique_ptr<TBalanceManager> stationMoney;
    void* master = nullptr;
    std::string source = "WHEEL_1";
    std::vector<Placement> placements;
};

class RouletteClientStation {
public:
    // Without the grid board the test registers a board of its own.
    explicit RouletteClientStation(bool doubleZero = false, bool gridBoard = true);

    // (Re)creates and loads the modules on the current application.
    void Start();
    // The process ends without a word; the database stays.
    void Restart();
    // A new game of the master on "WHEEL_1" in the database; its id.
    uint64_t OpenGame();
    // Registers in a new game with bets allowed; its id.
    uint64_t OpenBets();

    RouletteStation st;
    bool doubleZero = false;
    bool gridBoard = true;
    void* master = nullptr;  // the master handle the client uses
    StationRouletteClient* client = nullptr;
    TBets* bets = nullptr;
    GridTestBoard* board = nullptr;
};
