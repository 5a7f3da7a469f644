#include "TDBApplication.h"

#include <cstdlib>
#include <exception>

#include "TActionAdapters.h"
#include "TTaskAdapters.h"

using namespace tavik_sdl2;

namespace {

const int64_t kDefaultLanguage = 11;
// Read mode 15: the cache, then the own id, its group and the global scope.
const int kAnyDomainReadMode = PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE;

const char* const kPowerStateName = "POWER_STATE";
const char* const kPowerOn = "POWER_ON";
const char* const kAppQuit = "APP_QUIT";
const char* const kAccessModeName = "DB_ACCESS_MODE";
const char* const kAccessModeCaption = "DB Access Mode";
const char* const kAccessModeDescription =
    "Acess to db, 0-sync(slow,reliable), 1-async when power ok(fast,semi-reliable), 2-async allways(fast, "
    "not-reliable)";

// The text of a log line after the time stamp and the start of its level tag.
const size_t kLogPrefixLength = 26;

// What a store asks the database to keep: the value, and the caption and
// description only where they changed.
struct StoreRequest {
    std::string clientAddress;
    std::string name;
    std::string value;
    std::string caption;
    std::string description;
};

StoreRequest DescribeStore(const TAppParam& parameter)
{
    StoreRequest request;
    const int changes = parameter.Changes();
    request.clientAddress = TAppParam::GetAddressOf(parameter.GetPreferedSaveLocation(), parameter.GetRawDomain());
    request.name = parameter.Name();
    request.value = parameter.Value();
    if (changes & ParamChangeListener::CAPTION)
        request.caption = parameter.Caption();
    if (changes & ParamChangeListener::DESCRIPTION)
        request.description = parameter.Description();
    return request;
}

bool IsQuiet(const TAppParam& parameter, int saveMode)
{
    switch (saveMode & 3) {
    case TAppParam::LOG_CHANGE:
        return false;
    case TAppParam::DONT_LOG_CHANGE:
        return true;
    default:
        return parameter.QuietSave;
    }
}

void LogFailedSave(const std::string& name, const char* reason)
{
    logman::WriteLog(4, 0, "Could not save parameter %s: %s", name.c_str(), reason);
}

} // namespace

TDBApplication::TDBApplication()
{
    AddActionListener("PowerUP",
                      new TahMember<TDBApplication, void>(this, &TDBApplication::OnPowerUp,
                                                          TActionHandler::ahtExecuteOnce),
                      ACTION_NORMAL);
    AddTimedTask(new TtthLambda([this]() { QueueEventTrigger(); }, 1000, TTimedTaskHandler::ENDLESS,
                                "Trigger DB events task"),
                 TASK_NORMAL);
}

TDBApplication::~TDBApplication()
{
    StopDrawThread();
}

bool TDBApplication::DatabaseReachable() const
{
    TDBManager* manager = pDBMngr.load();
    return manager != nullptr && manager->Connected();
}

void TDBApplication::QueueEventTrigger()
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr || mEventTriggerPending.exchange(true))
        return;
    // No transaction: most seconds nothing fired, and a fired event queues
    // its fetch as a request of its own.
    manager->ExecuteAsync<TGameDBSrv, void>(
        [this](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            server->TriggerEvents();
            if (mSeenConnections != 0 && server->ConnectionCount != mSeenConnections) {
                // Commands queued while the connection was down fired no
                // event here: read them now.
                mSeenConnections = server->ConnectionCount;
                QueueCommandFetch();
            }
        },
        [this](bool) { mEventTriggerPending = false; }, false, false, false);
}

uint64_t TDBApplication::QueueCommandFetch()
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return 0;
    const std::string id = ClientID();
    auto fetched = std::make_shared<FetchedCommands>();
    // Handed over only after the commit: a fetch that is rolled back and run
    // again must not have its commands executed twice.
    return manager->ExecuteAsync<TGameDBSrv, void>(
        [this, id, fetched](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            *fetched = FetchCommands(server, id);
        },
        [this, id, fetched](bool committed) {
            if (committed)
                HandOverCommands(id, *fetched, bPrintCommands);
        },
        false, true, false);
}

