// Master link driver: instance life cycle, the "calclient:Main" thread with
// its four states, the two polls and the status caches.
#include "calclient/calclient_drv.h"

#include <pthread.h>

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "TParamMan.h"
#include "TFrameChange.h"
#include "TickListeners.h"
#include "Ticks.h"
#include "calclient/calclient_internal.h"
#include "calclient/calclient_rpc.h"

namespace calclientdrv {

using XmlRpc::XmlRpcValue;

namespace {

// Compared in MainThread with the age of ValidResponseTimestamp. A state that can run for a while
// without hearing from the master has to refresh that stamp itself, or it is thrown into
// stateCommunicationError after five seconds.
constexpr uint32_t kLinkTimeoutMs = 5000;
// Counted from WatchDog, which is set on entry to stateExecuteRpcCommand, so it covers the retries
// of a command together and not a single call. Being shorter than kLinkTimeoutMs, it normally ends
// a failing command before the link counts as lost.
constexpr uint32_t kCommandGiveUpMs = 3000;
constexpr double kPollTimeoutSeconds = 1.0;
// The counter must be greater than this, so 11 good answers in a row are needed. At 200 ms between
// tries that takes about two seconds after the first good one.
constexpr int kGoodAnswersToRecover = 10; // recovery on the one after

// Adds no line end, so the text has to bring its own. The flush makes the line appear at once even
// when stdout is a pipe or a file, where it would otherwise sit in a buffer.
void Console(const char* level, const TMyData* d, const char* text)
{
    std::printf("%s: [%s:%d]: %s", level, d->RpcSrvIP.c_str(), d->Port, text);
    std::fflush(stdout);
}

void Log(const char* text)
{
    tavik_sdl2::logman::WriteLog(0, 0, std::string(text));
}

// Never 0: the interval ticker reads a time of 0 as "long ago", and the
// tick counter starts at 0 in a process that has not used it before.
uint32_t Now()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    return now != 0 ? now : 1;
}

// A null pStateData is how a state knows that it has just been entered: it then allocates new data
// and sets its own PollTime. Each change of state therefore frees the data first; with the old
// data left in place the next state would skip its entry step.
void FreeStateData(TMyData* d)
{
    delete d->pStateData;
    d->pStateData = nullptr;
}

// Without an application object the action is dropped silently, so the driver can run in a process
// that has none.
void RaiseAction(const char* name)
{
    if (tavik_sdl2::pApp)
        tavik_sdl2::pApp->GenerateAction(name, nullptr, tavik_sdl2::ACTION_ANY);
}

// Raises one action for each of the low four bits that changed; the higher bits are ignored. From
// 0001 to 0010 in binary it raises doorCloseCoupola and then doorOpenBig; equal bytes raise
// nothing.
void RaiseDoorActions(uint8_t before, uint8_t after)
{
    static const char* const kOpen[4] = {"doorOpenCoupola", "doorOpenBig", "doorOpenSmall", "doorOpenLogic"};
    static const char* const kClose[4] = {"doorCloseCoupola", "doorCloseBig", "doorCloseSmall", "doorCloseLogic"};
    for (int bit = 0; bit < 4; ++bit) {
        const bool was = before & (1 << bit);
        const bool is = after & (1 << bit);
        if (was != is)
            RaiseAction(is ? kOpen[bit] : kClose[bit]);
    }
}

bool IsInt(const XmlRpcValue& v)
{
    return v.getType() == XmlRpcValue::TypeInt;
}

// The library's conversion operators are not const, hence the cast. They throw on a value of
// another type, so the type has to be checked before coming here.
int AsInt(const XmlRpcValue& v)
{
    return static_cast<int>(const_cast<XmlRpcValue&>(v));
}

std::string AsString(const XmlRpcValue& v)
{
    return static_cast<std::string>(const_cast<XmlRpcValue&>(v));
}

const XmlRpcValue& At(const XmlRpcValue& v, int i)
{
    return const_cast<XmlRpcValue&>(v)[i];
}

// The type is tested before the value, so a double 5.0 or a text "5" fails even when 5 lies within
// the bounds. Both bounds are inclusive.
bool InRange(const XmlRpcValue& v, long long low, long long high)
{
    if (!IsInt(v))
        return false;
    const long long x = AsInt(v);
    return x >= low && x <= high;
}

// 37 passes only on a double-zero wheel and -1 only with allowNone. On a single-zero wheel without
// allowNone the accepted numbers are 0 to 36.
bool ValidWinNumber(const XmlRpcValue& v, bool doubleZero, bool allowNone)
{
    return InRange(v, allowNone ? -1 : 0, doubleZero ? 37 : 36);
}

// Logs the first bad element of an answer once: again only after a clean
// answer or for another element.
void LogFirstBadElement(const TBadElement& bad, int& logged, const char* method)
{
    // A negative index is the mark of a clean answer. It resets the memory, so the same element is
    // logged again if it goes bad later.
    if (bad.Index < 0) {
        logged = -1;
        return;
    }
    if (bad.Index == logged)
        return;
    // Only the index is remembered, not the reason: an element that stays bad with a different
    // value each time is logged once. The game and wheel polls pass separate variables, so their
    // turns do not reset each other.
    logged = bad.Index;
    const bool winNumber = std::strcmp(method, "GetGameState") == 0 && bad.Index == GAME_WIN_NUM;
    tavik_sdl2::logman::WriteLog(4, 0, "calclient: %s answer element %d is %s; it and the elements after it were not "
                                       "taken%s.",
                                 method, bad.Index, bad.Why.c_str(),
                                 winNumber ? ", the win number counts as not valid" : "");
}

// One game poll: take the flags, ask the master without holding a lock, then store the answer
// under pGameStatusMutex. The network call may last up to kPollTimeoutSeconds, and the getters on
// other threads must not wait for it.
void PollGameState(TMyData* d)
{
    TStateData* sd = d->pStateData;
    bool doubleZero;
    {
        std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
        sd->isCreditOnTable = d->pExportedData->isCreditOnTable;
        sd->isBetPlaced = d->pExportedData->isBetPlaced;
        // Read and cleared under one lock, so a flag raised while the call below is running is
        // kept for the next poll instead of being wiped.
        d->pExportedData->isCreditOnTable = false;
        d->pExportedData->isBetPlaced = false;
        doubleZero = d->pExportedData->DoubleZeroWheel;
    }
    if (!d->pXmlRpcClient)
        return;
    // Packs both flags into one number from 0 to 3: credit alone gives 2, a bet alone 1, both
    // together 3.
    XmlRpcValue params(static_cast<int>(sd->isCreditOnTable) * 2 + static_cast<int>(sd->isBetPlaced));
    XmlRpcValue result;
    // A timeout or a fault leaves before ValidResponseTimestamp moves. Repeated failures thus let
    // the stamp grow old until MainThread declares the link lost, unless the wheel poll still gets
    // answers.
    if (!ExecuteTimed(*d->pXmlRpcClient, "GetGameState", params, result, kPollTimeoutSeconds) ||
        d->pXmlRpcClient->isFault())
        return;
    // The master answered: the link is up, and the answer is taken up to its
    // first bad element.
    const uint32_t arrival = Now();
    d->ValidResponseTimestamp = arrival;
    uint8_t doorsBefore;
    uint8_t doorsAfter;
    bool applied = false;
    bool changed = false;
    TBadElement bad;
    {
        std::lock_guard<std::mutex> lock(d->pGameStatusMutex);
        doorsBefore = d->pGameStatus->DoorStatusByte;
        // As read, before any hold-back: the game's number is known from here.
        RecordReadWinNumber(d->ReadWinNumbers, result, doubleZero);
        // Several held-back answers can fall due in one poll. changed adds up over all of them,
        // while bad and ShownStatus keep what the last one left.
        auto apply = [&](const XmlRpcValue& answer) {
            bad = handleStatusUpdate(*d->pGameStatus, answer, doubleZero);
            applied = true;
            changed = changed || !(answer == d->ShownStatus);
            d->ShownStatus = answer;
        };
        if (sd->DelayTime == 0) {
            apply(result);
        } else {
            // Each answer is held until its age reaches DelayTime. With a delay of 2000, one that
            // arrived at 10000 is applied by the first successful poll arriving at 12000 or later.
            // The queue is in order of arrival, so the loop can stop at the first answer that is
            // too young.
            d->StatusResponses.push_back({arrival, result});
            while (!d->StatusResponses.empty() &&
                   d->StatusResponses.front().Time + sd->DelayTime <= arrival) {
                apply(d->StatusResponses.front().Response);
                d->StatusResponses.pop_front();
            }
        }
        doorsAfter = d->pGameStatus->DoorStatusByte;
    }
    // When every answer is still held back, bad has its default value, which reads as a clean
    // answer. Logging it would clear the remembered index and bring the same message again.
    if (applied)
        LogFirstBadElement(bad, d->LoggedBadGameElement, "GetGameState");
    // The player screen reads the game's state as it draws: a screen at
    // rest looks again when it changed.
    if (changed)
        tavik_sdl2::WakeDrawTurn();
    // Called with no lock held. An action handler may want the getters, which take
    // pGameStatusMutex, and a std::mutex cannot be taken twice by the same thread.
    RaiseDoorActions(doorsBefore, doorsAfter);
    // The periods and the delay are read again because another thread may have changed them during
    // the call.
    std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
    sd->GamePollTime = d->pExportedData->GamePollTime;
    sd->DelayTime = d->pExportedData->DelayTime;
    sd->CylinderPollTime = d->pExportedData->CylinderPollTime;
    d->pExportedData->ServerCommunicationOK = true;
    // Only an array has an element count worth reporting; after any other type the size of the
    // last array stays.
    if (result.getType() == XmlRpcValue::TypeArray)
        d->pExportedData->GameStatusResponseSize = static_cast<uint32_t>(result.size());
}

// Same pattern as the game poll, but without hold-back: DelayTime has no effect here, so wheel
// values can run ahead of the game state shown. A missing client and a failed call are both logged
// at each try.
void PollCylinderState(TMyData* d)
{
    TStateData* sd = d->pStateData;
    bool doubleZero;
    {
        std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
        doubleZero = d->pExportedData->DoubleZeroWheel;
    }
    XmlRpcValue result;
    if (!d->pXmlRpcClient ||
        !ExecuteTimed(*d->pXmlRpcClient, "GetCylinderState", XmlRpcValue(), result, kPollTimeoutSeconds) ||
        d->pXmlRpcClient->isFault()) {
        Log("calclient: XMLRPC GetCylinderState() request failed.");
        return;
    }
    d->ValidResponseTimestamp = Now();
    TBadElement bad;
    {
        std::lock_guard<std::mutex> lock(d->pCylinderStatusMutex);
        bad = ApplyCylinderAnswer(*d->pCylinderStatus, result, doubleZero);
    }
    LogFirstBadElement(bad, d->LoggedBadCylinderElement, "GetCylinderState");
    std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
    sd->GamePollTime = d->pExportedData->GamePollTime;
    sd->DelayTime = d->pExportedData->DelayTime;
    sd->CylinderPollTime = d->pExportedData->CylinderPollTime;
    d->pExportedData->ServerCommunicationOK = true;
}

// Time until the next game or wheel poll is due. A link that never polls
// has nothing due: a command, a new poll period or the end wakes it.
uint32_t IdlePollWait(const TMyData* d, uint32_t now)
{
    // One hour is the upper limit, used as it is when both periods are 0. Each active poll can
    // only shorten it.
    uint32_t wait = 3600 * 1000;
    auto until = [&](uint32_t last, uint32_t period) {
        if (period == 0)
            return;
        // The unsigned difference stays right when the tick counter wraps. With a period of 1000
        // and 400 ms gone the wait is 601, one past the period; a poll already overdue gives 1.
        const uint32_t elapsed = now - last;
        wait = std::min(wait, elapsed <= period ? period + 1 - elapsed : 1);
    };
    until(d->LastGameStatusPollTime, d->pStateData->GamePollTime);
    until(d->LastCylinderPollTime, d->pStateData->CylinderPollTime);
    return std::max<uint32_t>(wait, 1);
}

// Runs the current state when PollTime has passed, then checks the age of the last answer, then
// sleeps. pQuitThreadMutex is held except while a state runs, so QuitThread and WakeUp are read
// and cleared only under it.
void MainThread(TMyData* d)
{
    pthread_setname_np(pthread_self(), "calclient:Main");
    d->ValidResponseTimestamp = Now();
    uint32_t lastCall = Now();
    std::unique_lock<std::mutex> quitLock(d->pQuitThreadMutex);
    for (;;) {
        if (d->QuitThread)
            return;
        d->SAThreadRunning = true;
        // Released for the whole run of the state, because that may include a network call.
        // WakeThread and Destroy can then set their flags without waiting; a WakeUp set meanwhile
        // is still there when the wait below tests it, and ends that wait at once.
        quitLock.unlock();
        // An exception leaving a thread function ends the process. Swallowed here, it only cuts
        // this turn short: the state remains and is called again when due.
        try {
            if (MyUtils::IsTime(lastCall, static_cast<uint32_t>(d->PollTime))) {
                d->NextState(d);
                uint32_t lastValid = d->ValidResponseTimestamp;
                // stateCommunicationError is left out because entering it anew would free its
                // data, and with it the count of good answers needed to recover.
                if (MyUtils::IsTime(lastValid, kLinkTimeoutMs, false) && d->NextState != stateCommunicationError) {
                    // Freed before the change of state so that stateCommunicationError finds no
                    // data and does its entry step, which publishes the loss of the link.
                    FreeStateData(d);
                    Log("calclient main Timeout occoured");
                    SetNextState(d, stateCommunicationError);
                }
            }
        } catch (...) {
        }
        // Sleep until the state is due (at least 1 ms, at most 50 ms): the
        // same calls as a 1 ms ticker, without a thousand wake-ups a second.
        const uint32_t now = Now();
        // With PollTime 51 and 10 ms gone, the period is 52 and the wait 42 ms. With the error
        // state's 5000 the wait is cut to 50 ms, so the loop goes round many times without calling
        // the state.
        const uint32_t elapsed = now - lastCall;
        const uint32_t period = static_cast<uint32_t>(d->PollTime) + 1;
        uint32_t waitMs = elapsed < period ? period - elapsed : 1;
        waitMs = std::max<uint32_t>(1, std::min<uint32_t>(waitMs, 50));
        // Polling with no command queued, nothing is due before the next
        // poll (a queued command wakes the thread at once).
        if (d->NextState == stateCaldrionPoll && d->pStateData) {
            // Reached only once the polling state has done its entry step, since before that
            // pStateData is null and the short wait must stand. std::max can only lengthen the
            // wait, and a queued command prevents even that.
            std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
            if (d->RpcCommandQueue.empty())
                waitMs = std::max(waitMs, IdlePollWait(d, now));
        }
        // The wait ends on the tick clock, so a hand-driven clock (which
        // signals every move) wakes the thread when it gets there.
        const uint32_t due = now + waitMs;
        quitLock.lock();
        // The signed difference tells whether due has been reached even across a wrap of the tick
        // counter. If the tick clock lags, wait_for still returns after waitMs of real time.
        d->QuitSignal.wait_for(quitLock, std::chrono::milliseconds(waitMs), [d, due] {
            return d->QuitThread || d->WakeUp || static_cast<int32_t>(Now() - due) >= 0;
        });
        d->WakeUp = false;
    }
}

void GuardThread(TMyData* d)
{
    pthread_setname_np(pthread_self(), "calclient:Guard");
    // Nothing to do but wait for the end: asleep until Destroy asks.
    std::unique_lock<std::mutex> lock(d->pQuitGuardThreadMutex);
    // The predicate is tested before sleeping, so a request made before this thread gets here is
    // not missed.
    d->QuitGuardSignal.wait(lock, [d] { return d->QuitGuardThread; });
}

} // namespace

