// Money, credit transfers and meters against a real station database: every
// booking must move the balance meters exactly once, and every refusal must
// leave them untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parameters.h"
#include "TGameDBSrv.h"
#include "support/ServerRequest.h"

namespace {

// Books pay-ins, pay-outs and credit transfers through TGameDBSrv and compares result codes, table
// rows and balance meters after each step. PayIn gives the station credits, transfers move them
// between station and game, and Balance reads what is left. A refused booking has to leave both
// the rows and the meters as they were, so most refusals are followed by a count or a balance.
// Database errors either reach the caller as exceptions or become a fallback value or code,
// depending on the method.
const std::string STATION = "TERMINAL_1";
// These numbers serve twice: as the credit kind of a pay-out or transfer, and as the index of the
// meter that holds the balance of that kind.
constexpr int RESTRICTED = 10;
constexpr int CASHABLE = 11;
constexpr int NON_RESTRICTED = 12;
constexpr uint64_t GAME = 4711;

// Helpers for reading balances and row counts, and for giving the station credits before the step
// under test.
class Money : public testing::Test {
protected:
    // The result of GetCounter is dropped on purpose of the zero start: a meter without a row and
    // a failed read both show as 0 here.
    int64_t Balance(int kind, const std::string& client = STATION)
    {
        int64_t value = 0;
        req.server.GetCounter(client, kind, &value, nullptr);
        return value;
    }

    // The text goes straight after "from", so a caller may add a where clause to the table name,
    // as the test of negative changes does.
    int64_t Rows(const std::string& table)
    {
        return req.QueryInt("select count(*) from " + table);
    }

    // A confirmed cash pay-in worth `credits` (1 credit per money unit).
    void PayIn(int64_t credits)
    {
        int64_t booked = 0;
        // The result is the id of the new money row, and refusals are negative, so anything above
        // 0 is a booking.
        ASSERT_GT(req.server.ClientMoneyIN(STATION, GAME, 1002, static_cast<double>(credits), 1,
                                           &booked),
                  0);
        // Holds only at one credit per money unit, so a test that changes the rate calls
        // ClientMoneyIN itself.
        ASSERT_EQ(booked, credits);
    }

    ServerRequest<> req;
};

TEST_F(Money, ConfirmedPayInBooksTheMoneyWithThreeDecimalsAndCreditsTheBalance)
{
    int64_t credits = -1;
    const int64_t moneyID = req.server.ClientMoneyIN(STATION, GAME, 1002, 12.5, 1, &credits);
    EXPECT_GT(moneyID, 0);
    // Half a credit does not exist, so 12.5 gives 12, while the money row keeps the full 12.500.
    EXPECT_EQ(credits, 12);
    EXPECT_EQ(Balance(CASHABLE), 12);
    EXPECT_EQ(req.QueryString("select MONEY_VALUE from MONETARY where MON_ID = " +
                              std::to_string(moneyID)),
              "12.500");

    // Restricted and non-restricted channels book into their own meters.
    ASSERT_GT(req.server.ClientMoneyIN(STATION, GAME, 1001, 3, 1, nullptr), 0);
    // The channel picks the meter: 1001 books restricted credits, 1009 non-restricted ones and
    // 1002 cashable ones. The pointer for the credits may be null.
    ASSERT_GT(req.server.ClientMoneyIN(STATION, GAME, 1009, 4, 1, nullptr), 0);
    EXPECT_EQ(Balance(RESTRICTED), 3);
    EXPECT_EQ(Balance(NON_RESTRICTED), 4);
    EXPECT_EQ(Balance(CASHABLE), 12);
}

TEST_F(Money, PendingPayInCreditsOnlyWhenConfirmedAndOnlyOnce)
{
    int64_t credits = 0;
    // The 0 before the pointer leaves the pay-in pending: the row exists and the credits are
    // reported, but the meter has not moved.
    const int64_t moneyID = req.server.ClientMoneyIN(STATION, GAME, 2000, 20, 0, &credits);
    ASSERT_GT(moneyID, 0);
    EXPECT_EQ(credits, 20);
    EXPECT_EQ(Balance(CASHABLE), 0);

    int64_t confirmed = 0;
    int monConv = 0;
    // Confirming needs only the row's id; the credits and the channel 2000 come back from what was
    // stored.
    EXPECT_EQ(req.server.ConfirmMoneyIN(moneyID, &confirmed, &monConv), 0);
    EXPECT_EQ(confirmed, 20);
    EXPECT_EQ(monConv, 2000);
    EXPECT_EQ(Balance(CASHABLE), 20);

    // A second confirmation of the same bill is refused and credits nothing.
    confirmed = -1;
    // -2 means already confirmed. The credits are set from -1 to 0, so a caller adding them up
    // adds nothing.
    EXPECT_EQ(req.server.ConfirmMoneyIN(moneyID, &confirmed, nullptr), -2);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Balance(CASHABLE), 20);

