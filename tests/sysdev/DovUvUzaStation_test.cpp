// The system devices module with the counters/switches/battery board on a
// scripted board: a door opened at the board locks the station, and a door
// stored open stays so until the board reports its switches.
#include <gtest/gtest.h>

#include "support/CountersBoard.h"
#include "support/SysDevStation.h"
#include "support/WaitFor.h"

namespace {

TEST(DovUvUzaStation, ADoorOpenedAtTheBoardLocksTheStation)
{
    CountersBoard board;
    SysDevStation st;
    st.app.SetParam("IOBOARD_TYPE", std::to_string(0x801000), tavik_sdl2::PARAM_GROUP);
    st.app.SetParam("IOBOARD_PORT", board.Path(), tavik_sdl2::PARAM_GROUP);
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    ASSERT_NE(st.devices->IOBoard(), nullptr);
    TLocks& locks = st.client->Lock;
    board.SetSwitches(0x01);  // big door open
    ASSERT_TRUE(st.PollUntil([&] { return locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "1");
}

// A door open when the station stopped stays open, and the station locked,
// until the board reports its switches.
TEST(DovUvUzaStation, ADoorOpenAtARestartStaysOpenUntilTheBoardSpeaks)
{
    CountersBoard board;
    SysDevStation st;
    st.app.SetParam("DOOR_STATUS", "1", tavik_sdl2::PARAM_MINE);
    st.app.SetParam("IOBOARD_TYPE", std::to_string(0x801000), tavik_sdl2::PARAM_GROUP);
    st.app.SetParam("IOBOARD_PORT", board.Path(), tavik_sdl2::PARAM_GROUP);
    board.SetSilent(true);
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    TLocks& locks = st.client->Lock;
    ASSERT_TRUE(st.PollUntil([&] { return locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "1");
    board.SetSilent(false);  // the door was closed meanwhile
    ASSERT_TRUE(st.PollUntil([&] { return !locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR); }));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "0");
}

} // namespace
