// IBPP-shaped C++ client layer over the Firebird C API (fbclient).
//
// Handles (Database, Transaction, Statement, Events, Service) are shared,
// reference-counted pointers to interfaces: copy them freely, test them with
// `if (h)` or `h == nullptr`, reach the object with `->`, drop it with clear().
// Columns and parameters are numbered from 1.
//
//   IBPP::Database db = IBPP::DatabaseFactory("", "/path/station.fdb", "", "");
//   db->Connect();
//   IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amWrite,
//                                                   IBPP::ilConcurrency, IBPP::lrNoWait);
//   tr->Start();
//   IBPP::Statement st = IBPP::StatementFactory(db, tr);
//   st->Prepare("SELECT VAL FROM CONFIGURATION WHERE NAME = ?");
//   st->Set(1, std::string("KEY"));
//   st->Execute();
//   std::string val;
//   while (st->Fetch()) { bool isNull = st->Get(1, val); ... }
//   tr->Commit();
//
// Errors are thrown as IBPP::SQLException (engine errors, with SqlCode and
// EngineCode) or IBPP::LogicException / IBPP::WrongType (misuse of the layer);
// all derive from IBPP::Exception, itself a std::exception.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace IBPP {

// Version of the interface this layer provides (2.5.3.1).
constexpr uint32_t Version = 0x02050301;
// True when the layer provides the interface version asked for.
bool CheckVersion(uint32_t appVersion);

// ---------------------------------------------------------------- exceptions

class Exception : public std::exception {
public:
    ~Exception() noexcept override = default;
    // Where the error was raised ("Statement::Execute", ...).
    virtual const char* Origin() const noexcept = 0;
    // The full text: origin and message.
    virtual const char* ErrorMessage() const noexcept = 0;
    const char* what() const noexcept override { return ErrorMessage(); }
};

// A fault in the use of the layer, not reported by the engine.
class LogicException : public Exception {
public:
    LogicException(const std::string& origin, const std::string& message);
    const char* Origin() const noexcept override { return mOrigin.c_str(); }
    const char* ErrorMessage() const noexcept override { return mText.c_str(); }
private:
    std::string mOrigin;
    std::string mText;
};

// A value asked for or given in a type the column or parameter cannot take.
class WrongType : public LogicException {
public:
    WrongType(const std::string& origin, const std::string& message)
        : LogicException(origin, message) {}
};

// An error reported by the Firebird engine.
class SQLException : public Exception {
public:
    SQLException(const std::string& origin, const std::string& message,
                 int sqlCode, int engineCode);
    const char* Origin() const noexcept override { return mOrigin.c_str(); }
    const char* ErrorMessage() const noexcept override { return mText.c_str(); }
    // The SQLCODE: -913 deadlock / update conflict, -901 lost connection.
    int SqlCode() const noexcept { return mSqlCode; }
    // The engine's first error code (isc_... / gds code).
    int EngineCode() const noexcept { return mEngineCode; }
private:
    std::string mOrigin;
    std::string mText;
    int mSqlCode;
    int mEngineCode;
};

// SQL codes the callers act on.
constexpr int sqlDeadlock = -913;
constexpr int sqlLostConnection = -901;
// True for the engine codes that mean the attachment is gone (the server
// shut it down or the network dropped it); such errors report SqlCode -901.
bool IsConnectionLostCode(int engineCode);

// ---------------------------------------------------------------- enums

enum TAM { amWrite, amRead };                         // access mode
enum TIL { ilConcurrency, ilReadDirty, ilReadCommitted, ilConsistency }; // isolation
enum TLR { lrWait, lrNoWait };                        // lock resolution
enum TFF { tfIgnoreLimbo = 0x1, tfAutoCommit = 0x2, tfNoAutoUndo = 0x4 };

enum STT { stUnknown, stUnsupported, stSelect, stInsert, stUpdate, stDelete,
           stDDL, stExecProcedure, stSelectUpdate, stSetGenerator, stSavePoint };

enum SDT { sdArray, sdBlob, sdDate, sdTime, sdTimestamp, sdString,
           sdSmallint, sdInteger, sdLargeint, sdFloat, sdDouble, sdBoolean };

// ---------------------------------------------------------------- date & time

class Date {
public:
    Date() = default;                         // 1900-01-01
    Date(int year, int month, int day) { SetDate(year, month, day); }
    void SetDate(int year, int month, int day);
    void GetDate(int& year, int& month, int& day) const;
    int Year() const { return mYear; }
    int Month() const { return mMonth; }
    int Day() const { return mDay; }
    void Today();                             // local date
    bool operator==(const Date& o) const;
    bool operator!=(const Date& o) const { return !(*this == o); }
protected:
    int mYear = 1900, mMonth = 1, mDay = 1;
};