    // The same holds across transactions.
    req.Commit();
    // The refusal also holds in a new transaction, so the confirmed state is part of the stored
    // data.
    EXPECT_EQ(req.server.ConfirmMoneyIN(moneyID), -2);
    EXPECT_EQ(Balance(CASHABLE), 20);
}

TEST_F(Money, ConfirmingAnUnknownPayInChangesNothing)
{
    int monConv = -7;
    // The same unknown id gives -4 when the channel is asked for and -1 when it is not. Callers
    // should therefore test for a negative result and not for one code.
    EXPECT_EQ(req.server.ConfirmMoneyIN(999, nullptr, &monConv), -4);
    EXPECT_EQ(monConv, -7);
    EXPECT_EQ(req.server.ConfirmMoneyIN(999), -1);  // the procedure's own refusal

    // A pay-out row cannot be confirmed as a pay-in.
    PayIn(50);
    ASSERT_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, 10, CASHABLE), 10.0);
    // The pay-out was booked last, so the highest id is its row.
    const int64_t payoutID = req.QueryInt("select max(MON_ID) from MONETARY");
    EXPECT_EQ(req.server.ConfirmMoneyIN(payoutID), -1);
    // 50 paid in less 10 paid out. The refused confirmation did not add the 10 again.
    EXPECT_EQ(Balance(CASHABLE), 40);
}

TEST_F(Money, RefusedPayInsBookNothing)
{
    int64_t credits = -1;
    // One code for each reason: -2 for an unknown channel, -3 for a negative amount, -1 for an
    // empty station.
    EXPECT_EQ(req.server.ClientMoneyIN(STATION, GAME, 1234, 10, 1, &credits), -2);
    EXPECT_EQ(req.server.ClientMoneyIN(STATION, GAME, 1002, -1, 1, &credits), -3);
    EXPECT_EQ(req.server.ClientMoneyIN("", GAME, 1002, 10, 1, &credits), -1);
    EXPECT_EQ(credits, 0);  // written whatever the result
    EXPECT_EQ(Rows("MONETARY"), 0);
    EXPECT_EQ(Balance(CASHABLE), 0);
}

TEST_F(Money, ConversionToCreditsIsExactDecimalArithmetic)
{
    // From here on one money unit is worth 100 credits, in both directions.
    req.server._SetParam("GLOBAL", "test", "BILL_CREDIT_TO_CURRENCY", "100", "", "", 11, false);
    int64_t credits = 0;
    ASSERT_GT(req.server.ClientMoneyIN(STATION, GAME, 1002, 0.29, 1, &credits), 0);
    EXPECT_EQ(credits, 29);  // not 28 from 0.29 * 100 in binary floating point

    // 150 credits at 100 credits per money unit pay out 1.50.
    ASSERT_GT(req.server.ClientMoneyIN(STATION, GAME, 1002, 1, 1, &credits), 0);
    EXPECT_EQ(credits, 100);
    // 29 credits from the first pay-in and 100 from the second.
    EXPECT_EQ(Balance(CASHABLE), 129);
    // 125 credits at 100 for a unit are 1.25, which leaves 129 - 125 = 4 on the meter.
    EXPECT_DOUBLE_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, 125, CASHABLE), 1.25);
    EXPECT_EQ(Balance(CASHABLE), 4);
}