// Turns the history into an empty array, so that readers before the first answer find a list of no
// numbers and not a value without a type.
TGameStatus::TGameStatus()
{
    WinNumHistory.setSize(0);
}

// ---- Answer checks and parse ---------------------------------------------------

namespace {

// Only integers are described by value; other types are named by kind, so no text sent by the
// master ends up in the log through here.
std::string Describe(const XmlRpcValue& v)
{
    switch (v.getType()) {
    case XmlRpcValue::TypeInt: return std::to_string(AsInt(v));
    case XmlRpcValue::TypeString: return "a text";
    case XmlRpcValue::TypeArray: return "an array";
    case XmlRpcValue::TypeInvalid: return "nothing";
    default: return "a value of another type";
    }
}

// Why an element of the game-state answer fails its check; empty when it
// passes.
std::string GameStateElementFault(int i, const XmlRpcValue& v, bool doubleZero)
{
    // Gives an empty text for a pass and otherwise a phrase that fits after "element N is" in
    // LogFirstBadElement: a percentage of 120 becomes "120, not 0 to 100".
    auto range = [&](long long low, long long high) {
        return InRange(v, low, high)
                   ? std::string()
                   : Describe(v) + ", not " + std::to_string(low) + " to " + std::to_string(high);
    };
    switch (i) {
    case GAME_PHASE: return range(0, PHASE_MAX_VALID);
    case GAME_TIME: return range(0, 86400);
    case GAME_TIME_MS: return range(0, 86400000);
    case GAME_ID:
    case FULL_GAME_TIME_WAS:
    case FULL_BET_TIME_WAS:
    case BONUS_SUGGESTED_MULTIPLICATOR_PERCENT: return range(0, 0x7fffffff);
    case GAME_WIN_NUM: return range(-1, doubleZero ? 37 : 36);
    case REMAINING_TIME_PERCENT: return range(0, 100);
    case DOOR_STATUS_BYTE: return range(0, 255);
    // The upper bound is 37 on both kinds of wheel, unlike that of the win number above.
    case JACKPOT_LUCKY_NUMBER: return range(-1, 37);
    case MAX_WIN_INCURRENT_GAME: return std::string(); // not read
    case JACKPOT_STATUS:
    case JACKPOT2_STATUS:
    case JACKPOT3_STATUS:
    case JACKPOT4_STATUS:
    case VIDEO_FILENAME:
    case NEXT_VIDEO_FILENAME:
        return v.getType() == XmlRpcValue::TypeString ? std::string() : Describe(v) + ", not a text";
    case VIDEO_ELAPSED_TIME:
        return v.getType() == XmlRpcValue::TypeString || IsInt(v) ? std::string()
                                                                   : Describe(v) + ", not a text or a number";
    case HISTORY:
        // The type test comes first, so size() is asked only of an array. One bad entry rejects
        // the whole history, and the message gives its position, counted from 0.
        if (v.getType() != XmlRpcValue::TypeArray || v.size() > 1000)
            return Describe(v) + ", not an array of up to 1000 win numbers";
        for (int k = 0; k < v.size(); ++k)
            if (!ValidWinNumber(At(v, k), doubleZero, true))
                return "an array whose win number " + std::to_string(k) + " is " + Describe(At(v, k)) +
                       ", not -1 to " + std::to_string(doubleZero ? 37 : 36);
        return std::string();
    // Elements without a case of their own, such as the jackpot amounts, need only be integers.
    // Negative ones pass, because the amounts arrive as 32-bit halves whose top bit may be set.
    default: return IsInt(v) ? std::string() : Describe(v) + ", not a number";
    }
}

// The element of the wheel-state answer and why it fails; empty when it
// passes.
std::string CylinderElementFault(int i, const XmlRpcValue& v, bool doubleZero)
{
    bool ok;
    std::string range;
    switch (i) {
    case CURRENT_WIN_NUMBER:
        // -1 is refused here, but 255 is accepted beside the pockets. It fits the one-byte field
        // and CurrentWinNumber returns it unchanged, so callers have to expect it.
        ok = ValidWinNumber(v, doubleZero, false) || InRange(v, 255, 255);
        range = doubleZero ? "0 to 37 or 255" : "0 to 36 or 255";
        break;
    case CYCLES_IN_GAME:
        ok = InRange(v, 0, 32767);
        range = "0 to 32767";
        break;
    case SERIAL_NUMBER:
        ok = InRange(v, 0, 65535);
        range = "0 to 65535";
        break;
    default:
        ok = InRange(v, 0, 255);
        range = "0 to 255";
        break;
    }
    return ok ? std::string() : Describe(v) + ", not " + range;
}

// The order in which the wheel-state answer is copied.
constexpr int kCylinderOrder[CYLINDER_STATE_COUNT] = {STATUS_BYTE,          STATUS_BYTE_2,     CURRENT_WIN_NUMBER,
                                                      CURRENT_WHEEL_SPEED,  CYCLES_IN_GAME,    ERROR_CODE,
                                                      CURRENT_SLOT,         MOTOR_SPEED_INDEX, MOTOR_SPEED_REGISTER,
                                                      SERIAL_NUMBER};

} // namespace

