// The station's repeated history reads on a database whose history grows
// tenfold: each reads the same number of records, through the index made
// for its order, with the statistics the indexes got when the database was
// created empty (a station never refreshes them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/QueryPlan.h"
#include "support/TempDatabase.h"

namespace {

// Rounds first..last on two wheels, every one with this station in it; the
// newest few still open.
void AddRounds(TempDatabase& tdb, int first, int last)
{
    tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = " + std::to_string(first) +
             "; BEGIN WHILE (I <= " + std::to_string(last) +
             ") DO BEGIN "
             "INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_CLOSED) "
             "VALUES (:I, IIF(MOD(:I, 2) = 0, 'WHEEL_A', 'WHEEL_B'), 90, MOD(:I, 37), "
             "IIF(:I > " + std::to_string(last - 3) + ", NULL, CURRENT_TIMESTAMP)); "
             "INSERT INTO GAME_CLIENTS (GAME_ID, CLIENT_IP) VALUES (:I, 'TERMINAL_1'); "
             "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_MESSAGE) VALUES ('TERMINAL_1', :I, 'bets open'); "
             "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_MESSAGE) VALUES ('TERMINAL_1', :I, 'win'); "
             "I = I + 1; END "
             "UPDATE GAME_PHASE_DATA SET GAME_CLOSED = CURRENT_TIMESTAMP "
             "WHERE GAME_CLOSED IS NULL AND GAME_ID < " + std::to_string(first) + "; END");
}

struct HistoryRead {
    const char* name;
    std::string sql;
    // The statement's own plan must name this (empty: a procedure, whose
    // plan the engine keeps to itself).
    std::string planHas;
    // It sorts the few rows its index found.
    bool sorts = false;
};

const std::vector<HistoryRead> kReads = {
    {"last numbers of a wheel", "SELECT RES_WIN_NUM, RES_GAME_ID FROM C_WIN_NUM_HIST2(20, 'WHEEL_A')", ""},
    {"number counts of a wheel",
     "SELECT COUNT(RES_WIN_NUM), RES_WIN_NUM FROM C_WIN_NUM_HIST2(500, 'WHEEL_B') GROUP BY RES_WIN_NUM", ""},
    {"colour shares of a wheel", "SELECT * FROM C_WIN_NUM_STAT(100, 'WHEEL_A')", ""},
    {"the station's round", "SELECT FIRST 1 RES_GAME_ID, RES_RNG_HOST_IP FROM C_IS_REG('TERMINAL_1')", ""},
    {"open rounds", "SELECT RES_OPEN_GAMES FROM SRV_COUNT_OPEN_GAMES", ""},
    {"a round's log", "SELECT LOG_TIME, LOG_MESSAGE FROM LOG WHERE CLIENT_IP = 'TERMINAL_1' AND GAME_ID = 5 "
                      "ORDER BY LOG_ID + 0 ASC",
     "INDEX (IDX_LOG_CLIENT_GAME)", true},
    {"newest numbers, as the procedure reads them",
     "SELECT FIRST 20 WIN_NUM, GAME_ID FROM GAME_PHASE_DATA WHERE RNG_ID = 'WHEEL_A' AND WIN_NUM IS NOT NULL "
     "AND WIN_NUM >= 0 ORDER BY GAME_ID DESC",
     "ORDER IDX_GAME_PHASE_DATA_RNG_DESC"},
    {"newest round of a station, as the procedure reads it",
     "SELECT FIRST 1 GAME_ID FROM GAME_CLIENTS WHERE CLIENT_IP = 'TERMINAL_1' ORDER BY GAME_ID DESC",
     "ORDER IDX_GAME_CLIENTS_CLIENT_DESC"},
    {"open rounds, as the procedure counts them", "SELECT COUNT(*) FROM GAME_PHASE_DATA WHERE GAME_CLOSED IS NULL",
     "INDEX (IDX_GAME_PHASE_DATA_CLOSED)"},
};

// Records and pages the read takes, run to its last row.
struct Cost {
    int64_t records, pages;
};
Cost ReadCost(IBPP::Database& db, const std::string& sql)
{
    const Cost before{RecordsRead(db), PageFetches(db)};
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead, IBPP::ilReadCommitted, IBPP::lrNoWait);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute(sql);
    while (st->Fetch()) {
    }
    tr->Commit();
    return {RecordsRead(db) - before.records, PageFetches(db) - before.pages};
}

} // namespace

TEST(HistoryIndexes, HistoryReadsCostTheSameWhateverTheHistorySizeAndUseTheirIndexes)
{
    TempDatabase tdb;
    tdb.Exec("INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_MESSAGE) VALUES ('TERMINAL_1', 5, 'bet')");
    AddRounds(tdb, 1, 1000);
    std::vector<Cost> small;
    {
        IBPP::Database db = tdb.Connect();
        for (const HistoryRead& read : kReads)
            small.push_back(ReadCost(db, read.sql));
    }
    AddRounds(tdb, 1001, 10000);
    IBPP::Database db = tdb.Connect();
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead, IBPP::ilReadCommitted, IBPP::lrNoWait);
    tr->Start();
    for (size_t i = 0; i < kReads.size(); ++i) {
        const HistoryRead& read = kReads[i];
        SCOPED_TRACE(read.name);
        const Cost cost = ReadCost(db, read.sql);
        EXPECT_GT(cost.records, 0);
        // A little slack: an index still holds the entries of rows changed
        // since (closed rounds) until the engine collects them, and an index
        // may grow a level. A read that grew with the history would read
        // thousands more records, or walk hundreds more index pages.
        EXPECT_LE(cost.records, small[i].records + small[i].records / 2 + 5) << "at 1000 rounds: " << small[i].records;
        EXPECT_LE(cost.pages, small[i].pages + small[i].pages / 2 + 10) << "at 1000 rounds: " << small[i].pages;
        const std::string plan = QueryPlan(db, tr, read.sql);
        if (read.planHas.empty())
            continue;
        EXPECT_NE(plan.find(read.planHas), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SORT") != std::string::npos, read.sorts) << plan;
        // An ordered walk filtered by another index walks the whole
        // ordering index, however few rows it returns.
        EXPECT_FALSE(plan.find(" ORDER ") != std::string::npos && plan.find(" INDEX (") != std::string::npos) << plan;
        EXPECT_EQ(plan.find("NATURAL"), std::string::npos) << plan;
    }
    tr->Commit();
}
