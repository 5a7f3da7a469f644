// TryTransaction on a fresh statement gives the request's statement back even
// when the work fails.
#include <gtest/gtest.h>

#include "support/ServerRequest.h"

namespace {

TEST(TGameDBSrvTryTransaction, FailedWorkOnAFreshStatementRestoresTheRequestStatement)
{
    ServerRequest<> req;
    TGameDBSrv& server = req.server;
    const IBPP::Statement before = server.CurrentStatement;

    const int failed = server.TryTransaction(
        [](IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("select * from NO_SUCH_TABLE");
            return 1;
        },
        -4, true);
    EXPECT_EQ(failed, -4);
    EXPECT_EQ(server.CurrentStatement, before);

    EXPECT_THROW(server.TryTransaction(
                     [](IBPP::Statement&, IBPP::Transaction&) -> int {
                         throw RollbackTransaction("undo");
                     },
                     -4, true),
                 RollbackTransaction);
    EXPECT_EQ(server.CurrentStatement, before);
}

} // namespace