TEST_F(Money, PayOutTakesOnlyWhatTheBalanceHolds)
{
    PayIn(100);
    // A negative amount gives -1.0 and zero gives 0.0; the balance of 60 after the next call shows
    // that neither moved a credit.
    EXPECT_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, -1, CASHABLE), -1.0);
    EXPECT_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, 0, CASHABLE), 0.0);
    EXPECT_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, 40, CASHABLE), 40.0);
    EXPECT_EQ(Balance(CASHABLE), 60);

    // More than the balance, the wrong kind, an unknown channel: refused.
    EXPECT_LE(req.server.ClientMoneyOut(STATION, GAME, 1002, 61, CASHABLE), 0.0);
    // The station holds cashable credits only, and one kind does not stand in for another.
    EXPECT_LE(req.server.ClientMoneyOut(STATION, GAME, 1001, 10, RESTRICTED), 0.0);
    EXPECT_LE(req.server.ClientMoneyOut(STATION, GAME, 1234, 10, CASHABLE), 0.0);
    EXPECT_LE(req.server.ClientMoneyOut(STATION, GAME, 1002, 10, 99), 0.0);
    EXPECT_EQ(Balance(CASHABLE), 60);
    // Only the pay-out of 40 left a row, so the refused ones wrote nothing.
    EXPECT_EQ(req.QueryInt("select count(*) from MONETARY where DIRECTION = 'OUT'"), 1);

    // The limit itself is allowed: 61 was refused above, and exactly 60 empties the meter.
    EXPECT_EQ(req.server.ClientMoneyOut(STATION, GAME, 1002, 60, CASHABLE), 60.0);
    EXPECT_EQ(Balance(CASHABLE), 0);
}

TEST_F(Money, CreditTransfersMoveTheBalanceBetweenStationAndGame)
{
    PayIn(100);
    // A transfer of nothing is refused with -1 and leaves no row.
    EXPECT_EQ(req.server.ClientCreditTransfer("Roulette", GAME, STATION, "ROULETTE", 0, CASHABLE),
              -1);
    EXPECT_EQ(Rows("CREDIT_TRANSFERS"), 0);

    EXPECT_EQ(req.server.ClientCreditTransfer("Roulette", GAME, STATION, "ROULETTE", 100, CASHABLE),
              0);
    EXPECT_EQ(Balance(CASHABLE), 0);
    EXPECT_EQ(req.server.ClientCreditTransfer("Roulette", GAME, "ROULETTE", STATION, 360, CASHABLE),
              0);
    EXPECT_EQ(Balance(CASHABLE), 360);
    // Counted from the station's side: 360 received less 100 given is 260. A lost round would be
    // negative.
    EXPECT_EQ(req.server.GetCreditTransfersForGame(STATION, GAME), 260);
    EXPECT_EQ(req.server.GetCreditTransfersForGame(STATION, GAME + 1), 0);
    EXPECT_EQ(req.server.GetCreditTransfersForGame("", GAME), 0);
    // Each of the two cashable transfers carries the flag 1, so the sum is 2.
    EXPECT_EQ(req.QueryInt("select sum(IS_CACHABLE) from CREDIT_TRANSFERS"), 2);
}

