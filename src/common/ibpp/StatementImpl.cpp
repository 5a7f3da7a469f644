/*
 * Runs SQL through the Firebird client and moves values between C++ types and the XSQLDA buffers
 * that the engine reads and fills. Prepare gets a statement handle and describes columns into mOut
 * and parameters into mIn; the Set overloads fill mIn, Execute sends it, Fetch brings a row into
 * mOut, and the Get overloads convert it. The flags mCursorOpen, mRowAvailable and
 * mPendingProcedureRow carry the result state between those calls. Preparing, executing and blob
 * access need a started transaction.
 */
#include "ibpp/StatementImpl.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <strings.h>

#include "ibpp/IscStatus.h"

namespace IBPP {

namespace {

// Guards gLastSql, which all statements share; LastSql returns a copy made under this lock.
std::mutex gLastSqlMutex;
std::string gLastSql;

void RecordLastSql(const std::string& sql) {
    std::lock_guard<std::mutex> lock(gLastSqlMutex);
    gLastSql = sql;
}

// The exponent must stay at 18 or below, since 10 to the 19th does not fit int64_t. Zero or less
// gives 1.
int64_t PowerOfTen(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

std::string TrimRight(std::string s) {
    size_t end = s.find_last_not_of(' ');
    // Text of spaces only has no last other character and becomes empty.
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

std::string TrimBoth(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Writes an integer with its decimal scale as exact text, without going through floating point.
// Value -5 with scale -2 gives div 100, quotient 0 and remainder 5, padded to "05", hence "-0.05".
// The sign is added separately because a quotient of 0 would lose it.
std::string FormatScaled(int64_t value, int scale) {
    if (scale >= 0) return std::to_string(value * PowerOfTen(scale));
    int decimals = -scale;
    int64_t div = PowerOfTen(decimals);
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, which has no positive
    // counterpart.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string frac = std::to_string(magnitude % static_cast<uint64_t>(div));
    frac.insert(0, decimals - frac.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / static_cast<uint64_t>(div)) + "." + frac;
}

// struct tm counts years from 1900 and months from 0, hence the offsets here and their reverse in
// EncodeDate.
void DecodeDate(ISC_DATE date, int& y, int& m, int& d) {
    std::tm tm{};
    isc_decode_sql_date(&date, &tm);
    y = tm.tm_year + 1900;
    m = tm.tm_mon + 1;
    d = tm.tm_mday;
}

// A time is a count of 1/10000 seconds since midnight. 495305000 gives hour 13, then 825 minutes %
// 60 = 45, 49530 seconds % 60 = 30 and a rest of 5000, so 13:45:30.5.
void DecodeTime(ISC_TIME time, int& h, int& mi, int& s, int& frac) {
    h = static_cast<int>(time / (3600 * ISC_TIME_SECONDS_PRECISION));
    mi = static_cast<int>(time / (60 * ISC_TIME_SECONDS_PRECISION) % 60);
    s = static_cast<int>(time / ISC_TIME_SECONDS_PRECISION % 60);
    frac = static_cast<int>(time % ISC_TIME_SECONDS_PRECISION);
}

ISC_DATE EncodeDate(const Date& d) {
    std::tm tm{};
    tm.tm_year = d.Year() - 1900;
    tm.tm_mon = d.Month() - 1;
    tm.tm_mday = d.Day();
    ISC_DATE out;
    isc_encode_sql_date(&tm, &out);
    return out;
}

// Reverse of DecodeTime. The largest value, 23:59:59.9999, gives 863999999, which fits an int.
ISC_TIME EncodeTime(const Time& t) {
    return static_cast<ISC_TIME>(((t.Hours() * 60 + t.Minutes()) * 60 + t.Seconds()) *
                                     ISC_TIME_SECONDS_PRECISION +
                                 t.SubSeconds());
}

}  // namespace

std::string LastSql() {
    std::lock_guard<std::mutex> lock(gLastSqlMutex);
    return gLastSql;
}

StatementImpl::StatementImpl(Database db, Transaction tr)
    : mDatabase(std::move(db)), mTransaction(std::move(tr)) {
    if (!mDatabase) throw LogicException("StatementFactory", "No database given.");
}

StatementImpl::~StatementImpl() { FreeHandle(); }

// Drops the engine's statement and leaves the list of attachment users, which Prepare joined when
// it allocated the handle. The status is ignored, so this does not throw over an engine error and
// can run in the destructor. Without a handle only the flags are reset.
void StatementImpl::FreeHandle() {
    if (mHandle != 0) {
        IscStatus status;
        isc_dsql_free_statement(status.Self(), &mHandle, DSQL_drop);
        mHandle = 0;
        Db()->Unregister(this);
    }
    mCursorOpen = false;
    mRowAvailable = false;
    mPendingProcedureRow = false;
}

// Afterwards the object still exists but counts as unprepared: calls that need a statement throw
// until Prepare succeeds again.
void StatementImpl::DetachFromDatabase() {
    FreeHandle();
    mIn.reset();
    mOut.reset();
    mType = stUnknown;
}

// Fetches the handle anew for each use, so a transaction that has ended since the last call is
// noticed here. The origin names the public method in the error text.
isc_tr_handle* StatementImpl::TrHandle(const char* origin) const {
    if (!mTransaction) throw LogicException(origin, "No transaction attached to the statement.");
    if (!mTransaction->Started()) throw LogicException(origin, "Transaction is not started.");
    return static_cast<isc_tr_handle*>(mTransaction->GetHandlePtr());
}

// Both tests are needed: after a failed Prepare the handle may exist while mOut is empty.
void StatementImpl::RequirePrepared(const char* origin) const {
    if (mHandle == 0 || !mOut) throw LogicException(origin, "No statement has been prepared.");
}

// Allocates a zeroed descriptor with room for count variables, at least one. The engine reads that
// capacity from sqln and reports the number it needs in sqld.
StatementImpl::SqlDaPtr StatementImpl::NewSqlDa(int count) {
    if (count < 1) count = 1;
    XSQLDA* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count)));
    if (!da) throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(count);
    return SqlDaPtr(da);
}

// Repeats with a larger descriptor when the first was too small. With room for 1 and 5 parameters,
// the first pass sets sqld to 5, a descriptor for 5 replaces it and the second pass fills it.
void StatementImpl::Describe(SqlDaPtr& da, bool input) {
    for (;;) {
        IscStatus status;
        if (input) isc_dsql_describe_bind(status.Self(), &mHandle, SQL_DIALECT_V6, da.get());
        else isc_dsql_describe(status.Self(), &mHandle, SQL_DIALECT_V6, da.get());
        status.ThrowIfError("Statement::Prepare", mSql);
        if (da->sqld <= da->sqln) return;
        da = NewSqlDa(da->sqld);
    }
}

// Order matters: the old cursor is closed first, then the handle is obtained, the SQL prepared,
// its type asked for, and last the output and input descriptors are set up. An error on the way
// throws SQLException with the SQL in its text.
void StatementImpl::Prepare(const std::string& sql) {
    if (!mDatabase->Connected()) throw LogicException("Statement::Prepare", "Database is not connected.");
    isc_tr_handle* tr = TrHandle("Statement::Prepare");
    CloseCursor();
    // The same SQL within the same transaction run, told by Serial, keeps its prepared form. Only
    // the parameters go back to NULL, so values of the last use are not sent again by accident.
    if (mHandle != 0 && mOut && mIn && sql == mSql && mPreparedIn == mTransaction->Serial()) {
        RecordLastSql(sql);
        ClearInput();
        return;
    }
    mSql = sql;
    RecordLastSql(sql);
    mType = stUnknown;
    // Dropped before the engine is asked, so that a failure below leaves the statement unprepared
    // instead of paired with old descriptors.
    mIn.reset();
    mOut.reset();
    // An existing handle is used again for new SQL; registration happens once per handle, matching
    // the Unregister in FreeHandle.
    if (mHandle == 0) {
        IscStatus status;
        isc_dsql_allocate_statement(status.Self(), DbHandle(), &mHandle);
        status.ThrowIfError("Statement::Prepare", sql);
        Db()->Register(this);
    }
    SqlDaPtr out = NewSqlDa(1);
    IscStatus status;
    isc_dsql_prepare(status.Self(), tr, &mHandle, 0, sql.c_str(), SQL_DIALECT_V6, out.get());
    status.ThrowIfError("Statement::Prepare", sql);
    mPreparedIn = mTransaction->Serial();

    const ISC_SCHAR items[] = {isc_info_sql_stmt_type};
    ISC_SCHAR info[16];
    isc_dsql_sql_info(status.Self(), &mHandle, sizeof items, items, sizeof info, info);
    status.ThrowIfError("Statement::Prepare", sql);
    // The reply holds the item byte, a two-byte length and then the value, which therefore starts
    // at offset 3.
    if (info[0] == isc_info_sql_stmt_type) {
        short len = static_cast<short>(isc_vax_integer(info + 1, 2));
        switch (isc_vax_integer(info + 3, len)) {
        case isc_info_sql_stmt_select: mType = stSelect; break;
        case isc_info_sql_stmt_select_for_upd: mType = stSelectUpdate; break;
        case isc_info_sql_stmt_insert: mType = stInsert; break;
        case isc_info_sql_stmt_update: mType = stUpdate; break;
        case isc_info_sql_stmt_delete: mType = stDelete; break;
        case isc_info_sql_stmt_ddl: mType = stDDL; break;
        case isc_info_sql_stmt_exec_procedure: mType = stExecProcedure; break;
        case isc_info_sql_stmt_set_generator: mType = stSetGenerator; break;
        case isc_info_sql_stmt_savepoint: mType = stSavePoint; break;
        default: mType = stUnsupported; break;
        }
    }

    // The prepare call has already described the columns into out; a second call is needed only
    // when there was more than one.
    if (out->sqld > out->sqln) Describe(out, false);
    mOut = std::move(out);
    BindOutput();

    mIn = NewSqlDa(1);
    Describe(mIn, true);
    ResetInput();
}

// Gives each column a buffer and a null indicator owned by this object. The engine writes through
// these raw pointers on every fetch, so mOutData and mOutNull must not be resized while mOut is in
// use.
void StatementImpl::BindOutput() {
    int n = mOut->sqld;
    mOutData.assign(n, {});
    mOutNull.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = mOut->sqlvar[i];
        size_t size = v.sqllen;
        // A VARYING value is preceded by its two-byte length, which sqllen does not include.
        if ((v.sqltype & ~1) == SQL_VARYING) size += 2;
        mOutData[i].assign(size + 1, 0);
        v.sqldata = mOutData[i].data();
        v.sqlind = &mOutNull[i];
        v.sqltype |= 1;  // always receive the null indicator
    }
}

