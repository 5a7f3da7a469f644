/*
 * Keeps a roulette station's credit balance in step with the database: it books pay-ins, pay-outs,
 * round bets, wins and restored bets, and reports the outcome through actions, game events and log
 * lines. Load comes first and needs the owner to have filled the Station callbacks, because it
 * refuses to start without the required ones. A booking runs as one request of the database
 * manager, counts its meters inside that request and throws RollbackTransaction to undo the whole
 * of it. Pay-ins and pay-outs also poll the balance before and after and compare the totals.
 * Pay-ins waiting for confirmation are kept in a set under mPendingMutex, while balance changes
 * take cCredit.
 */
#include "TStandaloneBalanceManager.h"

#include <algorithm>
#include <cstdio>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "TLangMessages.h"
#include "Ticks.h"
#include "calclient/calclient_cmd.h"
#include "calclient/calclient_drv.h"

using tavik_sdl2::pApp;
namespace logman = tavik_sdl2::logman;

namespace {

// These numbers do double duty: they are the credit types given to the database transfers and also
// the meter numbers passed to ReadMeter. WinCreditType is compared with them as well, so a changed
// value would affect all three uses.
constexpr int kRestricted = 10;
constexpr int kCashable = 11;
constexpr int kNonRestricted = 12;
const char* const kRoulette = "ROULETTE";
// Bets a round restore gives back: told apart from the round's win (the
// round sums name it too).
const char* const kRestoreText = "Roulette Restore";

// Packs a number into the pointer-sized argument of an action or event. No memory stands behind
// the result, so a receiver has to turn it back into a number and must not dereference or free it.
void* AsData(int64_t value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

// Sends an action with an optional number. Without an application object the call does nothing, so
// callers need no check of their own.
void Raise(const char* action, int64_t data = 0)
{
    if (pApp != nullptr)
        pApp->GenerateAction(action, AsData(data), tavik_sdl2::ACTION_ANY);
}

// int64_t is a different built-in type from platform to platform; the cast makes the argument
// match the %lld of the log formats on each of them.
long long LL(int64_t v) { return static_cast<long long>(v); }

// The credit kind a money-conversion id pays out: an even id cashable, an odd
// id up to 1008 and 1017 restricted, an odd id from 1009 to 1015
// non-restricted.
credit::CreditType PayoutKind(int MonConvID)
{
    // Parity is decided first, so 1002 and the bill id 2000 end here and never reach the range
    // test.
    if (MonConvID % 2 == 0)
        return credit::CREDIT_CASHABLE;
    // 1017 lies above the restricted range and has to be named, or it would fall through to
    // non-restricted. So 1005 ends here by range and 1017 by name, while 1011 goes on to the last
    // line.
    if (MonConvID <= 1008 || MonConvID == 1017)
        return credit::CREDIT_RESTRICTED;
    return credit::CREDIT_NON_RESTRICTED;
}

// The station-only intersystem ids are booked under their database id.
int DatabaseMonConvID(int MonConvID)
{
    // PayOUT translates the id only for the database call; the meters, the log and the event line
    // still get the station's own id. The mapping keeps the kind that PayoutKind gives: 1017 and
    // 1001 are both restricted, 1016 and 1002 both cashable.
    switch (MonConvID) {
    case 1015: return 1009;
    case 1016: return 1002;
    case 1017: return 1001;
    default: return MonConvID;
    }
}

} // namespace

// ---------------------------------------------------------------- life

TStandaloneBalanceManager::TStandaloneBalanceManager() = default;

TStandaloneBalanceManager::~TStandaloneBalanceManager()
{
    // Hooks of the station may point at this object and outlive it.
    if (Station.Detach)
        Station.Detach();
    // Load registers action handlers that hold this object as a raw pointer. They must be gone
    // before the object is, or a later operator key action would call into freed memory.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

std::string TStandaloneBalanceManager::ClientID() const { return pApp ? pApp->ClientID() : std::string(); }

std::string TStandaloneBalanceManager::UnitWord()
{
    // Until Load has found the message module the word comes from the default language, so log
    // lines and alarms can be built at any time.
    return pLangMessages ? pLangMessages->GetMessageInLine(709, "Credit")
                         : TLangMessages::WordInLine("Credit", TLangMessages::DEFAULT_LANGUAGE);
}

std::string TStandaloneBalanceManager::Currency()
{
    // No application, a missing parameter and a null value all give an empty string. Callers
    // append the result to their texts, and SendAlarm leaves the currency out when it is empty.
    if (pApp == nullptr)
        return std::string();
    tavik_sdl2::TAppParam* p =
        pApp->GetParam("BILL_CURRENCY", tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL |
                                            tavik_sdl2::PARAM_GROUP | tavik_sdl2::PARAM_MINE);
    return (p == nullptr || p->IsNull()) ? std::string() : p->Value();
}

std::string TStandaloneBalanceManager::MoneyText(double money) { return MyUtils::currency2string(money); }

void TStandaloneBalanceManager::Event(const std::string& text, int kind)
{
    // Events are dropped while there is no game client. Callers here pass kind 2 with booking
    // lines, 3 with errors, and 0 with an empty text after a group of lines.
    if (pClient != nullptr)
        pClient->PushGameEvent(text, AsData(kind), 0);
}

// Returns 0 when the manager is ready and -1 when a module or a required callback is missing. The
// steps build on each other: modules and callbacks, then locks, then the fields' start values,
// then the stored settings, and last the key listeners. Nothing is registered or changed on the
// station before the check has passed.
int TStandaloneBalanceManager::Load(void* /*initData*/)
{
    using namespace tavik_sdl2;
    if (pApp == nullptr)
        return -1;
    // A module of another type under one of these names gives null from the cast, just as a
    // missing module does, and is caught by the check below.
    pDBMngr = dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1"));
    pLangMessages = dynamic_cast<TLangMessages*>(pApp->GetModuleByName("LangMessages1"));
    pClient = dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1"));
    // The meters and the paying devices are wired in by the owner.
    const TStationPorts& ports = Station;
    // A missing callback from this list would otherwise show up only in the middle of a booking.
    // The optional ones, such as ClearTableBets, CallAttendant, MechanicalCountersReady and
    // CurrentSourceHandle, are not listed because they are tested at the place of use.
    if (!pDBMngr || !ports.CountMeter || !ports.CountPayIn || !ports.CountPayOut || !ports.CountBets ||
        !ports.CountWins || !ports.ReadMeter || !pLangMessages || !ports.CashoutDeviceReady || !pClient)
        return -1;

    pClient->Lock.RegisterLock(11, LOCK_HANDPAY, TLocks::LRB_REPLACE, "Handpay lock", 304,
                               "Handpay is pending. Please wait for attendant.", "OnLockHandpay");
    pClient->Lock.RegisterLock(12, LOCK_MECHANICAL_COUNTERS, TLocks::LRB_REPLACE, "Mechanical counters error", 306,
                               "Error advancing mechanical counters.", "OnLockCounters");
    // Both callbacks capture this object, so they are valid only as long as it lives.
    pClient->Lock.SetLockIDCallback(LOCK_HANDPAY, [this] { return CheckHandpayOK(); });
    pClient->Lock.SetLockIDCallback(LOCK_MECHANICAL_COUNTERS, [this] { return CheckMechanicalCountersOK(); });

    // Set directly and not through EnablePayin, so no action goes out yet. The value true matters
    // for the OnDisable call at the end of Load: the disable methods raise their action only on a
    // change, and starting from false would swallow the first OnPayinDisable and OnPayoutDisable.
    mPayinEnabled = true;
    mPayoutEnabled = true;
    mPendingPayinMCID = 0;
    lLastMonConvID = 0;
    lLastPayInCredit = 0;
    // 0 means that no credit has been seen yet; getClientCredits relies on it to raise
    // VirtualCreditSelectShow when the first credits arrive.
    lCreditOnBetsOpen = 0;
    // 0 means the key has not been turned in since Load, and OnAdminKeyOut then ignores a key-out.
    mKeyInTimestamp = 0;
    // A limit of 0 switches the alarm off; the stored limits replace these two values further
    // down.
    PayInCreditAlarm = 0;
    PayOutCreditAlarm = 0;

    const std::string client = ClientID();
    TAnyGameClient* gameClient = pClient;
    // The defaults stand for whatever the request does not fill in: no out-of-order lock, no alarm
    // limits, no forced handpay and no pending pay-ins.
    struct Settings {
        int64_t money = 1, credits = 1, outOfOrder = 0, payinAlarm = 0, payoutAlarm = 0, thresholdCents = 0;
        std::vector<int64_t> pending;
        int64_t newest = 0;
    };
    // The request holds its own reference to the settings, so they stay valid however long it is
    // kept. The members are filled from them only after it has ended.
    auto settings = std::make_shared<Settings>();
    // The accounting denomination lives in the global domain, where the
    // playboard page stores it: a row under the station's own id would
    // shadow every value stored there, here and in the database's money
    // procedures.
    const auto denomination = [](const char* key, const char* caption, const char* description) {
        tavik_sdl2::TAppParam* p = pApp->GetOrSetParam(key, "1", caption, description,
                                           tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
        // A missing parameter counts as 1, so two missing ones give one credit for one unit of
        // money.
        return p != nullptr ? p->AsInteger(1) : 1;
    };
    // The two values form one rate: with 1 here and 100 in BILL_CREDIT_TO_CURRENCY, one unit of
    // money is worth 100 credits.
    settings->money = denomination("BILL_CURRENCY_TO_CREDIT", "Conversion To Credit",
                                   "Value in money for BILL_CREDIT_TO_CURRENCY credits (stevec v denom)");
    settings->credits = denomination("BILL_CREDIT_TO_CURRENCY", "Conversion To Money",
                                     "Credits for BILL_CURRENCY_TO_CREDIT money (imenovalec v denom)");
    pDBMngr->ExecuteSync(
        [settings, client](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
            // Reads a setting under this station's id and supplies the default, caption and
            // description for the case that it does not exist yet. A value that is no number is
            // read as 0.
            auto param = [&](const char* key, const char* def, const char* caption, const char* description) {
                return srv->_GetOrSetParam(client, key, def, caption, description).AsInteger(0);
            };
            settings->outOfOrder = param("OUT_OF_ORDER", "0", "Playboard out of order",
                                         "The playboard can be locked with this parameter - in case of failure.");
            // The alarm limits go through a plain read, so unlike the neighbouring settings they
            // are given no default or caption here.
            settings->payinAlarm = srv->GetParamIntForIP(client, "PAY_IN_ALARM");
            settings->payoutAlarm = srv->GetParamIntForIP(client, "PAY_OUT_ALARM");
            settings->thresholdCents =
                param("PAYOUT_FORCE_HANDPAY_TRESHOLD_CENTS", "0", "Force Handpay Treshold",
                      "Value in cents, if set(<>0) handpay will be issued for higher amounts. Use STR value!");
            // The results of this call and the next are not kept: the calls provide the two
            // settings with their defaults and texts, and OnDisable looks up the values itself
            // when it needs them.
            param("ALLOW_PAYIN_WHILE_ERROR", "0", "Allow Payins While in Error",
                  "If the machine accepts payins while in error. Note that billacceptor might stil get disabled if "
                  "you say true here.");
            param("ALLOW_PAYOUT_WHILE_ERROR", "1", "Allow Payouts While in Error",
                  "If the machien accepts payout while in error. Values: 1=true, 0=false");
            // Pay-ins an earlier run booked and never confirmed stay settleable.
            st->Prepare("select MON_ID from MONETARY where CLIENT_IP = ? and DIRECTION = 'IN' and CONFIRMED = 0 "
                        "order by MON_ID");
            st->Set(1, client);
            st->Execute();
            while (st->Fetch()) {
                int64_t id = 0;
                st->Get(1, id);
                settings->pending.push_back(id);
            }
            // The newest pay-in of all: only it can be the item a validator
            // was working on when the station stopped.
            st->Prepare("select max(MON_ID) from MONETARY where CLIENT_IP = ? and DIRECTION = 'IN'");
            st->Set(1, client);
            st->Execute();
            // max() over no rows still delivers one row, which holds null. The fetch alone
            // therefore does not prove that a pay-in exists, and without the null test the value
            // would be read from an empty column; newest stays 0 in that case.
            if (st->Fetch() && !st->IsNull(1))
                st->Get(1, settings->newest);
        },
        0, false, true, false);
    // Credits go first and money second; swapped, the rate would be inverted. The rate has to be
    // set before the handpay threshold is converted a few lines below.
    gameClient->SetConversionCoefficients(settings->credits, settings->money);
    if (settings->outOfOrder != 0)
        pClient->Lock.LockID(LOCK_OUT_OF_ORDER);
    PayInCreditAlarm = settings->payinAlarm;
    PayOutCreditAlarm = settings->payoutAlarm;
    // The setting is kept in cents, but StartUnattendedPayOUT compares credits. With 100 credits
    // for one unit of money, 50000 cents become 500.00 and then 50000 credits. A setting of 0
    // stays 0 and leaves the rule off.
    PayoutForceHandpayTresholdCredits = pClient->MoneyToCredit(static_cast<double>(settings->thresholdCents) / 100.0);
    {
        std::lock_guard<std::mutex> lock(mPendingMutex);
        mNewestPayin = settings->newest;
        for (int64_t id : settings->pending) {
            mPendingPayins.insert(id);
            // The query delivers the ids in ascending order, so the last pass leaves the highest
            // pending id here. ForgetPending picks the same one when it has to choose again.
            mPendingPayinMCID = id;
            logman::WriteLog(4, 0, "Payin %lld is still waiting for its confirmation", LL(id));
        }
    }

    pApp->AddActionListener("OnAdminKeyIn",
                            new tavik_sdl2::TahMember<TStandaloneBalanceManager, void>(
                                this, &TStandaloneBalanceManager::OnAdminKeyIn, TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    pApp->AddActionListener("OnAdminKeyOut",
                            new tavik_sdl2::TahMember<TStandaloneBalanceManager, void>(
                                this, &TStandaloneBalanceManager::OnAdminKeyOut, TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    // The station starts with pay-in and pay-out closed, except where the ALLOW_ settings keep a
    // direction open. OnEnable opens both later.
    OnDisable();
    return 0;
}

// The handpay lock's callback has no condition of its own to test, so the answer is a constant.
bool TStandaloneBalanceManager::CheckHandpayOK() { return true; }

void TStandaloneBalanceManager::ClearTable()
{
    // Optional hook: an owner without a table to clear may leave it empty. The cash-out paths use
    // it so that no bets stay on the table whose credits are about to be paid out.
    if (Station.ClearTableBets)
        Station.ClearTableBets();
}

// What the hopper or recycler could not pay was never booked as paid: it
// goes to an attendant as it is, with no reversal (a reversal here would
// give the player those credits a second time).
void TStandaloneBalanceManager::OnUnpaidCashout(int64_t credits)
{
    // Zero must not get through: StartHandpayPayout passes 0 to the same callback for a handpay
    // without a stated amount, which is a different request.
    if (credits > 0 && Station.CallAttendant)
        Station.CallAttendant(credits, CANCELED_CREDITS, "");
}

bool TStandaloneBalanceManager::CheckMechanicalCountersOK()
{
    // A station that supplies no such hook counts as ready, so the missing hook by itself does not
    // keep the mechanical counters lock in place.
    return !Station.MechanicalCountersReady || Station.MechanicalCountersReady();
}

// ---------------------------------------------------------------- states

void TStandaloneBalanceManager::OnEnable()
{
    EnablePayin();
    EnablePayout();
}

void TStandaloneBalanceManager::OnDisable()
{
    // A direction stays open during an error only when its setting exists and is not 0; a missing
    // application, setting or value counts as not allowed. An allowed direction is merely left as
    // it is, so one that was closed before stays closed until OnEnable.
    auto allowed = [](const char* key) {
        if (pApp == nullptr)
            return false;
        tavik_sdl2::TAppParam* p =
            pApp->GetParam(key, tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL | tavik_sdl2::PARAM_GROUP |
                                    tavik_sdl2::PARAM_MINE);
        return p != nullptr && !p->IsNull() && p->AsInteger(0) != 0;
    };
    if (!allowed("ALLOW_PAYIN_WHILE_ERROR"))
        DisablePayin();
    if (!allowed("ALLOW_PAYOUT_WHILE_ERROR"))
        DisablePayout();
}

// Raises the action only on the change from closed to open, so repeated calls stay silent. The
// other three methods below follow the same rule, each with its own flag value and action name.
void TStandaloneBalanceManager::EnablePayin()
{
    if (!mPayinEnabled)
        Raise("OnPayinEnable");
    mPayinEnabled = true;
}

void TStandaloneBalanceManager::DisablePayin()
{
    if (mPayinEnabled)
        Raise("OnPayinDisable");
    mPayinEnabled = false;
}

void TStandaloneBalanceManager::EnablePayout()
{
    if (!mPayoutEnabled)
        Raise("OnPayoutEnable");
    mPayoutEnabled = true;
}

void TStandaloneBalanceManager::DisablePayout()
{
    if (mPayoutEnabled)
        Raise("OnPayoutDisable");
    mPayoutEnabled = false;
}

// Asks for more than the flag: demo mode and the three locks named here refuse a pay-in as well.
// Another lock, such as the one for a handpay, has no say here and blocks money only when
// OnDisable has cleared the flag.
bool TStandaloneBalanceManager::IsPayinPossible()
{
    return mPayinEnabled && pClient != nullptr && pClient->GetModeOfOperation() != OM_DEMO &&
           !pClient->Lock.IsIDLocked(LOCK_MECHANICAL_COUNTERS) && !pClient->Lock.IsIDLocked(LOCK_DOORS) &&
           !pClient->Lock.IsIDLocked(LOCK_OUT_OF_ORDER);
}

// Uses a flag of its own, so ALLOW_PAYOUT_WHILE_ERROR can keep pay-out open while pay-in is
// closed.
bool TStandaloneBalanceManager::IsPayoutPossible()
{
    return mPayoutEnabled && pClient != nullptr && pClient->GetModeOfOperation() != OM_DEMO &&
           !pClient->Lock.IsIDLocked(LOCK_MECHANICAL_COUNTERS) && !pClient->Lock.IsIDLocked(LOCK_DOORS) &&
           !pClient->Lock.IsIDLocked(LOCK_OUT_OF_ORDER);
}

int64_t TStandaloneBalanceManager::HeldForDevices()
{
    if (pDBMngr == nullptr)
        return 0;
    const std::string client = ClientID();
    return pDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            // Restricted credits are not part of the sum, and neither are payouts already settled.
            // sum() over no rows is null, which coalesce turns into 0.
            st->Prepare("select coalesce(sum(HELD_CASHABLE + HELD_NONRESTRICTED), 0) from DEVICE_PAYOUTS "
                        "where CLIENT_IP = ? and SETTLED = 0");
            st->Set(1, client);
            st->Execute();
            int64_t held = 0;
            if (st->Fetch())
                st->Get(1, held);
            return held;
        },
        0, 0, false, true, false);
}

void TStandaloneBalanceManager::OnClientLock(uint8_t level)
{
    if (pClient == nullptr)
        return;
    // Only these locks disable the client. The first one found ends the loop, so the action goes
    // out once even when several of them are set, and it carries the level given by the caller,
    // not the lock id.
    for (int32_t id : {LOCK_OUT_OF_ORDER, LOCK_DOORS, LOCK_GENERAL, LOCK_ONLINE_SYSTEM, LOCK_HOPPER_PAYOUT,
                       LOCK_EXTERNAL_MEMORY, LOCK_MECHANICAL_COUNTERS})
        if (pClient->Lock.IsIDLocked(id)) {
            pClient->Disable();
            Raise("ClientLockDisablePay", level);
            return;
        }
}

// Remembers what the player could bet at this moment. A value other than 0 also keeps
// getClientCredits from raising VirtualCreditSelectShow.
void TStandaloneBalanceManager::OnBetsOpen() { lCreditOnBetsOpen = GetBettableCredit().Total(); }

void TStandaloneBalanceManager::OnAdminKeyIn() { mKeyInTimestamp = tavik_sdl2::GetTicks(); }

void TStandaloneBalanceManager::OnAdminKeyOut()
{
    if (mKeyInTimestamp == 0 || pClient == nullptr)
        return;
    // Only a short turn of the key clears the locks. In at tick 5000 and out at 5600 does, and so
    // does out at exactly 6000; out at 6500 is ignored.
    if (tavik_sdl2::GetTicks() - mKeyInTimestamp > 1000)
        return;
    ClearAttendantLocks();
}

void TStandaloneBalanceManager::ClearAttendantLocks()
{
    if (pClient == nullptr)
        return;
    for (int32_t id : {LOCK_USER, LOCK_GENERAL, LOCK_ONLINE_SYSTEM})
        pClient->Lock.UnlockID(id);
    // Doors have a group of locks behind one id, so the release goes through the group and not
    // through UnlockID as for the other ids. Without a group this step is passed over.
    if (TLocks* doors = pClient->Lock.LockGroupID(LOCK_DOORS))
        doors->UnlockTop();
    pClient->Lock.UnlockID(LOCK_HOPPER_ERROR);
}

bool TStandaloneBalanceManager::AreBetsUnhandled(uint64_t) { return false; }

void TStandaloneBalanceManager::_HandleGameRoundCompleted(int64_t) {}

// ---------------------------------------------------------------- balance

void TStandaloneBalanceManager::UpdateCredits(const credit::CreditArray& credits)
{
    // Works on a copy because the argument must stay unchanged. Negative kinds become 0 before the
    // balance is set, so one of them cannot pull down the total: -5 and 20 are stored as 0 and 20,
    // which makes 20 and not 15.
    credit::CreditArray value = credits;
    value.ZeroOutNegative();
    SetBalance(value);
}

int TStandaloneBalanceManager::getClientCredits(bool synchronous)
{
    // With credit polling switched off nothing is read and the balance stays untouched; 1 tells
    // the caller so, while 0 is returned after a poll was asked for.
    if (pClient == nullptr || !pClient->IsCreditPollEnabled())
        return 1;
    if (pDBMngr != nullptr && Station.ReadMeter) {
        auto read = [this](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            // The three meters are read and stored under one hold of the lock, so no other holder
            // of it can see a balance put together from two readings.
            ScopedLock lock(cCredit);
            const int64_t restricted = Station.ReadMeter(kRestricted);
            const int64_t nonRestricted = Station.ReadMeter(kNonRestricted);
            const int64_t cashable = Station.ReadMeter(kCashable);
            // A meter that could not be read leaves the balance as it was and
            // fails the request: a booking must not judge a balance of 0.
            if (restricted < 0 || nonRestricted < 0 || cashable < 0)
                throw RollbackTransaction("balance not read");
            // Starts from the present balance and replaces three kinds, so anything else the array
            // holds is carried over.
            credit::CreditArray balance = GetBalance();
            balance[credit::CREDIT_RESTRICTED] = restricted;
            balance[credit::CREDIT_NON_RESTRICTED] = nonRestricted;
            balance[credit::CREDIT_CASHABLE] = cashable;
            SetBalance(balance);
        };
        // The asynchronous form may return before the meters are read, and the code below then
        // works with the balance held so far. A caller that compares balances right afterwards has
        // to ask for the synchronous form.
        if (synchronous)
            pDBMngr->ExecuteSync(read, 0, false, true, false);
        else
            pDBMngr->ExecuteAsync(read, true, true, false);
    }
    const int64_t bettable = GetBettableCredit().Total();
    // Credits have arrived at a station that had none, and no bet is placed. The assignment makes
    // this happen once: with 0 remembered and 50 bettable the action is raised, and at the next
    // poll 50 is remembered and it is not.
    if (lCreditOnBetsOpen == 0 && bettable >= 1 && pClient->GetBetCredit() == 0) {
        lCreditOnBetsOpen = bettable;
        Raise("VirtualCreditSelectShow");
    }
    if (bettable >= 1 && !pClient->Lock.IsLocked() && CurrentSourceHandle)
        if (void* handle = CurrentSourceHandle())
            calclientdrv::SetCreditOnTableFlag(handle);
    return 0;
}

// Adds up the meters without changing the held balance, for the before and after figures of the
// reports.
int64_t TStandaloneBalanceManager::MeteredBalance()
{
    if (!Station.ReadMeter)
        return GetBalance().Total();
    int64_t total = 0;
    for (int meter : {kRestricted, kNonRestricted, kCashable}) {
        const int64_t value = Station.ReadMeter(meter);
        // One unreadable meter discards the partial sum. Adding up only the others would look like
        // a loss of credits, so the whole held balance is given instead.
        if (value < 0)
            return GetBalance().Total();
        total += value;
    }
    return total;
}

// ---------------------------------------------------------------- alarms

void TStandaloneBalanceManager::SendAlarm(const char* verb, const char* subject, int64_t credits, double money)
{
    const std::string client = ClientID();
    if (CurrentSourceHandle)
        calclientdrv::SendSMSInfo(CurrentSourceHandle(), "%s\n%s\n%lld\n%s.", client.c_str(), verb, LL(credits),
                                  UnitWord().c_str());
    // The text message above does not depend on this handle. Without it only the two scripts below
    // are left out.
    void* system = SystemHandle ? SystemHandle() : nullptr;
    if (system == nullptr)
        return;
    // Every outside value goes as a checked, quoted argument; a value that
    // does not pass is not sent at all.
    std::string quotedClient, quotedCurrency, quotedMoney;
    char amount[64];
    std::snprintf(amount, sizeof amount, "%.2f", money);
    const std::string currency = Currency();
    // An empty currency is no reason to stop: it is skipped by this check and the amount is sent
    // alone. A client id or amount that does not pass ends the alarm before any command is put
    // together.
    if (!calclientdrv::ScriptArgument(client, quotedClient) || !calclientdrv::ScriptArgument(amount, quotedMoney) ||
        (!currency.empty() && !calclientdrv::ScriptArgument(currency, quotedCurrency))) {
        logman::WriteLog(5, 0, "Alarm script not started: client id or currency is not a plain word");
        return;
    }
    // Unlike the values checked above, verb and subject go into the command as they stand. Callers
    // must therefore pass fixed texts here, never a value from outside, and the subject must
    // contain no single quote.
    const std::string message = "echo " + quotedClient + " " + verb + " " + quotedMoney +
                                (quotedCurrency.empty() ? "" : " " + quotedCurrency);
    for (const char* script : {"/Caldrion/send_sms_to_all_event.sh", "/Caldrion/send_email_to_all_event.sh"})
        calclientdrv::ExecuteBashScriptDetach(system, message + " | " + script + " '" + subject + "'");
}

// ---------------------------------------------------------------- pay-in

void TStandaloneBalanceManager::PayinBookingLine(int MonConvID, double money, bool confirmed, int64_t moneyID)
{
    // Stays null for an id that has no line of its own, and the method then writes nothing.
    const char* prefix = nullptr;
    const char* okSuffix = " confirmed.";
    switch (MonConvID) {
    case 1001: prefix = "Payin:Restricted:KEY:Amount: "; break;
    case 1002: prefix = "Payin:Cashable:KEY:Amount: "; break;
    case 1003: prefix = "Payin:Restricted:AFT:Amount: "; break;
    case 1004: prefix = "Payin:Cashable:AFT:Amount: "; break;
    case 1005: prefix = "Payin:Restricted:TKT:Amount: "; break;
    case 1006: prefix = "Payin:Cashable:TKT:Amount: "; break;
    case 1009: prefix = "Payin:NonRestricted:KEY:Amount: "; okSuffix = " OK."; break;
    case 1011: prefix = "Payin:NonRestricted:AFT:Amount: "; okSuffix = " OK."; break;
    case 1013: prefix = "Payin:NonRestricted:TKT:Amount: "; okSuffix = " OK."; break;
    default: break;
    }
    // Bills have the even ids from 2000 to 2026 and coins the even ids from 3000 to 3014. An id
    // such as 2001 is neither and gets no line.
    const bool bill = MonConvID >= 2000 && MonConvID <= 2026 && MonConvID % 2 == 0;
    const bool coin = MonConvID >= 3000 && MonConvID <= 3014 && MonConvID % 2 == 0;
    if (bill)
        prefix = "Payin:Cashable:Bill:Amount: ";
    if (coin)
        prefix = "Payin:Cashable:Coin:Amount: ";
    // An unconfirmed bill or coin is reported with its MoneyID instead of its amount, because
    // ConfirmPayIN later names the same MoneyID and the two lines can be matched.
    if (!confirmed && (bill || coin)) {
        Event(std::string(bill ? "Payin:Cashable:Bill:MCID: " : "Payin:Cashable:Coin:MCID: ") +
                  std::to_string(MonConvID) + " MoneyID " + std::to_string(moneyID) + " not confirmed.",
              2);
        return;
    }
    if (prefix == nullptr)
        return;
    // The ending depends on the id: a confirmed 1002 ends in " confirmed." and a confirmed 1009 in
    // " OK.", while both end in " not yet confirmed." when Confirm was 0.
    Event(prefix + MoneyText(money) + " " + Currency() + (confirmed ? okSuffix : " not yet confirmed."), 2);
}

// Returns 0 for a finished pay-in, a positive money id for one that still needs ConfirmPayIN, and
// a negative value for a failure: -4 when refused, -2 when the maximum balance would be exceeded,
// otherwise -1 or the database's code. Credits is written only when the booking succeeded, which
// includes one still waiting for confirmation.
int64_t TStandaloneBalanceManager::PayIN(int MonConvID, double MoneyValue, int Confirm, int64_t* Credits, bool Force)
{
    const std::string client = ClientID();
    if (pDBMngr == nullptr || pClient == nullptr)
        return -1;
    if (!IsPayinPossible()) {
        // Force lifts only this refusal. The maximum balance and the credit check inside the
        // request still apply to a forced pay-in.
        if (!Force) {
            logman::WriteLog(5, GameRoundID, "PayIN request DENIED(ip=%s, RegGameId=%llu, MCID=%d, MonVal=%0.3f, Confirm=%d).",
                client.c_str(), static_cast<unsigned long long>(GameRoundID), MonConvID, MoneyValue, Confirm);
            Raise("OnErrorPayIN");
            return -4;
        }
        logman::WriteLog(5, GameRoundID, "PayIN request will EXCEPTIONALLY be ALLOWED. Bill has already been stacked, we have to give credits.");
    }
    logman::WriteLog(3, GameRoundID, "PayIN request(ip=%s, RegGameId=%llu, MCID=%d, MonVal=%0.3f, Confirm=%d).", client.c_str(),
        static_cast<unsigned long long>(GameRoundID), MonConvID, MoneyValue, Confirm);

    // Copied once, so the booking and its log lines name the same round even if the member changes
    // in the meantime.
    const uint64_t round = GameRoundID;
    int64_t error = 0;
    int64_t credits = 0;
    const int64_t result = pDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
            // The request may be run again. An error left over from a failed attempt would make
            // the check after the request report a failure although the second attempt was booked.
            error = 0;
            pClient->PollCredits(true);
            const int64_t before = GetBalance().Total();
            // The two figures serve different ends: the balance before decides the checks below,
            // and the metered one appears only in the reports.
            const int64_t meteredBefore = MeteredBalance();
            credits = 0;
            const int64_t moneyID = srv->ClientMoneyIN(client, round, MonConvID, MoneyValue, Confirm, &credits);
            if (moneyID < 0) {
                logman::WriteLog(5, round, "Payin. Return value %lld", LL(moneyID));
                Event("Payin:ERROR:DB Failure?", 3);
                Raise("OnErrorPayIN", credits);
                // Carries the cause out of the request. After the rollback the request itself
                // yields only its failure value of -1.
                error = moneyID;
                throw RollbackTransaction("payin ERROR");
            }
            // The limit can be tested only now, since the database has just worked out the credits
            // for the money; the throw takes the booking back. With a maximum of 1000, 900 + 100
            // passes and 900 + 101 does not. A maximum of 0 means no limit.
            const int64_t maximum = pClient->MaxBalance();
            if (maximum > 0 && before + credits > maximum) {
                logman::WriteLog(5, round, "Payin would exceed max balance! (%lld > %lld)", LL(before + credits), LL(maximum));
                Event("Payin:ERROR: Payin would exceed max balance!", 3);
                Raise("OnErrorPayIN", credits);
                error = -2;
                throw RollbackTransaction("payin would exceed balance");
            }
            // A pay-in without confirmation ends here with its money id as the result. It changes
            // no meter and skips the balance comparison; both are done by ConfirmPayIN.
            if (Confirm == 0) {
                PayinBookingLine(MonConvID, MoneyValue, false, moneyID);
                logman::WriteLog(3, round, "Payin pending, waiting confirmation. TrID: %lld", LL(moneyID));
                return moneyID;
            }
            pClient->PollCredits(true);
            const int64_t after = GetBalance().Total();
            // The balance has to have grown, or the booking is undone. With polling off the held
            // balance is not refreshed and the comparison would reject good pay-ins, and a pay-in
            // of 0 cannot raise the balance; both are therefore left out.
            if (pClient->IsCreditPollEnabled() && after <= before && MoneyValue != 0) {
                logman::WriteLog(5, round,
                    "Payin %lld ERROR. Credit after is not greater than before(CreBef=%lld, CreAft=%lld, MonID=%lld, "
                    "MonVal=%0.3f).",
                    LL(moneyID), LL(before), LL(after), LL(moneyID), MoneyValue);
                Event("Payin:ERROR:Balance after is not greater than before payin.", 3);
                Raise("OnErrorPayIN", credits);
                error = -1;
                throw RollbackTransaction("credit check failed");
            }
            // Counted inside the request and after the credit check, so a meter that fails takes
            // the booking back with it. error stays 0 here, and PayIN returns the request's own
            // -1.
            if (Station.CountPayIn(static_cast<uint64_t>(credits), MonConvID) != 0)
                throw RollbackTransaction("payin meters");
            PayinBookingLine(MonConvID, MoneyValue, true, moneyID);
            const int64_t meteredAfter = MeteredBalance();
            const std::string currency = Currency();
            Event("Payin:Before: " + MoneyText(pClient->CreditToMoney(meteredBefore)) + " " + currency + " After: " +
                      MoneyText(pClient->CreditToMoney(meteredAfter)) + " " + currency,
                  2);
            Event("", 0);
            logman::WriteLog(3, round, "Payin OK. TrID=%lld. Assigned %lld %s(CreBef=%lld, CreAft=%lld).", LL(moneyID), LL(credits),
                UnitWord().c_str(), LL(meteredBefore), LL(meteredAfter));
            return 0;
        },
        -1, 0, false, true, false);
    // Looked at before the result, because it holds the more precise reason, for example -2 where
    // the result is just -1.
    if (error != 0)
        return error;
    if (result < 0)
        return result;
    lLastMonConvID = MonConvID;
    lLastPayInCredit = credits;
    if (Credits != nullptr)
        *Credits = credits;
    if (result > 0) {
        // Entered only after the request has succeeded, so an id whose booking was rolled back
        // never becomes a pending one.
        std::lock_guard<std::mutex> lock(mPendingMutex);
        mPendingPayins.insert(result);
        mPendingPayinMCID = result;
        return result;
    }
    // Told only once the booking is committed: a pay-in booked inside a
    // caller's request (recorded together with its command) is told after
    // that request commits, and from the logic thread.
    pDBMngr->RunAfterCommit([this, credits, MoneyValue] {
        // This may run after PayIN has returned, which is why credits and MoneyValue are held as
        // copies and not by reference.
        Raise("ForceHistoryImageInCurrentGame");
        // The limit itself already counts: at 5000 a pay-in of 5000 credits sends the alarm and
        // one of 4999 does not.
        if (PayInCreditAlarm > 0 && credits >= PayInCreditAlarm)
            SendAlarm("paid in", "Payin warining", credits, MoneyValue);
        Raise("OnPayInCompleted", credits);
    });
    return 0;
}

void TStandaloneBalanceManager::ForgetPending(int64_t moneyID)
{
    std::lock_guard<std::mutex> lock(mPendingMutex);
    mPendingPayins.erase(moneyID);
    // Goes back to the highest id still open, or to 0 when none is left: with 41, 42 and 45
    // pending, settling 45 leaves 42 here. Erasing an id that is not in the set does no harm.
    mPendingPayinMCID = mPendingPayins.empty() ? 0 : *mPendingPayins.rbegin();
}

// Second half of a pay-in that PayIN booked with Confirm 0. It repeats the sequence of poll,
// booking, poll and comparison, and returns the assigned credits or -1. IncrementMeters set to
// false confirms the money without counting it on the pay-in meters.
int64_t TStandaloneBalanceManager::ConfirmPayIN(int64_t MoneyID, bool IncrementMeters)
{
    if (MoneyID <= 0 || pDBMngr == nullptr || pClient == nullptr) {
        logman::WriteLog(5, GameRoundID, "Confirm Payin. Can not confirm MoneyID:%lld", LL(MoneyID));
        Raise("OnErrorPayIN");
        return -1;
    }
    const uint64_t round = GameRoundID;
    int confirmResult = 0;
    int64_t credits = 0;
    int64_t before = 0, after = 0;
    int64_t meteredBefore = 0, meteredAfter = 0;
    // The id stays pending until its confirmation is booked: a failed
    // request leaves it confirmable.
    const int64_t result = pDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
            pClient->PollCredits(true);
            before = GetBalance().Total();
            meteredBefore = MeteredBalance();
            int monConv = 0;
            credits = 0;
            confirmResult = srv->ConfirmMoneyIN(MoneyID, &credits, &monConv);
            if (confirmResult != 0) {
                logman::WriteLog(5, round, "Confirm Payin. Error confirming MoneyID:%lld with error:%d", LL(MoneyID), confirmResult);
                Raise("OnErrorPayIN");
                return -1;
            }
            pClient->PollCredits(true);
            after = GetBalance().Total();
            if (pClient->IsCreditPollEnabled() && after <= before && credits != 0) {
                Event("Payin:ERROR:Balance after is not greater than before payin.", 3);
                logman::WriteLog(5, round, "Payin %lld confirm ERROR. Credit after is not greater than before(CreBef=%lld, CreAft=%lld).",
                    LL(MoneyID), LL(before), LL(after));
                Raise("OnErrorPayIN", credits);
                // A mark of this method's own, different from -1, -2 and -4, which count as
                // settled further down. The id therefore stays pending and can be confirmed again.
                confirmResult = -100;
                throw RollbackTransaction("credit check failure");
            }
            // The caller knows only the MoneyID, so the meters are chosen by the conversion id the
            // database returned for it. When they fail, confirmResult is still 0 and the result is
            // -1, which fits none of the settled cases, and the id stays pending.
            if (IncrementMeters && Station.CountPayIn(static_cast<uint64_t>(credits), monConv) != 0)
                throw RollbackTransaction("payin meters");
            meteredAfter = MeteredBalance();
            return credits;
        },
        -1, 0, false, true, false);
    // Settled: booked now, or already confirmed before (-2), or no such row.
    if (result >= 0 || confirmResult == -2 || confirmResult == -1 || confirmResult == -4)
        ForgetPending(MoneyID);
    // An id that was confirmed earlier also ends here with -1: it has left the pending set, but no
    // credits were assigned by this call and none may be reported.
    if (result < 0)
        return -1;
    const double money = pClient->CreditToMoney(credits);
    if (PayInCreditAlarm > 0 && credits >= PayInCreditAlarm)
        SendAlarm("paid in", "Payin warining", credits, money);
    logman::WriteLog(3, round, "Payin OK. TrID=%lld confirmed and assigned %lld %s(CreBef=%lld, CreAft=%lld).", LL(MoneyID),
        LL(credits), UnitWord().c_str(), LL(meteredBefore), LL(meteredAfter));
    const std::string currency = Currency();
    Event("Payin: MoneyID " + std::to_string(MoneyID) + " confirmed. Assigned " + MoneyText(money) + " " + currency, 2);
    Event("Payin:Before: " + MoneyText(pClient->CreditToMoney(meteredBefore)) + " " + currency + " After: " +
              MoneyText(pClient->CreditToMoney(meteredAfter)) + " " + currency,
          2);
    Event("", 0);
    Raise("ForceHistoryImageInCurrentGame");
    Raise("OnPayInCompleted", credits);
    return credits;
}

// Gives up a pay-in whose money went back to the player. Returns true once the id is no longer
// pending.
bool TStandaloneBalanceManager::CancelPayIN(int64_t MoneyID)
{
    if (MoneyID <= 0 || pDBMngr == nullptr)
        return false;
    // Starts as a failure, so a request that never gets to run its body is not taken for a
    // cancelled pay-in.
    int result = -4;
    pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            result = srv->CancelMoneyIN(MoneyID);
            return 0;
        },
        -1, 0, false, true, false);
    // 0, -1 and -2 settle the matter and the id is forgotten. With any other code the pay-in may
    // still be open, so it stays in the pending set.
    if (result != 0 && result != -1 && result != -2) {
        logman::WriteLog(5, GameRoundID, "Payin %lld could not be cancelled (%d)", LL(MoneyID), result);
        return false;
    }
    ForgetPending(MoneyID);
    logman::WriteLog(3, GameRoundID, "Payin %lld cancelled: its bill was returned", LL(MoneyID));
    return true;
}

