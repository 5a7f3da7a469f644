// The station's start in a process of its own, with no master to answer,
// killed while it waits for the master's time: the run is on record as
// "POWER_ON", so the next start sees that it did not end in order.
#include "StationHarness.h"
#include "support/KilledChild.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace station_test {
namespace {

const char* const kChildDatabase = "STATION_TEST_KILLED_START_DB";

// Run in a child process by the test below: the real start-up, which the
// parent ends with SIGKILL.
TEST(StationKilledStartChild, StartsUntilKilled)
{
    const char* path = std::getenv(kChildDatabase);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of ARunKilledBeforeTheMasterAnswersIsSeenAtTheNextStart";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each console line reaches the parent at once
    StationUnderTest station(path);
    station.mMasterClockPort = 1;  // no master clock
    station.Init();
    ADD_FAILURE() << "the start-up was not killed";
}

class StationPowerState : public StationFixture {};

TEST_F(StationPowerState, ARunKilledBeforeTheMasterAnswersIsSeenAtTheNextStart)
{
    // The run before ended in order; no wheel source answers now.
    tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES (?, 'POWER_STATE', 'APP_QUIT')",
             {kClient});
    tdb.Exec("UPDATE INSTANCES SET INSTANCE_LISTEN_PORT = 1 WHERE INSTANCE_ID = 'WHEEL_1'");

    bool killed = false;
    const std::string seen =
        RunChildUntilOutput("StationKilledStartChild.*", {kChildDatabase, tdb.Path()}, "Load System OK", &killed);
    ASSERT_NE(seen.find("Load System OK"), std::string::npos) << seen;
    ASSERT_TRUE(killed);

    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? "
                              "AND ATTR_NAME = 'POWER_STATE'",
                              {kClient}),
              "POWER_ON");
}

// The start after such a run says so in the event log the attendant reads;
// the start after an orderly end does not.
TEST_F(StationPowerState, TheStartAfterAKilledRunIsLogged)
{
    for (const char* stored : {"POWER_ON", "APP_QUIT"}) {
        SCOPED_TRACE(stored);
        tdb.Exec("UPDATE OR INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                 "VALUES (?, 'POWER_STATE', ?) MATCHING (CLIENT_IP, ATTR_NAME)",
                 {kClient, stored});
        tdb.Exec("DELETE FROM LOG");
        RunStation([&](StationUnderTest& station) { ASSERT_TRUE(WaitForState(station, "New Game Init")); });
        EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM LOG WHERE LOG_MESSAGE CONTAINING 'Improper shutdown'"),
                  std::string(stored) == "POWER_ON" ? 1 : 0);
    }
}

} // namespace
} // namespace station_test
