/*
 * Runs a stand-alone gaming station on top of TDBApplication: it loads the backup file, registers
 * the tilt lock, locks on loss of the online link and carries out commands from the database.
 * OnDBCommand offers a command to the base class first and then picks a DoCommand method by name.
 * These look up the locks, the balance manager or the key module when they run and do nothing
 * without them. A stored pay-in command is recorded in the same transaction as its booking, so
 * reading it twice pays once. Init starts the log flushing, and Destroy ends it before the base
 * class is torn down.
 */
#include "TStandaloneApplication.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "IAttendantPayout.h"
#include "IMechanicalCounters.h"
#include "IOperatorKeys.h"
#include "IPinAuthenticator.h"
#include "TActionAdapters.h"
#include "TAppGuiModule.h"
#include "TAnyGameClient.h"
#include "TAsyncTimedTaskHandler.h"
#include "RollbackTransaction.h"
#include "TLocks.h"
#include "TLogicRest.h"
#include "TStandaloneBalanceManager.h"

using namespace tavik_sdl2;

const char* const TStandaloneApplication::BACKUP_FILE_PATH = "/var/RZP/backup.chk";
const char* const TStandaloneApplication::DISK_SYNC_TASK_NAME = "async task: disk sync";

namespace {

constexpr uint32_t kRestingLogicIntervalMs = 1000;

const uint32_t kDiskSyncIntervalMs = 5000;

// Keys whose stored change is announced with "DBParameterChanged".
const char* const kAnnouncedKeys[] = {
    "VIRTUAL_CREDIT_COEFF_1", "VIRTUAL_CREDIT_COEFF_2", "VIRTUAL_CREDIT_COEFF_3", "TICKET_VALIDATION_TYPE",
    "TICKET_VALIDATION", "TICKET_TYPE", "TICKET_REDEMPTION", "TICKET_PROMO_REDEMPTION", "TICKET_PROMO_PRINT",
    "TICKET_PRINT_HANDPAY_RECEIPT", "TICKET_PORT", "TICKET_OUT_LIMIT", "TICKET_IN_LIMIT", "TICKET_LOCATION",
    "TICKET_EXPIRATION", "TICKET_ADDRESS_1", "TICKET_ADDRESS_2", "SHOW_MAIN_BALANCE_IN_CREDIT", "SEMAPHORE_TYPE",
    "SEMAPHORE_MODE", "SAS_TIME_CONTROL", "SAS_CASHOUT_PRIORITY", "RESTRICTED_TICKET_TXT", "PAY_OUT_ALARM",
    "PAY_IN_ALARM", "PAYOUT_FORCE_HANDPAY_TRESHOLD_CENTS", "PAYOUT_BUTTON_DISABLED", "ONLINE_SYSTEM_TYPE",
    "ONLINE_SYSTEM_PORT", "ONLINE_SYSTEM_ADDRESS", "MCNT_DIVISOR", "MCNT_CENTRAL_ENABLE", "MAX_WIN_LIMIT",
    "MAX_CREDITS", "MAX_BET_CENTS", "MACHINE_LOCATION", "MACHINE_OWNER", "LOCK_IF_SMALL_DOOR_OPEN",
    "LOCK_IF_ONLINE_COMMUNICATION_ERROR", "LOCK_IF_MECHANICAL_COUNTERS_ERROR", "LOCK_IF_LOGIC_DOOR_OPEN",
    "LOCK_IF_DEPOSIT_BOX_DOOR_OPEN", "LOCK_IF_BIG_DOOR_OPEN", "JURISDICTION", "JACKPOT_ENABLE", "JACKPOT_DB_SRV",
    "JACKPOT_CONTROLLER", "JACKPOT_AUTO_RESET", "IOBOARD_TYPE", "IOBOARD_PORT", "RZPV6_SEMAPHORE_MAX_PWM",
    "RZPV6_ILLUMINATION_MAX_PWM", "RZPV6_BUTTON_LIGHTS_MAX_PWM", "GAMES_ORDER", "DO_INTEGRITY_CHECK",
    "DENOMINATION_MODE", "DEMO", "CLOSE_ADMIN_MENU_ON_KEY_OUT", "BILL_CURRENCY", "BILL_CURRENCY_TO_CREDIT",
    "BILL_CREDIT_TO_CURRENCY", "BILL_ACC_TYPE", "BILL_ACC_PORT", "BILL_ACCEPT_TICKETS", "BILL_ACCEPT_BANKNOTES",
    "BILL_1_VALUE", "BILL_2_VALUE", "BILL_3_VALUE", "BILL_4_VALUE", "BILL_5_VALUE", "BILL_6_VALUE",
    "BILL_7_VALUE", "BILL_8_VALUE", "BILL_9_VALUE", "BILL_10_VALUE", "BILL_11_VALUE", "BILL_12_VALUE",
    "BILL_13_VALUE", "BILL_14_VALUE", "ATTENDANT_MAX_PAYIN", "ALLOW_PAYIN_BY_ATTENDANT", "ALLOW_PARTIAL_PAYOUT",
    "ALLOW_INDIVISIBLE_DENOMINATIONS", "ALLOW_DENOMINATION_SELECT_WHILE_PLAYING", "AFT_SUPPORTED",
    "AFT_RESTRICTED_ENABLED", "AFT_NONRESTRICTED_ENABLED", "AFT_MAX_PAY_OUT", "AFT_IN_LIMIT",
    "AFT_INHOUSE_ENABLED", "AFT_BONUS_ENABLED", "AFT_ASSET_NUMBER", "ADMIN_KEY_TYPE", "ADMIN_KEY_PORT",
};

// Init uses this key twice, to create the parameter and to tie the reboot to it, and both must
// name the same key.
const char* const kJurisdiction = "JURISDICTION";
const char* const kLockOnOnlineError = "LOCK_IF_ONLINE_COMMUNICATION_ERROR";

// Commands that move money or hand out operator rights.
const char* const kOperatorCommands[] = {
    "PAYIN", "PAYOUT", "HANDPAY_CONFIRM", "HANDPAY_CANCEL", "UNLOCK", "OPEN_MENU_WITH_PIN", "REFRESH_KEYS",
};

} // namespace