// Saves the engine's own description of each parameter, without the null flag in the lowest type
// bit, before any Set call overwrites it. ClearInput restores from this copy.
void StatementImpl::ResetInput() {
    int n = mIn->sqld;
    mInDescribed.assign(n, {});
    mInData.assign(n, {});
    mInNull.assign(n, -1);
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = mIn->sqlvar[i];
        mInDescribed[i] = {static_cast<short>(v.sqltype & ~1), v.sqlscale, v.sqlsubtype, v.sqllen};
    }
    ClearInput();
}

// Execute does not call this, so values stay set from one execution to the next until Prepare runs
// or they are set again.
void StatementImpl::ClearInput() {
    // Set() rewrites a parameter's type and length to the value's: the
    // described ones come back, so a reused statement binds as a fresh one.
    for (size_t i = 0; i < mInDescribed.size(); ++i) {
        XSQLVAR& v = mIn->sqlvar[i];
        const Described& d = mInDescribed[i];
        v.sqltype = static_cast<ISC_SHORT>(d.type | 1);
        v.sqlscale = d.scale;
        v.sqlsubtype = d.subtype;
        v.sqllen = d.length;
        // Unset parameters are NULL.
        mInData[i].assign(static_cast<size_t>(d.length) + 2, 0);
        v.sqldata = mInData[i].data();
        v.sqlind = &mInNull[i];
        mInNull[i] = -1;
    }
}

