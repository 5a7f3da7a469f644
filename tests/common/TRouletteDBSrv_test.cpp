// The roulette queries: win numbers and statistics, registration in a game,
// the bets history with its too-late rule and restore, mini-game rows and
// kiosk tickets, against a real embedded database.
#include <gtest/gtest.h>

#include "TRouletteDBSrv.h"
#include "support/MinimalApplication.h"
#include "support/ServerRequest.h"
#include "terminal/TBets.h"
#include "terminal/TRouletteClient.h"

namespace {

const std::string kStation = "TERMINAL_1";

class RouletteTest : public ::testing::Test {
protected:
    // A closed game of the wheel with its winning number.
    uint64_t Game(int winNumber, const std::string& wheel = "WHEEL_1")
    {
        uint64_t id = 0;
        EXPECT_EQ(t.server.OpenGame(&id, wheel), 0);
        EXPECT_EQ(t.server.SaveGameState(id, 40, static_cast<int16_t>(winNumber)), 0);
        return id;
    }

    // Has the game reach phase 30 the given seconds ago.
    void Phase30SecondsAgo(uint64_t game, int seconds)
    {
        t.Commit();
        t.db.Exec("update GAME_PHASE_DATA set GAME_P30_START = dateadd(? second to current_timestamp) "
                  "where GAME_ID = ?", {std::to_string(-seconds), std::to_string(game)});
        t.Commit();
    }

    int64_t SavedRows(uint64_t game)
    {
        t.Commit();
        return t.db.QueryInt("select count(*) from BETS_HISTORY where GAME_ID=?", {std::to_string(game)});
    }

    int64_t SaveLogRows(uint64_t game)
    {
        return t.db.QueryInt("select count(*) from LOG where GAME_ID=? and LOG_MESSAGE='Saved bets to database'",
                             {std::to_string(game)});
    }

    MinimalApplication app;
    ServerRequest<TRouletteDBSrv> t;
};

// The betting modules registered with the application, as the station has them.
class BetsHistoryTest : public RouletteTest {
protected:
    BetsHistoryTest()
    {
        app.SetClientID(kStation);
        bets = new TBets();
        bets->Init(&app, "Bets1", nullptr, -1);
        client = new TRouletteClient();
        client->Init(&app, "GameClient1", nullptr, -1);
    }

