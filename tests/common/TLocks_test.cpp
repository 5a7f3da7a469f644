// The machine lock registry: registration, nested groups, release checks,
// actions, listener calls and the station's lock table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TLocks.h"
#include "Ticks.h"
#include "support/MinimalApplication.h"

namespace {

using tavik_sdl2::ACTION_ANY;
using tavik_sdl2::ACTION_NORMAL;

struct Heard {
    std::vector<std::string> calls;
};

class RecordingListener : public TLockListener {
public:
    void OnUnlocked() override { calls.push_back("unlocked"); }
    void OnLocked(uint8_t level) override { calls.push_back("locked " + std::to_string(level)); }
    void OnLockChanged(uint8_t level, bool state) override
    {
        calls.push_back("changed " + std::to_string(level) + (state ? " on" : " off"));
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

class LocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"doorOpenBig", "doorCloseBig", "doorsOpened", "doorsClosed", "OnLockBill", "onUserLevelUnlocked",
                                 "OnGroupTiltLock", "OnClientTiltLock", "lockA", "unlockA"})
            app.AddActionListener(name,
                                  new tavik_sdl2::TahLambda(
                                      [this](std::string n, void* data) {
                                          actions.push_back(n + "=" + std::to_string(reinterpret_cast<intptr_t>(data)));
                                      },
                                      tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
        machine.SetListener(&listener);
    }

    std::vector<std::string> TakeActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
        return std::exchange(actions, {});
    }

    MinimalApplication app;
    tavik_sdl2::ManualTicks ticks{5000};
    TLocks machine{"", 0};
    RecordingListener listener;
    std::vector<std::string> actions;
};

TEST_F(LocksTest, RegistrationRulesAndBehaviours)
{
    TLocks locks("Test", 0);
    EXPECT_EQ(locks.AddLock(100, "A", 1, "a"), 1);
    EXPECT_EQ(locks.RegisterLock(0, 101, TLocks::LRB_REPLACE, "X", 1, "x"), 0);
    EXPECT_EQ(locks.RegisterLock(65, 101, TLocks::LRB_REPLACE, "X", 1, "x"), 0);
    EXPECT_EQ(locks.RegisterLock(3, 0, TLocks::LRB_REPLACE, "X", 1, "x"), 0);
    EXPECT_EQ(locks.RegisterLock(1, 101, TLocks::LRB_DO_NOTHING, "X", 1, "x"), 0);
    EXPECT_EQ(locks.RegisterLock(2, 100, TLocks::LRB_REPLACE, "dup", 1, "x"), 0);  // id in use

    // An id used inside a nested group is refused too.
    EXPECT_EQ(locks.RegisterLockGroup(10, "Outer", 200, TLocks::LRB_REPLACE), 10);
    EXPECT_EQ(locks.LockGroup(10)->RegisterLockGroup(3, "Inner", 300, TLocks::LRB_REPLACE), 3);
    EXPECT_EQ(locks.LockGroup(10)->LockGroup(3)->RegisterLock(1, 301, TLocks::LRB_REPLACE, "deep", 1, "d"), 1);
    EXPECT_EQ(locks.RegisterLock(4, 301, TLocks::LRB_REPLACE, "dup", 1, "x"), 0);
    EXPECT_EQ(locks.LockGroupID(300), locks.LockGroup(10)->LockGroup(3));
    uint8_t level = 0;
    EXPECT_STREQ(locks.LockIDInfo(301, &level).LockName, "deep");
    EXPECT_EQ(level, 1);
    EXPECT_EQ(locks.LockLevelInfo(10).LockDefaultMessage, "Group \"Outer\" is locked");
    EXPECT_EQ(locks.LockLevelInfo(10).LockMessageID, -1);
    EXPECT_EQ(locks.FindLockLevel(301), 0);  // this registry only

    // Insertions at 5 with 5..7 taken.
    TLocks shifting("S", 0);
    for (int l = 5; l <= 7; ++l)
        shifting.RegisterLock(l, 10 * l, TLocks::LRB_REPLACE, "old", l, "old");
    EXPECT_EQ(shifting.RegisterLock(5, 1, TLocks::LRB_INSERT_ABOVE, "above", 0, ""), 6);
    EXPECT_EQ(shifting.LockLevelID(5), 50);
    EXPECT_EQ(shifting.LockLevelID(7), 60);
    EXPECT_EQ(shifting.LockLevelID(8), 70);
    EXPECT_EQ(shifting.RegisterLock(5, 2, TLocks::LRB_INSERT_BELOW, "below", 0, ""), 5);
    EXPECT_EQ(shifting.LockLevelID(6), 50);
    EXPECT_EQ(shifting.LockLevelID(7), 1);
    EXPECT_EQ(shifting.LockLevelID(9), 70);
    EXPECT_EQ(shifting.RegisterLock(5, 3, static_cast<TLocks::LockRegistryBehaviour>(9), "?", 0, ""), 0);

    TLocks full("F", 0);
    EXPECT_EQ(full.RegisterLock(64, 1, TLocks::LRB_REPLACE, "top", 0, ""), 64);
    EXPECT_EQ(full.AddLock(2, "more", 0, ""), 0);
    EXPECT_EQ(full.RegisterLock(64, 3, TLocks::LRB_INSERT_BELOW, "x", 0, ""), 0);
    EXPECT_EQ(full.RegisterLock(10, 4, TLocks::LRB_REPLACE, "x", 0, ""), 10);
    EXPECT_EQ(full.RegisterLock(10, 5, TLocks::LRB_INSERT_ABOVE, "x", 0, ""), 0);
}