// A round's guarded transfer: only the station's own transfers of that round
// count, bets under any text, a restore gives bets back, the win under its own
// text; a refused booking moves nothing.
TEST_F(Money, RoundTransfersRefuseBookingARoundTwice)
{
    PayIn(100);
    ASSERT_GT(req.server.ClientMoneyIN("TERMINAL_2", GAME, 1002, 100, 1, nullptr), 0);
    struct Move {
        const char* text;
        uint64_t game;
        std::string from, to;
        int64_t credits;
    };
    // The history the guard has to judge. In GAME 50 were bet, 10 restored and 40 won. GAME + 1
    // has a bet and a win under another text, GAME + 2 has only the other station's bet, and in
    // GAME + 3 the restore cancels the bet of 8.
    for (const Move& m : std::vector<Move>{{"Roulette", GAME, STATION, "ROULETTE", 30},
                                           {"Bonus Spin", GAME, STATION, "ROULETTE", 20},
                                           {"Roulette Restore", GAME, "ROULETTE", STATION, 10},
                                           {"Roulette", GAME, "ROULETTE", STATION, 40},
                                           {"Jackpot Win", GAME + 1, "ROULETTE", STATION, 7},
                                           {"Roulette", GAME + 1, STATION, "ROULETTE", 5},
                                           {"Roulette", GAME + 2, "TERMINAL_2", "ROULETTE", 11},
                                           {"Roulette", GAME + 3, STATION, "ROULETTE", 8},
                                           {"Roulette Restore", GAME + 3, "ROULETTE", STATION, 8}})
        ASSERT_EQ(req.server.ClientCreditTransfer(m.text, m.game, m.from, m.to, m.credits, CASHABLE), 0);

    using Guard = TGameDBSrv::RoundGuard;
    const int kAlready = TGameDBSrv::kRoundBookedAlready, kNoBets = TGameDBSrv::kRoundHasNoBets;
    const std::string R = "ROULETTE";
    // The steps run in this order on one database, and some need an earlier one: the bet of 6 in
    // GAME + 3 is what makes the second bet a repeat and the win after it allowed.
    struct Step {
        const char* what;
        Guard guard;
        const char* text;
        uint64_t game;
        std::string from, to;
        int64_t credits;
        int expected;
    } steps[] = {
        {"bets held", Guard::Bets, "Roulette", GAME, STATION, R, 5, kAlready},
        {"win booked", Guard::Win, "Roulette", GAME, R, STATION, 5, kAlready},
        {"another text's win", Guard::Win, "Roulette", GAME + 1, R, STATION, 5, 0},
        {"no bets", Guard::Win, "Roulette", GAME + 2, R, STATION, 5, kNoBets},
        {"another station's bets", Guard::Bets, "Roulette", GAME + 2, STATION, R, 5, 0},
        {"the guard alone", Guard::Bets, "Roulette", GAME + 4, STATION, R, 0, 0},
        {"bets given back", Guard::Bets, "Roulette", GAME + 3, STATION, R, 6, 0},
        {"bets again", Guard::Bets, "Roulette", GAME + 3, STATION, R, 6, kAlready},
        {"the win", Guard::Win, "Roulette", GAME + 3, R, STATION, 9, 0},
        {"the win again", Guard::Win, "Roulette", GAME + 3, R, STATION, 9, kAlready},
        {"further kinds", Guard::None, "Roulette", GAME, STATION, R, 5, 0},
        {"more than the balance", Guard::Bets, "Roulette", GAME + 5, STATION, R, 1000, -5},
        {"unknown guard", static_cast<Guard>(3), "Roulette", GAME + 5, STATION, R, 5, -4},
    };
    for (const Step& s : steps) {
        // Names the step in a failure message, since all of them share the same checks.
        SCOPED_TRACE(s.what);
        // Taken anew for each step, because the accepted ones change both figures for those that
        // follow.
        const int64_t rows = Rows("CREDIT_TRANSFERS"), balance = Balance(CASHABLE);
        EXPECT_EQ(req.server.RoundCreditTransfer(s.text, s.game, s.from, s.to, s.credits, CASHABLE, s.guard),
                  s.expected);
        // A step with 0 credits passes the guard with result 0 but books nothing, so the call can
        // also be used as a mere check.
        const bool moved = s.expected == 0 && s.credits > 0;
        EXPECT_EQ(Rows("CREDIT_TRANSFERS") - rows, moved ? 1 : 0);
        // Credits leaving the station lower its balance, and those coming from the game raise it
        // by the same amount.
        EXPECT_EQ(Balance(CASHABLE) - balance, !moved ? 0 : s.from == STATION ? -s.credits : s.credits);
    }
}

