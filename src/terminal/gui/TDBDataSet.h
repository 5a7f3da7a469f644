#pragma once
// An in-memory result set: the owner sets a SELECT text and the database
// manager, Open runs it as one synchronous request and copies every row into
// typed fields, and the owner walks the rows with a cursor. Read only.
#include <cstddef>
#include <string>
#include <vector>

#include "ThreadSafeProperty.h"
#include "terminal/gui/TDBRow.h"

class TDBManager;
class TGameDBSrv;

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

private:
    // On the database thread.
    int Fill(TGameDBSrv* server, IBPP::Statement& statement);
    void ReadRow(IBPP::Statement& statement, TDBRow& row);
    void FreeRows();
};
