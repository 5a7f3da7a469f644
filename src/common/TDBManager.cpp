/*
 * Runs database requests one after another from a queue served by one thread. Load starts that
 * thread and repeats the connect if it fails; Execute and its variants wrap a function in a
 * DBTransaction, put it on TransactionQueue and wait on RequestFinished or hand back its UID.
 * ServeQueue takes the front request, RunAttempts runs it in a transaction with retries, and
 * FinishRequest publishes the result. With KeepAlive one connection serves the queue; without it a
 * request gets a thread and connection of its own while the queue's thread waits.
 * TransactionQueueMutex guards the queue, the UIDs, the pool's end and the results. Close drains
 * the queue, stops the thread and refuses further requests until the next Load.
 */
#include "TDBManager.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "Parameter.h"
#include "TDatabaseCreator.h"
#include "TLogManager.h"
#include "TApplication.h"
#include "TParamMan.h"
#include "Ticks.h"

using tavik_sdl2::GetTicks;

namespace {

// An embedded database is a local file: its attach ends one way or the other,
// only slower while the engine loads at the first one. It is not given up
// after the short wait for a server's answer, which would start it again.
const uint32_t kEmbeddedAttachMs = 15000;

// Waits on cv until pred holds or timeoutMs have passed on the program's
// clock (GetTicks); 0 waits without limit. The lock is held on return.
template <class Pred>
bool WaitTicks(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, uint32_t timeoutMs, Pred pred) {
    // Zero has to be caught before the clock is read: in the loop below it would count as already
    // expired. Callers that compute a remaining time must therefore pass at least 1, or they ask
    // for an endless wait.
    if (timeoutMs == 0) {
        cv.wait(lock, pred);
        return true;
    }
    const uint32_t start = GetTicks();
    while (!pred()) {
        // The condition is tested once more at the deadline, so a change that came in after the
        // loop's own test still counts as success.
        if (GetTicks() - start >= timeoutMs) return pred();
        // The real wait is cut into 2 ms slices because the limit is measured on GetTicks, while
        // wait_for runs on the system's steady clock. A notify still ends a slice early.
        cv.wait_for(lock, std::chrono::milliseconds(2));
    }
    return true;
}

// The condition never holds and nobody notifies, so only the time ends this wait. Passing 0 would
// block forever, since WaitTicks reads 0 as no limit.
void SleepTicks(uint32_t ms) {
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock<std::mutex> lock(m);
    WaitTicks(cv, lock, ms, [] { return false; });
}

// How often the connect's waits look at a stop request.
const uint32_t kStopLookMs = 20;

// WaitTicks that also ends when stop() holds, looked at every kStopLookMs
// with the lock released (the stop's own locks are never taken inside it).
// True when pred holds; stopped tells whether the stop ended the wait.
template <class Pred, class Stop>
bool WaitTicksUnlessStopped(std::condition_variable& cv, std::mutex& mutex, uint32_t timeoutMs, Pred pred, Stop stop,
                            bool& stopped) {
    stopped = false;
    const uint32_t start = GetTicks();
    for (;;) {
        uint32_t slice = kStopLookMs;
        if (timeoutMs != 0) {
            // The difference is kept in 32 bits, so it stays right when the tick count wraps: a
            // start of 4294967290 and a reading of 10 give 16 ms spent.
            const uint32_t spent = GetTicks() - start;
            // A slice is never 0, which WaitTicks would take as endless. A limit of 50 ms is
            // waited as about 20, 20 and 10 ms; once the limit is used up, a last slice of 1 ms
            // still looks at the condition.
            if (spent >= timeoutMs) slice = 1;
            else slice = std::min(slice, timeoutMs - spent);
        }
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The condition is looked at before the stop, so if both hold in the same round the
            // wait reports success and stopped stays false.
            if (WaitTicks(cv, lock, slice, pred)) return true;
        }
        if (timeoutMs != 0 && GetTicks() - start >= timeoutMs) return false;
        if (stop()) {
            stopped = true;
            return false;
        }
    }
}

void NameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Gives an empty text alike for no parameter manager, an unknown name and a null value, so callers
// test only for empty.
std::string ParamText(const char* name) {
    tavik_sdl2::TParamMan* params = tavik_sdl2::TParamMan::Current();
    if (params == nullptr) return "";
    tavik_sdl2::TAppParam* p = params->GetParam(name, tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL |
                                                          tavik_sdl2::PARAM_GROUP | tavik_sdl2::PARAM_MINE);
    return (p == nullptr || p->IsNull()) ? "" : p->Value();
}

const int64_t kDefaultLanguage = 11;

}  // namespace

// ---------------------------------------------------------------- single tasks

struct TDBManager::SingleTaskData {
    // Keeps the queue thread's state alive for a task that outlasts it; the task reads Terminate
    // there before it decides to run.
    std::shared_ptr<WorkThreadData> ParentThread;
    // Weak, so a task whose request has been dropped before it starts does not connect at all.
    std::weak_ptr<DBTransaction> TaskWorker;
    std::shared_ptr<SharedState> Shared;
    // Copies of the manager's settings. A task that timed out may still be connecting when the
    // manager is gone, so the connect reads these and not the manager's own fields.
    std::function<TGameDBSrv*()> Constructor;
    std::string DatabaseName, Address, User, Password;
    // Guards the three flags below, through which the queue's thread and the task agree on whether
    // the request runs.
    std::mutex Mutex;
    std::condition_variable Changed;
    bool ConnectionDone = false;  // the task's connection attempt has ended
    bool Decided = false;         // the database thread has decided on bTimedOut
    bool bTimedOut = false;
    // Written by the task without the Mutex. The queue's thread reads it only after joining the
    // task, and the join orders the two accesses.
    Outcome Result = Outcome::Failed;
};

// ---------------------------------------------------------------- construction

TDBManager::TDBManager() : Shared(std::make_shared<SharedState>()) {
    // An unsuitable client library version makes construction fail here, before a thread or a
    // connection exists.
    if (!IBPP::CheckVersion(0x02050301)) throw std::runtime_error("IBPP Invalid version.");
}

TDBManager::~TDBManager() {
    Close();
    // A thread that would not end is left to the end of the process rather
    // than ending it here.
    if (DBThread.joinable()) DBThread.detach();
    for (auto& gaveUp : GivenUpTries)
        if (gaveUp.first.joinable()) gaveUp.first.detach();
}

void TDBManager::SetProvider(std::function<TGameDBSrv*()> constructor) { Constructor = std::move(constructor); }

