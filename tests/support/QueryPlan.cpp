/*
 * Asks the Firebird engine what it does with a query. QueryPlan borrows the raw handles of an IBPP
 * database and transaction, prepares the statement through the C interface, reads its plan and
 * drops the statement before it reports a failure. The two counters each read one number about the
 * current connection from the monitoring tables, through a shared helper.
 */
#include "support/QueryPlan.h"

#include <ibase.h>

#include <stdexcept>
#include <vector>

std::string QueryPlan(IBPP::Database& db, IBPP::Transaction& tr, const std::string& sql)
{
    ISC_STATUS_ARRAY status = {0};
    auto* dbHandle = static_cast<isc_db_handle*>(db->GetHandlePtr());
    auto* trHandle = static_cast<isc_tr_handle*>(tr->GetHandlePtr());
    isc_stmt_handle statement = 0;
    if (isc_dsql_allocate_statement(status, dbHandle, &statement))
        throw std::runtime_error("cannot allocate a statement");
    std::string plan;
    if (isc_dsql_prepare(status, trHandle, &statement, 0, sql.c_str(), SQL_DIALECT_V6, nullptr) == 0) {
        const ISC_SCHAR items[] = {isc_info_sql_get_plan};
        // The size is passed as a short, so it must not grow beyond 32767. A reply that does not
        // begin with the plan's tag, as when the plan does not fit, leaves the plan empty without
        // an exception.
        std::vector<ISC_SCHAR> info(16384);
        if (isc_dsql_sql_info(status, &statement, sizeof items, items, static_cast<short>(info.size()),
                              info.data()) == 0 &&
            info[0] == isc_info_sql_get_plan) {
            const int length = static_cast<int>(isc_vax_integer(info.data() + 1, 2));
            // The reply is one tag byte, a two-byte length with the low byte first, then the text:
            // a length of 20 puts the plan in bytes 3 to 22.
            plan.assign(info.data() + 3, static_cast<size_t>(length));
        }
    }
    // Kept before the statement is freed, since that call writes to the same status vector.
    const bool failed = status[0] == 1 && status[1] != 0;
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    if (failed)
        throw std::runtime_error("cannot prepare: " + sql);
    return plan;
}

namespace {

int64_t AttachmentFigure(IBPP::Database& db, const std::string& sql)
{
    // A transaction of its own: the monitoring tables are a snapshot taken
    // at their first use in a transaction.
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead, IBPP::ilConcurrency, IBPP::lrNoWait);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute(sql);
    // Stays -1 when the query gives no row.
    int64_t figure = -1;
    if (st->Fetch())
        st->Get(1, figure);
    tr->Commit();
    return figure;
}

} // namespace

int64_t RecordsRead(IBPP::Database& db)
{
    return AttachmentFigure(db, "SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                                "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
}

int64_t PageFetches(IBPP::Database& db)
{
    return AttachmentFigure(db, "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A "
                                "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
}