bool TStandaloneBalanceManager::isPayinPending()
{
    std::lock_guard<std::mutex> lock(mPendingMutex);
    return !mPendingPayins.empty();
}

// In spite of the name this is the money id of the pending pay-in, the one ConfirmPayIN and
// CancelPayIN take, and not a money-conversion id. 0 means none is pending.
int64_t TStandaloneBalanceManager::getPendingMCID()
{
    std::lock_guard<std::mutex> lock(mPendingMutex);
    return mPendingPayinMCID;
}

// Hands out a copy in ascending order, so the caller can confirm or cancel ids while walking
// through it without holding the lock.
std::vector<int64_t> TStandaloneBalanceManager::PendingPayins() const
{
    std::lock_guard<std::mutex> lock(mPendingMutex);
    return std::vector<int64_t>(mPendingPayins.begin(), mPendingPayins.end());
}

int TStandaloneBalanceManager::GetLastMonConvID() { return lLastMonConvID; }

// PayOUT stores its amount in the same field, so after a pay-out this is the number of credits
// paid out. The same holds for the conversion id above.
int TStandaloneBalanceManager::GetLastPayINCredit() { return static_cast<int>(lLastPayInCredit); }

// ---------------------------------------------------------------- pay-out

int64_t TStandaloneBalanceManager::GetPlayerPayoutBalance(bool RoundForAutomaticPayout)
{
    const credit::CreditArray balance = GetBalance();
    // Restricted credits cannot be paid out to the player: a total of 500 with 120 restricted
    // leaves 380. Rounding for a paying device, when asked for, is applied to that remainder.
    const int64_t payable = balance.Total() - balance[credit::CREDIT_RESTRICTED];
    return RoundForAutomaticPayout ? RoundCreditsForPayout(payable) : payable;
}