int TDBManager::ConnectProvider(TGameDBSrv* provider, const std::string& databaseName, const std::string& address,
                                const std::string& user, const std::string& password) {
    // An empty name leaves the alias the provider was constructed with. The result is that of the
    // provider's Load; callers take 0 as connected.
    if (!databaseName.empty()) provider->mDBAlias = databaseName;
    return provider->Load(address, user, password);
}

int TDBManager::LoadProvider(TGameDBSrv* provider) const {
    return ConnectProvider(provider, DatabaseName, DatabaseAddress, Username, Password);
}

// Finds the file the later attach will use: the configured name first, then the alias of a
// provider built just to be asked and deleted on return, then the class default.
std::string TDBManager::EmbeddedDatabasePath() const {
    if (!DatabaseName.empty()) return DatabaseName;
    if (!Constructor) return TGameDBSrv::DEFAULT_DB_ALIAS_NAME;
    std::unique_ptr<TGameDBSrv> probe(Constructor());
    return probe ? probe->mDBAlias : TGameDBSrv::DEFAULT_DB_ALIAS_NAME;
}

void TDBManager::PrepareEmbeddedDatabase() {
    // Without a server the engine is embedded and the database a local file:
    // the first run builds it from the schema.
    if (!DatabaseAddress.empty() || EmbeddedSchema.empty()) return;
    std::string path = EmbeddedDatabasePath();
    // An existing file is never rebuilt. A failed creation below is only printed: Load goes on,
    // and the connect attempt decides the result.
    if (path.empty() || FileExists(path)) return;
    try {
        TDatabaseCreator::Create(path, EmbeddedSchema);
        tavik_sdl2::logman::WriteLog(0, 0, "TDBManager:: created database %s", path.c_str());
    } catch (const std::exception& e) {
        std::printf("TDBManager:: cannot create database %s: %s\n", path.c_str(), e.what());
    }
}

// ---------------------------------------------------------------- module

int TDBManager::Load(void* /*initData*/) {
    {
        // Close leaves the queue closed. Without this reset, requests made after a second Load
        // would be refused at once.
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        QueueClosed = false;
    }
    // Values already set win over the parameters. An address still empty after this selects the
    // embedded engine, here and in the choice of the waiting time below.
    if (DatabaseAddress.empty()) DatabaseAddress = ParamText("DBServer");
    if (Username.empty()) Username = ParamText("DBUser");
    if (Password.empty()) Password = ParamText("DBPass");
    if (!Constructor) Constructor = [] { return new TGameDBSrv(); };
    PrepareEmbeddedDatabase();

    int result = -1;
    auto stop = [this] { return StopRequested(); };
    bool stopped = false;
    // Each round starts a fresh thread and ends with it kept or given up. With MaxRetries at 0 no
    // thread is started and the result stays -1.
    for (uint32_t tries = 0; result != 0 && tries < MaxRetries; ++tries) {
        if (tries > 0 && !stopped) {
            // One second between tries, on a condition variable that nobody notifies; only a stop
            // request cuts it short.
            std::mutex pause;
            std::condition_variable never;
            WaitTicksUnlessStopped(never, pause, 1000, [] { return false; }, stop, stopped);
        }
        // The flag may also come from the connect wait of the round before, which ends early on a
        // stop.
        if (stopped || StopRequested()) {
            stopped = true;
            break;
        }
        pProvider = nullptr;
        // A new state for each try: a late thread of an earlier try then marks its own state as
        // connected and cannot be mistaken for the present one.
        auto data = std::make_shared<WorkThreadData>();
        WorkerData = data;
        // The settings go in as copies, so the thread can connect without reading the manager,
        // which it may outlive.
        DBThread = std::thread(&TDBManager::DBThreadMain, this, data, KeepAlive.load(), Constructor, DatabaseName,
                               DatabaseAddress, Username, Password);
        // Without a lasting connection there is nothing to wait for: the thread is released to
        // serve the queue, and connection failures show up later in the single requests.
        if (!KeepAlive) {
            result = 0;
            std::lock_guard<std::mutex> lock(data->Mutex);
            data->LoadDecided = true;
            data->Changed.notify_all();
            break;
        }
        uint32_t wait = ConnectionTimeout.load();
        // Raises a short limit only: 3000 becomes 15000, 20000 stays as it is, and 0 stays
        // unlimited.
        if (DatabaseAddress.empty() && wait != 0) wait = std::max(wait, kEmbeddedAttachMs);
        // A failed attach ends the thread: no need to wait the time out.
        WaitTicksUnlessStopped(data->Changed, data->Mutex, wait, [&] { return data->Connected || data->Ended; }, stop,
                               stopped);
        std::unique_lock<std::mutex> lock(data->Mutex);
        // Connected all the same: the station's own end closes it in order.
        const bool connected = data->Connected;
        if (!connected) {
            data->Terminate = true;
            // The thread is moved out because the next round assigns DBThread, and assigning to a
            // thread object that is still joinable ends the process. Its state goes along so that
            // Close can later see it end.
            GivenUpTries.emplace_back(std::move(DBThread), data);
            WorkerData.reset();
        } else {
            result = 0;
            Shared->LastRequestOK = true;
        }
        data->LoadDecided = true;
        data->Changed.notify_all();
        lock.unlock();
        if (!connected)
            tavik_sdl2::logman::WriteLog(4, 0, "TDBManager:: cannot connect to the database (try %u of %u)", tries + 1,
                                         MaxRetries);
    }
    if (stopped && result != 0)
        tavik_sdl2::logman::WriteLog(4, 0, "TDBManager:: the database connect was given up: the station ends");
    return result;
}

// With no application object there is nobody to ask for a stop, and the connect runs through its
// tries.
bool TDBManager::StopRequested() const {
    const tavik_sdl2::TApplication* app = Application();
    return app != nullptr && app->EndRequested();
}

// Joins the threads of failed connects within one time budget for all of them together. With 1000
// ms, if the first takes 600, the second gets 400; once the budget is spent the remaining ones get
// 1 ms each, since 0 would mean no limit.
void TDBManager::EndGivenUpTries(uint32_t timeoutMs) {
    const uint32_t start = GetTicks();
    for (auto it = GivenUpTries.begin(); it != GivenUpTries.end();) {
        const uint32_t spent = GetTicks() - start;
        const uint32_t left = spent < timeoutMs ? timeoutMs - spent : 1;
        bool ended;
        {
            std::unique_lock<std::mutex> lock(it->second->Mutex);
            ended = WaitTicks(it->second->Changed, lock, left, [&] { return it->second->Ended; });
        }
        if (!ended) {
            // Still in its attach: kept for the next Close or the destructor.
            ++it;
            continue;
        }
        // Ended is set as the thread's function is left, so the join is short. It must come before
        // the erase, which would otherwise destroy a joinable thread and end the process.
        it->first.join();
        it = GivenUpTries.erase(it);
    }
}

