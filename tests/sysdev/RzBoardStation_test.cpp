// The system devices module with the RZ board on a scripted board: the
// board starts with the station's configuration, a door opened at the
// board locks the station and its closing releases it, counter pulses go
// to the board in pieces.
#include <gtest/gtest.h>

#include "support/RzBoard.h"
#include "support/SysDevStation.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TIOBoard.h"

namespace {

class RzStation : public ::testing::Test {
protected:
    void Load()
    {
        st.app.SetParam("IOBOARD_TYPE", std::to_string(0x802000), tavik_sdl2::PARAM_GROUP);
        st.app.SetParam("IOBOARD_PORT", board.Path(), tavik_sdl2::PARAM_GROUP);
        ASSERT_EQ(st.devices->Load(nullptr), 0);
        ASSERT_NE(st.devices->IOBoard(), nullptr);
        ASSERT_TRUE(WaitFor([&] {
            st.Pump();
            return st.events.Count(0x802000) > 0;
        }));
    }
    bool Until(const std::function<bool()>& done) { return st.PollUntil(done); }

    SysDevStation st;
    RzBoard board;
};

TEST_F(RzStation, ADoorOpenedAtTheBoardLocksTheStation)
{
    Load();
    EXPECT_EQ(st.devices->BoardMoneySetup().CoinsStatus, "Driver loaded");
    EXPECT_EQ(st.devices->BoardMoneySetup().Hoper1MCID, 3008);
    EXPECT_EQ(st.Param("UID_TYPE"), std::to_string(0x802000));
    // The board is the money device manager's coin system, and its lights
    // follow the light actions.
    EXPECT_EQ(st.money->CoinsType, 0x802000);
    EXPECT_EQ(st.money->hCoinsDriver, st.devices->BoardMoneySetup().hCoinsDriver);
    EXPECT_EQ(st.money->getCoinStatus(), "Driver loaded");
    st.RunActions();
    EXPECT_TRUE(board.WaitSent(0xC3, 1)) << "the start's illumination reached the board";
    TLocks& locks = st.client->Lock;
    board.Input(0x80 | 81);  // big door
    ASSERT_TRUE(Until([&] { return locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "1");
    EXPECT_EQ(st.app.CountLog("SD: BIG DOOR open at"), 1);
    board.Input(81);
    ASSERT_TRUE(Until([&] { return !locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "0");
}

// A door open when the station stopped stays open, and the station locked,
// until the board reports its doors: a silent board never opens the lock.
TEST_F(RzStation, ADoorOpenAtARestartStaysOpenUntilTheBoardSpeaks)
{
    st.app.SetParam("DOOR_STATUS", "1", tavik_sdl2::PARAM_MINE);
    board.SetSilent(true);
    st.app.SetParam("IOBOARD_TYPE", std::to_string(0x802000), tavik_sdl2::PARAM_GROUP);
    st.app.SetParam("IOBOARD_PORT", board.Path(), tavik_sdl2::PARAM_GROUP);
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    TLocks& locks = st.client->Lock;
    ASSERT_TRUE(Until([&] { return locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    ASSERT_TRUE(Until([&] { return board.Sent(0xE0) >= 2; })) << "the board was asked and stays silent";
    EXPECT_TRUE(locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "1");
    board.SetSilent(false);  // the door was closed meanwhile
    ASSERT_TRUE(Until([&] { return !locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "0");
}

TEST_F(RzStation, CounterPulsesGoToTheBoardInPieces)
{
    st.app.SetParam("MCNT_DIVISOR", "100", tavik_sdl2::PARAM_GLOBAL);
    Load();
    // Counter 1 is divided by 100: 250 counts are 2 pulses, 50 stay to go.
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(1, 250), -1);
    EXPECT_EQ(st.devices->PendingMechanicalCounts(1), 50);
    EXPECT_EQ(st.Param("MCNT_0_CTG"), "50");
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(1, 60), -1);
    EXPECT_EQ(st.Param("MCNT_0_CTG"), "10");
    // Counter 5 is not divided: 70000 counts go in two pieces.
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(5, 70000), 0);
    EXPECT_EQ(st.Param("MCNT_4_CTG"), "0");
    // A board that does not communicate refuses: the counts stay to go.
    board.SetSilent(true);
    ASSERT_TRUE(Until([&] { return st.events.Count(0x802001) > 0; }));
    // The event is seen here when posted; the station reads it on its own turn.
    ASSERT_TRUE(Until([&] { return st.devices->isMechanicalCountersStatusReady() == 0; }));
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(5, 7), -2);
    EXPECT_EQ(st.Param("MCNT_4_CTG"), "7");
}

} // namespace
