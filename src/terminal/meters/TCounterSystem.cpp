/*
 * Keeps the station's meters: it books counts in the database, holds a table of known values in
 * memory and drives the mechanical counters. Actions, money movements and a timer end in
 * IncrementCounter, which books a meter for the active game and for game 0, with a year and a
 * month copy of each. Touched table entries are remembered until the transaction ends; a rollback
 * makes them unknown again, and a commit releases the waiting pulses. mTableMutex guards the
 * table, that list, the reads in flight and the pulses. Load must have found the database before
 * anything is counted, and Unload detaches the callbacks.
 */
#include "terminal/meters/TCounterSystem.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "TRNGManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"

using tavik_sdl2::pApp;

// Read once while static objects are initialised, so changing the environment later has no effect.
// The variable only has to exist: even NO_BOARD=0 or an empty value counts as set.
bool bNoBoard = std::getenv("NO_BOARD") != nullptr;

namespace {

// Largest value a cached meter shows, sixteen nines. Wrap leaves that value itself alone and
// reduces a larger one by modulo, so 10000000000000000 becomes 1.
constexpr int64_t kWrap = 9999999999999999LL;
// One past the highest table index. The table is split into COUNTER_GAMES blocks of GAME_SHIFT
// entries, so index / GAME_SHIFT is the block and index % GAME_SHIFT the place in it.
constexpr int64_t kTableSize = COUNTER_GAMES * GAME_SHIFT;
constexpr uint32_t kNoTimeLimit = 4294967295u;

int64_t Wrap(int64_t value) { return value > kWrap ? value % kWrap : value; }

// Carries a number in the void* that actions pass along; the result is not an address and must
// never be dereferenced. FromData undoes it. The number has to fit an intptr_t.
void* AsData(int64_t value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int64_t FromData(void* data) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(data)); }

// The copies of a meter lie at its id plus a multiple of 1000. Ids 900 to 999 can be counted but
// get no year or month copy.
bool HasPeriodCopies(int CounterId) { return CounterId >= 0 && CounterId <= 899; }

// The invisible, database-only copy of a meter of all games; 0 for none.
int InvisibleIndex(int CounterId)
{
    // The result is negative and so lies outside the in-memory table: these copies exist in the
    // database alone. Meters 561 and 562 share one copy, as do 563 and 564, so each of those
    // copies holds the sum of its pair.
    switch (CounterId) {
    case 51: return -1;
    case 52: return -2;
    case 53: return -3;
    case 54: return -4;
    case 300: return -5;
    case 504: return -6;
    case 322: return -7;
    case 500: return -8;
    case 501: return -9;
    case 400: return -10;
    case 401: return -11;
    case 602: return -12;
    case 603: return -13;
    case 561:
    case 562: return -14;
    case 563:
    case 564: return -15;
    default: return 0;
    }
}

// The balances cannot be reset or decremented through this class; both methods answer -2 for them.
bool IsBalanceMeter(int CounterId) { return CounterId >= 10 && CounterId <= 12; }

// The attribute lets the compiler check the arguments against the format string, which is the
// third parameter here.
void WriteLog(uint64_t type, uint64_t gameID, const char* format, ...) __attribute__((format(printf, 3, 4)));
void WriteLog(uint64_t type, uint64_t gameID, const char* format, ...)
{
    if (pApp == nullptr)
        return;
    // Longer messages are cut at 511 characters; vsnprintf still ends the text with a zero.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s" so that a percent sign inside it is not read as a format
    // again.
    pApp->WriteLog(type, gameID, "%s", text);
}

} // namespace

// Game 0 stands for all games, so its index equals the plain meter id. For game 3 and meter 53 the
// index is 3 * GAME_SHIFT + 53.
int64_t getGameCounterId(int64_t CounterId, int64_t gameID) { return CounterId + gameID * GAME_SHIFT; }

// The inverse of getGameCounterId for indices from 0 up. The id it returns may still contain a
// year or month offset; gameID may be null when the game is not wanted.
int64_t getGameAndAbsoluteCounterFromID(int64_t index, int64_t* gameID)
{
    if (gameID != nullptr)
        *gameID = index / GAME_SHIFT;
    return index % GAME_SHIFT;
}

// Five year slots are used in turn: 2024 % 5 + 1 is 5, so meter 53 is copied to 5053 in 2024 and
// to 1053 in 2025. A slot comes round again after five years, which is why its value must start
// afresh with a new period.
int64_t getYearLeap(int64_t year) { return year % 5 + 1; }
int64_t getYearCounterId(int64_t CounterId, int64_t year) { return CounterId + getYearLeap(year) * 1000; }
// Six month slots follow the year slots: March gives 3 % 6 + 1 = 4, so meter 53 goes to 5000 +
// 4000 + 53 = 9053, and September uses that slot again. The highest copy is 11899, so GAME_SHIFT
// has to be larger than that or the copies would run into the next game.
int64_t getMonthLeap(int64_t month) { return month % 6 + 1; }
int64_t getMonthCounterId(int64_t CounterId, int64_t month)
{
    return CounterId + 5000 + getMonthLeap(month) * 1000;
}

// ---------------------------------------------------------------- periods

struct TCounterSystem::PeriodStarts {
    // Handed by value to queued bookings, so that a booking carried out after midnight still goes
    // to the year and month in which it was asked for.
    int year = 1970;
    int month = 1;
    IBPP::Timestamp yearStart;
    IBPP::Timestamp monthStart;
};

TCounterSystem::PeriodStarts TCounterSystem::CurrentPeriods()
{
    // Now can replace the clock. The periods follow the process's local time zone, and localtime_r
    // writes to the caller's own struct, so threads do not share a result.
    std::time_t now = Now ? Now() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    PeriodStarts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.yearStart = IBPP::Timestamp(p.year, 1, 1);
    p.monthStart = IBPP::Timestamp(p.year, p.month, 1);
    return p;
}

// ---------------------------------------------------------------- life

TCounterSystem::TCounterSystem() : mBlocks(COUNTER_GAMES)
{
    // Both callback objects belong to this module, but Load gives the database server plain
    // pointers to them. They therefore have to stay alive until Unload has taken the pointers
    // back.
    mCommitCallback.reset(
        new TDBMemberCallback<TCounterSystem>(this, &TCounterSystem::OnDbTransactionCommit, nullptr));
    mRollbackCallback.reset(
        new TDBMemberCallback<TCounterSystem>(this, &TCounterSystem::OnDbTransactionRollback, nullptr));
}