// Returns the index of the first element that must not be used, or a negative index when all pass.
// Everything before that index has been checked, which is what lets handleStatusUpdate convert
// those elements without testing again.
TBadElement FirstBadGameStateElement(const XmlRpcValue& a, bool doubleZero)
{
    if (a.getType() != XmlRpcValue::TypeArray)
        return {0, "the answer is " + Describe(a) + ", not an array"};
    const int n = a.size();
    for (int i = 0; i < n; ++i) {
        // Reached only after all known elements have passed, so an answer that is too long is
        // reported but its known part is still taken.
        if (i >= LAST_IDX_DO_NOT_USE_FOR_ANYTHING)
            return {i, "the answer has " + std::to_string(n) + " elements, more than " +
                           std::to_string(static_cast<int>(LAST_IDX_DO_NOT_USE_FOR_ANYTHING))};
        std::string why = GameStateElementFault(i, At(a, i), doubleZero);
        if (!why.empty())
            return {i, why};
    }
    // The answer has to reach at least REMAINING_TIME_PERCENT; the elements after that may be
    // absent. A short answer reports its own length as the bad index, so the elements it does have
    // are still used.
    if (n < REMAINING_TIME_PERCENT + 1)
        return {n, "missing (the answer has " + std::to_string(n) + " elements)"};
    return {};
}

TBadElement FirstBadCylinderStateElement(const XmlRpcValue& a, bool doubleZero)
{
    if (a.getType() != XmlRpcValue::TypeArray)
        return {0, "the answer is " + Describe(a) + ", not an array"};
    // Goes by kCylinderOrder and not by index, so "first" means first in that order. Were
    // CYLINDER_STATE_COUNT to grow without a new entry there, the language would fill the gap with
    // 0 and element 0 would be visited again. Elements beyond the known ones are not looked at.
    for (int i : kCylinderOrder) {
        if (i >= a.size())
            return {i, "missing (the answer has " + std::to_string(a.size()) + " elements)"};
        std::string why = CylinderElementFault(i, At(a, i), doubleZero);
        if (!why.empty())
            return {i, why};
    }
    return {};
}

bool ValidGameStateAnswer(const XmlRpcValue& a, bool doubleZero)
{
    return FirstBadGameStateElement(a, doubleZero).Index < 0;
}

