// Game rounds and a round's log, against a real embedded database.
#include <gtest/gtest.h>

#include "TGameDBSrv.h"
#include "support/ServerRequest.h"

namespace {

class GamesTest : public ::testing::Test {
protected:
    uint64_t Open(const std::string& wheel)
    {
        uint64_t id = 0;
        EXPECT_EQ(t.server.OpenGame(&id, wheel), 0);
        return id;
    }

    ServerRequest<TGameDBSrv> t;
};

TEST_F(GamesTest, OpenSaveCountAndClose)
{
    const uint64_t first = Open("WHEEL_1");
    const uint64_t second = Open("WHEEL_1");
    EXPECT_GT(second, first);
    EXPECT_EQ(t.server.OpenGame(nullptr, "WHEEL_2"), 0);
    EXPECT_EQ(t.server.CountOpenGames("TERMINAL_1"), 3);

    EXPECT_EQ(t.server.SaveGameState(first, 20, 17), 0);
    // A negative win number is "not known yet" and keeps what is stored.
    EXPECT_EQ(t.server.SaveGameState(first, 30, -5), 0);
    EXPECT_EQ(t.server.SaveGameState(999999, 30, 1), -1);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select WIN_NUM from GAME_PHASE_DATA where GAME_ID=?", {std::to_string(first)}), 17);
    EXPECT_EQ(t.db.QueryInt("select GAME_STEP from GAME_PHASE_DATA where GAME_ID=?", {std::to_string(first)}), 30);

    EXPECT_EQ(t.server.CloseGame("TERMINAL_1", first), 0);
    EXPECT_EQ(t.server.CloseGame("TERMINAL_1", first), 1);
    EXPECT_EQ(t.server.CloseGame("TERMINAL_1", 999999), -1);
    EXPECT_EQ(t.server.CountOpenGames("TERMINAL_1"), 2);
}

TEST_F(GamesTest, CountClientsInGameWithAndWithoutCredit)
{
    const uint64_t game = Open("WHEEL_1");
    t.Commit();
    const std::string id = std::to_string(game);
    t.db.Exec("insert into GAME_CLIENTS (GAME_ID, CLIENT_IP, CREDITS_ON_TABLE) values (?, 'T_1', 50)", {id});
    t.db.Exec("insert into GAME_CLIENTS (GAME_ID, CLIENT_IP, CREDITS_ON_TABLE) values (?, 'T_2', 0)", {id});
    t.db.Exec("insert into GAME_CLIENTS (GAME_ID, CLIENT_IP, CREDITS_ON_TABLE) values (?, 'T_3', 9)", {id});
    t.Commit();
    EXPECT_EQ(t.server.CountClientsInGame("T_1", game, false), 3);
    EXPECT_EQ(t.server.CountClientsInGame("T_1", game, true), 2);
    EXPECT_EQ(t.server.CountClientsInGame("T_1", game + 1, false), 0);
}

TEST_F(GamesTest, ErrorsBecomeMinusFour)
{
    // A transaction that has ended makes every statement fail.
    t.server.CurrentTransaction->Commit();
    uint64_t id = 77;
    EXPECT_EQ(t.server.OpenGame(&id, "WHEEL_1"), -4);
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(t.server.CloseGame("T_1", 1), -4);
    EXPECT_EQ(t.server.CountOpenGames("T_1"), -4);
    std::vector<TGameDBSrv::GameLogEntry> log;
    EXPECT_EQ(t.server.GetLogByGameId("T_1", 1, log), -4);
    t.server.CurrentTransaction->Start();
}

TEST_F(GamesTest, LogOfAGameComesBackOneEntryPerMessage)
{
    std::string longMessage;
    for (int i = 0; longMessage.size() < 320; ++i)
        longMessage += "word" + std::to_string(i) + " ";
    longMessage += "end";

    t.server.WriteLog("T_1", 5, 3, "first message");
    t.server.WriteLog("T_1", 5, 3, longMessage);
    t.server.WriteLog("T_2", 5, 3, "another station");
    t.server.WriteLog("T_1", 6, 3, "another game");
    t.server.WriteLog("T_1", 5, 3, "last one ends with a caret^");
    t.Commit();
    ASSERT_EQ(t.db.QueryInt("select count(*) from LOG where CLIENT_IP='T_1' and GAME_ID=5"), 5)
        << "the long message should take three rows";

    std::vector<TGameDBSrv::GameLogEntry> log(1);   // appended to
    EXPECT_EQ(t.server.GetLogByGameId("T_1", 5, log), 0);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].second, "first message");
    EXPECT_EQ(log[2].second, longMessage);
    EXPECT_EQ(log[3].second, "last one ends with a caret^");
    EXPECT_EQ(log[2].first.Year(), log[1].first.Year());
}

} // namespace