void TStandaloneBalanceManager::PayoutBookingLine(int MonConvID, int64_t credits)
{
    const char* prefix = nullptr;
    switch (MonConvID) {
    case 1001: prefix = "Payout:Restricted:KEY:Amount: "; break;
    case 1002: prefix = "Payout:Cashable:KEY:Amount: "; break;
    case 1003: prefix = "Payout:Restricted:AFT:Amount: "; break;
    case 1004: prefix = "Payout:Cashable:AFT:Amount: "; break;
    case 1005: prefix = "Payout:Restricted:TKT:Amount: "; break;
    case 1006: prefix = "Payout:Cashable:TKT:Amount: "; break;
    case 1009: prefix = "Payout:NonRestricted:KEY:Amount: "; break;
    case 1011: prefix = "Payout:NonRestricted:AFT:Amount: "; break;
    case 1013: prefix = "Payout:NonRestricted:TKT:Amount: "; break;
    case 1015: prefix = "Payout:Cashable:INTERSYSTEM:Amount: "; break;
    case 1016: prefix = "Payout:Restricted:INTERSYSTEM:Amount: "; break;
    case 1017: prefix = "Payout:Cashable:INTERSYSTEM:Amount: "; break;
    default: break;
    }
    if (MonConvID >= 2000 && MonConvID <= 2026 && MonConvID % 2 == 0)
        prefix = "Payout:Cashable:Bill:Amount: ";
    if (MonConvID >= 3000 && MonConvID <= 3014 && MonConvID % 2 == 0)
        prefix = "Payout:Cashable:Coin:Amount: ";
    // An id without a prefix gets no line. The client is used without a test, so callers have to
    // make sure there is one, as PayOUT does at its start.
    if (prefix != nullptr)
        Event(prefix + MoneyText(pClient->CreditToMoney(credits)) + " " + Currency() + " OK.", 2);
}

