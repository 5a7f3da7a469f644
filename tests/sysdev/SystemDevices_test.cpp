// The system devices module on a real station's money side: its settings
// on a fresh database, the doors and their locks, the cabinet keys, the
// counters' link state and the mechanical counts to go.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/SysDevStation.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace {

using Events = std::vector<std::pair<intptr_t, intptr_t>>;

// Reduces the logged events of one code to their two data values, so a test can compare a whole
// sequence, order included, with a literal list.
Events KeyEvents(UserEventLog& log, int code)
{
    Events out;
    for (const UserEvent& e : log.Events(code))
        out.emplace_back(e.data1, e.data2);
    return out;
}

TEST(SystemDevices, FreshDatabaseDefaults)
{
    SysDevStation st;
    // Load has to run first: the settings are read back from the database as text, and no test
    // value was stored before it.
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    const std::pair<const char*, const char*> defaults[] = {
        {"LOCK_IF_BIG_DOOR_OPEN", "1"}, {"LOCK_IF_DEPOSIT_BOX_DOOR_OPEN", "0"}, {"LOCK_IF_LOGIC_DOOR_OPEN", "0"},
        {"LOCK_IF_SMALL_DOOR_OPEN", "0"}, {"IOBOARD_TYPE", "0"}, {"IOBOARD_PORT", "/dev/ttyUSB3"},
        {"MCNT_DIVISOR", "100"}, {"MCNT_DIVISOR_MASK", "79"}, {"MCNT_TOGGLE_TIME", "28"},
        {"ONLINE_SYSTEM_TYPE", "0"}, {"ONLINE_SYSTEM_PORT_SPEED", "19200"}, {"DOOR_STATUS", "0"},
        {"VIRIDARARIZ6_PORT", "DISABLED"}, {"MCNT_CLEAR_CTG", "0"},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(st.Param(d.first), d.second) << d.first;
    EXPECT_EQ(st.app.CountLog("NOT LOADING I/O BOARD. Type=0"), 1);
    EXPECT_EQ(st.app.CountLog("NOT LOADING Online system. Type=0"), 1);
    EXPECT_EQ(st.StatusFile("sas.type"), "-");
    EXPECT_EQ(st.StatusFile("buttons.version"), "-");
    // The tower light controller exists after a Load even though no board was loaded.
    EXPECT_NE(st.devices->SemaphoreController(), nullptr);
}

// With none of the modules it works with present, Load fails with -1, and the calls after it must
// still return normally instead of using what was never set up.
TEST(SystemDevices, AMissingModuleStartsNothing)
{
    MinimalApplication app;
    auto* devices = new TSystemDevices();
    devices->Init(&app, "SystemDevices1", nullptr, 0);
    EXPECT_EQ(devices->Load(nullptr), -1);
    EXPECT_EQ(devices->SemaphoreController(), nullptr);
    EXPECT_EQ(devices->Poll(), 0);
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = 0x802040;
    // Board switch events carry 0x20000 + 8 * switch + 1 for a press, so 0x20009 is switch 1. The
    // failed module still takes the event and answers 1.
    event.user.data1 = reinterpret_cast<void*>(0x20009);
    EXPECT_EQ(devices->Ioctl(1, reinterpret_cast<unsigned long>(&event)), 1);
    EXPECT_EQ(devices->IncrementMechanicalCounter(1, 5), -1);
}

TEST(SystemDevices, BigDoorLocksWhileOpenAndOtherDoorsOnlyRecord)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    TLocks& locks = st.client->Lock;
    // The door state is set before the switch event because the event only makes the module read
    // the doors; in the reverse order it would read the old state.
    st.devices->SetDoorStatus(TSystemDevices::DOOR_BIG);
    EXPECT_EQ(st.Switch(1, true), 1);
    EXPECT_TRUE(locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));
    // The group counts as locked as soon as one of its doors is, and is free again only when the
    // big door's lock goes.
    EXPECT_TRUE(locks.IsIDLocked(TSystemDevices::LOCK_GROUP_DOORS));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "1");
    EXPECT_FALSE(st.devices->CheckDoorClosedBig());
    // The lock cannot be released by hand while the door stands open.
    locks.UnlockID(TSystemDevices::LOCK_BIG_DOOR);
    EXPECT_TRUE(locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));

    // The deposit box door does not lock by default: recorded only.
    st.devices->SetDoorStatus(TSystemDevices::DOOR_BIG | TSystemDevices::DOOR_DEPOSIT_BOX);
    st.Switch(2, true);
    // DOOR_STATUS is a bit sum: big door 1 plus deposit box 2 gives 3. GetDoorStatus(true) below
    // leaves out doors whose setting does not lock, so it answers the big door alone.
    EXPECT_EQ(st.Param("DOOR_STATUS"), "3");
    EXPECT_FALSE(locks.IsIDLocked(TSystemDevices::LOCK_DEPOSIT_BOX_DOOR));
    EXPECT_EQ(st.devices->GetDoorStatus(true), TSystemDevices::DOOR_BIG);

    // Unforced polls read the doors at most once a second.
    EXPECT_FALSE(st.devices->updateDoorState(false));
    st.devices->SetDoorStatus(0);
    // The doors are already closed here, but the clock has not moved since the last reading, so
    // the change goes unseen until 1001 ms have passed.
    EXPECT_FALSE(st.devices->updateDoorState(false));
    st.clock.Advance(1001);
    EXPECT_TRUE(st.devices->updateDoorState(false));
    EXPECT_FALSE(locks.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));
    EXPECT_FALSE(locks.IsIDLocked(TSystemDevices::LOCK_GROUP_DOORS));
    EXPECT_EQ(st.Param("DOOR_STATUS"), "0");
    // One line per opening: the later readings with the door still open must not log it again.
    EXPECT_EQ(st.app.CountLog("SD: BIG DOOR open at"), 1);
    EXPECT_EQ(st.app.CountLog("SD: DEPOSIT BOX DOOR open at"), 1);
}

