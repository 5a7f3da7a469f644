// A game round's money through the station's balance manager (bet commit
// plus win pay-in, each its own committed request with its meters) against
// the same procedure calls made directly on one attachment and committed;
// and the memory the meter system holds.
//
// The database is a fresh embedded station database in the test scratch
// folder ($STATION_TEST_TMP, else /tmp), asynchronous writes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "support/MoneyStation.h"
#include "ibpp/ibpp.h"

namespace {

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
BENCHMARK(BM_RoundThroughBalanceManager)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same database work: both transfers and the meter procedures of a bet
// and a win (three rows each for 53, 107, 207, 54, 108, 208, 55, 56, 300, 303,
// 304 with their period copies), each booking committed, on one attachment.
void BM_RoundDirect(benchmark::State& state)
{
    MoneyStation& st = Station();
    IBPP::Database db = IBPP::DatabaseFactory("", st.path, "", "");
    db->Connect();
    uint64_t round = 2000000;
    auto inc = [](IBPP::Statement& s, int index) {
        s->Prepare("execute procedure INC_DIGITAL_CNT(?,?,?)");
        s->Set(1, std::string(MeterStation::kClient));
        s->Set(2, index);
        s->Set(3, int64_t(1));
        s->Execute();
    };
    auto transfer = [](IBPP::Statement& s, const char* from, const char* to, int64_t credits, uint64_t game) {
        s->Prepare("select cast(result as integer) from C_CRE_TRANS(?,?,?,?,?,?)");
        s->Set(1, std::string("Roulette"));
        s->Set(2, static_cast<int64_t>(game));
        s->Set(3, std::string(from));
        s->Set(4, std::string(to));
        s->Set(5, credits);
        s->Set(6, int32_t(11));
        s->Execute();
        s->Fetch();
    };
    const int betMeters[] = {53, 107, 207, 300, 303, 304};
    const int winMeters[] = {54, 108, 208};
    for (auto _ : state) {
        ++round;
        for (int booking = 0; booking < 2; ++booking) {
            IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
            tr->Start();
            IBPP::Statement s = IBPP::StatementFactory(db, tr);
            if (booking == 0)
                transfer(s, MeterStation::kClient, "ROULETTE", 10, round);
            else
                transfer(s, "ROULETTE", MeterStation::kClient, 20, round);
            for (int m : booking == 0 ? std::vector<int>(std::begin(betMeters), std::end(betMeters))
                                      : std::vector<int>(std::begin(winMeters), std::end(winMeters)))
                for (int copy : {0, 2000, 9000})
                    inc(s, m + copy);
            s.clear();
            tr->Commit();
        }
    }
    db->Disconnect();
}
BENCHMARK(BM_RoundDirect)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