    TBets* bets;
    TRouletteClient* client;
};

TEST_F(RouletteTest, WinNumbersOldestFirstAndPerWheel)
{
    const uint64_t a = Game(7);
    const uint64_t b = Game(12);
    Game(33, "WHEEL_2");
    const uint64_t c = Game(0);
    uint64_t open = 0;
    t.server.OpenGame(&open, "WHEEL_1");   // no number yet

    std::vector<int> numbers{99}, games{99};   // cleared first
    EXPECT_EQ(t.server.LoadWinNums(2, "WHEEL_1", numbers, games), 0);
    EXPECT_EQ(numbers, (std::vector<int>{12, 0}));
    EXPECT_EQ(games, (std::vector<int>{static_cast<int>(b), static_cast<int>(c)}));
    EXPECT_EQ(t.server.LoadWinNums(10, "WHEEL_1", numbers, games), 0);
    EXPECT_EQ(numbers, (std::vector<int>{7, 12, 0}));
    EXPECT_EQ(games.front(), static_cast<int>(a));

    EXPECT_EQ(t.server.GetWinNumberForGame(b), 12);
    EXPECT_EQ(t.server.GetWinNumberForGame(open), -4);
}

TEST_F(RouletteTest, LoadWinNumsLeavesDatabaseErrorsToTheRequest)
{
    t.server.CurrentTransaction->Commit();
    std::vector<int> numbers, games;
    EXPECT_ANY_THROW(t.server.LoadWinNums(10, "WHEEL_1", numbers, games));
    t.server.CurrentTransaction->Start();
}

TEST_F(RouletteTest, HotAndColdFromColdestToHottest)
{
    for (int number : {7, 12, 0, 12, 7, 12, 7})
        Game(number);
    std::vector<int> hotCold{5};
    EXPECT_EQ(t.server.LoadHotCold(100, "WHEEL_1", hotCold), 0);
    EXPECT_EQ(hotCold, (std::vector<int>{0, 12, 7}));
}

TEST_F(RouletteTest, StatisticsOverTheLastGames)
{
    for (int number : {1, 2, 3, 0, 37, 4, 5, 6})   // the first is outside the last seven
        Game(number);
    double red = -1, black = -1, green = -1, odd = -1, even = -1, zero = -1;
    EXPECT_EQ(t.server.GetWinNumberStatistics(7, red, black, green, odd, even, zero, "WHEEL_1"), 0);
    // 2 B, 3 R, 0 G, 37 G, 4 B, 5 R, 6 B
    EXPECT_NEAR(red, 200.0 / 7, 1e-9);
    EXPECT_NEAR(black, 300.0 / 7, 1e-9);
    EXPECT_NEAR(green, 200.0 / 7, 1e-9);
    EXPECT_NEAR(odd, 200.0 / 7, 1e-9);
    EXPECT_NEAR(even, 300.0 / 7, 1e-9);
    EXPECT_NEAR(zero, 100.0 / 7, 1e-9);
}

TEST_F(RouletteTest, RegistrationInAGame)
{
    std::string wheel = "untouched";
    EXPECT_EQ(t.server.IsClientInGame(kStation, &wheel), -1);
    EXPECT_EQ(wheel, "untouched");

    uint64_t game = 0;
    t.server.OpenGame(&game, "WHEEL_3");
    EXPECT_EQ(t.server.RegisterClient(kStation, game, 120, 11), 0);
    EXPECT_EQ(t.server.RegisterClient(kStation, game, 80, 11), 1);
    EXPECT_EQ(t.server.RegisterClient(kStation, game + 100, 80, 11), -1);
    EXPECT_EQ(t.server.IsClientInGame(kStation, &wheel), static_cast<int64_t>(game));
    EXPECT_EQ(wheel, "WHEEL_3");
    EXPECT_EQ(t.server.IsClientInGame(kStation, nullptr), static_cast<int64_t>(game));
    EXPECT_EQ(t.server.CountClientsInGame(kStation, game, true), 1);

    EXPECT_EQ(t.server.UnregisterClient(kStation, game), 0);
    EXPECT_EQ(t.server.UnregisterClient(kStation, game), -1);
    EXPECT_EQ(t.server.IsClientInGame(kStation, nullptr), -1);
}

TEST_F(RouletteTest, WinCreditsOfTheStationInTheGame)
{
    const uint64_t game = Game(5);
    t.Commit();
    const std::string id = std::to_string(game);
    t.db.Exec("insert into CREDIT_TRANSFERS (GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, IS_CACHABLE) "
              "values (?, 'ROULETTE', ?, 30, 12, 0)", {id, kStation});
    t.db.Exec("insert into CREDIT_TRANSFERS (GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, IS_CACHABLE) "
              "values (?, ?, 'ROULETTE', 10, 12, 0)", {id, kStation});
    t.Commit();
    EXPECT_EQ(t.server.GetWinCreditForGame(kStation, game), 30);
    EXPECT_EQ(t.server.GetWinCreditForGame("TERMINAL_2", game), 0);
}

TEST_F(RouletteTest, SaveWithoutBetsModuleTouchesNothing)
{
    const uint64_t game = Game(5);
    EXPECT_EQ(t.server.SaveClientBets(kStation, game, 100, 0), -1);
    EXPECT_EQ(SavedRows(game), 0);
}

TEST_F(BetsHistoryTest, SavedRowHoldsEveryCellAndTheCreditOnTable)
{
    const uint64_t game = Game(5);
    bets->addBet(0, 0, 5);
    bets->addBet(3, 4, 2);
    bets->addBet(25, 10, 7);
    EXPECT_EQ(t.server.SaveClientBets(kStation, game, 480, 0), 0);
    EXPECT_EQ(t.server.pBets, bets);
    EXPECT_EQ(SavedRows(game), 1);
    const std::vector<std::string> key{std::to_string(game), kStation};
    EXPECT_EQ(t.db.QueryInt("select X0Y0 + 1000 * X3Y4 + 100000 * X25Y10 from BETS_HISTORY "
                            "where GAME_ID=? and CLIENT_IP=?", key), 5 + 2000 + 700000);
    EXPECT_EQ(t.db.QueryInt("select CREDITS_ON_TABLE from BETS_HISTORY where GAME_ID=? and CLIENT_IP=?", key), 480);
    EXPECT_EQ(SaveLogRows(game), 1);

    // One row per station and game: a second save is refused.
    EXPECT_EQ(t.server.SaveClientBets(kStation, game, 480, 0), -2);
    EXPECT_EQ(SavedRows(game), 1);
}

TEST_F(BetsHistoryTest, LateSaveIsRefused)
{
    const uint64_t game = Game(5);
    bets->addBet(1, 1, 10);
    Phase30SecondsAgo(game, 5);

    EXPECT_EQ(t.server.SaveClientBets(kStation, game, 100, 3), -5);
    EXPECT_EQ(SavedRows(game), 0);
    EXPECT_EQ(SaveLogRows(game), 0);

    EXPECT_EQ(t.server.SaveClientBets(kStation, game, 100, 10), 0);
    EXPECT_EQ(SavedRows(game), 1);
}

TEST_F(BetsHistoryTest, WithoutCheckOrPhase30TheSaveIsNeverLate)
{
    const uint64_t late = Game(5);
    Phase30SecondsAgo(late, 3600);
    EXPECT_EQ(t.server.SaveClientBets(kStation, late, 100, 0), 0);

    const uint64_t noPhase30 = Game(6);
    EXPECT_EQ(t.server.SaveClientBets(kStation, noPhase30, 100, 1), 0);
    EXPECT_EQ(t.server.SaveClientBets(kStation, 987654, 100, 1), 0);   // game unknown to the wheel
}

TEST_F(BetsHistoryTest, RestorePlacesTheSavedBetsOnce)
{
    const uint64_t game = Game(5);
    bets->addBet(2, 3, 5);
    bets->addBet(20, 1, 40);
    ASSERT_EQ(t.server.SaveClientBets(kStation, game, 355, 0), 0);
    bets->clearBet(2, 3);
    bets->clearBet(20, 1);
    bets->addBet(9, 9, 1);   // a bet of the table that is not in the saved row stays

    int64_t credit = -1, total = -1;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, &credit, &total), 0);
    EXPECT_EQ(bets->getBet(2, 3), 5);
    EXPECT_EQ(bets->getBet(20, 1), 40);
    EXPECT_EQ(bets->getBet(0, 0), 0);
    EXPECT_EQ(bets->getBet(9, 9), 1);
    EXPECT_EQ(credit, 355);
    EXPECT_EQ(total, 45);
    EXPECT_EQ(client->mLateralWidth, 1);

    // A second restore (a restart during the restore) does not double them.
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, nullptr, nullptr), 0);
    EXPECT_EQ(bets->getBet(2, 3), 5);
    EXPECT_EQ(bets->getBet(20, 1), 40);
}

