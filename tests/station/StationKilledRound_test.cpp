// A round killed after its bets closed: the station runs in a process of
// its own and is killed there (once its bets are booked, or while its
// jackpot win is being booked), then starts again on the same database.
// A round whose number the master still names under the round's game id is
// settled with that number; a round whose number is not known is given
// back, the jackpot money that came meanwhile being the player's own and
// the bet given back counted as won; the money and its meters stay whole.
#include "StationHarness.h"

#include <cstdlib>
#include <sstream>

#include <xmlrpcpp/XmlRpcClient.h>

#include "calclient/calclient_drv.h"
#include "calclient/calclient_rpc.h"
#include "support/KilledChild.h"
#include "support/MoneyInvariant.h"
#include "terminal/jackpot/TJackpotClient.h"

namespace station_test {
namespace {

const char* const kChildDB = "KILLED_ROUND_DB";
const char* const kChildFolder = "KILLED_ROUND_FOLDER";
const char* const kChildSim = "KILLED_ROUND_SIM";
const char* const kChildMarker = "KILLED_ROUND_MARKER";
const char* const kChildFd = "KILLED_ROUND_FD";
constexpr int kBet = 24;

// The station that reports the marker's log line to the parent and stops
// the thread that wrote it there, until the parent's kill.
class KilledStation : public StationUnderTest {
public:
    KilledStation(const std::string& path, std::string marker, int fd)
        : StationUnderTest(path), mMarker(std::move(marker)), mFd(fd)
    {
    }
    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override
    {
        const int result = StationUnderTest::_WriteLog(color, type, gameId, text);
        if (!mMarker.empty() && text.find(mMarker) != std::string::npos)
            ReportToParent(mFd, 'K');
        return result;
    }

private:
    std::string mMarker;
    int mFd;
};

// Run as the child of the tests below: one round with a bet of 24 credits
// on 17 up to its bets closed (killed there without a marker) or up to its
// number (killed at the marker's log line).
TEST(StationKilledRoundChild, PlaysARoundUntilKilled)
{
    const char* path = std::getenv(kChildDB);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of StationKilledRound";
    const std::string marker = std::getenv(kChildMarker);
    const std::string folder = std::getenv(kChildFolder);
    const int simPort = std::atoi(std::getenv(kChildSim));
    const int fd = std::atoi(std::getenv(kChildFd));
    SetStationEnvironment(folder);
    RecordedRunner runner;
    XmlRpc::XmlRpcClient* master = calclientdrv::NewRpcClient("127.0.0.1", simPort);
    const auto control = [&](const char* method, int value) {
        XmlRpc::XmlRpcValue params, result;
        params.setSize(1);
        params[0] = value;
        calclientdrv::ExecuteTimed(*master, method, params, result, 10.0);
    };

    KilledStation station(path, marker, fd);
    station.mMasterClockPort = simPort;
    ASSERT_EQ(station.Init(), 0);
    std::thread driver([&] {
        const auto step = [&](int phase, const char* state) {
            control("sim.goto", phase);
            if (!StationWait([&] { return StationState(station) == state; }))
                ReportToParent(fd, 'S');
        };
        if (!StationWait([&] { return StationState(station) == "New Game Init"; }))
            ReportToParent(fd, 'S');
        control("sim.set_win_number", 17);
        step(20, "New Game Init");
        step(21, "AllowBets");
        if (!PlaceOneBet(station, 12, 3, kBet))
            ReportToParent(fd, 'B');
        step(24, "BetsClosing");
        step(30, "CloseBets");
        if (marker.empty())
            ReportToParent(fd, 'K');
        control("sim.step", 1);   // 31: 17, the jackpot's gamble
        StationWait([] { return false; });
        ReportToParent(fd, 'T');
    });
    station.Run();
    driver.join();
    ReportToParent(fd, 'E');
}

class StationKilledRound : public StationFixture {
protected:
    // One round played in a child until its bets closed (no marker) or
    // until the marker's line, killed there; the round's game id.
    int KilledRound(const std::string& marker = std::string())
    {
        sim.Control("sim.goto", 0);
        const char byte = RunChildUntilKilled("StationKilledRoundChild.PlaysARoundUntilKilled",
                                              {{kChildDB, tdb.Path()},
                                               {kChildFolder, folder},
                                               {kChildSim, std::to_string(sim.Port())},
                                               {kChildMarker, marker}},
                                              kChildFd);
        EXPECT_EQ(byte, 'K') << "the child stopped elsewhere";
        EXPECT_EQ(SavedBets(), 1);
        EXPECT_EQ(Registered(), 1);
        return static_cast<int>(sim.Control("sim.state")["gameId"]);
    }