// Works in a fixed order: let the queue run dry, ask the thread to stop, wait for its end mark,
// join it, then fail what is left. It returns -1 when called on the database thread or when the
// thread does not end in time; the thread object is then kept, so a later Close can try again.
int TDBManager::Close() {
    if (!IsInDBThread()) EndGivenUpTries(CloseTimeoutMs);
    std::shared_ptr<WorkThreadData> data = WorkerData;
    if (DBThread.joinable() && data) {
        auto terminate = [&] {
            {
                // The two locks are taken one after the other, not nested: TakeNextRequest takes
                // this one while holding the queue lock, and the reverse nesting could deadlock.
                std::lock_guard<std::mutex> lock(data->Mutex);
                data->Terminate = true;
                data->Changed.notify_all();
            }
            // Notifying under the queue lock closes a gap: the thread tests Terminate with that
            // lock held, so the wake-up cannot fall between its test and its wait.
            std::lock_guard<std::mutex> lock(TransactionQueueMutex);
            QueueChanged.notify_all();
        };
        if (IsInDBThread()) {
            // Called from inside a request: waiting for the queue or the
            // thread would wait for this very call.
            terminate();
            return -1;
        }
        uint64_t newest;
        {
            std::lock_guard<std::mutex> lock(TransactionQueueMutex);
            // The queue is served from the front, so the end of the newest request means the older
            // ones have ended too. Zero means no request was ever made.
            newest = NewestTaskUID;
        }
        const uint32_t timeout = CloseTimeoutMs;
        if (newest != 0 && !WaitForAsyncRequest(newest, timeout))
            tavik_sdl2::logman::WriteLog(4, 0, "TDBManager:: requests still running after %u ms, closing anyway",
                                         timeout);
        terminate();
        bool ended;
        {
            std::unique_lock<std::mutex> lock(data->Mutex);
            ended = WaitTicks(data->Changed, lock, timeout, [&] { return data->Ended; });
        }
        if (!ended) {
            tavik_sdl2::logman::WriteLog(4, 0, "TDBManager:: DB thread did not end within %u ms", timeout);
            // Callers blocked on queued requests are released even though the thread is still
            // busy.
            FailQueuedRequests();
            return -1;
        }
        DBThread.join();
        WorkerData.reset();
    }
    // Whatever ended the thread, nothing serves the queue now.
    FailQueuedRequests();
    return 0;
}

int TDBManager::Unload() { return Close(); }

// ---------------------------------------------------------------- database thread

void TDBManager::DBThreadMain(std::shared_ptr<WorkThreadData> data, bool keepAlive,
                              std::function<TGameDBSrv*()> constructor,
                              std::string databaseName, std::string address, std::string user,
                              std::string password) {
    NameThisThread("DB thread");
    // Marks the end however the thread leaves: the client library may end
    // it from inside the detach (a forced unwind), past any code after it.
    struct EndMark {
        // Holds its own share of the state, since the manager may be gone by then. On a normal
        // return it is destroyed after the disconnect and delete, so whoever sees Ended can join
        // without a long wait.
        std::shared_ptr<WorkThreadData> data;
        ~EndMark() {
            std::lock_guard<std::mutex> lock(data->Mutex);
            data->Ended = true;
            data->Changed.notify_all();
        }
    } endMark{data};
    TGameDBSrv* provider = nullptr;
    if (keepAlive) {
        // Until Load has kept this thread, it touches nothing of the manager:
        // a thread that Load gave up on may outlive it.
        provider = constructor();
        bool connected = ConnectProvider(provider, databaseName, address, user, password) == 0;
        if (!connected) {
            // Ends at once (the end mark tells Load) instead of waiting for
            // Load to give up on it.
            provider->DBDisconnect();
            delete provider;
            return;
        }
        std::unique_lock<std::mutex> lock(data->Mutex);
        data->Connected = true;
        data->Changed.notify_all();
        // A connected thread may not serve yet: Load may have timed out just before, and only its
        // decision says whether this connection is kept or dropped.
        data->Changed.wait(lock, [&] { return data->LoadDecided; });
        if (data->Terminate) {
            lock.unlock();
            provider->DBDisconnect();
            delete provider;
            return;
        }
        // Kept: the provider is published without the start-up lock, which
        // the queue's waits take inside the queue lock (one lock order).
        lock.unlock();
        // From here IsInDBThread recognises this thread, which lets a request that calls Execute
        // run nested instead of waiting for itself.
        DBThreadID = std::this_thread::get_id();
        pProvider = provider;
        Shared->LastRequestOK = true;
    } else {
        std::unique_lock<std::mutex> lock(data->Mutex);
        // No connection is made here; RunSingleTask makes one for each request.
        data->Changed.wait(lock, [&] { return data->LoadDecided; });
    }

    ServeQueue(data);

    if (provider != nullptr) {
        // The transactions are rolled back while the connection still exists, and pProvider is
        // emptied before the delete so that a later getCopy gets null and not a dangling pointer.
        ScopedLock lock(pProvider);
        AbandonWork(provider);
        provider->DBDisconnect();
        pProvider = nullptr;
        delete provider;
    }
}

void TDBManager::ServeQueue(const std::shared_ptr<WorkThreadData>& data) {
    // Kept apart from DBThreadID: without KeepAlive the request runs on a task's thread, while
    // this id still names the thread that serves the queue. Execute has to recognise both, or a
    // call from either could wait for itself.
    ServingThreadID = std::this_thread::get_id();
    for (;;) {
        std::shared_ptr<DBTransaction> req = TakeNextRequest(data);
        if (!req) break;
        if (KeepAlive) {
            TGameDBSrv* provider = pProvider.getCopy();
            Outcome outcome;
            {
                ScopedLock lock(pProvider);
                outcome = RunAttempts(provider, req, false);
            }
            // Called after the provider lock is released, so the request's completion runs without
            // holding it.
            FinishRequest(req, outcome);
        } else {
            RunSingleTask(req, data);
        }
    }
    ServingThreadID = std::thread::id();
}

