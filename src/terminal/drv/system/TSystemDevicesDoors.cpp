// The doors of the system devices module: door bits from the board, the
// door locks, the station events to the master and the door alarm.
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TLocks.h"
#include "TLogicRest.h"
#include "TRNGManager.h"
#include "MyUtilsTime.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "terminal/drv/system/TIOBoard.h"
#include "terminal/drv/system/TSystemDevices.h"

using namespace tavik_sdl2;

namespace {

struct Door {
    uint32_t bit;
    int32_t lock;
    int opened, closed, stillOpen;
};

// In the order the doors are reported.
const Door kDoors[] = {
    {TSystemDevices::DOOR_BIG, TSystemDevices::LOCK_BIG_DOOR, calclientdrv::BIG_DOOR_OPEN,
     calclientdrv::BIG_DOOR_CLOSE, calclientdrv::BIG_DOOR_STILL_OPEN},
    {TSystemDevices::DOOR_DEPOSIT_BOX, TSystemDevices::LOCK_DEPOSIT_BOX_DOOR, calclientdrv::DEPOSIT_BOX_DOOR_OPEN,
     calclientdrv::DEPOSIT_BOX_DOOR_CLOSE, calclientdrv::DEPOSIT_DOOR_STILL_OPEN},
    {TSystemDevices::DOOR_LOGIC, TSystemDevices::LOCK_LOGIC_DOOR, calclientdrv::LOGIC_DOOR_OPEN,
     calclientdrv::LOGIC_DOOR_CLOSE, calclientdrv::LOGIC_DOOR_STILL_OPEN},
    {TSystemDevices::DOOR_SMALL, TSystemDevices::LOCK_SMALL_DOOR, calclientdrv::SMALL_DOOR_OPEN,
     calclientdrv::SMALL_DOOR_CLOSE, calclientdrv::SMALL_DOOR_STILL_OPEN},
};

} // namespace

void TSystemDevices::RegisterDoorLocks()
{
    TLocks& machine = pClient->Lock;
    machine.RegisterLockGroup(5, "Door open locks", LOCK_GROUP_DOORS, TLocks::LRB_REPLACE, "doorsOpened",
                              "doorsClosed");
    doorLockGroup = machine.LockGroup(5);
    if (!doorLockGroup)
        return;
    doorLockGroup->RegisterLock(2, LOCK_BIG_DOOR, TLocks::LRB_REPLACE, "Big door open", 332, "Big door is opened!",
                                "doorOpenBig", "doorCloseBig");
    doorLockGroup->RegisterLock(3, LOCK_DEPOSIT_BOX_DOOR, TLocks::LRB_REPLACE, "Deposit box door open", 333,
                                "Deposit box door is opened!", "doorOpenDepositBox", "doorCloseDepositBox");
    doorLockGroup->RegisterLock(4, LOCK_LOGIC_DOOR, TLocks::LRB_REPLACE, "Logic door open", 334,
                                "Logic door is opened!", "doorOpenLogic", "doorCloseLogic");
    doorLockGroup->RegisterLock(5, LOCK_SMALL_DOOR, TLocks::LRB_REPLACE, "Small door open", 335,
                                "Small door is opened!", "doorOpenSmall", "doorCloseSmall");
    doorLockGroup->SetLockIDCallback(LOCK_BIG_DOOR, [this] { return CheckDoorClosedBig(); });
    doorLockGroup->SetLockIDCallback(LOCK_DEPOSIT_BOX_DOOR, [this] { return CheckDoorClosedDeposit(); });
    doorLockGroup->SetLockIDCallback(LOCK_LOGIC_DOOR, [this] { return CheckDoorClosedLogic(); });
    doorLockGroup->SetLockIDCallback(LOCK_SMALL_DOOR, [this] { return CheckDoorClosedSmall(); });
}

void TSystemDevices::OnLockSwitchChanged(TAppParam* param, int flags)
{
    if (param == nullptr || (flags & 1) == 0)
        return;
    const std::string& name = param->Name();
    const int64_t value = param->AsInteger(0);
    if (name == "LOCK_IF_BIG_DOOR_OPEN")
        LockIfBigDoorOpen = value;
    else if (name == "LOCK_IF_DEPOSIT_BOX_DOOR_OPEN")
        LockIfDepositBoxDoorOpen = value;
    else if (name == "LOCK_IF_SMALL_DOOR_OPEN")
        LockIfSmallDoorOpen = value;
    else if (name == "LOCK_IF_MECHANICAL_COUNTERS_ERROR")
        LockIfMechanicalCountersError = value;
    else if (name == "LOCK_IF_LOGIC_DOOR_OPEN") {
        LockIfLogicDoorOpen = value;
        const bool logicClosed = (GetDoorStatus(false) & DOOR_LOGIC) == 0;
        if (TApplication* app = App())
            app->SetRestriction(RESTRICTION_LOGIC_DOOR, logicClosed && value != 0);
    }
}