TEST(SystemDevices, LockSwitchesFollowTheirSettingsAtRunTime)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    // Set after Load, so the module has to look the setting up at run time rather than keep the
    // value it loaded.
    st.app.SetParam("LOCK_IF_SMALL_DOOR_OPEN", "1", tavik_sdl2::PARAM_GLOBAL);
    st.devices->SetDoorStatus(TSystemDevices::DOOR_SMALL);
    st.Switch(4, true);
    EXPECT_TRUE(st.client->Lock.IsIDLocked(TSystemDevices::LOCK_SMALL_DOOR));
    // Switched off while open: the lock may now be released.
    st.app.SetParam("LOCK_IF_SMALL_DOOR_OPEN", "0", tavik_sdl2::PARAM_GLOBAL);
    // The small door is still open here. True means that nothing prevents the release of the lock,
    // which is also the case when the setting is off.
    EXPECT_TRUE(st.devices->CheckDoorClosedSmall());
    st.client->Lock.UnlockID(TSystemDevices::LOCK_SMALL_DOOR);
    EXPECT_FALSE(st.client->Lock.IsIDLocked(TSystemDevices::LOCK_SMALL_DOOR));

    // The logic door gates the protected settings while it locks.
    st.app.SetParam("LOCK_IF_LOGIC_DOOR_OPEN", "1", tavik_sdl2::PARAM_GLOBAL);
    // The restriction bit is set while the logic door is closed and cleared while it is open, so
    // an open door lifts the restriction.
    EXPECT_TRUE(st.app.GetRestrictionState() & RESTRICTION_LOGIC_DOOR);
    st.devices->SetDoorStatus(TSystemDevices::DOOR_LOGIC);
    st.Switch(3, true);
    EXPECT_FALSE(st.app.GetRestrictionState() & RESTRICTION_LOGIC_DOOR);
    st.devices->SetDoorStatus(0);
    st.Switch(3, false);
    EXPECT_TRUE(st.app.GetRestrictionState() & RESTRICTION_LOGIC_DOOR);
    EXPECT_EQ(st.app.CountLog("SD: LOGIC DOOR close at"), 1);
}

