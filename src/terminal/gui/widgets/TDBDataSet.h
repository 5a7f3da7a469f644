#pragma once
// An in-memory result set: the owner sets a SELECT text and the database
// manager, Open runs it as one synchronous request and copies every row into
// typed fields, and the owner walks the rows with a cursor. Read only.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "ThreadSafeProperty.h"
#include "terminal/gui/widgets/TDBRow.h"

class TDBManager;
class TGameDBSrv;

// One value bound to a "?" of the data set's SQL, in order.
using TDBParamValue = std::variant<std::monostate, int64_t, double, std::string, IBPP::Timestamp>;

class TDBDataSet {
public:
    // Rows kept at most from one result.
    static constexpr int MAX_ROWS = 10000;

    TDBDataSet() = default;
    ~TDBDataSet();
    TDBDataSet(const TDBDataSet&) = delete;
    TDBDataSet& operator=(const TDBDataSet&) = delete;
    TDBDataSet& operator=(TDBDataSet&& other);

    // 0 when the rows are in; -1 without manager or SQL, or when the SQL or
    // the request failed (the rows of an earlier Open then stay).
    int Open();
    // Values for the "?" placeholders of DBSQL, bound in order at every
    // Open: outside text never becomes part of the SQL.
    void ClearParams() { Params.clear(); }
    void AddParam(int64_t value) { Params.emplace_back(value); }
    void AddParam(int value) { Params.emplace_back(int64_t(value)); }
    void AddParam(double value) { Params.emplace_back(value); }
    void AddParam(const std::string& value) { Params.emplace_back(value); }
    void AddParam(const char* value) { Params.emplace_back(std::string(value)); }
    void AddParam(const IBPP::Timestamp& value) { Params.emplace_back(value); }
    void AddNullParam() { Params.emplace_back(std::monostate()); }

    // Held while reading Rows from a thread other than the one that calls
    // Open (the draw thread while the logic thread waits for a refill);
    // Open swaps the new rows in under it.
    std::unique_lock<std::mutex> LockRows() { return std::unique_lock<std::mutex>(mRowsMutex); }

    // Frees the rows; the captions stay, so column indexes stay stable.
    int Close();

    int Count() const { return static_cast<int>(Rows.size()); }
    bool Empty() const { return Rows.empty(); }
    int ColumnsCount() const;

    int First();
    int Last();
    bool Next();
    bool Prev();

    int GetFieldIxByName(const std::string& name) const;
    // Null past the last row or for a name that is no column.
    TDBField* GetFieldByName(const std::string& name);
    TDBField* GetFieldByIndex(int index);

    int ResetFieldsIx();
    TDBFieldCaption* FetchField();

    int DeleteRow(TDBRow* row);
    int SetFieldValue(TDBField* field);
    int ApplyUpdates();

    std::vector<TDBRow*> Rows;
    // Index into Rows; Rows.size() stands past the last row.
    size_t RowCursor = 0;
    std::vector<TDBFieldCaption> Captions;
    size_t CaptionIx = 0;
    // True from the start of Open until its rows are in; drawing code skips
    // a data set whose rows are being replaced.
    ThreadSafeProperty<bool> isLoading{false};
    TDBManager* pDBMngr = nullptr;
    std::string DBSQL;
    std::string KEY_FIELD;
    std::string TABLE_NAME;
    // Most rows to keep; -1 for no limit of its own.
    int RowWin = -1;
    int Opened = 0;
    std::vector<TDBParamValue> Params;

private:
    // On the database thread.
    int Fill(TGameDBSrv* server, IBPP::Statement& statement);
    short CaptionIndex(IBPP::Statement& statement, int column);
    void ReadRow(IBPP::Statement& statement, TDBRow& row, const std::vector<short>& columns);
    void FreeRows();

    std::mutex mRowsMutex;
};