// A repeated Unload finds the timer and database pointers already null and skips those steps.
TCounterSystem::~TCounterSystem() { Unload(); }

int TCounterSystem::Load(void* /*initData*/)
{
    using namespace tavik_sdl2;
    pDBMngr = pApp ? dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1")) : nullptr;
    pSystemDevices = pApp ? pApp->GetModuleByName("SystemDevices1") : nullptr;
    // The database is required in every case, the device module only when NO_BOARD is not set.
    if (pDBMngr == nullptr || (!bNoBoard && pSystemDevices == nullptr)) {
        std::printf("\n\nCRITICAL: ERROR LOADING COUNTER SYSTEM\n");
        return -1;
    }
    // Pulses go to the central counters behind the current source's master,
    // unless someone else takes them (the board's are wired in). Neither
    // answer is looked at: the image has moved.
    if (!CentralPulses) {
        CentralPulses = [](int counter, int64_t pulses) {
            const RNGDataPtr current = TRNGManager::GetCurrent();
            calclientdrv::IncrementGlobalMecanicalCounter(current ? current->pRPC : nullptr, counter,
                                                          static_cast<unsigned int>(pulses), false);
        };
        // Notes that the hook was filled in here, so that Unload clears this one and leaves a hook
        // set by someone else in place.
        mOwnCentralPulses = true;
    }
    {
        // Every block is dropped, so after a new Load each value counts as unknown and is read
        // from the database first.
        std::lock_guard<std::mutex> lock(mTableMutex);
        for (auto& block : mBlocks)
            block.reset();
        InTransactionUpdatedCounterIds.clear();
        mPendingPulses.clear();
    }

    mMCNT8Mode = pApp->GetOrSetParam("MCNT_8_MODE", "101", "Mechanical counter 8 mode",
                                     "What to count on mechanical counter 8. 0=Counter Disable, 1-100 = "
                                     "BetPercentage, 101 = Jackpots Count,... Use STR value!",
                                     PARAM_READ_GLOBAL_WRITE_GLOBAL)
                     ->AsInteger(0);
    // Hundredths of a pulse left over in percentage mode; they are kept in memory and start at
    // zero with each load.
    mMCNT8Remainder = 0;
    mMCNTCentralEnable = pApp->GetOrSetParam("MCNT_CENTRAL_ENABLE", "1", "Enable Central Mechanical Counters",
                                             "If 1 program will increment also central mechanical counters "
                                             "attached to CB, if 0 it will increment only local Mec.Counters. "
                                             "Use STR value!",
                                             PARAM_READ_GLOBAL_WRITE_GLOBAL)
                             ->AsInteger(0);

    struct Entry {
        const char* action;
        void (TCounterSystem::*handler)(std::string, void*, void*);
        int64_t meter;
        ActionHandleType type;
    };
    // One row ties an action to a handler and to the meter it works on. PowerUP has two rows: it
    // clears 303 and adds one to 305. BillStacked carries meter 0 because aaOnBillIn chooses its
    // meters itself, and it is the one row registered as ACTION_NORMAL.
    const Entry table[] = {
        {"PowerUP", &TCounterSystem::aaCounterAllZero, 303, ACTION_THREAD_SAFE},
        {"doorCloseBig", &TCounterSystem::aaCounterAllZero, 304, ACTION_THREAD_SAFE},
        {"doorCloseSmall", &TCounterSystem::aaCounterAllZero, 304, ACTION_THREAD_SAFE},
        {"doorCloseLogic", &TCounterSystem::aaCounterAllZero, 304, ACTION_THREAD_SAFE},
        {"doorOpenBig", &TCounterSystem::aaCounterToggle, 306, ACTION_THREAD_SAFE},
        {"doorOpenSmall", &TCounterSystem::aaCounterToggle, 306, ACTION_THREAD_SAFE},
        {"doorOpenLogic", &TCounterSystem::aaCounterToggle, 308, ACTION_THREAD_SAFE},
        {"doorOpenDepositBox", &TCounterSystem::aaCounterToggle, 309, ACTION_THREAD_SAFE},
        {"PowerUP", &TCounterSystem::aaCounterToggle, 305, ACTION_THREAD_SAFE},
        {"BillStacked", &TCounterSystem::aaOnBillIn, 0, ACTION_NORMAL},
        {"BillStackerOpen", &TCounterSystem::aaCounterToggle, 307, ACTION_THREAD_SAFE},
        {"BillStackerClosed", &TCounterSystem::aaCounterAllZero, 320, ACTION_THREAD_SAFE},
        {"BillStackerClosed", &TCounterSystem::aaCounterAllZero, 321, ACTION_THREAD_SAFE},
        {"OnAttendantPayin", &TCounterSystem::aaCounterIncrement, 700, ACTION_THREAD_SAFE},
        {"OnAttendantHandpayDone", &TCounterSystem::aaCounterIncrement, 504, ACTION_THREAD_SAFE},
        {"JackpotWonLEVEL1", &TCounterSystem::aaOnJackpotWon, 517, ACTION_THREAD_SAFE},
        {"JackpotWonLEVEL2", &TCounterSystem::aaOnJackpotWon, 519, ACTION_THREAD_SAFE},
        {"JackpotWonLEVEL3", &TCounterSystem::aaOnJackpotWon, 521, ACTION_THREAD_SAFE},
        {"JackpotWonLEVEL4", &TCounterSystem::aaOnJackpotWon, 523, ACTION_THREAD_SAFE},
        {"JackpotWonLEVEL5", &TCounterSystem::aaOnJackpotWon, 525, ACTION_THREAD_SAFE},
        {"BonuSpinWon", &TCounterSystem::aaOnBonusSpinWin, 527, ACTION_THREAD_SAFE},
    };
    // The meter id travels as the handler's user data and is unpacked with FromData when the
    // action arrives.
    for (const Entry& e : table)
        pApp->AddActionListener(e.action,
                                new TahMemberLarge<TCounterSystem>(this, e.handler, AsData(e.meter),
                                                                   TActionHandler::ahtExecuteEndless),
                                e.type);

    // Gives an interval from 15000 to 16999.
    const uint32_t interval = 15000 + static_cast<uint32_t>(random() % 2000);
    mMechanicalPool = pApp->AddTimedTask(
        new TtthMemberLarge<TCounterSystem, void>(this, &TCounterSystem::OnMechanicalCounterTimer, interval,
                                                  TTimedTaskHandler::ENDLESS, nullptr,
                                                  "TCounterSystem::OnMechanicalCounterTimer, 15000+(random()%2000)"),
        TASK_NORMAL);

    // The stacker's figures count the bills stacked from its meter's start
    // time: the row must exist before the first bill, not be made by it.
    const std::string client = ClientID();
    pDBMngr->ExecuteSync(
        [client](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            // Goes straight to the server because IncrementCounter returns early when the count is
            // 0 and would never reach the database.
            srv->IncCounter(client, 320, 0);
        },
        0, false, true, false);

    TDBCallBack* commit = mCommitCallback.get();
    TDBCallBack* rollback = mRollbackCallback.get();
    pDBMngr->ExecuteSync(
        [commit, rollback](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            // Without these two callbacks the waiting pulses would never be sent, and the table
            // would keep values from bookings that were rolled back.
            srv->pCallback_OnTransactionCommit = commit;
            srv->pCallback_OnTransactionRollback = rollback;
        },
        0, false, false, false);
    pClient = nullptr;
    return 0;
}

