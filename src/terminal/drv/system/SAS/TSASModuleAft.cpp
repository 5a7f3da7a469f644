// The SAS module's side of AFT: how a cash-out leaves the machine, the
// credit movements the transfer engine asks for (run as the station's hooks
// on the logic thread), the host-win bookkeeping, the game lock status and
// the ticket printer flags.
#include <cstdio>

#include "TAppParam.h"
#include "TApplication.h"
#include "ParamsTogether.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASAft.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModule.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASSettingsStore.h"

using tavik_sdl2::TAppParam;
using tavik_sdl2::logman::WriteLog;

// Null whenever no channel object exists, so callers test the pointer before using it.
TSASAft* TSASModule::Aft() const
{
    return pSASChannel ? pSASChannel->SASAft.get() : nullptr;
}

// Three switches share one atomic mask, one bit each: with all on, switching off 2 clears bit 1u
// << 1, taking the mask from 7 to 5, and AFTTransactionsEnabled turns false until 2 is switched on
// again.
void TSASModule::AFTTransactionsEnable(int which, bool enabled)
{
    // Keeps the shift below in range: a `which` of 0 would shift by a huge unsigned or negative
    // count.
    if (which < 1 || which > 3)
        return;
    const unsigned bit = 1u << (which - 1);
    if (enabled)
        mAFTSwitches |= bit;
    else
        mAFTSwitches &= ~bit;
}

// Runs the queued deferred methods when the caller is the main thread itself. On any other thread,
// or without an application, it does nothing.
void TSASModule::ServeLogicThread()
{
    tavik_sdl2::TApplication* a = App();
    if (a != nullptr && a->IsInMainThread())
        a->ExecuteDeferredMethods();
}

// All three bits must be set. The mask starts at 7, so AFT counts as enabled until one switch is
// turned off.
bool TSASModule::AFTTransactionsEnabled()
{
    return mAFTSwitches.load() == 7;
}

// Needs in-house AFT enabled and the link up, whatever the amount. With 0 credits it answers just
// that general question; otherwise the amount must also fit under AFT_MAX_PAY_OUT, where a missing
// or zero limit means unlimited.
bool TSASModule::AFTIsCashoutPossible(uint64_t credits)
{
    TSASAft* aft = Aft();
    const bool inHouse = aft != nullptr && aft->IsAFTInHouseEnabled();
    uint64_t outLimit = 0;
    if (inHouse && !IsLinkDown()) {
        if (credits == 0)
            return true;
        // A missing or zero unit falls back to 1, because the value is a divisor below.
        uint64_t base = 1;
        if (!BaseAccountUnitGet(&base) || base == 0)
            base = 1;
        uint64_t maxPayOut = 0;
        if (!ParamGet("AFT_MAX_PAY_OUT", &maxPayOut))
            maxPayOut = 0;
        if (maxPayOut == 0)
            return true;
        // Turns the parameter into base credits, rounding down: a limit of 50 with a unit of 5
        // gives 50 * 100 / 5 = 1000 credits, and a cash-out of exactly 1000 still passes.
        outLimit = maxPayOut * 100 / base;
        if (credits <= outLimit)
            return true;
    }
    // A logged outlimit of 0 means the limit was never worked out, because in-house AFT is off or
    // the link is down.
    WriteLog(0x401, 0, "AFT cashout not possible(InHouseEnabled=%d, outlimit=%d, cretocashout=%d)", inHouse ? 1 : 0,
             static_cast<int>(outLimit), static_cast<int>(credits));
    return false;
}

void TSASModule::AFTCashoutCreditsSet(uint64_t credits)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    BaseCreditsToCashoutViaAFT = credits;
}

uint64_t TSASModule::AFTCashoutCreditsGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return BaseCreditsToCashoutViaAFT;
}

