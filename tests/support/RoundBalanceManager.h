#pragma once
// A balance manager for the betting client's tests: the station's balance is
// the balance meters 10, 11 and 12 of the database, and a round's bet, its
// restore and its win move through C_CRE_TRANS between the station and
// "ROULETTE", each in the caller's database request when there is one.
#include <string>

#include "QuietBalanceManager.h"

class TDBManager;

class RoundBalanceManager : public QuietBalanceManager {
public:
    RoundBalanceManager(TDBManager* manager, const std::string& clientID);

    // Reads the balance meters into the balance.
    int getClientCredits(bool synchronous) override;

    // A confirmed pay-in of credits of that kind, through the money procedures.
    void PayIn(credit::CreditType kind, int64_t credits);

    // Fails the next bookings (a database fault at that step).
    int failCommits = 0;
    int failWins = 0;

protected:
    bool _CommitBetsInternal(const std::string& source, uint64_t roundID) override;
    bool _RestoreBetsInternal(const credit::CreditArray& toRestore, int64_t totalCreditsAtSave,
                              const credit::CreditArray& savedBets) override;
    int64_t _WinCreditsPayinInternal(const std::string& winSource, int64_t credits, uint64_t roundID) override;
    void _HandleGameRoundCompleted(int64_t) override {}

private:
    // One C_CRE_TRANS per credit kind of the amount; false when one refuses
    // (the request is rolled back).
    bool Transfer(const credit::CreditArray& amount, const std::string& from, const std::string& to,
                  uint64_t roundID);

    TDBManager* pManager;
    std::string mClientID;
};