int TCounterSystem::Unload()
{
    // New work is cut off first, the actions here and the timer next; only then are the database
    // callbacks removed and the pointer cleared.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    if (mMechanicalPool != nullptr) {
        mMechanicalPool->Disable();
        if (pApp != nullptr)
            pApp->RemoveTimedTask(mMechanicalPool, true);
        mMechanicalPool = nullptr;
    }
    if (pDBMngr != nullptr) {
        // The server object outlives this module: it must not keep calling
        // into it.
        TDBCallBack* commit = mCommitCallback.get();
        TDBCallBack* rollback = mRollbackCallback.get();
        // Done synchronously because the callback objects may be destroyed right after Unload
        // returns.
        pDBMngr->ExecuteSync(
            [commit, rollback](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                // Clears the pointer only while it is still the one set by this module; a callback
                // installed later by someone else stays.
                if (srv->pCallback_OnTransactionCommit == commit)
                    srv->pCallback_OnTransactionCommit = nullptr;
                if (srv->pCallback_OnTransactionRollback == rollback)
                    srv->pCallback_OnTransactionRollback = nullptr;
            },
            0, false, false, false);
        // From here on IncrementCounter refuses a valid booking with -2 and GetCounter answers -1
        // for a valid meter, instead of using a database that is no longer theirs.
        pDBMngr = nullptr;
    }
    if (mOwnCentralPulses)
        CentralPulses = nullptr;
    mOwnCentralPulses = false;
    return 0;
}

// ---------------------------------------------------------------- helpers

std::string TCounterSystem::ClientID() const { return pApp ? pApp->ClientID() : std::string(); }

void TCounterSystem::Raise(const char* action, int64_t index)
{
    if (pApp != nullptr)
        pApp->GenerateAction(action, AsData(index), tavik_sdl2::ACTION_ANY);
}

// The answer -1 means unknown, whether the index is out of range, its block was never made or the
// entry has not been read. It is not a count, so callers must test for it before doing sums.
int64_t TCounterSystem::TableGet(int64_t index) const
{
    if (index < 0 || index >= kTableSize)
        return -1;
    std::lock_guard<std::mutex> lock(mTableMutex);
    const auto& block = mBlocks[static_cast<size_t>(index / GAME_SHIFT)];
    return block ? block[index % GAME_SHIFT] : -1;
}

void TCounterSystem::TableSet(int64_t index, int64_t value)
{
    if (index < 0 || index >= kTableSize)
        return;
    std::lock_guard<std::mutex> lock(mTableMutex);
    NoteWrite(index);
    SetEntry(index, value);
}

// The caller must hold mTableMutex. GetCounter reads the database without that lock; the flag set
// here tells it that its value may already be old when it comes back.
void TCounterSystem::NoteWrite(int64_t index)
{
    auto read = mReadsInFlight.find(index);
    if (read != mReadsInFlight.end())
        read->second.changed = true;
}

// The caller must hold mTableMutex and must have checked the range, as there is no check here.
// Storing -1 where no block exists does nothing, since a missing block already means unknown;
// blocks are made when a game gets its first known value.
void TCounterSystem::SetEntry(int64_t index, int64_t value)
{
    auto& block = mBlocks[static_cast<size_t>(index / GAME_SHIFT)];
    if (!block) {
        if (value == -1)
            return;
        // new leaves the numbers uninitialised, so all of them are set to -1; otherwise leftover
        // memory would pass for cached meter values.
        block.reset(new int64_t[GAME_SHIFT]);
        for (int64_t i = 0; i < GAME_SHIFT; ++i)
            block[i] = -1;
    }
    block[index % GAME_SHIFT] = value;
}

// Moves a value that is already known and returns false for an unknown one: adding 5 to -1 would
// store 4 as if it had been read. The next GetCounter fetches the true value instead.
bool TCounterSystem::TableAdd(int64_t index, int64_t counts)
{
    if (index < 0 || index >= kTableSize)
        return false;
    std::lock_guard<std::mutex> lock(mTableMutex);
    // Noted even when the entry is unknown, because a read now under way may have missed this very
    // count.
    NoteWrite(index);
    auto& block = mBlocks[static_cast<size_t>(index / GAME_SHIFT)];
    if (!block || block[index % GAME_SHIFT] < 0)
        return false;
    block[index % GAME_SHIFT] = Wrap(block[index % GAME_SHIFT] + counts);
    return true;
}

void TCounterSystem::TableSubtract(int64_t index, int64_t counts)
{
    if (index < 0 || index >= kTableSize)
        return;
    std::lock_guard<std::mutex> lock(mTableMutex);
    NoteWrite(index);
    auto& block = mBlocks[static_cast<size_t>(index / GAME_SHIFT)];
    if (!block || block[index % GAME_SHIFT] < 0)
        return;
    int64_t& entry = block[index % GAME_SHIFT];
    // Stops at zero: taking 50 from 30 leaves 0, as a negative entry would be mistaken for an
    // unknown one.
    entry = entry > counts ? entry - counts : 0;
}