// Blocks until there is a request, or returns null once Terminate is set. The request stays at the
// head of the queue while it runs, so waiters can still find it by UID; FinishRequest removes it.
std::shared_ptr<TDBManager::DBTransaction> TDBManager::TakeNextRequest(const std::shared_ptr<WorkThreadData>& data) {
    auto terminating = [&] {
        std::lock_guard<std::mutex> lock(data->Mutex);
        return data->Terminate;
    };
    std::unique_lock<std::mutex> lock(TransactionQueueMutex);
    for (;;) {
        // Tested before the queue, so a stop wins over requests still waiting; Close fails those
        // afterwards. The data lock is taken inside the queue lock here, and other code must keep
        // that order.
        if (terminating()) return nullptr;
        if (!TransactionQueue.empty()) break;
        // Woken by a queued request or the stop, each notified under or
        // after this lock: nothing to look at until then.
        QueueChanged.wait(lock);
    }
    std::shared_ptr<DBTransaction> req = TransactionQueue.front();
    // Set under the queue lock, where WaitFor reads it: a request is either started or can still
    // be cancelled, not both.
    req->bStarted = true;
    // A run of queued requests that all allow pooling shares one transaction.
    if (KeepAlive && req->bStartTransaction && PoolEndUID == 0 && req->bAllowTransactionPooling &&
        TransactionQueue.size() >= 2) {
        // PoolEndUID becomes the last request of the unbroken run. With 7, 8 and 9 allowing
        // pooling and 10 not, it is 9; if 8 does not allow it, it stays 0 and 7 runs alone.
        // Requests queued later do not extend a pool already set.
        auto it = std::next(TransactionQueue.begin());
        for (; it != TransactionQueue.end() && (*it)->bAllowTransactionPooling; ++it) PoolEndUID = (*it)->UID;
    }
    return req;
}

// The completion runs first and bDone is set after it, so a caller woken from its wait finds the
// completion's effects already in place.
void TDBManager::FinishRequest(const std::shared_ptr<DBTransaction>& req, Outcome outcome) {
    if (req->OnFinished) {
        try {
            req->OnFinished(outcome == Outcome::Succeeded);
        } catch (...) {
            tavik_sdl2::logman::WriteLog(0, 0, "Completion of a DB request threw; ignored");
        }
    }
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        // Only ever raised. A request run outside the queue has UID 0, so it changes neither this
        // mark nor the queue.
        if (req->UID > LastTransactionUID) LastTransactionUID = req->UID;
        // Exactly the request that ran leaves the queue.
        TransactionQueue.remove(req);
        req->bDone = true;
        req->bSucceeded = outcome == Outcome::Succeeded;
    }
    RequestFinished.notify_all();
}

// Closes the queue and ends what is in it as failed. A second call finds an empty list and does no
// harm, which Close relies on.
void TDBManager::FailQueuedRequests() {
    // Requests queued behind a stop never run; their waiters are told so.
    std::list<std::shared_ptr<DBTransaction>> dropped;
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        for (auto& req : TransactionQueue) {
            req->bDone = true;
            req->bSucceeded = false;
        }
        // The list is taken out under the lock and the completions run after it is released. A
        // completion that makes a new request can then take the lock, and is refused because
        // QueueClosed is already set.
        dropped.swap(TransactionQueue);
        PoolEndUID = 0;
        QueueClosed = true;
    }
    RequestFinished.notify_all();
    for (auto& req : dropped)
        if (req->OnFinished) req->OnFinished(false);
}

// ---------------------------------------------------------------- attempts