TEST_F(Money, RefusedTransfersBookNothing)
{
    PayIn(50);
    // Each case breaks one rule while the station holds 50 cashable credits; 51 is the smallest
    // amount that is too much.
    struct Case {
        const char* from;
        const char* to;
        int64_t credits;
        int type;
        int expected;
    } cases[] = {
        {"TERMINAL_1", "ROULETTE", 51, CASHABLE, -5},    // more than the balance
        {"TERMINAL_1", "ROULETTE", 10, RESTRICTED, -5},  // the kind holds nothing
        {"TERMINAL_1", "ROULETTE", 10, 1, -2},           // unknown kind
        {"TERMINAL_1", "TERMINAL_1", 10, CASHABLE, -3},  // to itself
        {"", "ROULETTE", 10, CASHABLE, -3},
        {"TERMINAL_1", "ROULETTE", -5, CASHABLE, -1},
    };
    // No case books anything, so they do not influence each other and their order is free.
    for (const Case& c : cases)
        EXPECT_EQ(req.server.ClientCreditTransfer("Roulette", GAME, c.from, c.to, c.credits, c.type),
                  c.expected)
            << c.from << " -> " << c.to << " " << c.credits;
    EXPECT_EQ(Rows("CREDIT_TRANSFERS"), 0);
    EXPECT_EQ(Balance(CASHABLE), 50);
}

TEST_F(Money, TwoTransactionsCannotSpendTheSameCredits)
{
    PayIn(60);
    // Committed so that the second connection can see the 60 credits at all.
    req.Commit();

    ServerRequest<> other;
    // A second attachment on the same file.
    other.server.ev.clear();
    // Leaves the database it was set up with and attaches to the file of the first request, so
    // that two transactions compete for the same meter.
    other.server.DBDisconnect();
    ASSERT_EQ(other.server.DBConnect("", req.db.Path(), "", ""), 0);
    // Must start before the first transfer: its view of the data then still holds the old balance
    // of 60, which would be enough for 50.
    other.Begin();

    ASSERT_EQ(req.server.ClientCreditTransfer("Roulette", GAME, STATION, "ROULETTE", 50, CASHABLE),
              0);
    // The other transaction sees the old balance but cannot book against it.
    EXPECT_THROW(other.server.ClientCreditTransfer("Roulette", GAME, STATION, "ROULETTE", 50,
                                                   CASHABLE),
                 IBPP::SQLException);
    req.Commit();
    // Ends the transaction with the old view. The next try sees 10 credits and is refused with -5
    // instead of an exception.
    other.Rollback();
    EXPECT_EQ(other.server.ClientCreditTransfer("Roulette", GAME, STATION, "ROULETTE", 50, CASHABLE),
              -5);
    // 60 less the one transfer of 50; the second was never booked.
    EXPECT_EQ(Balance(CASHABLE), 10);
}

TEST_F(Money, MoneyMethodsLetDatabaseErrorsReachTheRequest)
{
    // Without its procedure the call must fail in the database, which is not the same as a refusal
    // with a code: the exception reaches the caller.
    req.server.CurrentStatement->Execute("drop procedure C_CRE_TRANS");
    EXPECT_THROW(req.server.ClientCreditTransfer("Roulette", GAME, "ROULETTE", STATION, 5, CASHABLE),
                 IBPP::SQLException);
    req.server.CurrentStatement->Execute("drop procedure C_MONEY_IN");
    EXPECT_THROW(req.server.ClientMoneyIN(STATION, GAME, 1002, 1, 1, nullptr), IBPP::SQLException);
}