// Has to be called inside the transaction that changes or reads the entry. Negative ids are left
// out because the rollback uses these numbers to address the table. An id may be listed twice,
// since setting it to unknown again changes nothing.
void TCounterSystem::Remember(int64_t index)
{
    if (index < 0)
        return;
    std::lock_guard<std::mutex> lock(mTableMutex);
    InTransactionUpdatedCounterIds.push_back(index);
}

// Counts the memory of the block pointers, the list of remembered ids and the blocks made so far;
// the reads in flight and waiting pulses are not included.
size_t TCounterSystem::CacheBytes() const
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    size_t bytes = mBlocks.capacity() * sizeof(mBlocks[0]) +
                   InTransactionUpdatedCounterIds.capacity() * sizeof(int64_t);
    for (const auto& block : mBlocks)
        if (block)
            bytes += GAME_SHIFT * sizeof(int64_t);
    return bytes;
}

int64_t TCounterSystem::CachedValue(int64_t index) const { return TableGet(index); }

// ---------------------------------------------------------------- transaction ends

void TCounterSystem::OnDbTransactionCommit(void*, int64_t, void*)
{
    std::vector<Pulse> pulses;
    {
        std::lock_guard<std::mutex> lock(mTableMutex);
        InTransactionUpdatedCounterIds.clear();
        // The pulses are swapped out under the lock and sent after it is released, so a slow hook
        // does not hold up the table and a hook may call back into it.
        pulses.swap(mPendingPulses);
        // Zero is a valid remainder, so -1 marks that none is waiting.
        if (mPendingRemainder >= 0) {
            mMCNT8Remainder = mPendingRemainder;
            mPendingRemainder = -1;
        }
    }
    // The images moved with the commit: only now do the counters advance.
    for (const Pulse& p : pulses) {
        if (p.board && BoardPulses)
            BoardPulses(p.counter, p.pulses);
        if (p.central && CentralPulses)
            CentralPulses(p.counter, p.pulses);
    }
}

void TCounterSystem::OnDbTransactionRollback(void*, int64_t, void*)
{
    // The old values are not restored but forgotten, which needs no copy of them: the next read
    // takes the true state from the database.
    std::lock_guard<std::mutex> lock(mTableMutex);
    for (int64_t index : InTransactionUpdatedCounterIds) {
        // A read still in flight may have seen the value that is now undone; the mark keeps
        // GetCounter from storing it.
        NoteWrite(index);
        auto& block = mBlocks[static_cast<size_t>(index / GAME_SHIFT)];
        if (block)
            block[index % GAME_SHIFT] = -1;
    }
    InTransactionUpdatedCounterIds.clear();
    // A mechanical counter cannot be turned back, so pulses are dropped before they are sent.
    // Their images roll back with the same transaction, and a later poll finds the difference
    // again.
    mPendingPulses.clear();
    mPendingRemainder = -1;
}

// ---------------------------------------------------------------- increments

void TCounterSystem::IncrementPass(TGameDBSrv* srv, int CounterId, int64_t Counts, int game,
                                   const PeriodStarts& periods, bool moveTable)
{
    // Books one meter for one game in up to four steps: the meter itself, its invisible copy, the
    // year copy and the month copy. Any failure throws RollbackTransaction, so that no part stays
    // booked without the others. It has to run inside a database request. moveTable is false when
    // the caller has already moved the table.
    const std::string client = ClientID();
    const int64_t index = getGameCounterId(CounterId, game);
    // Remembered before the database is touched, so that the entry is on the list even when the
    // next call throws.
    Remember(index);
    int result = srv->IncCounter(client, static_cast<int>(index), Counts);
    if (result != 0) {
        WriteLog(0x305, GameRoundID(), "Can't incr_counter %d for game %d by %lld counts. Result=%d", CounterId, game,
                 static_cast<long long>(Counts), result);
        throw RollbackTransaction("Can't increment counter");
    }
    // Tied to game 0 because a meter is usually booked twice, for the active game and for all
    // games; the invisible copy must take the amount once.
    if (game == 0)
        IncrementInvisibleCounter(srv, CounterId, Counts);
    if (moveTable)
        TableAdd(index, Counts);
    if (!HasPeriodCopies(CounterId))
        return;

    // For game 2, meter 53 and the year 2024 this is 2 * GAME_SHIFT + 5053.
    const int64_t yearIndex = getGameCounterId(getYearCounterId(CounterId, periods.year), game);
    Remember(yearIndex);
    int64_t value = 0;
    // The start of the year goes along so that the server can tell a slot still in use from one
    // left over from five years ago. The resulting count comes back in value.
    result = srv->IncPeriodCounter(client, static_cast<int>(yearIndex), Counts, periods.yearStart, &value);
    if (result != 0) {
        WriteLog(0x304, GameRoundID(), "Can't incr_counter %d for game %d by %lld counts for year %d. Result=%d",
                 CounterId, game, static_cast<long long>(Counts), periods.year, result);
        throw RollbackTransaction("Can't increment year counter");
    }
    // The database knows whether the slot started a new period.
    if (TableGet(yearIndex) >= 0)
        TableSet(yearIndex, Wrap(value));

    const int64_t monthIndex = getGameCounterId(getMonthCounterId(CounterId, periods.month), game);
    Remember(monthIndex);
    result = srv->IncPeriodCounter(client, static_cast<int>(monthIndex), Counts, periods.monthStart, &value);
    if (result != 0) {
        WriteLog(0x305, GameRoundID(), "Can't incr_counter %d for game %d by %lld counts for month %d. Result=%d",
                 CounterId, game, static_cast<long long>(Counts), periods.month, result);
        throw RollbackTransaction("Can't increment month counter");
    }
    // An entry not yet read stays unknown. A known one takes the server's figure instead of adding
    // Counts, because in the first booking of a month the slot still shows the month of half a
    // year ago.
    if (TableGet(monthIndex) >= 0)
        TableSet(monthIndex, Wrap(value));
}