TEST_F(LocksTest, LockingRaisesActionsAndTellsTheListener)
{
    machine.RegisterLock(1, 15, TLocks::LRB_REPLACE, "User lock", 336, "user", nullptr, "onUserLevelUnlocked");
    machine.RegisterLock(2, 1, TLocks::LRB_REPLACE, "General lock", 303, "general", "lockA", "unlockA");

    machine.LockID(15);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"locked 1"});
    EXPECT_TRUE(TakeActions().empty());  // "User lock" raises nothing when locked
    EXPECT_EQ(machine.LastLockIDTimestamp(15), 5000u);
    EXPECT_EQ(app.CountLog("LOCK: User lock locked! [Level: 1, ID: 15, Desc.: user]"), 1);

    machine.LockID(1);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"changed 2 on"});
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"lockA=0"});

    // Locking again only refreshes the time; with force it is announced again.
    ticks.Advance(10);
    machine.LockID(1);
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_TRUE(TakeActions().empty());
    EXPECT_EQ(machine.LastLockTimestamp(2), 5010u);
    machine.SetLockIDState(1, true, true);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"changed 2 on"});
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"lockA=0"});

    machine.UnlockID(1);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"changed 2 off"});
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"unlockA=0"});
    machine.UnlockTop();
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"unlocked"});
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"onUserLevelUnlocked=0"});
    machine.UnlockTop();  // nothing locked: nothing happens
    EXPECT_TRUE(listener.Take().empty());

    // Replacing the entry of a locked level keeps it locked, with the new message.
    machine.LockID(1);
    listener.Take();
    EXPECT_EQ(machine.RegisterLock(2, 77, TLocks::LRB_REPLACE, "Replaced", 9, "new text"), 2);
    EXPECT_TRUE(machine.IsIDLocked(77));
    EXPECT_EQ(machine.LockIDInfo(machine.HighestLockedID()).LockDefaultMessage, "new text");
}

