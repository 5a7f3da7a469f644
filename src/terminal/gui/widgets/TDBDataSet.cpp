/*
 * Runs a query through the database manager and keeps its result as rows the data set owns. Open
 * hands the work to Fill, which binds the parameters, reads into a private list and swaps that
 * list in under the rows mutex; old rows are deleted after the mutex is released. Captions outlive
 * Close and grow over several results, so a field is found by its caption index and not by its
 * place in the row. The cursor and lookup methods take no lock themselves, so a thread other than
 * the one calling Open must hold LockRows around them.
 */
#include "terminal/gui/widgets/TDBDataSet.h"

#include <cstdio>

#include "TDBManager.h"
#include "TGameDBSrv.h"

TDBDataSet::~TDBDataSet()
{
    FreeRows();
}

TDBDataSet& TDBDataSet::operator=(TDBDataSet&& other)
{
    // Without this check a self-assignment would delete the rows it is meant to keep.
    if (this == &other)
        return *this;
    // Must come before the lock below: FreeRows takes the same mutex, which is not recursive.
    FreeRows();
    std::lock_guard<std::mutex> lock(mRowsMutex);
    // After FreeRows our list is empty, so the swap leaves the other set without rows and each row
    // keeps a single owner. The other set's mutex is not taken: no other thread may use that set
    // during the move.
    Rows.swap(other.Rows);
    RowCursor = other.RowCursor;
    Captions.swap(other.Captions);
    CaptionIx = other.CaptionIx;
    other.RowCursor = 0;
    other.CaptionIx = 0;
    isLoading = other.isLoading.getCopy();
    pDBMngr = other.pDBMngr;
    // These are copied, so the other set keeps its query and parameters and can be opened again.
    DBSQL = other.DBSQL;
    KEY_FIELD = other.KEY_FIELD;
    TABLE_NAME = other.TABLE_NAME;
    RowWin = other.RowWin;
    Opened = other.Opened;
    Params = other.Params;
    return *this;
}

void TDBDataSet::FreeRows()
{
    std::vector<TDBRow*> old;
    {
        std::lock_guard<std::mutex> lock(mRowsMutex);
        // Waits for a reader holding the lock; later readers find an empty list. The deletes then
        // run without holding anyone up.
        old.swap(Rows);
        RowCursor = 0;
    }
    for (TDBRow* row : old)
        delete row;
}

int TDBDataSet::Open()
{
    if (pDBMngr == nullptr || DBSQL.empty())
        return -1;
    isLoading = true;
    // The lambda uses this data set on the database thread, so the set must stay alive and its SQL
    // and parameters unchanged until the call returns.
    return pDBMngr->ExecuteSync<int>(
        [this](TGameDBSrv* server, IBPP::Statement& statement, IBPP::Transaction&) {
            return Fill(server, statement);
        },
        -1, 0, false, true, false);
}

int TDBDataSet::Fill(TGameDBSrv* server, IBPP::Statement& statement)
{
    auto bind = [this](IBPP::Statement& st) {
        for (size_t i = 0; i < Params.size(); ++i) {
            // Statement parameters count from 1, the vector from 0: {7, "abc", null} becomes
            // Set(1, 7), Set(2, "abc"), SetNull(3).
            const int index = static_cast<int>(i) + 1;
            const TDBParamValue& value = Params[i];
            if (std::holds_alternative<int64_t>(value))
                st->Set(index, std::get<int64_t>(value));
            else if (std::holds_alternative<double>(value))
                st->Set(index, std::get<double>(value));
            else if (std::holds_alternative<std::string>(value))
                st->Set(index, std::get<std::string>(value));
            else if (std::holds_alternative<IBPP::Timestamp>(value))
                st->Set(index, std::get<IBPP::Timestamp>(value));
            else
                st->SetNull(index);
        }
    };
    if (!server->SQLExecute(DBSQL, bind))
        return -1;
    // Each column's caption is found once, at the first row, not in every
    // row; a result without rows adds none.
    std::vector<short> columns;
    // Read into a new list and swap it in, so a reader holding the rows
    // lock never sees a half-filled list.
    std::vector<TDBRow*> fresh;
    try {
        for (int fetched = 0; fetched < MAX_ROWS; ++fetched) {
            // Tested before the fetch, so a RowWin of 0 reads nothing; MAX_ROWS still caps a
            // larger window, so 20000 yields at most 10000 rows.
            if (RowWin != -1 && static_cast<int>(fresh.size()) >= RowWin)
                break;
            if (!statement->Fetch())
                break;
            if (columns.empty())
                for (int column = 1; column <= statement->Columns(); ++column)
                    columns.push_back(CaptionIndex(statement, column));
            TDBRow* row = new TDBRow();
            ReadRow(statement, *row, columns);
            fresh.push_back(row);
        }
    } catch (...) {
        // The new rows belong to nobody else yet; Rows has not been touched, so the earlier result
        // stays.
        for (TDBRow* row : fresh)
            delete row;
        return -1;
    }
    std::vector<TDBRow*> old;
    {
        std::lock_guard<std::mutex> lock(mRowsMutex);
        old.swap(Rows);
        Rows.swap(fresh);
        // The old cursor could lie beyond the end of a shorter result.
        RowCursor = 0;
    }
    for (TDBRow* row : old)
        delete row;
    Opened = 1;
    // Cleared only after the swap, so a reader that sees false finds the new rows.
    isLoading = false;
    return 0;
}

