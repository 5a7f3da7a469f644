// The IBPP-shaped client layer against a real embedded Firebird database.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ibpp/ibpp.h"
#include "support/TempDatabase.h"

namespace {

class IbppTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = tdb.Connect();
        tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
        tr->Start();
        st = IBPP::StatementFactory(db, tr);
        st->Execute(
            "CREATE TABLE T_VALUES (I INTEGER, B BIGINT, N NUMERIC(18,2), V VARCHAR(50), C CHAR(6), "
            "D DOUBLE PRECISION, TS TIMESTAMP, DT DATE, BL BLOB SUB_TYPE TEXT, BO BOOLEAN)");
        st->Execute("CREATE PROCEDURE P_TWICE (A INTEGER) RETURNS (R INTEGER, S VARCHAR(20)) AS "
                    "BEGIN R = A * 2; S = 'x' || A; END");
        st->Execute("CREATE PROCEDURE P_POST (NAME VARCHAR(30)) AS BEGIN POST_EVENT NAME; END");
        tr->Commit();
        tr->Start();
    }

    int64_t Count(const std::string& table) {
        return tdb.QueryInt("SELECT COUNT(*) FROM " + table);
    }

    TempDatabase tdb;
    IBPP::Database db;
    IBPP::Transaction tr;
    IBPP::Statement st;
};

