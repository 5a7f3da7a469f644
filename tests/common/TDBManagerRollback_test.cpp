// A request that throws RollbackTransaction outside a pool leaves no
// transaction behind for the next request to inherit.
#include <gtest/gtest.h>

#include "RollbackTransaction.h"
#include "TDBManager.h"
#include "support/TempDatabase.h"

namespace {

using Stmt = IBPP::Statement;
using Tran = IBPP::Transaction;

TEST(TDBManagerRollback, NextRequestAfterARollbackGetsAFreshTransaction)
{
    TempDatabase tdb;
    tdb.Exec("CREATE TABLE T_WORK (ID INTEGER)");
    TDBManager mgr;
    mgr.DatabaseName = tdb.Path();
    mgr.ConnectionTimeout = 20000;
    ASSERT_EQ(mgr.Load(nullptr), 0);

    EXPECT_FALSE(mgr.ExecuteSync(
        [](TGameDBSrv*, Stmt& st, Tran&) {
            st->Execute("INSERT INTO T_WORK (ID) VALUES (1)");
            throw RollbackTransaction("undo");
        },
        0, false, true, false));

    bool open = true;
    EXPECT_TRUE(mgr.ExecuteSync(
        [&](TGameDBSrv* srv, Stmt&, Tran&) { open = static_cast<bool>(srv->CurrentTransaction); }, 0, false,
        false, false));
    EXPECT_FALSE(open);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM T_WORK"), 0);
    mgr.Close();
}

} // namespace
