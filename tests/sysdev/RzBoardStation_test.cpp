// The system devices module with the RZ board on a scripted board: the
// board starts with the station's configuration, a door opened at the
// board locks the station and its closing releases it, counter pulses go
// to the board in pieces.
#include <gtest/gtest.h>

#include "support/CoinsBoard.h"
#include "support/RzBoard.h"
#include "support/SysDevStation.h"
#include "support/ThreadNames.h"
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

// A coins and hoppers board configured beside the RZ board: the money
// device manager starts its driver, the RZ board then takes the coin system
// over, and the board's driver still ends with the manager (left
// running, it goes on polling its port and posting to the event queue of
// whatever runs next in the process).
TEST_F(RzStation, ACoinsBoardBesideTheRzBoardEndsWithTheStation)
{
    CoinsBoard coins;
    st.app.SetParam("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD), tavik_sdl2::PARAM_GROUP);
    st.app.SetParam("COIN_SYS_PORT", coins.Path(), tavik_sdl2::PARAM_GROUP);
    Load();
    EXPECT_EQ(st.money->CoinsType, 0x802000) << "the RZ board is the coin system";
    ASSERT_TRUE(coins.Board().WaitSent(0xE0, 1)) << "the coins board's driver was started";
    EXPECT_TRUE(AThreadIsNamed("ri_rododdrv"));
    ASSERT_EQ(st.money->Unload(), 0);
    // A joined thread leaves the kernel's list a moment after the join.
    EXPECT_TRUE(WaitFor([] { return !AThreadIsNamed("ri_rododdrv"); })) << "the coins board's driver runs on";
}

} // namespace