TEST_F(Money, CountersIncrementDecrementAndReset)
{
    int64_t value = -1;
    std::string from = "unchanged";
    // A meter without a row reads 0 with no counting-from time.
    EXPECT_EQ(req.server.GetCounter(STATION, 51, &value, &from), -5);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(from, "unchanged");

    EXPECT_EQ(req.server.IncCounter(STATION, 51, 7), 0);
    EXPECT_EQ(req.server.IncCounter(STATION, 51, 5), 0);
    EXPECT_EQ(req.server.GetCounter(STATION, 51, &value, &from), 0);
    // 7 and 5 are added up. The first increment also created the row that was missing before.
    EXPECT_EQ(value, 12);
    EXPECT_EQ(from.size(), 24u);

    // 12 - 20 would be -8. With false that is refused and the meter keeps its 12.
    EXPECT_EQ(req.server.DecCounter(STATION, 51, 20, false), -2);  // would go below zero
    EXPECT_EQ(req.server.DecCounter(STATION, 51, 2, false), 0);
    EXPECT_EQ(Balance(51), 10);
    // With true the meter may go below zero: 10 - 15 is -5.
    EXPECT_EQ(req.server.DecCounter(STATION, 51, 15, true), 0);
    EXPECT_EQ(Balance(51), -5);

    // A reset clears one station's meter only.
    EXPECT_EQ(req.server.IncCounter("TERMINAL_2", 51, 3), 0);
    EXPECT_EQ(req.server.ResetCounter(STATION, 51), 0);
    EXPECT_EQ(Balance(51), 0);
    EXPECT_EQ(Balance(51, "TERMINAL_2"), 3);

    // Balance meters move only with a money row or a transfer.
    PayIn(20);
    // For the balance kinds each direct change is refused, so the meter cannot drift away from the
    // money rows and transfers.
    for (int kind : {RESTRICTED, CASHABLE, NON_RESTRICTED}) {
        EXPECT_EQ(req.server.IncCounter(STATION, kind, 5), -2) << kind;
        EXPECT_EQ(req.server.DecCounter(STATION, kind, 5, false), -2) << kind;
        EXPECT_EQ(req.server.ResetCounter(STATION, kind), -2) << kind;
    }
    EXPECT_EQ(Balance(CASHABLE), 20);
    // An amount of 0 is let through even here, because it cannot change a balance.
    EXPECT_EQ(req.server.IncCounter(STATION, RESTRICTED, 0), 0);  // only creates the row
    EXPECT_EQ(Balance(RESTRICTED), 0);

    // Period copies start again when their slot comes round to a new period.
    int64_t period = -1;
    EXPECT_EQ(req.server.IncPeriodCounter(STATION, 2051, 4, IBPP::Timestamp(2026, 3, 1), &period), 0);
    EXPECT_EQ(period, 4);
    EXPECT_EQ(req.server.IncPeriodCounter(STATION, 2051, 4, IBPP::Timestamp(2026, 3, 1), &period), 0);
    EXPECT_EQ(period, 8);
    // The same meter with another period start: the old 8 is dropped and the count begins again,
    // giving 1 and not 9.
    EXPECT_EQ(req.server.IncPeriodCounter(STATION, 2051, 1, IBPP::Timestamp(2026, 9, 1), &period), 0);
    EXPECT_EQ(period, 1);
    // Taking 5 from a meter that holds 1 stops at 0; it is neither refused nor negative.
    EXPECT_EQ(req.server.DecCounterToZero(STATION, 2051, 5), 0);
    EXPECT_EQ(Balance(2051), 0);

    // A counting-from time that is NULL reads -5 with the value.
    req.server.CurrentStatement->Execute(
        "insert into DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) values ('X_1', 9, 4)");
    value = 0;
    // So -5 does not mean that the value is 0: here the row exists and its 4 is delivered.
    EXPECT_EQ(req.server.GetCounter("X_1", 9, &value, nullptr), -5);
    EXPECT_EQ(value, 4);
}

