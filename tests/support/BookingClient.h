#pragma once
// A game client ("GameClient1") without rounds of its own whose wins are
// booked for real through RoundBalanceManager, for the modules that pay wins
// from outside the round (jackpot, bonus spin); and a stand-in for the game
// state machine module those modules look up.
#include <string>

#include "TAnyGameClient.h"
#include "support/RoundBalanceManager.h"

class BookingTestClient : public TAnyGameClient {
public:
    BookingTestClient(TDBManager* manager, const std::string& clientID) : balance(manager, clientID) {}
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return &balance; }
    RoundBalanceManager balance;
};

class GameSAStandIn : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};