void TDBApplication::OnNewCommandEvent(TGameDBSrv* /*db*/, const std::string& /*clientID*/)
{
    QueueCommandFetch();
}

void TDBApplication::SetRegisteredInstance(const TGameDBSrv::Instance& instance)
{
    SetClientID(instance.ID);
    mRegisteredInstance = instance;
}

// ---------------------------------------------------------------------------
// Registration

int TDBApplication::RegisterWithDB(const std::string& type, const std::vector<std::string>& features)
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return -1;

    const std::string mac = GetParam("MACAddress", kAnyDomainReadMode)->AsString();
    const std::string ip = GetParam("realClientIP", kAnyDomainReadMode)->AsString();
    const int port = static_cast<int>(GetParam("ClientPort", kAnyDomainReadMode)->AsInteger(0));
    const int sshPort = static_cast<int>(GetParam("ClientSSHPort", kAnyDomainReadMode)->AsInteger(0));
    const std::string forceID = GetParam("ForceID", PARAM_CACHE)->AsString();
    const int forceIndex = forceID.empty() ? -1 : static_cast<int>(std::strtol(forceID.c_str(), nullptr, 10));

    std::string joinedFeatures;
    for (const std::string& feature : features)
        joinedFeatures += feature + ";";

    TGameDBSrv::Instance registered;
    const int result = manager->ExecuteSync<int>(
        [&](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            std::string description;
            return server->RegisterInstance(type, mac, ip, port, sshPort, "", "", "", joinedFeatures, forceIndex,
                                            registered, description);
        },
        -1, 0, false, true, false);
    // The station keeps its old id unless the registration gave a valid one.
    if (result < 0)
        return result;
    if (!registered.IsValid())
        return -1;
    mRegisteredInstance = registered;

    SetClientID(mRegisteredInstance.ID);
    manager->UpdateConnectionChanges();

    const std::vector<std::string> events = {DBEvent_NewCmd + "_" + ClientID(),
                                             DBEvent_NewCmd + "_" + GetGroupDomain(ClientID()),
                                             DBEvent_NewCmd + "_" + GetGlobalDomain()};
    manager->ExecuteSync(
        [this, events](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            for (const std::string& event : events)
                server->RegisterEvent(event);
            mSeenConnections = server->ConnectionCount;
            server->SetEventListener(
                [this, server](const std::string& name, int count) { OnDBEvent(server, name, count); });
        },
        0, false, false, false);

    const bool ramCleared = manager->ExecuteSync<bool>(
        [](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) { return server->IsMachineRamCleared(); },
        false, 0, false, true, false);
    SetRestriction(RESTRICTION_RAM_CLEAR, !ramCleared);

    TAppParam* powerState = GetOrSetParam(kPowerStateName, kPowerOn, "Power State",
                                          "Current power state of the machine", PARAM_READ_MINE_WRITE_MINE);
    const uint32_t powerListener =
        powerState->AddListener([this](TAppParam* parameter, int flags) { OnPowerStateChanged(parameter, flags); });
    // The registration leaves the instance offline: its state follows the
    // stored power state from now, also a first one that never changes.
    powerState->TriggerListener(powerListener, ParamChangeListener::VALUE);

    mAccessModeParam = GetOrSetParam(kAccessModeName, "0", kAccessModeCaption, kAccessModeDescription,
                                     PARAM_READ_GLOBAL_WRITE_GLOBAL);
    mAccessModeParam->AddListener([this](TAppParam* parameter, int flags) { OnAccessModeChanged(parameter, flags); });
    mAccessModeParam->TriggerListener(0, ParamChangeListener::VALUE);
    return result;
}