// Books credits that leave the station. Returns 0 when booked, -4 when pay-out is not possible at
// the moment, and -2 for the other failures.
int64_t TStandaloneBalanceManager::PayOUT(int MonConvID, int64_t Credits, int CreditType)
{
    if (pDBMngr == nullptr || pClient == nullptr)
        return -2;
    const std::string client = ClientID();
    const uint64_t round = GameRoundID;
    {
        // The lock covers only this block. The request below takes it again for itself, so it must
        // not stay held here while this call waits for the request.
        ScopedLock lock(cCredit);
        if (!IsPayoutPossible()) {
            logman::WriteLog(5, round, "PayOUT request DENIED(ip=%s, RegGameId=%llu, MCID=%d, %s=%lld, c_type=%d).", client.c_str(),
                static_cast<unsigned long long>(round), MonConvID, UnitWord().c_str(), LL(Credits), CreditType);
            Raise("OnErrorPayOUT", Credits);
            return -4;
        }
        const credit::CreditArray balance = GetBalance();
        // Compared with the one kind the id pays from: paying 300 under id 1002 with 300 cashable
        // credits clears the table, even when restricted credits remain.
        if (Credits >= balance[PayoutKind(MonConvID)])
            ClearTable();
        logman::WriteLog(3, round, "PayOUT request(ip=%s, RegGameId=%llu, MCID=%d, %s=%lld, c_type=%d).", client.c_str(),
            static_cast<unsigned long long>(round), MonConvID, UnitWord().c_str(), LL(Credits), CreditType);
    }
    int64_t before = 0;
    const int64_t result = pDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
            ScopedLock lock(cCredit);
            pClient->PollCredits(true);
            before = GetBalance().Total();
            const double money = srv->ClientMoneyOut(client, round, DatabaseMonConvID(MonConvID), Credits, CreditType);
            // The call answers with the money paid, so zero and negative values both mean that
            // nothing was booked.
            if (money <= 0) {
                logman::WriteLog(5, round, "Payout FAILURE. Return value %d", static_cast<int>(money));
                Event("Payout:ERROR:DB Failure?", 3);
                Raise("OnErrorPayOUT", Credits);
                throw RollbackTransaction("payout FAILURE");
            }
            pClient->PollCredits(true);
            const int64_t after = GetBalance().Total();
            // The reverse of the pay-in check: the balance has to have dropped. A pay-out of 0
            // credits cannot lower it and is left out, and so is a station with polling switched
            // off, whose balance is not refreshed.
            if (pClient->IsCreditPollEnabled() && after >= before && Credits != 0) {
                logman::WriteLog(0x305, round,
                    "Payout FAILURE. Credit after is not smaller than before(CreBef=%lld, CreAft=%lld, MonConvID=%d, "
                    "CreValue=%lld).",
                    LL(before), LL(after), MonConvID, LL(Credits));
                Event("Payout:ERROR:Balance after is not smaller than before payout.", 3);
                Raise("OnErrorPayOUT", Credits);
                throw RollbackTransaction("Credit check failed");
            }
            // As with pay-ins, the meters belong to the request, so credits are never booked as
            // paid out when their meters could not be counted.
            if (Station.CountPayOut(static_cast<uint64_t>(Credits), MonConvID) != 0)
                throw RollbackTransaction("payout meters");
            return 0;
        },
        -2, 0, false, true, false);
    if (result != 0)
        return result;
    const int64_t now = GetBalance().Total();
    logman::WriteLog(3, round, "Payout OK. MCID: %d  Quantity: %lld. (CreBef=%lld, CreAft=%lld)", MonConvID, LL(Credits), LL(before),
        LL(now));
    lLastMonConvID = MonConvID;
    lLastPayInCredit = Credits;
    PayoutBookingLine(MonConvID, Credits);
    const std::string currency = Currency();
    Event("Payout:Before: " + MoneyText(pClient->CreditToMoney(before)) + " " + currency + " After: " +
              MoneyText(pClient->CreditToMoney(now)) + " " + currency,
          2);
    Event("", 0);
    Raise("ForceHistoryImageInCurrentGame");
    if (PayOutCreditAlarm > 0 && Credits >= PayOutCreditAlarm)
        SendAlarm("paid out", "Payout warining", Credits, pClient->CreditToMoney(Credits));
    Raise("OnPayOutCompleted", Credits);
    if (GetBettableCredit().IsEmpty()) {
        Raise("OnAllCreditPayOUT");
        // Back to 0 only when no bet is still placed. The next credits to arrive then count as the
        // first ones again, and getClientCredits raises VirtualCreditSelectShow for them.
        if (pClient->GetBetCredit() == 0)
            lCreditOnBetsOpen = 0;
        ClearTable();
    }
    return 0;
}

