// A station that ends while its bets are saved and committed, and starts
// again: the round it left is taken over (the master finished it meanwhile:
// the wins are paid at once) or recovered (the master still has its bets
// closed: the station waits for the number), and paid exactly once.
#include "StationHarness.h"

#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

class StationRecovery : public StationFixture {
protected:

    // From the wait for a new game to 5 credits on 17 while bets are open.
    void BetOnSeventeen(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForState(station, "AllowBets"));
        OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });
    }

    // On to bets closed, the bet saved and committed.
    void CloseBetsOnSeventeen(StationUnderTest& station)
    {
        BetOnSeventeen(station);
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
    }

    // The first run: a round up to its saved and committed bets, then the end.
    void RunUntilBetsCommitted()
    {
        sim.Control("sim.set_win_number", 17);
        sim.Control("sim.goto", 20);
        RunStation([&](StationUnderTest& station) { CloseBetsOnSeventeen(station); });
        ASSERT_EQ(Registered(), 1);
        ASSERT_EQ(SavedBets(), 1);
        ASSERT_EQ(Balance(), 1000 - 5);
    }
};

TEST_F(StationRecovery, RoundFinishedWhileOffIsPaidAtStart)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    sim.Control("sim.step", 1);   // 31: the master drew 17 meanwhile

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(SavedBets(), 1);
    ExpectWonOnceAndSettled(invariant);

    // A third start finds nothing left to settle.
    RunStation([&](StationUnderTest& station) { EXPECT_TRUE(WaitForState(station, "New Game Init")); });
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
    EXPECT_TRUE(invariant.Holds());
}

// While the result of the round cannot be read, the round is neither given
// back nor given up: the station waits and settles it once it can.
TEST_F(StationRecovery, AResultThatCannotBeReadIsWaitedFor)
{
    const std::string readWinNumber = "(I_GAME_ID BIGINT) RETURNS (RES_WIN_NUM SMALLINT) AS BEGIN ";
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    // The master drew 17 and went on to its next game meanwhile.
    tdb.Exec("UPDATE GAME_PHASE_DATA SET WIN_NUM = 17 WHERE GAME_ID = (SELECT MAX(GAME_ID) FROM GAME_CLIENTS "
             "WHERE CLIENT_IP = ?)",
             {kClient});
    sim.Control("sim.step", 4);   // 31, 40, 0, 20
    tdb.Exec("CREATE EXCEPTION TEST_NO_RESULT 'result unreadable'");
    tdb.Exec("ALTER PROCEDURE C_GET_WIN_NUM " + readWinNumber + "EXCEPTION TEST_NO_RESULT; END");

    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "Preparing client...")) << State(station);
        usleep(2500000);
        EXPECT_EQ(State(station), "Preparing client...");
        EXPECT_EQ(Registered(), 1);
        EXPECT_EQ(Balance(), 1000 - 5);
        tdb.Exec("ALTER PROCEDURE C_GET_WIN_NUM " + readWinNumber +
                 "FOR SELECT WIN_NUM FROM GAME_PHASE_DATA WHERE GAME_ID = :I_GAME_ID AND WIN_NUM IS NOT NULL AND "
                 "WIN_NUM >= 0 INTO :RES_WIN_NUM DO SUSPEND; END");
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    ExpectWonOnceAndSettled(invariant);
}

TEST_F(StationRecovery, RoundStillClosedIsRecoveredAndPaidOnce)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();

    RunStation([&](StationUnderTest& station) {
        // Back in the closed round without saving the bets a second time.
        EXPECT_TRUE(WaitForState(station, "CloseBets")) << State(station);
        EXPECT_EQ(SavedBets(), 1);
        EXPECT_EQ(Balance(), 1000 - 5);
        sim.Control("sim.step", 1);   // 31: 17
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    ExpectWonOnceAndSettled(invariant);
}

TEST_F(StationRecovery, MasterLeavingTheGameWithOpenBetsGivesThemBack)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        BetOnSeventeen(station);
        // The master starts another game: the round is rebuilt from the start.
        sim.Control("sim.goto", 20);
        EXPECT_TRUE(WaitFor([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_TRUE(WaitForCredit(station, 1000));
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(SavedBets(), 0);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