// Copies the elements in front of the first bad one into s and returns that bad element. Fields
// behind it keep their values from earlier answers, so s can hold a mix of old and new. The caller
// must hold the lock if s is shared.
TBadElement handleStatusUpdate(TGameStatus& s, const XmlRpcValue& a, bool doubleZero)
{
    const TBadElement bad = FirstBadGameStateElement(a, doubleZero);
    const int end = bad.Index < 0 ? a.size() : bad.Index;
    auto intAt = [&](int i) { return AsInt(At(a, i)); };
    // The step through uint32_t stops sign extension: a low half that arrives as -1 counts as
    // 4294967295. With a high half of 1 and a low half of 5 the amount is 4294967301.
    auto low32 = [&](int i) { return static_cast<int64_t>(static_cast<uint32_t>(intAt(i))); };
    auto high32 = [&](int i) { return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(intAt(i))) << 32); };
    if (bad.Index == GAME_WIN_NUM) {
        // The number the master reported, when it fits the field, tells the
        // tilt what came (a 00 on a single-zero wheel); never a payable one.
        const XmlRpcValue& v = At(a, GAME_WIN_NUM);
        // On a single-zero wheel a 37 is refused but still stored as 37. A text, or a number such
        // as 70000 that does not fit 16 bits, becomes WIN_NUMBER_NOT_VALID.
        const bool fits = IsInt(v) && AsInt(v) >= -32768 && AsInt(v) <= 32767 && AsInt(v) != -1;
        s.WinNumber = fits ? static_cast<int16_t>(AsInt(v)) : WIN_NUMBER_NOT_VALID;
    }
    // These tables map element indexes to the four jackpot levels, so the default case below can
    // serve all levels with one loop.
    const int levelPot[4] = {JACKPOT_VALUE_CENTS, JACKPOT2_VALUE_CENTS, JACKPOT3_VALUE_CENTS, JACKPOT4_VALUE_CENTS};
    const int levelPotHigh[4] = {JACKPOT_VALUE_CENTS_MSBYTES, JACKPOT2_VALUE_CENTS_MSBYTES,
                                 JACKPOT3_VALUE_CENTS_MSBYTES, JACKPOT4_VALUE_CENTS_MSBYTES};
    const int levelReload[4] = {JACKPOT_RELOAD_VALUE_CENTS, JACKPOT2_RELOAD_VALUE_CENTS,
                                JACKPOT3_RELOAD_VALUE_CENTS, JACKPOT4_RELOAD_VALUE_CENTS};
    const int levelReloadHigh[4] = {JACKPOT_RELOAD_VALUE_CENTS_MSBYTES, JACKPOT2_RELOAD_VALUE_CENTS_MSBYTES,
                                    JACKPOT3_RELOAD_VALUE_CENTS_MSBYTES, JACKPOT4_RELOAD_VALUE_CENTS_MSBYTES};
    const int levelStatus[4] = {JACKPOT_STATUS, JACKPOT2_STATUS, JACKPOT3_STATUS, JACKPOT4_STATUS};
    for (int i = 0; i < end; ++i) {
        switch (i) {
        case GAME_PHASE: s.GamePhase = static_cast<int16_t>(intAt(i)); break;
        case GAME_TIME: s.TimeLeft = static_cast<int16_t>(intAt(i)); break;
        case GAME_ID: s.GameID = static_cast<uint64_t>(static_cast<int64_t>(intAt(i))); break;
        case GAME_WIN_NUM: s.WinNumber = static_cast<int16_t>(intAt(i)); break;
        case FULL_GAME_TIME_WAS: s.FullGameTimeWas = intAt(i); break;
        case FULL_BET_TIME_WAS: s.FullBetTimeWas = intAt(i); break;
        case REMAINING_TIME_PERCENT: s.TimeLeftPercent = static_cast<int16_t>(intAt(i)); break;
        case DOOR_STATUS_BYTE: s.DoorStatusByte = static_cast<uint8_t>(intAt(i)); break;
        case BALL_LAPS_COUNT: s.BallLapsCount = intAt(i); break;
        case BLOW_TIME_WAS: s.BlowTimeWas = intAt(i); break;
        case IS_WHEEL_IN_POSITION_FOR_SCREENSHOOT: s.IsWheelInPositionForScreenshoot = intAt(i); break;
        case JACKPOT_LUCKY_NUMBER: s.JackpotLuckyNumber = intAt(i); break;
        case JACKPOT_IS_PLAY_GAME: s.IsJackpotGame = intAt(i); break;
        case BONUS_SPIN_IS_GAME: s.IsBonusSpinGame = intAt(i); break;
        case BONUS_SUGGESTED_MULTIPLICATOR_PERCENT: s.BonusSuggestedMultiplicatorPercent = intAt(i); break;
        case FREE_SPIN_IN_NEXT_GAME: s.FreeSpinInNextGame = intAt(i); break;
        case BTN_START_PRESSED_BY_SOME_PLAYER: s.StartButtonPressedByOtherClient = intAt(i); break;
        case MAX_WIN_INCURRENT_GAME: break;
        case GAME_PHASE_SUB_ID: s.GamePhaseSubId = intAt(i); break;
        case VIDEO_FILENAME: s.VideoFilename = AsString(At(a, i)); break;
        case VIDEO_ELAPSED_TIME: {
            const XmlRpcValue& v = At(a, i);
            // The element may be a text or a number; a number is turned into text, so 12 is stored
            // as "12" and readers see one type.
            s.VideoElapsedTime = IsInt(v) ? std::to_string(AsInt(v)) : AsString(v);
            break;
        }
        case NEXT_VIDEO_FILENAME: s.NextVideoFilename = AsString(At(a, i)); break;
        case AFTER_GAME_FINISH_STATE: s.AfterGameFinishState = intAt(i); break;
        case HISTORY: s.WinNumHistory = At(a, i); break;
        case GAME_TIME_MS: s.TimeLeftMs = intAt(i); break;
        default:
            for (int level = 0; level < 4; ++level) {
                // The low half is assigned, which drops the old high half, and the high half is
                // then ORed in. This relies on each low element having a smaller index than its
                // high one; the other way round the high half would be lost.
                if (i == levelPot[level])
                    s.JackpotPotValue[level] = low32(i);
                else if (i == levelPotHigh[level])
                    s.JackpotPotValue[level] |= high32(i);
                else if (i == levelReload[level])
                    s.JackpotReloadPotValue[level] = low32(i);
                else if (i == levelReloadHigh[level])
                    s.JackpotReloadPotValue[level] |= high32(i);
                else if (i == levelStatus[level])
                    s.JackpotStatus[level] = AsString(At(a, i));
            }
            break;
        }
    }
    return bad;
}

void RecordReadWinNumber(std::deque<std::pair<uint64_t, int16_t>>& read, const XmlRpcValue& answer, bool doubleZero)
{
    // A fresh status is used so that only what this answer contains counts. With the shared one,
    // an answer cut short at a bad element would pair its game with a number from an earlier one.
    TGameStatus status;
    handleStatusUpdate(status, answer, doubleZero);
    if (status.GameID == 0 || status.GamePhase < 0)
        return;
    // During betting the game is recorded with -1, which also replaces a number stored for it
    // before. Later the same game comes with, say, 17 and its entry becomes 17.
    const bool betsOpen = status.GamePhase >= PHASE_NEW_GAME && status.GamePhase <= PHASE_LAST_BETS;
    const bool pocket = status.WinNumber >= 0 && status.WinNumber <= (doubleZero ? 37 : 36);
    // Outside the betting phases an answer without a payable number changes nothing, so a number
    // already recorded for the game survives a later -1.
    if (!betsOpen && !pocket)
        return;
    auto it = std::find_if(read.begin(), read.end(),
                           [&](const std::pair<uint64_t, int16_t>& game) { return game.first == status.GameID; });
    // Erased and appended again rather than changed in place: each game has one entry, and the
    // games updated longest ago are the first to go when the list is full.
    if (it != read.end())
        read.erase(it);
    read.emplace_back(status.GameID, betsOpen ? int16_t(-1) : status.WinNumber);
    while (read.size() > kReadGamesKept)
        read.pop_front();
}