void TDBManager::EnsureTransaction(TGameDBSrv* provider, const DBTransaction& req, bool singleTask) {
    // A transaction left open by the previous request of a pool is used again, with the modes that
    // request chose.
    if (provider->CurrentTransaction) return;
    if (req.bReadOnly) {
        // Sees what is committed, waits on no writer, and has nothing to
        // write to disk at its end; kept open for the next read.
        IBPP::Transaction& kept = provider->ReadTransaction;
        if (!kept || !kept->Started()) {
            kept = IBPP::TransactionFactory(provider->db, IBPP::amRead, IBPP::ilReadCommitted, IBPP::lrNoWait);
            kept->Start();
        }
        provider->CurrentTransaction = kept;
        return;
    } else if (singleTask) {
        provider->CurrentTransaction =
            IBPP::TransactionFactory(provider->db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
    } else if (req.bStartTransaction) {
        // With waiting, a conflicting row blocks until the other writer ends. Without it the
        // conflict comes back at once as an error, which RunAttempts answers with another attempt.
        provider->CurrentTransaction = req.bWaitTransaction
            ? IBPP::TransactionFactory(provider->db, IBPP::amWrite, IBPP::ilReadCommitted, IBPP::lrWait)
            : IBPP::TransactionFactory(provider->db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
    } else {
        // The request asked for no transaction and no pool left one open, so CurrentTransaction
        // stays empty.
        return;
    }
    provider->CurrentTransaction->Start();
}

// The last request of a pool can be cancelled by WaitFor while it is still queued. The others find
// out here, or they would keep waiting for an end that never comes and leave the transaction open.
bool TDBManager::IsPoolEndGone(uint64_t poolEnd) {
    std::lock_guard<std::mutex> lock(TransactionQueueMutex);
    for (const auto& r : TransactionQueue)
        if (r->UID == poolEnd) return false;
    return true;
}

// Commits according to the request's place in a pool. With a pool ending at 9, requests 7 and 8
// commit but keep the transaction, and 9 commits and closes it. If 9 was cancelled meanwhile, 8
// finds it gone and closes the pool itself. A request that neither started a transaction nor
// belongs to a pool leaves it untouched.
void TDBManager::EndTransaction(TGameDBSrv* provider, const DBTransaction& req, bool singleTask) {
    IBPP::Transaction& tr = provider->CurrentTransaction;
    if (!tr) return;
    if (req.bReadOnly && tr.intf() == provider->ReadTransaction.intf()) {
        // The read transaction stays open for the next read.
        tr.clear();
        return;
    }
    uint64_t poolEnd;
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        poolEnd = PoolEndUID;
    }
    bool endOfPool = poolEnd != 0 && (poolEnd == req.UID || IsPoolEndGone(poolEnd));
    if (singleTask || endOfPool || (poolEnd == 0 && req.bStartTransaction)) {
        tr->Commit();
        tr.clear();
        if (endOfPool) {
            // Done only after the commit went through; if it throws, RunAttempts clears the pool's
            // end for the request that carries it.
            std::lock_guard<std::mutex> lock(TransactionQueueMutex);
            PoolEndUID = 0;
        }
    } else if (poolEnd != 0) {
        // The work so far is made permanent here, so a later failure in the pool cannot undo it.
        tr->CommitRetain();
    }
}

// Exceptions must not leave this method: RunAttempts calls it right after a successful commit, and
// a throw there would report committed work as failed.
void TDBManager::NotifyTransactionEnd(TGameDBSrv* provider, bool committed) {
    TDBCallBack* callback =
        committed ? provider->pCallback_OnTransactionCommit : provider->pCallback_OnTransactionRollback;
    if (callback == nullptr) return;
    try {
        callback->execute(nullptr, 0);
    } catch (...) {
        tavik_sdl2::logman::WriteLog(0, 0, "Transaction end notice threw; ignored");
    }
}

// Drops the statement and rolls back both transactions, leaving the provider ready for a fresh
// start. If the current transaction is the kept read one, the first round ends it and the second
// finds it no longer started and only clears the handle.
void TDBManager::AbandonWork(TGameDBSrv* provider) {
    provider->CurrentStatement.clear();
    for (IBPP::Transaction* tr : {&provider->CurrentTransaction, &provider->ReadTransaction}) {
        if (!*tr) continue;
        try {
            if ((*tr)->Started()) (*tr)->Rollback();
        } catch (...) {
            // A transaction whose connection is gone has nothing left to undo.
        }
        tr->clear();
    }
}

// Old transactions belong to the old connection and are dropped first. ReconnectNeeded stays set
// when the connect fails, so the next attempt, or the next request, tries again before it runs
// anything.
bool TDBManager::Reconnect(TGameDBSrv* provider) {
    AbandonWork(provider);
    try {
        provider->DBDisconnect();
    } catch (...) {
    }
    bool ok = provider->DBConnect("", "", "", "") == 0;
    Shared->LastRequestOK = ok;
    ReconnectNeeded = !ok;
    return ok;
}

// Waits 100 to 499 ms. The random part makes it unlikely that two clients which blocked each other
// retry at the same moment and collide again.
void TDBManager::PauseBeforeRetry() {
    static thread_local std::minstd_rand random(std::random_device{}());
    SleepTicks(100 + random() % 400);
}

// Runs one request and turns its exceptions into an Outcome. Database errors before the commit are
// retried up to kAttempts times, so a worker function may run more than once and must not keep
// effects outside the transaction. A requested rollback, another standard exception or an unknown
// one ends it at the first occurrence.
TDBManager::Outcome TDBManager::RunAttempts(TGameDBSrv* provider, const std::shared_ptr<DBTransaction>& req,
                                            bool singleTask) {
    using tavik_sdl2::logman::WriteLog;
    const char* const kind = singleTask ? "DB Single task" : "DB task";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        provider->CurrentStatement.clear();
        if (!req->WorkerFunction) {
            // Nothing to run, but it may still be the end of a pool.
            try {
                EndTransaction(provider, *req, singleTask);
                NotifyTransactionEnd(provider, true);
                return Outcome::Succeeded;
            } catch (...) {
                AbandonWork(provider);
                NotifyTransactionEnd(provider, false);
                ClearPoolEndIf(req->UID);
                return Outcome::Failed;
            }
        }
        bool pause = false;
        // A failed reconnect uses up one attempt without running the request. There is no pause
        // after the last one, as nothing follows it.
        if (ReconnectNeeded && !Reconnect(provider)) {
            if (attempt + 1 < kAttempts) PauseBeforeRetry();
            continue;
        }
        bool committing = false;
        // What an earlier attempt left to do after its commit never happens.
        AfterCommit.clear();
        try {
            EnsureTransaction(provider, *req, singleTask);
            provider->CurrentStatement = IBPP::StatementFactory(provider->db, provider->CurrentTransaction);
            IBPP::Statement st = provider->CurrentStatement;
            IBPP::Transaction tr = provider->CurrentTransaction;
            {
                // Marks the time in which the worker function itself runs, and is reset even if it
                // throws. Execute and RunAfterCommit use it to tell a call from inside a request
                // from one made on the same thread by a completion or a listener.
                struct Running {
                    bool& flag;
                    explicit Running(bool& f) : flag(f) { flag = true; }
                    ~Running() { flag = false; }
                } running(RunningRequest);
                req->WorkerFunction(provider, st, tr);
            }
            provider->CurrentStatement.clear();
            // From here on an error no longer leads to another attempt, because the outcome of the
            // commit may be uncertain.
            committing = true;
            EndTransaction(provider, *req, singleTask);
            NotifyTransactionEnd(provider, true);
            // Reached only when the transaction's end went through, so work stored by
            // RunAfterCommit is not started for a request that failed or rolled back.
            HandOverAfterCommit();
            return Outcome::Succeeded;
        } catch (const RollbackTransaction&) {
            provider->CurrentStatement.clear();
            // Only a pool that goes on keeps the transaction; otherwise the next
            // request would inherit this one's snapshot and modes.
            if (PoolGoesOnAfter(req->UID) && provider->CurrentTransaction) {
                // Undoes this request's changes only: the earlier requests of the pool were
                // already committed by CommitRetain.
                try {
                    provider->CurrentTransaction->RollbackRetain();
                } catch (...) {
                    AbandonWork(provider);
                }
            } else {
                AbandonWork(provider);
            }
            NotifyTransactionEnd(provider, false);
            ClearPoolEndIf(req->UID);
            return Outcome::RolledBack;
        } catch (const IBPP::SQLException& e) {
            // The two cases that time may cure get a pause. Other engine errors are tried again at
            // once.
            if (e.SqlCode() == IBPP::sqlDeadlock) {
                WriteLog(0, 0, "Error 913: deadlock detected, waiting... %s", e.ErrorMessage());
                std::printf("deadlock detected, waiting...\n");
                pause = true;
            } else if (e.SqlCode() == IBPP::sqlLostConnection) {
                WriteLog(0, 0, "Error 901... %s", e.ErrorMessage());
                pause = true;
            } else {
                WriteLog(0, 0, "IBPP:SQLEXCEPTION %s", e.ErrorMessage());
                std::printf("IBPP:SQLEXCEPTION %s\n", e.ErrorMessage());
            }
            // Both the engine's code and the SQL code are looked at, as either can report the
            // loss. The reconnect itself is left to the start of the next attempt; after the last
            // attempt the next request does it.
            if (IBPP::IsConnectionLostCode(e.EngineCode()) || e.SqlCode() == IBPP::sqlLostConnection) {
                // Whether the attachment is gone is known only by asking it.
                ReconnectNeeded = true;
                Shared->LastRequestOK = false;
            }
        } catch (const IBPP::Exception& e) {
            WriteLog(0, 0, "Not an engine error : %s", e.ErrorMessage());
            pause = true;
        } catch (const std::exception& e) {
            WriteLog(0, 0, "Exception thrown executing %s: %s (SQL is %s)!", kind, e.what(),
                     IBPP::LastSql().c_str());
            AbandonWork(provider);
            NotifyTransactionEnd(provider, false);
            ClearPoolEndIf(req->UID);
            return Outcome::Failed;
        } catch (...) {
            WriteLog(0, 0, "Unknown exception thrown executing %s with SQL %s!", kind, IBPP::LastSql().c_str());
            AbandonWork(provider);
            NotifyTransactionEnd(provider, false);
            ClearPoolEndIf(req->UID);
            return Outcome::Failed;
        }
        // The attempt failed: nothing of it may be committed later.
        AbandonWork(provider);
        NotifyTransactionEnd(provider, false);
        if (committing) {
            // A commit that failed may still have reached the database: running
            // the request again could book its work twice.
            WriteLog(0, 0, "Commit of a %s failed; the request is given up", kind);
            ClearPoolEndIf(req->UID);
            return Outcome::Failed;
        }
        if (pause && attempt + 1 < kAttempts) PauseBeforeRetry();
    }
    // The attempts are used up. If this request was the pool's end, the mark is cleared so that
    // later requests do not take themselves for members of that pool.
    ClearPoolEndIf(req->UID);
    return Outcome::Failed;
}

