// The database manager on a real embedded database: request queue, pooled
// transactions, retries after real deadlocks and dropped attachments, waiter
// time-outs on the hand-driven clock, single-task mode and first-run creation.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RollbackTransaction.h"
#include "Parameter.h"
#include "TDBManager.h"
#include "TRouletteDBSrv.h"
#include "Ticks.h"
#include "support/CapturedLog.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

namespace {

using Stmt = IBPP::Statement;
using Tran = IBPP::Transaction;

// Counts the pauses between attempts instead of sleeping through them.
class TestManager : public TDBManager {
public:
    std::atomic<int> pauses{0};

protected:
    void PauseBeforeRetry() override { ++pauses; }
};

// Lets a test hold the database thread inside a request.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        cv.notify_all();
    }
    void Enter() {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    }
    void WaitEntered() {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return entered; });
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false, entered = false;
};

// Moves the hand-driven clock on while a test thread waits on it.
class ClockDriver {
public:
    ClockDriver() : thread([this] {
        while (!stop) {
            ticks.Advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }) {}
    ~ClockDriver() {
        stop = true;
        thread.join();
    }

private:
    tavik_sdl2::ManualTicks ticks;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Another attachment holds the rows an update touches until Release: the
// requests that touch them meet a lock conflict.
struct HeldRows {
    HeldRows(TempDatabase& tdb, const std::string& update)
        : other(tdb.Connect()),
          blocker(IBPP::TransactionFactory(other, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait)) {
        blocker->Start();
        hold = IBPP::StatementFactory(other, blocker);
        hold->Execute(update);
    }
    void Release() { blocker->Rollback(); }

    IBPP::Database other;
    Tran blocker;
    Stmt hold;
};

void Insert(Stmt& st, int id, const std::string& note) {
    st->Prepare("INSERT INTO T_WORK (ID, NOTE) VALUES (?, ?)");
    st->Set(1, id);
    st->Set(2, note);
    st->Execute();
}

class TDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tdb.Exec("CREATE TABLE T_WORK (ID INTEGER, NOTE VARCHAR(40))");
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 20000;
        ASSERT_EQ(mgr.Load(nullptr), 0);
        ASSERT_TRUE(mgr.Connected());
    }
    void TearDown() override { mgr.Close(); }

    int64_t Rows(const std::string& where = "1 = 1") {
        return tdb.QueryInt("SELECT COUNT(*) FROM T_WORK WHERE " + where);
    }
    // Holds the database thread until the returned gate opens.
    uint64_t Block(Gate& gate) {
        uint64_t id = mgr.ExecuteAsync([&gate](TGameDBSrv*, Stmt&, Tran&) { gate.Enter(); }, false, false, false);
        gate.WaitEntered();
        return id;
    }

    CapturedLog log;
    TempDatabase tdb;
    TestManager mgr;
};

