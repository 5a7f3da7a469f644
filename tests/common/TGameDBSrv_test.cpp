// The server object itself: connection, the SQL helpers and TryTransaction.
#include <gtest/gtest.h>

#include "TGameDBSrv.h"
#include "THash.h"
#include "support/ServerRequest.h"
#include "support/TempDatabase.h"

namespace {

TEST(TGameDBSrvObject, StartsEmptyWithTheDefaultAlias)
{
    TGameDBSrv server;
    EXPECT_EQ(server.mDBAlias, "ROULETTE_DATA.GDB");
    EXPECT_EQ(TGameDBSrv::DEFAULT_DB_ALIAS_NAME, "ROULETTE_DATA.GDB");
    EXPECT_EQ(DBEvent_NewCmd, "NEW_CMD");
    EXPECT_FALSE(server.db);
    EXPECT_FALSE(server.CurrentTransaction);
    EXPECT_FALSE(server.CurrentStatement);
    EXPECT_EQ(server.isConnected(), 0);
    EXPECT_EQ(server.pCallback_OnTransactionCommit, nullptr);
    EXPECT_FALSE(server.mSignedUpListener);
}

TEST(TGameDBSrvObject, LoadConnectsWithTheStoredAliasAndKeepsCredentialsScrambled)
{
    TempDatabase db;
    TGameDBSrv server;
    server.mDBAlias = db.Path();
    const std::string user = ScrambleCredentialForEnvironment("SYSDBA");
    const std::string scrambledUser = HashKey(user, true);
    const std::string scrambledPassword = HashKey(ScrambleCredentialForEnvironment("secret"), true);

    ASSERT_EQ(server.Load("", scrambledUser, scrambledPassword), 0);
    EXPECT_EQ(server.isConnected(), 1);
    EXPECT_EQ(server.DBConnected, -1);
    EXPECT_TRUE(server.ev);
    // Unscrambled for the connection only.
    EXPECT_EQ(server.db->Username(), "SYSDBA");
    EXPECT_EQ(server.mDBUserName, scrambledUser);
    EXPECT_EQ(server.mDBPassword, scrambledPassword);
    EXPECT_EQ(server.mDBUserName.find("SYSDBA"), std::string::npos);
    EXPECT_EQ(server.mDBPassword.find("secret"), std::string::npos);

    // All empty: reconnect with what is stored; disconnects first.
    ASSERT_EQ(server.DBConnect("", "", "", ""), 0);
    EXPECT_EQ(server.isConnected(), 1);
    EXPECT_EQ(server.mDBAlias, db.Path());

    server.ev.clear();
    server.DBDisconnect();
    EXPECT_FALSE(server.db);
    EXPECT_EQ(server.isConnected(), 0);
}

TEST(TGameDBSrvObject, ForcedWritesAreSwitchedThroughTheServiceManager)
{
    ServerRequest<> req;
    req.server.mDBUserName = HashKey(ScrambleCredentialForEnvironment("SYSDBA"), true);
    auto forcedWrites = [&] {
        IBPP::Database other = req.db.Connect();
        IBPP::Transaction tr = IBPP::TransactionFactory(other);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(other, tr);
        st->Execute("select MON$FORCED_WRITES from MON$DATABASE");
        int32_t value = -1;
        if (st->Fetch())
            st->Get(1, value);
        tr->Commit();
        other->Disconnect();
        return value;
    };
    req.server.EnableForcedWrites(true);
    EXPECT_EQ(forcedWrites(), 1);
    req.server.EnableForcedWrites(false);
    EXPECT_EQ(forcedWrites(), 0);
    EXPECT_EQ(req.server.isConnected(), 1);

    req.server.mDBAlias = TempDatabase::ScratchDir() + "/no-such-database.fdb";
    EXPECT_THROW(req.server.EnableForcedWrites(true), IBPP::Exception);
}

TEST(TGameDBSrvObject, ConnectingToAMissingDatabaseFails)
{
    TGameDBSrv server;
    server.mDBAlias = TempDatabase::ScratchDir() + "/no-such-database.fdb";
    testing::internal::CaptureStdout();
    EXPECT_EQ(server.Load("", "", ""), -1);
    EXPECT_EQ(server.DBConnect("", "", "", ""), -2);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("IBPP:SQLEXCEPTION"), std::string::npos);
    EXPECT_EQ(server.isConnected(), 0);
}

