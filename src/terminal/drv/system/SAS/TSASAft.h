#pragma once
// The station's AFT engine: answers the host's transfer, registration and
// lock polls (72, 73, 74) on the channel thread and carries every accepted
// transfer through its work thread "SASAFTWorkTask", which moves the credits
// through the SAS module, raises the AFT exceptions, keeps the game lock's
// timed duties, asks the host to take cash-outs and signals card-out.
//
// The host hears "pending" (0x40) at once, inside the link's time; the
// transfer exists from the moment that answer has left the port, is stored
// by the work thread before anything of it is booked, and is then processed
// exactly once, also across a restart: its money is booked under a key of
// its own, and a transfer found booked is completed from that booking, never
// paid again. The host learns the end by 0x69 and its interrogation.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "terminal/drv/system/SAS/TSASAftTransaction.h"
#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASModuleIF;
class TSASPoll;

// A counting semaphore with a timed wait.
class TSASSemaphore {
public:
    void Post();
    // True when taken before the time-out ran out.
    bool Wait(uint32_t ms);

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    unsigned mCount = 0;
};

class TSASAft {
public:
    explicit TSASAft(TSASModuleIF* module);
    ~TSASAft();
    TSASAft(const TSASAft&) = delete;
    TSASAft& operator=(const TSASAft&) = delete;

    // False when a parameter the engine needs is missing: the engine then
    // stays inert (no thread, polls unanswered).
    bool Started() const { return mStarted; }
    int Close();
    void DoWorkImmediately();

    int GetTransferStatus();
    // 1 accepted (status 0x40, taken on once the answer is sent), 0 refused (the status says why),
    // kSameTransfer for a request naming the transfer in progress or just done.
    static constexpr int kSameTransfer = 2;
    int TransferFundsResponse(TSASAftTransaction& cTrans);
    int TransBuffResponse(int nIndex, TSASAftTransaction& cTrans);
    int TransferFlag(int mask, int flags);
    bool IsAFTInHouseEnabled();
    bool IsAFTBonusEnabled();
    bool IsAFTSupported();
    bool StartCashout();
    std::string ProcessTransaction(const std::string& sCurrentTransaction);

    // ---- long polls (channel thread): reply into out; false for no reply
    bool Answer72(const TSASPoll& in, TSASPoll& out, uint8_t address);
    bool Answer73(const TSASPoll& in, TSASPoll& out, uint8_t address);
    bool Answer74(const TSASPoll& in, TSASPoll& out, uint8_t address);
    // A 72 reply left the port; the host acknowledged a 72.
    void LongPollSent(const TSASPoll& reply);
    void LongPollAcknowledged(const TSASPoll& poll);

    // ---- game lock
    void LockRequest(uint8_t conditions, uint32_t timeoutMs);
    void CheckPendingLock();
    void CheckPendingLock(uint8_t conditions);
    void LockCancel();
    int GetLockStatus();
    void GetCurrentAmounts(std::string& cashable, std::string& restricted, std::string& nonRestricted,
                           std::string& limit);
    void ClearPendingLock() { m_pendingLock = 0; }

    // Called at the steps of a transfer (tests stop the process there).
    std::function<void(const char* step)> OnStep;

private:
    void AFTWorkTask();
    void WorkPass();
    void Step(const char* step);
    // Changes the values in memory now; the work thread stores them.
    void Keep(const std::vector<std::pair<std::string, std::string>>& values);
    bool ParamIs(const char* name, const char* value);
    // A handpay is pending, or was stored pending before a restart.
    bool HandpayOwed();
    uint64_t ParamNumber(const char* name, uint64_t fallback = 0);
    // Nothing under way that a pass could move on without being told:
    // every start (a transfer, a lock or its end, a cash-out, a store) posts
    // the work semaphore.
    bool AtRest();
    std::string BookingKey(const TSASAftTransaction& cTrans);
    void Raise(uint8_t exception);
    void AppendRecord(TSASPoll& out, const TSASAftTransaction& cTrans);
    bool ReadRequest(const TSASPoll& in, TSASAftTransaction& cTrans, bool& badAmount);
    std::string ToMachine(TSASAftTransaction& cTrans, uint64_t credits, uint64_t base, uint64_t inLimit,
                          uint64_t maxCredits, uint8_t& code, std::string& reason, std::string& message);
    std::string ToHost(TSASAftTransaction& cTrans, uint64_t credits, uint64_t base, uint64_t outLimit,
                       uint8_t& code, std::string& reason);
    std::string Finish(TSASAftTransaction& cTrans, uint8_t code, const std::string& reason,
                       const std::string& message);
    bool Reconcile(TSASAftTransaction& cTrans, const std::string& key, uint64_t base);

    TSASModuleIF* mModule;
    TSASAftHistoryBuf mHistory;
    bool mStarted = false;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mWorkEnded{false};

    // The worker's passes: every WORK_PASS_MS while something is under way,
    // at rest when posted and at least every REST_PASS_MS.
    static constexpr uint32_t WORK_PASS_MS = 100;
    static constexpr uint32_t REST_PASS_MS = 1000;
    TSASSemaphore mWorkSemaphore;
    std::mutex m_mHistMut;
    std::mutex m_mTransMut;
    std::thread m_hWorkTask;

    std::mutex mStoreMutex;
    std::vector<std::pair<std::string, std::string>> m_toStore;
    std::atomic<uint32_t> m_uLockTimeout{0};
    std::mutex mCashOutMutex;
    std::shared_ptr<TSASSemaphore> m_CashOutPollReceived;
    std::atomic<bool> m_bLock{false};
    std::atomic<bool> m_bCancelLock{false};
    std::atomic<uint8_t> m_pendingLock{0};
    bool mHostWinCashoutRunning = false;
    bool mStoreFailed = false;
    // A request answered pending whose answer has not left the port yet.
    std::string m_sPendingCurrentTransaction;
    uint8_t m_nPendingTransferType = 0;
    bool m_bWaitFor72ToBeSent = false;
    // The transfer in progress is the host's answer to the player's cash-out.
    std::atomic<bool> mAnswersCashout{false};

    TSASTimer m_tLockTimer;
    TSASTimer m_tLockExcResendTimer;
    TSASTimer m_tHideMsgTimer;
    TSASTimer m_tAutoCashoutTimer;
    TSASTimer m_tCompletionTimer;
};
