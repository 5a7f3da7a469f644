#pragma once
// A game client ("GameClient1") whose wins are booked for real: the station's
// credit transfer procedure moves them from "ROULETTE" to the station in the
// station database, so the money invariant sees them. For the modules that
// pay wins from outside the round (jackpot, bonus spin).
#include <string>

#include "RollbackTransaction.h"
#include "TAnyGameClient.h"
#include "TDBManager.h"

class BookingTestBalance : public TBalanceManager {
public:
    int Load(void*) override { return 0; }
    void OnEnable() override {}
    void OnDisable() override {}
    void OnClientLock(uint8_t) override {}
    void OnBetsOpen() override {}
    bool IsPayinPossible() override { return true; }
    bool IsPayoutPossible() override { return true; }
    bool AreBetsUnhandled(uint64_t) override { return false; }
    int getClientCredits(bool) override { return 0; }

    TDBManager* db = nullptr;
    std::string client = "TERMINAL_1";

protected:
    bool _CommitBetsInternal(const std::string&, uint64_t) override { return true; }
    bool _RestoreBetsInternal(const credit::CreditArray&, int64_t, const credit::CreditArray&) override { return true; }
    int64_t _WinCreditsPayinInternal(const std::string& source, int64_t credits, uint64_t round) override
    {
        const bool booked = db->ExecuteSync(
            [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                if (srv->ClientCreditTransfer(source, round, "ROULETTE", client, credits, 11) != 0)
                    throw RollbackTransaction("transfer");
            },
            0, false, true, false);
        return booked ? credits : -1;
    }
    void _HandleGameRoundCompleted(int64_t) override {}
};

class BookingTestClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return &balance; }
    BookingTestBalance balance;
};

// Stands where the game state machine "GameSA1" will be registered.
class StateMachineStandIn : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};
