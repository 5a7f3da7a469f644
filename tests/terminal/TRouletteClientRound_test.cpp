// The roulette client through whole rounds against the real database and the
// master simulator: bets, the possible wins at bets closing, save and commit
// in one transaction, the win, and a restart injected after every step,
// with the money of the station and the roulette account checked after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "terminal/round/TBets.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "TRouletteDBSrv.h"
#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/MoneyInvariant.h"
#include "support/RouletteClientStation.h"
#include "support/WaitFor.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

namespace {

constexpr int kPaidIn = 1000;

class ClientRoundTest : public ::testing::Test, protected RouletteClientStation {
protected:
    // `board`: the test grid board as "BoardGraphics1", else no board at all.
    explicit ClientRoundTest(bool board = true)
        : RouletteClientStation(false, board), inv(st.tdb.Path(), "TERMINAL_1")
    {
    }
    ~ClientRoundTest() override
    {
        if (master)
            calclientdrv::Destroy(master);
    }

    void PlaceBets(uint64_t game)
    {
        ASSERT_EQ(client->RegisterClient(static_cast<long>(game)), 0);
        client->PrepareForBets();
        client->AllowBets();
        ASSERT_EQ(client->_AddBet(12, 3, 5), 0);    // straight up 17
        ASSERT_EQ(client->_AddBet(15, 7, 10), 0);   // red
        EXPECT_EQ(client->GetBetCredit(), 15);
    }

    int64_t Meters() { return st.QueryInt("select sum(COUNTER_VALUE) from DIGITAL_COUNTERS where CLIENT_IP='TERMINAL_1' and COUNTER_INDEX in (10, 11, 12)"); }
    // Credits the roulette account holds: bets in, minus wins and refunds out.
    int64_t Roulette()
    {
        return st.QueryInt("select coalesce(sum(iif(TO_IP='ROULETTE', CREDIT_VALUE, -CREDIT_VALUE)), 0) "
                           "from CREDIT_TRANSFERS where 'ROULETTE' in (TO_IP, FROM_IP)");
    }
    int64_t SavedRows(uint64_t game)
    {
        return st.QueryInt("select count(*) from BETS_HISTORY where GAME_ID=?", {std::to_string(game)});
    }
    // Money is neither made nor lost: the station plus the roulette account
    // is what was paid in. The bookings here move no game meters and the
    // pay-in comes through the procedure alone, so only the sums are held.
    void ExpectMoneyKept()
    {
        EXPECT_EQ(Meters() + Roulette(), kPaidIn);
        EXPECT_TRUE(inv.Holds({.meters = false, .gameMeters = false}));
    }

    // Bets, the possible wins registered with the master at bets closing,
    // the save, and the master's number paid.
    void PlayRoundWithTheMaster()
    {
        MasterSimulator sim;
        master = client->master = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        ASSERT_NE(master, nullptr);
        client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
        const uint64_t game = OpenGame();
        PlaceBets(game);

        ASSERT_EQ(client->OnBetsClosing(), 0);
        ASSERT_TRUE(WaitFor([&] { return sim.Count("RegisterWinValues") == 1; }));
        // 38 int params: the cents paid for 0 to 36, then 00.
        XmlRpc::XmlRpcValue values = sim.Calls("RegisterWinValues")[0].params;
        ASSERT_EQ(values.size(), 38);
        for (int n = 0; n <= 37; ++n)
            EXPECT_EQ(static_cast<int64_t>(static_cast<int>(values[n])),
                      client->CreditToMoneyCents(bets->CalculatePossibleWinCredits(n)))
                << n;
        EXPECT_EQ(static_cast<int64_t>(static_cast<int>(values[17])), client->CreditToMoneyCents(180));

        client->DenyBets();
        client->SaveBets();
        EXPECT_EQ(SavedRows(game), 1);
        EXPECT_EQ(Meters(), kPaidIn - 15);
        EXPECT_EQ(Roulette(), 15);
        EXPECT_EQ(st.app().TakeActions(), (std::vector<std::string>{"ClientAfterBet"}));

        EXPECT_EQ(client->CalculateWins(17), 180);
        EXPECT_EQ(Meters(), kPaidIn - 15 + 180);
        ExpectMoneyKept();
        EXPECT_TRUE(client->WereWinsHandled(game));
        EXPECT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);
        EXPECT_EQ(client->_registeredGameID(), -1);
        EXPECT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);   // nothing left to remove: done
    }

    // What the draw thread would run: nothing may wait there for a board.
    void Draw() { st.app().ExecuteDeferredDrawMethods(nullptr); }

    MoneyInvariant inv;
};