// Books synchronously and returns 0 when the count is booked or there is nothing to do, -2 when it
// is refused or the request fails. In demo mode nothing is counted.
int TCounterSystem::IncrementCounter(int CounterId, int64_t Counts)
{
    if (IsDemo() || Counts == 0 || CounterId == 0)
        return 0;
    // Ids from 1000 on are the period copies' indices; negative amounts would
    // bypass every below-zero check.
    if (CounterId < 0 || CounterId >= 1000 || Counts < 0 || pDBMngr == nullptr)
        return -2;
    // The restriction is set before the booking and is not lifted here if the booking fails.
    if (CounterId == 51 && pApp != nullptr)
        pApp->SetRestriction(RESTRICTION_RAM_CLEAR, true);
    // Taken once for both games, so a change of month between the two passes cannot split the
    // booking.
    const PeriodStarts periods = CurrentPeriods();
    // The mechanical counters are polled within the same request once the game 0 total has moved,
    // so their images are booked or rolled back together with the meter.
    return InEveryGame(CounterId, [&](TGameDBSrv* srv, int game) {
        IncrementPass(srv, CounterId, Counts, game, periods, true);
        if (game == 0)
            MechanicalCountersPoll(CounterId, Counts, false);
    });
}

// Moves the table at once and leaves the database booking to the queue. The return value is 0 even
// for refused input, so it does not tell whether anything was booked.
int TCounterSystem::IncrementCounterAsync(int CounterId, int64_t Counts)
{
    // Stops at 899, unlike IncrementCounter, so each id that passes has year and month copies to
    // move below.
    if (IsDemo() || Counts <= 0 || CounterId < 1 || CounterId > 899 || pDBMngr == nullptr)
        return 0;
    if (CounterId == 51 && pApp != nullptr)
        pApp->SetRestriction(RESTRICTION_RAM_CLEAR, true);
    const int first = ActiveGameID();
    const PeriodStarts periods = CurrentPeriods();
    for (int game : GamesOf(CounterId, first)) {
        const int64_t index = getGameCounterId(CounterId, game);
        // Readers see the new count before the database has it. TableAdd leaves unknown entries
        // alone, and if the queued booking is rolled back, IncrementPass has remembered the ids
        // and they become unknown.
        TableAdd(index, Counts);
        TableAdd(getGameCounterId(getYearCounterId(CounterId, periods.year), game), Counts);
        TableAdd(getGameCounterId(getMonthCounterId(CounterId, periods.month), game), Counts);
        const bool announceGame = game == first && game > 0;
        const int passGame = game;
        // Everything is captured by value because the job may run after this method has returned;
        // a reference to the loop variable or the periods would then dangle.
        pDBMngr->ExecuteAsync(
            [this, CounterId, Counts, passGame, periods, announceGame](TGameDBSrv* srv, IBPP::Statement&,
                                                                       IBPP::Transaction&) {
                // The false keeps the pass from adding the counts to the table a second time.
                IncrementPass(srv, CounterId, Counts, passGame, periods, false);
                if (announceGame)
                    Raise("CounterUpdated", getGameCounterId(CounterId, passGame));
                if (passGame == 0)
                    Raise("CounterUpdated", CounterId);
            },
            true, true, false);
        if (game == 0)
            MechanicalCountersPoll(CounterId, Counts, false);
    }
    return 0;
}

// Runs inside the caller's transaction, so the throw takes the visible booking back as well. Most
// meters have no such copy and leave at once.
void TCounterSystem::IncrementInvisibleCounter(TGameDBSrv* srv, int CounterId, int64_t Counts)
{
    const int index = InvisibleIndex(CounterId);
    if (index == 0 || srv == nullptr)
        return;
    const int result = srv->IncCounter(ClientID(), index, Counts);
    if (result < 0) {
        WriteLog(0x305, GameRoundID(), "Can't INVISIBLE incr_counter %d by %lld counts. Result=%d", CounterId,
                 static_cast<long long>(Counts), result);
        throw RollbackTransaction("Can't increment INVISIBLE counter");
    }
}

// Meters only grow: what was counted stays counted. A correction is booked
// as a movement of its own (the pay-out flow counts only what left).
int TCounterSystem::DecrementCounter(int CounterId, int64_t Counts)
{
    if (IsDemo() || Counts == 0 || CounterId == 0)
        return 0;
    // Valid requests reach the 0 below with the database and the table unchanged. A refused id
    // gives -2, and that makes DecrementSet fail as a whole.
    if (CounterId < 0 || CounterId >= 1000 || Counts < 0 || IsBalanceMeter(CounterId) || pDBMngr == nullptr)
        return -2;
    return 0;
}

// With game 3 active, meter 53 gives {3, 0} and meter 305 gives {3}. With no game active the list
// is {0} for both, so nothing is booked twice.
std::vector<int> TCounterSystem::GamesOf(int CounterId, int activeGame)
{
    // Meter 305 counts for the active game only; every other one for it and
    // for all games (game 0), the active game first.
    if (activeGame > 0 && CounterId != 305)
        return {activeGame, 0};
    return {activeGame};
}

// Runs the pass for the listed games in one request, so either all of them are booked or none. The
// active game is read once at the start, so a switch of games meanwhile cannot separate what is
// booked from what is announced.
int TCounterSystem::InEveryGame(int CounterId, const std::function<void(TGameDBSrv*, int game)>& pass)
{
    const int first = ActiveGameID();
    const int result = pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            for (int game : GamesOf(CounterId, first))
                pass(srv, game);
            return 0;
        },
        -2, kNoTimeLimit, false, true, false);
    // Leaves before the announcements, so listeners are not told of a count that failed. With no
    // game active, one announcement is enough.
    if (result != 0)
        return result;
    if (first > 0)
        Raise("CounterUpdated", getGameCounterId(CounterId, first));
    Raise("CounterUpdated", CounterId);
    return 0;
}

// ---------------------------------------------------------------- reads and resets