    // The log's lines that hold one of the parts.
    static std::string Lines(const std::string& log, const std::vector<std::string>& parts)
    {
        std::istringstream in(log);
        std::string line, found;
        while (std::getline(in, line))
            for (const std::string& part : parts)
                if (line.find(part) != std::string::npos) {
                    found += line + "\n";
                    break;
                }
        return found;
    }
};

// Killed once its bets are booked; meanwhile the master drew 17 and still
// names it under the round's id (drawn, finished or paused), also after a
// run of 17s that its list of numbers cannot tell apart.
struct KnownNumberCase {
    const char* name;
    int roundsBefore;   // rounds the master drew 17 in before the station's
    int stepsAfterDraw; // stages the master moved on past the draw (31) while off
};

class StationKnownNumber : public StationKilledRound, public ::testing::WithParamInterface<KnownNumberCase> {};

TEST_P(StationKnownNumber, TheRoundIsSettledWithTheNumberItsGameIdNames)
{
    const KnownNumberCase& c = GetParam();
    for (int round = 0; round < c.roundsBefore; ++round) {
        sim.Control("sim.set_win_number", 17);
        sim.Control("sim.goto", 31);
    }
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    const int game = KilledRound();
    ASSERT_EQ(Balance(), 1000 - kBet);
    sim.Control("sim.step", 1 + c.stepsAfterDraw);   // 31: 17, and on in the same game
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["gameId"]), game);
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["winNumber"]), 17);

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << StationState(station);
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << StationState(station);
    });
    EXPECT_EQ(Balance(), 1000 - kBet + 36 * kBet) << "the winning bet paid";
    EXPECT_EQ(Count(LogText(), "is not known"), 0) << Lines(LogText(), {"is not known"});
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationKnownNumber,
                         ::testing::Values(KnownNumberCase{"drawn", 0, 0}, KnownNumberCase{"finished", 0, 1},
                                           KnownNumberCase{"paused", 0, 2},
                                           KnownNumberCase{"drawnAfterARunOf17", 22, 0},
                                           KnownNumberCase{"pausedAfterARunOf17", 22, 2}),
                         [](const ::testing::TestParamInfo<KnownNumberCase>& info) {
                             return std::string(info.param.name);
                         });

// Killed once its bets are booked; the master drew 17 meanwhile and names it
// under the round's game id while the station starts, then moves on to its
// next game before the station's game logic looks (it looks only once the
// screen is up): the round is settled with the number the link read, also
// where the database's record of the game has no number (a master whose
// record lost it).
TEST_F(StationKilledRound, TheRoundIsSettledWithTheNumberTheLinkReadBeforeTheMasterMovedOn)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    const int game = KilledRound();
    ASSERT_EQ(Balance(), 1000 - kBet);
    sim.Control("sim.step", 1);   // 31: 17
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["winNumber"]), 17);
    // The master's database record stands as it is: nothing writes the
    // game's number into it now.
    unsetenv("STATION_DEMO_MASTER_DB");
    // The master recovers its last game (phase 10) while the station starts:
    // its game logic waits for a game, the link reads game and number.
    sim.Control("sim.hold", 10);
    sim.ClearCalls();
    RunStation([&](StationUnderTest& station) {
        // A poll sent after another is sent once that one's answer is taken.
        ASSERT_TRUE(WaitForStation([&] { return sim.Count("GetGameState") >= 2; }));
        ASSERT_TRUE(WaitForState(station, "Startup Client SA...")) << StationState(station);
        // The master goes on to its next game; the link reads that too.
        sim.Control("sim.step", 3);   // 40, 0, 20
        ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["gameId"]), game + 1);
        const int polls = sim.Count("GetGameState");
        ASSERT_TRUE(WaitForStation([&] { return sim.Count("GetGameState") >= polls + 2; }));
        sim.Control("sim.release");
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << StationState(station);
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << StationState(station);
    });
    EXPECT_EQ(Balance(), 1000 - kBet + 36 * kBet) << "the winning bet paid";
    EXPECT_EQ(Count(LogText(), "is not known"), 0) << Lines(LogText(), {"is not known"});
    EXPECT_EQ(Count(LogText(), "winnumber was 17"), 1) << Lines(LogText(), {"winnumber was", "Restoring"});
    EXPECT_TRUE(invariant.Holds());
}