TEST_F(BetsHistoryTest, RestoreSkipsEmptyAndNegativeCells)
{
    const uint64_t game = Game(5);
    t.Commit();
    t.db.Exec("insert into BETS_HISTORY (GAME_ID, CLIENT_IP, CREDITS_ON_TABLE, X0Y1, X0Y2, X4Y4) "
              "values (?, ?, 12, 5, 0, -3)", {std::to_string(game), kStation});
    t.Commit();
    int64_t total = -1;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, nullptr, &total), 0);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(bets->getBet(0, 1), 5);
    EXPECT_EQ(bets->getBet(4, 4), 0);
}

TEST_F(BetsHistoryTest, RestoreWithoutSavedRowPlacesNothing)
{
    int64_t credit = -7, total = -7;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, 424242, &credit, &total), 1);
    EXPECT_EQ(credit, -7);
    EXPECT_EQ(total, -7);
    EXPECT_EQ(client->mLateralWidth, 0);
}

TEST_F(RouletteTest, RestoreWithoutGameClientIsRefused)
{
    int64_t total = -7;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, 1, nullptr, &total), -1);
    EXPECT_EQ(total, -7);
}

TEST_F(BetsHistoryTest, EraseRemovesOnlyTheStationsRow)
{
    const uint64_t game = Game(5);
    t.Commit();
    for (const char* station : {"TERMINAL_1", "TERMINAL_2"})
        t.db.Exec("insert into BETS_HISTORY (GAME_ID, CLIENT_IP) values (?, ?)", {std::to_string(game), station});
    t.Commit();
    EXPECT_EQ(t.server.EraseClientBets(kStation, game), 0);
    EXPECT_EQ(SavedRows(game), 1);
}