int64_t TCounterSystem::GetCounter(int CounterId, std::string* CountingFrom, bool DisableCache, int gameID)
{
    // An id of 0 or below reads as 0, not as an error; a bad index or a missing database gives -1.
    if (CounterId <= 0)
        return 0;
    const int64_t index = getGameCounterId(CounterId, gameID);
    if (index < 0 || index >= kTableSize || pDBMngr == nullptr)
        return -1;
    const int64_t cached = TableGet(index);
    // DisableCache skips this shortcut, but the value read is still stored in the table
    // afterwards.
    if (cached != -1 && !DisableCache)
        return cached;

    // Shared pointers let the request own its results, since the lambda holds copies of them. The
    // start values -1 and -4 remain if the request never runs, and so lead to the unknown result
    // below.
    auto value = std::make_shared<int64_t>(-1);
    auto res = std::make_shared<int>(-4);
    auto from = std::make_shared<std::string>();
    const std::string client = ClientID();
    {
        std::lock_guard<std::mutex> lock(mTableMutex);
        // Several threads may read the same entry at once and share one record. Only the first
        // clears the mark; a later one must not wipe out a change the first has yet to notice.
        ReadInFlight& read = mReadsInFlight[index];
        if (read.readers++ == 0)
            read.changed = false;
    }
    pDBMngr->ExecuteSync(
        [this, value, res, from, client, index, CounterId](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            // A database error is left to the request: swallowed here, a
            // lost attachment would let a booking go on judging a balance
            // it never read.
            *res = srv->GetCounter(client, static_cast<int>(index), value.get(), from.get());
            // A value read inside a transaction that may still roll back
            // is forgotten with it.
            Remember(index);
            // The result -5 is taken as a meter that has no count yet. For the cashable balance it
            // is also reported as a cleared memory, and the increment by 0 touches the meter
            // without changing its amount.
            if (CounterId == 11 && *res == -5 && *value == 0) {
                Raise("RAM_CLEAR_DETECTED", 0);
                srv->IncCounter(client, static_cast<int>(index), 0);
            }
        },
        0, false, true, false);
    tmp_res = *res;
    int64_t result = *value;
    // Keeps two cases apart: a meter without a count is a real 0 and may be cached, while any
    // other failure must not pass for an empty meter.
    if (*res == -5)
        result = 0;
    else if (*res != 0)
        result = -1;  // a failed read: unknown, asked again next time
    // When the server gives no start time the caller's string keeps its old content, so it should
    // be empty before the call.
    if (CountingFrom != nullptr && !from->empty())
        *CountingFrom = *from;
    // The first read counts as a change too, since the cached value is then -1.
    if (result != cached)
        Raise("CounterUpdated", index);
    {
        // An entry moved while the value was read (an increment booked or
        // counted ahead meanwhile) holds news the value lacks: it becomes
        // unknown and is read again, never set back to the older value.
        std::lock_guard<std::mutex> lock(mTableMutex);
        // The record must still be there, because this reader has been counted in it since before
        // the request.
        auto read = mReadsInFlight.find(index);
        // Copied out before the erase below, which destroys the record.
        const bool changed = read->second.changed;
        if (--read->second.readers == 0)
            mReadsInFlight.erase(read);
        NoteWrite(index);  // for another read of the entry still in flight
        SetEntry(index, changed ? -1 : result);
    }
    return result;
}

int TCounterSystem::GetCounter(int CounterId, int64_t* value, std::string* CountingFrom, bool DisableCache,
                               int gameID)
{
    // The return value tells only whether the arguments could be used. A failed read also returns
    // 0 and shows as -1 in *value, and with an id of 0 or below *value is left untouched.
    if (CounterId <= 0)
        return 0;
    if (value == nullptr)
        return -1;
    *value = GetCounter(CounterId, CountingFrom, DisableCache, gameID);
    return 0;
}

// Sets the base meter to zero, not its year, month or invisible copies. A negative gameID resets
// it in each game through queued requests; any other value resets that one game and waits for the
// result.
int TCounterSystem::ResetCounter(int CounterId, int gameID)
{
    if (CounterId <= 0)
        return 0;
    if (IsBalanceMeter(CounterId) || pDBMngr == nullptr)
        return -2;
    const std::string client = ClientID();
    if (gameID < 0) {
        for (int game = 0; game < COUNTER_GAMES; ++game) {
            const int64_t index = getGameCounterId(CounterId, game);
            pDBMngr->ExecuteAsync(
                [this, client, index](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                    Remember(index);
                    if (srv->ResetCounter(client, static_cast<int>(index)) != 0)
                        throw RollbackTransaction("Can't reset counter");
                },
                true, true, false);
            // Only blocks already held: the others read 0 from the database.
            if (TableGet(index) != -1)
                TableSet(index, 0);
            // Sent once the request is queued, so a listener may hear of it before the database
            // has been changed.
            Raise("CounterUpdated", index);
        }
        return 0;
    }
    const int64_t index = getGameCounterId(CounterId, gameID);
    const int result = pDBMngr->ExecuteSync<int>(
        [this, client, index](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            const int r = srv->ResetCounter(client, static_cast<int>(index));
            // Remembered only when the reset worked, as a refused one changed nothing that a
            // rollback could undo.
            if (r == 0)
                Remember(index);
            return r;
        },
        -1, 0, false, true, false);
    if (result != 0)
        return -2;
    // Done after the request has succeeded, so a failed reset leaves the old value in the table.
    TableSet(index, 0);
    Raise("CounterUpdated", index);
    return 0;
}

// ---------------------------------------------------------------- money sets

std::vector<int> TCounterSystem::PayINCounterSet(int MonConvID)
{
    // The first three are counted for every pay-in: the total, the second attendant meter and the
    // second owner meter. Kind 1001 gives {51, 105, 205, 500, 531}; kind 1017 gives the same set
    // without 500.
    std::vector<int> set{51, 105, 205};
    if (MonConvID == 1001 || MonConvID == 1017)
        set.push_back(531);
    if (MonConvID == 1002 || MonConvID == 1016)
        set.push_back(530);
    if (MonConvID == 1009 || MonConvID == 1015)
        set.push_back(533);
    // Of each pair tested above, one kind adds the electronic total 500 and the other does not;
    // keep that difference when adding a kind.
    if (MonConvID == 1001 || MonConvID == 1002 || MonConvID == 1009)
        set.push_back(500);
    std::sort(set.begin(), set.end());
    return set;
}

std::vector<int> TCounterSystem::PayOUTCounterSet(int MonConvID)
{
    // Kind 1016 gives {52, 106, 206, 501, 534}. Kinds 1003, 1004 and 1011 add 501 alone, and an
    // unknown kind leaves the three basic meters.
    std::vector<int> set{52, 106, 206};
    if (MonConvID == 1017)
        set.push_back(535);
    if (MonConvID == 1015)
        set.push_back(536);
    if (MonConvID == 1016)
        set.push_back(534);
    switch (MonConvID) {
    case 1016: case 1015: case 1017: case 1004: case 1003: case 1011:
        set.push_back(501);
        break;
    default:
        break;
    }
    std::sort(set.begin(), set.end());
    return set;
}

