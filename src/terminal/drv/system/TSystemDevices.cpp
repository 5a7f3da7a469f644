#include "terminal/drv/system/TSystemDevices.h"

#include <string>

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

using tavik_sdl2::pApp;

TAnyGameClient* TSystemDevices::Client() const
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    return app ? dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1")) : nullptr;
}

int TSystemDevices::Load(void* /*initData*/)
{
    if (TAnyGameClient* client = Client())
        RegisterLocks(client);
    if (mSAS == nullptr)
        mSAS = TStationSAS::CreateWhenConfigured(pApplication ? pApplication : pApp);
    return 0;
}

int TSystemDevices::Poll()
{
    if (mSAS != nullptr)
        mSAS->Poll();
    return 0;
}

void TSystemDevices::RegisterLocks(TAnyGameClient* client)
{
    TLocks& machine = client->Lock;
    machine.RegisterLockGroup(5, "Door open locks", LOCK_GROUP_DOORS, TLocks::LRB_REPLACE, "doorsOpened",
                              "doorsClosed");
    TLocks* doors = machine.LockGroup(5);
    if (!doors)
        return;
    doors->RegisterLock(2, LOCK_BIG_DOOR, TLocks::LRB_REPLACE, "Big door open", 332, "Big door is opened!",
                        "doorOpenBig", "doorCloseBig");
    doors->RegisterLock(3, LOCK_DEPOSIT_BOX_DOOR, TLocks::LRB_REPLACE, "Deposit box door open", 333,
                        "Deposit box door is opened!", "doorOpenDepositBox", "doorCloseDepositBox");
    doors->RegisterLock(4, LOCK_LOGIC_DOOR, TLocks::LRB_REPLACE, "Logic door open", 334, "Logic door is opened!",
                        "doorOpenLogic", "doorCloseLogic");
    doors->RegisterLock(5, LOCK_SMALL_DOOR, TLocks::LRB_REPLACE, "Small door open", 335, "Small door is opened!",
                        "doorOpenSmall", "doorCloseSmall");
    doors->SetLockIDCallback(LOCK_BIG_DOOR, [this] { return CheckDoorClosedBig(); });
    doors->SetLockIDCallback(LOCK_DEPOSIT_BOX_DOOR, [this] { return CheckDoorClosedDeposit(); });
    doors->SetLockIDCallback(LOCK_LOGIC_DOOR, [this] { return CheckDoorClosedLogic(); });
    doors->SetLockIDCallback(LOCK_SMALL_DOOR, [this] { return CheckDoorClosedSmall(); });
}

bool TSystemDevices::DoorClosed(const char* setting, uint32_t bit) const
{
    if ((mDoorStatus.load() & bit) == 0)
        return true;
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (!app)
        return false;
    tavik_sdl2::TAppParam* param = app->GetParam(setting, PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    const bool lockIfOpen = param && !param->IsNull() && param->AsInteger(0) != 0;
    return !lockIfOpen;
}

int TSystemDevices::IncrementMechanicalCounter(int counter, int64_t counts)
{
    if (counter < 1 || counter > MECHANICAL_COUNTERS)
        return -1;
    if (TAnyGameClient* client = Client()) {
        if (client->GetModeOfOperation() == OM_DEMO || client->GetPlayMode() == PM_REPLAY)
            return -1;
    }
    std::lock_guard<std::mutex> lock(mCountersMutex);
    mPendingCounts[counter - 1] += counts;
    return 0;
}

int TSystemDevices::ClearMechanicalCounter(int counter)
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (app)
        app->SetParam("MCNT_" + std::to_string(counter) + "_CTG", 0, PARAM_MINE);
    if (counter >= 1 && counter <= MECHANICAL_COUNTERS) {
        std::lock_guard<std::mutex> lock(mCountersMutex);
        mPendingCounts[counter - 1] = 0;
    }
    return mBoardPresent.load() ? 0 : -3;
}

int64_t TSystemDevices::PendingMechanicalCounts(int counter) const
{
    if (counter < 1 || counter > MECHANICAL_COUNTERS)
        return 0;
    std::lock_guard<std::mutex> lock(mCountersMutex);
    return mPendingCounts[counter - 1];
}
