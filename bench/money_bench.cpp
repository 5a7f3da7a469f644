// A game round's money through the station's balance manager (bet commit
// plus win pay-in, each its own committed request with its meters) against
// the booking procedure calls of that round made directly on one attachment
// and committed, interleaved; and the memory the meter system holds.
//
// The two sides do not do the same work, and manager_over_bookings (the
// goal: at most 1.3; the median of the rounds' own ratios, each round's
// manager side over the bookings side beside it) says by how much the
// manager's whole round costs more than its bookings alone: the manager's
// transfers also refuse a round's bets or win booked already (a guard in the
// transfer's own statement, where the bookings side calls the plain
// transfer), and it reads the balance after the bets and the mechanical meter
// images, and writes its log lines. The same
// statements on both sides, through the manager or directly, are compared
// by db_bench's BM_RoundTripDirectVsManager.
//
// The database is a fresh embedded station database in the test scratch
// folder ($STATION_TEST_TMP, else /tmp), asynchronous writes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "Interleaved.h"
#include "support/MoneyStation.h"
#include "ibpp/ibpp.h"
#include "terminal/meters/TCounterSystem.h"

namespace {

MoneyStation* station = nullptr;

MoneyStation& Station()
{
    if (station == nullptr) {
        station = new MoneyStation();
        station->bm->PayIN(1002, 1000000, 1, nullptr, true);
    }
    return *station;
}

// The booking procedure calls a round through the manager makes (the
// transfers and, per meter, its row, its invisible copy and its year and
// month copies, the mechanical images 3, 4 and 5 among them): the bet, the
// win and the machine-paid meter each committed, on one attachment, each
// statement prepared once per booking (as the station's database layer does,
// to see schema changes).
class BookingsAlone {
public:
    explicit BookingsAlone(const std::string& path)
    {
        db = IBPP::DatabaseFactory("", path, "", "");
        db->Connect();
        IBPP::Transaction none;
        transfer = IBPP::StatementFactory(db, none);
        inc = IBPP::StatementFactory(db, none);
        period = IBPP::StatementFactory(db, none);
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        yearStart = IBPP::Timestamp(year, 1, 1);
        monthStart = IBPP::Timestamp(year, month, 1);
    }
    ~BookingsAlone()
    {
        for (IBPP::Statement* s : {&transfer, &inc, &period})
            s->clear();
        db->Disconnect();
    }

    void Round(uint64_t round)
    {
        struct Meter {
            int id;
            int invisible;
            int64_t amount;
        };
        static const Meter betMeters[] = {{53, -3, 10}, {107, 0, 10}, {207, 0, 10}, {300, -5, 1},
                                          {303, 0, 1},  {304, 0, 1},  {3, 0, 10},   {5, 0, 1}};
        static const Meter winMeters[] = {{54, -4, 20}, {108, 0, 20}, {208, 0, 20}, {4, 0, 20}};
        IBPP::Transaction tr;
        Start(tr);
        Move(MeterStation::kClient, "ROULETTE", 10, round);
        for (const Meter& m : betMeters)
            Count(m.id, m.invisible, m.amount);
        tr->Commit();
        Start(tr);
        for (const Meter& m : winMeters)
            Count(m.id, m.invisible, m.amount);
        Move("ROULETTE", MeterStation::kClient, 20, round);
        tr->Commit();
        Start(tr);
        Count(565, 0, 20);
        tr->Commit();
    }

private:
    void Start(IBPP::Transaction& tr)
    {
        tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
        tr->Start();
        for (IBPP::Statement* s : {&transfer, &inc, &period})
            (*s)->SetTransaction(tr);
        transfer->Prepare("select cast(result as integer) from C_CRE_TRANS(?,?,?,?,?,?)");
        inc->Prepare("execute procedure INC_DIGITAL_CNT(?,?,?)");
        period->Prepare("select RES_COUNTER_VALUE from INC_PERIOD_CNT(?,?,?,?)");
    }
    void Row(int index, int64_t amount)
    {
        inc->Set(1, std::string(MeterStation::kClient));
        inc->Set(2, index);
        inc->Set(3, amount);
        inc->Execute();
    }
    void Period(int64_t index, int64_t amount, const IBPP::Timestamp& from)
    {
        period->Set(1, std::string(MeterStation::kClient));
        period->Set(2, static_cast<int32_t>(index));
        period->Set(3, amount);
        period->Set(4, from);
        period->Execute();
        period->Fetch();
    }
    void Count(int id, int invisible, int64_t amount)
    {
        Row(id, amount);
        if (invisible != 0)
            Row(invisible, amount);
        Period(getYearCounterId(id, year), amount, yearStart);
        Period(getMonthCounterId(id, month), amount, monthStart);
    }
    void Move(const char* from, const char* to, int64_t credits, uint64_t game)
    {
        transfer->Set(1, std::string("Roulette"));
        transfer->Set(2, static_cast<int64_t>(game));
        transfer->Set(3, std::string(from));
        transfer->Set(4, std::string(to));
        transfer->Set(5, credits);
        transfer->Set(6, int32_t(11));
        transfer->Execute();
        transfer->Fetch();
    }

    IBPP::Database db;
    IBPP::Statement transfer, inc, period;
    int year = 0, month = 0;
    IBPP::Timestamp yearStart, monthStart;
};

// The round through the balance manager over its bookings alone.
void BM_RoundManagerVsBookingsAlone(benchmark::State& state)
{
    MoneyStation& st = Station();
    BookingsAlone direct(st.path);
    uint64_t managerRound = 1000000, directRound = 2000000;
    bench::Side bookings{[&] { direct.Round(++directRound); }, "bookings"};
    bench::Side manager{[&] {
        ++managerRound;
        st.bm->IncrementBet(10);
        if (!st.bm->CommitBets("Roulette", managerRound))
            state.SkipWithError("commit failed");
        if (st.bm->WinCreditsPayin("Roulette", 20, managerRound) != 0)
            state.SkipWithError("win failed");
    }, "manager"};
    bench::RunInterleaved(state, bookings, manager);
    state.counters["meter_cache_bytes"] = static_cast<double>(st.counters->CacheBytes());
}
BENCHMARK(BM_RoundManagerVsBookingsAlone)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::RunThenEnd(argc, argv, [] {
        delete station;
        station = nullptr;
    });
}
