// Database round trips: one credit transfer (EXECUTE PROCEDURE C_CRE_TRANS)
// and one parameter read, committed, run directly on the client layer (the
// project's own thin wrapper of the client library) in the calling thread
// versus as a synchronous request through the database manager; parameter
// reads in read-write against read-only transactions; and the rate of
// queued asynchronous log-row writes. The *Vs* benchmarks run both sides
// interleaved in one loop and are the ones to compare; the single-sided ones
// run one after the other on a database the earlier ones have grown.
//
// The database is a fresh embedded station database in $TMPDIR (default
// /tmp); argument 1 runs it with the station's forced writes (every commit
// waits for the disk), 0 with asynchronous writes (the layers' own cost).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Interleaved.h"
#include "Parameter.h"
#include "TDBManager.h"
#include "TDatabaseCreator.h"
#include "ibpp/ibpp.h"

namespace {

const char* const kTransferSql = "EXECUTE PROCEDURE C_CRE_TRANS(?, ?, ?, ?, ?, ?)";
const char* const kParamSql =
    "SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? AND ATTR_NAME = ?";

class BenchDatabase {
public:
    explicit BenchDatabase(bool forcedWrites) {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/db_bench-" + std::to_string(getpid()) + "-" +
               std::to_string(forcedWrites) + ".fdb";
        unlink(path.c_str());
        TDatabaseCreator::Create(path, "station", forcedWrites);
        IBPP::Database db = IBPP::DatabaseFactory("", path, "", "");
        db->Connect();
        IBPP::Transaction tr = IBPP::TransactionFactory(db);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        st->Execute("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                    "VALUES ('BENCH_1', 'BENCH_KEY', 'value')");
        tr->Commit();
    }
    ~BenchDatabase() { unlink(path.c_str()); }
    std::string path;
};

BenchDatabase& Database(bool forcedWrites) {
    static BenchDatabase forced(true), unforced(false);
    return forcedWrites ? forced : unforced;
}

// The work of one round trip, on the statement and transaction given.
int RoundTrip(IBPP::Statement& st) {
    st->Prepare(kTransferSql);
    st->Set(1, std::string("bench"));
    st->Set(2, int64_t(1));
    st->Set(3, std::string("ROULETTE"));
    st->Set(4, std::string("BENCH_1"));
    st->Set(5, int64_t(1));
    st->Set(6, int32_t(12));
    st->Execute();
    int32_t result = -99;
    st->Get(1, result);
    if (result != 0) throw std::runtime_error("transfer refused");
    st->Prepare(kParamSql);
    st->Set(1, std::string("BENCH_1"));
    st->Set(2, std::string("BENCH_KEY"));
    st->Execute();
    std::string value;
    if (!st->Fetch() || st->Get(1, value)) throw std::runtime_error("parameter missing");
    return result;
}

// One round trip in a transaction of its own, in the calling thread.
void DirectRoundTrip(IBPP::Database& db) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    benchmark::DoNotOptimize(RoundTrip(st));
    st.clear();
    tr->Commit();
}

void BM_RoundTripDirect(benchmark::State& state) {
    IBPP::Database db = IBPP::DatabaseFactory("", Database(state.range(0) != 0).path, "", "");
    db->Connect();
    for (auto _ : state) DirectRoundTrip(db);
}
BENCHMARK(BM_RoundTripDirect)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

std::unique_ptr<TDBManager> LoadedManager(bool forcedWrites) {
    auto mgr = std::make_unique<TDBManager>();
    mgr->DatabaseName = Database(forcedWrites).path;
    mgr->ConnectionTimeout = 20000;
    if (mgr->Load(nullptr) != 0) throw std::runtime_error("manager did not load");
    return mgr;
}

void BM_RoundTripThroughManager(benchmark::State& state) {
    std::unique_ptr<TDBManager> mgr = LoadedManager(state.range(0) != 0);
    for (auto _ : state) {
        int r = mgr->ExecuteSync<int>([](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) { return RoundTrip(st); },
                                      -1, 0, false, true, false);
        if (r != 0) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(r);
    }
    mgr->Close();
}
BENCHMARK(BM_RoundTripThroughManager)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// The queue alone: an empty synchronous request without a transaction.
void BM_EmptyRequestThroughManager(benchmark::State& state) {
    std::unique_ptr<TDBManager> mgr = LoadedManager(false);
    for (auto _ : state) {
        bool ok = mgr->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, false, false);
        benchmark::DoNotOptimize(ok);
    }
    mgr->Close();
}
BENCHMARK(BM_EmptyRequestThroughManager)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

