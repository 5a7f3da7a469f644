#pragma once
// The SAS exceptions (events) waiting for the host: a queue of ordinary
// exceptions with optional event data, at most 32, kept across restarts
// through the module's exception store, and a fixed set of priority
// exceptions kept only as pending flags and reported first.
//
// An exception is stored before the channel can send it: the adding thread
// writes the whole queue under the queue's lock. A removal (the channel
// took an exception) and a put-back hand the new form to one writer thread,
// so the reply path never waits for the disk; every form carries a number,
// and an older one is never written over a newer, so a removed entry never
// comes back and an added one is never lost to a late write. The channel
// never waits for the queue's lock either: while an exception is being
// stored it hears that nothing is pending this time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class TSASModuleIF;

struct ExceptionEntry {
    uint8_t code = 0;
    std::string extra;  // event data, fields ended by '#'
};

class TSASExceptions {
public:
    static constexpr size_t MAX_QUEUE = 32;
    static constexpr int STORE_BUFFER = 8192;
    static constexpr uint8_t EXC_BUFFER_OVERFLOW = 0x70;

    // Restores the stored queue; throws std::runtime_error("Cannot get SAS
    // module!") without a module.
    explicit TSASExceptions(TSASModuleIF* module);
    // Writes the latest form and ends the writer.
    ~TSASExceptions();
    TSASExceptions(const TSASExceptions&) = delete;
    TSASExceptions& operator=(const TSASExceptions&) = delete;

    // Stored before it returns; one put back to the front (bToFront, the
    // channel's) is stored by the writer.
    void AddException(uint8_t bExcCode, const std::string& sExtra, bool bToFront = false);
    void AddException(const ExceptionEntry& strExc, bool bToFront = false);
    // The next exception (code 0 when none, or while an exception is being
    // stored), removed when asked.
    bool GetException(ExceptionEntry& stExc, bool bRemoveFromQueue);

    void AddPriorityExc(uint8_t cExc);
    void RemovePriorityExc(uint8_t cExc);
    bool IsPriorityExc(uint8_t cExc) const;
    bool GetPriorityExc(ExceptionEntry& stExc, bool bRemoveFromQueue);

    uint8_t getLastExcWinNum() const { return m_cLastExcWinNum.load(); }
    size_t QueueSize() const;

    // The stored form: per entry "%02x", the data as hex pairs, "#".
    static std::string ArrayToExc(const std::list<ExceptionEntry>& queue);
    static std::list<ExceptionEntry> ExcToArray(const std::string& text);

private:
    void ArrayAdd(const ExceptionEntry& entry, bool toFront);
    // With the queue's lock held: hand the current form to the writer...
    void ScheduleStoreLocked();
    // ...or write it now.
    void StoreNowLocked();
    // Writes the form unless a newer one was written already.
    void Write(uint64_t number, const std::string& text);
    void WriterLoop();

    TSASModuleIF* pSASModule;
    mutable std::recursive_mutex mPriorityMutex;
    std::map<uint8_t, bool> m_sPriorityExc;
    mutable std::recursive_mutex mQueueMutex;
    std::list<ExceptionEntry> mExceptionArray;
    std::atomic<uint8_t> m_cLastExcWinNum{255};
    bool bOverrun = false;

    uint64_t mFormNumber = 0;  // under the queue's lock
    std::mutex mWriteMutex;
    uint64_t mWrittenNumber = 0;
    std::mutex mStoreMutex;
    std::condition_variable mStoreWake;
    std::string mPendingText;
    uint64_t mPendingNumber = 0;
    bool mStorePending = false;
    bool mStoreStop = false;
    std::thread mWriter;
};
