/*
 * Creates the implementation objects and hands them out wrapped in the interface handles that
 * callers work with. Nothing here connects to a server; only StatementFactory may go further, by
 * preparing SQL.
 */
#include "ibpp/DatabaseImpl.h"
#include "ibpp/EventsImpl.h"
#include "ibpp/ServiceImpl.h"
#include "ibpp/StatementImpl.h"
#include "ibpp/TransactionImpl.h"

namespace IBPP {

// Only an exactly equal version passes; a newer or older one is refused alike.
bool CheckVersion(uint32_t appVersion) { return appVersion == Version; }

Database DatabaseFactory(const std::string& server, const std::string& database, const std::string& user,
                         const std::string& password, const std::string& role, const std::string& charset,
                         const std::string& createParams) {
    if (database.empty()) throw LogicException("DatabaseFactory", "No database name given.");
    return Database(std::make_shared<DatabaseImpl>(server, database, user, password, role, charset, createParams));
}

Transaction TransactionFactory(Database db, TAM am, TIL il, TLR lr, int flags) {
    return Transaction(std::make_shared<TransactionImpl>(std::move(db), am, il, lr, flags));
}

Statement StatementFactory(Database db, Transaction tr, const std::string& sql) {
    auto st = std::make_shared<StatementImpl>(std::move(db), std::move(tr));
    // Empty SQL gives an unprepared statement. Otherwise Prepare runs at once, so its exceptions
    // leave the factory and the new statement is destroyed.
    if (!sql.empty()) st->Prepare(sql);
    return Statement(st);
}

Events EventsFactory(Database db) {
    return Events(std::make_shared<EventsImpl>(std::move(db)));
}

Service ServiceFactory(const std::string& server, const std::string& user, const std::string& password) {
    return Service(std::make_shared<ServiceImpl>(server, user, password));
}

}  // namespace IBPP