// With a pool ending at 9 this is true after 8 while 9 is still queued, and false after 9, with no
// pool, or once 9 has been cancelled. The lock is released before IsPoolEndGone, which takes the
// same mutex.
bool TDBManager::PoolGoesOnAfter(uint64_t uid) {
    uint64_t poolEnd;
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        poolEnd = PoolEndUID;
    }
    return poolEnd != 0 && poolEnd != uid && !IsPoolEndGone(poolEnd);
}

// Clears the mark only for the request that carries it; a failure in the middle of a pool leaves
// the rest of it in place.
void TDBManager::ClearPoolEndIf(uint64_t uid) {
    std::lock_guard<std::mutex> lock(TransactionQueueMutex);
    if (PoolEndUID == uid) PoolEndUID = 0;
}

// ---------------------------------------------------------------- single-task mode

void TDBManager::RunSingleTask(const std::shared_ptr<DBTransaction>& req, const std::shared_ptr<WorkThreadData>& data) {
    {
        std::lock_guard<std::mutex> lock(Shared->TasksMutex);
        // The count includes timed-out tasks that are still connecting in the background, so a
        // server that does not answer cannot pile up threads without limit.
        if (Shared->ActiveTasks >= MaxRetries) {
            FinishRequest(req, Outcome::Failed);  // dropped unrun
            return;
        }
        ++Shared->ActiveTasks;
    }
    auto task = std::make_shared<SingleTaskData>();
    task->ParentThread = data;
    task->TaskWorker = req;
    task->Shared = Shared;
    task->Constructor = Constructor;
    task->DatabaseName = DatabaseName;
    task->Address = DatabaseAddress;
    task->User = Username;
    task->Password = Password;
    std::thread worker(&TDBManager::SingleTaskMain, this, task);

    std::unique_lock<std::mutex> lock(task->Mutex);
    // The limit covers the connect only. ConnectionDone is also set by a failed connect, which
    // ends the wait early; the task then runs nothing and Result keeps its initial Failed.
    bool connected = WaitTicks(task->Changed, lock, ConnectionTimeout.load(), [&] { return task->ConnectionDone; });
    // Both sides read this decision under the task's Mutex, so a request reported as timed out
    // cannot still be run by the task.
    task->bTimedOut = !connected;
    task->Decided = true;
    task->Changed.notify_all();
    lock.unlock();
    if (connected) {
        // Waits for the whole request, however long it takes. The task uses the manager's provider
        // and flags during that time and depends on this thread staying here.
        worker.join();
        FinishRequest(req, task->Result);
    } else {
        // The task is on its own now: it sees bTimedOut, disconnects and lowers the shared count
        // without touching the manager.
        worker.detach();
        FinishRequest(req, Outcome::Failed);
    }
}

void TDBManager::SingleTaskMain(TDBManager* manager, std::shared_ptr<SingleTaskData> task) {
    NameThisThread("DB Single task");
    std::shared_ptr<SharedState> shared = task->Shared;
    std::shared_ptr<DBTransaction> req = task->TaskWorker.lock();
    TGameDBSrv* provider = nullptr;
    bool connected = false;
    if (req) {
        provider = task->Constructor();
        connected = ConnectProvider(provider, task->DatabaseName, task->Address, task->User, task->Password) == 0;
    }
    bool run = false;
    {
        std::unique_lock<std::mutex> lock(task->Mutex);
        task->ConnectionDone = true;
        task->Changed.notify_all();
        // The connection may be ready, but until the decision is in, the task cannot know whether
        // somebody still waits for it.
        task->Changed.wait(lock, [&] { return task->Decided; });
        bool terminate;
        {
            std::lock_guard<std::mutex> parentLock(task->ParentThread->Mutex);
            terminate = task->ParentThread->Terminate;
        }
        run = connected && !task->bTimedOut && !terminate;
    }
    if (connected) shared->LastRequestOK = run;
    // The id and the provider are published on the manager so that calls to Execute made by the
    // request are recognised as nested and find this connection.
    if (run) {
        // The database thread waits for this task: the manager is alive.
        manager->DBThreadID = std::this_thread::get_id();
        manager->pProvider = provider;
        {
            ScopedLock lock(manager->pProvider);
            task->Result = manager->RunAttempts(provider, req, true);
            // Ends the read transaction too, which RunAttempts leaves open for a next read that
            // this connection will not see.
            AbandonWork(provider);
        }
        manager->pProvider = nullptr;
        // A later thread may be given this one's id.
        manager->DBThreadID = std::thread::id();
        // The flag spoke of this task's connection, which is about to be closed; the next task
        // opens its own.
        manager->ReconnectNeeded = false;
    }
    if (provider != nullptr) {
        try {
            provider->DBDisconnect();
        } catch (...) {
        }
        delete provider;
    }
    // Comes after the disconnect, so the limit in RunSingleTask counts a connection until it is
    // really closed. The shared state is used because the manager may be gone.
    std::lock_guard<std::mutex> lock(shared->TasksMutex);
    --shared->ActiveTasks;
    shared->TasksChanged.notify_all();
}

// ---------------------------------------------------------------- requests