class ClientWithoutBoardTest : public ClientRoundTest {
protected:
    ClientWithoutBoardTest() : ClientRoundTest(false) {}
};

} // namespace

TEST_F(ClientRoundTest, FullRoundWithTheMaster)
{
    PlayRoundWithTheMaster();
}

// The round's logic stands on its own: the same round with no board.
TEST_F(ClientWithoutBoardTest, FullRoundWithTheMaster)
{
    ASSERT_EQ(st.app().GetModuleByName("BoardGraphics1"), nullptr);
    ASSERT_EQ(client->BoardView(), nullptr);
    PlayRoundWithTheMaster();
}

// The board takes itself back from the client when it goes: the round
// plays on with no view rather than through a board no longer there.
TEST_F(ClientRoundTest, RoundPlaysOnAfterItsBoardIsGone)
{
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(client->BoardView(), static_cast<TBoardView*>(board));
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenBets();
    client->SetBettingChipValue(5);
    EXPECT_EQ(client->Snake(), -2);             // waits for its touch: the board holds the other cells
    Draw();
    EXPECT_EQ(board->ButtonsTable[B17]->GetDrawState(), TBoardButton::dsDisabled);

    board->Destroy();
    board = nullptr;
    EXPECT_EQ(client->BoardView(), nullptr);
    client->AddBet(15, 7);                      // the red field: the red snake
    Draw();
    EXPECT_FALSE(client->mFunctionSnakePending);
    EXPECT_EQ(client->GetBetCredit(), 12 * 5);
    client->DenyBets();
    client->SaveBets();
    EXPECT_EQ(SavedRows(game), 1);
    EXPECT_EQ(Meters(), kPaidIn - 12 * 5);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, WinNumberOutsideTheWheelIsNeverPaid)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->SaveBets();
    EXPECT_LT(client->CalculateWins(37), 0);   // single-zero wheel
    EXPECT_LT(client->CalculateWins(-1), 0);
    EXPECT_EQ(Meters(), kPaidIn - 15);
    EXPECT_EQ(client->CalculateWins(1), 20);   // red
    ExpectMoneyKept();
}

// The game record's final balance is what the player has after the win,
// whether the panel has paused the credit poll for the win's count-up or not.
TEST_F(ClientRoundTest, GameRecordShowsTheBalanceAfterTheWin)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    for (bool pollPaused : {false, true}) {
        SCOPED_TRACE(pollPaused ? "credit poll paused" : "credit poll running");
        PlaceBets(OpenGame());
        client->DenyBets();
        client->SaveBets();
        if (pollPaused)
            client->DisableCreditsPoll();
        else
            client->EnableCreditsPoll();
        EXPECT_EQ(client->CalculateWins(17), 180);
        std::optional<TGameEvent> balance;
        for (size_t i = 0; client->GetGameEvent(i); ++i)
            if (client->GetGameEvent(i)->Description.rfind("GameFinish:Balance: ", 0) == 0)
                balance = client->GetGameEvent(i);
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->UserID, Meters());
        EXPECT_EQ(client->mlLastGameFinishedBalanceCredits, Meters());
        EXPECT_EQ(client->UnregisterClient(client->_registeredGameID()), 0);
    }
    EXPECT_EQ(Meters(), kPaidIn + 2 * (180 - 15));
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, FailedCommitLeavesNoSavedRow)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->balance->failCommits = 1;
    client->SaveBets();
    EXPECT_EQ(SavedRows(game), 0);
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(client->GetBetCredit(), 0);
    EXPECT_EQ(Meters(), kPaidIn);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, LateSaveIsAnnouncedAndBooksNothing)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    st.Exec("update GAME_PHASE_DATA set GAME_P30_START = dateadd(-6 second to current_timestamp) where GAME_ID = ?",
            {std::to_string(game)});
    client->DenyBets();
    st.app().TakeActions();
    client->SaveBets();
    const std::vector<std::string> actions = st.app().TakeActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "ClientBetsTooLate"), actions.end());
    EXPECT_EQ(SavedRows(game), 0);
    EXPECT_EQ(Meters(), kPaidIn);
    ExpectMoneyKept();
    EXPECT_EQ(client->balance->GetBettableCredit().Total(), kPaidIn);
}

