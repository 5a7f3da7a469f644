#pragma once
// The module through which every part of the station reaches a Firebird
// database: one database thread and a first-in first-out queue of requests.
//
// A request is a function of (server object, statement, transaction). The
// manager picks the transaction, commits after the request, and runs it again
// after a deadlock or a lost connection. Its work is committed exactly once:
// a failed attempt is rolled back before the next one (after reconnecting
// when the connection was lost), and a request that fails for good is rolled
// back and reported as failed (false / the typed failure value).
//
//   mgr->ExecuteSync<int>(
//       [](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) { ... return n; },
//       -1 /* on failure */, 0 /* no time-out */, false, true, false);
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "TAppModule.h"
#include "TGameDBSrv.h"
#include "ThreadSafeProperty.h"
#include "ibpp/ibpp.h"

class TDBManager : public tavik_sdl2::TAppModule {
public:
    using DBRequest = std::function<void(TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&)>;
    template <class Srv, class T>
    using TypedRequest = typename std::common_type<std::function<T(Srv*, IBPP::Statement&, IBPP::Transaction&)>>::type;

    // One queued request; shared by the queue, the thread that runs it and
    // its waiters. The state fields are guarded by the queue mutex.
    struct DBTransaction {
        uint64_t UID = 0;
        DBRequest WorkerFunction;
        bool bAllowTransactionPooling = false;
        bool bStartTransaction = false;
        bool bWaitTransaction = false;
        bool bReadOnly = false;   // a read-only transaction of its own
        bool bStarted = false;    // taken by the database thread: no longer removable
        bool bDone = false;       // finished, dropped or cancelled
        bool bSucceeded = false;  // the function returned and its work is committed
        // Runs on the database thread once the request has ended: after its
        // commit (true) or after it failed or rolled back (false).
        std::function<void(bool)> OnFinished;
    };

    // What a caller knows of a request it waited for. A request that started
    // and outlived its caller's time-out may still commit: its outcome is
    // unknown until its work is read back.
    enum class RequestOutcome { Succeeded, Failed, Unknown };

    // Control block of one database thread.
    struct WorkThreadData {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Connected = false;    // the thread's connection is made
        bool LoadDecided = false;  // Load has decided whether it keeps the thread
        bool Terminate = false;
        bool Ended = false;        // the thread has left its main function
    };

    TDBManager();
    ~TDBManager() override;

    // ---- module
    int Load(void* initData) override;
    int Unload() override;
    int Close() override;

    // ---- provider
    void SetProvider(std::function<TGameDBSrv*()> constructor);
    int LoadProvider(TGameDBSrv* provider) const;

    // ---- requests
    uint64_t ExecuteAsync(DBRequest fn, bool bAllowTransactionPooling, bool bStartTransaction,
                          bool bWaitTransaction);
    // Runs the request and waits for it (at once, in the running request's
    // transaction, when called on the thread that runs requests). True when
    // the function returned and its work was committed; false when it failed,
    // rolled back, was dropped or timed out (timeoutMs 0: no limit).
    bool ExecuteSync(DBRequest fn, uint32_t timeoutMs, bool bAllowTransactionPooling,
                     bool bStartTransaction, bool bWaitTransaction);
    // ExecuteSync that tells a failure from a time-out after the start.
    RequestOutcome ExecuteSyncOutcome(DBRequest fn, uint32_t timeoutMs, bool bAllowTransactionPooling,
                                      bool bStartTransaction, bool bWaitTransaction);
    // True when the request has finished (also when it had finished before
    // the call); false when it is unknown or the time-out ran out. A request
    // that has not started when its waiter times out is taken off the queue
    // and never runs; one already running is left to finish.
    bool WaitForAsyncRequest(uint64_t uid, uint32_t timeoutMs);
    bool HasCompletedAsyncRequest(uint64_t uid) const;
    bool Connected() const;
    bool IsInDBThread() const;
    // Work that must wait until the running request's work is committed
    // (telling others of a booking). Called inside a request, on the database
    // thread: kept, handed to the logic thread once the request is committed,
    // dropped when it rolls back or fails. Called anywhere else: runs at once.
    void RunAfterCommit(std::function<void()> fn);
    void UpdateConnectionChanges();

    // ---- typed requests
    template <class T, typename std::enable_if<!std::is_void<T>::value, int>::type = 0>
    T ExecuteSync(TypedRequest<TGameDBSrv, T> fn, T failureValue, uint32_t timeoutMs,
                  bool bAllowTransactionPooling, bool bStartTransaction, bool bWaitTransaction)
    {
        return ExecuteSync<TGameDBSrv, T>(std::move(fn), std::move(failureValue), timeoutMs,
                                          bAllowTransactionPooling, bStartTransaction, bWaitTransaction);
    }