TEST(TGameDBSrvObject, EscapeDoublesEveryApostrophe)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"no quotes", "no quotes"}, {"it's", "it''s"}, {"''", "''''"}, {"'a'b'", "''a''b''"}, {"", ""}};
    for (const Case& c : cases) {
        std::string text = c.in;
        TGameDBSrv::EscapeFirebirdString(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(TGameDBSrvObject, SQLExecuteTurnsErrorsIntoFalseAndKeepsTheTransactionUsable)
{
    ServerRequest<> req;
    EXPECT_FALSE(req.server.SQLExecute("select * from NO_SUCH_TABLE"));
    EXPECT_TRUE(req.server.SQLExecute("insert into LANGUAGES (LANG_ID, LANG_CAPTION) values (?, ?)",
                                      [](IBPP::Statement& st) {
                                          st->Set(1, int32_t(12));
                                          st->Set(2, std::string("Deutsch"));
                                      }));
    req.Commit();
    EXPECT_EQ(req.db.QueryString("select LANG_CAPTION from LANGUAGES where LANG_ID = 12"), "Deutsch");
}

TEST(TGameDBSrvObject, KeptStatementsFollowTheRequestsTransactionAndANewConnection)
{
    ServerRequest<> req;
    TGameDBSrv& server = req.server;
    const std::string sql = "execute procedure INC_DIGITAL_CNT(?,?,?)";
    const IBPP::Statement first = server.Prepared(sql);
    EXPECT_EQ(server.Prepared(sql).intf(), first.intf());

    // Each booking runs in the transaction of its own request.
    ASSERT_EQ(server.IncCounter("T_1", 51, 5), 0);
    req.Commit();
    ASSERT_EQ(server.IncCounter("T_1", 51, 7), 0);
    req.Rollback();
    ASSERT_EQ(server.IncCounter("T_1", 51, 1), 0);
    req.Commit();
    EXPECT_EQ(req.db.QueryInt("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = 'T_1' "
                              "and COUNTER_INDEX = 51"),
              6);

    // A lost connection: the statements of the old one are not used again.
    const int64_t id = server.db->AttachmentId();
    req.db.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {std::to_string(id)});
    EXPECT_THROW(server.IncCounter("T_1", 51, 1), IBPP::SQLException);
    server.CurrentStatement.clear();
    server.CurrentTransaction.clear();
    req.tr.clear();
    ASSERT_EQ(server.DBConnect("", "", "", ""), 0);
    req.Begin();
    EXPECT_NE(server.Prepared(sql).intf(), first.intf());
    ASSERT_EQ(server.IncCounter("T_1", 51, 2), 0);
    req.Commit();
    EXPECT_EQ(req.db.QueryInt("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = 'T_1' "
                              "and COUNTER_INDEX = 51"),
              8);
}

TEST(TGameDBSrvObject, TryTransactionGivesTheFallbackButPassesRollbackOn)
{
    ServerRequest<> req;
    TGameDBSrv& server = req.server;
    const IBPP::Statement before = server.CurrentStatement;

    int ran = server.TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction& tr) {
            EXPECT_EQ(tr, server.CurrentTransaction);
            EXPECT_EQ(st, before);
            return 7;
        },
        -4);
    EXPECT_EQ(ran, 7);

    // A fresh statement is used and closed; the request's one comes back.
    IBPP::Statement used;
    ran = server.TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) {
            used = st;
            st->Execute("select 1 from RDB$DATABASE");
            return 1;
        },
        -4, true);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(used, before);
    EXPECT_EQ(server.CurrentStatement, before);

    const int failed = server.TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("select * from NO_SUCH_TABLE");
            return 1;
        },
        -4);
    EXPECT_EQ(failed, -4);
    EXPECT_EQ(server.TryTransaction([](IBPP::Statement&, IBPP::Transaction&) -> int { throw 5; }, -9),
              -9);

    EXPECT_THROW(server.TryTransaction(
                     [](IBPP::Statement&, IBPP::Transaction&) -> int {
                         throw RollbackTransaction("undo");
                     },
                     -4),
                 RollbackTransaction);

    // The transaction is still usable after the swallowed error.
    EXPECT_EQ(req.QueryInt("select count(*) from LANGUAGES"), 1);
}

struct Recorder {
    void* lastResult = nullptr;
    int64_t lastSize = 0;
    void* lastUser = nullptr;
    void OnCommit(void* result, int64_t size, void* user)
    {
        lastResult = result;
        lastSize = size;
        lastUser = user;
    }
};

TEST(TGameDBSrvObject, MemberCallbackCallsItsMemberWithTheUserPointer)
{
    Recorder recorder;
    int user = 0;
    int result = 0;
    TDBMemberCallback<Recorder> callback(&recorder, &Recorder::OnCommit, &user);
    TDBCallBack& base = callback;
    base.execute(&result, 42);
    EXPECT_EQ(recorder.lastResult, &result);
    EXPECT_EQ(recorder.lastSize, 42);
    EXPECT_EQ(recorder.lastUser, &user);

    TDBMemberCallback<Recorder> empty(nullptr, &Recorder::OnCommit, nullptr);
    empty.execute(&result, 1);  // nothing to call, nothing happens
}

} // namespace
