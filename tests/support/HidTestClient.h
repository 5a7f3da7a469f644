#pragma once
// The game client the input module and the operator key system look up,
// with nothing to play: no error, no big win, an empty quiet balance.
#include "QuietBalanceManager.h"
#include "TAnyGameClient.h"

class HidTestClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return &balance; }
    QuietBalanceManager balance;
};