// An empty transaction is accepted, and TrHandle then throws on the next use. The cursor is closed
// first because it belongs to the transaction being replaced.
void StatementImpl::SetTransaction(Transaction tr) {
    if (tr && tr->DatabasePtr().intf() != mDatabase.intf())
        throw LogicException("Statement::SetTransaction", "The transaction belongs to another database.");
    CloseCursor();
    mTransaction = std::move(tr);
}

// DSQL_close ends the result set but keeps the prepared statement, unlike DSQL_drop in FreeHandle.
// It may be called with no cursor open; then it just resets the flags.
void StatementImpl::CloseCursor() {
    if (mCursorOpen && mHandle != 0) {
        IscStatus status;
        isc_dsql_free_statement(status.Self(), &mHandle, DSQL_close);
    }
    mCursorOpen = false;
    mRowAvailable = false;
    mPendingProcedureRow = false;
}

void StatementImpl::Execute(const std::string& sql) {
    Prepare(sql);
    Execute();
}

// Takes one of three ways. A select opens a cursor and has no row until Fetch. Another statement
// with output columns gets its single row straight into mOut. The rest yield no row, and a Fetch
// after them throws.
void StatementImpl::Execute() {
    RequirePrepared("Statement::Execute");
    isc_tr_handle* tr = TrHandle("Statement::Execute");
    CloseCursor();
    RecordLastSql(mSql);
    XSQLDA* in = mIn->sqld > 0 ? mIn.get() : nullptr;
    IscStatus status;
    if (mType == stSelect || mType == stSelectUpdate) {
        isc_dsql_execute(status.Self(), tr, &mHandle, SQL_DIALECT_V6, in);
        status.ThrowIfError("Statement::Execute", mSql);
        mCursorOpen = true;
    } else if (mOut->sqld > 0) {
        // Procedures and RETURNING give their one row at once.
        isc_dsql_execute2(status.Self(), tr, &mHandle, SQL_DIALECT_V6, in, mOut.get());
        status.ThrowIfError("Statement::Execute", mSql);
        // The row can be read at once without Fetch; the pending flag makes a first Fetch report
        // this same row instead of asking the engine.
        mRowAvailable = true;
        mPendingProcedureRow = true;
    } else {
        isc_dsql_execute(status.Self(), tr, &mHandle, SQL_DIALECT_V6, in);
        status.ThrowIfError("Statement::Execute", mSql);
    }
}