TEST_F(IbppTest, ValuesRoundTripThroughParametersAndColumns) {
    st->Prepare("INSERT INTO T_VALUES (I, B, N, V, C, D, TS, DT, BL, BO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    EXPECT_EQ(st->Parameters(), 10);
    const std::string longText(70000, 'z');  // several blob segments
    st->Set(1, int32_t(-42));
    st->Set(2, int64_t(1) << 40);
    st->Set(3, 12.345);  // rounded by the engine to the column's scale
    st->Set(4, std::string("it's \xC3\xA9"));
    st->Set(5, "ab");
    st->Set(6, 0.25);
    st->Set(7, IBPP::Timestamp(2024, 2, 29, 13, 14, 15, 1234));
    st->Set(8, IBPP::Date(1999, 12, 31));
    st->Set(9, longText);
    st->Set(10, true);
    st->Execute();
    EXPECT_EQ(st->AffectedRows(), 1);

    st->Execute("SELECT I, B, N, V, C, D, TS, DT, BL, BO FROM T_VALUES");
    ASSERT_EQ(st->Columns(), 10);
    EXPECT_STREQ(st->ColumnName(3), "N");
    EXPECT_EQ(st->ColumnType(3), IBPP::sdLargeint);
    EXPECT_EQ(st->ColumnScale(3), -2);
    ASSERT_TRUE(st->Fetch());
    int32_t i = 0;
    int64_t b = 0;
    double n = 0, d = 0;
    std::string ntext, v, c, bl, itext;
    IBPP::Timestamp ts;
    IBPP::Date dt;
    bool bo = false;
    EXPECT_FALSE(st->Get(1, i));
    EXPECT_FALSE(st->Get(2, b));
    EXPECT_FALSE(st->Get(3, n));
    st->Get(3, ntext);
    st->Get(1, itext);
    st->Get("V", v);  // by name, case-blind
    st->Get("c", c);
    st->Get(6, d);
    st->Get(7, ts);
    st->Get(8, dt);
    st->Get(9, bl);
    st->Get(10, bo);
    EXPECT_EQ(i, -42);
    EXPECT_EQ(itext, "-42");
    EXPECT_EQ(b, int64_t(1) << 40);
    EXPECT_DOUBLE_EQ(n, 12.35);
    EXPECT_EQ(ntext, "12.35");
    EXPECT_EQ(v, "it's \xC3\xA9");
    EXPECT_EQ(c, "ab");  // CHAR padding is not part of the value
    EXPECT_DOUBLE_EQ(d, 0.25);
    EXPECT_EQ(ts, IBPP::Timestamp(2024, 2, 29, 13, 14, 15, 1234));
    EXPECT_EQ(dt, IBPP::Date(1999, 12, 31));
    EXPECT_EQ(bl, longText);
    EXPECT_TRUE(bo);
    EXPECT_FALSE(st->Fetch());
}

TEST_F(IbppTest, NullsAndConversionsBetweenTextAndNumbers) {
    st->Prepare("INSERT INTO T_VALUES (I, N, V) VALUES (?, ?, ?)");
    st->SetNull(1);
    st->Set(2, std::string("7.5"));  // text into a numeric column
    st->Set(3, int32_t(77));          // number into a text column
    st->Execute();
    st->Execute("SELECT I, N, V, B FROM T_VALUES");
    ASSERT_TRUE(st->Fetch());
    int32_t i = 99;
    EXPECT_TRUE(st->IsNull(1));
    EXPECT_TRUE(st->Get(1, i));
    EXPECT_EQ(i, 99);  // untouched for NULL
    EXPECT_TRUE(st->IsNull(4));  // never set: NULL
    std::string n;
    int64_t v = 0;
    st->Get(2, n);
    st->Get(3, v);
    EXPECT_EQ(n, "7.50");
    EXPECT_EQ(v, 77);

    // Values that do not fit the asked type are refused, not cut.
    st->Execute("SELECT CAST(5000000000 AS BIGINT), 'abc' FROM RDB$DATABASE");
    ASSERT_TRUE(st->Fetch());
    int32_t small = 0;
    EXPECT_THROW(st->Get(1, small), IBPP::WrongType);
    EXPECT_THROW(st->Get(2, small), IBPP::WrongType);
    EXPECT_THROW(st->Get(3, small), IBPP::LogicException);  // no such column
}

TEST_F(IbppTest, ProcedureResultIsReadableAfterExecuteWithOrWithoutFetch) {
    st->Execute("EXECUTE PROCEDURE P_TWICE(21)");
    int32_t r = 0;
    std::string s;
    st->Get(1, r);
    st->Get("S", s);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(s, "x21");

    st->Prepare("EXECUTE PROCEDURE P_TWICE(?)");
    st->Set(1, int32_t(5));
    st->Execute();
    EXPECT_TRUE(st->Fetch());
    st->Get(1, r);
    EXPECT_EQ(r, 10);
    EXPECT_FALSE(st->Fetch());
}

TEST_F(IbppTest, AStatementServesLaterTransactionsWithFreshParametersAndTheirSchema) {
    st->Execute("INSERT INTO T_VALUES (I) VALUES (1)");
    st->Execute("INSERT INTO T_VALUES (I) VALUES (2)");
    IBPP::Statement insert = IBPP::StatementFactory(db, tr);
    const std::string sql = "INSERT INTO T_VALUES (I, V) VALUES (?, ?)";
    insert->Prepare(sql);
    insert->Set(1, std::string("7"));  // text into an integer parameter
    insert->Set(2, "a");
    insert->Execute();
    IBPP::Statement rows = IBPP::StatementFactory(db, tr);
    rows->Prepare("SELECT I FROM T_VALUES ORDER BY I");
    rows->Execute();
    ASSERT_TRUE(rows->Fetch());  // a cursor left open across the commit
    tr->Commit();
    // A schema change from another attachment is seen by the next transaction.
    tdb.Exec("CREATE TRIGGER T_VALUES_MARK FOR T_VALUES BEFORE INSERT AS BEGIN NEW.C = 'mark'; END");

    IBPP::Transaction later = IBPP::TransactionFactory(db);
    later->Start();
    insert->SetTransaction(later);
    insert->Prepare(sql);
    insert->Set(1, int32_t(8));  // the second parameter is not set: NULL
    insert->Execute();
    rows->SetTransaction(later);
    rows->Prepare("SELECT I FROM T_VALUES ORDER BY I");
    rows->Execute();
    int count = 0;
    while (rows->Fetch()) ++count;
    EXPECT_EQ(count, 4);
    later->Commit();
    EXPECT_EQ(tdb.QueryString("SELECT V FROM T_VALUES WHERE I = 7"), "a");
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM T_VALUES WHERE I = 8 AND V IS NULL AND C = 'mark'"), 1);

    IBPP::Database other = tdb.Connect();
    IBPP::Transaction foreign = IBPP::TransactionFactory(other);
    EXPECT_THROW(insert->SetTransaction(foreign), IBPP::LogicException);
}

TEST_F(IbppTest, EngineErrorsCarrySqlCodeAndTheLastSqlIsKept) {
    try {
        st->Execute("SELECT NO_SUCH_COLUMN FROM T_VALUES");
        FAIL() << "no error";
    } catch (const IBPP::SQLException& e) {
        EXPECT_EQ(e.SqlCode(), -206);
        EXPECT_NE(e.EngineCode(), 0);
        EXPECT_NE(std::string(e.ErrorMessage()).find("NO_SUCH_COLUMN"), std::string::npos);
    }
    EXPECT_EQ(IBPP::LastSql(), "SELECT NO_SUCH_COLUMN FROM T_VALUES");
    IBPP::Statement noTransaction = IBPP::StatementFactory(db, IBPP::Transaction());
    EXPECT_THROW(noTransaction->Execute("SELECT 1 FROM RDB$DATABASE"), IBPP::LogicException);
}

TEST_F(IbppTest, TransactionsCommitRetainAndRollBack) {
    st->Execute("INSERT INTO T_VALUES (I) VALUES (1)");
    tr->CommitRetain();
    EXPECT_TRUE(tr->Started());
    st->Execute("INSERT INTO T_VALUES (I) VALUES (2)");
    tr->RollbackRetain();
    EXPECT_TRUE(tr->Started());
    EXPECT_EQ(Count("T_VALUES"), 1);
    st->Execute("INSERT INTO T_VALUES (I) VALUES (3)");
    tr->Commit();
    EXPECT_FALSE(tr->Started());
    EXPECT_EQ(Count("T_VALUES"), 2);

    {  // an unfinished transaction is rolled back when its last handle goes
        IBPP::Transaction t2 = IBPP::TransactionFactory(db);
        t2->Start();
        IBPP::Statement s2 = IBPP::StatementFactory(db, t2);
        s2->Execute("INSERT INTO T_VALUES (I) VALUES (4)");
    }
    EXPECT_EQ(Count("T_VALUES"), 2);
}

TEST_F(IbppTest, ConcurrentUpdateFromSecondAttachmentIsDeadlock913) {
    st->Execute("INSERT INTO T_VALUES (I) VALUES (1)");
    tr->Commit();
    tr->Start();
    IBPP::Database other = tdb.Connect();
    IBPP::Transaction otherTr = IBPP::TransactionFactory(other, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
    otherTr->Start();
    IBPP::Statement otherSt = IBPP::StatementFactory(other, otherTr);
    otherSt->Execute("UPDATE T_VALUES SET I = 2");
    try {
        st->Execute("UPDATE T_VALUES SET I = 3");
        FAIL() << "no conflict";
    } catch (const IBPP::SQLException& e) {
        EXPECT_EQ(e.SqlCode(), IBPP::sqlDeadlock);
    }
}

TEST_F(IbppTest, AttachmentDroppedThroughMonitoringIsLostConnection901AndCanReconnect) {
    tr->Commit();
    int64_t id = db->AttachmentId();
    ASSERT_GT(id, 0);
    tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {std::to_string(id)});
    try {
        tr->Start();
        st->Execute("SELECT 1 FROM RDB$DATABASE");
        FAIL() << "attachment still alive";
    } catch (const IBPP::SQLException& e) {
        EXPECT_EQ(e.SqlCode(), IBPP::sqlLostConnection);
        EXPECT_TRUE(IBPP::IsConnectionLostCode(e.EngineCode()));
    }
    EXPECT_NO_THROW(db->Disconnect());
    EXPECT_FALSE(db->Connected());
    db->Connect();
    EXPECT_NE(db->AttachmentId(), id);
}

struct RecordingHandler : IBPP::EventInterface {
    std::vector<std::pair<std::string, int>> fired;
    void ibppEventHandler(IBPP::Events, const std::string& name, int count) override {
        fired.emplace_back(name, count);
    }
};

TEST_F(IbppTest, EventsReportFiringsSinceTheLastDispatch) {
    tr->Commit();
    RecordingHandler handler;
    IBPP::Events ev = IBPP::EventsFactory(db);
    ev->Add("NEW_CMD_A", &handler);
    ev->Add("NEW_CMD_B", &handler);
    auto dispatchUntil = [&](size_t n) {
        // The engine reports on a thread of its own; wait for it, bounded.
        for (int i = 0; i < 500 && handler.fired.size() < n; ++i) {
            ev->Dispatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ev->Dispatch();
    };
    dispatchUntil(0);  // the engine's first answer only sets the counts
    EXPECT_TRUE(handler.fired.empty());

    IBPP::Database other = tdb.Connect();
    IBPP::Transaction otherTr = IBPP::TransactionFactory(other);
    otherTr->Start();
    IBPP::Statement post = IBPP::StatementFactory(other, otherTr);
    post->Execute("EXECUTE PROCEDURE P_POST('NEW_CMD_A')");
    post->Execute("EXECUTE PROCEDURE P_POST('NEW_CMD_A')");
    otherTr->Commit();
    dispatchUntil(1);
    ASSERT_EQ(handler.fired.size(), 1u);
    EXPECT_EQ(handler.fired[0], std::make_pair(std::string("NEW_CMD_A"), 2));

    ev->Drop("NEW_CMD_A");
    otherTr->Start();
    post->Execute("EXECUTE PROCEDURE P_POST('NEW_CMD_A')");
    post->Execute("EXECUTE PROCEDURE P_POST('NEW_CMD_B')");
    otherTr->Commit();
    dispatchUntil(2);
    ASSERT_EQ(handler.fired.size(), 2u);
    EXPECT_EQ(handler.fired[1], std::make_pair(std::string("NEW_CMD_B"), 1));
}

// The engine answers a fresh queueing at once on its own thread; queueing
// events back to back (each Add cancels and queues again) and disconnecting
// must never cancel a request whose answer has started.
TEST_F(IbppTest, RegisteringAndDisconnectingInALoopNeverCrashes) {
    tr->Commit();
    RecordingHandler handler;
    for (int i = 0; i < 200; ++i) {
        IBPP::Database loop = tdb.Connect();
        IBPP::Events ev = IBPP::EventsFactory(loop);
        ev->Add("NEW_CMD_T_1", &handler);
        ev->Add("NEW_CMD_T", &handler);
        ev->Add("NEW_CMD_GLOBAL", &handler);
        if (i % 2 == 0) ev->Dispatch();
        loop->Disconnect();
    }
    EXPECT_TRUE(handler.fired.empty());  // first answers only set the counts
}

// The engine reopens the database file to switch its write mode; a write in
// flight on the old handle from another attachment of this process keeps the
// file's lock and the reopen fails, leaving the file closed for everyone. So
// the switch runs with no other attachment of this process open.
TEST_F(IbppTest, ServiceSwitchesForcedWrites) {
    tr->Commit();
    st.clear();
    tr.clear();
    db->Disconnect();
    auto forcedWrites = [&] { return tdb.QueryInt("SELECT MON$FORCED_WRITES FROM MON$DATABASE"); };
    IBPP::Service svc = IBPP::ServiceFactory("", "", "");
    svc->Connect();
    svc->SetSyncWrite(tdb.Path(), true);
    EXPECT_EQ(forcedWrites(), 1);
    svc->SetSyncWrite(tdb.Path(), false);
    EXPECT_EQ(forcedWrites(), 0);
    svc->Disconnect();
    EXPECT_FALSE(svc->Connected());
}

}  // namespace