// Chooses a way for a cash-out without booking anything itself. It tries them in a fixed order: an
// attendant above the threshold, then the hopper, then the online system, then an attendant after
// all. Credits of -1 asks for everything payable. Returns 0 when one of them was started and -1
// when there is nothing to pay.
int TStandaloneBalanceManager::StartUnattendedPayOUT(int64_t Credits)
{
    if (pClient == nullptr)
        return -1;
    ClearTable();
    // "All" is the payable amount: the threshold applies to it as to any
    // amount asked for. Credits held for a device's payout are not on it.
    const int64_t asked = Credits == -1 ? GetPlayerPayoutBalance(false) : Credits;
    // The message tells two cases apart: a player who has only credits that cannot be paid out,
    // and one who has none.
    if (asked <= 0) {
        Raise(GetBalance().Total() != 0 ? "MessageCannotHandpayRestricted" : "MessageCannotPayoutZero");
        return -1;
    }
    logman::WriteLog(3, GameRoundID, "Starting unattended payout for %lld credits%s", LL(asked),
                     Credits == -1 ? " (all)" : "");
    // The threshold itself is still paid automatically: at 50000, a request for 50000 goes on and
    // one for 50001 goes to the attendant. 0 switches the rule off.
    if (PayoutForceHandpayTresholdCredits != 0 && asked > PayoutForceHandpayTresholdCredits) {
        logman::WriteLog(3, GameRoundID, "PayOUT amount(%lld %s) exceeds PayoutHandpayTreshold(%lld %s).", LL(asked),
            UnitWord().c_str(), LL(PayoutForceHandpayTresholdCredits), UnitWord().c_str());
        if (Station.CallAttendant)
            Station.CallAttendant(0, CANCELED_CREDITS, "");
        return 0;
    }
    // A way of paying counts as present when something has registered its action, so stations
    // without it go on to the next one.
    auto listened = [](const char* action) { return pApp != nullptr && pApp->GetAction(action) != nullptr; };
    const int64_t payableRounded = GetPlayerPayoutBalance(true);
    // A stated amount has to fit into the rounded payable amount, while -1 passes this comparison
    // and is replaced by that amount when the action is raised.
    if (listened("HOPER_CashoutButtonPressed") && Credits <= payableRounded && Station.CashoutDeviceReady) {
        // A device that is not ready is no failure; the online system and then the attendant are
        // tried next.
        if (Station.CashoutDeviceReady()) {
            // The lock is set before the action is raised, so the station is already locked when
            // the device is told to pay.
            pClient->Lock.LockID(LOCK_HOPPER_PAYOUT);
            Raise("HOPER_CashoutButtonPressed", Credits == -1 ? payableRounded : Credits);
            return 0;
        }
    }
    const int64_t total = GetBalance().Total();
    if (listened("ONLINE_CashoutButtonPressed") && total >= Credits) {
        pClient->Lock.LockID(LOCK_ONLINE_PENDING);
        // For "all" this way passes the whole balance, restricted credits included, while the
        // hopper is given only the rounded payable part.
        Raise("ONLINE_CashoutButtonPressed", Credits == -1 ? total : Credits);
        return 0;
    }
    if (Credits != 0 && GetPlayerPayoutBalance(false) != 0 && Station.CallAttendant) {
        Station.CallAttendant(0, CANCELED_CREDITS, "");
        return 0;
    }
    Raise(total != 0 ? "MessageCannotHandpayRestricted" : "MessageCannotPayoutZero");
    return -1;
}

