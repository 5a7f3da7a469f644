// A station that ends while its bets are saved and committed, and starts
// again: the round it left is taken over (the master finished it meanwhile:
// the wins are paid at once) or recovered (the master still has its bets
// closed: the station waits for the number), and paid exactly once.
#include "StationHarness.h"

#include <algorithm>

#include "support/MoneyInvariant.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

class StationRecovery : public StationFixture {
protected:
    // The master wrote the number of the station's round into the database
    // while the station was off.
    void MasterRecorded(int number)
    {
        tdb.Exec("UPDATE GAME_PHASE_DATA SET WIN_NUM = ? WHERE GAME_ID = (SELECT MAX(GAME_ID) FROM GAME_CLIENTS "
                 "WHERE CLIENT_IP = ?)",
                 {std::to_string(number), kClient});
    }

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

    // The first run: a round up to its saved and committed bets (the master
    // to draw winNumber), then what `more` does on the running station, then
    // the end.
    void RunUntilBetsCommitted(int winNumber = 17, const std::function<void(StationUnderTest&)>& more = {})
    {
        sim.Control("sim.set_win_number", winNumber);
        sim.Control("sim.goto", 20);
        RunStation([&](StationUnderTest& station) {
            CloseBetsOnSeventeen(station);
            if (more)
                more(station);
        });
        ASSERT_EQ(Registered(), 1);
        ASSERT_EQ(SavedBets(), 1);
        if (!more) {
            ASSERT_EQ(Balance(), 1000 - 5);
        }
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
    MasterRecorded(17);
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
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_TRUE(WaitForCredit(station, 1000));
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(SavedBets(), 0);
    EXPECT_TRUE(invariant.Holds());
}

// The master went on to other games while the station was off: the bet is
// given back as the kinds it was booked as.
class StationRefundByKind : public StationRecovery, public ::testing::WithParamInterface<int> {};

TEST_P(StationRefundByKind, RefundAfterTheMasterMovedOnGivesEachKindBack)
{
    const int meter = GetParam();
    const int conversion = meter == 10 ? 1007 : meter == 12 ? 1009 : 1008;
    PayIn(1000, conversion);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    sim.Control("sim.step", 4);   // 31, 40, 0, 20: another game, its result never recorded here

    RunStation([&](StationUnderTest&) {
        EXPECT_TRUE(WaitForStation([&] { return SavedBets() == 0; }));
        EXPECT_TRUE(WaitForStation([&] { return Balance() == 1000; })) << Balance();
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(tdb.QueryInt("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP=? and COUNTER_INDEX=?",
                           {kClient, std::to_string(meter)}),
              1000);
    EXPECT_EQ(SavedBets(), 0);
    // The bet given back counts in the win meters as well as the bet: the
    // game meters' rule of the invariant leaves restores out.
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = false}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StationRefundByKind, ::testing::Values(10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 10 ? std::string("restricted")
                                    : info.param == 12 ? std::string("nonrestricted")
                                                       : std::string("cashable");
                         });

// An award paid while the round's bets are committed is booked under the
// round; it is not the round's win, and the restart still pays that win.
TEST_F(StationRecovery, AnAwardInTheRoundDoesNotPassForItsWin)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted(17, [&](StationUnderTest& station) {
        OnLogic(station, [&] { station.pClient->BalanceManager()->WinCreditsPayin("External Bonus", 50, 0); });
    });
    ASSERT_EQ(Balance(), 1000 - 5 + 50);
    sim.Control("sim.step", 1);   // 31: 17

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(Balance(), 1000 - 5 + 50 + 180);
    EXPECT_EQ(Registered(), 0);
    EXPECT_TRUE(invariant.Holds());
}

// Bets saved under limits that are lower after the restart are still the
// round's bets: they are settled as booked.
TEST_F(StationRecovery, SavedBetsAreSettledWhateverTheLimitsNow)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    Setting("MAX_WIN_PB", "100");   // 5 on 17 may win 180
    Setting("MAX_BET_35_1", "2");
    sim.Control("sim.step", 1);     // 31: 17

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    ExpectWonOnceAndSettled(invariant);
}