// Returns true while there is a row. For a procedure the first call gives true, the second false
// and the third throws. For a cursor, false likewise comes once, since reaching the end closes it.
bool StatementImpl::Fetch() {
    if (mPendingProcedureRow) {
        mPendingProcedureRow = false;
        return true;
    }
    if (!mCursorOpen) {
        if (mRowAvailable) {  // the one row of a procedure was handed out already
            mRowAvailable = false;
            return false;
        }
        throw LogicException("Statement::Fetch", "No statement has been executed or no result set available.");
    }
    IscStatus status;
    ISC_STATUS rc = isc_dsql_fetch(status.Self(), &mHandle, SQL_DIALECT_V6, mOut.get());
    // The client library returns 100 for the end of the rows, which is not an error.
    if (rc == 100) {
        CloseCursor();
        return false;
    }
    if (status.Errors()) {
        // The buffers may hold a partly written row, so reading is barred before the exception
        // leaves.
        mRowAvailable = false;
        status.ThrowIfError("Statement::Fetch", mSql);
    }
    mRowAvailable = true;
    return true;
}

// Unlike CloseCursor this gives up the prepared statement too; the transaction and database stay
// attached, so Prepare can follow.
void StatementImpl::Close() {
    FreeHandle();
    mIn.reset();
    mOut.reset();
    mSql.clear();
    mType = stUnknown;
}