TBadElement ApplyCylinderAnswer(TCylinderStatus& c, const XmlRpcValue& a, bool doubleZero)
{
    const TBadElement bad = FirstBadCylinderStateElement(a, doubleZero);
    for (int i : kCylinderOrder) {
        // The elements are copied in the order in which they were checked, so the loop stops just
        // where checking did. A clean answer has a negative index, which matches no entry, and all
        // are copied.
        if (i == bad.Index)
            break;
        const int v = AsInt(At(a, i));
        switch (i) {
        case STATUS_BYTE: c.StatusByte = static_cast<uint8_t>(v); break;
        case STATUS_BYTE_2: c.StatusByte2 = static_cast<uint8_t>(v); break;
        case CURRENT_WIN_NUMBER: c.WinNumber = static_cast<uint8_t>(v); break;
        case CURRENT_WHEEL_SPEED: c.WheelSpeed = static_cast<uint8_t>(v); break;
        case CYCLES_IN_GAME: c.CyclesInGame = static_cast<int16_t>(v); break;
        case ERROR_CODE: c.ErrorCode = static_cast<uint8_t>(v); break;
        case CURRENT_SLOT: c.CurrentSlot = static_cast<uint8_t>(v); break;
        case MOTOR_SPEED_INDEX: c.MotorSpeedIndex = static_cast<uint8_t>(v); break;
        case MOTOR_SPEED_REGISTER: c.MotorSpeedRegister = static_cast<uint8_t>(v); break;
        case SERIAL_NUMBER: c.SerialNumber = static_cast<uint16_t>(v); break;
        default: break;
        }
    }
    return bad;
}

// ---- State machine -----------------------------------------------------------------

void SetNextState(TMyData* data, TpSAFunction next)
{
    // Takes effect on the next turn of MainThread; nothing is called here. Only one earlier state
    // is remembered, and a null argument leaves both as they are.
    if (!data || !next)
        return;
    data->PreviusState = data->NextState;
    data->NextState = next;
}

int SetPreviousState(TMyData* data)
{
    // After one step back both pointers are equal, so a second call without a SetNextState in
    // between returns -1. The caller then has to choose a state itself.
    if (!data || data->NextState == data->PreviusState)
        return -1;
    data->NextState = data->PreviusState;
    return 0;
}

int stateInit(TMyData* d)
{
    if (!d->pStateData) {
        d->pStateData = new TStateData;
        // The pause between tries to create the client. It is set only on entry, so it holds for
        // the retries too.
        d->PollTime = 2000;
    }
    Console("Normal", d, "Connecting...\n");
    if (!d->pXmlRpcClient) {
        d->pXmlRpcClient = NewRpcClient(d->RpcSrvIP, d->Port);
        if (!d->pXmlRpcClient) {
            // No call to the master was made, so the link must not count as timed out; the stamp
            // keeps this state in charge of its own retries.
            d->ValidResponseTimestamp = Now();
            Console("Error", d, "FAILED\n");
            return -1;
        }
    }
    SilenceXmlRpc();
    Console("Normal", d, "OK!\n");
    FreeStateData(d);
    d->ValidResponseTimestamp = Now();
    SetNextState(d, stateCaldrionPoll);
    return 0;
}

int stateCaldrionPoll(TMyData* d)
{
    if (!d->pStateData) {
        d->PollTime = 51;
        d->pStateData = new TStateData;
        // A time of 0 counts as long ago, so each active poll is due at once. As a command
        // discards the state data, the polls also run right after returning from one.
        d->LastGameStatusPollTime = 0;
        d->LastCylinderPollTime = 0;
    }
    TStateData* sd = d->pStateData;
    {
        // Copied on each turn, so changed settings count without a new entry, and the polls below
        // work on one consistent set without holding the lock.
        std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
        sd->GamePollTime = d->pExportedData->GamePollTime;
        sd->DelayTime = d->pExportedData->DelayTime;
        sd->CylinderPollTime = d->pExportedData->CylinderPollTime;
    }
    if (sd->GamePollTime != 0 && MyUtils::IsTime(d->LastGameStatusPollTime, sd->GamePollTime))
        PollGameState(d);
    if (sd->CylinderPollTime != 0 && MyUtils::IsTime(d->LastCylinderPollTime, sd->CylinderPollTime))
        PollCylinderState(d);
    // With both polls switched off no answer can arrive. Without this stamp an idle link would be
    // declared lost after kLinkTimeoutMs.
    if (sd->GamePollTime == 0 && sd->CylinderPollTime == 0)
        d->ValidResponseTimestamp = Now();
    bool haveCommands;
    {
        std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
        haveCommands = !d->RpcCommandQueue.empty();
    }
    if (haveCommands) {
        FreeStateData(d);
        SetNextState(d, stateExecuteRpcCommand);
    }
    return 0;
}

// Removes the front command after the driver is done with it; deletes it when
// its owner has let go of it (queued, or the waiting caller gave up).
static void RetireFrontCommand(TMyData* d, TRpcCommand* cmd, bool alreadyDeleted)
{
    // Execute ran without the lock, so the queue is looked at again and the front is removed only
    // if it is still this command. When alreadyDeleted is set, cmd serves only as an address to
    // compare and is not followed.
    std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
    if (!d->RpcCommandQueue.empty() && d->RpcCommandQueue.front() == cmd)
        d->RpcCommandQueue.pop_front();
    if (alreadyDeleted || !cmd)
        return;
    // The flag is read under the queue lock. If the command belongs to a waiting caller, setting
    // DriverDone is the driver's last access to it.
    if (cmd->GetDeleteAfterExecute())
        delete cmd;
    else
        cmd->DriverDone = true;
}

// Makes one try per turn, 100 ms apart. After success it goes back to polling even when more
// commands are queued, so the polls get a turn between two commands.
int stateExecuteRpcCommand(TMyData* d)
{
    if (!d->pStateData) {
        d->PollTime = 100;
        d->pStateData = new TStateData;
        d->pStateData->WatchDog = Now();
    }
    TRpcCommand* cmd = nullptr;
    bool empty;
    {
        std::lock_guard<std::mutex> lock(d->pRpcCommandQueueMutex);
        empty = d->RpcCommandQueue.empty();
        if (!empty) {
            cmd = d->RpcCommandQueue.front();
            // A null entry is dropped. If others follow, the next turn takes them; otherwise the
            // queue is treated as empty.
            if (!cmd) {
                d->RpcCommandQueue.pop_front();
                if (!d->RpcCommandQueue.empty())
                    return 0;
                empty = true;
            }
        }
    }
    if (empty) {
        Log("calclient: command queue empty. Going into stateCaldrionPoll.");
        d->ValidResponseTimestamp = Now();
        FreeStateData(d);
        SetNextState(d, stateCaldrionPoll);
        return 0;
    }
    // Copied before Execute, which may delete the command. The log line after giving up needs the
    // name.
    const std::string method = cmd->GetProcedureName();
    // No lock is held, so others can queue commands during the call. A negative result means
    // failed and to be tried again, 0 means done, and a positive one means done with the command
    // already deleted.
    const int result = cmd->Execute(d->pXmlRpcClient);
    if (result >= 0) {
        d->ValidResponseTimestamp = Now();
        RetireFrontCommand(d, cmd, result > 0);
        FreeStateData(d);
        SetNextState(d, stateCaldrionPoll);
        return 0;
    }
    uint32_t watchDog = d->pStateData->WatchDog;
    if (!MyUtils::IsTime(watchDog, kCommandGiveUpMs, false))
        return 0;
    // Giving up on a command is not taken as a lost link: the stamp starts the link timeout
    // afresh, and polling then finds out whether the master still answers.
    d->ValidResponseTimestamp = Now();
    FreeStateData(d);
    tavik_sdl2::logman::WriteLog(0, 0, "calclient: command '%s' failed.", method.c_str());
    RetireFrontCommand(d, cmd, false);
    if (SetPreviousState(d) != 0)
        SetNextState(d, stateCaldrionPoll);
    return 0;
}

