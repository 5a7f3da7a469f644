#pragma once
// The money invariant: every money test reads the real database before and
// after its scenario (and after every injected fault and the recovery) and
// proves that no credit was lost, created twice or paid twice.
//
// Terms, all in credits, for one station (its client id) and read from the
// database only:
//   balance   = the station's balance meters 10 + 11 + 12 (game 0 rows)
//   roulette  = credits the game holds from this station: CREDIT_TRANSFERS
//               to "ROULETTE" minus those from "ROULETTE"
//   moneyIn   = credits of confirmed pay-ins (MONETARY, direction IN)
//   moneyOut  = credits of pay-outs (MONETARY, direction OUT; reversal rows
//               of aborted pay-outs are negative)
//   held      = credits held apart for the devices' payouts (DEVICE_PAYOUTS)
// Invariant:  balance + held + roulette + moneyOut - moneyIn  does not change.
//
// The money meters must agree with the bookings (between two snapshots):
//   meter 51 "Total In"  grew by exactly the growth of moneyIn,
//   meter 52 "Total Out" grew by exactly the growth of moneyOut,
//   and, with gameMeters on:
//   meter 53 "Total Bet" grew by the credits sent to "ROULETTE",
//   meter 54 "Total Win" grew by the credits received from "ROULETTE" as
//   wins (every transfer but the bets a round restore gives back, which
//   carry the client text "Roulette Restore"; with restoresWon those too).
// No meter row and no balance may be negative, and every pay-in still
// pending must be a MONETARY row (direction IN, CONFIRMED 0) that a
// confirmation can settle: PendingIn() lists them.
//
//   MoneyInvariant inv(tdb.Path(), "TERMINAL_1");   // snapshot before
//   ... scenario, fault, recovery ...
//   EXPECT_TRUE(inv.Holds());                        // gtest assertion result
//   EXPECT_TRUE(inv.Holds({.gameMeters = false}));
//   MoneyState now = inv.Now();                      // the terms, for checks of your own
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct MoneyState {
    int64_t balance[3] = {0, 0, 0};  // meters 10 restricted, 11 cashable, 12 non-restricted
    int64_t toRoulette = 0;
    int64_t fromRoulette = 0;
    int64_t restored = 0;       // of fromRoulette: bets given back by a round restore
    int64_t moneyIn = 0;
    int64_t moneyOut = 0;
    int64_t pendingIn = 0;      // credits of pay-ins booked and not yet confirmed
    int64_t pendingCount = 0;
    int64_t meterIn = 0;        // 51
    int64_t meterOut = 0;       // 52
    int64_t meterBet = 0;       // 53
    int64_t meterWin = 0;       // 54
    int64_t negativeRows = 0;   // meter rows of the station below zero
    int64_t inRows = 0;         // MONETARY rows IN (confirmed or not)
    int64_t outRows = 0;        // MONETARY rows OUT
    int64_t transferRows = 0;   // CREDIT_TRANSFERS rows of the station
    int64_t held = 0;           // credits held for the devices' payouts

    int64_t Balance() const { return balance[0] + balance[1] + balance[2]; }
    int64_t Roulette() const { return toRoulette - fromRoulette; }
    // The conserved sum.
    int64_t Total() const { return Balance() + held + Roulette() + moneyOut - moneyIn; }
    std::string Describe() const;
};

struct MoneyCheck {
    bool meters = true;      // 51 and 52 follow the money rows
    bool gameMeters = true;  // 53 and 54 follow the transfers
    // A round's bet given back after a restart counts in "Total Win" too, as
    // the recovery counts it: 54 follows every transfer from "ROULETTE".
    bool restoresWon = false;
};

// Reads the terms through an attachment of its own (embedded file path).
MoneyState ReadMoneyState(const std::string& databasePath, const std::string& clientID);

class MoneyInvariant {
public:
    MoneyInvariant(std::string databasePath, std::string clientID);

    MoneyState Now() const;
    const MoneyState& Before() const { return mBefore; }
    // Takes a new "before" (for a scenario made of several checked parts).
    void Rebase();
    ::testing::AssertionResult Holds(MoneyCheck check = MoneyCheck()) const;
    // Money ids of the pay-ins still waiting for confirmation.
    std::vector<int64_t> PendingIn() const;

private:
    std::string mPath;
    std::string mClient;
    MoneyState mBefore;
};