// Queued log rows as the application writes them: asynchronous, pooled,
// each starting a transaction; the batch ends when the last row is in.
void BM_AsyncLogRows(benchmark::State& state) {
    std::unique_ptr<TDBManager> mgr = LoadedManager(state.range(1) != 0);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        uint64_t last = 0;
        for (int i = 0; i < batch; ++i) {
            last = mgr->ExecuteAsync(
                [i](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                    srv->WriteLog("BENCH_1", 1, 1, "benchmark log row " + std::to_string(i));
                },
                true, true, false);
        }
        mgr->WaitForAsyncRequest(last, 0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    mgr->Close();
}
BENCHMARK(BM_AsyncLogRows)->Args({200, 1})->Args({200, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A: a money round trip on the client layer in this thread, in a
// transaction of its own; B: the same statements as a request through the
// manager.
void BM_RoundTripDirectVsManager(benchmark::State& state) {
    const bool forced = state.range(0) != 0;
    IBPP::Database db = IBPP::DatabaseFactory("", Database(forced).path, "", "");
    db->Connect();
    std::unique_ptr<TDBManager> mgr = LoadedManager(forced);
    bench::Side direct{[&] { DirectRoundTrip(db); }};
    bench::Side managed{[&] {
        int r = mgr->ExecuteSync<int>([](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) { return RoundTrip(st); },
                                      -1, 0, false, true, false);
        if (r != 0) state.SkipWithError("request failed");
    }};
    bench::RunInterleaved(state, direct, managed);
    mgr->Close();
}
BENCHMARK(BM_RoundTripDirectVsManager)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// A parameter read through the manager, A: in a read-write transaction (as
// every request was), B: as a read in a read-only one.
void BM_ParamReadWriteVsReadOnly(benchmark::State& state) {
    std::unique_ptr<TDBManager> mgr = LoadedManager(state.range(0) != 0);
    bench::Side readWrite{[&] {
        benchmark::DoNotOptimize(mgr->ExecuteSync<Parameter>(
            [](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                return srv->_GetParamForIP("BENCH_1", "BENCH_KEY", 11);
            },
            Parameter(), 0, false, true, false));
    }};
    bench::Side readOnly{[&] { benchmark::DoNotOptimize(mgr->GetSpecificParam("BENCH_1", "BENCH_KEY")); }};
    bench::RunInterleaved(state, readWrite, readOnly);
    mgr->Close();
}
BENCHMARK(BM_ParamReadWriteVsReadOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace

namespace {

// A batch of queued log rows, A: each row's procedure call prepared on the
// request's own statement (as log rows were written), B: through the server
// object's kept statement (WriteLog). The call's 8000-character text makes
// its prepare cost the engine several times the row itself.
void BM_LogRowsPreparedEachVsKept(benchmark::State& state) {
    std::unique_ptr<TDBManager> mgr = LoadedManager(state.range(0) != 0);
    const int batch = 50;
    auto run = [&](bool kept) {
        uint64_t last = 0;
        for (int i = 0; i < batch; ++i) {
            last = mgr->ExecuteAsync(
                [kept, i](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
                    const std::string row = "benchmark log row " + std::to_string(i);
                    if (kept) {
                        srv->WriteLog("BENCH_1", 1, 1, row);
                        return;
                    }
                    st->Prepare("EXECUTE PROCEDURE WRITE_LOG(?,?,?,?)");
                    st->Set(1, std::string("BENCH_1"));
                    st->Set(2, int64_t(1));
                    st->Set(3, int64_t(1));
                    st->Set(4, row);
                    st->Execute();
                },
                true, true, false);
        }
        mgr->WaitForAsyncRequest(last, 0);
    };
    bench::Side each{[&] { run(false); }};
    bench::Side kept{[&] { run(true); }};
    bench::RunInterleaved(state, each, kept);
    state.counters["rows_per_batch"] = batch;
    mgr->Close();
}
BENCHMARK(BM_LogRowsPreparedEachVsKept)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