// A restart after each step of a round, then what the state machine does on
// the way up: no bet lost, nothing paid twice, no committed losing bet
// refunded.
TEST_F(ClientRoundTest, RestartBeforeSaveKeepsTheCredit)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    Restart();
    EXPECT_EQ(client->RegisteredGameID, static_cast<long>(game));
    EXPECT_EQ(client->RestoreBetsCredit(false), 1);   // nothing was saved
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(Meters(), kPaidIn);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, RestartAfterCommitPlaysTheRoundOn)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->SaveBets();
    Restart();
    client->Lock.LockID(TAnyGameClient::LOCK_ID_GENERAL);
    const uint64_t locks = client->Lock.LockState();
    EXPECT_EQ(client->RecoverBets(), 0);
    EXPECT_EQ(client->Lock.LockState(), locks);
    EXPECT_EQ(bets->getBet(12, 3), 5);
    EXPECT_EQ(bets->getBet(15, 7), 10);
    EXPECT_FALSE(client->WereWinsHandled(game));
    EXPECT_EQ(client->CalculateWins(17), 180);
    EXPECT_EQ(Meters(), kPaidIn - 15 + 180);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, RestartAfterWinNumberPaysOnce)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->SaveBets();
    client->balance->failWins = 1;             // the payment fails: a restart during it
    EXPECT_LT(client->CalculateWins(1), 0);
    Restart();
    EXPECT_FALSE(client->WereWinsHandled(game));
    EXPECT_EQ(client->RecoverBets(), 0);
    EXPECT_EQ(client->CalculateWins(1), 20);
    EXPECT_TRUE(client->WereWinsHandled(game));
    Restart();                                  // after the payment
    EXPECT_TRUE(client->WereWinsHandled(game));
    EXPECT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);
    EXPECT_EQ(Meters(), kPaidIn - 15 + 20);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, RestartAfterALosingRoundRefundsNothing)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->SaveBets();
    EXPECT_EQ(client->CalculateWins(2), 0);    // black: both bets lose
    Restart();
    // Nothing was won, so nothing says "handled": the round is played on
    // and pays nothing again.
    EXPECT_EQ(client->RecoverBets(), 0);
    EXPECT_EQ(client->CalculateWins(2), 0);
    EXPECT_EQ(Meters(), kPaidIn - 15);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, RoundClosedByTheMasterWhileDownIsRefunded)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    PlaceBets(game);
    client->DenyBets();
    client->SaveBets();
    st.Exec("update GAME_PHASE_DATA set GAME_CLOSED = current_timestamp where GAME_ID = ?", {std::to_string(game)});
    Restart();
    EXPECT_EQ(client->RegisteredGameID, static_cast<long>(game));
    EXPECT_EQ(client->RestoreBetsCredit(false), 0);
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(SavedRows(game), 0);
    EXPECT_EQ(Meters(), kPaidIn);
    ExpectMoneyKept();
}