TEST_F(RouletteTest, MiniGameRowsOnlyWithABetOrAWin)
{
    EXPECT_EQ(t.server.MiniGameHistoryInsert(kStation, 4, 0, 0, "nothing"), 0);
    EXPECT_EQ(t.server.MiniGameHistoryInsert(kStation, 4, 10, 0, "lost 'double'"), 0);
    EXPECT_EQ(t.server.MiniGameHistoryInsert(kStation, 4, 10, 20, "won"), 0);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select count(*) from MINIGAME_HISTORY"), 2);
    EXPECT_EQ(t.db.QueryString("select RESULT_DESCRIPTION from MINIGAME_HISTORY where WIN_VALUE_CREDITS=0"),
              "lost 'double'");
}

TEST_F(RouletteTest, KioskTicketOrder)
{
    const auto order = [&](const std::string& keyword, int gameSkip, const std::string& red, int& id,
                           std::string& orderKeyword, std::string& status) {
        const std::string z = "0.000";
        return t.server.CreateKioskTicket(
            keyword, "KIOSK_1", gameSkip, 3, "cashier",
            "1.500", z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z,
            z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, "0.250",
            red, z, z, z, z, z, z, z, z, z, z, z,
            "54.000", "EUR", 1, "0.100", id, orderKeyword, status);
    };
    int id = -1;
    std::string keyword, status;
    EXPECT_EQ(order("", -1, "2.000", id, keyword, status), 0);
    EXPECT_GT(id, 0);
    EXPECT_FALSE(keyword.empty());
    EXPECT_EQ(status, "ORDERED");
    t.Commit();
    const std::vector<std::string> byId{std::to_string(id)};
    EXPECT_EQ(t.db.QueryInt("select GAME_SKIP from KIOSK_TICKETS where TICKET_ID=?", byId), 0);
    EXPECT_EQ(t.db.QueryString("select BET_ON_0 from KIOSK_TICKETS where TICKET_ID=?", byId), "1.500");
    EXPECT_EQ(t.db.QueryString("select BET_ON_37 from KIOSK_TICKETS where TICKET_ID=?", byId), "0.250");
    EXPECT_EQ(t.db.QueryString("select BET_ON_RED from KIOSK_TICKETS where TICKET_ID=?", byId), "2.000");

    EXPECT_EQ(order("MYKEY", 2, "2.000", id, keyword, status), 0);
    EXPECT_EQ(keyword, "MYKEY");

    // An amount that is not a number is refused, the outputs stay.
    id = -1;
    EXPECT_EQ(order("", 0, "1); delete from KIOSK_TICKETS; --", id, keyword, status), -4);
    EXPECT_EQ(id, -1);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select count(*) from KIOSK_TICKETS"), 2);
}

} // namespace