// A pending host win is not overwritten: with 500 stored, a new 200 is refused, while 0 is
// accepted and clears it. False also covers in-house AFT being off and a failed save.
bool TSASModule::AFTHostWinCashoutCreditsSet(uint64_t credits)
{
    TSASAft* aft = Aft();
    if (aft == nullptr || !aft->IsAFTInHouseEnabled())
        return false;
    // Held over both the check and the save, so two callers here cannot both find 0 and both store
    // an amount.
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    const uint64_t old = AFTHostWinCashoutCreditsGet();
    if (old != 0 && credits != 0) {
        WriteLog(0x405, 0, "AFT Win cashout credits already set (%d). New value of %d base credits will not be set.",
                 static_cast<int>(old), static_cast<int>(credits));
        return false;
    }
    return ParamSaveTogether({{"AFT_WIN_CREDITS_TO_PAY", std::to_string(credits)}});
}

// Reads the text first, so that a missing or empty parameter counts as no pending win and the
// numeric read is skipped.
uint64_t TSASModule::AFTHostWinCashoutCreditsGet()
{
    uint64_t credits = 0;
    std::string text;
    if (!ParamGet("AFT_WIN_CREDITS_TO_PAY", &text) || text.empty())
        return 0;
    ParamGet("AFT_WIN_CREDITS_TO_PAY", &credits);
    return credits;
}

// Waits for the hook to finish on the logic thread. The result is true whatever the hook did.
bool TSASModule::_AFTHostWinCashoutFailed(uint64_t credits)
{
    RunOnLogicThread([this, credits] { OnAFTHostWinCashoutFailed(credits); });
    return true;
}

// A win the host did not take becomes a handpay, in the mode StartCashout left in HandpayMode.
// With no amount there is nothing to pay, so just the AFT lock is released.
void TSASModule::OnAFTHostWinCashoutFailed(uint64_t credits)
{
    if (credits != 0) {
        WriteLog(0x403, 0, "AFTHostWINCashout FAILED! Amount that failed %ld credits", static_cast<long>(credits));
        OnHandpayStart_sasRequest(credits, HandpayMode.load());
    } else {
        WriteLog(0x403, 0, "AFTHostWINCashout FAILED! No WIN amount available to transfer.");
        _AFTUnlock();
    }
}

// Books the movement on the game first and, if that succeeds, again on game 0; for gameN 0 one
// call is enough. The result is that of the last call made, and both calls get the same before and
// after pointers.
bool TSASModule::_AFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                           uint64_t* after, int gameN)
{
    bool result = false;
    // Capturing by reference is valid because RunOnLogicThread returns after the lambda has run.
    RunOnLogicThread([&] {
        result = OnAFTPayIn(cashable, restricted, nonRestricted, before, after, gameN);
        if (result && gameN > 0)
            result = OnAFTPayIn(cashable, restricted, nonRestricted, before, after, 0);
    });
    // Releases the lock after a failed movement as well, so the game does not stay locked for a
    // transfer that has ended.
    _AFTUnlock();
    return result;
}

// Works as _AFTPayIn does: game, then game 0, then the lock is released whatever the result.
bool TSASModule::_AFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                            uint64_t* after, int gameN)
{
    bool result = false;
    RunOnLogicThread([&] {
        result = OnAFTPayOut(cashable, restricted, nonRestricted, before, after, gameN);
        if (result && gameN > 0)
            result = OnAFTPayOut(cashable, restricted, nonRestricted, before, after, 0);
    });
    _AFTUnlock();
    return result;
}

// Same two-step booking as _AFTPayIn, but the AFT lock is left as it is.
bool TSASModule::_AFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                        uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                        int gameN)
{
    bool result = false;
    RunOnLogicThread([&] {
        result = OnAFTExternalBonusAward(winSource, cashable, restricted, nonRestricted, before, after, jackpot, gameN);
        if (result && gameN > 0)
            result = OnAFTExternalBonusAward(winSource, cashable, restricted, nonRestricted, before, after, jackpot, 0);
    });
    return result;
}

