#pragma once
// The game client of the money tests: the base client with the balance
// manager it owns, a hook run at every read-back of the balance inside a
// booking's request, and setters for its mode and limits.
#include <atomic>
#include <functional>

#include "TAnyGameClient.h"
#include "TStandaloneBalanceManager.h"

class MoneyTestClient : public TAnyGameClient {
public:
    TStandaloneBalanceManager* bm = nullptr;
    std::function<void()> onCreditPoll;
    std::atomic<int> creditPolls{0};
    uint64_t round = 0;

    ~MoneyTestClient() override { delete bm; }
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override
    {
        if (bm)
            bm->ResetBets();
        return 0;
    }
    TBalanceManager* BalanceManager() override { return bm; }
    bool IsCreditPollEnabled() override
    {
        ++creditPolls;
        if (onCreditPoll)
            onCreditPoll();
        return TAnyGameClient::IsCreditPollEnabled();
    }
    int64_t GetGameroundID() override { return static_cast<int64_t>(round); }
    void SetMode(EOperationMode mode) { mMode = mode; }
    // The credit and win limits (MAX_CREDITS, MAX_WIN_LIMIT; 0 = none).
    void SetLimits(int64_t maxBalance, int64_t maxWin)
    {
        mMaxCreditsBalance = maxBalance;
        mMaxWinLimit = maxWin;
    }
};