TEST_F(TDBManagerTest, RequestsRunInOrderTypedAndNestedWithoutQueueing) {
    EXPECT_EQ(mgr.ExecuteSync<int>([](TGameDBSrv*, Stmt&, Tran&) { return 7; }, -1, 0, false, true, false), 7);

    uint64_t last = 0;
    for (int i = 1; i <= 5; ++i)
        last = mgr.ExecuteAsync([i](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, i, "async"); }, true, true, false);
    EXPECT_TRUE(mgr.WaitForAsyncRequest(last, 0));
    EXPECT_TRUE(mgr.HasCompletedAsyncRequest(last));
    EXPECT_TRUE(mgr.WaitForAsyncRequest(last, 0));  // completed before the call
    EXPECT_FALSE(mgr.WaitForAsyncRequest(last + 100, 0));
    EXPECT_EQ(tdb.QueryString("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_WORK ORDER BY ID)"), "1,2,3,4,5");

    // A request that asks for another runs it at once, in its own transaction.
    int64_t seenInside = mgr.ExecuteSync<int64_t>(
        [this](TGameDBSrv* srv, Stmt& st, Tran&) {
            Insert(st, 10, "outer");
            EXPECT_TRUE(mgr.IsInDBThread());
            Stmt outer = srv->CurrentStatement;
            int64_t n = mgr.ExecuteSync<int64_t>(
                [](TGameDBSrv*, Stmt& inner, Tran&) {
                    inner->Execute("SELECT COUNT(*) FROM T_WORK WHERE ID = 10");
                    inner->Fetch();
                    int64_t c = 0;
                    inner->Get(1, c);
                    return c;
                },
                -1, 0, false, true, false);
            EXPECT_TRUE(srv->CurrentStatement == outer);
            return n;
        },
        -1, 0, false, true, false);
    EXPECT_EQ(seenInside, 1);
    EXPECT_FALSE(mgr.IsInDBThread());

    // The forms without a result; the completion runs after the request's
    // end, on the database thread, and tells whether its work was committed.
    EXPECT_TRUE((mgr.ExecuteSync<TGameDBSrv, void>([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 20, "void"); },
                                                   false, true, false)));
    std::atomic<int> completions{0}, failures{0};
    auto onDone = [&](bool committed) {
        EXPECT_TRUE(mgr.IsInDBThread());
        ++(committed ? completions : failures);
    };
    mgr.ExecuteAsync<TGameDBSrv, void>([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 21, "async"); }, onDone, false,
                                       true, false);
    uint64_t thrower = mgr.ExecuteAsync<TGameDBSrv, void>(
        [](TGameDBSrv*, Stmt&, Tran&) { throw RollbackTransaction("no"); }, onDone, false, true, false);
    EXPECT_TRUE(mgr.WaitForAsyncRequest(thrower, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Rows("ID IN (20, 21)"), 2);

    // A provider of another class is refused: the failure value comes back.
    EXPECT_EQ((mgr.ExecuteSync<TRouletteDBSrv, int>([](TRouletteDBSrv*, Stmt&, Tran&) { return 1; }, -3, 0, false,
                                                     true, false)),
              -3);
}

TEST_F(TDBManagerTest, PooledRequestsShareOneTransactionCommittedAfterTheLast) {
    Gate gate;
    Block(gate);
    std::vector<IBPP::ITransaction*> seen;
    std::mutex seenMutex;
    uint64_t last = 0;
    for (int i = 1; i <= 3; ++i) {
        last = mgr.ExecuteAsync(
            [&, i](TGameDBSrv*, Stmt& st, Tran& tr) {
                std::lock_guard<std::mutex> lock(seenMutex);
                seen.push_back(tr.intf());
                Insert(st, i, "pooled");
            },
            true, true, false);
    }
    gate.Open();
    ASSERT_TRUE(mgr.WaitForAsyncRequest(last, 0));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
    EXPECT_EQ(Rows(), 3);
    // The pool's transaction ended with it.
    bool open = mgr.ExecuteSync<bool>([](TGameDBSrv* srv, Stmt&, Tran&) { return bool(srv->CurrentTransaction); },
                                      true, 0, false, false, false);
    EXPECT_FALSE(open);
}

TEST_F(TDBManagerTest, PoolWhoseLastRequestTimedOutStillEndsWithACommit) {
    ClockDriver clock;
    Gate gate;
    auto pooled = [&](int id, bool hold) {
        return mgr.ExecuteAsync(
            [&gate, id, hold](TGameDBSrv*, Stmt& st, Tran&) {
                if (hold) gate.Enter();
                Insert(st, id, "pooled");
            },
            true, true, false);
    };
    pooled(1, true);
    uint64_t second = pooled(2, false);
    uint64_t last = pooled(3, false);
    gate.WaitEntered();  // the pool is marked up to the third request
    EXPECT_FALSE(mgr.WaitForAsyncRequest(last, 50));
    gate.Open();
    ASSERT_TRUE(mgr.WaitForAsyncRequest(second, 0));
    EXPECT_EQ(Rows(), 2);
    bool open = mgr.ExecuteSync<bool>([](TGameDBSrv* srv, Stmt&, Tran&) { return bool(srv->CurrentTransaction); },
                                      true, 0, false, false, false);
    EXPECT_FALSE(open);
}