int TCounterSystem::ChangeSet(const std::vector<int>& set, uint64_t Credits,
                              int (TCounterSystem::*change)(int, int64_t), const char* failure)
{
    // Nothing to count and no database both return 0, so a 0 from here is not proof of a booking.
    if (Credits == 0 || pDBMngr == nullptr)
        return 0;
    // The whole set in one request: a meter that fails takes the others back.
    const bool ok = pDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            // Each change opens a request of its own inside this one. An amount above the int64_t
            // range turns negative in the cast and is refused with -2, which takes the whole set
            // back.
            for (int meter : set)
                if ((this->*change)(meter, static_cast<int64_t>(Credits)) != 0)
                    throw RollbackTransaction(failure);
        },
        0, false, true, false);
    return ok ? 0 : -2;
}

int TCounterSystem::CountSet(const std::vector<int>& set, uint64_t Credits)
{
    return ChangeSet(set, Credits, &TCounterSystem::IncrementCounter, "Can't count the meter set");
}

int TCounterSystem::DecrementSet(const std::vector<int>& set, uint64_t Credits)
{
    return ChangeSet(set, Credits, &TCounterSystem::DecrementCounter, "Can't take the meter set back");
}

int TCounterSystem::IncrementPayINCounters(uint64_t Credits, int MonConvID)
{
    return CountSet(PayINCounterSet(MonConvID), Credits);
}
int TCounterSystem::IncrementPayOUTCounters(uint64_t Credits, int MonConvID)
{
    return CountSet(PayOUTCounterSet(MonConvID), Credits);
}
// Bets go to 53, 107 and 207, wins to 54, 108 and 208. The first attendant and owner meters, such
// as 103 and 203, are not moved here.
int TCounterSystem::IncrementBetsCounters(uint64_t Credits) { return CountSet({53, 107, 207}, Credits); }
int TCounterSystem::IncrementWinsCounters(uint64_t Credits) { return CountSet({54, 108, 208}, Credits); }
int TCounterSystem::DecrementPayINCounters(uint64_t Credits, int MonConvID)
{
    return DecrementSet(PayINCounterSet(MonConvID), Credits);
}
int TCounterSystem::DecrementPayOUTCounters(uint64_t Credits, int MonConvID)
{
    return DecrementSet(PayOUTCounterSet(MonConvID), Credits);
}
int TCounterSystem::DecrementBetsCounters(uint64_t Credits) { return DecrementSet({53, 107, 207}, Credits); }
int TCounterSystem::DecrementWinsCounters(uint64_t Credits) { return DecrementSet({54, 108, 208}, Credits); }

// ---------------------------------------------------------------- event meters

void TCounterSystem::aaCounterToggle(std::string, void*, void* userData)
{
    IncrementCounter(static_cast<int>(FromData(userData)), 1);
}

// The amount comes packed in the action data as a number, so a null pointer means 0 and counts
// nothing.
void TCounterSystem::aaCounterIncrement(std::string, void* actionData, void* userData)
{
    IncrementCounter(static_cast<int>(FromData(userData)), FromData(actionData));
}

// Clears the meter of all games only; the copies kept for single games go on.
void TCounterSystem::aaCounterAllZero(std::string, void*, void* userData)
{
    ResetCounter(static_cast<int>(FromData(userData)), 0);
}

// Needs an exact match in whole currency units: 20 gives 335, while 3 gives 0, which the caller
// takes as having no meter for that bill.
int TCounterSystem::BillDenominationCounter(uint32_t value)
{
    static const std::pair<uint32_t, int> table[] = {
        {1, 331},     {2, 332},     {5, 333},      {10, 334},     {20, 335},     {25, 336},
        {50, 337},    {100, 338},   {200, 339},    {250, 340},    {500, 341},    {1000, 342},
        {2000, 343},  {2500, 344},  {5000, 345},   {10000, 346},  {20000, 347},  {25000, 348},
        {50000, 349}, {100000, 350}, {200000, 351}, {250000, 352}, {500000, 353}, {1000000, 354}};
    for (const auto& entry : table)
        if (entry.first == value)
            return entry.second;
    return 0;
}

void TCounterSystem::aaOnBillIn(std::string, void* actionData, void*)
{
    const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(actionData) & 0xFFFFFFFFu);
    Client();
    // Converted once before the request, so 321 and 322 move by the same amount.
    const int64_t credits = MoneyToCredit(static_cast<double>(value));
    if (pDBMngr == nullptr)
        return;
    // Groups the meters of one bill in a single request. A bill of 20 adds 1 to 320, its credits
    // to 321 and 322, 20 to 323 and 1 to 335.
    pDBMngr->ExecuteSync(
        [this, value, credits](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            IncrementCounter(320, 1);
            IncrementCounter(321, credits);
            IncrementCounter(322, credits);
            IncrementCounter(323, value);
            if (int denomination = BillDenominationCounter(value))
                IncrementCounter(denomination, 1);
        },
        0, false, true, false);
}

void TCounterSystem::aaOnJackpotWon(std::string, void* actionData, void* userData)
{
    const int meter = static_cast<int>(FromData(userData));
    // The amount is the pointer value itself, so null stands for a win of 0 and is not counted.
    if (actionData == nullptr || pDBMngr == nullptr)
        return;
    // Only the amount meters are let through, because the quantity is found as meter + 1 below:
    // 517 is followed by 518. Any other id would count on an unrelated meter.
    if (meter != 517 && meter != 519 && meter != 521 && meter != 523 && meter != 525)
        return;
    Client();
    // The win arrives in hundredths of the currency unit: 12550 is 125.50 before it is turned into
    // credits.
    const int64_t credits = MoneyToCredit(static_cast<double>(FromData(actionData)) / 100.0);
    pDBMngr->ExecuteSync(
        [this, meter, credits](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            IncrementCounter(meter, credits);
            IncrementCounter(meter + 1, 1);
        },
        0, false, true, false);
}

void TCounterSystem::aaOnBonusSpinWin(std::string, void* actionData, void*)
{
    if (pDBMngr == nullptr)
        return;
    Client();
    const int64_t credits = FromData(actionData);
    pDBMngr->ExecuteSync(
        [this, credits](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            // The action data is already in credits and needs no conversion. A win of 0 moves no
            // amount but still counts as a spin on 528.
            if (credits != 0)
                IncrementCounter(527, credits);
            IncrementCounter(528, 1);
        },
        0, false, true, false);
}

// ---------------------------------------------------------------- mechanical counters

