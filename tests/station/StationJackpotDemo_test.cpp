// The demo's jackpot as scripts/run-station.sh runs it with STATION_JACKPOT=1:
// the demo's levels (db/demo/jackpot-demo.sql) in the station's own file,
// every process opening it through the shared engine root
// (scripts/firebird-shared-root.sh), the master simulator reading the levels
// from the file the station holds open. The station shows the pots the
// master reports, plays a jackpot game of LEVEL1 with its lucky number, wins
// the level with a straight-up bet on it, is paid the share once, and the
// level starts over by itself with its reload pot.
#include "StationHarness.h"

#include <cstdlib>
#include <cstdio>
#include <memory>

#include <xmlrpcpp/XmlRpcClient.h>

#include "calclient/calclient_rpc.h"
#include "support/DemoRows.h"
#include "support/KilledChild.h"
#include "support/MoneyInvariant.h"
#include "terminal/jackpot/TJackpotClient.h"

namespace station_test {
namespace {

const char* const kChildDB = "JACKPOT_DEMO_DB";
const char* const kChildFolder = "JACKPOT_DEMO_FOLDER";
const char* const kChildSim = "JACKPOT_DEMO_SIM";
const char* const kChildFd = "JACKPOT_DEMO_FD";
constexpr int kLucky = 17;
const char* const kStation = "TERMINAL_1";
constexpr int64_t kBet = 5;

std::string SourceDir()
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    return source ? source : ".";
}

// The simulator's control calls from the child, with one number.
class SimControl {
public:
    explicit SimControl(int port) : mClient(calclientdrv::NewRpcClient("127.0.0.1", port)) {}
    ~SimControl() { delete mClient; }
    void Call(const char* method, int value)
    {
        XmlRpc::XmlRpcValue params, result;
        params.setSize(1);
        params[0] = value;
        if (mClient != nullptr)
            calclientdrv::ExecuteTimed(*mClient, method, params, result, 10.0);
    }

private:
    XmlRpc::XmlRpcClient* mClient;
};

// What the station's jackpot client has of LEVEL1 (logic thread).
struct Level {
    std::string status;
    int64_t pot = -1;
    bool jackpotGame = false;
    long lucky = -1;
};

Level LevelOne(StationUnderTest& station)
{
    Level level;
    station.Defer(
        [&] {
            auto* jackpot = dynamic_cast<TJackpotClient*>(station.GetModuleByName("JackpotClient1"));
            if (jackpot == nullptr)
                return;
            level.status = jackpot->getStatus(0);
            level.pot = jackpot->getPotValueCents(0);
            level.jackpotGame = jackpot->isJackpotGame() && jackpot->isJackpotGold();
            level.lucky = jackpot->getLuckyNumber();
        },
        false, true);
    return level;
}

// Run as the child of the test below, in a process whose engine shares the
// file: the round with the jackpot game. Reports a letter: 'P' when every
// step held, otherwise the step that did not.
TEST(StationJackpotDemoChild, PlaysTheJackpotGame)
{
    const char* path = std::getenv(kChildDB);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of StationJackpotDemo";
    const std::string folder = std::getenv(kChildFolder);
    const int simPort = std::atoi(std::getenv(kChildSim));
    const int fd = std::atoi(std::getenv(kChildFd));
    SetStationEnvironment(folder);
    RecordedRunner runner;
    SimControl sim(simPort);

    // The database is read in this process only: the parent's engine
    // cannot open the file once the shared engine has had it.
    MoneyInvariant invariant(path, kStation);
    auto* station = new StationUnderTest(path);
    station->mMasterClockPort = simPort;
    ASSERT_EQ(station->Init(), 0);
    char result = 'P';
    std::thread driver([&] {
        const auto fail = [&](char step) {
            if (result == 'P')
                result = step;
            return false;
        };
        const auto step = [&](int phase, const char* state) {
            sim.Call("sim.goto", phase);
            return StationWait([&] { return StationState(*station) == state; }) || fail(static_cast<char>('0' + phase / 10));
        };
        Level before;
        // The pots the master reports are the levels the station keeps.
        (StationWait([&] { return StationState(*station) == "New Game Init"; }) || fail('S')) &&
            (StationWait([&] {
                 before = LevelOne(*station);
                 return before.status == "ON" && before.pot == 50000;
             }) ||
             fail('L')) &&
            step(20, "New Game Init") && step(21, "AllowBets") &&
            // The master announces LEVEL1's game and its lucky number.
            (StationWait([&] {
                 const Level now = LevelOne(*station);
                 return now.jackpotGame && now.lucky == kLucky;
             }) ||
             fail('G')) &&
            (PlaceOneBet(*station, 12, 3, kBet) || fail('B')) &&   // 17, straight up
            step(24, "BetsClosing") && step(30, "CloseBets") &&
            (sim.Call("sim.step", 1), true) &&   // 31: the lucky number falls
            // Won: the master reports the level won, then its next run.
            (StationWait([&] { return LevelOne(*station).status == "WIN"; }) || fail('W')) &&
            (StationWait([&] {
                 const Level now = LevelOne(*station);
                 return now.status == "ON" && now.pot >= 0 && now.pot < before.pot;
             }) ||
             fail('R'));
        station->Quit();
    });
    station->Run();
    driver.join();
    delete station;
    // The whole pot of LEVEL1 is the share: 500,00 and 2 % of the bet, in
    // whole credits; paid once; the level runs again; the money whole.
    const auto check = [&](bool held, char step) {
        if (!held && result == 'P')
            result = step;
    };
    const auto value = [&](const std::string& sql, const std::vector<std::string>& values = {}) {
        return TempDatabase::QueryStringOf(path, sql, values);
    };
    check(value("select coalesce(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS where TO_IP = ? and CLIENT_TEXT = "
                "'Jackpot Win'",
                {kStation}) == "500",
          'J');
    check(value("select count(*) from JACKPOT_WINS where STATUS = 'PAID'") == "1", 'K');
    // The win is booked under the round the straight-up bet was placed in.
    check(value("select count(*) from JACKPOT_WINS where STATUS = 'PAID' and GAME_ID = (select first 1 GAME_ID from "
                "CREDIT_TRANSFERS where FROM_IP = ? and TO_IP = 'ROULETTE' and GAME_ID is not null order by TRANS_ID "
                "desc)",
                {kStation}) == "1",
          'I');
    check(value("select STATUS from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1'") == "ON", 'O');
    const ::testing::AssertionResult whole = invariant.Holds();
    if (!whole)
        std::printf("%s\n", whole.message());
    check(static_cast<bool>(whole), 'M');
    (void)!write(fd, &result, 1);
    std::fflush(nullptr);
    _exit(0);
}

class StationJackpotDemo : public StationFixture {
protected:
    StationJackpotDemo()
    {
        // The run command's shared engine root, for the station and the
        // simulator's reads.
        std::FILE* made = popen(("sh " + SourceDir() + "/scripts/firebird-shared-root.sh " + folder + "/firebird")
                                    .c_str(),
                                "r");
        char line[512] = "";
        if (made != nullptr) {
            if (std::fgets(line, sizeof line, made) == nullptr)
                line[0] = '\0';
            pclose(made);
        }
        root = line;
        while (!root.empty() && (root.back() == '\n' || root.back() == '\r'))
            root.pop_back();
        // The demo's jackpot rows, as the run command applies them.
        for (const std::string& row : SqlStatements(SourceDir() + "/db/demo/jackpot-demo.sql"))
            if (row != "COMMIT")
                tdb.Exec(row);
        Setting("BILL_CURRENCY", "EUR");
        // The simulator reads the levels through the shared engine.
        if (!root.empty()) {
            setenv("FIREBIRD", root.c_str(), 1);
            jackpotSim = std::make_unique<MasterSimulator>(
                std::vector<std::string>{"--manual", "--jackpot-db", tdb.Path()});
            unsetenv("FIREBIRD");
            tdb.Exec("update INSTANCES set INSTANCE_LISTEN_PORT = ? where INSTANCE_ID = 'WHEEL_1'",
                     {std::to_string(jackpotSim->Port())});
        }
    }