int TStandaloneBalanceManager::StartHandpayPayout()
{
    // Restricted credits alone are not enough for a handpay. 1 tells the caller that no attendant
    // was called; 0 follows on the other path.
    if (GetPlayerPayoutBalance(false) == 0)
        return 1;
    if (pClient != nullptr)
        ClearTable();
    if (Station.CallAttendant)
        Station.CallAttendant(0, CANCELED_CREDITS, "");
    return 0;
}

// The pay-out flow books only what left the station (each payout step of a
// device); what a device could not pay was never booked as paid, so it is
// handed to the attendant as it is: no reversal, and no meter goes down.
bool TStandaloneBalanceManager::AbortPaidCreditsAndStartHandpay(int64_t Credits, int CreditType)
{
    // Nothing left unpaid counts as done, so a device can report a full payout through the same
    // call.
    if (Credits <= 0)
        return true;
    if (pClient == nullptr || !Station.CallAttendant)
        return false;
    // Only the three known credit types are accepted, and the refusal comes before any event is
    // written, so the history never shows a handpay that was not asked for.
    if (CreditType != kRestricted && CreditType != kNonRestricted && CreditType != 11)
        return false;
    const uint64_t round = GameRoundID;
    logman::WriteLog(3, round, "Not paid out %s, will be paid out via handpay request(ip=%s, RegGameId=%d, credits=%lld).",
        UnitWord().c_str(), ClientID().c_str(), 0, LL(Credits));
    Event("Payout:Handpay of " + MoneyText(pClient->CreditToMoney(Credits)) + " " + Currency() + " not paid out", 4);
    Event("Payout:Those " + UnitWord() + " will be paid out by handpay.", 4);
    Event("", 0);
    Raise("ForceHistoryImageInCurrentGame");
    return Station.CallAttendant(Credits, CANCELED_CREDITS, "");
}

