// The server object itself: construction, the connection, forced writes and
// the helpers every SQL method uses. The SQL of the table families lives in
// the TGameDBSrv_<Area>.cpp units.
#include "TGameDBSrv.h"

#include <vector>

#include <algorithm>
#include <cstdio>

#include "THash.h"

const std::string DBEvent_NewCmd = "NEW_CMD";
const std::string TGameDBSrv::DEFAULT_DB_ALIAS_NAME = "ROULETTE_DATA.GDB";

namespace {

// Plain credentials live only as long as one connection attempt; wipe them
// before the memory goes back to the allocator.
struct PlainCredentials {
    std::string user;
    std::string password;

    PlainCredentials(const std::string& scrambledUser, const std::string& scrambledPassword)
    {
        password = HashKey(scrambledPassword, false);
        user = HashKey(scrambledUser, false);
    }
    ~PlainCredentials()
    {
        std::fill(user.begin(), user.end(), '\0');
        std::fill(password.begin(), password.end(), '\0');
    }
    PlainCredentials(const PlainCredentials&) = delete;
    PlainCredentials& operator=(const PlainCredentials&) = delete;
};

} // namespace

TGameDBSrv::TGameDBSrv() : mDBAlias(DEFAULT_DB_ALIAS_NAME) {}

// Does not disconnect: the database manager does that before it deletes us.
TGameDBSrv::~TGameDBSrv() = default;

int TGameDBSrv::Load(const std::string& server, const std::string& scrambledUser,
                     const std::string& scrambledPassword)
{
    DBConnectTries = 0;
    DBConnected = -1;
    if (!IBPP::CheckVersion(0x02050301)) {
        printf("\nIBPP Invalid version. Required %d\n", 33882881);
        return -1;
    }
    mDBSrvIp = server;
    mDBUserName = scrambledUser;
    mDBPassword = scrambledPassword;
    try {
        return DBConnect("", "", "", "") == 0 ? 0 : -1;
    } catch (const IBPP::Exception& e) {
        printf("DBConnect IBPP:EXCEPTION %s\n", e.ErrorMessage());
    } catch (...) {
        printf("DBConnect unknown Error!\n");
    }
    return -1;
}

int TGameDBSrv::DBConnect(const std::string& server, const std::string& alias,
                          const std::string& scrambledUser, const std::string& scrambledPassword)
{
    try {
        // Statements prepared on another connection cannot run on the new one.
        ForgetPreparedStatements();
        if (db && db->Connected())
            DBDisconnect();
        if (!server.empty())
            mDBSrvIp = server;
        if (!alias.empty())
            mDBAlias = alias;
        if (!scrambledUser.empty())
            mDBUserName = scrambledUser;
        if (!scrambledPassword.empty())
            mDBPassword = scrambledPassword;

        {
            PlainCredentials plain(mDBUserName, mDBPassword);
            db = IBPP::DatabaseFactory(mDBSrvIp, mDBAlias, plain.user, plain.password, "",
                                       "UTF8", "");
        }
        // Events belong to a connection: carry the registered names over to the
        // new one, or commands queued after a reconnect would never be seen.
        std::vector<std::string> registeredEvents;
        if (ev)
            ev->List(registeredEvents);
        db->Connect();
        ev = IBPP::EventsFactory(db);
        for (const std::string& name : registeredEvents)
            ev->Add(name, this);
        ++ConnectionCount;
        return 0;
    } catch (const IBPP::SQLException& e) {
        printf("IBPP:SQLEXCEPTION %s\n", e.ErrorMessage());
        return -2;
    } catch (const IBPP::Exception& e) {
        printf("%s\n", e.ErrorMessage());
        printf("Not an engine error\n");
        return -3;
    } catch (...) {
        printf("Unknown exception while connecting to %s\n", mDBSrvIp.c_str());
        return -4;
    }
}

void TGameDBSrv::DBDisconnect()
{
    ForgetPreparedStatements();
    DropParamSnapshot();
    // A connection with a transaction open cannot be closed.
    if (ReadTransaction) {
        try {
            if (ReadTransaction->Started())
                ReadTransaction->Commit();
        } catch (...) {
        }
        ReadTransaction.clear();
    }
    if (db) {
        try {
            db->Disconnect();
        } catch (const IBPP::SQLException&) {
            // The connection is gone either way.
        }
    }
    db.clear();
}

int TGameDBSrv::isConnected() const
{
    return (db && db->Connected()) ? 1 : 0;
}

void TGameDBSrv::EnableForcedWrites(bool enable)
{
    // Each start asks for the mode the file mostly has already: the service's
    // own attach and header write are spared then.
    if (db && db->Connected() && db->ForcedWrites() == enable)
        return;
    IBPP::Service service;
    {
        PlainCredentials plain(mDBUserName, mDBPassword);
        service = IBPP::ServiceFactory(mDBSrvIp, plain.user, plain.password);
    }
    service->Connect();
    service->SetSyncWrite(mDBAlias, enable);
    service->Disconnect();
}

bool TGameDBSrv::MustRetryRequest(const IBPP::SQLException& error)
{
    return error.SqlCode() == IBPP::sqlDeadlock || error.SqlCode() == IBPP::sqlLostConnection ||
           IBPP::IsConnectionLostCode(error.EngineCode());
}

namespace {

// Runs work; false on any error but those that must retry the request.
bool ExecuteOrFalse(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const IBPP::SQLException& error) {
        if (TGameDBSrv::MustRetryRequest(error))
            throw;
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace

bool TGameDBSrv::SQLExecute(const std::string& sql)
{
    return ExecuteOrFalse([&] { CurrentStatement->Execute(sql); });
}

bool TGameDBSrv::SQLExecute(const std::string& sql,
                            const std::function<void(IBPP::Statement&)>& bind)
{
    return ExecuteOrFalse([&] {
        CurrentStatement->Prepare(sql);
        if (bind)
            bind(CurrentStatement);
        CurrentStatement->Execute();
    });
}

bool TGameDBSrv::SQLExecutePrepared(const std::string& sql,
                                    const std::function<void(IBPP::Statement&)>& bind)
{
    return ExecuteOrFalse([&] {
        IBPP::Statement st = Prepared(sql);
        if (bind)
            bind(st);
        st->Execute();
    });
}

IBPP::Statement TGameDBSrv::Prepared(const std::string& sql)
{
    // Program-made texts are few; past this many something builds texts
    // with values in them, and those are not worth keeping.
    constexpr size_t kMaxKept = 64;
    auto kept = mPrepared.find(sql);
    if (kept == mPrepared.end() || kept->second->DatabasePtr().intf() != db.intf()) {
        IBPP::Statement fresh = IBPP::StatementFactory(db, CurrentTransaction);
        fresh->Prepare(sql);
        if (kept != mPrepared.end())
            kept->second = fresh;
        else if (mPrepared.size() < kMaxKept)
            mPrepared.emplace(sql, fresh);
        return fresh;
    }
    IBPP::Statement& st = kept->second;
    st->SetTransaction(CurrentTransaction);
    // Cheap for a statement prepared in this transaction; prepares again one
    // of an earlier transaction or one that a disconnect let go of.
    st->Prepare(sql);
    return st;
}

void TGameDBSrv::ForgetPreparedStatements()
{
    mPrepared.clear();
}

void TGameDBSrv::EscapeFirebirdString(std::string& text)
{
    size_t pos = text.find('\'');
    while (pos != std::string::npos) {
        text.replace(pos, 1, "''");
        pos = text.find('\'', pos + 2);
    }
}