// The master opens the same game's bets again after the restart gave the
// bet back: the new bet is booked like any other and the win paid once.
TEST_F(StationRecovery, BetsOfAReopenedGameAreBookedAfterTheirRefund)
{
    Setting("BET_CLOSE_CHECK_TIME_SECONDS", "0");
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    sim.Control("sim.goto", 21);   // the same game, bets open again
    sim.Control("sim.set_win_number", 17);

    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "AllowBets")) << State(station);
        ASSERT_TRUE(WaitForStation([&] { return Balance() == 1000; }));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
        EXPECT_TRUE(WaitForStation([&] { return Balance() == 1000 - 5; })) << Balance();
        sim.Control("sim.step", 1);   // 31: 17
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
    });
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
    EXPECT_EQ(Registered(), 0);
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = false}));   // a refund counts as won back
}

// A lost round books no win: a restart after its end must not count it
// again.
TEST_F(StationRecovery, ALostRoundIsCountedOnce)
{
    const auto lost = [&] {
        return tdb.QueryInt("select coalesce(sum(COUNTER_VALUE), 0) from DIGITAL_COUNTERS where CLIENT_IP=? and "
                            "COUNTER_INDEX=302",
                            {kClient});
    };
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted(2, [&](StationUnderTest& station) {
        sim.Control("sim.step", 1);   // 31: 2, the bet is lost
        ASSERT_TRUE(WaitForState(station, "WaitForGUIDone")) << State(station);
    });                                // ended before leaving the game
    ASSERT_EQ(lost(), 1);

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(lost(), 1);
    EXPECT_EQ(Balance(), 1000 - 5);
    EXPECT_TRUE(invariant.Holds());
}

// The station was off while its round ended; the master gave its next round
// the same id and draws another number there. The bets are given back, not
// settled with that number.
TEST_F(StationRecovery, BetsOfAnIdTheMasterReusedAreNotSettledWithTheNewRound)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    const int game = static_cast<int>(sim.Control("sim.state")["gameId"]);
    sim.Control("sim.step", 3);                // 31 (17), 40, 0
    sim.Control("sim.set_element", 2, game);   // the next round has the same id
    sim.Control("sim.set_win_number", 2);
    sim.Control("sim.step", 1);                // 20

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Balance() == 1000; })) << Balance();
        EXPECT_TRUE(WaitForStation([&] {
            const std::string state = State(station);
            return state == "New Game Init" || state == "CloseBets";
        }));
        sim.Control("sim.goto", 31);               // the new round's number: 2
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(SavedBets(), 0);
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = false}));   // a refund counts as won back
}

// The master recorded the round's number while the station was off: the
// player panel's strip, read from the database at the start, shows the
// recovered round's number once.
TEST_F(StationRecovery, ARecoveredRoundShowsItsNumberOnce)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunUntilBetsCommitted();
    MasterRecorded(17);
    sim.Control("sim.step", 1);   // 31: 17

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        const std::vector<std::string> strip = OnDraw<std::vector<std::string>>(station, [&] {
            std::vector<std::string> captions;
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            auto* bar = panel != nullptr ? dynamic_cast<TStyleNumberBar2*>(panel->pWinNumbers) : nullptr;
            if (bar != nullptr)
                for (TStyleButton2* button : bar->Buttons)
                    if (button != nullptr && !button->getCaption().empty())
                        captions.push_back(button->getCaption());
            return captions;
        });
        ASSERT_FALSE(strip.empty());
        EXPECT_EQ(strip.front(), "17");
        EXPECT_EQ(std::count(strip.begin(), strip.end(), "17"), 1);
    });
    ExpectWonOnceAndSettled(invariant);
}

// The station was off after its round's bets closed (5 on 17, 5 on black:
// 190 due at 17); meanwhile the master drew 17, gave its next round the same
// id and went on in it. The restart settles the round with its own number
// where the game's record keeps it, and otherwise gives the bets back: never
// the later round's number.
struct ReusedIdCase {
    const char* name;
    int laterNumber;        // drawn by the later round under the same id
    bool startAfterDraw;    // the station starts after the later round drew, else while its bets are closed
    bool firstRecorded;     // the game's record got the first round's 17 while the station was off
    int64_t balance;        // after the restart
};

class StationReusedId : public StationRecovery, public ::testing::WithParamInterface<ReusedIdCase> {};

