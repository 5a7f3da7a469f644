// A game round's money through the station's balance manager (bet commit
// plus win pay-in, each its own committed request with its meters) against
// the same procedure calls made directly on one attachment and committed;
// and the memory the meter system holds.
//
// The database is a fresh embedded station database in the test scratch
// folder ($STATION_TEST_TMP, else /tmp), asynchronous writes.
//
// MONEY_BENCH_ROUNDS=N runs each benchmark exactly N rounds instead of for a
// minimum time, so that two whole runs (one benchmark each, chosen with
// --benchmark_filter) can be timed from outside and compared; BM_SetupOnly
// is the set-up both share.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "support/MoneyStation.h"
#include "ibpp/ibpp.h"
#include "terminal/TCounterSystem.h"

namespace {

// A fixed round count from the environment, else a minimum time.
void Rounds(benchmark::internal::Benchmark* b)
{
    const char* rounds = std::getenv("MONEY_BENCH_ROUNDS");
    if (rounds != nullptr && std::atoi(rounds) > 0)
        b->Iterations(std::atoi(rounds));
    else
        b->MinTime(3.0);
}

MoneyStation& Station()
{
    static MoneyStation* station = [] {
        auto* st = new MoneyStation();
        st->bm->PayIN(1002, 1000000, 1, nullptr, true);
        return st;
    }();
    return *station;
}

void BM_RoundThroughBalanceManager(benchmark::State& state)
{
    MoneyStation& st = Station();
    uint64_t round = 1000000;
    for (auto _ : state) {
        ++round;
        st.bm->IncrementBet(10);
        if (!st.bm->CommitBets("Roulette", round))
            state.SkipWithError("commit failed");
        if (st.bm->WinCreditsPayin("Roulette", 20, round) != 0)
            state.SkipWithError("win failed");
    }
    state.counters["meter_cache_bytes"] = static_cast<double>(st.counters->CacheBytes());
}
BENCHMARK(BM_RoundThroughBalanceManager)->Unit(benchmark::kMillisecond)->Apply(Rounds);

// The same booking procedure calls as a round through the manager makes (the
// transfers and, per meter, its row, its invisible copy and its year and
// month copies, the mechanical images 3, 4 and 5 among them), without the
// manager's own reads (the once-per-round checks, the balance read back, the
// mechanical image reads): the bet, the win and the machine-paid meter each
// committed, on one attachment, each statement prepared once per booking (as
// the station's database layer does, to see schema changes).
void BM_RoundDirect(benchmark::State& state)
{
    MoneyStation& st = Station();
    IBPP::Database db = IBPP::DatabaseFactory("", st.path, "", "");
    db->Connect();
    IBPP::Transaction none;
    IBPP::Statement transfer = IBPP::StatementFactory(db, none);
    IBPP::Statement inc = IBPP::StatementFactory(db, none);
    IBPP::Statement period = IBPP::StatementFactory(db, none);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1;
    const IBPP::Timestamp yearStart(year, 1, 1);
    const IBPP::Timestamp monthStart(year, month, 1);
    const std::string client = MeterStation::kClient;
    auto start = [&](IBPP::Transaction& tr) {
        tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
        tr->Start();
        for (IBPP::Statement* s : {&transfer, &inc, &period})
            (*s)->SetTransaction(tr);
        transfer->Prepare("select cast(result as integer) from C_CRE_TRANS(?,?,?,?,?,?)");
        inc->Prepare("execute procedure INC_DIGITAL_CNT(?,?,?)");
        period->Prepare("select RES_COUNTER_VALUE from INC_PERIOD_CNT(?,?,?,?)");
    };
    auto incRow = [&](int index, int64_t amount) {
        inc->Set(1, client);
        inc->Set(2, index);
        inc->Set(3, amount);
        inc->Execute();
    };
    auto incPeriod = [&](int64_t index, int64_t amount, const IBPP::Timestamp& from) {
        period->Set(1, client);
        period->Set(2, static_cast<int32_t>(index));
        period->Set(3, amount);
        period->Set(4, from);
        period->Execute();
        period->Fetch();
    };
    auto meter = [&](int id, int invisible, int64_t amount) {
        incRow(id, amount);
        if (invisible != 0)
            incRow(invisible, amount);
        incPeriod(getYearCounterId(id, year), amount, yearStart);
        incPeriod(getMonthCounterId(id, month), amount, monthStart);
    };
    auto move = [&](const char* from, const char* to, int64_t credits, uint64_t game) {
        transfer->Set(1, std::string("Roulette"));
        transfer->Set(2, static_cast<int64_t>(game));
        transfer->Set(3, std::string(from));
        transfer->Set(4, std::string(to));
        transfer->Set(5, credits);
        transfer->Set(6, int32_t(11));
        transfer->Execute();
        transfer->Fetch();
    };
    struct Meter {
        int id;
        int invisible;
        int64_t amount;
    };
    const Meter betMeters[] = {{53, -3, 10}, {107, 0, 10}, {207, 0, 10}, {300, -5, 1},
                               {303, 0, 1},  {304, 0, 1},  {3, 0, 10},   {5, 0, 1}};
    const Meter winMeters[] = {{54, -4, 20}, {108, 0, 20}, {208, 0, 20}, {4, 0, 20}};
    uint64_t round = 2000000;
    for (auto _ : state) {
        ++round;
        IBPP::Transaction tr;
        start(tr);
        move(MeterStation::kClient, "ROULETTE", 10, round);
        for (const Meter& m : betMeters)
            meter(m.id, m.invisible, m.amount);
        tr->Commit();
        start(tr);
        for (const Meter& m : winMeters)
            meter(m.id, m.invisible, m.amount);
        move("ROULETTE", MeterStation::kClient, 20, round);
        tr->Commit();
        start(tr);
        meter(565, 0, 20);
        tr->Commit();
    }
    for (IBPP::Statement* s : {&transfer, &inc, &period})
        s->clear();
    db->Disconnect();
}
BENCHMARK(BM_RoundDirect)->Unit(benchmark::kMillisecond)->Apply(Rounds);

void BM_SetupOnly(benchmark::State& state)
{
    Station();
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_SetupOnly)->Iterations(1);

} // namespace