TEST_F(ClientRoundTest, RefusedSavedStakeIsDetected)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenGame();
    ASSERT_EQ(client->RegisterClient(static_cast<long>(game)), 0);
    // A stored stake on a cell the book refuses (no bet style).
    st.Exec("insert into BETS_HISTORY (GAME_ID, CLIENT_IP, CREDITS_ON_TABLE, X12Y3, X0Y0) values (?, 'TERMINAL_1', 0, 5, 7)",
            {std::to_string(game)});
    EXPECT_EQ(client->RecoverBets(), -3);
    EXPECT_EQ(bets->getBet(12, 3), 5);
}

// The book's limits are kept in virtual credits and checked in credits
// through the client's coefficient; a coefficient refused while bets are on
// the table changes nothing.
TEST_F(ClientRoundTest, BookLimitsFollowTheVirtualCreditCoefficient)
{
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const int straightMax = bets->GetMaximalLimit(12, 3);
    ASSERT_GT(straightMax, 0);
    client->SetVirtualCreditCoefficient(5);
    EXPECT_EQ(client->GetVirtualCreditCoefficient(), 5);
    EXPECT_EQ(bets->GetMaximalLimit(12, 3), 5 * straightMax);

    OpenBets();
    ASSERT_EQ(client->_AddBet(12, 3, 5), 0);
    client->SetVirtualCreditCoefficient(2);
    EXPECT_EQ(client->GetVirtualCreditCoefficient(), 5);
    EXPECT_EQ(bets->GetMaximalLimit(12, 3), 5 * straightMax);
}

// The round's logic stands on its own: with no board registered the client
// takes the player's chips and commands, closes and saves, recovers after a
// restart and pays the win, money kept at each step (the invariant's own
// connection is opened once the station is up again after its restart).
TEST_F(ClientWithoutBoardTest, PlaysAndRecoversARound)
{
    ASSERT_EQ(st.app().GetModuleByName("BoardGraphics1"), nullptr);
    EXPECT_EQ(client->BoardView(), nullptr);
    client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    const uint64_t game = OpenBets();

    // A touch with a chip, a command that waits for its touch, the touch
    // that completes it, and an undo of that command.
    client->SetBettingChipValue(5);
    EXPECT_EQ(client->AddBet(12, 3), 0);        // straight up 17
    EXPECT_EQ(client->Snake(), -2);
    Draw();
    EXPECT_TRUE(client->mFunctionSnakePending);
    client->AddBet(15, 7);                      // the red field: the red snake
    Draw();
    EXPECT_FALSE(client->mFunctionSnakePending);
    EXPECT_EQ(client->GetBetCredit(), 5 + 12 * 5);
    EXPECT_EQ(client->BetsUndo(), 2);
    Draw();
    EXPECT_EQ(client->GetBetCredit(), 5);
    EXPECT_EQ(client->_AddBet(15, 7, 10), 0);   // red
    Draw();
    EXPECT_EQ(client->GetBetCredit(), 15);
    EXPECT_EQ(Meters(), kPaidIn);               // booked at the save

    client->DenyBets();
    client->SaveBets();
    EXPECT_EQ(SavedRows(game), 1);
    EXPECT_EQ(Meters(), kPaidIn - 15);
    EXPECT_EQ(Meters() + Roulette(), kPaidIn);

    Restart();
    ASSERT_EQ(st.app().GetModuleByName("BoardGraphics1"), nullptr);
    EXPECT_EQ(client->RecoverBets(), 0);
    Draw();
    EXPECT_EQ(bets->getBet(12, 3), 5);
    EXPECT_EQ(bets->getBet(15, 7), 10);
    EXPECT_EQ(client->CalculateWins(17), 180);
    EXPECT_TRUE(client->WereWinsHandled(game));
    EXPECT_EQ(Meters(), kPaidIn - 15 + 180);
    ExpectMoneyKept();

    EXPECT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);
    OpenBets();                                 // the next round starts clear
    Draw();
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(Meters(), kPaidIn - 15 + 180);
    ExpectMoneyKept();
}
