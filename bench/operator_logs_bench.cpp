// The operator menu's log and totals pages on a station database of 100,000
// games and 1,000,000 log rows: the time until a page's rows are in (its
// bound statement run through the database thread into the data set, at
// most 10,000 rows), against the same statement through the raw client
// library on an attachment of its own, interleaved: per page the wall and
// whole-process CPU time of each (the page's work runs on the database
// thread) and page_over_raw, what the station's way costs over the bare
// statement.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Interleaved.h"
#include "TDBManager.h"
#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/operator/TPBTotalLogPanel.h"
#include "terminal/gui/operator/TStationLogPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "tests/support/TempDatabase.h"

namespace {

// The station database, filled once for every case.
struct Books {
    // The database is declared before the manager and the raw attachment because members are
    // destroyed in reverse order: both users are gone before the database they are attached to.
    TempDatabase tdb;
    TDBManager mgr;
    IBPP::Database raw;
    Books()
    {
        // Later inserts name a terminal as 1 + MOD(I, 8), so these eight rows cover them: I = 8
        // gives TERMINAL_1, I = 10 gives TERMINAL_3. The steps of time below belong together as
        // well: 100,000 games 170 seconds apart and 1,000,000 log rows 17 seconds apart both span
        // 17,000,000 seconds, about 197 days up to now, so the game I / 10 named in a log row is
        // one of the same time. Changing one count or step alone breaks that match.
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 8) DO BEGIN "
                 "INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) "
                 "VALUES ('TERMINAL_' || :I, 'TERMINAL', :I); I = I + 1; END END");
        // 100,000 games over the last 200 days; a bet of each, a win of every third.
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE T TIMESTAMP; BEGIN "
                 "WHILE (I <= 100000) DO BEGIN "
                 "T = DATEADD(-(100000 - :I) * 170 SECOND TO CURRENT_TIMESTAMP); "
                 "INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_OPENED, GAME_P30_START, "
                 "GAME_CLOSED) VALUES (:I, 'WHEEL_' || (1 + MOD(:I, 2)), 50, MOD(:I, 37), :T, :T, :T); "
                 "INSERT INTO CREDIT_TRANSFERS (CLIENT_TEXT, GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, "
                 "IS_CACHABLE, TIME_STAMP) VALUES ('X', :I, 'TERMINAL_' || (1 + MOD(:I, 8)), 'ROULETTE', 10, 11, 1, :T); "
                 "IF (MOD(:I, 3) = 0) THEN INSERT INTO CREDIT_TRANSFERS (CLIENT_TEXT, GAME_ID, FROM_IP, TO_IP, "
                 "CREDIT_VALUE, CREDIT_TYPE, IS_CACHABLE, TIME_STAMP) VALUES ('X', :I, 'ROULETTE', "
                 "'TERMINAL_' || (1 + MOD(:I, 8)), 20, 11, 1, :T); "
                 "IF (MOD(:I, 5) = 0) THEN INSERT INTO MONETARY (CLIENT_IP, MON_C_ID, DIRECTION, MONEY_VALUE, "
                 "CREDIT_VALUE, CREDIT_TYPE, CONFIRMED, TIME_STAMP) VALUES ('TERMINAL_' || (1 + MOD(:I, 8)), "
                 "2004, 'IN', 20, 20, 11, 1, :T); "
                 "I = I + 1; END END");
        // 1,000,000 log rows of every family and writer.
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
                 "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_TYPE, LOG_MESSAGE, LOG_TIME) VALUES ("
                 "IIF(MOD(:I, 9) = 0, 'WHEEL_1', 'TERMINAL_' || (1 + MOD(:I, 8))), :I / 10, "
                 "DECODE(MOD(:I, 5), 0, 257, 1, 1025, 2, 1281, 3, 1537, 2561), "
                 "'log line ' || :I || ' of the station', DATEADD(-(1000000 - :I) * 17 SECOND TO CURRENT_TIMESTAMP)); "
                 "I = I + 1; END END");
        // 5,000 changes over 8 terminals make 625 for each. As 8 and 50 share the factor 2, a
        // terminal meets only 25 of the 50 names: TERMINAL_3 gets the even ones, 25 changes of
        // each.
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
                 "INSERT INTO CONFIGURATION_CHANGES (CLIENT_IP, ATTR_NAME, OLD_VALUE, NEW_VALUE) VALUES ("
                 "'TERMINAL_' || (1 + MOD(:I, 8)), 'P' || MOD(:I, 50), :I, :I + 1); I = I + 1; END END");
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 20000;
        // Without the manager's connection no page could be measured, so the whole run ends here.
        if (mgr.Load(nullptr) != 0)
            std::abort();
        // An attachment apart from the manager's, so the raw side runs on the calling thread and
        // does not pass through the database thread.
        raw = tdb.Connect();
    }
    // The manager is closed while the raw attachment and the database still exist, since the body
    // runs before the members are destroyed.
    ~Books() { mgr.Close(); }
};

Books& TheBooks()
{
    // Filled on the first call, which BM_PageVsRaw makes before its timed runs, and kept until the
    // process ends, so the pages share one filling.
    static Books books;
    return books;
}

using Statement = std::function<void(TDBDataSet&)>;

// The statement function puts the SQL text and its bound values into the data set without running
// them; RawRows then reads the same two fields.
struct Page {
    const char* name;
    Statement statement;
};

