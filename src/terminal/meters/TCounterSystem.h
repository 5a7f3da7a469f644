#pragma once
// The meter module "CounterSystem1": every software meter of the station,
// per game (game 0 = all games) with year and month copies, in the database
// table DIGITAL_COUNTERS and cached in memory; the event meters, the money
// meter sets and the eight mechanical counters.
//
// The database is the record. The cache is filled on first read; an
// increment moves a cached entry at once and remembers it until its
// request ends: a commit forgets it, a rollback sets it back to unknown
// (-1), so a booking that rolled back leaves no trace in memory. Pulses for
// the mechanical counters are computed inside the request and sent only
// after its commit.
//
// The cache is allocated one game block (12000 entries) at a time, on first
// use: a station that plays one game holds two blocks, not the whole table.
//
// Called from the logic thread and from requests on the database thread;
// every operation is safe from either.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "IMoneyMeters.h"
#include "TAppModule.h"
#include "TDBCallBack.h"
#include "TTimedTaskHandler.h"

class TDBManager;
class TGameDBSrv;
class TAnyGameClient;

constexpr int64_t GAME_SHIFT = 12000;
constexpr int64_t MONTH_SHIFT = 6000;
constexpr int COUNTER_GAMES = 1001;  // game ids 0 to 1000

// True when NO_BOARD was set at start: the meters load without the system
// devices module.
extern bool bNoBoard;

int64_t getGameCounterId(int64_t CounterId, int64_t gameID);
int64_t getGameAndAbsoluteCounterFromID(int64_t index, int64_t* gameID);
int64_t getYearLeap(int64_t year);
int64_t getYearCounterId(int64_t CounterId, int64_t year);
int64_t getMonthLeap(int64_t month);
int64_t getMonthCounterId(int64_t CounterId, int64_t month);

class TCounterSystem : public tavik_sdl2::TAppModule, public IMoneyMeters {
public:
    TCounterSystem();
    ~TCounterSystem() override;

    int Load(void* initData) override;
    int Unload() override;

    // ---- meters
    int IncrementCounter(int CounterId, int64_t Counts) override;
    int IncrementCounterAsync(int CounterId, int64_t Counts);
    void IncrementInvisibleCounter(TGameDBSrv* srv, int CounterId, int64_t Counts);
    // Takes counts back from a meter (game, year and month copies, all games
    // and the invisible copy), never below 0; used to reverse a pay-out that
    // the device could not pay. Only inside a money booking's request.
    int DecrementCounter(int CounterId, int64_t Counts);
    int64_t GetCounter(int CounterId, std::string* CountingFrom = nullptr, bool DisableCache = false,
                       int gameID = 0) override;
    int GetCounter(int CounterId, int64_t* value, std::string* CountingFrom, bool DisableCache,
                   int gameID);
    // One game's meter (gameID >= 0) or every game's (gameID < 0) back to 0.
    // The balance meters 10 to 12 are refused (-2).
    int ResetCounter(int CounterId, int gameID);

    void OnDbTransactionCommit(void* pResult, int64_t ResultSize, void* hUserData);
    void OnDbTransactionRollback(void* pResult, int64_t ResultSize, void* hUserData);

    // ---- money meter sets
    int IncrementPayINCounters(uint64_t Credits, int MonConvID) override;
    int IncrementPayOUTCounters(uint64_t Credits, int MonConvID) override;
    int IncrementBetsCounters(uint64_t Credits) override;
    int IncrementWinsCounters(uint64_t Credits) override;
    int DecrementPayINCounters(uint64_t Credits, int MonConvID);
    int DecrementPayOUTCounters(uint64_t Credits, int MonConvID);
    int DecrementBetsCounters(uint64_t Credits);
    int DecrementWinsCounters(uint64_t Credits);
    static std::vector<int> PayINCounterSet(int MonConvID);
    static std::vector<int> PayOUTCounterSet(int MonConvID);

    // ---- event handlers (action data, meter id as user data)
    void aaCounterToggle(std::string name, void* actionData, void* userData);
    void aaCounterIncrement(std::string name, void* actionData, void* userData);
    void aaCounterAllZero(std::string name, void* actionData, void* userData);
    void aaOnBillIn(std::string name, void* actionData, void* userData);
    void aaOnJackpotWon(std::string name, void* actionData, void* userData);
    void aaOnBonusSpinWin(std::string name, void* actionData, void* userData);
    static int BillDenominationCounter(uint32_t value);