TEST_F(Money, NegativeMeterChangesAreRefusedAndChangeNothing)
{
    PayIn(10);
    // An increment by a negative amount would skip the below-zero check.
    EXPECT_EQ(req.server.IncCounter(STATION, CASHABLE, -50), -2);
    EXPECT_EQ(req.server.DecCounter(STATION, CASHABLE, -50, false), -2);
    // Permission to go below zero does not permit a negative amount, which would raise the meter.
    EXPECT_EQ(req.server.DecCounter(STATION, CASHABLE, -50, true), -2);
    EXPECT_EQ(req.server.IncCounter("TERMINAL_2", CASHABLE, -1), -2);
    EXPECT_EQ(Balance(CASHABLE), 10);
    // The refusal comes before a row is created, so the other station still has no meter at all.
    EXPECT_EQ(Rows("DIGITAL_COUNTERS where CLIENT_IP = 'TERMINAL_2'"), 0);
}

TEST_F(Money, MachineWideReadsOverAllStations)
{
    // An empty database counts as cleared, and the sums over no rows read as 0.
    EXPECT_TRUE(req.server.IsMachineRamCleared());
    EXPECT_EQ(req.server.GetGlobalCreditStatus(), 0);
    EXPECT_EQ(req.server.GetLifetimeAverageBet(), 0.0);

    ASSERT_GT(req.server.ClientMoneyIN("TERMINAL_1", GAME, 1001, 5, 1, nullptr), 0);
    ASSERT_GT(req.server.ClientMoneyIN("TERMINAL_2", GAME, 1002, 7, 1, nullptr), 0);
    ASSERT_GT(req.server.ClientMoneyIN("TERMINAL_2", GAME, 1009, 100, 1, nullptr), 0);  // not part of the status
    // 5 restricted and 7 cashable credits of two stations; the 100 non-restricted ones are left
    // out.
    EXPECT_EQ(req.server.GetGlobalCreditStatus(), 12);

    // Pay-ins alone do not end the cleared state; after the meters below have counted, it is
    // false.
    EXPECT_TRUE(req.server.IsMachineRamCleared());
    req.server.IncCounter("TERMINAL_1", 53, 300);
    req.server.IncCounter("TERMINAL_2", 53, 100);
    // Meter 53 sums to 300 + 100 = 400 over the stations. The divisor, meter 300, is still empty
    // and is taken as 1, which avoids a division by zero.
    EXPECT_DOUBLE_EQ(req.server.GetLifetimeAverageBet(), 400.0);  // no games count as one
    req.server.IncCounter("TERMINAL_1", 300, 3);
    req.server.IncCounter("TERMINAL_2", 300, 5);
    // 400 divided by 3 + 5 games is 50.
    EXPECT_DOUBLE_EQ(req.server.GetLifetimeAverageBet(), 50.0);
    EXPECT_FALSE(req.server.IsMachineRamCleared());
}

TEST_F(Money, ProfitCountsCashableTransfersOfTheMatchingStations)
{
    PayIn(100);
    ASSERT_GT(req.server.ClientMoneyIN("TERMINAL_2", GAME, 1001, 100, 1, nullptr), 0);
    ASSERT_EQ(req.server.ClientCreditTransfer("R", GAME, STATION, "ROULETTE", 80, CASHABLE), 0);
    ASSERT_EQ(req.server.ClientCreditTransfer("R", GAME, "ROULETTE", STATION, 30, CASHABLE), 0);
    ASSERT_EQ(req.server.ClientCreditTransfer("R", GAME, "TERMINAL_2", "ROULETTE", 50, RESTRICTED), 0);
    // Cashable transfers only, from the stations' side: 30 received less 80 given is -50. The
    // restricted 50 of TERMINAL_2 would make it -100 if it counted.
    EXPECT_EQ(req.server.GetProfitCredits("TERMINAL%", 1), -50);
    EXPECT_EQ(req.server.GetProfitCredits("OTHER%", 1), 0);
}