// Adds up inserted, updated and deleted rows: 2 inserts and 3 updates give 5. The count of
// selected rows is passed over.
int StatementImpl::AffectedRows() {
    RequirePrepared("Statement::AffectedRows");
    const ISC_SCHAR items[] = {isc_info_sql_records};
    ISC_SCHAR info[128];
    IscStatus status;
    isc_dsql_sql_info(status.Self(), &mHandle, sizeof items, items, sizeof info, info);
    status.ThrowIfError("Statement::AffectedRows", mSql);
    if (info[0] != isc_info_sql_records) return 0;
    int total = 0;
    // Skips the outer item byte and its two-byte length. Inside follow entries of kind, two-byte
    // length and count, up to isc_info_end.
    const ISC_SCHAR* p = info + 3;
    while (*p != isc_info_end && p < info + sizeof info - 3) {
        char item = *p++;
        short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        int count = static_cast<int>(isc_vax_integer(p, len));
        p += len;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
            item == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

// ------------------------------------------------------------------ parameters

int StatementImpl::Parameters() const {
    RequirePrepared("Statement::Parameters");
    return mIn->sqld;
}

// Parameters are numbered from 1, the array from 0. An index outside 1 to sqld throws, so callers
// may use param - 1 on the parallel vectors afterwards.
XSQLVAR& StatementImpl::InVar(int param, const char* origin) {
    RequirePrepared(origin);
    if (param < 1 || param > mIn->sqld)
        throw LogicException(origin, "Parameter index out of range: " + std::to_string(param));
    return mIn->sqlvar[param - 1];
}

// Copies the value, so the caller's data may go away before Execute. The parameter takes on the
// type of the value given, and the engine converts it to what the statement needs. The pointer is
// set again because assign may have moved the buffer.
void StatementImpl::StoreInput(int param, short sqltype, short scale, short subtype, const void* data,
                               size_t size) {
    XSQLVAR& v = InVar(param, "Statement::Set");
    int i = param - 1;
    mInData[i].assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    // Keeps the data pointer valid for empty text. sqllen stays 0 and the indicator 0, so an empty
    // string is sent and not NULL.
    if (mInData[i].empty()) mInData[i].push_back(0);
    v.sqltype = static_cast<ISC_SHORT>(sqltype | 1);
    v.sqlscale = scale;
    v.sqlsubtype = subtype;
    v.sqllen = static_cast<ISC_SHORT>(size);
    v.sqldata = mInData[i].data();
    mInNull[i] = 0;
}

void StatementImpl::SetNull(int param) {
    InVar(param, "Statement::SetNull");
    // Only the indicator changes; a later Set clears it again through StoreInput.
    mInNull[param - 1] = -1;
}

// Integers are sent as 64-bit with scale 0 whatever the column's width. Boolean parameters are the
// exception: any value but 0 becomes true.
void StatementImpl::SetInteger(int param, int64_t value) {
    InVar(param, "Statement::Set");
    if (mInDescribed[param - 1].type == SQL_BOOLEAN) {
        char b = value != 0 ? 1 : 0;
        StoreInput(param, SQL_BOOLEAN, 0, 0, &b, 1);
        return;
    }
    ISC_INT64 v = value;
    StoreInput(param, SQL_INT64, 0, 0, &v, sizeof v);
}

void StatementImpl::Set(int param, bool value) { SetInteger(param, value ? 1 : 0); }

void StatementImpl::Set(int param, double value) {
    InVar(param, "Statement::Set");
    if (mInDescribed[param - 1].type == SQL_BOOLEAN)
        throw WrongType("Statement::Set", "A floating value cannot go into a boolean parameter.");
    StoreInput(param, SQL_DOUBLE, 0, 0, &value, sizeof value);
}

void StatementImpl::Set(int param, const char* value) {
    // Tested here because a std::string must not be built from a null pointer.
    if (value == nullptr) SetNull(param);
    else Set(param, std::string(value));
}

// Text for a blob parameter is written to a new blob right away, so this needs a started
// transaction; the parameter then carries only the blob's id.
void StatementImpl::Set(int param, const std::string& value) {
    InVar(param, "Statement::Set");
    const Described& d = mInDescribed[param - 1];
    if (d.type == SQL_BLOB) {
        ISC_QUAD id = WriteBlob(value);
        StoreInput(param, SQL_BLOB, 0, d.subtype, &id, sizeof id);
        return;
    }
    if (value.size() > 32765) throw WrongType("Statement::Set", "Text too long for a parameter.");
    // Text keeps the parameter's character set; other types are converted by the engine.
    short charset = (d.type == SQL_TEXT || d.type == SQL_VARYING) ? d.subtype : 4 /* UTF8 */;
    StoreInput(param, SQL_TEXT, 0, charset, value.data(), value.size());
}

void StatementImpl::Set(int param, const Timestamp& value) {
    // A Timestamp is both a Date and a Time, so each encoder takes its own half.
    ISC_TIMESTAMP ts{EncodeDate(value), EncodeTime(value)};
    StoreInput(param, SQL_TIMESTAMP, 0, 0, &ts, sizeof ts);
}

void StatementImpl::Set(int param, const Date& value) {
    ISC_DATE d = EncodeDate(value);
    StoreInput(param, SQL_TYPE_DATE, 0, 0, &d, sizeof d);
}

void StatementImpl::Set(int param, const Time& value) {
    ISC_TIME t = EncodeTime(value);
    StoreInput(param, SQL_TYPE_TIME, 0, 0, &t, sizeof t);
}

// Creates a blob, writes the text in pieces and returns its id. Empty text writes no piece and
// gives an empty blob.
ISC_QUAD StatementImpl::WriteBlob(const std::string& text) {
    isc_tr_handle* tr = TrHandle("Statement::Set");
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    IscStatus status;
    isc_create_blob2(status.Self(), DbHandle(), tr, &blob, &id, 0, nullptr);
    status.ThrowIfError("Statement::Set", "Creating a blob");
    // A segment's length is an unsigned short, so 70000 bytes go out as 32000, 32000 and 6000.
    for (size_t pos = 0; pos < text.size(); pos += 32000) {
        unsigned short len = static_cast<unsigned short>(std::min<size_t>(32000, text.size() - pos));
        isc_put_segment(status.Self(), &blob, len, text.data() + pos);
        if (status.Errors()) {
            // A separate status keeps the write error from being overwritten by the cancel.
            IscStatus ignored;
            isc_cancel_blob(ignored.Self(), &blob);
            status.ThrowIfError("Statement::Set", "Writing a blob");
        }
    }
    isc_close_blob(status.Self(), &blob);
    status.ThrowIfError("Statement::Set", "Closing a blob");
    return id;
}

// ------------------------------------------------------------------ columns

int StatementImpl::Columns() const {
    RequirePrepared("Statement::Columns");
    return mOut->sqld;
}

const XSQLVAR& StatementImpl::OutVar(int col, const char* origin) const {
    RequirePrepared(origin);
    if (col < 1 || col > mOut->sqld)
        throw LogicException(origin, "Column index out of range: " + std::to_string(col));
    return mOut->sqlvar[col - 1];
}

// A column without a name of its own falls back to its alias. The name comes with a length, so the
// terminator is written in place. The returned pointer leads into mOut and ends with it, at a new
// Prepare or Close.
const char* StatementImpl::ColumnName(int col) const {
    const XSQLVAR& v = OutVar(col, "Statement::ColumnName");
    if (v.sqlname_length == 0) return ColumnAlias(col);
    const_cast<XSQLVAR&>(v).sqlname[v.sqlname_length] = '\0';
    return v.sqlname;
}

const char* StatementImpl::ColumnAlias(int col) const {
    const XSQLVAR& v = OutVar(col, "Statement::ColumnAlias");
    const_cast<XSQLVAR&>(v).aliasname[v.aliasname_length] = '\0';
    return v.aliasname;
}

const char* StatementImpl::ColumnTable(int col) const {
    const XSQLVAR& v = OutVar(col, "Statement::ColumnTable");
    const_cast<XSQLVAR&>(v).relname[v.relname_length] = '\0';
    return v.relname;
}

// The lowest bit of sqltype only says that NULL is possible and is masked off before comparing.
// Types not listed, CHAR and VARCHAR among them, count as strings.
SDT StatementImpl::ColumnType(int col) const {
    switch (OutVar(col, "Statement::ColumnType").sqltype & ~1) {
    case SQL_ARRAY: return sdArray;
    case SQL_BLOB: return sdBlob;
    case SQL_TYPE_DATE: return sdDate;
    case SQL_TYPE_TIME: return sdTime;
    case SQL_TIMESTAMP: return sdTimestamp;
    case SQL_SHORT: return sdSmallint;
    case SQL_LONG: return sdInteger;
    case SQL_INT64: return sdLargeint;
    case SQL_FLOAT: return sdFloat;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return sdDouble;
    case SQL_BOOLEAN: return sdBoolean;
    default: return sdString;
    }
}

int StatementImpl::ColumnScale(int col) const { return OutVar(col, "Statement::ColumnScale").sqlscale; }

// Ignores case and tries all aliases before any name. With "SELECT A AS B, B AS C", looking for
// "b" finds column 1. Of several equal matches the first wins.
int StatementImpl::ColumnNum(const std::string& name) const {
    RequirePrepared("Statement::ColumnNum");
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= mOut->sqld; ++i) {
            const char* n = pass == 0 ? ColumnAlias(i) : ColumnName(i);
            if (strcasecmp(n, name.c_str()) == 0) return i;
        }
    }
    throw LogicException("Statement::ColumnNum", "Unknown column name: " + name);
}

