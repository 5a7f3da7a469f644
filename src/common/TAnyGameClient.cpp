/*
 * Runs the base of a game client: Load sets starting values, registers the locks, follows the
 * limit and mode parameters and starts an endless task whose Poll asks the balance manager for the
 * credits. Lock changes come back through the listener methods, which log them and raise
 * application actions. The money conversions rest on one pair, CCoeff credits for MCoeff units of
 * money; display credits use a separate factor. The balance manager may be null, so each use
 * checks it first. Game events sit in a bounded list under their own mutex.
 */
#include "TAnyGameClient.h"

#include <cmath>

#include "TApplication.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"

using tavik_sdl2::pApp;
using tavik_sdl2::logman::WriteLog;

namespace {

// The action's data pointer carries the number itself, not an address, so a handler has to cast it
// back and must not read through it.
void* AsData(int64_t value)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Installs a listener that copies the parameter's integer into the field on
// every replaced value, and applies it once now.
tavik_sdl2::TAppParam* FollowParam(const std::string& key, const char* def, const std::string& caption,
                                   const std::string& description, int mode,
                                   std::function<void(tavik_sdl2::TAppParam*)> apply)
{
    if (!pApp)
        return nullptr;
    tavik_sdl2::TAppParam* param = pApp->GetOrSetParam(key, def, caption, description, mode);
    if (!param)
        return nullptr;
    // The id is kept so that just this new listener is triggered below. Calls without OLD_VALUE
    // are ignored, so the trigger has to pass that flag for the first value to reach apply.
    const uint32_t id = param->AddListener([apply](tavik_sdl2::TAppParam* p, int flags) {
        if (p && (flags & ParamChangeListener::OLD_VALUE))
            apply(p);
    });
    param->TriggerListener(id, ParamChangeListener::OLD_VALUE);
    return param;
}

} // namespace

TAnyGameClient::TAnyGameClient() : Lock("", 0) {}

TAnyGameClient::~TAnyGameClient()
{
    // Lock is a member and outlives this body, so it must let go of its pointer to this object
    // first; the timed task holds the same pointer and has to go too.
    Lock.SetListener(nullptr);
    if (pApp && ptaskModulePoll)
        pApp->RemoveTimedTasksOf(this);
}

