// One DSQL statement: prepare, bind parameters, execute, fetch rows.
#pragma once

#include <ibase.h>
#include <memory>
#include <vector>

#include "ibpp/DatabaseImpl.h"

namespace IBPP {

// Carries one DSQL statement through prepare, parameter binding, execution and fetching, sharing
// ownership of its database and transaction objects. Integer Set overloads funnel into SetInteger
// and the float one into the double one, so each conversion has a single place. SQL text,
// statement handle, descriptors, buffers and cursor flags all describe the same prepared statement
// and have to change together. As an IAttachmentUser it also takes a DetachFromDatabase call.
class StatementImpl : public IStatement, public IAttachmentUser {
public:
    StatementImpl(Database db, Transaction tr);
    ~StatementImpl() override;

    void Prepare(const std::string& sql) override;
    void Execute() override;
    void Execute(const std::string& sql) override;
    bool Fetch() override;
    void Close() override;
    const std::string& Sql() const override { return mSql; }
    STT Type() const override { return mType; }
    int AffectedRows() override;

    int Parameters() const override;
    void SetNull(int param) override;
    void Set(int param, bool value) override;
    void Set(int param, int16_t value) override { SetInteger(param, value); }
    void Set(int param, int32_t value) override { SetInteger(param, value); }
    void Set(int param, int64_t value) override { SetInteger(param, value); }
    // Where int64_t is long, long long is a separate type of the same width; without this overload
    // such a call would be ambiguous.
    void Set(int param, long long value) override { SetInteger(param, static_cast<int64_t>(value)); }
    // Widening is exact, so the float's own rounding comes along: 0.1f is bound as about
    // 0.100000001.
    void Set(int param, float value) override { Set(param, static_cast<double>(value)); }
    void Set(int param, double value) override;
    void Set(int param, const std::string& value) override;
    void Set(int param, const char* value) override;
    void Set(int param, const Timestamp& value) override;
    void Set(int param, const Date& value) override;
    void Set(int param, const Time& value) override;

    int Columns() const override;
    const char* ColumnName(int col) const override;
    const char* ColumnAlias(int col) const override;
    const char* ColumnTable(int col) const override;
    SDT ColumnType(int col) const override;
    int ColumnScale(int col) const override;
    int ColumnNum(const std::string& name) const override;
    bool IsNull(int col) const override;
    bool Get(int col, bool& value) override;
    bool Get(int col, int16_t& value) override;
    bool Get(int col, int32_t& value) override;
    bool Get(int col, int64_t& value) override;
    bool Get(int col, long long& value) override;
    bool Get(int col, float& value) override;
    bool Get(int col, double& value) override;
    bool Get(int col, std::string& value) override;
    bool Get(int col, Timestamp& value) override;
    bool Get(int col, Date& value) override;
    bool Get(int col, Time& value) override;

    Database DatabasePtr() const override { return mDatabase; }
    Transaction TransactionPtr() const override { return mTransaction; }
    void SetTransaction(Transaction tr) override;

    void DetachFromDatabase() override;

private:
    struct SqlDa {
        // Releases the descriptor block alone; buffers behind its sqldata and sqlind pointers need
        // their own owner. The block must come from malloc or calloc to match std::free.
        void operator()(XSQLDA* p) const { std::free(p); }
    };
    using SqlDaPtr = std::unique_ptr<XSQLDA, SqlDa>;
    struct Described {
        short type;
        // Decimal exponent, zero or negative: a stored 1234 with scale -2 means 12.34.
        short scale;
        short subtype;
        short length;
    };

    DatabaseImpl* Db() const { return static_cast<DatabaseImpl*>(mDatabase.intf()); }
    // Going through -> makes an empty database handle throw LogicException, whereas Db() would
    // return null.
    isc_db_handle* DbHandle() const { return static_cast<isc_db_handle*>(mDatabase->GetHandlePtr()); }
    isc_tr_handle* TrHandle(const char* origin) const;
    void RequirePrepared(const char* origin) const;
    static SqlDaPtr NewSqlDa(int count);
    void Describe(SqlDaPtr& da, bool input);
    void BindOutput();
    void ResetInput();
    // Every parameter back to its described type and NULL.
    void ClearInput();
    void CloseCursor();
    void FreeHandle();

    // Parameters count from 1 but the sqlvar array from 0: parameter 1 is sqlvar[0].
    XSQLVAR& InVar(int param, const char* origin);
    const XSQLVAR& OutVar(int col, const char* origin) const;
    void StoreInput(int param, short sqltype, short scale, short subtype, const void* data, size_t size);
    void SetInteger(int param, int64_t value);
    std::string ReadBlob(const XSQLVAR& var);
    ISC_QUAD WriteBlob(const std::string& text);
    // Numeric value of a column: integer types keep their scale.
    bool ReadNumber(const XSQLVAR& var, int64_t& integer, double& real, bool& isInteger, const char* origin) const;
    int64_t ReadInteger(int col, const char* origin, int64_t min, int64_t max);

    Database mDatabase;
    Transaction mTransaction;
    isc_stmt_handle mHandle = 0;
    std::string mSql;
    STT mType = stUnknown;
    // Sole ownership also makes the class non-copyable, so two objects cannot end up holding the
    // same mHandle.
    SqlDaPtr mIn;
    SqlDaPtr mOut;
    std::vector<Described> mInDescribed;
    std::vector<std::vector<char>> mInData;
    std::vector<short> mInNull;
    std::vector<std::vector<char>> mOutData;
    std::vector<short> mOutNull;
    bool mCursorOpen = false;
    bool mRowAvailable = false;
    bool mPendingProcedureRow = false;
    // Serials start at 1, so 0 matches no started transaction. A retaining commit or rollback
    // keeps the serial, so the text still counts as prepared in the same transaction.
    uint64_t mPreparedIn = 0;  // serial of the transaction that prepared mSql
};

}  // namespace IBPP