int stateCommunicationError(TMyData* d)
{
    // The entry step only publishes the loss and sets the pace; the first attempt to reconnect
    // follows about five seconds later. PHASE_LINK_LOST stays in the status until the polling
    // state applies an answer with a phase in it.
    if (!d->pStateData) {
        Log("calclient: Communication error!");
        d->PollTime = 5000;
        d->pStateData = new TStateData;
        {
            std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
            d->pExportedData->ServerCommunicationOK = false;
        }
        std::lock_guard<std::mutex> lock(d->pGameStatusMutex);
        d->pGameStatus->GamePhase = PHASE_LINK_LOST;
        return 0;
    }
    TStateData* sd = d->pStateData;
    d->ValidResponseTimestamp = Now();
    Console("Normal", d, "Connecting...\n");
    // The client is replaced on every attempt and not reused. The pointer is overwritten right
    // after the delete, possibly with null, which the test below catches.
    if (d->pXmlRpcClient) {
        d->pXmlRpcClient->close();
        delete d->pXmlRpcClient;
    }
    d->pXmlRpcClient = NewRpcClient(d->RpcSrvIP, d->Port);
    if (!d->pXmlRpcClient) {
        Console("Error", d, "FAILED\n");
        return -1;
    }
    SilenceXmlRpc();
    Console("Debug", d, "OK, Trying to communicate...\n");
    // Any answer counts: what it holds is the polling state's to take.
    XmlRpcValue result;
    // Sends no flags, and does not clear the bet and credit flags either, so they wait for the
    // next ordinary game poll.
    const bool good = ExecuteTimed(*d->pXmlRpcClient, "GetGameState", XmlRpcValue(), result, kPollTimeoutSeconds) &&
                      !d->pXmlRpcClient->isFault();
    if (good) {
        // Good answers are followed up after 200 ms, a failure only after 5000 ms. One failure
        // sets the count back to 0, so a link that answers now and then does not count as
        // recovered.
        d->PollTime = 200;
        ++sd->SequentialValidResponseCounter;
        d->CommunicationErrorCount = 0;
        char text[64];
        std::snprintf(text, sizeof text, "%d. response ok.\n", sd->SequentialValidResponseCounter);
        Console("Debug", d, text);
    } else {
        d->PollTime = 5000;
        sd->SequentialValidResponseCounter = 0;
        Console("Error", d, "Error\n");
        ++d->CommunicationErrorCount;
    }
    if (sd->SequentialValidResponseCounter > kGoodAnswersToRecover) {
        d->ValidResponseTimestamp = Now();
        d->PollTime = 50;
        Log("calclient: Communication OK!");
        {
            std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
            d->pExportedData->ServerCommunicationOK = true;
        }
        FreeStateData(d);
        SetNextState(d, stateCaldrionPoll);
    }
    return 0;
}

// The flag is set under the mutex the thread waits with. Otherwise the signal could fall between
// its test and its sleep and be lost. The flag also keeps the request when the thread is busy in a
// state.
void WakeThread(TMyData* d)
{
    {
        std::lock_guard<std::mutex> lock(d->pQuitThreadMutex);
        d->WakeUp = true;
    }
    d->QuitSignal.notify_all();
}

// ---- Settings ---------------------------------------------------------------------

std::string DefaultMasterAddress()
{
    tavik_sdl2::TParamMan* params = tavik_sdl2::TParamMan::Current();
    if (!params)
        return "127.0.0.1";
    tavik_sdl2::TAppParam* p =
        params->GetOrSetParam("MASTER_PC_IP", "127.0.0.1", "Master PC address",
                              "Address of the master controller PC (system link, clock)",
                              tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL, true);
    // A missing parameter and an empty value are treated alike: both lead to the local machine.
    std::string value = p ? p->Value() : std::string();
    return value.empty() ? std::string("127.0.0.1") : value;
}

std::string AccessCode()
{
    static const char* const kDefault = "7pqe5zrm";
    tavik_sdl2::TParamMan* params = tavik_sdl2::TParamMan::Current();
    if (!params)
        return kDefault;
    tavik_sdl2::TAppParam* p =
        params->GetOrSetParam("MASTER_ACCESS_CODE", kDefault, "Master access code",
                              "Access code of the master's script and clock calls",
                              tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL, true);
    if (!p || p->IsNull())
        return kDefault;
    // The flag is added only when it is missing, and the other restriction bits are kept, so later
    // calls leave the parameter as it is.
    if (!(p->Restrictions() & RESTRICTION_HIDDEN))
        p->SetRestrictions(p->Restrictions() | RESTRICTION_HIDDEN);
    std::string value = p->Value();
    return value.empty() ? std::string(kDefault) : value;
}

// ---- Life cycle ----------------------------------------------------------------------