// Also serves the Get overloads as their check that the column exists and a row is present.
bool StatementImpl::IsNull(int col) const {
    const XSQLVAR& v = OutVar(col, "Statement::IsNull");
    if (!mRowAvailable) throw LogicException("Statement::IsNull", "No row has been fetched.");
    return *v.sqlind == -1;
}

// Delivers the raw value in integer or real, told apart by isInteger. The result is true for
// numeric columns, whose integers still need sqlscale applied, and false for text, which already
// states its true value. Text "12.50" stops strtoll at the point and comes back as the real 12.5.
bool StatementImpl::ReadNumber(const XSQLVAR& v, int64_t& integer, double& real, bool& isInteger,
                               const char* origin) const {
    isInteger = true;
    switch (v.sqltype & ~1) {
    case SQL_SHORT: integer = *reinterpret_cast<const ISC_SHORT*>(v.sqldata); return true;
    case SQL_LONG: integer = *reinterpret_cast<const ISC_LONG*>(v.sqldata); return true;
    case SQL_INT64: integer = *reinterpret_cast<const ISC_INT64*>(v.sqldata); return true;
    case SQL_BOOLEAN: integer = *reinterpret_cast<const FB_BOOLEAN*>(v.sqldata) ? 1 : 0; return true;
    case SQL_FLOAT: isInteger = false; real = *reinterpret_cast<const float*>(v.sqldata); return true;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: isInteger = false; real = *reinterpret_cast<const double*>(v.sqldata); return true;
    case SQL_TEXT:
    case SQL_VARYING: {
        std::string text;
        if ((v.sqltype & ~1) == SQL_TEXT) text.assign(v.sqldata, v.sqllen);
        else text.assign(v.sqldata + 2, *reinterpret_cast<const unsigned short*>(v.sqldata));
        text = TrimBoth(text);
        if (text.empty()) throw WrongType(origin, "Empty text is not a number.");
        char* end = nullptr;
        // The conversions set errno only on failure, so it is cleared first. A whole number too
        // large for 64 bits fails here and is read as a real below.
        errno = 0;
        long long n = std::strtoll(text.c_str(), &end, 10);
        if (*end == '\0' && errno == 0) {
            integer = n;
            return false;  // unscaled
        }
        errno = 0;
        double d = std::strtod(text.c_str(), &end);
        if (*end != '\0' || errno != 0) throw WrongType(origin, "Text is not a number: " + text);
        isInteger = false;
        real = d;
        return false;
    }
    default: throw WrongType(origin, "Column is not numeric.");
    }
}