TEST_F(Money, MoneyIdsPastTwoToTheThirtyFirstStayWhole)
{
    // Ids now start beyond 2147483647, where a 32-bit variable would turn them negative.
    req.server.CurrentStatement->Execute("alter table MONETARY alter column MON_ID restart with 3000000000");
    req.Commit();
    int64_t credits = 0;
    const int64_t moneyID = req.server.ClientMoneyIN(STATION, GAME, 2000, 20, 0, &credits);
    EXPECT_GT(moneyID, int64_t(3000000000));
    int64_t confirmed = 0;
    int monConv = 0;
    // The id has to survive the way back into the database too; a shortened one would not find the
    // row.
    EXPECT_EQ(req.server.ConfirmMoneyIN(moneyID, &confirmed, &monConv), 0);
    EXPECT_EQ(confirmed, 20);
    EXPECT_EQ(monConv, 2000);
    EXPECT_EQ(Balance(CASHABLE), 20);
}

TEST_F(Money, AbortedPayoutIsReversedNotCountedTwice)
{
    PayIn(100);
    ASSERT_GT(req.server.ClientMoneyOut(STATION, GAME, 1002, 60, CASHABLE), 0);
    EXPECT_EQ(Balance(CASHABLE), 40);
    // Gives 25 of the 60 back: 40 + 25 = 65.
    EXPECT_EQ(req.server.ClientMoneyOutAbort(STATION, GAME, 1002, 25, CASHABLE), 0);
    EXPECT_EQ(Balance(CASHABLE), 65);
    // The abort is an OUT row with a negative value and not a pay-in, so the sum of pay-outs falls
    // from 60 to 35.
    EXPECT_EQ(req.QueryInt("select sum(CREDIT_VALUE) from MONETARY where DIRECTION = 'OUT'"), 35);
    EXPECT_EQ(req.QueryString("select min(MONEY_VALUE) from MONETARY where DIRECTION = 'OUT'"), "-25.000");
    // Refusals book nothing.
    EXPECT_EQ(req.server.ClientMoneyOutAbort(STATION, GAME, 1002, 0, CASHABLE), -1);
    // -2 for an unknown channel, then -3 for an unknown kind and -4 for an empty station.
    EXPECT_EQ(req.server.ClientMoneyOutAbort(STATION, GAME, 4242, 5, CASHABLE), -2);
    EXPECT_EQ(req.server.ClientMoneyOutAbort(STATION, GAME, 1002, 5, 13), -3);
    EXPECT_EQ(req.server.ClientMoneyOutAbort("", GAME, 1002, 5, CASHABLE), -4);
    EXPECT_EQ(Balance(CASHABLE), 65);
}

TEST_F(Money, ReadsGiveTheirFallbackAndCounterChangesTheirCodeOnErrors)
{
    PayIn(10);
    req.tr->Commit();  // the request's transaction is gone: every statement fails
    int64_t value = 3;
    EXPECT_EQ(req.server.GetCounter(STATION, 51, &value, nullptr), -4);
    // On an error the value is left as it was, while a meter that merely has no row is written as
    // 0.
    EXPECT_EQ(value, 3);
    EXPECT_EQ(req.server.IncCounter(STATION, 51, 1), -2);
    EXPECT_EQ(req.server.DecCounter(STATION, 51, 1, true), -2);
    EXPECT_EQ(req.server.ResetCounter(STATION, 51), -2);
    // The fallback 0 looks the same as a real 0, so these reads cannot tell a caller that the
    // database failed.
    EXPECT_EQ(req.server.GetCreditTransfersForGame(STATION, GAME), 0);
    EXPECT_EQ(req.server.GetProfitCredits("%", 1), 0);
    EXPECT_EQ(req.server.GetLifetimeAverageBet(), 0.0);
    // An error reads as not cleared, so a failed read is not taken for an empty machine.
    EXPECT_FALSE(req.server.IsMachineRamCleared());
    EXPECT_EQ(req.server.GetGlobalCreditStatus(), 0);
}

} // namespace