namespace {

// The module's defaults move only its own meter cache and report failure.
bool CacheMove(TSASModule* module, int64_t sign, uint64_t sum, uint64_t* before, uint64_t* after, int gameN)
{
    uint64_t credit = 0;
    module->MeterGet(METER_CREDIT, &credit, gameN);
    // A pay-out larger than the credit stops at 0 instead of wrapping the unsigned value: credit
    // 30 less 50 gives 0.
    const uint64_t moved = sign > 0 ? credit + sum : (credit > sum ? credit - sum : 0);
    module->MeterCacheSet(METER_CREDIT, moved, gameN);
    if (before)
        *before = credit;
    if (after)
        *after = moved;
    std::printf("AFT credit movement of %llu credits - overload this virtual function\n",
                static_cast<unsigned long long>(sum));
    // Reporting failure also means that the callers above do not go on to the second booking on
    // game 0.
    return false;
}

} // namespace

bool TSASModule::OnAFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                            uint64_t* after, int gameN)
{
    return CacheMove(this, 1, cashable + restricted + nonRestricted, before, after, gameN);
}

bool TSASModule::OnAFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                             uint64_t* after, int gameN)
{
    return CacheMove(this, -1, cashable + restricted + nonRestricted, before, after, gameN);
}

bool TSASModule::OnAFTExternalBonusAward(const std::string&, uint64_t cashable, uint64_t restricted,
                                         uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool, int gameN)
{
    return CacheMove(this, 1, cashable + restricted + nonRestricted, before, after, gameN);
}

void TSASModule::OnAFTLockRequest(EAFTLockAction)
{
    WriteLog(0x400, 0, "AFT lock request from SAS - overload this virtual function.");
}

void TSASModule::OnAFTUnlockRequest()
{
    WriteLog(0x400, 0, "AFT unlock request from SAS - overload this virtual function.");
}

// On the logic thread the hook runs at once, before mAFTLock changes; from another thread it is
// queued and may run after. The hook is started outside the mutex.
void TSASModule::_AFTLock(EAFTLockAction action)
{
    DeferHook([this, action] { OnAFTLockRequest(action); });
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    mAFTLock = action == NONE_REQUIRED ? 0x00 : 0x40;
}

// The engine's pending lock is cleared on each call, but the station's hook is requested just when
// mAFTLock was set. A second unlock in a row therefore stops at the 0xFF test.
void TSASModule::_AFTUnlock()
{
    if (TSASAft* aft = Aft())
        aft->ClearPendingLock();
    {
        // The inner scope ends the lock before DeferHook, which may run the station's hook right
        // here.
        std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
        if (mAFTLock == 0xFF)
            return;
        mAFTLock = 0xFF;
    }
    DeferHook([this] { OnAFTUnlockRequest(); });
}

// 0xFF stands for no lock held; other values come from _AFTLock.
int TSASModule::GetAFTLock()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mAFTLock;
}

// False means nothing was started because a host win is still to be paid. Otherwise the result is
// true, also when the cash-out ended up as a handpay.
bool TSASModule::StartCashout(uint64_t credits, EHandpayPending mode)
{
    if (AFTHostWinCashoutCreditsGet() != 0)
        return false;
    // Set before any route is tried, since a host win that fails later reads the mode from here.
    HandpayMode = mode;
    std::string priority;
    ParamGet("SAS_CASHOUT_PRIORITY", &priority);
    const bool win = mode == JACKPOT_WIN;
    bool taken = false;
    // The second route is tried when the first declines. A priority other than these two texts, or
    // none, goes straight to handpay.
    if (priority == "AFT")
        taken = _TryCashoutViaAFT(credits, win) || _TryCashoutViaTicket(credits);
    else if (priority == "TICKET")
        taken = _TryCashoutViaTicket(credits) || _TryCashoutViaAFT(credits, win);
    if (!taken)
        _HanpdayStart_sasRequest(credits, mode);
    return true;
}

// False sends StartCashout on to its next route. A win is saved as a parameter, which can be
// refused, while an ordinary cash-out is held in a member and succeeds once AFT is possible.
bool TSASModule::_TryCashoutViaAFT(uint64_t credits, bool win)
{
    if (!AFTIsCashoutPossible(credits))
        return false;
    OnAFTLockRequest(FINISH_GAME);
    _AFTLock(FINISH_GAME);
    if (win) {
        WriteLog(0x401, 0, "Paying OUT WIN via AFT.");
        // The amount is in place before the engine is told to work at once.
        const bool set = AFTHostWinCashoutCreditsSet(credits);
        if (TSASAft* aft = Aft())
            aft->DoWorkImmediately();
        return set;
    }
    AFTCashoutCreditsSet(credits);
    WriteLog(0x401, 0, "Paying OUT via AFT.");
    if (TSASAft* aft = Aft())
        aft->DoWorkImmediately();
    return true;
}