// About 111,000 log rows carry this terminal's id, some 22,000 of each of the five log types, so
// even one type for one station exceeds the row limit of a page.
TStationLogPanel::Filter Station()
{
    return {"TERMINAL_3", "3", "%"};
}

const std::vector<Page>& Pages()
{
    // A page's position is its benchmark argument. EveryPage takes the count from this list, so a
    // new entry is measured without a change elsewhere.
    static const std::vector<Page> pages = {
        {"events, station", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::EVENTS, 0, Station(), d); }},
        {"events, all", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::EVENTS, 3, Station(), d); }},
        {"tickets", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::TICKETS, 0, Station(), d); }},
        {"operator", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::OPERATOR, 0, Station(), d); }},
        {"sas", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::SAS, 0, Station(), d); }},
        {"params", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::PARAMS, 3, Station(), d); }},
        {"games", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::GAMES, 0, Station(), d); }},
        {"credits", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::CREDITS, 0, Station(), d); }},
        {"money", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::MONEY, 1, Station(), d); }},
        {"roulette days", [](TDBDataSet& d) { TStationLogPanel::BuildStatement(TStationLogPanel::ROULETTE, 0, Station(), d); }},
        {"period totals, lifetime", [](TDBDataSet& d) { TTotalsAllLog::BuildStatement(0, d); }},
        {"period totals, this month", [](TDBDataSet& d) { TTotalsAllLog::BuildStatement(6000 + 1000 * 5, d); }},
        {"daily totals, 31 days", [](TDBDataSet& d) { TPBTotalLogPanel::BuildStatement(TPBTotalLogPanel::DAILY, "TERMINAL_3", 31, false, d); }},
        {"daily totals, all, 31 days", [](TDBDataSet& d) { TPBTotalLogPanel::BuildStatement(TPBTotalLogPanel::DAILY, "TERMINAL_%", 31, false, d); }},
        {"monthly totals, 12 months", [](TDBDataSet& d) { TPBTotalLogPanel::BuildStatement(TPBTotalLogPanel::MONTHLY, "TERMINAL_3", 12, false, d); }},
    };
    return pages;
}

// The rows of the page's statement through the client library alone: the
// same statement and values on the raw attachment.
int RawRows(IBPP::Database& raw, const TDBDataSet& data)
{
    IBPP::Transaction tr = IBPP::TransactionFactory(raw, IBPP::amRead);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(raw, tr);
    st->Prepare(data.DBSQL);
    // The client library numbers parameters from 1, so Params[0] goes to the first question mark.
    // The type the value holds picks the overload of Set.
    for (size_t i = 0; i < data.Params.size(); ++i) {
        const int index = int(i) + 1;
        const TDBParamValue& value = data.Params[i];
        if (std::holds_alternative<int64_t>(value))
            st->Set(index, std::get<int64_t>(value));
        else if (std::holds_alternative<std::string>(value))
            st->Set(index, std::get<std::string>(value));
        else if (std::holds_alternative<double>(value))
            st->Set(index, std::get<double>(value));
    }
    st->Execute();
    int rows = 0;
    std::string text;
    double number = 0;
    int64_t whole = 0;
    IBPP::Timestamp stamp;
    IBPP::Date day;
    // The limit is tested before the fetch, so no row beyond MAX_ROWS is asked for.
    while (rows < TDBDataSet::MAX_ROWS && st->Fetch()) {
        // Every non-null value is fetched into a variable, so the raw side also pays for
        // converting the columns and not just for stepping through rows.
        for (int c = 1; c <= st->Columns(); ++c) {
            if (st->IsNull(c))
                continue;
            switch (st->ColumnType(c)) {
            case IBPP::sdString: st->Get(c, text); break;
            case IBPP::sdSmallint:
            case IBPP::sdInteger: st->Get(c, whole); break;
            case IBPP::sdTimestamp: st->Get(c, stamp); break;
            case IBPP::sdDate: st->Get(c, day); break;
            // Column types not named above are read as a double.
            default: st->Get(c, number); break;
            }
        }
        ++rows;
    }
    tr->Commit();
    return rows;
}

void BM_PageVsRaw(benchmark::State& state)
{
    Books& books = TheBooks();
    const Page& page = Pages()[size_t(state.range(0))];
    state.SetLabel(page.name);
    TDBDataSet data;
    data.pDBMngr = &books.mgr;
    // Built once before the runs, so neither side's time includes it, and both sides use the same
    // text and values.
    page.statement(data);
    int rawRows = 0;
    bench::Side raw{[&] { rawRows = RawRows(books.raw, data); }, "raw"};
    bench::Side station{[&] {
        // Closing first makes each run execute the statement again; the close counts towards the
        // page's time.
        data.Close();
        if (data.Open() != 0)
            state.SkipWithError("the statement failed");
    }, "page"};
    bench::RunInterleaved(state, raw, station);
    state.counters["rows"] = data.Count();
    // Both sides stop at the same limit, so a statement matching 100,000 rows compares 10,000 with
    // 10,000. The check covers the number of rows, not their contents.
    if (rawRows != data.Count())
        state.SkipWithError("the page and the raw read found different rows");
}

// Runs while the benchmarks are registered. It needs only the page list, so the database is not
// filled here.
void EveryPage(benchmark::internal::Benchmark* bench)
{
    for (size_t i = 0; i < Pages().size(); ++i)
        bench->Arg(int64_t(i));
    // Real time, because the calling thread's own CPU time would miss the work done on the
    // database thread.
    bench->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
}

} // namespace

BENCHMARK(BM_PageVsRaw)->Apply(EveryPage);