TEST(SystemDevices, ARestartWithTheDoorOpenLocksTheStation)
{
    SysDevStation st;
    // The door stood open when the station went down.
    st.app.SetParam("DOOR_STATUS", "1", tavik_sdl2::PARAM_MINE);
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    st.devices->SetDoorStatus(TSystemDevices::DOOR_BIG);
    // The return value reports a change against the stored state, not an open door. The lock
    // therefore has to follow from the state itself, or a restart with the door open would leave
    // the station unlocked.
    EXPECT_FALSE(st.devices->updateDoorState(false)) << "the stored door was open: no change";
    EXPECT_TRUE(st.client->Lock.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));
    // Moves past the one-second limit so that the doors are really read again; this second reading
    // must keep the lock.
    st.clock.Advance(1001);
    st.devices->updateDoorState(false);
    EXPECT_TRUE(st.client->Lock.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR));
}

TEST(SystemDevices, CabinetKeysBecomeKeyEvents)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    // Code 0x20001 is a press and 0x20002 a release. Switches 14 and 34 share the first value 246
    // and are told apart by the second, 1 and 9. Switches 13 and 20 are taken but post no key.
    struct Case {
        int sw;
        bool press;
        int code;
        Events posted;
    } cases[] = {
        {5, true, 0x20001, {{218, 218}}},  {5, false, 0x20002, {{218, 218}}}, {8, true, 0x20001, {{232, 232}}},
        {10, true, 0x20001, {{242, 242}}}, {14, true, 0x20001, {{246, 1}}},   {34, false, 0x20002, {{246, 9}}},
        {13, true, 0x20001, {}},           {20, true, 0x20001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sw);
        // The log accumulates, so without this the events of earlier rows would be compared too.
        st.events.Clear();
        EXPECT_EQ(st.Switch(c.sw, c.press), 1);
        EXPECT_EQ(KeyEvents(st.events, c.code), c.posted);
    }
    // A code of no switch is taken and posts nothing.
    st.events.Clear();
    EXPECT_EQ(st.Offer(0x802040, 0x20000 + 8 * 280 + 1), 1);
    EXPECT_TRUE(st.events.Events().empty());
    // Events of other modules pass on.
    EXPECT_EQ(st.Offer(0x400001, 3000, 1), 0);
    EXPECT_EQ(st.devices->Ioctl(2, 0), 0);
}

TEST(SystemDevices, AutoRepeatKeysMarkTheirRuns)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    st.Switch(9, true);
    st.Switch(9, false);
    // A run opens with a marker whose second value is 2, followed by the key itself. A single
    // press ends without a closing marker on its release.
    EXPECT_EQ(KeyEvents(st.events, 0x20001), (Events{{241, 2}, {241, 241}}));
    EXPECT_EQ(KeyEvents(st.events, 0x20002), (Events{{241, 241}}));
    st.events.Clear();
    for (int i = 0; i < 7; ++i)
        st.Switch(11, true);
    st.Switch(11, false);
    Events presses = KeyEvents(st.events, 0x20001);
    // Seven presses give ten events: the opening marker, seven keys, and a marker with value 1
    // after the sixth and the seventh. The size is asserted because the check of the last four
    // would otherwise reach before the start.
    ASSERT_EQ(presses.size(), 1u + 7 + 2);
    EXPECT_EQ(presses.front(), (std::pair<intptr_t, intptr_t>{243, 2}));
    EXPECT_EQ(Events(presses.end() - 4, presses.end()), (Events{{243, 243}, {243, 1}, {243, 243}, {243, 1}}));
    // After a run long enough to be marked, the release carries the marker as well.
    EXPECT_EQ(KeyEvents(st.events, 0x20002), (Events{{243, 243}, {243, 1}}));
}

TEST(SystemDevices, PlayerKeysAreIgnoredWhileAnAttendantKeyIsIn)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    // No key is programmed: with the logic door open a key gets full rights.
    st.devices->SetDoorStatus(TSystemDevices::DOOR_LOGIC);
    ASSERT_EQ(st.keys->KeyIn("1-2-3-4-5-6-7", ""), 0);
    // Asserted because without an authenticated key the player keys would be posted normally and
    // the rest would test nothing.
    ASSERT_TRUE(st.keys->IsKeyAuthenticatedAtTheMoment(true));
    st.Switch(5, true);
    st.Switch(5, false);
    st.Switch(15, true);
    // Switch 5 is dropped on press and release, which gives the two log lines below, while switch
    // 15 still comes through as {246, 2}.
    EXPECT_EQ(KeyEvents(st.events, 0x20001), (Events{{246, 2}}));
    EXPECT_EQ(st.app.CountLog("SD: Key CLEAR press at"), 1);
    EXPECT_EQ(st.app.CountLog("- ignoring attendant card is present"), 2);
}