int TAnyGameClient::Load(void* /*initData*/)
{
    RestrictedCreditType = 10;
    NonRestrictedCreditType = 12;
    CashableCreditType = 11;
    WinCreditType = CashableCreditType;
    // A 1:1 pair keeps the conversions usable until CCOEFF and MCOEFF are read at the end; with
    // the initial zeros they would return 0.
    MCoeff = CCoeff = 1;
    mlLastGameFinishedBalanceCredits = -1;
    mlLastGameBetValueCredits = 0;
    mlLastGameWinValueCredits = 0;
    ResetAllBets();
    cWonCredit = 0;

    // Level and id are separate numbers: the out-of-order lock has level 14 and id 4. The listener
    // methods receive the level, while the release checks below are set by id.
    Lock.RegisterLock(1, LOCK_ID_USER, TLocks::LRB_REPLACE, "User lock", 336,
                      "This play station was locked by the player. Please call attendant.", nullptr,
                      "onUserLevelUnlocked");
    Lock.RegisterLock(2, LOCK_ID_GENERAL, TLocks::LRB_REPLACE, "General lock", 303,
                      "This play station is locked. Please call attendant.");
    Lock.RegisterLock(14, LOCK_ID_OUT_OF_ORDER, TLocks::LRB_REPLACE, "Out of order lock", 300,
                      "Gaming machine is out of order.", "OnClientOutOfOrderLock");
    Lock.RegisterLock(15, LOCK_ID_UNFINISHED_GAME, TLocks::LRB_REPLACE, "Unfinished game lock", 349,
                      "Gaming machine could not resume unfinished game. Please call attendant.", nullptr,
                      "OnUnfinishedGameUnlock");
    Lock.RegisterLock(20, LOCK_ID_RESTART_REQUIRED, TLocks::LRB_REPLACE, "Restart required lock", 342,
                      "Restart of the gaming machine is required.", "OnRestartRequired");
    Lock.RegisterLock(21, LOCK_ID_GAME_CONFIG_MISSING, TLocks::LRB_REPLACE, "Game config missing lock", 353,
                      "Reset games configs and restart of the gaming machine is required.");
    Lock.SetListener(this);

    Lock.SetLockIDCallback(LOCK_ID_OUT_OF_ORDER, [this] { return CheckOutOfOrderOK(); });
    Lock.SetLockIDCallback(LOCK_ID_UNFINISHED_GAME, [] { return true; });
    Lock.SetLockIDCallback(LOCK_ID_RESTART_REQUIRED, [] { return false; });
    Lock.SetLockIDCallback(LOCK_ID_GAME_CONFIG_MISSING, [] { return false; });

    FollowParam("MAX_CREDITS", "999999999", "Credits Limit",
                "Highest possible credit value, when execeeded, win amounts will request handpay. Use STR value!",
                tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL,
                [this](tavik_sdl2::TAppParam* p) { mMaxCreditsBalance = p->AsInteger(0); });
    FollowParam("MAX_WIN_LIMIT", "0", "Win Limit",
                "Highest possible win value, when execeeded, win amounts will request handpay. Use STR value!",
                tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL,
                [this](tavik_sdl2::TAppParam* p) { mMaxWinLimit = p->AsInteger(0); });
    FollowParam("DEMO", "0", "Demo mode", "Is demo mode enabled", tavik_sdl2::PARAM_READ_NOCACHE_GLOBAL_WRITE_GLOBAL,
                [this](tavik_sdl2::TAppParam* p) {
                    // Stored before the action goes out, so a handler that asks GetModeOfOperation
                    // sees the new mode. FollowParam's first call raises OnDemoMode during Load as
                    // well.
                    mMode = static_cast<EOperationMode>(p->AsInteger(0));
                    if (pApp)
                        pApp->GenerateAction("OnDemoMode", nullptr, tavik_sdl2::ACTION_ANY);
                });

    bCreditStatusPollAllowed = true;
    if (pApp) {
        ptaskModulePoll = pApp->AddTimedTask(
            new tavik_sdl2::TtthMember<TAnyGameClient, int>(this, &TAnyGameClient::Poll, 5000,
                                                            tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                            "TAnyGameClient::Poll, 5000"),
            tavik_sdl2::TASK_NORMAL);

        tavik_sdl2::TAppParam* ccoeff = pApp->GetParam("CCOEFF", PARAM_CACHE);
        tavik_sdl2::TAppParam* mcoeff = pApp->GetParam("MCOEFF", PARAM_CACHE);
        // Both must be there, since one alone would be paired with the 1 set above and give a
        // wrong rate. The setter refuses values below 1, which leaves 1:1 in place.
        if (ccoeff && mcoeff && !ccoeff->IsNull() && !mcoeff->IsNull())
            SetConversionCoefficients(ccoeff->AsInteger(0), mcoeff->AsInteger(0));
    }
    return 0;
}

int TAnyGameClient::Poll()
{
    PollCredits(false);
    return 0;
}

// ---------------------------------------------------------------------------
// Locks

void TAnyGameClient::OnLocked(uint8_t level)
{
    const TLocks::LockInfo info = Lock.LockLevelInfoCopy(level);
    WriteLog(3, static_cast<uint64_t>(GetGameroundID()), "=== CLIENT LOCKED in %s! [Level: %d, ID: %d, Desc.: %s] ===",
             info.LockName ? info.LockName : "", level, info.uniqueIdentifier, info.LockDefaultMessage.c_str());
    // The balance manager hears of the lock before the action is raised; OnLockChanged raises the
    // action without telling it.
    if (TBalanceManager* balance = BalanceManager())
        balance->OnClientLock(level);
    if (pApp)
        pApp->GenerateAction("OnClientLock", AsData(level), tavik_sdl2::ACTION_ANY);
}

void TAnyGameClient::OnLockChanged(uint8_t level, bool)
{
    const TLocks::LockInfo info = Lock.LockLevelInfoCopy(level);
    WriteLog(3, static_cast<uint64_t>(GetGameroundID()),
             "=== CLIENT ADDITIONALLY LOCKED in %s! [Level: %d, ID: %d, Desc.: %s] ===",
             info.LockName ? info.LockName : "", level, info.uniqueIdentifier, info.LockDefaultMessage.c_str());
    // The log names the level that changed, the action carries the highest locked one: with 14
    // held and 2 added, handlers get 14.
    if (pApp)
        pApp->GenerateAction("OnClientLock", AsData(Lock.HighestLockedLevel()), tavik_sdl2::ACTION_ANY);
}

void TAnyGameClient::OnUnlocked()
{
    WriteLog(3, static_cast<uint64_t>(GetGameroundID()), "=== CLIENT UNLOCKED! ===");
    Enable();
    if (pApp)
        pApp->GenerateAction("OnClientUnlock", nullptr, tavik_sdl2::ACTION_ANY);
}