TEST_F(TDBManagerTest, RollbackTransactionUndoesTheRequestAndTheNextOneRuns) {
    bool ok = mgr.ExecuteSync(
        [](TGameDBSrv*, Stmt& st, Tran&) {
            Insert(st, 1, "undone");
            throw RollbackTransaction("changed my mind");
        },
        0, false, true, false);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(mgr.ExecuteSync([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 2, "kept"); }, 0, false, true, false));
    EXPECT_EQ(Rows("ID = 1"), 0);
    EXPECT_EQ(Rows("ID = 2"), 1);
    EXPECT_EQ(log.Count("exception"), 0);
}

TEST_F(TDBManagerTest, DeadlockIsRetriedAndTheFailedAttemptsLeaveNothingBehind) {
    tdb.Exec("INSERT INTO T_WORK (ID, NOTE) VALUES (1, 'row')");
    HeldRows held(tdb, "UPDATE T_WORK SET NOTE = 'held' WHERE ID = 1");

    int attempts = mgr.ExecuteSync<int>(
        [&, n = 0](TGameDBSrv*, Stmt& st, Tran&) mutable {
            ++n;
            Insert(st, 100, "partial work");  // must be booked once only
            if (n == 3) held.Release();
            st->Execute("UPDATE T_WORK SET NOTE = 'mine' WHERE ID = 1");
            return n;
        },
        -1, 0, false, true, false);

    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(mgr.pauses, 2);
    EXPECT_EQ(log.Count("Error 913: deadlock detected, waiting..."), 2);
    EXPECT_EQ(Rows("ID = 100"), 1);
    EXPECT_EQ(tdb.QueryString("SELECT NOTE FROM T_WORK WHERE ID = 1"), "mine");
}

// What waits for a commit (telling others of a booking) runs once, after the
// commit, however many attempts it took; a request rolled back drops it; it
// runs at once outside a request.
TEST_F(TDBManagerTest, WorkAfterCommitRunsOnceOnlyAfterTheCommit) {
    tdb.Exec("INSERT INTO T_WORK (ID, NOTE) VALUES (1, 'row')");
    HeldRows held(tdb, "UPDATE T_WORK SET NOTE = 'held' WHERE ID = 1");

    std::vector<int64_t> toldWithRows;  // the booked rows another attachment saw
    EXPECT_TRUE(mgr.ExecuteSync(
        [&, n = 0](TGameDBSrv*, Stmt& st, Tran&) mutable {
            Insert(st, 100, "booking");
            mgr.RunAfterCommit([&] { toldWithRows.push_back(Rows("ID = 100")); });
            if (++n == 3) held.Release();
            st->Execute("UPDATE T_WORK SET NOTE = 'mine' WHERE ID = 1");
        },
        0, false, true, false));
    EXPECT_EQ(mgr.pauses, 2);
    EXPECT_EQ(toldWithRows, std::vector<int64_t>{1});

    EXPECT_FALSE(mgr.ExecuteSync(
        [&](TGameDBSrv*, Stmt& st, Tran&) {
            Insert(st, 100, "undone");
            mgr.RunAfterCommit([&] { toldWithRows.push_back(-1); });
            throw RollbackTransaction("changed my mind");
        },
        0, false, true, false));
    EXPECT_TRUE(mgr.ExecuteSync([](TGameDBSrv*, Stmt&, Tran&) {}, 0, false, true, false));
    EXPECT_EQ(toldWithRows, std::vector<int64_t>{1});

    mgr.RunAfterCommit([&] { toldWithRows.push_back(0); });
    EXPECT_EQ(toldWithRows, (std::vector<int64_t>{1, 0}));
}

