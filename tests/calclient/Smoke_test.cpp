/*
 * Starts a client against a simulated master on the local machine and checks that the phase set
 * there reaches the client.
 */
#include <gtest/gtest.h>

#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/WaitFor.h"

TEST(CalclientSmoke, FollowsPhaseOverHttp)
{
    MasterSimulator sim;
    sim.Control("sim.goto", 21);
    calclientdrv::ThInst h = calclientdrv::Init("127.0.0.1", sim.Port(), false);
    ASSERT_NE(h, nullptr);
    // The phase arrives some time after Init, so the test polls; the checks below need that first
    // answer.
    EXPECT_TRUE(WaitFor([&] { return calclientdrv::GamePhase(h) == 21; }));
    EXPECT_TRUE(calclientdrv::IsServerCommunicationOK(h));
    EXPECT_EQ(calclientdrv::GetGameResponseSize(h), 45);
    EXPECT_EQ(calclientdrv::ContinueGame(h, 3), 0);
    calclientdrv::Destroy(h);
}