class Time {
public:
    Time() = default;                         // 00:00:00.0000
    Time(int hours, int minutes, int seconds, int tenthousandths = 0) {
        SetTime(hours, minutes, seconds, tenthousandths);
    }
    void SetTime(int hours, int minutes, int seconds, int tenthousandths = 0);
    void GetTime(int& hours, int& minutes, int& seconds) const;
    void GetTime(int& hours, int& minutes, int& seconds, int& tenthousandths) const;
    int Hours() const { return mHours; }
    int Minutes() const { return mMinutes; }
    int Seconds() const { return mSeconds; }
    int SubSeconds() const { return mTenthousandths; }
    void Now();                               // local time of day
    bool operator==(const Time& o) const;
    bool operator!=(const Time& o) const { return !(*this == o); }
protected:
    int mHours = 0, mMinutes = 0, mSeconds = 0, mTenthousandths = 0;
};

class Timestamp : public Date, public Time {
public:
    Timestamp() = default;
    Timestamp(int year, int month, int day, int hours = 0, int minutes = 0,
              int seconds = 0, int tenthousandths = 0)
        : Date(year, month, day), Time(hours, minutes, seconds, tenthousandths) {}
    void Now();                               // local date and time
    // Seconds since 1970-01-01 00:00:00, the fields taken as local time.
    int64_t ToTimeT() const;
    void FromTimeT(int64_t t);
    // "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;
    bool operator==(const Timestamp& o) const;
    bool operator!=(const Timestamp& o) const { return !(*this == o); }
};

// ---------------------------------------------------------------- handles

// A shared handle; empty when default-constructed or cleared.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(std::shared_ptr<T> p) : mPtr(std::move(p)) {}
    T* operator->() const {
        if (!mPtr) throw LogicException("Ptr::operator->", "Null handle used");
        return mPtr.get();
    }
    T* intf() const { return mPtr.get(); }
    void clear() { mPtr.reset(); }
    explicit operator bool() const { return static_cast<bool>(mPtr); }
    bool operator==(std::nullptr_t) const { return !mPtr; }
    bool operator!=(std::nullptr_t) const { return static_cast<bool>(mPtr); }
    bool operator==(const Ptr& o) const { return mPtr == o.mPtr; }
    bool operator!=(const Ptr& o) const { return mPtr != o.mPtr; }
    const std::shared_ptr<T>& shared() const { return mPtr; }
private:
    std::shared_ptr<T> mPtr;
};

class IDatabase;
class ITransaction;
class IStatement;
class IEvents;
class IService;
using Database = Ptr<IDatabase>;
using Transaction = Ptr<ITransaction>;
using Statement = Ptr<IStatement>;
using Events = Ptr<IEvents>;
using Service = Ptr<IService>;

// ---------------------------------------------------------------- interfaces

class IDatabase {
public:
    virtual ~IDatabase() = default;
    // Creates the file and stays connected; forcedWrites false makes it write
    // asynchronously (quick to build; switch back with Service::SetSyncWrite).
    virtual void Create(int dialect = 3, bool forcedWrites = true) = 0;
    virtual void Connect() = 0;
    virtual bool Connected() const = 0;
    virtual void Disconnect() = 0;
    virtual void Drop() = 0;                   // deletes the database (connected)
    virtual const std::string& ServerName() const = 0;
    virtual const std::string& DatabaseName() const = 0;
    virtual const std::string& Username() const = 0;
    virtual const std::string& RoleName() const = 0;
    virtual const std::string& CharSet() const = 0;
    // Engine attachment id (CURRENT_CONNECTION); 0 when not connected.
    virtual int64_t AttachmentId() = 0;
    // The file is written through at once (forced writes); false when not connected.
    virtual bool ForcedWrites() = 0;
    // The native handle (isc_db_handle*), for the layer's own objects.
    virtual void* GetHandlePtr() = 0;
};

class ITransaction {
public:
    virtual ~ITransaction() = default;
    virtual void Start() = 0;
    virtual bool Started() const = 0;
    virtual void Commit() = 0;
    virtual void CommitRetain() = 0;
    virtual void Rollback() = 0;
    virtual void RollbackRetain() = 0;
    // New with every Start, in the whole process (a retaining commit or
    // rollback keeps it): tells one transaction from the next.
    virtual uint64_t Serial() const = 0;
    virtual Database DatabasePtr() const = 0;
    virtual void* GetHandlePtr() = 0;          // isc_tr_handle*
};

class IStatement {
public:
    virtual ~IStatement() = default;
    // The same text again in the transaction that prepared it is not sent to
    // the engine a second time: the cursor is closed and every parameter set
    // back to NULL, as a fresh prepare leaves them. A later transaction
    // prepares again, so it sees what other attachments changed in the
    // schema meanwhile (a new trigger, an altered procedure).
    virtual void Prepare(const std::string& sql) = 0;
    virtual void Execute() = 0;                            // the prepared SQL
    virtual void Execute(const std::string& sql) = 0;      // prepare and execute
    virtual bool Fetch() = 0;                              // false after the last row
    virtual void Close() = 0;                              // forget the prepared SQL
    virtual const std::string& Sql() const = 0;
    virtual STT Type() const = 0;
    virtual int AffectedRows() = 0;                        // of the last Execute

