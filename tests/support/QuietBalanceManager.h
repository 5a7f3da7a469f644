#pragma once
// A balance manager whose module and round hooks do nothing and allow
// everything: the base of the tests' own balance managers, which override
// only the hooks they look at.
#include <string>

#include "TBalanceManager.h"

class QuietBalanceManager : public TBalanceManager {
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

protected:
    bool _CommitBetsInternal(const std::string&, uint64_t) override { return true; }
    bool _RestoreBetsInternal(const credit::CreditArray&, int64_t, const credit::CreditArray&) override { return true; }
    int64_t _WinCreditsPayinInternal(const std::string&, int64_t credits, uint64_t) override { return credits; }
    void _HandleGameRoundCompleted(int64_t) override {}
};
