#pragma once
// A server object connected to a fresh embedded database, with a request's
// transaction and statement in place the way the database manager sets them
// before it calls a request function.
//
//   ServerRequest<> req;                  // station schema
//   req.server.IncCounter("T_1", 51, 5);
//   req.Commit();                         // and a new transaction begins
//   req.db.QueryInt("SELECT ...");        // read through an attachment of its own
#include <stdexcept>
#include <string>

#include "TGameDBSrv.h"
#include "support/TempDatabase.h"

template <class Server = TGameDBSrv>
class ServerRequest {
public:
    explicit ServerRequest(const std::string& schema = "station") : db(schema)
    {
        server.mDBAlias = db.Path();
        if (server.Load("", "", "") != 0)
            throw std::runtime_error("cannot connect to " + db.Path());
        Begin();
    }

    ~ServerRequest()
    {
        server.CurrentStatement.clear();
        server.CurrentTransaction.clear();
        if (tr && tr->Started())
            tr->Rollback();
        tr.clear();
        server.ev.clear();
        server.DBDisconnect();
    }

    ServerRequest(const ServerRequest&) = delete;
    ServerRequest& operator=(const ServerRequest&) = delete;

    // A new transaction (write access, concurrency, no wait: the station's
    // default) with a fresh statement on it.
    void Begin()
    {
        tr = IBPP::TransactionFactory(server.db, IBPP::amWrite, IBPP::ilConcurrency,
                                      IBPP::lrNoWait);
        tr->Start();
        server.CurrentTransaction = tr;
        server.CurrentStatement = IBPP::StatementFactory(server.db, tr);
    }

    void Commit()
    {
        server.CurrentStatement.clear();
        tr->Commit();
        Begin();
    }

    void Rollback()
    {
        server.CurrentStatement.clear();
        tr->Rollback();
        Begin();
    }

    // First column of the first row, read inside the open transaction.
    int64_t QueryInt(const std::string& sql)
    {
        IBPP::Statement st = IBPP::StatementFactory(server.db, tr);
        st->Execute(sql);
        int64_t value = 0;
        if (st->Fetch())
            st->Get(1, value);
        return value;
    }

    std::string QueryString(const std::string& sql)
    {
        IBPP::Statement st = IBPP::StatementFactory(server.db, tr);
        st->Execute(sql);
        std::string value;
        if (st->Fetch())
            st->Get(1, value);
        return value;
    }

    TempDatabase db;
    Server server;
    IBPP::Transaction tr;
};
