// The master simulator as the jackpot controller (--jackpot-db): the levels
// it reports in the game state are the ones the jackpot database holds, a
// won level until the station's reset included, and the next run after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "support/MasterSimulator.h"
#include "support/TempDatabase.h"

namespace {

using Level = std::tuple<int64_t, std::string, int64_t>; // pot cents, status, reload cents

// Level n (0 to 3) of a game state: where the simulator reports it.
Level LevelOf(XmlRpc::XmlRpcValue& state, int n)
{
    struct Fields {
        int low, high, status, reloadLow, reloadHigh;
    };
    const Fields kFields[] = {{12, 20, 13, 22, 23}, {27, 28, 29, 30, 31}, {33, 34, 35, 36, 37}, {38, 39, 40, 41, 42}};
    const Fields& f = kFields[n];
    const auto cents = [&](int low, int high) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int>(state[high]))) << 32) |
                                    static_cast<uint32_t>(static_cast<int>(state[low])));
    };
    return Level(cents(f.low, f.high), static_cast<std::string>(state[f.status]), cents(f.reloadLow, f.reloadHigh));
}

TEST(MasterSimJackpot, ReportsTheLevelsTheJackpotDatabaseHolds)
{
    TempDatabase tdb;
    tdb.Exec("INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, POT_VALUE_MONEY, RELOAD_POT_VALUE_MONEY) "
             "VALUES ('LEVEL1', 'ON', 150.25, 12.50)");
    MasterSimulator sim({"--manual", "--jackpot-db", tdb.Path()});
    Level level1, level2;
    const auto reported = [&](const Level& expected) {
        return MasterSimulator::Eventually([&] {
            XmlRpc::XmlRpcValue state = sim.Control("GetGameState", 0);
            level1 = LevelOf(state, 0);
            level2 = LevelOf(state, 1);
            return level1 == expected;
        });
    };
    EXPECT_TRUE(reported(Level(15025, "ON", 1250))) << std::get<0>(level1) << " " << std::get<1>(level1);
    EXPECT_EQ(level2, Level(0, "OFF", 0)) << "a level without a row is off";

    // A station won it: "WIN" until the reset, then the next run from the
    // reload pot.
    tdb.Exec("UPDATE JACKPOT_PHASE_DATA SET STATUS = 'WIN' WHERE JACKPOT_ID = 'LEVEL1'");
    EXPECT_TRUE(reported(Level(15025, "WIN", 1250))) << std::get<1>(level1);
    EXPECT_EQ(tdb.QueryInt("SELECT RES_RESULT FROM J_RESET('LEVEL1')"), 0);
    const int64_t next = tdb.QueryInt("SELECT CAST(POT_VALUE_MONEY * 100 AS BIGINT) FROM JACKPOT_PHASE_DATA "
                                      "WHERE JACKPOT_ID = 'LEVEL1'");
    const int64_t reload = tdb.QueryInt("SELECT CAST(RELOAD_POT_VALUE_MONEY * 100 AS BIGINT) FROM JACKPOT_PHASE_DATA "
                                        "WHERE JACKPOT_ID = 'LEVEL1'");
    const std::string status = tdb.QueryString("SELECT STATUS FROM JACKPOT_PHASE_DATA WHERE JACKPOT_ID = 'LEVEL1'");
    EXPECT_NE(status, "WIN");
    EXPECT_TRUE(reported(Level(next, status, reload))) << std::get<0>(level1) << " " << std::get<1>(level1);
}

} // namespace