// Splits the cached credit meter of game 0: credit 100 with 30 restricted and 20 non-restricted
// leaves 50 cashable. The fourth argument is ignored here, and the outputs stay untouched when a
// meter cannot be read.
bool TSASModule::CreditsByKind(uint64_t* cashable, uint64_t* restricted, uint64_t* nonRestricted, bool)
{
    uint64_t credit = 0, r = 0, n = 0;
    if (MeterGet(METER_CREDIT, &credit, 0) != 0 || MeterGet(METER_RESTRICTED_CREDIT, &r, 0) != 0 ||
        MeterGet(METER_NONRESTRICTED_CREDIT, &n, 0) != 0)
        return false;
    // Subtracts in two clamped steps, so that kinds adding up to more than the credit give 0
    // cashable and no wrap-around.
    const uint64_t afterR = credit > r ? credit - r : 0;
    *cashable = afterR > n ? afterR - n : 0;
    *restricted = r;
    *nonRestricted = n;
    return true;
}

void TSASModule::AFTBookingKeySet(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    mAFTBookingKey = key;
}

// Replaces the whole list; nothing is added to the earlier one.
void TSASModule::AFTBookingMetersSet(const std::vector<std::pair<uint16_t, uint64_t>>& meters)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    mAFTBookingMeters = meters;
}

// Returns a copy, so the caller can walk it without holding the mutex.
std::vector<std::pair<uint16_t, uint64_t>> TSASModule::AFTBookingMetersGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mAFTBookingMeters;
}

std::string TSASModule::AFTBookingKeyGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mAFTBookingKey;
}

// This default knows no booked transfers and leaves the output pointers alone.
bool TSASModule::AFTBookedTransfer(const std::string&, uint64_t*, uint64_t*, uint64_t*)
{
    return false;
}

void TSASModule::ParamSetInMemory(const std::string& name, const std::string& value)
{
    if (tavik_sdl2::TApplication* a = App())
        OwnParam(a, name, value);
}

// True means the settings are stored and the poll may be answered. An empty unit has nothing to
// wait for, and without a settings store the save runs directly on the calling thread.
bool TSASModule::ParamsStoreBeforeReply(const TSASSettings& unit, const TSASPoll& poll)
{
    if (unit.empty())
        return true;
    if (!mSettingsStore)
        return StoreSettingsTogether(unit);
    // A broadcast is never answered: its unit is queued, nobody waits.
    uint32_t waitMs = 0;
    if (poll.GetByte(0) != 0) {
        // Waits just for what remains of the response time: with a limit of 20 and 5 elapsed, 20 -
        // 5 - 1 = 14 ms. At 19 elapsed the test fails and the wait is 0, which keeps the unsigned
        // subtraction from wrapping.
        TSASTimer received = poll.m_tLastByteReceive;
        const uint32_t elapsed = received.Elapsed();
        const uint32_t limit = static_cast<uint32_t>(SASConfig.SASResponseTimeoutMs);
        // A millisecond is left for the reply to leave within the time.
        waitMs = elapsed + 1 < limit ? limit - elapsed - 1 : 0;
    }
    const TSASSettingsStore::Outcome outcome = mSettingsStore->StoreWithin(unit, waitMs);
    if (outcome == TSASSettingsStore::Outcome::Pending && poll.GetByte(0) != 0)
        WriteLog(0x404, 0, "SAS: poll 0x%02X not answered: its settings are not stored yet (the host's repeat is "
                           "answered once they are)",
                 poll.GetByte(1));
    // Pending and failed stores both give false.
    return outcome == TSASSettingsStore::Outcome::Stored;
}