    virtual int Parameters() const = 0;
    virtual void SetNull(int param) = 0;
    virtual void Set(int param, bool value) = 0;
    virtual void Set(int param, int16_t value) = 0;
    virtual void Set(int param, int32_t value) = 0;
    virtual void Set(int param, int64_t value) = 0;
    virtual void Set(int param, long long value) = 0;
    virtual void Set(int param, float value) = 0;
    virtual void Set(int param, double value) = 0;
    virtual void Set(int param, const std::string& value) = 0;
    virtual void Set(int param, const char* value) = 0;
    virtual void Set(int param, const Timestamp& value) = 0;
    virtual void Set(int param, const Date& value) = 0;
    virtual void Set(int param, const Time& value) = 0;

    virtual int Columns() const = 0;
    virtual const char* ColumnName(int col) const = 0;     // field name (or alias when none)
    virtual const char* ColumnAlias(int col) const = 0;
    virtual const char* ColumnTable(int col) const = 0;
    virtual SDT ColumnType(int col) const = 0;
    virtual int ColumnScale(int col) const = 0;            // 0 or negative decimals
    virtual int ColumnNum(const std::string& name) const = 0; // by alias or name, case-blind
    virtual bool IsNull(int col) const = 0;
    // Each Get stores the value and returns true when the column is NULL
    // (the value is then left unchanged).
    virtual bool Get(int col, bool& value) = 0;
    virtual bool Get(int col, int16_t& value) = 0;
    virtual bool Get(int col, int32_t& value) = 0;
    virtual bool Get(int col, int64_t& value) = 0;
    virtual bool Get(int col, long long& value) = 0;
    virtual bool Get(int col, float& value) = 0;
    virtual bool Get(int col, double& value) = 0;
    virtual bool Get(int col, std::string& value) = 0;     // any column as text, text blobs too
    virtual bool Get(int col, Timestamp& value) = 0;
    virtual bool Get(int col, Date& value) = 0;
    virtual bool Get(int col, Time& value) = 0;

    // By column name.
    bool IsNull(const std::string& name) const { return IsNull(ColumnNum(name)); }
    template <class V>
    bool Get(const std::string& name, V& value) { return Get(ColumnNum(name), value); }

    virtual Database DatabasePtr() const = 0;
    virtual Transaction TransactionPtr() const = 0;
    // Another transaction of the same attachment for the statement (an open
    // cursor is closed); the next Prepare binds it.
    virtual void SetTransaction(Transaction tr) = 0;
};

// Receives fired events. Called on the thread that calls Events::Dispatch.
class EventInterface {
public:
    virtual void ibppEventHandler(Events events, const std::string& name, int count) = 0;
    virtual ~EventInterface() = default;
};

class IEvents {
public:
    virtual ~IEvents() = default;
    virtual void Add(const std::string& name, EventInterface* handler) = 0;
    virtual void Drop(const std::string& name) = 0;
    virtual void List(std::vector<std::string>& names) = 0;
    virtual void Clear() = 0;
    // Calls the handlers of the events that fired since the last call.
    virtual void Dispatch() = 0;
    // Every event has had the engine's first answer dispatched: that answer
    // gives the count to start from, so only what is posted after it fires.
    virtual bool Armed() const = 0;
    virtual Database DatabasePtr() const = 0;
};

class IService {
public:
    virtual ~IService() = default;
    virtual void Connect() = 0;
    virtual bool Connected() const = 0;
    virtual void Disconnect() = 0;
    // Forced (synchronous) writes on or off for a database file or alias.
    virtual void SetSyncWrite(const std::string& dbfile, bool sync) = 0;
};

// ---------------------------------------------------------------- factories

// server empty: the embedded engine opens `database` directly (no password
// needed); otherwise "server:database" through the network. The password is
// used by the first Connect or Create and then wiped: connect again with a
// new Database object.
Database DatabaseFactory(const std::string& server, const std::string& database,
                         const std::string& user, const std::string& password,
                         const std::string& role = "", const std::string& charset = "UTF8",
                         const std::string& createParams = "");
Transaction TransactionFactory(Database db, TAM am = amWrite, TIL il = ilConcurrency,
                               TLR lr = lrWait, int flags = 0);
Statement StatementFactory(Database db, Transaction tr, const std::string& sql = "");
Events EventsFactory(Database db);
Service ServiceFactory(const std::string& server, const std::string& user,
                       const std::string& password);

// The text of the last SQL statement prepared or executed in this process
// (one text for all threads; quoted in error messages).
std::string LastSql();

}  // namespace IBPP
