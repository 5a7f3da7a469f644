// The operator pages' totals over the rows the real station wrote: money
// paid in, two rounds played against the master simulator (one won, one
// lost); the totals equal what an independent query of the stored rows
// gives, and the games log lists the rounds with their win numbers.
#include "StationHarness.h"

#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

class OperatorTotals : public StationFixture {
protected:
    std::string Text(const std::string& sql, const std::vector<std::string>& values = {})
    {
        return tdb.QueryString(sql, values);
    }
};

TEST_F(OperatorTotals, TotalsOfRealRoundsEqualTheStoredRows)
{
    PayIn(1000);
    PayIn(50, 2004); // a bill
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1050));
        const std::pair<int, std::vector<std::array<int, 3>>> rounds[] = {
            {17, {{12, 3, 5}, {15, 7, 10}}}, // 17 wins 180 on the straight, red loses
            {2, {{15, 7, 10}}},              // red loses on 2
        };
        for (const auto& [win, bets] : rounds) {
            sim.Control("sim.set_win_number", win);
            StepTo(station, "New Game Init");
            StepTo(station, "AllowBets");
            OnLogic(station, [&, &bets = bets] {
                for (const auto& bet : bets)
                    EXPECT_EQ(station.pClient->AddBet(bet[0], bet[1], bet[2]), 0);
            });
            StepTo(station, "BetsClosing");
            StepTo(station, "CloseBets");
            StepTo(station, "New Game Init");
            sim.Control("sim.step", 1);
            sim.Control("sim.step", 1);
        }
    });
    EXPECT_TRUE(invariant.Holds());

    // Independently: the stored transfers and money rows of the station.
    const std::string bet = Text("SELECT CAST(SUM(CREDIT_VALUE) AS NUMERIC(18,2)) FROM CREDIT_TRANSFERS "
                                 "WHERE FROM_IP = ? AND TO_IP = 'ROULETTE'",
                                 {kClient});
    const std::string win = Text("SELECT CAST(SUM(CREDIT_VALUE) AS NUMERIC(18,2)) FROM CREDIT_TRANSFERS "
                                 "WHERE TO_IP = ? AND FROM_IP = 'ROULETTE'",
                                 {kClient});
    const std::string in = Text("SELECT CAST(SUM(MONEY_VALUE) AS NUMERIC(18,2)) FROM MONETARY "
                                "WHERE CLIENT_IP = ? AND DIRECTION = 'IN' AND CONFIRMED = 1",
                                {kClient});
    EXPECT_EQ(bet, "25.00");
    EXPECT_EQ(win, "180.00");
    EXPECT_EQ(in, "1050.00");

    auto total = [&](const char* field, const char* row) {
        return Text(std::string("SELECT CAST(") + field + " AS VARCHAR(30)) FROM LOG_TOTALS_ALL(0) WHERE RES_CLIENT_IP = ?",
                    {row});
    };
    for (const char* row : {kClient, "TOTAL"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(total("RES_TOTAL_BETS", row), bet);
        EXPECT_EQ(total("RES_TOTAL_WINS", row), win);
        EXPECT_EQ(total("RES_TOTAL_IN", row), in);
        EXPECT_EQ(total("RES_BILL_IN", row), "50.00");
        EXPECT_EQ(total("RES_GAMES_PLAYED", row), "2");
        EXPECT_EQ(total("RES_GAMES_WON", row), "1");
        EXPECT_EQ(total("RES_PAYBACK_PERCENT", row), "720.00");
    }
    // Today's totals, and the game's day totals in credits.
    EXPECT_EQ(Text("SELECT CAST(RES_BET AS VARCHAR(30)) FROM LOG_TOTALS_ALL_DAILY2(?, 1, 0)", {kClient}), bet);
    EXPECT_EQ(Text("SELECT CAST(RES_IN AS VARCHAR(30)) FROM LOG_TOTALS_ALL_MONTHLY2(?, 1, 0)", {kClient}), in);
    EXPECT_EQ(Text("SELECT RES_BET_CRE || '/' || RES_WIN_CRE FROM LOG_CRE_ROULETTE(1)"), "25/180");
    // The games of the wheel, newest first, with their win numbers.
    const std::string games =
        Text("SELECT LIST(RES_GAME_ID || ':' || COALESCE(RES_GAME_WIN_NUMBER, '-'), ',') FROM LOG_GAMES_2(1000, 'WHEEL_1')");
    EXPECT_EQ(games, Text("SELECT LIST(GAME_ID || ':' || COALESCE(WIN_NUM, '-'), ',') FROM (SELECT GAME_ID, WIN_NUM FROM "
                          "GAME_PHASE_DATA WHERE RNG_ID = 'WHEEL_1' ORDER BY GAME_ID DESC)"));
    EXPECT_NE(games.find(":2,"), std::string::npos) << games;
    EXPECT_NE(games.find(":17"), std::string::npos) << games;
}

} // namespace
} // namespace station_test
