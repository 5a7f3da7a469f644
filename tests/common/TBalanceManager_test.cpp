// The balance manager base: the bet order, the round bookkeeping and kiosk mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/QuietBalanceManager.h"
#include "support/MinimalApplication.h"

namespace {

using credit::CreditArray;

// Arguments are in slot order, which is not the order bets use them up: restricted credits go
// first. The other three slots are zero.
CreditArray Credits(int64_t nonRestricted, int64_t restricted, int64_t cashable)
{
    return CreditArray(CreditArray::Base{{nonRestricted, restricted, cashable, 0, 0, 0}});
}

// Books nothing; records the hook calls and answers as told.
class BookingBalance : public QuietBalanceManager {
public:

    bool commitResult = true;
    // Subtracted from the amount the win hook reports as booked; with 1, a win of 50 is answered
    // with 49.
    int64_t payinShortBy = 0;
    // Hook calls in the order they happened, compared word for word; tests clear it to look at one
    // step alone.
    std::vector<std::string> calls;

protected:
    bool _CommitBetsInternal(const std::string& source, uint64_t round) override
    {
        calls.push_back("commit " + source + " " + std::to_string(round));
        return commitResult;
    }
    bool _RestoreBetsInternal(const CreditArray& toRestore, int64_t total, const CreditArray&) override
    {
        calls.push_back("restore " + std::to_string(toRestore.Total()) + " " + std::to_string(total));
        return true;
    }
    int64_t _WinCreditsPayinInternal(const std::string& source, int64_t credits, uint64_t round) override
    {
        calls.push_back("win " + source + " " + std::to_string(credits) + " " + std::to_string(round));
        return credits - payinShortBy;
    }
    void _HandleGameRoundCompleted(int64_t credits) override
    {
        calls.push_back("completed " + std::to_string(credits));
    }
};

class BalanceManagerTest : public ::testing::Test {
protected:
    // A fixture member, so the application exists before a test body builds its balance manager
    // and outlives it.
    MinimalApplication app;
};

TEST_F(BalanceManagerTest, BetsTakeRestrictedThenNonRestrictedThenCashableAllOrNothing)
{
    BookingBalance balance;
    balance.SetBalance(Credits(5, 5, 5));
    // The result is the part that could not be bet. 12 takes 5 restricted, 5 non-restricted and 2
    // cashable, which leaves 3 cashable.
    EXPECT_EQ(balance.IncrementBet(12), 0);
    EXPECT_EQ(balance.GetBetCredit(true), Credits(5, 5, 2));
    EXPECT_EQ(balance.GetBettableCredit(), Credits(0, 0, 3));
    // Only 3 credits are left, so 1 is missing and nothing is taken, not even those 3.
    EXPECT_EQ(balance.IncrementBet(4), 1);
    EXPECT_EQ(balance.GetBetCredit(true), Credits(5, 5, 2));

    // Credits go back in reverse order: first the 2 cashable, then 1 non-restricted.
    EXPECT_EQ(balance.DecrementBet(3), 0);
    EXPECT_EQ(balance.GetBetCredit(true), Credits(4, 5, 0));
    // 9 credits are bet, so 20 is 11 too many and the bet stays as it was.
    EXPECT_EQ(balance.DecrementBet(20), 11);
    EXPECT_EQ(balance.GetBetCredit(true), Credits(4, 5, 0));
    balance.ResetBets();
    EXPECT_TRUE(balance.GetBetCredit(true).IsEmpty());
}

TEST_F(BalanceManagerTest, KioskModeShowsAFixedCashableBalance)
{
    app.SetParam("KIOSK_MODE", "1", PARAM_CACHE);
    BookingBalance balance;
    EXPECT_TRUE(balance.IsKioskMode());
    balance.SetBalance(Credits(1, 2, 3));
    // The amounts passed to SetBalance do not show through in kiosk mode.
    EXPECT_EQ(balance.GetBalance(), Credits(0, 0, 1000000000));
}

TEST_F(BalanceManagerTest, CommitAndWinFollowTheRound)
{
    BookingBalance balance;
    balance.SetBalance(Credits(0, 0, 100));
    balance.IncrementBet(10);

    // Round 0 is refused without using up the bet, so the commit for round 17 below still finds
    // the 10 credits.
    EXPECT_FALSE(balance.CommitBets("Roulette", 0));
    EXPECT_EQ(balance.ActiveGameround(), 0u);
    EXPECT_EQ(app.CountLog("Cannot commit bets with game round ID 0!"), 1);

    EXPECT_TRUE(balance.CommitBets("Roulette", 17));
    EXPECT_EQ(balance.GetRestorableBet().Total(), 10);
    // While round 17 is open another round cannot be committed, and the refusal leaves its
    // restorable bet alone.
    EXPECT_FALSE(balance.CommitBets("Roulette", 18));
    EXPECT_EQ(balance.ActiveGameround(), 17u);
    EXPECT_EQ(balance.GetRestorableBet().Total(), 10);

    // Win codes.
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 50, 18), TBalanceManager::WIN_ROUND_MISMATCH);
    balance.payinShortBy = 1;
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 50, 17), TBalanceManager::WIN_BOOKING_DIFFERS);
    EXPECT_EQ(balance.ActiveGameround(), 17u);  // a failed booking keeps the round
    balance.payinShortBy = 0;
    balance.calls.clear();
    // The win is booked before the round is reported complete; only then are the active round and
    // the restorable bet gone.
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 50, 17), TBalanceManager::WIN_OK);
    EXPECT_EQ(balance.calls, (std::vector<std::string>{"win Roulette 50 17", "completed 50"}));
    EXPECT_EQ(balance.ActiveGameround(), 0u);
    EXPECT_TRUE(balance.GetRestorableBet().IsEmpty());

    // With no round open, a non-zero round and round 0 give different codes. Round 0 is an error
    // for this source, but not for the bonus sources below.
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 50, 18), TBalanceManager::WIN_NO_ACTIVE_ROUND);
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 50, 0), TBalanceManager::WIN_NO_BET);
    EXPECT_EQ(app.CountLog("Will not reset game round 0 for unspecified gameID 0!"), 1);

    // An external bonus books with round 0 and leaves the rounds alone.
    balance.calls.clear();
    EXPECT_EQ(balance.WinCreditsPayin("Jackpot Win", 200, 0), TBalanceManager::WIN_OK);
    // No "completed" entry follows, because a bonus does not finish a game round.
    EXPECT_EQ(balance.calls, std::vector<std::string>{"win Jackpot Win 200 0"});
    EXPECT_EQ(balance.ActiveGameround(), 0u);
    // So does a bonus spin's bonus, which comes after the round's win.
    balance.calls.clear();
    EXPECT_EQ(balance.WinCreditsPayin("Bonus Spin Win", 15, 0), TBalanceManager::WIN_OK);
    EXPECT_EQ(balance.calls, std::vector<std::string>{"win Bonus Spin Win 15 0"});
}