void TCounterSystem::OnMechanicalCounterTimer(tavik_sdl2::TTimedTaskHandler*, void*)
{
    // The timer reads the source meters from the database and not from the table, so it also
    // catches counts the table has missed.
    MechanicalCountersPoll(0, 0, true);
}

// Brings each mechanical counter level with its source. Meters 1 to 8 are images of what has been
// sent: with meter 51 at 1200 and image 1 at 1150, the image is booked up by 50 and 50 pulses wait
// for the commit. The work depends on the difference alone, so a poll that was missed is made good
// by the next.
void TCounterSystem::MechanicalCountersPoll(int /*CounterId*/, int64_t /*Counts*/, bool DisableCache)
{
    // In demo mode no image can move: pulses would go out again every pass.
    if (pDBMngr == nullptr || IsDemo())
        return;
    // The place in the list is the counter's number, so the empty first set only fills place 0.
    // Counter 6 follows the sum of two door meters and counter 7 the sum of the five jackpot
    // amounts.
    static const std::vector<int> sources[8] = {
        {}, {51}, {52}, {53}, {54}, {300}, {306, 309}, {517, 519, 521, 523, 525}};
    const bool board = pSystemDevices != nullptr || BoardPulses != nullptr;
    pDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            auto sum = [&](const std::vector<int>& meters, bool& ok) {
                int64_t total = 0;
                for (int meter : meters) {
                    const int64_t v = GetCounter(meter, nullptr, DisableCache, 0);
                    // The loop goes on after a failed read, so the total is usable only while ok
                    // is still true.
                    if (v < 0)
                        ok = false;
                    total += v;
                }
                return total;
            };
            auto send = [&](int counter, int64_t pulses, bool central) {
                // Pulses are only queued here. OnDbTransactionCommit sends them and a rollback
                // drops them.
                std::lock_guard<std::mutex> lock(mTableMutex);
                mPendingPulses.push_back(Pulse{counter, pulses, board, central});
            };
            for (int counter = 1; counter <= 7; ++counter) {
                bool ok = true;
                const int64_t source = sum(sources[counter], ok);
                const int64_t image = GetCounter(counter, nullptr, false, 0);
                // A failed read is no difference: it would send the whole meter.
                if (!ok || image < 0)
                    continue;
                const int64_t difference = source - image;
                // An image equal to or ahead of its source sends nothing, since a counter cannot
                // run backwards.
                if (difference <= 0)
                    continue;
                // IncrementCounter polls again from inside. The image read just above is in the
                // table and moves before that inner poll, so the inner one finds no difference for
                // this counter and the nesting comes to an end.
                if (IncrementCounter(counter, difference) != 0)
                    continue;
                // Counters 5 and 6, games played and door openings, are not passed to the central
                // counters.
                const bool central = mMCNTCentralEnable != 0 && counter != 5 && counter != 6;
                send(counter, difference, central);
            }
            if (mMCNT8Mode >= 1 && mMCNT8Mode <= 100) {
                const int64_t bet = GetCounter(53, nullptr, DisableCache, 0);
                const int64_t image = GetCounter(8, nullptr, false, 0);
                if (bet < 0 || image < 0)
                    return;
                const int64_t difference = bet - image;
                if (difference <= 0)
                    return;
                int64_t remainder;
                {
                    std::lock_guard<std::mutex> lock(mTableMutex);
                    // An earlier poll in the same transaction may have left a newer remainder that
                    // is not committed yet; it must be used first or its fraction would be lost.
                    remainder = mPendingRemainder >= 0 ? mPendingRemainder : mMCNT8Remainder;
                }
                // With 5 percent, a difference of 130 and a remainder of 40 the amount is 690: 6
                // pulses go out and 90 is carried over.
                const int64_t amount = difference * mMCNT8Mode + remainder;
                const int64_t pulses = amount / 100;
                // The image follows the full bet and not the pulses, so the same bet is not
                // charged again when it was too small to give a pulse.
                if (IncrementCounter(8, difference) != 0)
                    return;
                std::lock_guard<std::mutex> lock(mTableMutex);
                // Queued directly and not through send, which would lock mTableMutex a second time
                // and block this thread.
                if (pulses > 0)
                    mPendingPulses.push_back(Pulse{8, pulses, board, mMCNTCentralEnable != 0});
                // Becomes the valid remainder at the commit, together with the pulses it belongs
                // to.
                mPendingRemainder = amount % 100;
            } else if (mMCNT8Mode == 101) {
                bool ok = true;
                // Mode 101 sums the number of wins on the five levels, not their amounts, so one
                // jackpot gives one pulse. Modes outside 1 to 101 leave counter 8 still.
                const int64_t wins = sum({518, 520, 522, 524, 526}, ok);
                const int64_t image = GetCounter(8, nullptr, false, 0);
                if (!ok || image < 0)
                    return;
                const int64_t difference = wins - image;
                if (difference <= 0)
                    return;
                if (IncrementCounter(8, difference) != 0)
                    return;
                send(8, difference, mMCNTCentralEnable != 0);
            }
        },
        0, false, true, false);
}

// ---------------------------------------------------------------- game client

TAnyGameClient* TCounterSystem::Client()
{
    // Looked up on every use: the game client loads after this module and
    // may be unloaded before it.
    pClient = pApp != nullptr ? dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1")) : nullptr;
    return pClient;
}

// Without a game client the answer is 0, and bookings then go to the all-games meters alone.
int TCounterSystem::ActiveGameID()
{
    TAnyGameClient* client = Client();
    return client != nullptr ? client->GetActiveGameID() : 0;
}

// A missing game client counts as normal operation, so meters are still booked then.
bool TCounterSystem::IsDemo()
{
    TAnyGameClient* client = Client();
    return client != nullptr && client->GetModeOfOperation() == OM_DEMO;
}

uint64_t TCounterSystem::GameRoundID()
{
    TAnyGameClient* client = Client();
    return client != nullptr ? static_cast<uint64_t>(client->GetGameroundID()) : 0;
}

int64_t TCounterSystem::MoneyToCredit(double money)
{
    TAnyGameClient* client = Client();
    if (client != nullptr)
        return client->MoneyToCredit(money);
    // Without a game client one currency unit is taken as one credit and the fraction is cut off:
    // 20.75 gives 20, and negative amounts give 0.
    return money > 0 ? static_cast<int64_t>(money) : 0;
}