// ---------------------------------------------------------------- game round

bool TStandaloneBalanceManager::_CommitBetsInternal(const std::string& source, uint64_t roundID)
{
    if (pDBMngr == nullptr || pClient == nullptr)
        return false;
    const std::string client = ClientID();
    // A copy, so the amounts transferred and the amounts counted on the meters are the same even
    // if the placed bet changes while the request runs.
    const credit::CreditArray bet = cBetCredit;
    int result = -4;
    bool alreadyBooked = false;
    const bool committed = pDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            ScopedLock lock(cCredit);
            // Both outcomes are set back at the start, because a request that is run again must
            // not inherit those of the failed attempt.
            result = -4;
            alreadyBooked = false;
            struct Kind {
                credit::CreditType kind;
                int type;
                const char* name;
            } kinds[] = {{credit::CREDIT_CASHABLE, kCashable, "cashable"},
                         {credit::CREDIT_NON_RESTRICTED, kNonRestricted, "non-restricted"},
                         {credit::CREDIT_RESTRICTED, kRestricted, "restricted"}};
            // A round's bets are booked once: a commit asked for again
            // (after a restart) finds its transfers and books nothing. Bets
            // given back by a restore are no longer booked: the same game's
            // bets placed again after it are. The first transfer carries the
            // guard; a commit without credits asks the guard alone.
            TGameDBSrv::RoundGuard guard = TGameDBSrv::RoundGuard::Bets;
            auto booked = [&](int64_t amount, int type) {
                const int r = srv->RoundCreditTransfer(source, roundID, client, kRoulette, amount, type, guard);
                // Dropped after the first transfer. If it stayed on, the second kind of the same
                // round would find the first kind's transfer and be taken for bets that are booked
                // already.
                guard = TGameDBSrv::RoundGuard::None;
                if (r != TGameDBSrv::kRoundBookedAlready)
                    return r;
                logman::WriteLog(4, roundID, "SaveBets. Bets of round %llu are booked already",
                                 static_cast<unsigned long long>(roundID));
                alreadyBooked = true;
                // Bets booked earlier count as success. Their credits have already left the
                // balance, so it is only read again.
                pClient->PollCredits(true);
                result = 0;
                return r;
            };
            for (const Kind& k : kinds) {
                // Kinds without a bet are skipped: 30 cashable and 20 restricted make two
                // transfers, and the guard goes with the cashable one.
                const int64_t amount = bet[k.kind];
                if (amount <= 0)
                    continue;
                const int r = booked(amount, k.type);
                if (alreadyBooked)
                    return;
                if (r != 0) {
                    Event(std::string("BetsClose:ERROR:Player does not have enough ") + k.name + " " + UnitWord() + ".", 3);
                    Event("", 0);
                    logman::WriteLog(7, roundID, "SaveBets. Can not execute transfer_credit for %s bets(bet=%lld, credit=%lld). Result=%d",
                        k.name, LL(amount), LL(GetBalance()[k.kind]), r);
                    logman::WriteLog(7, roundID, "SaveBets. Bets cleared...");
                    result = -6;
                    // Also takes back the transfers of the kinds before this one, so a bet is
                    // booked with all its kinds or not at all.
                    throw RollbackTransaction("not enough credits");
                }
            }
            // The guard is still set only when the loop has transferred nothing, so this is the
            // commit without credits, and the amount of 0 moves none.
            if (guard == TGameDBSrv::RoundGuard::Bets) {
                booked(0, kCashable);
                if (alreadyBooked)
                    return;
            }
            // The first meter that fails ends the chain, and the throw undoes the transfers made
            // above. The total is counted first, and the restricted and non-restricted shares then
            // go to meters of their own.
            if (Station.CountBets(static_cast<uint64_t>(bet.Total())) != 0 ||
                Station.CountMeter(55, bet[credit::CREDIT_RESTRICTED]) != 0 ||
                Station.CountMeter(56, bet[credit::CREDIT_NON_RESTRICTED]) != 0 ||
                Station.CountMeter(300, 1) != 0 || Station.CountMeter(303, 1) != 0 ||
                Station.CountMeter(304, 1) != 0) {
                result = -5;
                throw RollbackTransaction("bet meters");
            }
            pClient->PollCredits(true);
            result = 0;
        },
        0, false, true, false);
    // A commit that did not reach the database is no booking, whatever the
    // request had got to.
    if (!committed && result == 0)
        result = -4;
    if (result != 0) {
        // Bets that were not booked must not stay in the round, so they are taken back before the
        // balance is read again.
        pClient->ResetAllBets();
        // The balance read inside a request that did not commit is not the
        // balance.
        pClient->PollCredits(true);
        return false;
    }
    // After the commit only: a retried attempt must still find the table bet.
    ScopedLock lock(cCredit);
    if (!alreadyBooked)
        pClient->SetGuiBetCreditToClient();
    // Done for newly booked bets and for those found booked alike, since in both cases the credits
    // belong to the round and must not be bet a second time.
    ResetBets();
    return true;
}