void TDBApplication::OnPowerStateChanged(TAppParam* parameter, int flags)
{
    TDBManager* manager = pDBMngr.load();
    if (!(flags & ParamChangeListener::VALUE) || manager == nullptr)
        return;
    const std::string id = ClientID();
    const std::string instanceType = mRegisteredInstance.Type;
    const std::string instanceNumber = std::to_string(mRegisteredInstance.Number);
    const std::string status = parameter->Value() == kPowerOn ? "ONLINE" : "OFFLINE";
    manager->ExecuteSync<int>(
        [=](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            std::string description;
            return server->UpdateInstanceStatus(id, instanceType, instanceNumber, status, description);
        },
        -4, 0, false, true, false);
}

void TDBApplication::OnAccessModeChanged(TAppParam* parameter, int flags)
{
    TDBManager* manager = pDBMngr.load();
    if (!(flags & ParamChangeListener::VALUE) || manager == nullptr)
        return;
    // Mode 0 writes every page through at once; 1 and 2 leave it to the
    // operating system.
    const bool forced = parameter->AsInteger(0) == 0;
    manager->ExecuteSync([forced](TGameDBSrv* server, IBPP::Statement&,
                                  IBPP::Transaction&) { server->EnableForcedWrites(forced); },
                         0, false, false, false);
}

// ---------------------------------------------------------------------------
// Parameter backend

Parameter TDBApplication::OnRequestValue(const std::string& domain, const std::string& name)
{
    if (!DatabaseReachable())
        return Parameter();
    return pDBMngr.load()->GetSpecificParam(domain, name);
}

Parameter TDBApplication::OnRequestValueAgain(const std::string& domain, const std::string& name)
{
    if (!DatabaseReachable())
        return Parameter();
    return pDBMngr.load()->GetSpecificParamAgain(domain, name);
}

void TDBApplication::OnStoreValue(TAppParam& parameter, int saveMode)
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return;
    if (!manager->Connected()) {
        // A caller that waits for the store must not take the value as
        // stored (a setup page said "PARAMETERS SAVED!" with the database
        // down, and the change was never stored).
        if (saveMode & TAppParam::SYNC)
            throw "Database connection is down!";
        return;
    }

    const bool logChange = !IsQuiet(parameter, saveMode);
    TAppParam* target = &parameter;
    // What to store is taken now, under the parameter's lock: Save clears the
    // change flags as soon as this returns, long before a queued store runs.
    StoreRequest request;
    {
        ScopedLock lock(target);
        request = DescribeStore(parameter);
    }
    // The result is applied only when the database kept the value: a store
    // that failed leaves value, restrictions and limits as they were.
    auto store = [this, target, logChange, request](TGameDBSrv* server, IBPP::Statement&,
                                                     IBPP::Transaction&) -> bool {
        ScopedLock lock(target);
        SetParamResult result;
        if (!server->StoreParam(request.clientAddress, ParamClientID(), request.name, request.value,
                                request.caption, request.description, kDefaultLanguage, logChange, result))
            return false;
        target->BeginEdit();
        // Limits first: the stored value must pass the limits it came with.
        target->SetLimits(result.Limits);
        target->SetRestrictions(result.Restrictions);
        // A value set after the request was taken (a queued store) is newer
        // than this answer: it stays, modified, for a store of its own.
        if (target->Value() == request.value)
            target->SetValue(result.Value);
        target->EndEdit();
        return true;
    };

    if ((saveMode & TAppParam::SYNC) || manager->IsInDBThread()) {
        if (!manager->ExecuteSync<bool>(store, false, 0, false, true, false))
            throw "Parameter store failed!";
        return;
    }
    const std::string name = parameter.Name();
    manager->ExecuteAsync(
        [store, name](TGameDBSrv* server, IBPP::Statement& statement, IBPP::Transaction& transaction) {
            if (!store(server, statement, transaction))
                LogFailedSave(name, "store failed");
        },
        true, true, false);
}