// Scaled integers are cut towards zero, reals are rounded: 1299 with scale -2 gives 12, while the
// double 12.99 gives 13. Values outside min to max throw.
int64_t StatementImpl::ReadInteger(int col, const char* origin, int64_t min, int64_t max) {
    const XSQLVAR& v = OutVar(col, origin);
    int64_t integer = 0;
    double real = 0;
    bool isInteger = true;
    bool scaled = ReadNumber(v, integer, real, isInteger, origin);
    if (isInteger && scaled && v.sqlscale < 0) integer /= PowerOfTen(-v.sqlscale);
    if (!isInteger) {
        real = std::round(real);
        // Written as a negated test so that NaN, which fails both comparisons, is refused before
        // the cast.
        if (!(real >= static_cast<double>(min) && real <= static_cast<double>(max)))
            throw WrongType(origin, "Value out of range.");
        integer = static_cast<int64_t>(real);
    }
    if (integer < min || integer > max) throw WrongType(origin, "Value out of range.");
    return integer;
}

// As in the other Get overloads, true means NULL and leaves value untouched; false means value was
// set.
bool StatementImpl::Get(int col, bool& value) {
    if (IsNull(col)) return true;
    value = ReadInteger(col, "Statement::Get", std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max()) != 0;
    return false;
}

bool StatementImpl::Get(int col, int16_t& value) {
    if (IsNull(col)) return true;
    value = static_cast<int16_t>(ReadInteger(col, "Statement::Get", INT16_MIN, INT16_MAX));
    return false;
}

bool StatementImpl::Get(int col, int32_t& value) {
    if (IsNull(col)) return true;
    value = static_cast<int32_t>(ReadInteger(col, "Statement::Get", INT32_MIN, INT32_MAX));
    return false;
}

bool StatementImpl::Get(int col, int64_t& value) {
    if (IsNull(col)) return true;
    value = ReadInteger(col, "Statement::Get", INT64_MIN, INT64_MAX);
    return false;
}

bool StatementImpl::Get(int col, long long& value) {
    int64_t v = 0;
    if (Get(col, v)) return true;
    value = v;
    return false;
}

bool StatementImpl::Get(int col, float& value) {
    double d = 0;
    if (Get(col, d)) return true;
    value = static_cast<float>(d);
    return false;
}

bool StatementImpl::Get(int col, double& value) {
    if (IsNull(col)) return true;
    const XSQLVAR& v = OutVar(col, "Statement::Get");
    int64_t integer = 0;
    double real = 0;
    bool isInteger = true;
    bool scaled = ReadNumber(v, integer, real, isInteger, "Statement::Get");
    if (isInteger) {
        real = static_cast<double>(integer);
        // 1250 with scale -2 becomes 12.5.
        if (scaled && v.sqlscale < 0) real /= static_cast<double>(PowerOfTen(-v.sqlscale));
    }
    value = real;
    return false;
}