// Killed once the jackpot level is won (before its share is paid, and after),
// with the automatic reset on; the master's record of the game lost its
// number and the master went on to its next game, so the round's number is
// not known and its bet is given back. The share is paid once, booked with
// the round it was won in, and the won level starts over by itself.
class StationJackpotKill : public StationKilledRound {
protected:
    StationJackpotKill()
    {
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"JACKPOT_AVAILABLE", "1"},
                 {"JACKPOT_DB_SRV", ""},
                 {"JACKPOT_ENABLE", "1"},
                 {"JACKPOT_AUTO_RESET", "1"},
                 {"J_LEVEL1_MODE", "0"},
                 {"J_LEVEL1_EVERY_MIN", "0"},
                 {"BILL_CURRENCY", "EUR"}})
            Setting(name, value);
        // The level's win chance is the bet over its base: base 1 wins.
        tdb.Exec("insert into JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, CONTRIBUTION_PERCENT, PROBABILITY_BASE, "
                 "POT_VALUE_MONEY) values ('LEVEL1', 'ON', 10, 1, 50)");
    }

    // The round killed at the marker; its number then not known.
    void KilledJackpotRound(const std::string& marker)
    {
        game = KilledRound(marker);
        ASSERT_EQ(LevelStatus(), "WIN");
        // The master's record of the game lost its number, and the master
        // went on to its next game.
        tdb.Exec("update GAME_PHASE_DATA set WIN_NUM = null where GAME_ID = ?", {std::to_string(game)});
        sim.Control("sim.step", 3);   // 40, 0, 20: the next game
    }

    std::string LevelStatus()
    {
        return tdb.QueryString("select STATUS from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1'");
    }

    // The start after the kill: the round given back, the station out of
    // it, the level reset by the station. The master reports the level as
    // its jackpot controller keeps it: won until the reset.
    void Restart()
    {
        sim.Control("sim.set_element", static_cast<int>(calclientdrv::JACKPOT_STATUS), std::string("WIN"));
        RunStation([&](StationUnderTest& station) {
            EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << StationState(station);
            EXPECT_TRUE(WaitForState(station, "New Game Init")) << StationState(station);
            EXPECT_TRUE(WaitForStation([&] { return LevelStatus() == "ON"; })) << "the won level starts over";
            sim.Control("sim.clear_elements");
        });
    }

    int64_t JackpotPaid()
    {
        return tdb.QueryInt("select coalesce(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS where TO_IP = ? and "
                            "CLIENT_TEXT = 'Jackpot Win'",
                            {kClient});
    }
    // The rounds the station's jackpot shares are booked with.
    std::string JackpotRounds()
    {
        return tdb.QueryString("select list(coalesce(GAME_ID, -1)) from (select GAME_ID from CREDIT_TRANSFERS where "
                               "TO_IP = ? and CLIENT_TEXT = 'Jackpot Win' order by TRANS_ID)",
                               {kClient});
    }

    int game = 0;
};

TEST_F(StationJackpotKill, TheRoundGivenBackAfterTheKillKeepsTheMetersAndTheLevelStartsOver)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    int64_t jackpot = 0;
    int kills = 0;
    std::string rounds;
    // Killed once the level is won, before its win is paid, and once after.
    for (const char* marker : {"Jackpot won by this terminal", "Jackpot win transfer of"}) {
        SCOPED_TRACE(marker);
        ++kills;
        KilledJackpotRound(marker);
        Restart();
        EXPECT_EQ(Registered(), 0);
        EXPECT_EQ(SavedBets(), 0);
        EXPECT_GT(JackpotPaid(), jackpot) << "the level won in the killed round is paid";
        jackpot = JackpotPaid();
        rounds += (rounds.empty() ? "" : ",") + std::to_string(game);
        EXPECT_EQ(JackpotRounds(), rounds) << "each share booked once, with the round it was won in";
        EXPECT_EQ(Balance(), 1000 + jackpot) << "the bet given back, the jackpot paid";
        // The bet counts as played and, given back, as won.
        EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = true, .restoresWon = true}));
        const MoneyState now = invariant.Now();
        EXPECT_EQ(now.meterBet - invariant.Before().meterBet, kBet * kills);
        EXPECT_EQ(now.meterWin - invariant.Before().meterWin, kBet * kills + jackpot);
        const std::string log = LogText();
        EXPECT_EQ(Count(log, "Credit check failed"), 0) << Lines(log, {"Credit check", "apart from round", "Jackpot"});
        EXPECT_EQ(Count(log, "Credit check OK"), kills);
    }
}

} // namespace
} // namespace station_test