TEST(SystemDevices, CounterAndBoardLinkStates)
{
    SysDevStation st;
    st.app.SetParam("LOCK_IF_MECHANICAL_COUNTERS_ERROR", "1", tavik_sdl2::PARAM_GLOBAL);
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    // Both board families, 0x801000 and 0x802000, write to the same link state. Errors and
    // recoveries alternate, so every row has to change what the row before left.
    struct Case {
        int code;
        bool ready;
        const char* status;
    } cases[] = {
        {0x801001, false, "Communication ERROR"}, {0x801022, true, "Communication OK"},
        {0x801028, false, "Counters Disconnected"}, {0x801030, true, "Counters Connected"},
        {0x802001, false, "Communication ERROR"}, {0x802000, true, "Communication OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(st.Offer(c.code), 1);
        EXPECT_EQ(st.devices->isMechanicalCountersStatusReady() != 0, c.ready);
        EXPECT_EQ(st.devices->CountersCommunicationStatus(), c.status);
    }
    // The last row reports a good link, yet the lock still holds: recovery alone does not release
    // it.
    EXPECT_TRUE(st.client->Lock.IsIDLocked(TSystemDevices::LOCK_MECHANICAL_COUNTERS));
}

TEST(SystemDevices, MechanicalCountsWithoutABoard)
{
    SysDevStation st;
    ASSERT_EQ(st.devices->Load(nullptr), 0);
    // Counters run from 1 to 8; 0 and 9 are refused. The answer -1 is the same for counts that are
    // kept, so only PendingMechanicalCounts tells the two apart.
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(0, 5), -1);
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(9, 5), -1);
    // No board type: kept to go, but nothing is stored.
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(1, 250), -1);
    // All 250 stay pending, whereas with a board and a divisor of 100 two pulses would go out and
    // 50 remain.
    EXPECT_EQ(st.devices->PendingMechanicalCounts(1), 250);
    EXPECT_EQ(st.Param("MCNT_0_CTG"), "");
    // Demo counts are dropped.
    st.client->SetMode(OM_DEMO);
    EXPECT_EQ(st.devices->IncrementMechanicalCounter(2, 7), -1);
    EXPECT_EQ(st.devices->PendingMechanicalCounts(2), 0);
    EXPECT_EQ(st.devices->ClearMechanicalCounter(8), -1);
    EXPECT_EQ(st.Param("MCNT_8_CTG"), "0");
    // Zero is no counter to increment, but it is accepted for clearing: the 250 counts of counter
    // 1 are gone afterwards, although the answer is negative.
    EXPECT_EQ(st.devices->ClearMechanicalCounter(0), -3);
    EXPECT_EQ(st.devices->PendingMechanicalCounts(1), 0);
}

TEST(SystemDevices, BoardSelection)
{
    // 8392704 is 0x801000 and 8400896 is 0x803000, which sets the bits of both board models at
    // once. The last two rows use the same type, so only NO_BOARD decides whether the driver
    // loads.
    struct Case {
        const char* type;
        const char* env;
        const char* log;
    } cases[] = {
        {"8400896", nullptr, "I/O BOARD REFUSED"},          // both model bits
        {"8392704", "1", "NOT LOADING I/O BOARD. Type=0"},  // NO_BOARD
        {"8392704", nullptr, "Loading I/O BOARD DovUvUza driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.env)
            setenv("NO_BOARD", c.env, 1);
        else
            unsetenv("NO_BOARD");
        // Built anew for each row, after the environment is set, so that Load sees the right
        // NO_BOARD and the log count starts from zero.
        SysDevStation st;
        st.app.SetParam("IOBOARD_TYPE", c.type, tavik_sdl2::PARAM_GROUP);
        // A refused or suppressed board is not a load failure: the module starts without it and
        // only the log tells.
        ASSERT_EQ(st.devices->Load(nullptr), 0);
        EXPECT_EQ(st.app.CountLog(c.log), 1);
        // The environment belongs to the whole process, so a variable left set would keep boards
        // from loading in later tests.
        unsetenv("NO_BOARD");
    }
}

} // namespace