TEST_P(StationReusedId, TheRoundIsNeverSettledWithTheLaterRoundsNumber)
{
    const ReusedIdCase& c = GetParam();
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        BetOnSeventeen(station);
        OnLogic(station, [&] { station.pClient->AddBet(11, 7, 5); });   // black
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
    });
    ASSERT_EQ(SavedBets(), 1);
    ASSERT_EQ(Balance(), 1000 - 10);
    const int game = static_cast<int>(sim.Control("sim.state")["gameId"]);
    sim.Control("sim.step", 3);   // 31 (17), 40, 0
    if (c.firstRecorded)
        MasterRecorded(17);
    sim.Control("sim.repeat_id", 1);
    sim.Control("sim.set_win_number", c.laterNumber);
    sim.Control("sim.step", 4);   // 20 (the same id), 21, 24, 30
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["gameId"]), game);
    if (c.startAfterDraw)
        sim.Control("sim.step", 1);   // 31

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << State(station);
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        if (!c.startAfterDraw) {
            sim.Control("sim.step", 1);   // 31: the later round's number
            EXPECT_TRUE(WaitForStation([&] { return Balance() == c.balance; })) << Balance();
        }
    });
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(Registered(), 0);
    // The game's record keeps the number it had.
    if (c.firstRecorded) {
        EXPECT_EQ(tdb.QueryInt("select WIN_NUM from GAME_PHASE_DATA where GAME_ID = ?", {std::to_string(game)}), 17);
    }
    const bool refunded = c.balance == 1000;
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = !refunded}));   // a refund counts as won back
    if (refunded) {
        // The refund's credit check is logged as information, not as critical.
        const std::string log = LogText();
        EXPECT_GE(Count(log, "INFO: Credit check OK!"), 1);
        EXPECT_EQ(Count(log, "CRITICAL: Credit check OK!"), 0);
    }
    // Settled once: a further start changes nothing.
    RunStation([&](StationUnderTest& station) { EXPECT_TRUE(WaitForState(station, "New Game Init")); });
    EXPECT_EQ(Balance(), c.balance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationReusedId,
    ::testing::Values(ReusedIdCase{"laterRoundDrew1", 1, true, false, 1000},
                      ReusedIdCase{"laterRoundsBetsClosed", 3, false, false, 1000},
                      ReusedIdCase{"firstNumberKeptLaterDrew1", 1, true, true, 1000 - 10 + 190}),
    [](const ::testing::TestParamInfo<ReusedIdCase>& info) { return std::string(info.param.name); });

// A game id the station played already comes round again, once repeated at
// once and once after another game: the station leaves those rounds out with
// a log line of their own and plays the next game.
TEST_F(StationRecovery, APlayedGameIdComingBackIsLeftOut)
{
    const auto logged = [&](const char* text) {
        return tdb.QueryInt("select count(*) from LOG where LOG_MESSAGE like ?", {std::string("%") + text + "%"});
    };
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        CloseBetsOnSeventeen(station);
        const int played = static_cast<int>(sim.Control("sim.state")["gameId"]);
        sim.Control("sim.step", 1);   // 31: 17
        ASSERT_TRUE(WaitForStation([&] { return Registered() == 0; }));
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_EQ(Balance(), 1000 - 5 + 180);

        // Repeated at once, then after another game.
        for (bool afterAnother : {false, true}) {
            SCOPED_TRACE(afterAnother ? "after another game" : "repeated at once");
            if (afterAnother) {
                sim.Control("sim.clear_elements");
                sim.Control("sim.step", 3);   // 40, 0, 20: a new id
                sim.Control("sim.goto", 21);
                EXPECT_TRUE(WaitForStation([&] { return Registered() == 1; }));
                sim.Control("sim.goto", 31);
                EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; }));
                EXPECT_TRUE(WaitForState(station, "New Game Init"));
            }
            sim.Control("sim.set_element", 2, played);
            sim.Control("sim.step", 3);       // 40, 0, 20
            sim.Control("sim.goto", 21);
            EXPECT_TRUE(WaitForStation([&] { return logged("was played here already") >= (afterAnother ? 2 : 1); }));
            EXPECT_EQ(Registered(), 0);
            EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
            sim.Control("sim.goto", 31);
        }
        // The next game is played again.
        sim.Control("sim.clear_elements");
        sim.Control("sim.step", 3);
        sim.Control("sim.goto", 21);
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 1; }));
    });
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