// Only a parameter that exists, is not null and is nonzero holds the lock; in the other cases the
// release is allowed.
bool TAnyGameClient::CheckOutOfOrderOK() const
{
    if (!pApp)
        return true;
    tavik_sdl2::TAppParam* param = pApp->GetParam("OUT_OF_ORDER", PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    return !param || param->IsNull() || param->AsInteger(0) == 0;
}

// ---------------------------------------------------------------------------
// Conversions

void TAnyGameClient::SetConversionCoefficients(int64_t CreditCoefficient, int64_t MoneyCoefficient)
{
    // A zero would divide by zero in every conversion.
    if (CreditCoefficient < 1 || MoneyCoefficient < 1)
        return;
    CCoeff = CreditCoefficient;
    MCoeff = MoneyCoefficient;
}

void TAnyGameClient::GetConversionCoefficients(int64_t& CreditCoefficient, int64_t& MoneyCoefficient) const
{
    CreditCoefficient = CCoeff;
    MoneyCoefficient = MCoeff;
}

double TAnyGameClient::CreditToMoney(int64_t credits) const
{
    if (CCoeff == 0)
        return 0.0;
    return static_cast<double>(credits * MCoeff) / static_cast<double>(CCoeff);
}

int64_t TAnyGameClient::MoneyToCredit(double money) const
{
    // The negated comparison turns away NaN as well as zero and negative amounts.
    if (MCoeff == 0 || !(money > 0.0))
        return 0;
    const double product = static_cast<double>(CCoeff) * money;
    // Truncate toward zero, but take a product that is a whole number up to
    // binary rounding (100 * 0.29 = 28.999999999999996) as that number.
    const double nearest = std::nearbyint(product);
    // The tolerance grows with the product and is at least 1e-9. At CCoeff 100, 0.29 lies about
    // 4e-15 below 29 and counts as 29, while 0.295 gives 29.5 and is cut to 29.
    const double tolerance = 1e-9 * (std::fabs(product) > 1.0 ? std::fabs(product) : 1.0);
    const int64_t whole = std::fabs(product - nearest) <= tolerance ? static_cast<int64_t>(nearest)
                                                                     : static_cast<int64_t>(std::trunc(product));
    const int64_t credits = whole / MCoeff;
    return credits > 0 ? credits : 0;
}

int64_t TAnyGameClient::CreditToMoneyCents(int64_t credits) const
{
    if (CCoeff == 0)
        return 0;
    // Multiplying first means the division loses only a fraction of a cent: 1 credit at CCoeff 3
    // and MCoeff 1 gives 100 / 3 = 33 cents.
    return credits * MCoeff * 100 / CCoeff;
}

int64_t TAnyGameClient::MoneyCentsToCredit(int64_t cents) const
{
    if (MCoeff == 0 || cents <= 0)
        return 0;
    // At CCoeff 100 and MCoeff 1, 29 cents give 2900 / 100 = 29 credits. Integers are exact up to
    // the final truncation, so the tolerance of MoneyToCredit is not needed.
    const int64_t credits = CCoeff * cents / (100 * MCoeff);
    return credits > 0 ? credits : 0;
}

int64_t TAnyGameClient::CreditToVirtualCredit(int64_t credits) const
{
    if (VirtualCreditCoefficient == 0)
        return credits;
    const int64_t quotient = credits / VirtualCreditCoefficient;
    // Division truncates toward zero, so the product exceeds the amount only for a negative amount
    // with a remainder: -25 at factor 10 gives -2, and as -20 > -25 the answer is -1. A positive
    // 25 gives 2 and drops the rest.
    if (quotient * VirtualCreditCoefficient > credits)
        return -1;
    return quotient;
}

int64_t TAnyGameClient::VirtualCreditToCredit(int64_t displayCredits) const
{
    if (VirtualCreditCoefficient == 0)
        return displayCredits;
    return displayCredits * VirtualCreditCoefficient;
}

void TAnyGameClient::SetVirtualCreditCoefficient(long Factor)
{
    if (Factor < 1 || GetBetCredit() != 0)
        return;
    if (!pApp)
        return;
    // The first action goes out for each accepted factor, the second only for one that differs
    // from the stored value. A stored 0 differs from 1 here, though GetVirtualCreditCoefficient
    // reports it as 1.
    pApp->GenerateAction("OnSetVirtualCreditCoefficient", AsData(Factor), tavik_sdl2::ACTION_ANY);
    if (Factor != VirtualCreditCoefficient)
        pApp->GenerateAction("OnVirtualCreditCoefficientChanged", AsData(Factor), tavik_sdl2::ACTION_ANY);
}

// ---------------------------------------------------------------------------
// Bets, wins

int64_t TAnyGameClient::GetBetCredit()
{
    // The engine's uncommitted bet comes first, the GUI copy answers when that total is 0 or there
    // is no engine. After SetGuiBetCreditToClient has copied 50, the answer stays 50 when the
    // engine's bet drops to 0, until the copy is cleared.
    TBalanceManager* balance = BalanceManager();
    const int64_t total = balance ? balance->GetBetCredit(true).Total() : 0;
    return total != 0 ? total : cBetCreditGui;
}

void TAnyGameClient::SetGuiBetCreditToClient()
{
    TBalanceManager* balance = BalanceManager();
    cBetCreditGui = balance ? balance->GetBetCredit(true).Total() : 0;
}

void TAnyGameClient::ResetAllBets()
{
    // Both places must be cleared, since GetBetCredit would fall back to a leftover GUI amount.
    ClearGuiBetCredit();
    if (TBalanceManager* balance = BalanceManager())
        balance->ResetBets();
}

bool TAnyGameClient::IsPlayerPresent()
{
    return GetBetCredit() > 0 || cLastBetCredit > 0;
}

TBalanceManager* TAnyGameClient::BalanceManager() { return pMoneyEngine; }

bool TAnyGameClient::WereWinsHandled(uint64_t roundID)
{
    if (roundID == 0)
        return true;
    TBalanceManager* balance = BalanceManager();
    return !(balance && balance->AreBetsUnhandled(roundID));
}

// ---------------------------------------------------------------------------
// Credit poll

int TAnyGameClient::PollCredits(bool Synchronous)
{
    TBalanceManager* balance = BalanceManager();
    if (!balance)
        return 1;
    const int result = balance->getClientCredits(Synchronous);
    // Only a poll task that is already enabled is touched, so a successful call during a pause
    // does not end the pause.
    if (result == 0 && ptaskModulePoll && ptaskModulePoll->IsEnabled())
        ptaskModulePoll->Enable();
    return result;
}

// Stops the task but leaves bCreditStatusPollAllowed alone, so a pause does not change what
// IsCreditPollEnabled answers; DisableCreditsPoll clears the flag too.
void TAnyGameClient::PauseCreditsPoll()
{
    if (ptaskModulePoll)
        ptaskModulePoll->Disable();
}

void TAnyGameClient::ResumeCreditsPoll()
{
    if (ptaskModulePoll)
        ptaskModulePoll->EnableAndExecuteImmediate();
}

void TAnyGameClient::DisableCreditsPoll()
{
    bCreditStatusPollAllowed = false;
    PauseCreditsPoll();
}

void TAnyGameClient::EnableCreditsPoll()
{
    bCreditStatusPollAllowed = true;
    ResumeCreditsPoll();
}

// ---------------------------------------------------------------------------
// Game events

void TAnyGameClient::PushGameEvent(const std::string& Description, void* pUser, int32_t UserID)
{
    std::lock_guard<std::mutex> lock(mGameEventsMutex);
    // The game-history pictures take the events away; while nothing does,
    // the oldest go, so a station that runs for months keeps a bounded list.
    if (InGameEvents.size() >= MAX_GAME_EVENTS)
        InGameEvents.pop_front();
    InGameEvents.push_back(TGameEvent{Description, pUser, UserID});
}

// Returns a copy made under the mutex, so the caller can still use it after another thread has
// popped the entry.
std::optional<TGameEvent> TAnyGameClient::GetGameEvent(size_t index) const
{
    std::lock_guard<std::mutex> lock(mGameEventsMutex);
    if (index >= InGameEvents.size())
        return std::nullopt;
    return InGameEvents[index];
}

bool TAnyGameClient::GetGameEvent(size_t index, std::string* Description, void** pUser, int32_t* UserID) const
{
    // The mutex is taken inside this call and is not recursive, so locking it here as well would
    // deadlock. On failure no output is written.
    const std::optional<TGameEvent> event = GetGameEvent(index);
    if (!event)
        return false;
    if (Description)
        *Description = event->Description;
    if (pUser)
        *pUser = event->pUser;
    if (UserID)
        *UserID = event->UserID;
    return true;
}

bool TAnyGameClient::GetGameEvent(std::string* Description, void** pUser, int32_t* UserID) const
{
    return GetGameEvent(0, Description, pUser, UserID);
}

bool TAnyGameClient::PopGameEvent()
{
    std::lock_guard<std::mutex> lock(mGameEventsMutex);
    if (InGameEvents.empty())
        return false;
    InGameEvents.pop_front();
    return true;
}

size_t TAnyGameClient::CountGameEvents() const
{
    // The count can be outdated as soon as the mutex is released, so a loop over it must still
    // check what GetGameEvent returns.
    std::lock_guard<std::mutex> lock(mGameEventsMutex);
    return InGameEvents.size();
}