std::shared_ptr<TDBManager::DBTransaction> TDBManager::MakeRequest(DBRequest fn, const RequestFlags& flags,
                                                                 std::function<void(bool)> onFinished) {
    auto req = std::make_shared<DBTransaction>();
    req->OnFinished = std::move(onFinished);
    req->WorkerFunction = std::move(fn);
    // The mode overrides the other flags: a read with pooling on and start off is stored with
    // pooling off and start on.
    req->bReadOnly = flags.mode == RequestMode::Read;
    // A read never joins a pool of writes.
    req->bAllowTransactionPooling = flags.pooling && !req->bReadOnly;
    req->bStartTransaction = flags.start || req->bReadOnly;
    req->bWaitTransaction = flags.wait;
    return req;
}

std::shared_ptr<TDBManager::DBTransaction> TDBManager::Enqueue(DBRequest fn, bool bAllowTransactionPooling,
                                                             bool bStartTransaction, bool bWaitTransaction,
                                                             std::function<void(bool)> onFinished) {
    RequestFlags flags;
    flags.pooling = bAllowTransactionPooling;
    flags.start = bStartTransaction;
    flags.wait = bWaitTransaction;
    return Enqueue(MakeRequest(std::move(fn), flags, std::move(onFinished)));
}

std::shared_ptr<TDBManager::DBTransaction> TDBManager::Enqueue(std::shared_ptr<DBTransaction> req) {
    bool refused;
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        // The number is given and the request appended under one lock, so UIDs rise along the
        // queue. Close and HasCompletedAsyncRequest rely on that order. A refused request uses up
        // a number as well.
        req->UID = ++NewestTaskUID;
        refused = QueueClosed;
        if (refused) {
            // Refused at once: a waiter would otherwise wait forever.
            req->bDone = true;
            req->bSucceeded = false;
        } else {
            TransactionQueue.push_back(req);
        }
    }
    if (!refused) {
        QueueChanged.notify_all();
    } else if (req->OnFinished) {
        // Told as a dropped request is: whoever waits for its end hears of it.
        req->OnFinished(false);
    }
    return req;
}

uint64_t TDBManager::ExecuteAsync(DBRequest fn, bool bAllowTransactionPooling, bool bStartTransaction,
                                  bool bWaitTransaction) {
    return Enqueue(std::move(fn), bAllowTransactionPooling, bStartTransaction, bWaitTransaction)->UID;
}

uint64_t TDBManager::ExecuteReadAsync(DBRequest fn, std::function<void(bool)> onFinished) {
    RequestFlags flags;
    flags.mode = RequestMode::Read;
    return Enqueue(MakeRequest(std::move(fn), flags, std::move(onFinished)))->UID;
}

// Both a failure and an unknown end come back as false. A caller for whom running the work twice
// matters should use ExecuteSyncOutcome, which tells them apart.
bool TDBManager::ExecuteSync(DBRequest fn, uint32_t timeoutMs, bool bAllowTransactionPooling, bool bStartTransaction,
                             bool bWaitTransaction) {
    return ExecuteSyncOutcome(std::move(fn), timeoutMs, bAllowTransactionPooling, bStartTransaction,
                              bWaitTransaction) == RequestOutcome::Succeeded;
}

TDBManager::RequestOutcome TDBManager::ExecuteSyncOutcome(DBRequest fn, uint32_t timeoutMs,
                                                          bool bAllowTransactionPooling, bool bStartTransaction,
                                                          bool bWaitTransaction) {
    RequestFlags flags;
    flags.pooling = bAllowTransactionPooling;
    flags.start = bStartTransaction;
    flags.wait = bWaitTransaction;
    return Execute(std::move(fn), timeoutMs, flags);
}

TDBManager::RequestOutcome TDBManager::Execute(DBRequest fn, uint32_t timeoutMs, RequestMode mode) {
    RequestFlags flags;
    flags.mode = mode;
    return Execute(std::move(fn), timeoutMs, flags);
}

// Takes one of three ways: directly inside the running request, at once on the serving thread, or
// through the queue with a wait. A timeoutMs of 0 waits without limit, and it has no effect in the
// first two.
TDBManager::RequestOutcome TDBManager::Execute(DBRequest fn, uint32_t timeoutMs, const RequestFlags& flags) {
    if (IsInDBThread() && RunningRequest) {
        // Nested in the running request: same transaction, same error handling.
        ScopedLock lock(pProvider);
        TGameDBSrv* provider = pProvider.getCopy();
        if (provider == nullptr) return RequestOutcome::Failed;
        // The nested request gets a statement of its own; the outer one's open
        // cursor stays untouched.
        struct Restore {
            // Puts the outer statement back even when the nested function throws. The exception
            // then passes on to RunAttempts, which treats it as the outer request's own and may
            // repeat that request as a whole.
            TGameDBSrv* p;
            IBPP::Statement s;
            ~Restore() { p->CurrentStatement = s; }
        } restore{provider, provider->CurrentStatement};
        provider->CurrentStatement = IBPP::StatementFactory(provider->db, provider->CurrentTransaction);
        IBPP::Statement st = provider->CurrentStatement;
        IBPP::Transaction tr = provider->CurrentTransaction;
        fn(provider, st, tr);
        // Nested: the outcome is the running request's, not known yet.
        return RequestOutcome::Succeeded;
    }
    std::shared_ptr<DBTransaction> req = MakeRequest(std::move(fn), flags, nullptr);
    // Waiting here would wait for this very thread (a completion or a
    // listener on the database thread): the request runs now instead.
    if (IsServingThread() || IsInDBThread()) return RunOnServingThread(req);
    Enqueue(req);
    // False means the time ran out, not that the request failed. The request may also have ended
    // since, so its flags are read again under the lock.
    if (!WaitFor(req, timeoutMs)) {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        // Taken off the queue unrun: failed. Still running: unknown.
        return req->bDone ? (req->bSucceeded ? RequestOutcome::Succeeded : RequestOutcome::Failed)
                          : RequestOutcome::Unknown;
    }
    std::lock_guard<std::mutex> lock(TransactionQueueMutex);
    return req->bSucceeded ? RequestOutcome::Succeeded : RequestOutcome::Failed;
}

TDBManager::RequestOutcome TDBManager::RunOnServingThread(const std::shared_ptr<DBTransaction>& req) {
    // Not queued: uid 0 leaves the queue's order and the pool's end as they are.
    req->UID = 0;
    req->bStarted = true;
    std::shared_ptr<WorkThreadData> data = WorkerData;
    if (KeepAlive) {
        TGameDBSrv* provider = pProvider.getCopy();
        // Without a connection the request cannot run here, and waiting for one would block the
        // thread that has to provide it.
        if (provider == nullptr) return RequestOutcome::Failed;
        Outcome outcome;
        {
            ScopedLock lock(pProvider);
            outcome = RunAttempts(provider, req, false);
        }
        // The request was never queued; this call is what sets bSucceeded, which is read below.
        FinishRequest(req, outcome);
    } else if (data) {
        RunSingleTask(req, data);
    } else {
        return RequestOutcome::Failed;
    }
    std::lock_guard<std::mutex> lock(TransactionQueueMutex);
    return req->bSucceeded ? RequestOutcome::Succeeded : RequestOutcome::Failed;
}