ThInst Init(const char* RpcSrvIP, int Port, bool LoadGuardThread)
{
    // Port 1024 is the lowest accepted. A refused argument gives a null handle, which the other
    // functions answer with their error value.
    if (!RpcSrvIP || Port <= 1023)
        return nullptr;
    // The tick counter reads 0 in its first millisecond, and the interval
    // ticker takes a time of 0 for "long ago": start with a counting clock.
    for (int i = 0; i < 100 && tavik_sdl2::GetTicks() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // All data the threads use is created before either thread starts, so they need not check for
    // it.
    TMyData* d = nullptr;
    try {
        SilenceXmlRpc();
        d = new TMyData;
        d->RpcSrvIP = RpcSrvIP;
        d->Port = Port;
        d->NextState = stateInit;
        d->PollTime = 100;
        d->pGameStatus = new TGameStatus;
        d->pCylinderStatus = new TCylinderStatus;
        d->pExportedData = new TExportedData;
        d->AccessCode = AccessCode();
    } catch (...) {
        if (d) {
            delete d->pGameStatus;
            delete d->pCylinderStatus;
            delete d->pExportedData;
            delete d;
        }
        return nullptr;
    }
    // Taking the mutex and letting it go before the signal makes sure MainThread is either asleep
    // or has yet to test the clock. Without that, a move of the clock between its test and its
    // sleep would go unnoticed.
    d->TickListenerId = tavik_sdl2::AddTickListener([d] {
        { std::lock_guard<std::mutex> lock(d->pQuitThreadMutex); }
        d->QuitSignal.notify_all();
    });
    try {
        // If a thread cannot be started, Init still returns the instance. Destroy copes with that,
        // as it joins only threads that are joinable.
        d->pSAThread = std::thread(MainThread, d);
        Console("Important", d, "Thread started\n");
    } catch (...) {
        Console("Error", d, "Error creating thread\n");
    }
    if (LoadGuardThread) {
        try {
            d->pGuardThread = std::thread(GuardThread, d);
            Console("Important", d, "Guard Thread started\n");
        } catch (...) {
            Console("Error", d, "Error creating guard thread\n");
        }
    } else {
        Console("Normal", d, "Guard Thread disabled in configuration\n");
    }
    return d;
}

// Ends the threads first and frees the data after that, since both threads work on d. The handle
// must not be used by any other thread from here on.
void Destroy(ThInst hInst)
{
    TMyData* d = Data(hInst);
    if (!d)
        return;
    try {
        if (d->pGuardThread.joinable()) {
            Console("Normal", d, "Waiting for guard thread to finish\n");
            {
                std::lock_guard<std::mutex> lock(d->pQuitGuardThreadMutex);
                d->QuitGuardThread = true;
            }
            d->QuitGuardSignal.notify_all();
            d->pGuardThread.join();
            Console("Normal", d, "Guard thread terminated\n");
        }
        Console("Normal", d, "Waiting for main thread to finish\n");
        {
            std::lock_guard<std::mutex> lock(d->pQuitThreadMutex);
            d->QuitThread = true;
        }
        d->QuitSignal.notify_all();
        // Waits for the state that is running, so a call in progress delays the return until it
        // ends.
        if (d->pSAThread.joinable())
            d->pSAThread.join();
        Console("Normal", d, "Main thread terminated\n");
        // The listener holds the pointer d, so it has to be removed before d is deleted; a later
        // tick would otherwise use freed memory.
        tavik_sdl2::RemoveTickListener(d->TickListenerId);
        if (d->pXmlRpcClient) {
            d->pXmlRpcClient->close();
            delete d->pXmlRpcClient;
        }
        delete d->pGameStatus;
        // No driver thread is left to retire these, so they are deleted whatever their delete flag
        // says. A caller must not touch a command that was still queued.
        for (TRpcCommand* cmd : d->RpcCommandQueue)
            delete cmd;
        d->RpcCommandQueue.clear();
        delete d->pCylinderStatus;
        delete d->pExportedData;
        delete d->pStateData;
        delete d;
    } catch (...) {
    }
}

// ---- Settings and link state -----------------------------------------------------------

namespace {
// Runs f under pExportedDataMutex, for reading as well as writing. f must be short and must not
// call another function that takes this lock. With a null instance f is not run and the result is
// -1.
template <class F>
int WithExported(ThInst hInst, F f)
{
    TMyData* d = Data(hInst);
    if (!d)
        return -1;
    std::lock_guard<std::mutex> lock(d->pExportedDataMutex);
    f(*d->pExportedData);
    return 0;
}
} // namespace

// A new poll period counts at once, not after the idle thread's next look.
int SetGamePollTime(ThInst hInst, unsigned int PollTimeMs)
{
    // The thread is woken after WithExported has released its lock, so the two mutexes are not
    // held together here.
    const int rc = WithExported(hInst, [&](TExportedData& e) { e.GamePollTime = PollTimeMs; });
    if (rc == 0)
        WakeThread(Data(hInst));
    return rc;
}

int SetCylinderPollTime(ThInst hInst, unsigned int PollTimeMs)
{
    const int rc = WithExported(hInst, [&](TExportedData& e) { e.CylinderPollTime = PollTimeMs; });
    if (rc == 0)
        WakeThread(Data(hInst));
    return rc;
}

int SetDelay(ThInst hInst, unsigned int DelayDurationMs)
{
    // No wake-up is needed, unlike for the poll periods: the delay matters only when the next
    // answer is handled.
    return WithExported(hInst, [&](TExportedData& e) { e.DelayTime = DelayDurationMs; });
}

int SetDoubleZeroWheel(ThInst hInst, bool doubleZero)
{
    return WithExported(hInst, [&](TExportedData& e) { e.DoubleZeroWheel = doubleZero; });
}

int GetGameResponseSize(ThInst hInst)
{
    // Keeps -1 when the handle is null, as the lambda then does not run.
    int size = -1;
    WithExported(hInst, [&](TExportedData& e) { size = static_cast<int>(e.GameStatusResponseSize); });
    return size;
}

bool IsServerCommunicationOK(ThInst hInst)
{
    bool ok = false;
    WithExported(hInst, [&](TExportedData& e) { ok = e.ServerCommunicationOK; });
    return ok;
}

int SetBetFlag(ThInst hInst)
{
    // The flag stays up until the next game poll takes it, so several bets between two polls reach
    // the master as one.
    return WithExported(hInst, [](TExportedData& e) { e.isBetPlaced = true; });
}

int SetCreditOnTableFlag(ThInst hInst)
{
    return WithExported(hInst, [](TExportedData& e) { e.isCreditOnTable = true; });
}

// SDL copies the event but not what the two pointers refer to; that has to live until the receiver
// has used it. The result is SDL's: 1 when queued, 0 when filtered out, negative on failure.
int PostSDLEvent(int UserCode, void* pUserData1, void* pUserData2)
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = UserCode;
    event.user.data1 = pUserData1;
    event.user.data2 = pUserData2;
    return SDL_PushEvent(&event);
}

// ---- Getters --------------------------------------------------------------------------

namespace {
// The result is built while the lock is held and returned by value, so a caller keeps no reference
// into the shared status. An exception from copying a text or converting a history entry becomes
// nullValue.
template <class T, class F>
T ReadGame(ThInst hInst, T nullValue, F f)
{
    TMyData* d = Data(hInst);
    if (!d)
        return nullValue;
    try {
        std::lock_guard<std::mutex> lock(d->pGameStatusMutex);
        return f(*d->pGameStatus);
    } catch (...) {
        return nullValue;
    }
}

template <class T, class F>
T ReadCylinder(ThInst hInst, T nullValue, F f)
{
    TMyData* d = Data(hInst);
    if (!d)
        return nullValue;
    std::lock_guard<std::mutex> lock(d->pCylinderStatusMutex);
    return f(*d->pCylinderStatus);
}
} // namespace

int16_t GamePhase(ThInst h) { return ReadGame<int16_t>(h, -1, [](TGameStatus& s) { return s.GamePhase; }); }
int16_t GamePhaseSubId(ThInst h)
{
    // Keeps the low 16 bits: 70000 is returned as 4464, and 40000 comes out as -25536.
    return ReadGame<int16_t>(h, -1, [](TGameStatus& s) { return static_cast<int16_t>(s.GamePhaseSubId & 0xffff); });
}
uint64_t GameID(ThInst h) { return ReadGame<uint64_t>(h, ~uint64_t(0), [](TGameStatus& s) { return s.GameID; }); }
int16_t TimeLeft(ThInst h) { return ReadGame<int16_t>(h, -1, [](TGameStatus& s) { return s.TimeLeft; }); }
int32_t TimeLeftMs(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.TimeLeftMs; }); }
int16_t TimeLeftPercent(ThInst h) { return ReadGame<int16_t>(h, -1, [](TGameStatus& s) { return s.TimeLeftPercent; }); }
int16_t GameWinNumber(ThInst h) { return ReadGame<int16_t>(h, -1, [](TGameStatus& s) { return s.WinNumber; }); }
int32_t FullGameTimeWas(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.FullGameTimeWas; }); }
int32_t FullBetTimeWas(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.FullBetTimeWas; }); }
int32_t LastBallLapsCount(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.BallLapsCount; }); }
int32_t LastBlowTimeWas(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.BlowTimeWas; }); }
bool IsWheelInPositionForScreenshot(ThInst h)
{
    // A null handle gives true here, while the other yes/no getters give false.
    return ReadGame<bool>(h, true, [](TGameStatus& s) { return s.IsWheelInPositionForScreenshoot != 0; });
}
int32_t JackpotLuckyNumber(ThInst h) { return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.JackpotLuckyNumber; }); }
int64_t JackpotPotValueCents(ThInst h, int jId)
{
    // Checked before the array is indexed; the levels run from 0 to 3.
    if (jId < 0 || jId > 3)
        return -1;
    return ReadGame<int64_t>(h, -1, [jId](TGameStatus& s) { return s.JackpotPotValue[jId]; });
}
int64_t JackpotReloadPotValueCents(ThInst h, int jId)
{
    if (jId < 0 || jId > 3)
        return -1;
    return ReadGame<int64_t>(h, -1, [jId](TGameStatus& s) { return s.JackpotReloadPotValue[jId]; });
}
std::string JackpotStatus(ThInst h, int jId)
{
    // "ERROR" stands for a bad level or a null handle, the other text for an exception while
    // reading. Both are ordinary strings, so a caller has to compare for them.
    if (jId < 0 || jId > 3 || !h)
        return "ERROR";
    return ReadGame<std::string>(h, "EXCEPTION_OCOURED", [jId](TGameStatus& s) { return s.JackpotStatus[jId]; });
}
int32_t IsJackpotGame(ThInst h) { return ReadGame<int32_t>(h, 0, [](TGameStatus& s) { return s.IsJackpotGame; }); }
int32_t IsBonusSpinGame(ThInst h) { return ReadGame<int32_t>(h, 0, [](TGameStatus& s) { return s.IsBonusSpinGame; }); }
int32_t GetBonusSpinSuggestedMultiplicatorPercent(ThInst h)
{
    return ReadGame<int32_t>(h, 0, [](TGameStatus& s) { return s.BonusSuggestedMultiplicatorPercent; });
}
int32_t IsFreeSpinInNextGame(ThInst h) { return ReadGame<int32_t>(h, 0, [](TGameStatus& s) { return s.FreeSpinInNextGame; }); }
int32_t WasStartButtonPressedByOtherClient(ThInst h)
{
    return ReadGame<int32_t>(h, 0, [](TGameStatus& s) { return s.StartButtonPressedByOtherClient; });
}
int32_t GetAfterGameFinishState(ThInst h)
{
    return ReadGame<int32_t>(h, -1, [](TGameStatus& s) { return s.AfterGameFinishState; });
}
std::string GetVideoFilename(ThInst h) { return ReadGame<std::string>(h, "", [](TGameStatus& s) { return s.VideoFilename; }); }
std::string GetVideoElapsedTime(ThInst h)
{
    return ReadGame<std::string>(h, "", [](TGameStatus& s) { return s.VideoElapsedTime; });
}
std::string GetNextVideoFilename(ThInst h)
{
    return ReadGame<std::string>(h, "", [](TGameStatus& s) { return s.NextVideoFilename; });
}