// A meter change that meets a lock inside a booking request must not fail on
// its own while the booking commits: the whole request is run again.
TEST_F(TDBManagerTest, LockConflictInsideAServerMethodRetriesTheWholeRequest) {
    tdb.Exec("INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES ('T_1', 51, 5)");
    HeldRows held(tdb, "UPDATE DIGITAL_COUNTERS SET COUNTER_VALUE = COUNTER_VALUE WHERE CLIENT_IP = 'T_1'");

    std::atomic<int> calls{0};
    int result = mgr.ExecuteSync<int>(
        [&](TGameDBSrv* srv, Stmt& st, Tran&) {
            Insert(st, 7, "booking");
            if (++calls == 3) held.Release();
            return srv->IncCounter("T_1", 51, 10);
        },
        -1, 0, false, true, false);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 3);  // two attempts met the lock
    EXPECT_EQ(mgr.pauses, 2);
    EXPECT_EQ(Rows("ID = 7"), 1);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNTER_VALUE FROM DIGITAL_COUNTERS WHERE CLIENT_IP = 'T_1'"), 15);

    // Other errors keep their failure value inside the request.
    EXPECT_EQ(mgr.ExecuteSync<int>([](TGameDBSrv* srv, Stmt&, Tran&) { return srv->IncCounter("T_1", 51, -1); },
                                   -1, 0, false, true, false),
              -2);
}

TEST_F(TDBManagerTest, FailingRequestIsRolledBackAndReportedFailed) {
    std::atomic<int> calls{0};
    int result = mgr.ExecuteSync<int>(
        [&](TGameDBSrv*, Stmt& st, Tran&) {
            ++calls;
            Insert(st, 1, "never kept");
            st->Execute("SELECT NO_SUCH_COLUMN FROM T_WORK");
            return 1;
        },
        -5, 0, false, true, false);
    EXPECT_EQ(result, -5);
    EXPECT_EQ(calls, TDBManager::kAttempts);  // ordinary SQL errors: retried at once
    EXPECT_EQ(mgr.pauses, 0);
    EXPECT_EQ(log.Count("IBPP:SQLEXCEPTION"), TDBManager::kAttempts);

    calls = 0;
    bool ok = mgr.ExecuteSync(
        [&](TGameDBSrv*, Stmt& st, Tran&) {
            ++calls;
            Insert(st, 2, "never kept");
            throw std::runtime_error("broken");
        },
        0, false, true, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Exception thrown executing DB task: broken"), 1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(mgr.Connected());
}

TEST_F(TDBManagerTest, LostConnectionReconnectsBeforeTheRetry) {
    int64_t before = mgr.ExecuteSync<int64_t>([](TGameDBSrv* srv, Stmt&, Tran&) { return srv->db->AttachmentId(); },
                                              -1, 0, false, true, false);
    int attempts = mgr.ExecuteSync<int>(
        [&, n = 0](TGameDBSrv* srv, Stmt& st, Tran&) mutable {
            ++n;
            Insert(st, 1, "once");
            if (n == 1)
                tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?",
                         {std::to_string(srv->db->AttachmentId())});
            st->Execute("SELECT 1 FROM RDB$DATABASE");
            return n;
        },
        -1, 0, false, true, false);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(mgr.pauses, 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(mgr.Connected());
    int64_t after = mgr.ExecuteSync<int64_t>([](TGameDBSrv* srv, Stmt&, Tran&) { return srv->db->AttachmentId(); },
                                             -1, 0, false, true, false);
    EXPECT_NE(after, before);
}

TEST_F(TDBManagerTest, ConnectedTellsWhenTheDatabaseCannotBeReached) {
    const std::string away = tdb.Path() + ".away";
    int result = mgr.ExecuteSync<int>(
        [&](TGameDBSrv* srv, Stmt&, Tran&) {
            tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?",
                     {std::to_string(srv->db->AttachmentId())});
            rename(tdb.Path().c_str(), away.c_str());
            srv->db->AttachmentId();  // the dropped attachment answers with an error
            return 1;
        },
        -1, 0, false, true, false);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(mgr.Connected());

    rename(away.c_str(), tdb.Path().c_str());
    EXPECT_TRUE(mgr.ExecuteSync([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 1, "back"); }, 0, false, true, false));
    EXPECT_TRUE(mgr.Connected());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TDBManagerTest, WaiterTimeOutsRemoveOnlyTheirOwnUnstartedRequest) {
    ClockDriver clock;
    Gate gate;
    uint64_t running = Block(gate);
    std::atomic<bool> unstartedRan{false}, laterRan{false};
    uint64_t unstarted = mgr.ExecuteAsync([&](TGameDBSrv*, Stmt&, Tran&) { unstartedRan = true; }, false, true, false);
    uint64_t later = mgr.ExecuteAsync([&](TGameDBSrv*, Stmt&, Tran&) { laterRan = true; }, false, true, false);

    EXPECT_FALSE(mgr.WaitForAsyncRequest(running, 50));    // running: left alone
    EXPECT_FALSE(mgr.WaitForAsyncRequest(unstarted, 50));  // not started: taken off the queue
    int typed = mgr.ExecuteSync<int>([](TGameDBSrv*, Stmt&, Tran&) { return 1; }, -1, 50, false, true, false);
    EXPECT_EQ(typed, -1);

    gate.Open();
    EXPECT_TRUE(mgr.WaitForAsyncRequest(later, 0));
    EXPECT_TRUE(laterRan);
    EXPECT_FALSE(unstartedRan);
    EXPECT_TRUE(mgr.HasCompletedAsyncRequest(running));
    EXPECT_FALSE(mgr.HasCompletedAsyncRequest(unstarted));
    EXPECT_FALSE(mgr.WaitForAsyncRequest(unstarted, 0));
}