TStandaloneApplication::TStandaloneApplication()
{
    // The assignment replaces the whole set, so entries put there earlier do not survive.
    TParamMan::ParametersThatTriggerAction =
        std::set<std::string>(std::begin(kAnnouncedKeys), std::end(kAnnouncedKeys));
    // A missing or malformed file gives a null value and no error, so the station still starts,
    // with an empty backup.
    mBackupFile = ReadBackupFile(BACKUP_FILE_PATH);
    IntegrityBackup = mBackupFile;
    // A station with nothing changing steps its logic with its due tasks (at
    // least once a second); input, queued actions and calls still wake it
    // at once.
    SetRestingLogicInterval(kRestingLogicIntervalMs);
}

TStandaloneApplication::~TStandaloneApplication()
{
    // Both threads of work end here while the members they use are still alive. After this body
    // the derived part is gone, and a late callback would run on a half-destroyed object.
    // StopDiskSync does nothing if Destroy has already run.
    StopDrawThread();
    StopDiskSync();
    SetRestingLogicInterval(0);
}

Json::Value TStandaloneApplication::ReadBackupFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.is_open())
        return Json::Value();
    Json::CharReaderBuilder builder;
    // Keeps the file's comments attached to the parsed values, so writing the content out again
    // can preserve them.
    builder["collectComments"] = true;
    Json::Value content;
    std::string errors;
    if (!Json::parseFromStream(builder, file, &content, &errors))
        return Json::Value();
    return content;
}