void TDBApplication::OnStoreValues(const std::list<TAppParam*>& parameters)
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr || !manager->Connected()) {
        TLogManager::WriteLog(0, 0, "WARNING:: Will skip param save because DB connection is down!");
        return;
    }
    if (parameters.empty())
        return;
    // On the database thread each Save stores at once, inside this request:
    // the whole list is one transaction.
    manager->ExecuteAsync(
        [this, parameters](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            for (TAppParam* parameter : parameters) {
                // Deleted since it was queued (a key deleted right after it
                // was programmed): nothing is left to store.
                if (!LockIfCached(parameter))
                    continue;
                struct Unlock {
                    TAppParam* held;
                    ~Unlock() { held->Unlock(); }
                } unlock{parameter};
                try {
                    parameter->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
                } catch (const IBPP::SQLException& e) {
                    // A lock conflict or lost connection: the manager runs the
                    // whole batch again.
                    if (TGameDBSrv::MustRetryRequest(e))
                        throw;
                    LogFailedSave(parameter->Name(), e.what());
                } catch (const char* text) {
                    LogFailedSave(parameter->Name(), text);
                } catch (const std::exception& e) {
                    LogFailedSave(parameter->Name(), e.what());
                } catch (...) {
                    // Anything escaping would roll back the stores of the others.
                    LogFailedSave(parameter->Name(), "unknown error");
                }
            }
        },
        true, true, false);
}

void TDBApplication::OnDeleteValue(const TAppParam& parameter)
{
    if (!DatabaseReachable())
        return;
    pDBMngr.load()->DeleteSpecificParam(parameter.GetRawDomain(), parameter.Name());
}

// ---------------------------------------------------------------------------
// Log

void TDBApplication::OnWriteLog(const std::shared_ptr<TLogEntry>& entry, int /*LinesToGo*/)
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr || !entry)
        return;
    const uint8_t level = static_cast<uint8_t>(entry->LogType & 0xFF);
    if (level == 0 || level == 8)
        return;
    const TLogEntry copy = *entry;
    manager->ExecuteAsync(
        [this, copy](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            const std::string text =
                copy.Message.size() > kLogPrefixLength ? copy.Message.substr(kLogPrefixLength) : std::string();
            // The id at the time the row is written: rows queued before the
            // registration carry the registered id.
            server->WriteLog(ParamClientID(), copy.GameId, copy.LogType, text);
        },
        true, true, false);
}

// ---------------------------------------------------------------------------
// Commands and power

bool TDBApplication::OnDBCommand(const DBCommand& command, const std::string& /*callerID*/)
{
    const std::string& name = command.Command;
    // Another program changed the setting: it is read anew.
    if (name == "REFRESH_PARAMETER" || name == "NEW_PARAMETER")
        DropParamSnapshot();
    if (name == "REFRESH_PARAMETER") {
        TAppParam* parameter = GetExactParamFromCache(command.To, command.GetString1Param(), PARAM_MINE, false);
        if (parameter != nullptr && parameter != pVoidParam && !parameter->IsNull())
            parameter->Update();
        return true;
    }
    if (name == "NEW_PARAMETER") {
        GetExactParam(command.To, command.GetString1Param(), kAnyDomainReadMode);
        return false;
    }
    if (name == "RESTART") {
        EndOnCommand(RESTART);
        return true;
    }
    if (name == "SHUTDOWN") {
        EndOnCommand(SHUTDOWN);
        return true;
    }
    if (name == "START_TOUCHCALIBRATION") {
        GenerateAction("StartTouchCalibration", nullptr, ACTION_ANY);
        return true;
    }
    if (name == "ENABLE_FORCED_WRITE_DB") {
        SetParam(kAccessModeName, "0", PARAM_GLOBAL, "", "", false);
        return true;
    }
    if (name == "DISABLE_FORCED_WRITE_DB") {
        SetParam(kAccessModeName, "1", PARAM_GLOBAL, "", "", false);
        return true;
    }
    return false;
}