TEST_F(LocksTest, GroupsPropagateAndReleaseChecksHold)
{
    // The door group and the tilt group of the lock table.
    machine.RegisterLock(2, 1, TLocks::LRB_REPLACE, "General lock", 303, "general");
    machine.RegisterLockGroup(5, "Door open locks", 6, TLocks::LRB_REPLACE, "doorsOpened", "doorsClosed");
    TLocks* doors = machine.LockGroup(5);
    ASSERT_NE(doors, nullptr);
    doors->RegisterLock(2, 502, TLocks::LRB_REPLACE, "Big door open", 332, "Big door is opened!", "doorOpenBig",
                        "doorCloseBig");
    bool doorClosed = false;
    doors->SetLockIDCallback(502, [&] { return doorClosed; });
    machine.RegisterLockGroup(17, "Tilt group", 5000, TLocks::LRB_REPLACE, "OnGroupTiltLock");
    machine.LockGroup(17)->RegisterLock(1, 17, TLocks::LRB_REPLACE, "TILT lock!!!", 339, "Gaming machine is in TILT.",
                                        "OnClientTiltLock");
    machine.SetLockIDCallback(17, [] { return false; });

    EXPECT_EQ(machine.HighestLockedID(), 0);
    EXPECT_EQ(machine.LockIDInfo(0).uniqueIdentifier, 0);

    machine.LockID(502);
    EXPECT_EQ(app.CountLog("Door open locks: Big door open locked! [Level: 2, ID: 502, Desc.: Big door is opened!]"), 1);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"locked 5"});
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"doorOpenBig=0", "doorsOpened=0"}));
    const TLocks::LockInfo& shown = machine.LockLevelInfo(5);
    EXPECT_STREQ(shown.LockName, "Big door open");
    EXPECT_EQ(shown.LockMessageID, 332);
    EXPECT_EQ(machine.HighestLockedID(), 502);
    EXPECT_EQ(machine.IsLockedWithoutID(502), 0);
    EXPECT_EQ(machine.GetLockIDState(502, false), 2);  // the level in its own registry

    machine.LockID(1);
    EXPECT_EQ(machine.HighestLockedID(), 502);
    EXPECT_EQ(machine.IsLockedWithoutID(502), 2);
    EXPECT_EQ(machine.IsLockedWithout(5), 2);
    listener.Take();

    // The door's check refuses while it is open; the group level cannot be
    // released from above while the group still holds a lock.
    machine.UnlockID(502);
    EXPECT_TRUE(machine.IsIDLocked(502));
    EXPECT_EQ(app.CountLog("Door open locks: Can not unlock lock BIG DOOR OPEN! [Level: 2, ID: 502]"), 1);
    machine.UnlockLevel(5);
    EXPECT_TRUE(machine.IsLevelLocked(5));
    machine.UnlockID(6);
    EXPECT_TRUE(machine.IsLevelLocked(5));
    EXPECT_TRUE(listener.Take().empty());
    TakeActions();

    doorClosed = true;
    machine.UnlockID(502);
    EXPECT_FALSE(machine.IsLevelLocked(5));
    EXPECT_EQ(machine.LockLevelInfo(5).LockMessageID, -1);
    EXPECT_EQ(machine.LockLevelInfo(5).LockDefaultMessage, "Group \"Door open locks\" is locked");
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"doorCloseBig=0", "doorsClosed=0"}));
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"changed 5 off"});

    // The tilt lock refuses its release and keeps both registries locked.
    machine.LockID(17);
    EXPECT_EQ(machine.HighestLockedID(), 17);
    machine.UnlockTop();
    // The warning's own "!" follows the lock's name, which ends in three.
    EXPECT_EQ(app.CountLog("Tilt group: Can not unlock lock TILT LOCK!!!! [Level: 1, ID: 17]"), 1);
    EXPECT_TRUE(machine.IsIDLocked(17));
    EXPECT_TRUE(machine.IsLevelLocked(17));
    machine.UnlockLevel(17);  // a lower path must not free the group either
    EXPECT_TRUE(machine.IsLevelLocked(17));
    EXPECT_EQ(machine.GetLockIDState(17, true), 1);

    // Clear releases even what the checks refuse, below the given level only.
    listener.Take();
    machine.Clear(10, false);
    EXPECT_FALSE(machine.IsLevelLocked(2));
    EXPECT_TRUE(machine.IsLevelLocked(17));
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"changed 2 off"});
    const uint64_t saved = machine.LockState();
    machine.Clear(64, false);
    EXPECT_EQ(machine.IsLocked(), 0);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"unlocked"});
    TakeActions();
    machine.SetLockState(saved);
    EXPECT_TRUE(machine.IsLevelLocked(17));
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(LocksTest, OneActionForBothDirections)
{
    TLocks peripherals("Peripherials", 6000);
    peripherals.RegisterLockGroup(5, "Bill acceptor", 5, TLocks::LRB_REPLACE, "OnLockBill",
                                  TLocks::BOTH_DIRECTIONS_ACTION);
    TLocks* bill = peripherals.LockGroup(5);
    bill->RegisterLock(1, 5001, TLocks::LRB_REPLACE, "Service required", 309, "open");
    bill->RegisterLock(4, 5004, TLocks::LRB_REPLACE, "Acceptor jam", 312, "jam");
    bill->LockID(5001);
    bill->LockID(5004);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnLockBill=1"});
    bill->UnlockID(5004);
    EXPECT_TRUE(TakeActions().empty());
    bill->UnlockID(5001);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnLockBill=0"});

    // Clear locks every registered level not yet locked and stamps it.
    ticks.Set(9000);
    bill->Clear(64, true);
    EXPECT_TRUE(bill->IsIDLocked(5004));
    EXPECT_EQ(bill->LastLockIDTimestamp(5004), 9000u);
    EXPECT_TRUE(peripherals.IsLevelLocked(5));
}

} // namespace
