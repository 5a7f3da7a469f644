// A jackpot round killed while its jackpot win is being booked: the station
// runs in a process of its own, its round's bets committed and its number
// drawn, and is killed once the jackpot database has given it the level
// (before or after the win is paid). The master's record of the game has no
// number and the master has moved on, so the next start gives the round's
// bet back: the jackpot money that came meanwhile is the player's own, the
// bet given back counts as won, and the money and its meters stay whole,
// after one such kill and after a second one.
#include "StationHarness.h"

#include <cstdlib>

#include <xmlrpcpp/XmlRpcClient.h>

#include "calclient/calclient_rpc.h"
#include "support/KilledChild.h"
#include "support/MoneyInvariant.h"
#include "terminal/TJackpotClient.h"

namespace station_test {
namespace {

const char* const kChildDB = "JPKILL_DB";
const char* const kChildFolder = "JPKILL_FOLDER";
const char* const kChildSim = "JPKILL_SIM";
const char* const kChildMarker = "JPKILL_MARKER";
const char* const kChildFd = "JPKILL_FD";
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
        if (text.find(mMarker) != std::string::npos)
            ReportToParent(mFd, 'K');
        return result;
    }

private:
    std::string mMarker;
    int mFd;
};

std::string State(StationUnderTest& station)
{
    std::string description;
    station.Defer(
        [&] {
            if (station.pGameSA != nullptr && station.pGameSA->GetCurrentState() != nullptr)
                description = station.pGameSA->GetCurrentState()->GetDescription();
        },
        false, true);
    return description;
}

bool Eventually(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180 * TestTimeFactor());
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        usleep(20000);
    }
    return true;
}

// Run as the child of the test below: one round with a bet of 24 credits on
// 17 up to its number, the jackpot level won there.
TEST(StationJackpotKillChild, PlaysARoundUntilKilled)
{
    const char* path = std::getenv(kChildDB);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of StationJackpotKill";
    const std::string folder = std::getenv(kChildFolder);
    const int simPort = std::atoi(std::getenv(kChildSim));
    const int fd = std::atoi(std::getenv(kChildFd));
    const std::pair<const char*, std::string> environment[] = {
        {"TERMINAL_PORT", "6000"},          {"TERMINAL_SSH_PORT", "22"},
        {"WORKING_DIR", folder + "/assets"}, {"OLD_GAMES_DIR", folder + "/games"},
        {"DB_SRV", ""},                     {"DB_UNAME", ""},
        {"DB_PASS", ""},                    {"LOG_FILENAME", folder + "/station"},
        {"STATION_DEMO_MASTER_DB", "1"},
    };
    for (const auto& [name, value] : environment)
        setenv(name, value.c_str(), 1);
    setenv("STATION_RENDERER", "software", 0);
    RecordedRunner runner;
    XmlRpc::XmlRpcClient* master = calclientdrv::NewRpcClient("127.0.0.1", simPort);
    const auto control = [&](const char* method, int value) {
        XmlRpc::XmlRpcValue params, result;
        params.setSize(1);
        params[0] = value;
        calclientdrv::ExecuteTimed(*master, method, params, result, 10.0);
    };

    KilledStation station(path, std::getenv(kChildMarker), fd);
    station.mMasterClockPort = simPort;
    ASSERT_EQ(station.Init(), 0);
    std::thread driver([&] {
        const auto step = [&](int phase, const char* state) {
            control("sim.goto", phase);
            if (!Eventually([&] { return State(station) == state; }))
                ReportToParent(fd, 'S');
        };
        if (!Eventually([&] { return State(station) == "New Game Init"; }))
            ReportToParent(fd, 'S');
        control("sim.set_win_number", 17);
        step(20, "New Game Init");
        step(21, "AllowBets");
        if (!Eventually([&] {
                int64_t onTable = 0;
                station.Defer(
                    [&] {
                        if (station.pClient->GetBetCredit() == 0)
                            station.pClient->AddBet(12, 3, kBet);
                        onTable = station.pClient->GetBetCredit();
                    },
                    false, true);
                return onTable == kBet;
            }))
            ReportToParent(fd, 'B');
        step(24, "BetsClosing");
        step(30, "CloseBets");
        control("sim.step", 1);   // 31: 17, the jackpot's gamble
        Eventually([] { return false; });
        ReportToParent(fd, 'T');
    });
    station.Run();
    driver.join();
    ReportToParent(fd, 'E');
}

class StationJackpotKill : public StationFixture {
protected:
    StationJackpotKill()
    {
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"JACKPOT_AVAILABLE", "1"},
                 {"JACKPOT_DB_SRV", ""},
                 {"JACKPOT_ENABLE", "1"},
                 {"J_LEVEL1_MODE", "0"},
                 {"J_LEVEL1_EVERY_MIN", "0"},
                 {"BILL_CURRENCY", "EUR"}})
            Setting(name, value);
        // The level's win chance is the bet over its base: base 1 wins.
        tdb.Exec("insert into JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, CONTRIBUTION_PERCENT, PROBABILITY_BASE, "
                 "POT_VALUE_MONEY) values ('LEVEL1', 'ON', 10, 1, 50)");
    }

    // One round played in a child until the marker's line, killed there.
    void KilledRound(const std::string& marker)
    {
        sim.Control("sim.goto", 0);
        const char byte = RunChildUntilKilled("StationJackpotKillChild.PlaysARoundUntilKilled",
                                              {{kChildDB, tdb.Path()},
                                               {kChildFolder, folder},
                                               {kChildSim, std::to_string(sim.Port())},
                                               {kChildMarker, marker}},
                                              kChildFd);
        ASSERT_EQ(byte, 'K') << "the child stopped elsewhere";
        ASSERT_EQ(SavedBets(), 1);
        ASSERT_EQ(Registered(), 1);
        game = static_cast<int>(sim.Control("sim.state")["gameId"]);
        // The master's record of the game lost its number, and the master
        // went on to its next game: the round's number is not known.
        tdb.Exec("update GAME_PHASE_DATA set WIN_NUM = null where GAME_ID = ?", {std::to_string(game)});
        sim.Control("sim.step", 3);   // 40, 0, 20: the next game
    }

    // The start after the kill: the round given back, the station out of it.
    void Restart()
    {
        RunStation([&](StationUnderTest& station) {
            EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << State(station);
            EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
            // The won level opens again, as its reset does.
            OnLogic(station, [&] {
                if (auto* jackpot = dynamic_cast<TJackpotClient*>(station.GetModuleByName("JackpotClient1")))
                    jackpot->JackpotReset(0);
            });
        });
    }

    int64_t JackpotPaid()
    {
        return tdb.QueryInt("select coalesce(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS where TO_IP = ? and "
                            "CLIENT_TEXT = 'Jackpot Win'",
                            {kClient});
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

    int game = 0;
};

TEST_F(StationJackpotKill, TheRoundGivenBackAfterTheKillKeepsTheMeters)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    int64_t jackpot = 0;
    int kills = 0;
    // Killed once the level is won, before its win is paid, and once after.
    for (const char* marker : {"Jackpot won by this terminal", "Jackpot win transfer of"}) {
        SCOPED_TRACE(marker);
        ++kills;
        KilledRound(marker);
        Restart();
        EXPECT_EQ(Registered(), 0);
        EXPECT_EQ(SavedBets(), 0);
        EXPECT_GT(JackpotPaid(), jackpot) << "the level won in the killed round is paid";
        jackpot = JackpotPaid();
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