    template <class Srv, class T, typename std::enable_if<!std::is_void<T>::value, int>::type = 0>
    T ExecuteSync(TypedRequest<Srv, T> fn, T failureValue, uint32_t timeoutMs,
                  bool bAllowTransactionPooling, bool bStartTransaction, bool bWaitTransaction)
    {
        // The answer lives in a shared box: a caller that timed out has
        // returned, and a late request must not write into its frame.
        auto box = std::make_shared<T>(failureValue);
        DBRequest wrapper = [fn, box](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction& tr) {
            Srv* typed = dynamic_cast<Srv*>(srv);
            if (typed == nullptr) throw "Provider is not of this type!";
            *box = fn(typed, st, tr);
        };
        if (!ExecuteSync(wrapper, timeoutMs, bAllowTransactionPooling, bStartTransaction, bWaitTransaction))
            return failureValue;
        return *box;
    }

    template <class Srv, class T, typename std::enable_if<std::is_void<T>::value, int>::type = 0>
    bool ExecuteSync(TypedRequest<Srv, void> fn, bool bAllowTransactionPooling, bool bStartTransaction,
                     bool bWaitTransaction)
    {
        return ExecuteSync(Wrap<Srv>(std::move(fn), nullptr), 0, bAllowTransactionPooling, bStartTransaction,
                           bWaitTransaction);
    }

    // onCompleted runs on the database thread once the request has ended:
    // with true after its work was committed, with false when it failed,
    // rolled back or its commit failed.
    template <class Srv, class T, typename std::enable_if<std::is_void<T>::value, int>::type = 0>
    uint64_t ExecuteAsync(TypedRequest<Srv, void> fn, std::function<void(bool)> onCompleted,
                          bool bAllowTransactionPooling, bool bStartTransaction, bool bWaitTransaction)
    {
        return Enqueue(Wrap<Srv>(std::move(fn), nullptr), bAllowTransactionPooling, bStartTransaction,
                       bWaitTransaction, std::move(onCompleted))
            ->UID;
    }

    // ---- reads
    // A read runs in a read-only transaction of its own: its commit never
    // waits on a disk write, and it can change nothing. Inside a running
    // request it reads in that request's transaction.
    template <class T>
    T ExecuteRead(TypedRequest<TGameDBSrv, T> fn, T failureValue, uint32_t timeoutMs = 0)
    {
        return ExecuteRead<TGameDBSrv, T>(std::move(fn), std::move(failureValue), timeoutMs);
    }

    template <class Srv, class T>
    T ExecuteRead(TypedRequest<Srv, T> fn, T failureValue, uint32_t timeoutMs = 0)
    {
        auto box = std::make_shared<T>(failureValue);
        DBRequest wrapper = [fn, box](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction& tr) {
            Srv* typed = dynamic_cast<Srv*>(srv);
            if (typed == nullptr) throw "Provider is not of this type!";
            *box = fn(typed, st, tr);
        };
        if (Execute(std::move(wrapper), timeoutMs, RequestMode::Read) != RequestOutcome::Succeeded)
            return failureValue;
        return *box;
    }

    // A read queued for the database thread, in a read-only transaction; the
    // caller does not wait. onFinished runs on the database thread once it
    // has ended: true when the read ran through.
    uint64_t ExecuteReadAsync(DBRequest fn, std::function<void(bool)> onFinished);

    // ---- per-client parameters
    Parameter GetSpecificParam(const std::string& clientID, const std::string& name);
    // Always from the database, never from the start's snapshot.
    Parameter GetSpecificParamAgain(const std::string& clientID, const std::string& name);
    void SetSpecificParam(const std::string& clientID, const std::string& changedBy, const std::string& name,
                          const std::string& value, const std::string& caption,
                          const std::string& description, bool doNotLog);
    SetParamResult SetSpecificParamSync(const std::string& clientID, const std::string& changedBy,
                                        const std::string& name, const std::string& value,
                                        const std::string& caption, const std::string& description,
                                        bool doNotLog);
    void DeleteSpecificParam(const std::string& clientID, const std::string& name);

    // ---- settings (set before Load)
    std::atomic<bool> KeepAlive{true};
    std::atomic<uint32_t> ConnectionTimeout{500};
    uint32_t MaxRetries = 10;
    // How long Close waits for the queued requests, and then for the
    // database thread to end (program clock, ms). A request that hangs (or
    // crashed on that thread) must not keep the station from ending.
    uint32_t CloseTimeoutMs = 10000;
    std::string DatabaseAddress;
    std::string DatabaseName;
    std::string Username;  // scrambled hex form
    std::string Password;  // scrambled hex form
    // Schema (db/<name>/) an embedded database file is built from when it does
    // not exist yet; empty: never build one.
    std::string EmbeddedSchema = "station";

    static constexpr int kAttempts = 10;

protected:
    // Pause before the next attempt after a deadlock or a lost connection.
    virtual void PauseBeforeRetry();

private:
    // What detached threads may still touch after the manager is gone.
    struct SharedState {
        std::atomic<bool> LastRequestOK{false};
        std::mutex TasksMutex;
        std::condition_variable TasksChanged;
        uint32_t ActiveTasks = 0;
    };
    struct SingleTaskData;
    enum class Outcome { Succeeded, RolledBack, Failed };
    enum class RequestMode { Write, Read };
    struct RequestFlags {
        bool pooling = false, start = true, wait = false;
        RequestMode mode = RequestMode::Write;
    };