    std::string root;
    std::unique_ptr<MasterSimulator> jackpotSim;
};

TEST_F(StationJackpotDemo, TheLevelsRunAndTheLuckyNumberWinsTheJackpot)
{
    ASSERT_FALSE(root.empty()) << "no shared engine root";
    ASSERT_TRUE(jackpotSim);
    PayIn(1000);
    jackpotSim->Control("sim.goto", 0);
    jackpotSim->Control("sim.jackpot_game", 1, kLucky);
    jackpotSim->Control("sim.set_win_number", kLucky);
    ChildProcess child("StationJackpotDemoChild.PlaysTheJackpotGame",
                       {{kChildDB, tdb.Path()},
                        {kChildFolder, folder},
                        {kChildSim, std::to_string(jackpotSim->Port())},
                        {"FIREBIRD", root}},
                       kChildFd);
    const char byte = child.Read(-1);
    EXPECT_NE(child.WaitForEnd(60000), -1);
    jackpotSim.reset();
    EXPECT_EQ(byte, 'P') << "S: no start, L: no level from the master, G: no jackpot game, B: no bet, "
                            "2/3: no round, W: no win reported, R: no new run, J: share not paid once, K: win "
                            "not recorded once, O: level not running, M: money not whole (the child's output)";
}

} // namespace
} // namespace station_test