TEST_F(TDBManagerTest, TimedOutTypedCallerGetsTheFailureValueWhileItsRequestFinishes) {
    // The caller's clock stands still until its request runs (a request not
    // started when its caller gives up never runs); then it moves on until
    // the caller has given up, and only then the request goes on.
    tavik_sdl2::ManualTicks ticks;
    Gate gate;
    std::atomic<bool> finished{false}, gaveUp{false};
    std::thread clock([&] {
        gate.WaitEntered();
        while (!gaveUp) {
            ticks.Advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    int value = mgr.ExecuteSync<int>(
        [&](TGameDBSrv*, Stmt& st, Tran&) {
            gate.Enter();
            Insert(st, 1, "late");
            finished = true;
            return 42;
        },
        -1, 100, false, true, false);
    gaveUp = true;
    clock.join();
    EXPECT_EQ(value, -1);
    gate.Open();
    EXPECT_TRUE(mgr.ExecuteSync([](TGameDBSrv*, Stmt&, Tran&) {}, 0, false, false, false));
    EXPECT_TRUE(finished);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TDBManagerTest, CloseRunsTheRequestsQueuedBeforeIt) {
    for (int i = 1; i <= 3; ++i)
        mgr.ExecuteAsync([i](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, i, "before close"); }, true, true, false);
    EXPECT_EQ(mgr.Close(), 0);
    EXPECT_EQ(Rows(), 3);
}

TEST_F(TDBManagerTest, RequestsAfterCloseFailAtOnceInsteadOfWaitingForever) {
    EXPECT_EQ(mgr.Close(), 0);
    bool ran = false;
    EXPECT_FALSE(mgr.ExecuteSync([&](TGameDBSrv*, Stmt&, Tran&) { ran = true; }, 0, false, true, false));
    EXPECT_EQ(mgr.ExecuteSync<int>([](TGameDBSrv*, Stmt&, Tran&) { return 1; }, -7, 0, false, true, false), -7);
    EXPECT_FALSE(ran);
}

// The times the database thread was switched out: each is a wake-up after it.
uint64_t DatabaseThreadSwitches() {
    uint64_t switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "DB thread") continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stoull(line.substr(line.find(':') + 1));
    }
    return switches;
}

TEST_F(TDBManagerTest, AnIdleDatabaseThreadSleepsUntilARequestComes) {
    EXPECT_EQ(mgr.ExecuteSync<int>([](TGameDBSrv*, Stmt&, Tran&) { return 7; }, -1, 0, false, true, false), 7);
    const uint64_t before = DatabaseThreadSwitches();
    ASSERT_GT(before, 0u);
    // Over a second with nothing queued (it looked 20 times a second).
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LE(DatabaseThreadSwitches() - before, 2u);
    EXPECT_EQ(mgr.ExecuteSync<int>([](TGameDBSrv*, Stmt&, Tran&) { return 8; }, -1, 0, false, true, false), 8);
    EXPECT_GT(DatabaseThreadSwitches(), before);
}