    RequestOutcome Execute(DBRequest fn, uint32_t timeoutMs, RequestMode mode);
    RequestOutcome Execute(DBRequest fn, uint32_t timeoutMs, const RequestFlags& flags);
    // The request runs at once on the calling thread, which serves the queue
    // and runs no request now (a completion on the database thread).
    RequestOutcome RunOnServingThread(const std::shared_ptr<DBTransaction>& req);
    bool IsServingThread() const;

    template <class Srv>
    static DBRequest Wrap(TypedRequest<Srv, void> fn, std::function<void()> onCompleted)
    {
        return [fn, onCompleted](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction& tr) {
            Srv* typed = dynamic_cast<Srv*>(srv);
            if (typed == nullptr) throw "Provider is not of this type!";
            fn(typed, st, tr);
            if (onCompleted) onCompleted();
        };
    }

    static int ConnectProvider(TGameDBSrv* provider, const std::string& databaseName,
                               const std::string& address, const std::string& user,
                               const std::string& password);
    std::string EmbeddedDatabasePath() const;
    void PrepareEmbeddedDatabase();

    std::shared_ptr<DBTransaction> Enqueue(DBRequest fn, bool bAllowTransactionPooling, bool bStartTransaction,
                                           bool bWaitTransaction, std::function<void(bool)> onFinished = nullptr);
    std::shared_ptr<DBTransaction> Enqueue(std::shared_ptr<DBTransaction> req);
    static std::shared_ptr<DBTransaction> MakeRequest(DBRequest fn, const RequestFlags& flags,
                                                      std::function<void(bool)> onFinished);
    // Tells the server object's owner (the meters) how the transaction of
    // the request that just ran ended.
    static void NotifyTransactionEnd(TGameDBSrv* provider, bool committed);
    bool WaitFor(const std::shared_ptr<DBTransaction>& req, uint32_t timeoutMs);
    void ClearPoolEndIf(uint64_t uid);
    // The running pool has requests left after this one.
    bool PoolGoesOnAfter(uint64_t uid);

    void DBThreadMain(std::shared_ptr<WorkThreadData> data, bool keepAlive, std::function<TGameDBSrv*()> constructor,
                      std::string databaseName, std::string address, std::string user, std::string password);
    void ServeQueue(const std::shared_ptr<WorkThreadData>& data);
    std::shared_ptr<DBTransaction> TakeNextRequest(const std::shared_ptr<WorkThreadData>& data);
    void FinishRequest(const std::shared_ptr<DBTransaction>& req, Outcome outcome);
    void FailQueuedRequests();

    Outcome RunAttempts(TGameDBSrv* provider, const std::shared_ptr<DBTransaction>& req, bool singleTask);
    void EnsureTransaction(TGameDBSrv* provider, const DBTransaction& req, bool singleTask);
    void EndTransaction(TGameDBSrv* provider, const DBTransaction& req, bool singleTask);
    static void AbandonWork(TGameDBSrv* provider);
    bool Reconnect(TGameDBSrv* provider);
    bool IsPoolEndGone(uint64_t poolEnd);

    void RunSingleTask(const std::shared_ptr<DBTransaction>& req, const std::shared_ptr<WorkThreadData>& data);
    static void SingleTaskMain(TDBManager* manager, std::shared_ptr<SingleTaskData> task);

    std::shared_ptr<WorkThreadData> WorkerData;
    ThreadSafeProperty<TGameDBSrv*> pProvider{nullptr};
    std::thread DBThread;
    // Connection tries Load gave up on: each ends once its attach returns.
    // Close waits for them a bounded time, so none runs on into the
    // process's exit.
    std::vector<std::pair<std::thread, std::shared_ptr<WorkThreadData>>> GivenUpTries;
    void EndGivenUpTries(uint32_t timeoutMs);
    // A terminating signal came or the application ends: Load gives the
    // connect up at once (any thread).
    bool StopRequested() const;
    ThreadSafeProperty<std::thread::id> DBThreadID;
    // The thread that takes requests off the queue (in single-task mode not
    // the one that runs them).
    ThreadSafeProperty<std::thread::id> ServingThreadID;
    mutable std::mutex TransactionQueueMutex;
    std::condition_variable QueueChanged;     // a request was queued, or the thread must stop
    std::condition_variable RequestFinished;  // a request is done
    uint64_t LastTransactionUID = 0;
    uint64_t NewestTaskUID = 0;
    uint64_t PoolEndUID = 0;  // last request of the running transaction pool; 0: none
    std::set<uint64_t> CancelledUIDs;  // taken off the queue unrun by a waiter's time-out
    std::list<std::shared_ptr<DBTransaction>> TransactionQueue;
    // The database thread has ended: nothing would ever run a new request.
    bool QueueClosed = false;
    std::function<TGameDBSrv*()> Constructor;
    std::shared_ptr<SharedState> Shared;
    bool ReconnectNeeded = false;  // database thread only
    // The request's function is running, and what waits for its commit
    // (database thread only).
    bool RunningRequest = false;
    std::vector<std::function<void()>> AfterCommit;
    void HandOverAfterCommit();
};