// Copies from the front of the history; num 0 means all of it. With 12 numbers stored, 5 gives the
// first five and 50 gives all 12. The list is cleared before it is filled, but with a null handle
// it is left as it was.
int WinNumberHistory(ThInst h, std::list<int>& outWinNums, unsigned long num)
{
    return ReadGame<int>(h, -1, [&](TGameStatus& s) {
        const XmlRpcValue& history = s.WinNumHistory;
        unsigned long n = history.getType() == XmlRpcValue::TypeArray ? static_cast<unsigned long>(history.size()) : 0;
        if (num != 0 && num < n)
            n = num;
        outWinNums.clear();
        for (unsigned long i = 0; i < n; ++i)
            outWinNums.push_back(AsInt(At(history, static_cast<int>(i))));
        return 0;
    });
}

int16_t ReadWinNumber(ThInst h, uint64_t gameID)
{
    TMyData* d = Data(h);
    if (!d)
        return -1;
    // Gives numbers as soon as they are read, before any DelayTime has passed, unlike
    // GameWinNumber. -1 covers both a game that is not in the list and one still in its betting
    // phases.
    std::lock_guard<std::mutex> lock(d->pGameStatusMutex);
    for (const auto& game : d->ReadWinNumbers)
        if (game.first == gameID)
            return game.second;
    return -1;
}

bool GetGameStatus(ThInst h, TGameStatus& out)
{
    return ReadGame<bool>(h, false, [&](TGameStatus& s) {
        // The copy is made under one lock, so all fields belong together. Separate getter calls
        // may have a poll in between.
        out = s;
        return true;
    });
}

int16_t CurrentWinNumber(ThInst h) { return ReadCylinder<int16_t>(h, -1, [](TCylinderStatus& c) { return c.WinNumber; }); }
int16_t WheelSpeed(ThInst h) { return ReadCylinder<int16_t>(h, -1, [](TCylinderStatus& c) { return c.WheelSpeed; }); }
// 255 is also a value the wheel may report, so the result alone does not tell a null handle from a
// real reading. The same goes for the other getters with 255 or 65535.
uint8_t MotorSpeedIndex(ThInst h) { return ReadCylinder<uint8_t>(h, 255, [](TCylinderStatus& c) { return c.MotorSpeedIndex; }); }
uint8_t MotorSpeedRegister(ThInst h)
{
    return ReadCylinder<uint8_t>(h, 255, [](TCylinderStatus& c) { return c.MotorSpeedRegister; });
}
int16_t CyclesInGame(ThInst h) { return ReadCylinder<int16_t>(h, -1, [](TCylinderStatus& c) { return c.CyclesInGame; }); }
uint8_t ErrorCode(ThInst h) { return ReadCylinder<uint8_t>(h, 255, [](TCylinderStatus& c) { return c.ErrorCode; }); }
int16_t CurrentSlot(ThInst h) { return ReadCylinder<int16_t>(h, -1, [](TCylinderStatus& c) { return c.CurrentSlot; }); }
uint16_t SerialNumber(ThInst h) { return ReadCylinder<uint16_t>(h, 65535, [](TCylinderStatus& c) { return c.SerialNumber; }); }

namespace {
bool StatusBit(ThInst h, int bit)
{
    // With StatusByte 0x22, bits 1 and 5 are set, so IsBallReady and IsDoorOpen give true and the
    // other six false. This byte comes from the wheel poll and is separate from DoorStatusByte in
    // the game state.
    return ReadCylinder<bool>(h, false, [bit](TCylinderStatus& c) { return (c.StatusByte >> bit) & 1; });
}
} // namespace

bool IsBlowEnabled(ThInst h) { return StatusBit(h, 0); }
bool IsBallReady(ThInst h) { return StatusBit(h, 1); }
bool IsBallRotating(ThInst h) { return StatusBit(h, 2); }
bool IsBallOnWheel(ThInst h) { return StatusBit(h, 3); }
bool IsCoverOpen(ThInst h) { return StatusBit(h, 4); }
bool IsDoorOpen(ThInst h) { return StatusBit(h, 5); }
bool IsSlot(ThInst h) { return StatusBit(h, 6); }
bool IsZeroSlot(ThInst h) { return StatusBit(h, 7); }

std::string DescribePhase(int phase)
{
    // The limits rise, so each test only has to check its upper end: 30 falls through to "Reading
    // win number", and negative phases count as "Initializing". From 50 on single values are
    // looked up, and gaps such as 50 or 74 give the default text.
    if (phase < 20)
        return "Initializing";
    if (phase <= 21)
        return "Starting game";
    if (phase <= 29)
        return "Bets open";
    if (phase <= 39)
        return "Reading win number";
    if (phase <= 49)
        return "Finishing game";
    switch (phase) {
    case 51: return "Can not open game DB";
    case 52: return "Cannot access DB";
    case 53: return "Unknown DB error";
    case 61: return "Cannot find ball";
    case 62: return "Got win number while in ball out phase";
    case 66: return "Could not read win number";
    case 67: return "Same number fell too many times!";
    case 68: return "Win number check failed";
    case 71: return "Control board communication error";
    case 72: return "Waiting for first status report of roulette";
    case 73: return "Control board config CRC failed";
    case 75: return "Integrity check failed";
    case 76: return "Internet check failed";
    case 81: return "Door was opened";
    case 82: return "Ball out took too long - bad blow";
    case 83: return "Not enough laps performed by the ball";
    case 84: return "Ball hasn't left the blower";
    case 85: return "Cylnder raise failed to swallow ball";
    case 86: return "Ball detected in two places at once!";
    case 87: return "Two balls on the wheel";
    case 88: return "Lost the ball";
    case 89: return "Wheel could not maintain given speed";
    case 90: return "Roulette was in error before powering down";
    case 91: return "Power failure while in-game";
    default: return "Undefined error state";
    }
}

} // namespace calclientdrv
