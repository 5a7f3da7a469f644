#include "terminal/drv/system/SAS/TSASModule.h"

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLogManager.h"

using tavik_sdl2::pApp;

TSASModule::TSASModule(tavik_sdl2::TApplication* app)
{
    if (!app)
        app = pApp;
    if (!app)
        return;
    if (TAnyGameClient* client = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1")))
        RegisterLocks(client);
}

void TSASModule::RegisterLocks(TAnyGameClient* client)
{
    TLocks& machine = client->Lock;
    machine.RegisterLockGroup(4, "SAS Locks", LOCK_GROUP_SAS, TLocks::LRB_REPLACE);
    TLocks* sas = machine.LockGroup(4);
    if (!sas)
        return;
    sas->RegisterLock(1, LOCK_ONLINE_SYSTEM, TLocks::LRB_REPLACE, "Online system lock", 302,
                      "Online system requested a lock.");
    sas->RegisterLock(2, LOCK_TRANSACTION_PENDING, TLocks::LRB_REPLACE, "Online system transaction pending", 341,
                      "Online system is in the process of validating a transaction");
    sas->RegisterLock(3, LOCK_ONLINE_DOWN, TLocks::LRB_REPLACE, "Online system down", 338,
                      "Could not establish communication with online system");
    sas->RegisterLock(4, LOCK_ENHANCED_VALIDATION, TLocks::LRB_REPLACE, "Enhanced validation lock", 340,
                      "Enhanced validation not configured.");
    sas->SetLockIDCallback(LOCK_ONLINE_DOWN, [this] { return CheckOnlineSystemOK(); });
    sas->SetLockIDCallback(LOCK_ENHANCED_VALIDATION, [this] { return CheckEnhancedValidationOK(); });
}

int TSASModule::Load(void* /*initData*/)
{
    return 0;
}

int TSASModule::Poll()
{
    const bool up = mLinkUp.load();
    if (up == mAnnouncedUp)
        return 0;
    mAnnouncedUp = up;
    tavik_sdl2::logman::WriteLog(up ? 0x403 : 0x405, 0, up ? "SAS Link OK!" : "SAS Link Down!");
    if (pApp)
        pApp->GenerateAction(up ? "SAS_LinkUp" : "SAS_LinkDown", nullptr, tavik_sdl2::ACTION_ANY);
    return 0;
}

bool TSASModule::CheckEnhancedValidationOK() const
{
    return !mSecureValidation.load() || mValidationConfigured.load();
}

bool TSASModule::CheckOnlineSystemOK() const
{
    if (mLinkUp.load())
        return true;
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (!app)
        return true;
    tavik_sdl2::TAppParam* param =
        app->GetParam("LOCK_IF_ONLINE_COMMUNICATION_ERROR", PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    return !(param && !param->IsNull() && param->AsInteger(0) != 0);
}