// A request that never ends (or crashed on the database thread) must not keep
// the station from ending, and a Close from inside a request must not wait
// for itself.
TEST_F(TDBManagerTest, CloseWaitsABoundedTimeAndNeverOnTheDatabaseThread) {
    Gate gate;
    Block(gate);
    bool ran = false;
    mgr.ExecuteAsync([&](TGameDBSrv*, Stmt&, Tran&) { ran = true; }, false, false, false);
    mgr.CloseTimeoutMs = 500;
    {
        ClockDriver clock;
        EXPECT_EQ(mgr.Close(), -1);
    }
    EXPECT_EQ(log.Count("DB thread did not end within 500 ms"), 1);
    EXPECT_FALSE(mgr.ExecuteSync([](TGameDBSrv*, Stmt&, Tran&) {}, 0, false, false, false));
    gate.Open();
    // Now the thread ends by itself, after its detach: on a loaded machine
    // that takes longer than the short bound above.
    const auto endBoundMs = static_cast<uint32_t>(std::chrono::milliseconds(kWaitBound).count());
    mgr.CloseTimeoutMs = endBoundMs;
    EXPECT_EQ(mgr.Close(), 0);  // the thread has ended now and is joined
    EXPECT_FALSE(ran);

    TestManager inner;
    inner.DatabaseName = tdb.Path();
    inner.ConnectionTimeout = 20000;
    inner.CloseTimeoutMs = endBoundMs;
    ASSERT_EQ(inner.Load(nullptr), 0);
    EXPECT_EQ(inner.ExecuteSync<int>([&](TGameDBSrv*, Stmt&, Tran&) { return inner.Close(); }, 0, 0, false, false,
                                     false),
              -1);
    EXPECT_EQ(inner.Close(), 0);
}

TEST(TDBManagerLoad, UnreachableServerFailsAfterMaxRetries) {
    ClockDriver clock;
    TDBManager mgr;
    mgr.DatabaseAddress = "127.0.0.1/1";  // nothing listens on port 1
    mgr.DatabaseName = "/nowhere/db.fdb";
    mgr.MaxRetries = 3;
    EXPECT_EQ(mgr.Load(nullptr), -1);
    EXPECT_FALSE(mgr.Connected());
}