    // ---- mechanical counters
    void OnMechanicalCounterTimer(tavik_sdl2::TTimedTaskHandler* task, void* userData);
    void MechanicalCountersPoll(int CounterId, int64_t Counts, bool DisableCache);

    // Where pulses go, once their request committed: the cabinet's I/O board
    // and the central counters behind the master PC. The application wires
    // the board's; Load connects an empty central one to the current
    // source's master link.
    std::function<void(int counter, int64_t pulses)> BoardPulses;
    std::function<void(int counter, int64_t pulses)> CentralPulses;
    // The station's local time; a test sets its own.
    std::function<std::time_t()> Now;

    // Bytes held by the meter cache now.
    size_t CacheBytes() const;
    // The cached entry of a table index; -1 unknown (tests, statistics).
    int64_t CachedValue(int64_t index) const;

    int64_t mMCNT8Mode = 0;
    int64_t mMCNT8Remainder = 0;
    int64_t mMCNTCentralEnable = 0;
    int tmp_res = 0;

private:
    struct Pulse {
        int counter;
        int64_t pulses;
        bool board;
        bool central;
    };

    TAnyGameClient* Client();
    int ActiveGameID();
    bool IsDemo();
    uint64_t GameRoundID();
    int64_t MoneyToCredit(double money);
    std::string ClientID() const;
    void Raise(const char* action, int64_t index);

    // Cache: entries of one game block, created on first write.
    int64_t TableGet(int64_t index) const;
    void TableSet(int64_t index, int64_t value);
    // Adds and wraps when the entry is known; true when it was.
    bool TableAdd(int64_t index, int64_t counts);
    void TableSubtract(int64_t index, int64_t counts);
    // Under mTableMutex: marks a read of the entry in flight as overtaken,
    // and sets an entry.
    void NoteWrite(int64_t index);
    void SetEntry(int64_t index, int64_t value);
    void Remember(int64_t index);

    struct PeriodStarts;
    PeriodStarts CurrentPeriods();
    void IncrementPass(TGameDBSrv* srv, int CounterId, int64_t Counts, int game,
                       const PeriodStarts& periods, bool moveTable);
    // The games a meter's change goes to, in order.
    static std::vector<int> GamesOf(int CounterId, int activeGame);
    // Runs pass for each of them in one synchronous request, then announces
    // the change; 0 or the request's failure value.
    int InEveryGame(int CounterId, const std::function<void(TGameDBSrv*, int game)>& pass);
    // Changes every meter of a set by Credits in one request; 0 or -2.
    int ChangeSet(const std::vector<int>& set, uint64_t Credits, int (TCounterSystem::*change)(int, int64_t),
                  const char* failure);
    int CountSet(const std::vector<int>& set, uint64_t Credits);
    int DecrementSet(const std::vector<int>& set, uint64_t Credits);

    std::vector<std::unique_ptr<int64_t[]>> mBlocks;  // COUNTER_GAMES entries, null until used
    mutable std::mutex mTableMutex;
    std::vector<int64_t> InTransactionUpdatedCounterIds;  // under mTableMutex
    std::vector<Pulse> mPendingPulses;                    // under mTableMutex
    struct ReadInFlight {
        int readers = 0;
        bool changed = false;
    };
    std::map<int64_t, ReadInFlight> mReadsInFlight;       // under mTableMutex
    int64_t mPendingRemainder = -1;                       // counter 8, until the commit

    TDBManager* pDBMngr = nullptr;
    TAnyGameClient* pClient = nullptr;
    tavik_sdl2::TAppModule* pSystemDevices = nullptr;
    bool mOwnCentralPulses = false;  // CentralPulses set by Load
    tavik_sdl2::TTimedTaskHandler* mMechanicalPool = nullptr;
    std::unique_ptr<TDBMemberCallback<TCounterSystem>> mCommitCallback;
    std::unique_ptr<TDBMemberCallback<TCounterSystem>> mRollbackCallback;
};