bool TDBManager::IsServingThread() const { return ServingThreadID.getCopy() == std::this_thread::get_id(); }

// True says only that the request has ended; bSucceeded tells how. False means the time ran out,
// and a request that had not started has then been cancelled, so waiting with a limit can withdraw
// the work.
bool TDBManager::WaitFor(const std::shared_ptr<DBTransaction>& req, uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(TransactionQueueMutex);
    if (WaitTicks(RequestFinished, lock, timeoutMs, [&] { return req->bDone; })) return true;
    // Timed out: a request that has not started is taken off the queue and
    // never runs; one that is running is left to the database thread.
    if (!req->bStarted) {
        TransactionQueue.remove(req);
        // Remembered because LastTransactionUID will pass this number when later requests finish,
        // and the request would then look completed.
        CancelledUIDs.insert(req->UID);
        req->bDone = true;
        req->bSucceeded = false;
        lock.unlock();
        RequestFinished.notify_all();
    }
    return false;
}

bool TDBManager::WaitForAsyncRequest(uint64_t uid, uint32_t timeoutMs) {
    std::shared_ptr<DBTransaction> req;
    {
        std::lock_guard<std::mutex> lock(TransactionQueueMutex);
        for (auto& r : TransactionQueue)
            if (r->UID == uid) req = r;
        // Not in the queue means ended, cancelled or never given out. With LastTransactionUID at
        // 12, uid 10 gives true unless it was cancelled, and 13 gives false. A request that ran
        // and failed counts as ended.
        if (!req) return uid != 0 && uid <= LastTransactionUID && CancelledUIDs.count(uid) == 0;
    }
    return WaitFor(req, timeoutMs);
}

// Compares with the highest finished number, which is enough because the queue is served in order.
// It says that the request ended, not that it succeeded.
bool TDBManager::HasCompletedAsyncRequest(uint64_t uid) const {
    std::lock_guard<std::mutex> lock(TransactionQueueMutex);
    return LastTransactionUID >= uid && CancelledUIDs.count(uid) == 0;
}

// Repeats what the last connect or lost connection left in the flag; the server is not asked.
bool TDBManager::Connected() const { return Shared->LastRequestOK; }

bool TDBManager::IsInDBThread() const { return DBThreadID.getCopy() == std::this_thread::get_id(); }

// Inside a running request the work is stored until its commit, and is dropped if the attempt
// fails. Anywhere else there is no commit to wait for, and it runs at once on the caller's thread.
void TDBManager::RunAfterCommit(std::function<void()> fn) {
    if (!fn) return;
    if (IsInDBThread() && RunningRequest) {
        AfterCommit.push_back(std::move(fn));
        return;
    }
    fn();
}

void TDBManager::HandOverAfterCommit() {
    std::vector<std::function<void()>> work;
    // Taken out before any of it runs: a function called below may make another request on this
    // thread, whose attempt clears AfterCommit.
    work.swap(AfterCommit);
    tavik_sdl2::TApplication* app = pApplication != nullptr ? pApplication : tavik_sdl2::pApp;
    for (std::function<void()>& fn : work) {
        // Not on this thread: what follows a booking may wait on the
        // network or ask the database again.
        if (app != nullptr) {
            app->Defer(fn, true);
            continue;
        }
        // With no application to defer to, the work runs here. The commit is already done, so an
        // exception is caught before RunAttempts could take it for a failed commit.
        try {
            fn();
        } catch (...) {
            tavik_sdl2::logman::WriteLog(0, 0, "Work after a commit threw; ignored");
        }
    }
}

void TDBManager::UpdateConnectionChanges() {
    // Without a lasting connection there is no provider to update; RunSingleTask reads the
    // manager's fields anew for each request.
    if (!KeepAlive) return;
    std::string address = DatabaseAddress, name = DatabaseName, user = Username, password = Password;
    // Sent through the queue so that the fields do not change under a running request. It only
    // assigns values, so it asks for no transaction, and it waits without limit for its turn.
    ExecuteSync(
        [=](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            srv->mDBSrvIp = address;
            if (!name.empty()) srv->mDBAlias = name;
            srv->mDBUserName = user;
            srv->mDBPassword = password;
        },
        0, false, false, false);
}

// ---------------------------------------------------------------- parameters

Parameter TDBManager::GetSpecificParam(const std::string& clientID, const std::string& name) {
    return ExecuteRead<Parameter>(
        [=](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->_GetParamForIP(clientID, name, kDefaultLanguage);
        },
        Parameter());
}

Parameter TDBManager::GetSpecificParamAgain(const std::string& clientID, const std::string& name) {
    return ExecuteRead<Parameter>(
        [=](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->ReadParamAgain(clientID, name, kDefaultLanguage);
        },
        Parameter());
}

void TDBManager::SetSpecificParam(const std::string& clientID, const std::string& changedBy, const std::string& name,
                                  const std::string& value, const std::string& caption,
                                  const std::string& description, bool doNotLog) {
    // The texts are captured by value because the request runs after this call has returned.
    // Pooling is allowed, so a burst of such changes can share one transaction. The result is not
    // reported to the caller.
    ExecuteAsync(
        [=](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            srv->_SetParam(clientID, changedBy, name, value, caption, description, kDefaultLanguage, !doNotLog);
        },
        true, true, false);
}

SetParamResult TDBManager::SetSpecificParamSync(const std::string& clientID, const std::string& changedBy,
                                                const std::string& name, const std::string& value,
                                                const std::string& caption, const std::string& description,
                                                bool doNotLog) {
    // Waits without limit and takes no part in starting a pool, so the change has normally been
    // committed when the result is returned.
    return ExecuteSync<SetParamResult>(
        [=](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->_SetParam(clientID, changedBy, name, value, caption, description, kDefaultLanguage,
                                  !doNotLog);
        },
        SetParamResult(), 0, false, true, false);
}

void TDBManager::DeleteSpecificParam(const std::string& clientID, const std::string& name) {
    // Queued like a parameter change and with the same flags, so a set followed by a delete from
    // one thread runs in that order.
    ExecuteAsync([=](TGameDBSrv* srv, IBPP::Statement&,
                     IBPP::Transaction&) { srv->_DeleteParam(clientID, name); },
                 true, true, false);
}