// A provider that takes its time to build; counts the ones alive.
struct SlowProvider : TGameDBSrv {
    SlowProvider() {
        ++Alive;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~SlowProvider() override { --Alive; }
    static std::atomic<int> Alive;
};
std::atomic<int> SlowProvider::Alive{0};

TEST(TDBManagerLoad, CloseWaitsForTheTriesLoadGaveUpOn) {
    // Each try is still building its connection when Load gives up on it; a
    // try left running past Close would run on into the process's exit.
    TDBManager mgr;
    mgr.DatabaseAddress = "127.0.0.1/1";
    mgr.DatabaseName = "/nowhere/db.fdb";
    mgr.ConnectionTimeout = 20;
    mgr.MaxRetries = 2;
    mgr.SetProvider([] { return new SlowProvider(); });
    EXPECT_EQ(mgr.Load(nullptr), -1);
    EXPECT_EQ(SlowProvider::Alive.load(), 1);
    EXPECT_EQ(mgr.Close(), 0);
    EXPECT_EQ(SlowProvider::Alive.load(), 0);
}

TEST(TDBManagerLoad, EmbeddedAttachIsWaitedForAndAFailedOneNotWaitedOut) {
    // The server wait is far shorter than any attach: the embedded one is
    // still taken at the first try.
    {
        // The program's clock runs with the real one for 5 s and then stands
        // still: far past the server wait, short of the embedded one. On a
        // loaded machine the first attach of a process outlasts the
        // embedded wait in real time; this checks which wait is taken, not
        // how fast the machine attaches.
        const auto realStart = std::chrono::steady_clock::now();
        tavik_sdl2::SetTickSource([realStart] {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  realStart);
            return static_cast<uint32_t>(1000 + std::min<int64_t>(ms.count(), 5000));
        });
        struct RestoreTicks {
            ~RestoreTicks() { tavik_sdl2::SetTickSource({}); }
        } restoreTicks;
        TempDatabase tdb;
        TDBManager mgr;
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 1;
        mgr.MaxRetries = 1;
        EXPECT_EQ(mgr.Load(nullptr), 0);
        EXPECT_TRUE(mgr.Connected());
        EXPECT_EQ(mgr.Close(), 0);
    }
    // An attach that fails ends its try at once, however long the wait.
    TDBManager mgr;
    mgr.DatabaseName = "/nowhere/db.fdb";
    mgr.EmbeddedSchema.clear();
    mgr.ConnectionTimeout = 20000;
    mgr.MaxRetries = 2;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mgr.Load(nullptr), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A manager of the given connection mode on the test's database, with the
// work table in it.
void LoadOnWorkTable(TDBManager& mgr, TempDatabase& tdb, bool keepAlive) {
    tdb.Exec("CREATE TABLE T_WORK (ID INTEGER, NOTE VARCHAR(40))");
    mgr.KeepAlive = keepAlive;
    mgr.DatabaseName = tdb.Path();
    mgr.ConnectionTimeout = 20000;
    ASSERT_EQ(mgr.Load(nullptr), 0);
}

TEST(TDBManagerSingleTask, EachRequestRunsOnAConnectionOfItsOwn) {
    TempDatabase tdb;
    TDBManager mgr;
    LoadOnWorkTable(mgr, tdb, false);
    if (HasFatalFailure()) return;
    auto attachment = [&] {
        return mgr.ExecuteSync<int64_t>(
            [](TGameDBSrv* srv, Stmt& st, Tran&) {
                Insert(st, 1, "single");
                return srv->db->AttachmentId();
            },
            -1, 0, false, true, false);
    };
    int64_t first = attachment();
    int64_t second = attachment();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mgr.Connected());
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM T_WORK"), 2);
    mgr.Close();
}

TEST(TDBManagerFirstRun, EmbeddedDatabaseIsBuiltFromTheSchema) {
    std::string root = TempDatabase::ScratchDir() + "/mgr-schema-" + std::to_string(getpid());
    mkdir(root.c_str(), 0777);
    mkdir((root + "/mini").c_str(), 0777);
    std::ofstream(root + "/mini/10_t.sql") << "CREATE TABLE T_FIRST (X INTEGER);\n";
    setenv("STATION_DB_DIR", root.c_str(), 1);
    std::string path = TempDatabase::ScratchDir() + "/first-run-" + std::to_string(getpid()) + ".fdb";
    unlink(path.c_str());
    {
        TDBManager mgr;
        mgr.DatabaseName = path;
        mgr.EmbeddedSchema = "mini";
        mgr.ConnectionTimeout = 20000;
        ASSERT_EQ(mgr.Load(nullptr), 0);
        EXPECT_TRUE(mgr.ExecuteSync(
            [](TGameDBSrv*, Stmt& st, Tran&) { st->Execute("INSERT INTO T_FIRST VALUES (1)"); }, 0, false, true,
            false));
        mgr.Close();
    }
    unsetenv("STATION_DB_DIR");
    unlink(path.c_str());
    unlink((root + "/mini/10_t.sql").c_str());
    rmdir((root + "/mini").c_str());
    rmdir(root.c_str());
}

}  // namespace

// A completion (or a listener it calls) runs on the database thread: a
// request it asks for and waits on must run there at once, in a transaction
// of its own, in either connection mode.
TEST(TDBManagerOnItsOwnThread, ARequestAskedOutsideARequestRunsAtOnceAndCommits) {
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "kept connection" : "single tasks");
        TempDatabase tdb;
        TDBManager mgr;
        LoadOnWorkTable(mgr, tdb, keepAlive);
        if (HasFatalFailure()) return;
        std::promise<bool> stored;
        mgr.ExecuteAsync<TGameDBSrv, void>(
            [](TGameDBSrv*, Stmt&, Tran&) {},
            [&](bool) {
                stored.set_value(mgr.ExecuteSync(
                    [](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 1, "from the completion"); }, 0, false, true,
                    false));
            },
            false, true, false);
        std::future<bool> result = stored.get_future();
        // Only a bound on a failure: a deadlock would never answer.
        ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_TRUE(result.get());
        EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM T_WORK"), 1);
        EXPECT_EQ(mgr.Close(), 0);
    }
}