int TStandaloneApplication::Init()
{
    GetOrSetParam(kJurisdiction, "NONE", "Jurisdiction",
                  "Jurisdiction name for configuration restriction (NONE, DEFAULT, PANAMA,..)",
                  PARAM_READ_GLOBAL_WRITE_GLOBAL);
    RebootOnParam(kJurisdiction);

    // The client must exist by now: without it RegisterTilt returns quietly and there is no tilt
    // lock.
    RegisterTilt();

    // The two handlers are a pair: the first sets the lock for the lost link and the second clears
    // it. They are registered as endless because the link can drop and return many times.
    AddActionListener("SAS_LinkDown",
                      new TahMember<TStandaloneApplication, void>(this, &TStandaloneApplication::OnSASLinkDown,
                                                                  TActionHandler::ahtExecuteEndless),
                      ACTION_NORMAL);
    AddActionListener("SAS_LinkUp",
                      new TahMember<TStandaloneApplication, void>(this, &TStandaloneApplication::OnSASLinkUp,
                                                                  TActionHandler::ahtExecuteEndless),
                      ACTION_NORMAL);

    // The check keeps a second Init from starting another task and losing the pointer to the
    // first.
    if (pDiskSyncTask == nullptr)
        pDiskSyncTask = new TAsyncTimedTaskHandler([this]() { DiskSync(); }, kDiskSyncIntervalMs,
                                                   TTimedTaskHandler::ENDLESS, DISK_SYNC_TASK_NAME, true, false);

    // Once, with the modules loaded and before anyone can open the menu
    // that shows the verdict; a mismatch only reports, it does not lock.
    CheckIntegrityCheckOK();
    return 0;
}

void TStandaloneApplication::Destroy()
{
    // The task calls into this object: it ends before anything is torn down.
    StopDiskSync();
    TDBApplication::Destroy();
}

void TStandaloneApplication::StopDiskSync()
{
    // Destroy and the destructor both come here, so the pointer is cleared at the end and the
    // second call finds nothing to do.
    if (pDiskSyncTask == nullptr)
        return;
    pDiskSyncTask->free();
    delete pDiskSyncTask;
    pDiskSyncTask = nullptr;
}

void TStandaloneApplication::DiskSync()
{
    // The station's own log, not every file system of the machine: the
    // database keeps its own durability, and a file the station replaces
    // (a setting's file, a status) is flushed where it is written.
    SyncLogFile();
}

// Gives null while there is no client. The pointer leads into the client object, so fetch it anew
// for each use and do not keep it beyond the client's life.
TLocks* TStandaloneApplication::Locks() const
{
    TAnyGameClient* client = Client();
    return client != nullptr ? &client->Lock : nullptr;
}

// dynamic_cast turns a null module and one without this interface into the same null, so callers
// have a single check to make.
IOperatorKeys* TStandaloneApplication::AdminKeys() const
{
    return dynamic_cast<IOperatorKeys*>(GetModuleByName("AdminKeySystem1"));
}

// The same module is asked here for another interface, and a module may offer one without the
// other, so a result from AdminKeys says nothing about this one.
IAttendantPayout* TStandaloneApplication::Attendant() const
{
    return dynamic_cast<IAttendantPayout*>(GetModuleByName("AdminKeySystem1"));
}

void TStandaloneApplication::RegisterTilt()
{
    TLocks* locks = Locks();
    if (locks == nullptr)
        return;
    locks->RegisterLockGroup(TILT_GROUP_LEVEL, "Tilt group", LOCK_ID_TILT_GROUP, TLocks::LRB_REPLACE,
                             "OnGroupTiltLock", nullptr);
    // The group has to be registered before this, because the tilt lock is then placed inside the
    // group that is returned here.
    TLocks* group = locks->LockGroupID(LOCK_ID_TILT_GROUP);
    if (group == nullptr)
        return;
    group->RegisterLock(1, LOCK_ID_TILT, TLocks::LRB_REPLACE, "TILT lock!!!", TILT_MESSAGE_ID,
                        "Gaming machine is in TILT.", "OnClientTiltLock", nullptr);
    // Nothing releases the tilt while the program runs.
    locks->SetLockIDCallback(LOCK_ID_TILT, [] { return false; });
}

void TStandaloneApplication::OnRebootRequired()
{
    // The request ends in a lock; nothing in this method restarts the station.
    if (TLocks* locks = Locks())
        locks->LockID(LOCK_ID_RESTART_REQUIRED);
}

