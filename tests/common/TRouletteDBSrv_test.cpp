// The roulette queries: win numbers and statistics, registration in a game,
// the bets history with its too-late rule and restore, mini-game rows and
// kiosk tickets, against a real embedded database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "TRouletteDBSrv.h"
#include "support/MinimalApplication.h"
#include "support/ServerRequest.h"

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

    int64_t SavedRows(uint64_t game)
    {
        t.Commit();
        return t.db.QueryInt("select count(*) from BETS_HISTORY where GAME_ID=?", {std::to_string(game)});
    }

    MinimalApplication app;
    ServerRequest<TRouletteDBSrv> t;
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

// Shares over the last games of each wheel: 0 and 00 (37) are zero and
// green, neither odd nor even.
TEST_F(RouletteTest, StatisticsOverTheLastGames)
{
    struct Case {
        const char* wheel;
        std::vector<int> results;   // the first is outside the last `count`
        int count;
        double red, black, green, odd, even, zero;
    } cases[] = {
        // single zero: 2 B, 3 R, 0 G, 4 B, 5 R, 6 B
        {"WHEEL_1", {1, 2, 3, 0, 4, 5, 6}, 6, 200.0 / 6, 300.0 / 6, 100.0 / 6, 200.0 / 6, 300.0 / 6, 100.0 / 6},
        // double zero: 00, 00, 1 R, 2 B
        {"WHEEL_2", {9, 37, 37, 1, 2}, 4, 25, 25, 50, 25, 25, 50},
        // double zero: 2 B, 3 R, 0 G, 37 G, 4 B, 5 R, 6 B
        {"WHEEL_3", {1, 2, 3, 0, 37, 4, 5, 6}, 7, 200.0 / 7, 300.0 / 7, 200.0 / 7, 200.0 / 7, 300.0 / 7, 200.0 / 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        for (int number : c.results)
            Game(number, c.wheel);
        double red = -1, black = -1, green = -1, odd = -1, even = -1, zero = -1;
        EXPECT_EQ(t.server.GetWinNumberStatistics(c.count, red, black, green, odd, even, zero, c.wheel), 0);
        EXPECT_NEAR(red, c.red, 1e-9);
        EXPECT_NEAR(black, c.black, 1e-9);
        EXPECT_NEAR(green, c.green, 1e-9);
        EXPECT_NEAR(odd, c.odd, 1e-9);
        EXPECT_NEAR(even, c.even, 1e-9);
        EXPECT_NEAR(zero, c.zero, 1e-9);
    }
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
    EXPECT_EQ(t.server.UnregisterClient(kStation, game), -2);
    EXPECT_EQ(t.server.IsClientInGame(kStation, nullptr), -1);
}

TEST_F(RouletteTest, WinCreditsOfTheStationInTheGame)
{
    const uint64_t game = Game(5);
    t.Commit();
    const std::string id = std::to_string(game);
    t.db.Exec("insert into CREDIT_TRANSFERS (CLIENT_TEXT, GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, "
              "IS_CACHABLE) values ('Roulette', ?, 'ROULETTE', ?, 30, 12, 0)", {id, kStation});
    t.db.Exec("insert into CREDIT_TRANSFERS (CLIENT_TEXT, GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, "
              "IS_CACHABLE) values ('Roulette', ?, ?, 'ROULETTE', 10, 12, 0)", {id, kStation});
    // Awards booked under the round and a bet given back are no win of it.
    for (const char* text : {"Jackpot Win", "External Bonus", "Roulette Restore"})
        t.db.Exec("insert into CREDIT_TRANSFERS (CLIENT_TEXT, GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, "
                  "IS_CACHABLE) values (?, ?, 'ROULETTE', ?, 7, 11, 1)", {text, id, kStation});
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

TEST_F(RouletteTest, RestoreWithoutGameClientIsRefused)
{
    int64_t total = -7;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, 1, nullptr, &total), -1);
    EXPECT_EQ(total, -7);
}

// The book and the table are reached only through the ports their owner
// connected; another owner's disconnect leaves them in place.
TEST_F(RouletteTest, BetsGoThroughTheConnectedPortsUntilTheirOwnerTakesThemBack)
{
    const std::map<std::pair<int, int>, int> book{{{12, 3}, 5}, {{0, 0}, 7}};
    std::map<std::pair<int, int>, int> table;
    int cap = 100;   // what the table takes on a cell
    TRouletteDBSrv::TBetPorts ports;
    ports.BookStake = [&](int x, int y) {
        auto it = book.find({x, y});
        return it == book.end() ? 0 : it->second;
    };
    ports.AddTableStake = [&](int x, int y, int credits) {
        int& cell = table[{x, y}];
        cell = credits == 0 ? 0 : std::min(cap, cell + credits);   // 0 clears the cell
    };
    ports.TableStake = [&](int x, int y) { return table[{x, y}]; };
    const int owner = 0, other = 0;
    TRouletteDBSrv::ConnectBets(&owner, ports);

    const uint64_t game = Game(5);
    ASSERT_EQ(t.server.SaveClientBets(kStation, game, 100, 0), 0);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select X12Y3 + X0Y0 from BETS_HISTORY where GAME_ID=?", {std::to_string(game)}), 12);

    table[{12, 3}] = 40;   // a second restore sets, it does not add
    int64_t total = 0;
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, nullptr, &total), 0);
    EXPECT_EQ(total, 12);
    EXPECT_EQ(table[std::make_pair(12, 3)], 5);
    table.clear();
    cap = 6;   // the table takes less than was saved on (0,0)
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, nullptr, &total), -3);
    EXPECT_EQ(total, 11);

    TRouletteDBSrv::DisconnectBets(&other);
    EXPECT_EQ(t.server.SaveClientBets(kStation, Game(6), 100, 0), 0);
    TRouletteDBSrv::DisconnectBets(&owner);
    EXPECT_EQ(t.server.SaveClientBets(kStation, Game(7), 100, 0), -1);
    EXPECT_EQ(t.server.RestoreClientBets(kStation, game, nullptr, &total), -1);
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