// Turns nearly any column into text. CHAR loses its padding spaces, VARCHAR keeps trailing ones.
// Scaled integers go through FormatScaled, so 1250 with scale -2 reads "12.50" with its decimals
// kept.
bool StatementImpl::Get(int col, std::string& value) {
    if (IsNull(col)) return true;
    const XSQLVAR& v = OutVar(col, "Statement::Get");
    switch (v.sqltype & ~1) {
    case SQL_TEXT: value = TrimRight(std::string(v.sqldata, v.sqllen)); break;
    case SQL_VARYING:
        value.assign(v.sqldata + 2, *reinterpret_cast<const unsigned short*>(v.sqldata));
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        int64_t integer = 0;
        double real = 0;
        bool isInteger = true;
        ReadNumber(v, integer, real, isInteger, "Statement::Get");
        value = FormatScaled(integer, v.sqlscale);
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double d = 0;
        Get(col, d);
        char buf[64];
        // Fifteen significant digits survive a double, so 0.1 prints as "0.1" and not with a tail
        // of rounding digits.
        std::snprintf(buf, sizeof buf, "%.15g", d);
        value = buf;
        break;
    }
    case SQL_BOOLEAN: value = *reinterpret_cast<const FB_BOOLEAN*>(v.sqldata) ? "TRUE" : "FALSE"; break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP: {
        Timestamp ts;
        Get(col, ts);
        std::string full = ts.ToString();
        // ToString gives "YYYY-MM-DD hh:mm:ss": the first 10 characters are the date, and the time
        // starts at position 11.
        if ((v.sqltype & ~1) == SQL_TYPE_DATE) value = full.substr(0, 10);
        else if ((v.sqltype & ~1) == SQL_TYPE_TIME) value = full.substr(11);
        else value = full;
        break;
    }
    case SQL_BLOB: value = ReadBlob(v); break;
    default: throw WrongType("Statement::Get", "Column cannot be read as text.");
    }
    return false;
}

bool StatementImpl::Get(int col, Timestamp& value) {
    if (IsNull(col)) return true;
    const XSQLVAR& v = OutVar(col, "Statement::Get");
    // Defaults for the half a column lacks: a DATE reads as midnight, a TIME as a time on
    // 1900-01-01.
    int y = 1900, m = 1, d = 1, h = 0, mi = 0, s = 0, f = 0;
    switch (v.sqltype & ~1) {
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP* ts = reinterpret_cast<const ISC_TIMESTAMP*>(v.sqldata);
        DecodeDate(ts->timestamp_date, y, m, d);
        DecodeTime(ts->timestamp_time, h, mi, s, f);
        break;
    }
    case SQL_TYPE_DATE: DecodeDate(*reinterpret_cast<const ISC_DATE*>(v.sqldata), y, m, d); break;
    case SQL_TYPE_TIME: DecodeTime(*reinterpret_cast<const ISC_TIME*>(v.sqldata), h, mi, s, f); break;
    default: throw WrongType("Statement::Get", "Column is not a date or time.");
    }
    value.SetDate(y, m, d);
    value.SetTime(h, mi, s, f);
    return false;
}

bool StatementImpl::Get(int col, Date& value) {
    Timestamp ts;
    if (Get(col, ts)) return true;
    // Assigns only the date half of ts; the Time overload does the same with the other half.
    value = ts;
    return false;
}

bool StatementImpl::Get(int col, Time& value) {
    Timestamp ts;
    if (Get(col, ts)) return true;
    value = ts;
    return false;
}

// The row holds just the blob's id; the content is fetched here, so the transaction must still be
// started when the column is read.
std::string StatementImpl::ReadBlob(const XSQLVAR& v) {
    isc_tr_handle* tr = TrHandle("Statement::Get");
    ISC_QUAD id = *reinterpret_cast<const ISC_QUAD*>(v.sqldata);
    isc_blob_handle blob = 0;
    IscStatus status;
    isc_open_blob2(status.Self(), DbHandle(), tr, &blob, &id, 0, nullptr);
    status.ThrowIfError("Statement::Get", "Opening a blob");
    std::string out;
    char buf[16384];
    for (;;) {
        unsigned short len = 0;
        ISC_STATUS rc = isc_get_segment(status.Self(), &blob, &len, sizeof buf, buf);
        // isc_segment means the segment was longer than buf and its rest follows with the next
        // call, so both results simply append.
        if (rc == 0 || rc == isc_segment) {
            out.append(buf, len);
            continue;
        }
        if (rc == isc_segstr_eof) break;
        // Closing with its own status preserves the read error for the exception.
        IscStatus ignored;
        isc_close_blob(ignored.Self(), &blob);
        status.ThrowIfError("Statement::Get", "Reading a blob");
    }
    isc_close_blob(status.Self(), &blob);
    return out;
}

}  // namespace IBPP