void TDBApplication::EndOnCommand(ETerminateType type)
{
    MarkPowerStateQuit();
    GenerateAction("ShutDown", nullptr, ACTION_ANY);
    terminate(type, false);
}

void TDBApplication::MarkPowerStateQuit()
{
    TAppParam* powerState = GetParam(kPowerStateName, PARAM_CACHE | PARAM_MINE);
    if (powerState->IsNull() || powerState->Value() != kPowerOn)
        return;
    try {
        powerState->SetValue(kAppQuit);
        powerState->Save(TAppParam::SYNC);
    } catch (const char* text) {
        LogFailedSave(kPowerStateName, text);
    } catch (const std::exception& e) {
        LogFailedSave(kPowerStateName, e.what());
    }
}

void TDBApplication::MarkPowerStateOn()
{
    TAppParam* powerState = GetParam(kPowerStateName, PARAM_CACHE | PARAM_MINE);
    if (powerState == nullptr || powerState->IsNull() || pDBMngr.load() == nullptr)
        return;
    if (!mPowerStateRead) {
        mPowerStateRead = true;
        mPowerStateAtStart = powerState->AsString();
    }
    try {
        powerState->SetValue(kPowerOn);
        powerState->Save(TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC);
    } catch (const char* text) {
        LogFailedSave(kPowerStateName, text);
    } catch (const std::exception& e) {
        LogFailedSave(kPowerStateName, e.what());
    }
}

void TDBApplication::OnPowerUp()
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return;
    const uint64_t fetch = QueueCommandFetch();
    if (fetch != 0)
        manager->WaitForAsyncRequest(fetch, 0);
}

void TDBApplication::OnAppStateChanged(ApplicationState state)
{
    TApplication::OnAppStateChanged(state);
    // A graceful end closes every module, the database manager last, before
    // Destroy runs: the orderly end must be stored while the database is
    // still there, or the next start would report an improper shutdown.
    if (state == APP_SHUTTING_DOWN)
        MarkPowerStateQuit();
    // The run starts: from now on only an orderly end may replace
    // "POWER_ON", so a run that is killed or loses power leaves it behind
    // for the next start to see.
    if (state == APP_STARTUP)
        MarkPowerStateOn();
    if (state != APP_RUNNING)
        return;
    DropParamSnapshot();
    TAppParam* disableKeys = GetOrSetParam("DISABLE_FUNCTION_KEYS", "0", "Disable Funct Keys",
                                           "If 1 => disable F1-F12 keys", PARAM_READ_GLOBAL_WRITE_GLOBAL);
    mDisableFunctionKeys = disableKeys->AsInteger(0) != 0;
}

bool TDBApplication::LoadParamSnapshot()
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return false;
    const std::string ownID = ClientID();
    return manager->ExecuteRead<bool>(
        [ownID](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            return server->LoadParamSnapshot(ownID, kDefaultLanguage);
        },
        false);
}

void TDBApplication::DropParamSnapshot()
{
    TDBManager* manager = pDBMngr.load();
    if (manager == nullptr)
        return;
    // From now each read sees what other writers stored meanwhile.
    manager->ExecuteSync([](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) { server->DropParamSnapshot(); },
                         0, false, false, false);
}

void TDBApplication::OnPowerFailure()
{
    // The listener switches the database to forced writes; the stored mode
    // stays as it was and comes back with OnPowerOK.
    if (mAccessModeParam != nullptr)
        mAccessModeParam->SetValue(0);
    TApplication::OnPowerFailure();
}

void TDBApplication::OnPowerOK()
{
    if (mAccessModeParam != nullptr)
        mAccessModeParam->Reset();
    TApplication::OnPowerOK();
}

void TDBApplication::Destroy()
{
    MarkPowerStateQuit();
    UnregisterAllActionHandlersByRelatedObject(this, true);
    TApplication::Destroy();
    // The framework has unloaded and deleted the manager with the modules.
    pDBMngr = nullptr;
}