void TStandaloneApplication::OnSASLinkDown()
{
    // The setting is read at each loss of the link, so a change counts from the next loss on. It
    // is created with 0, with which a lost link does not lock the station.
    TAppParam* lockOnError = GetOrSetParam(kLockOnOnlineError, "0", "Lock If Online Communication Down",
                                           "Should the station be locked if communication with the online "
                                           "system is lost. 1-YES, 0-NO",
                                           PARAM_READ_GLOBAL_WRITE_GLOBAL);
    if (lockOnError->AsInteger(0) == 0)
        return;
    if (TLocks* locks = Locks())
        locks->LockID(LOCK_ID_ONLINE_SYSTEM_DOWN);
}

void TStandaloneApplication::OnSASLinkUp()
{
    // The setting is not consulted here: if it was switched off while the link was down, asking it
    // would leave the lock on for good.
    if (TLocks* locks = Locks())
        locks->UnlockID(LOCK_ID_ONLINE_SYSTEM_DOWN);
}

bool TStandaloneApplication::NeedsOperatorSender(const std::string& commandName) const
{
    // The names are compared exactly, including case, so a new command that pays or grants rights
    // has to be added to the list in the same spelling that OnDBCommand uses.
    for (const char* name : kOperatorCommands)
        if (commandName == name)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Database commands

bool TStandaloneApplication::OnDBCommand(const DBCommand& command, const std::string& callerID)
{
    // True means the command was taken, even if it was refused or had no effect; false leaves it
    // unhandled. A name that the base class handles never reaches the branches below.
    if (TDBApplication::OnDBCommand(command, callerID))
        return true;
    const std::string& name = command.Command;
    if (name == "PAYIN") {
        if (!command.HasIntParam() || !command.HasString1Param()) {
            logman::WriteLog(5, 0, "Could not perform payin command due to missing parameters!");
            return true;
        }
        // A text that does not begin with a number throws: the dispatcher
        // logs the command and nothing is paid in.
        const int monConvID = std::stoi(command.GetString1Param());
        // The text carries the id and the integer the amount in cents: "3" with 2500 pays in 25.00
        // under id 3.
        DoCommandPayin(monConvID, command.GetIntParam(), command.ID);
        return true;
    }
    if (name == "PAYOUT") {
        DoCommandPayout();
        return true;
    }
    if (name == "HANDPAY_CONFIRM" || name == "HANDPAY_CANCEL") {
        DoCommandHandpayReset(name == "HANDPAY_CONFIRM");
        return true;
    }
    if (name == "LOCK") {
        if (TLocks* locks = Locks())
            locks->LockID(LOCK_ID_OUT_OF_ORDER);
        return true;
    }
    // Both spellings are accepted, so a sender using either one gets the same lock.
    if (name == "REQUEST_RESART" || name == "REQUEST_RESTART") {
        if (TLocks* locks = Locks())
            locks->LockID(LOCK_ID_RESTART_REQUIRED);
        return true;
    }
    if (name == "UNLOCK") {
        DoCommandUnlock();
        return true;
    }
    if (name == "OPEN_MENU_WITH_PIN") {
        DoCommandOpenMenuWithPin(command);
        return true;
    }
    if (name == "RESET_MECHANICAL_CTG") {
        DoCommandResetMechanicalCounters();
        return true;
    }
    // Unlike the branches above, this one can return false: without a key module the command
    // counts as not handled.
    if (name == "REFRESH_KEYS")
        return DoCommandRefreshKeys();
    return false;
}

void TStandaloneApplication::DoCommandUnlock()
{
    TLocks* locks = Locks();
    if (locks == nullptr)
        return;
    // LOCK_ID_OUT_OF_ORDER is the lock that the LOCK command sets. Tilt and restart-required are
    // not in this list, so the command does not ask for their release.
    for (int32_t id : {LOCK_ID_USER, LOCK_ID_GENERAL, LOCK_ID_ONLINE_SYSTEM, LOCK_ID_OUT_OF_ORDER})
        locks->UnlockID(id);
}

void TStandaloneApplication::DoCommandResetMechanicalCounters()
{
    auto* counters = dynamic_cast<IMechanicalCounters*>(GetModuleByName("SystemDevices1"));
    if (counters == nullptr)
        return;
    for (int counter = 0; counter < IMechanicalCounters::MECHANICAL_COUNTERS; ++counter)
        counters->ClearMechanicalCounter(counter);
}

void TStandaloneApplication::DoCommandOpenMenuWithPin(const DBCommand& command)
{
    // One module is used through two interfaces, one to compare rights and one to log in. Whatever
    // is missing ends the command silently, while the two refusals below are logged. The login
    // comes last because it is the only step that grants anything.
    auto* keys = dynamic_cast<IPinAuthenticator*>(GetModuleByName("AdminKeySystem1"));
    IOperatorKeys* cards = AdminKeys();
    if (GUI() == nullptr || keys == nullptr || cards == nullptr || !command.HasString1Param() ||
        !command.HasString2Param())
        return;
    // As a command file's PIN login: an operator at the station, whose key
    // holds every right of the PIN's key. A text in the queue must not hand
    // out rights of its own.
    const std::string& pin = command.GetString1Param();
    if (!cards->IsKeyAuthenticatedAtTheMoment(false)) {
        logman::WriteLog(4, 0, "Command 'OPEN_MENU_WITH_PIN' refused: no operator key in the station.");
        return;
    }
    // The rights behind the PIN are looked up without logging in. If the PIN's key holds rights A
    // and B and the key in the station only A, the command is refused.
    if (!cards->KeyInHoldsAll(cards->RightsOfCode(pin))) {
        logman::WriteLog(4, 0,
                         "Command 'OPEN_MENU_WITH_PIN' refused: the operator key in does not hold the right for it.");
        return;
    }
    keys->AuthenticateWithKeyPin(pin);
}

bool TStandaloneApplication::DoCommandRefreshKeys()
{
    IOperatorKeys* keys = AdminKeys();
    if (keys == nullptr)
        return false;
    // The stored keys are read first, in one request, and only then take the
    // place of the cached ones: deleting first would leave the station with
    // no key programmed, and with no key programmed a key may get rights.
    std::vector<std::string> names;
    // Each slot gives four names, KEY_1_CODE, KEY_1_RIGHTS, KEY_1_DESC and KEY_1_COUNTER_ID for
    // the first. The values are read in the same order, so index i ties a name to its value
    // further down.
    for (int n = 1; n <= IOperatorKeys::KEY_SLOTS; ++n)
        for (const char* ending : {"_CODE", "_RIGHTS", "_DESC", "_COUNTER_ID"})
            names.push_back("KEY_" + std::to_string(n) + ending);
    const std::string global = GetGlobalDomain();
    std::vector<Parameter> stored;
    TDBManager* manager = DBManager();
    const bool read = manager != nullptr && manager->Connected() &&
                      manager->ExecuteSync(
                          [&](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
                              // Emptied inside the request, so running it again does not append a
                              // second set of values.
                              stored.clear();
                              for (const std::string& name : names)
                                  stored.push_back(server->_GetParamForIP(global, name, 0));
                          },
                          0, false, true, false);
    // The size counts as well, because the loop below indexes the values by the position of the
    // names. On failure the cached keys stay in use, and the command is still reported as handled.
    if (!read || stored.size() != names.size()) {
        logman::WriteLog(4, 0, "Operator keys not refreshed: the stored keys could not be read");
        return true;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const Parameter& value = stored[i];
        // Only a value stored in the global domain itself is taken over. One that was found under
        // another domain is treated like a deleted one.
        if (!value.IsNull() && value.GetRawDomain() == global) {
            SetExactParam(global, names[i], value.AsString(), true);
            continue;
        }
        // Deleted meanwhile: the cached copy goes too.
        TAppParam* cached = GetExactParamFromCache(global, names[i], PARAM_GLOBAL, false);
        // The empty text is written only over a cached value, so slots that were never programmed
        // stay untouched.
        if (cached != pVoidParam && !cached->IsNull())
            SetExactParam(global, names[i], "", true);
    }
    // Loading waits until all slots are updated; earlier, it could pair a key's new code with its
    // old rights.
    keys->LoadKeys();
    return true;
}

TStandaloneBalanceManager* TStandaloneApplication::Balance() const
{
    TAnyGameClient* client = Client();
    // Null has two causes: there is no client, or its balance manager is of another kind.
    return client != nullptr ? dynamic_cast<TStandaloneBalanceManager*>(client->BalanceManager()) : nullptr;
}

void TStandaloneApplication::DoCommandPayin(int monConvID, int64_t cents, int64_t commandID)
{
    TStandaloneBalanceManager* balance = Balance();
    TDBManager* manager = DBManager();
    const std::string station = ClientID();
    // Whatever becomes of it, the command is done with once it ran: a pay-in
    // that failed must not come back at the next start.
    auto markDone = [&]() {
        // A negative ID is not marked, and the pay-in below treats such a command as one without a
        // record.
        if (manager != nullptr && commandID >= 0)
            manager->ExecuteSync([&](TGameDBSrv* server, IBPP::Statement&,
                                     IBPP::Transaction&) { MarkCommandDone(server, commandID, station); },
                                 0, false, true, false);
    };
    // An amount of zero or less is dropped here, before any booking, and the command is marked so
    // that it is not tried again.
    if (balance == nullptr || cents <= 0) {
        markDone();
        return;
    }
    const double money = static_cast<double>(cents) / 100.0;
    int64_t credits = 0;
    // With no database or no ID there is no record to guard against a repeat, so the booking runs
    // directly, and only a result of 0 is announced.
    if (manager == nullptr || commandID < 0) {
        if (balance->PayIN(monConvID, money, 1, &credits, false) == 0)
            GenerateAction("OnAttendantPayin", reinterpret_cast<void*>(static_cast<intptr_t>(credits)), ACTION_ANY);
        return;
    }

    // The command is recorded in the booking's own transaction: a command
    // read twice (again after a reconnect, or after a restart between the
    // fetch and the booking) finds the record and books nothing.
    enum { BOOKED = 0, BOOKED_BEFORE = 1, FAILED = -1 };
    const int outcome = manager->ExecuteSync<int>(
        [&](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) -> int {
            // The record is written before the money is booked. A result of 0 means that it was
            // there already, so a second reading of the command stops before PayIN; a negative one
            // rolls back, and a positive one goes on to the booking.
            const int marked = MarkCommandDone(server, commandID, station);
            if (marked == 0)
                return BOOKED_BEFORE;
            if (marked < 0)
                throw RollbackTransaction("pay-in command not recorded");
            credits = 0;
            // Runs in this request's transaction; a refusal takes the record
            // back with it.
            if (balance->PayIN(monConvID, money, 1, &credits, false) != 0)
                throw RollbackTransaction("pay-in refused");
            return BOOKED;
        },
        FAILED, 0, false, true, false);
    if (outcome == BOOKED_BEFORE) {
        logman::WriteLog(4, 0, "Pay-in command %lld was booked before; not booked again",
                         static_cast<long long>(commandID));
        return;
    }
    // FAILED covers a refused booking as well as a request that could not run. The rollback
    // removed the record too, so the command is marked again in a transaction of its own.
    if (outcome != BOOKED) {
        markDone();
        return;
    }
    // Raised after the request has returned, so listeners hear only of money that was booked. The
    // pointer carries the credits as its value: 2500 credits travel as the address 2500, so a
    // listener must cast it back and never dereference or free it.
    GenerateAction("OnAttendantPayin", reinterpret_cast<void*>(static_cast<intptr_t>(credits)), ACTION_ANY);
}

void TStandaloneApplication::DoCommandPayout()
{
    TStandaloneBalanceManager* balance = Balance();
    // A result of 0 means that the handpay was started. It is then confirmed at once, along the
    // same path as HANDPAY_CONFIRM, so PAYOUT needs no second command.
    if (balance != nullptr && balance->StartHandpayPayout() == 0)
        DoCommandHandpayReset(true);
}

void TStandaloneApplication::DoCommandHandpayReset(bool confirm)
{
    IAttendantPayout* attendant = Attendant();
    // A confirm or cancel is passed on only while the module reports a handpay in place of a
    // payout; at other times it is ignored, so a stray or repeated command has no effect.
    if (attendant == nullptr || !attendant->isHandpayInsteadOfPayout())
        return;
    if (confirm)
        attendant->PayoutCommit();
    else
        attendant->PayoutCancel();
}