TEST_F(BalanceManagerTest, AFailedCommitKeepsTheRoundUntilItsZeroWin)
{
    BookingBalance balance;
    balance.SetBalance(Credits(0, 0, 100));
    balance.IncrementBet(10);
    balance.commitResult = false;
    EXPECT_FALSE(balance.CommitBets("Roulette", 17));
    // The round stays active although the commit failed, but no bet is restorable. That lets the
    // win of 0 for round 17 close it.
    EXPECT_EQ(balance.ActiveGameround(), 17u);
    EXPECT_TRUE(balance.GetRestorableBet().IsEmpty());
    balance.calls.clear();
    EXPECT_EQ(balance.WinCreditsPayin("Roulette", 0, 17), TBalanceManager::WIN_OK);
    // A zero win skips the payin hook but still reports completion, so the round ends without a
    // booking.
    EXPECT_EQ(balance.calls, std::vector<std::string>{"completed 0"});  // nothing booked
    EXPECT_EQ(balance.ActiveGameround(), 0u);
}

TEST_F(BalanceManagerTest, RestoringARound)
{
    BookingBalance balance;
    // Without a round being restored the call fails before it reaches the restore hook.
    EXPECT_FALSE(balance.RestoreBet(100, Credits(0, 0, 5)));
    EXPECT_TRUE(balance.calls.empty());

    balance.StartRoundRestore(40, Credits(0, 0, 5));
    EXPECT_EQ(balance.ActiveGameround(), 40u);
    EXPECT_EQ(app.CountLog("Restoring round 40 with bet 5!"), 1);
    // Neither another round nor the same round with a different bet replaces the restore in
    // progress: round 40 keeps its bet of 5.
    balance.StartRoundRestore(41, Credits(0, 0, 5));
    EXPECT_EQ(balance.ActiveGameround(), 40u);
    balance.StartRoundRestore(40, Credits(0, 0, 6));
    EXPECT_EQ(balance.GetRestorableBet().Total(), 5);
    EXPECT_EQ(app.CountLog("Attempted restore of already active game 40"), 1);

    EXPECT_TRUE(balance.RestoreBet(100, Credits(0, 0, 5)));
    // The entry holds the bet's total, then the total given to RestoreBet. Success also closes
    // round 40.
    EXPECT_EQ(balance.calls, std::vector<std::string>{"restore 5 100"});
    EXPECT_EQ(balance.ActiveGameround(), 0u);
}

} // namespace