short TDBDataSet::CaptionIndex(IBPP::Statement& statement, int column)
{
    std::string name = statement->ColumnName(column);
    std::string alias = statement->ColumnAlias(column);
    // An alias takes the place of the name in both caption fields, so an aliased column is found
    // by its alias only.
    if (!alias.empty())
        name = alias;
    else
        alias = name;
    int index = GetFieldIxByName(name);
    // A known name keeps its index and a new one goes to the end: after a result with ID and NAME
    // (0, 1), one with NAME and PRICE gets 1 and 2. Columns of the same name share an index.
    if (index == -1) {
        TDBFieldCaption caption;
        caption.FieldName = name;
        caption.FieldAlias = alias;
        Captions.push_back(caption);
        index = static_cast<int>(Captions.size()) - 1;
    }
    return static_cast<short>(index);
}

void TDBDataSet::ReadRow(IBPP::Statement& statement, TDBRow& row, const std::vector<short>& columns)
{
    for (int column = 1; column <= static_cast<int>(columns.size()); ++column) {
        TDBField field;
        field.ix = columns[size_t(column - 1)];

        try {
            // A null column, or one of a type not listed, gets no data and keeps the type a new
            // field starts with.
            if (!statement->IsNull(column)) {
                switch (statement->ColumnType(column)) {
                case IBPP::sdString:
                    statement->Get(column, field.STR_Data);
                    field.fType = TDBField::FT_TEXT;
                    break;
                case IBPP::sdSmallint:
                case IBPP::sdInteger:
                    statement->Get(column, field.INT_Data);
                    field.fType = TDBField::FT_INTEGER;
                    break;
                case IBPP::sdFloat: {
                    float value = 0;
                    statement->Get(column, value);
                    field.FLT_Data = value;
                    field.fType = TDBField::FT_FLOAT;
                    break;
                }
                case IBPP::sdDouble:
                    statement->Get(column, field.DBL_Data);
                    field.fType = TDBField::FT_DOUBLE;
                    break;
                case IBPP::sdLargeint:
                    // Read as double: the column's scale is applied.
                    statement->Get(column, field.DBL_Data);
                    field.fType = TDBField::FT_NUMERIC;
                    break;
                case IBPP::sdTimestamp:
                    statement->Get(column, field.TMS_Data);
                    field.fType = TDBField::FT_TIMESTAMP;
                    break;
                case IBPP::sdDate:
                    statement->Get(column, field.DAT_Data);
                    field.fType = TDBField::FT_DATE;
                    break;
                case IBPP::sdTime:
                    statement->Get(column, field.TIM_Data);
                    field.fType = TDBField::FT_TIME;
                    break;
                default:
                    break;
                }
            }
        } catch (const IBPP::Exception& e) {
            // A column that fails to read costs only its own value: the field is still added, as
            // FT_NONE, and the rest of the row is read.
            std::printf("%s\n", e.what());
            field.fType = TDBField::FT_NONE;
        } catch (...) {
            std::printf("Unkown exception\n");
            field.fType = TDBField::FT_NONE;
        }
        row.Fields.push_back(field);
    }
}

int TDBDataSet::Close()
{
    FreeRows();
    Opened = 0;
    return 0;
}

// Counted on the first row, so a result without rows gives 0 even when captions are known.
int TDBDataSet::ColumnsCount() const
{
    return Rows.empty() ? 0 : static_cast<int>(Rows.front()->Fields.size());
}

int TDBDataSet::First()
{
    RowCursor = 0;
    return 0;
}

int TDBDataSet::Last()
{
    RowCursor = Rows.empty() ? 0 : Rows.size() - 1;
    // Returns the number of rows, not the cursor: 5 rows put the cursor on 4 and return 5.
    return Count();
}

bool TDBDataSet::Next()
{
    if (Rows.empty() || RowCursor >= Rows.size())
        return false;
    // May step onto the place past the last row and still returns true: with 3 rows, the step from
    // 2 to 3 succeeds and the next one fails. Field lookups give null there.
    ++RowCursor;
    return true;
}

bool TDBDataSet::Prev()
{
    if (RowCursor == 0)
        return false;
    --RowCursor;
    return true;
}

int TDBDataSet::GetFieldIxByName(const std::string& name) const
{
    for (size_t i = 0; i < Captions.size(); ++i) {
        // An exact comparison, case included; the first match wins.
        if (Captions[i].FieldName == name || Captions[i].FieldAlias == name)
            return static_cast<int>(i);
    }
    return -1;
}

TDBField* TDBDataSet::GetFieldByName(const std::string& name)
{
    if (RowCursor >= Rows.size())
        return nullptr;
    // An unknown name arrives as -1, which GetFieldByIndex answers with null.
    return GetFieldByIndex(GetFieldIxByName(name));
}

TDBField* TDBDataSet::GetFieldByIndex(int index)
{
    if (index < 0 || RowCursor >= Rows.size())
        return nullptr;
    for (TDBField& field : Rows[RowCursor]->Fields) {
        // The index counts captions, which may include columns of earlier results, so it cannot be
        // used as a position in Fields.
        if (field.ix == index)
            return &field;
    }
    return nullptr;
}

int TDBDataSet::ResetFieldsIx()
{
    if (Captions.empty())
        return -1;
    CaptionIx = 0;
    return 0;
}

TDBFieldCaption* TDBDataSet::FetchField()
{
    if (Captions.empty() || CaptionIx >= Captions.size())
        return nullptr;
    // Points into the caption vector; a later Open that adds a caption can move the entries and
    // leave this pointer dangling.
    return &Captions[CaptionIx++];
}

// Only empties the row in memory: it stays in Rows, so Count and the cursor hold, while lookups in
// it give null.
int TDBDataSet::DeleteRow(TDBRow* row)
{
    if (row != nullptr)
        row->Fields.clear();
    return 0;
}

int TDBDataSet::SetFieldValue(TDBField* /*field*/)
{
    return 0;
}

int TDBDataSet::ApplyUpdates()
{
    return 0;
}