// Books a win in full to the player's balance and then, where a limit asks for it, starts the
// cash-out of the part above it. Returns the credits when they are booked now or were booked
// before, and a negative value when they are not.
int64_t TStandaloneBalanceManager::_WinCreditsPayinInternal(const std::string& winSource, int64_t credits,
                                                            uint64_t roundID)
{
    if (pDBMngr == nullptr || pClient == nullptr)
        return -1;
    const bool external = winSource == SOURCE_EXTERNAL_BONUS || winSource == SOURCE_EXTERNAL_BONUS_HANDPAY;
    const bool jackpot = winSource == SOURCE_JACKPOT_WIN;
    // The two parts add up to the win in each branch below. With a maximum balance of 1000, a
    // balance of 900 and a win of 250, handpay becomes 150 and 100 count as paid by the machine. A
    // win that reaches MaxWinLimit goes to handpay as a whole. A limit of 0 is not applied.
    int64_t handpay = 0;
    int64_t machinePaid = credits;
    const int64_t maxWin = pClient->MaxWinLimit();
    const int64_t maxBalance = pClient->MaxBalance();
    const int64_t total = GetBalance().Total();
    if (winSource == SOURCE_EXTERNAL_BONUS_HANDPAY) {
        handpay = credits;
        machinePaid = 0;
    } else if (credits != 0 && maxWin != 0 && credits >= maxWin) {
        logman::WriteLog(3, roundID, "Won amount(%lld %s) exceeds MaxWinLimit(%lld %s).", LL(credits), UnitWord().c_str(), LL(maxWin),
            UnitWord().c_str());
        handpay = credits;
        machinePaid = 0;
    } else if (credits != 0 && maxBalance != 0 && total + credits > maxBalance) {
        logman::WriteLog(3, roundID, "Credit balance(%lld %s) exceeds MaxCreditsBalance(%lld %s). Won amount is %lld %s.",
            LL(total + credits), UnitWord().c_str(), LL(maxBalance), UnitWord().c_str(), LL(credits), UnitWord().c_str());
        handpay = total + credits - maxBalance;
        machinePaid = credits - handpay;
    }
    const std::string client = ClientID();
    // Both external bonus sources are booked under one text. What sets the handpay one apart is
    // the split above and the source name given to the attendant.
    const std::string text = external ? std::string(SOURCE_EXTERNAL_BONUS) : winSource;
    const int winType = pClient->WinCreditType;
    // Bonuses, jackpot and bonus-spin wins are awards of their own: several
    // may come in one round, each guarded by its own source.
    const bool award = IsExternalBonus(winSource);
    int transfer = 0;
    bool already = false;
    bool unbooked = false;
    const int64_t result = pDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int64_t {
            already = false;
            unbooked = false;
            // A round's win is booked once: asked for again after a restart,
            // it is found and not paid twice. A round restored after a restart
            // may never have had its bets booked: its win would be credits
            // out of nothing.
            const TGameDBSrv::RoundGuard guard =
                !award && roundID != 0 ? TGameDBSrv::RoundGuard::Win : TGameDBSrv::RoundGuard::None;
            // The credits go from the game to the client, the reverse of the direction in which
            // _CommitBetsInternal moves the bets.
            transfer = srv->RoundCreditTransfer(text, roundID, kRoulette, client, credits, winType, guard);
            if (transfer == TGameDBSrv::kRoundBookedAlready) {
                // The code is set back to 0 because finding the win already booked is no error.
                // Returning instead of throwing ends the request normally, with nothing added and
                // no meter counted.
                transfer = 0;
                already = true;
                return 0;
            }
            if (transfer == TGameDBSrv::kRoundHasNoBets) {
                transfer = 0;
                unbooked = true;
                throw RollbackTransaction("no bets booked for the round");
            }
            if (transfer != 0)
                throw RollbackTransaction("Error executing transfer");
            // Counts the whole win, handpay part included, while the machine-paid meter below gets
            // only the part that stays on the station.
            if (Station.CountWins(static_cast<uint64_t>(credits)) != 0)
                throw RollbackTransaction("win meters");
            // In the booking's own transaction: a request run again (also a
            // caller's request this booking is nested in) counts it once.
            if (machinePaid != 0 &&
                Station.CountMeter(jackpot ? 563 : external ? 561 : 565, machinePaid) != 0)
                throw RollbackTransaction("machine-paid meter");
            return 0;
        },
        -1, 0, false, true, false);
    logman::WriteLog(1, roundID, "Win transfer of %lld ended with result %d", LL(credits), result != 0 && transfer == 0 ? -1 : transfer);
    if (unbooked) {
        logman::WriteLog(7, roundID, "Win of round %llu not paid: the round has no bets booked",
                         static_cast<unsigned long long>(roundID));
        return -1;
    }
    if (already) {
        logman::WriteLog(4, roundID, "Win of round %llu is booked already", static_cast<unsigned long long>(roundID));
        // The credits are already in the balance, so it is only read again. The caller gets the
        // win as if it were booked now, but no second cash-out is started for it.
        pClient->PollCredits(true);
        return credits;
    }
    // The sign is forced to negative, so a positive error code cannot be mistaken for credits that
    // were won.
    if (result != 0)
        return transfer != 0 ? -std::abs(transfer) : -1;
    {
        // The win is added to the held balance here without waiting for the next poll. An unknown
        // credit type is logged and leaves the balance as it is.
        ScopedLock lock(cCredit);
        credit::CreditArray balance = GetBalance();
        switch (winType) {
        case kRestricted: balance[credit::CREDIT_RESTRICTED] += credits; break;
        case kCashable: balance[credit::CREDIT_CASHABLE] += credits; break;
        case kNonRestricted: balance[credit::CREDIT_NON_RESTRICTED] += credits; break;
        default: logman::WriteLog(5, roundID, "Unknown win credit type! (%d)", winType); break;
        }
        SetBalance(balance);
    }
    if (handpay == 0)
        return credits;
    logman::WriteLog(1, roundID, "Starting cashout for %lld credits", LL(handpay));
    // The whole win is in the balance by now, so this only removes the part above the limit. An
    // online system that listens comes before the attendant. The attendant gets the amount as a
    // negative number with JACKPOT_WIN, unlike the calls for cancelled credits, which pass zero or
    // a positive one.
    if (pApp != nullptr && pApp->GetAction("ONLINE_CashoutLimit") != nullptr)
        Raise("ONLINE_CashoutLimit", handpay);
    else if (Station.CallAttendant)
        Station.CallAttendant(-handpay, JACKPOT_WIN, winSource);
    return credits;
}

// Gives the bets of an interrupted round back and compares the balance with the one saved with
// them. False means either that the request failed or that the figures do not agree; in the second
// case the credits given back stay booked.
bool TStandaloneBalanceManager::_RestoreBetsInternal(const credit::CreditArray& toRestore, int64_t totalCreditsAtSave,
                                                     const credit::CreditArray& savedBets)
{
    if (pDBMngr == nullptr || pClient == nullptr)
        return false;
    const std::string client = ClientID();
    const uint64_t round = GameRoundID;
    credit::CreditArray restored;
    int64_t changeInGame = 0;
    int64_t movedSince = 0;
    const bool ran = pDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            // Both figures are taken before any transfer below, so the restore itself is not
            // counted in them.
            changeInGame = srv->GetCreditTransfersForGame(client, round);
            movedSince = srv->CreditsMovedSinceRoundBets(client, round);
            restored.Clear();
            // A round whose win was booked has ended: nothing to give back.
            const bool ended = srv->GetTransferredCredits(kRoulette, client, round, "Roulette") > 0;
            if (!ended && toRestore.IsStrictlyPositive(true)) {
                // Each kind goes back as what it was, and only what the game
                // still holds of this round: a restore asked for again after
                // a restart books nothing twice.
                struct Kind {
                    credit::CreditType kind;
                    int type;
                } kinds[] = {{credit::CREDIT_RESTRICTED, kRestricted},
                             {credit::CREDIT_NON_RESTRICTED, kNonRestricted},
                             {credit::CREDIT_CASHABLE, kCashable}};
                for (const Kind& k : kinds) {
                    // What the round took in of this kind, less what earlier restores gave back.
                    // With 100 booked and 40 returned, 60 are held and a request for 100 gives 60;
                    // with all 100 returned, 0 are held and the kind is skipped.
                    const int64_t held = srv->GetTransferredCredits(client, kRoulette, round, "", k.type) -
                                         srv->GetTransferredCredits(kRoulette, client, round, kRestoreText, k.type);
                    const int64_t amount = std::min(toRestore[k.kind], held);
                    if (amount <= 0)
                        continue;
                    // The text is part of the logic: the subtraction above finds earlier restores
                    // by it, and the test for an ended round looks for another one. Under a
                    // different text the same bets could be given back twice.
                    if (srv->ClientCreditTransfer(kRestoreText, round, kRoulette, client, amount, k.type) != 0)
                        throw RollbackTransaction("restore transfer");
                    restored[k.kind] = amount;
                }
            }
        },
        0, false, true, false);
    // Leaves before the placed bets are reset, because nothing was given back.
    if (!ran)
        return false;
    pClient->ResetAllBets();
    pClient->PollCredits(true);
    const int64_t now = GetBettableCredit().Total();
    // The amount asked for, not the amount booked by this run: on a repeated restore the credits
    // are already in the balance while restored is empty.
    const int64_t restore = toRestore.Total();
    // A jackpot win or an award booked while the round was open (also one
    // paid at this start) is credit of its own, not a difference.
    if (movedSince != 0)
        logman::WriteLog(3, round, "%lld credits were booked apart from round %llu since its bets.", LL(movedSince),
                         static_cast<unsigned long long>(round));
    // With 900 credits saved and a bet of 100 the balance must now be 1000, or 1050 when an award
    // of 50 was booked in between. The check also fails when the amounts to restore differ from
    // the saved bets, even if the totals agree.
    if (totalCreditsAtSave + movedSince + restore != now || toRestore != savedBets) {
        // The restored bet stays with the player: taking credits away on a
        // mismatch that other bookings can explain would lose them. The
        // mismatch is recorded loudly instead.
        logman::WriteLog(7, round, "Credit check failed! AtBetsSave=%lld, AtBetCreditUndo=%lld, ChangeInGame=%lld.",
            LL(totalCreditsAtSave), LL(now), LL(changeInGame));
        Event("Recover:Credit check failed!", 3);
        Event("AtBetsSave=" + std::to_string(totalCreditsAtSave) + " AtBetUndo=" + std::to_string(now), 1);
        Event("Recover:CREDITS RESTORED=" + std::to_string(restored.Total()) + ".", 1);
        Event("", 0);
        return false;
    }
    logman::WriteLog(3, round, "Credit check OK! AtBetsSave=%lld, AtBetCreditUndo=%lld, ChangeInGame=%lld.", LL(totalCreditsAtSave),
        LL(now), LL(changeInGame));
    return true;
}