// Without a settings store nothing is ever queued, so the answer is true.
bool TSASModule::SettingsStoresDone()
{
    return !mSettingsStore || mSettingsStore->Idle();
}

// Leaves *value untouched when the parameter is missing or null.
bool TSASModule::ParamValue(const std::string& name, std::string* value)
{
    tavik_sdl2::TApplication* a = App();
    TAppParam* param = a ? a->GetParam(name, PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE) : nullptr;
    if (param == nullptr || param->IsNull())
        return false;
    *value = param->AsString();
    return true;
}

// Saves the unit as a whole, in two groups because SaveParamsTogether takes one logging choice per
// call. Values held before are noted first, at the same index as their setting, so that a failure
// can be undone in memory.
bool TSASModule::StoreSettingsTogether(const TSASSettings& unit)
{
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        return false;
    std::vector<std::pair<std::string, std::string>> quiet, logged, before;
    for (const TSASSetting& setting : unit) {
        (setting.logChange ? logged : quiet).emplace_back(setting.name, setting.value);
        std::string now;
        ParamValue(setting.name, &now);
        before.emplace_back(setting.name, now);
    }
    // The logged group is tried after the quiet one has succeeded; an empty group counts as saved.
    const auto storeBoth = [&] {
        return (quiet.empty() || SaveParamsTogether(a, quiet, false)) &&
               (logged.empty() || SaveParamsTogether(a, logged, true));
    };
    bool stored = false;
    auto* db = dynamic_cast<TDBManager*>(a->GetModuleByName("DBManager1"));
    if (db != nullptr && db->Connected()) {
        // The quiet and the logged stores join this one request: one commit
        // for the poll.
        stored = db->ExecuteSync(
            [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                // Leaves the lambda by exception, so that a failed group does not let the request
                // reach its normal end.
                if (!storeBoth())
                    throw "SAS settings not stored";
            },
            0, false, true, false);
    } else {
        // With no connected database the groups are saved directly, without a shared request.
        stored = storeBoth();
    }
    if (!stored)
        for (size_t i = 0; i < unit.size(); ++i) {
            std::string now;
            // Puts back just what this unit wrote: if "5" became "8" it returns to "5", but a "9"
            // set by someone else in the meantime stays.
            if (ParamValue(unit[i].name, &now) && now == unit[i].value)
                OwnParam(a, before[i].first, before[i].second);
        }
    return stored;
}

// Unlike StoreSettingsTogether, it does not itself restore the old values after a failure.
bool TSASModule::ParamSaveTogether(const std::vector<std::pair<std::string, std::string>>& values)
{
    return SaveParamsTogether(App(), values);
}

// ---------------------------------------------------------------------------
// Ticket printer flags

bool TSASModule::IsTicketPrintedAndReadyToPull()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return IsTicketPrintedAndReadyToPullByPlayer;
}

// Independent of flagTicketPrinted: setting or clearing one does not change the other.
void TSASModule::SetTicketPrintedAndReadyToPull(bool value)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    IsTicketPrintedAndReadyToPullByPlayer = value;
}

// Reads and clears under one lock, so a printed ticket is reported to one caller only. Two
// SetFlagTicketPrinted calls before a reset count as one.
bool TSASModule::ResetFlagTicketPrinted()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    const bool was = flagTicketPrinted;
    flagTicketPrinted = false;
    return was;
}

void TSASModule::SetFlagTicketPrinted()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    flagTicketPrinted = true;
}

// False until the station first reports that its printer is ready through SetTicketCanPrint.
bool TSASModule::IsTicketCanPrint()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return TicketCanPrint;
}

void TSASModule::SetTicketCanPrint(bool value)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    TicketCanPrint = value;
}

// Returns true even if no number has been set yet, so the result does not show whether a ticket
// was printed.
bool TSASModule::GetLastPrintedTicketNumber(std::string& number)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    number = LastPrintedTicketValidationNumber;
    return true;
}

bool TSASModule::SetLastPrintedTicketNumber(const std::string& number)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    LastPrintedTicketValidationNumber = number;
    return true;
}