// Each connection counts in a session variable the transactions it started
// that may write; reads must leave the count alone.
class TDBManagerReadTest : public TDBManagerTest {
protected:
    void SetUp() override {
        tdb.Exec(
            "CREATE TRIGGER COUNT_WRITE_TRANSACTIONS ON TRANSACTION START AS "
            "BEGIN "
            "  IF (EXISTS(SELECT 1 FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION "
            "             AND MON$READ_ONLY = 0)) THEN "
            "    RDB$SET_CONTEXT('USER_SESSION', 'WRITES', "
            "                    COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'WRITES') AS INTEGER), 0) + 1); "
            "END");
        TDBManagerTest::SetUp();
    }
    int WriteTransactions() {
        return mgr.ExecuteRead<int>(
            [](TGameDBSrv*, Stmt& st, Tran&) {
                st->Execute("SELECT COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'WRITES') AS INTEGER), 0) "
                            "FROM RDB$DATABASE");
                int n = -1;
                if (st->Fetch()) st->Get(1, n);
                return n;
            },
            -1);
    }
};

TEST_F(TDBManagerReadTest, AReadNeverOpensATransactionThatCouldWrite) {
    tdb.Exec("INSERT INTO T_WORK (ID, NOTE) VALUES (1, 'kept')");
    const int before = WriteTransactions();
    ASSERT_GE(before, 0);
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"typed read", [&] {
             EXPECT_EQ(mgr.ExecuteRead<int64_t>(
                           [](TGameDBSrv*, Stmt& st, Tran&) {
                               st->Execute("SELECT COUNT(*) FROM T_WORK");
                               int64_t n = -1;
                               if (st->Fetch()) st->Get(1, n);
                               return n;
                           },
                           -1),
                       1);
         }},
        {"parameter read", [&] { EXPECT_TRUE(mgr.GetSpecificParam("GLOBAL", "NOT_THERE").IsNull()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.read();
        EXPECT_EQ(WriteTransactions(), before);
    }
    // And what a read tries to change is refused and rolled back.
    EXPECT_EQ(mgr.ExecuteRead<int>(
                  [](TGameDBSrv*, Stmt& st, Tran&) {
                      Insert(st, 2, "from a read");
                      return 1;
                  },
                  -1),
              -1);
    EXPECT_EQ(Rows(), 1);
    // A write still opens one.
    mgr.ExecuteSync([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 3, "write"); }, 0, false, true, false);
    EXPECT_EQ(WriteTransactions(), before + 1);
}

// Starting a transaction writes the header page (a disk wait under forced
// writes): reads share one read-only transaction that still sees each commit.
TEST_F(TDBManagerReadTest, ReadsShareOneTransactionThatSeesEveryCommit) {
    auto read = [&] {
        return mgr.ExecuteRead<std::pair<int64_t, int64_t>>(
            [](TGameDBSrv*, Stmt& st, Tran&) {
                st->Execute("SELECT CURRENT_TRANSACTION, (SELECT COUNT(*) FROM T_WORK) FROM RDB$DATABASE");
                std::pair<int64_t, int64_t> r{-1, -1};
                if (st->Fetch()) {
                    st->Get(1, r.first);
                    st->Get(2, r.second);
                }
                return r;
            },
            {-1, -1});
    };
    const auto first = read();
    ASSERT_GE(first.first, 0);
    EXPECT_EQ(first.second, 0);
    mgr.ExecuteSync([](TGameDBSrv*, Stmt& st, Tran&) { Insert(st, 1, "through the manager"); }, 0, false, true, false);
    tdb.Exec("INSERT INTO T_WORK (ID, NOTE) VALUES (2, 'another connection')");
    const auto second = read();
    EXPECT_EQ(second.first, first.first) << "one transaction for the reads";
    EXPECT_EQ(second.second, 2) << "and it sees what others committed";
}