uint8_t TSystemDevices::GetDoorStatus(bool onlyLocking)
{
    uint32_t bits = 0;
    // Until the board reports its doors they are as last stored: a door
    // open at a restart keeps the station locked, and a board that never
    // answers does not open it.
    if (mBoard && (IOBoardType == BOARD_DOVUVUZA || IOBoardType == BOARD_VIRIDARARIZ6))
        bits = mBoard->DoorsReported() ? mBoard->DoorBits() : mDoorStatus;
    else if (!mBoard)
        bits = mDoorsWithoutBoard.load();
    if (onlyLocking) {
        if (LockIfBigDoorOpen == 0)
            bits &= ~DOOR_BIG;
        if (LockIfDepositBoxDoorOpen == 0)
            bits &= ~DOOR_DEPOSIT_BOX;
        if (LockIfLogicDoorOpen == 0)
            bits &= ~DOOR_LOGIC;
        if (LockIfSmallDoorOpen == 0)
            bits &= ~DOOR_SMALL;
    }
    return static_cast<uint8_t>(bits & (DOOR_BIG | DOOR_DEPOSIT_BOX | DOOR_LOGIC | DOOR_SMALL));
}

void TSystemDevices::SendStationEvent(int code)
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    unsigned int number = 0;
    if (auto* db = dynamic_cast<TDBApplication*>(App()))
        number = static_cast<unsigned int>(db->RegisteredInstance().Number);
    calclientdrv::GenerateStationEvent(current ? current->pRPC : nullptr, static_cast<calclientdrv::TStationEvent>(code),
                                       number);
}

bool TSystemDevices::updateDoorState(bool force)
{
    if (force)
        mLastDoorStatusUpdateTimestamp = GetTicks();
    else if (!MyUtils::IsTime(mLastDoorStatusUpdateTimestamp, 1000, true))
        return false;
    const uint32_t now = GetDoorStatus(false);
    const uint32_t changed = mDoorStatus ^ now;
    mDoorStatus = now;
    const int64_t switches[] = {LockIfBigDoorOpen, LockIfDepositBoxDoorOpen, LockIfLogicDoorOpen,
                                LockIfSmallDoorOpen};
    TApplication* app = App();
    for (int i = 0; i < 4; ++i) {
        const Door& door = kDoors[i];
        if (switches[i] == 0)
            continue;
        const bool open = (now & door.bit) != 0;
        const bool edge = (changed & door.bit) != 0;
        if (open) {
            SendStationEvent(edge ? door.opened : door.stillOpen);
            // After a restart a door found open still locks: the lock state
            // itself did not survive the restart.
            if ((edge || mFirstDoorUpdate) && doorLockGroup)
                doorLockGroup->SetLockIDState(door.lock, true, true);
            if (door.bit == DOOR_LOGIC && app)
                app->SetRestriction(RESTRICTION_LOGIC_DOOR, false);
        } else if (edge) {
            SendStationEvent(door.closed);
            if (door.bit == DOOR_LOGIC && app)
                app->SetRestriction(RESTRICTION_LOGIC_DOOR, true);
            if (doorLockGroup)
                doorLockGroup->SetLockIDState(door.lock, false, true);
        }
    }
    mFirstDoorUpdate = false;
    if (changed != 0 && app)
        app->SetParam("DOOR_STATUS", static_cast<unsigned int>(mDoorStatus), PARAM_MINE, std::string(), std::string(),
                      true);
    return changed != 0;
}

bool TSystemDevices::CheckDoorClosedBig() const
{
    return !(LockIfBigDoorOpen != 0 && (mDoorStatus & DOOR_BIG));
}

bool TSystemDevices::CheckDoorClosedDeposit() const
{
    return !(LockIfDepositBoxDoorOpen != 0 && (mDoorStatus & DOOR_DEPOSIT_BOX));
}

bool TSystemDevices::CheckDoorClosedLogic() const
{
    return !(LockIfLogicDoorOpen != 0 && (mDoorStatus & DOOR_LOGIC));
}

bool TSystemDevices::CheckDoorClosedSmall() const
{
    return !(LockIfSmallDoorOpen != 0 && (mDoorStatus & DOOR_SMALL));
}

bool TSystemDevices::CheckDoorClosedAll() const
{
    return doorLockGroup == nullptr || doorLockGroup->HighestLockedLevel() < 2;
}

void TSystemDevices::RunDoorAlarm()
{
    const bool keyIn = OperatorKeyIn && OperatorKeyIn();
    if (doorLockGroup == nullptr || doorLockGroup->IsLocked() <= 1 || keyIn) {
        mDoorAlarmStartAnchor = 0xFFFFFFFF;
        return;
    }
    if (static_cast<int32_t>(mDoorAlarmStartAnchor) < 0)
        mDoorAlarmStartAnchor = GetTicks();
    const uint32_t period = TerminalFlavour == UDN_FLAVOUR ? 1000 : 350;
    uint32_t start = mDoorAlarmStartAnchor;
    if (mDoorAlarmStartAnchor != 0 && !MyUtils::IsTime(start, 20000, false)) {
        if (MyUtils::IsTime(mLastBeepAnchor, period, true)) {
            if (TApplication* app = App())
                app->PlaySound("open_door.wav", -1);
        }
        // The next beep keeps its beat while nothing else wakes the logic.
        tavik_sdl2::LogicStepDueAt(mLastBeepAnchor + period + 1);
    }
}
