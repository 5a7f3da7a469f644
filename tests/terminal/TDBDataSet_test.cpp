// Data sets filled from a real embedded database through the database
// manager's thread: typed fields and their texts, captions and aliases,
// the row cursor, the row window and failures.
#include <gtest/gtest.h>

#include "MyUtilsTime.h"
#include "TDBManager.h"
#include "support/TempDatabase.h"
#include "terminal/gui/widgets/TDBDataSet.h"

namespace {

// Every test starts with an empty T_DS that has one column for each SQL type under test. The
// manager must be loaded before the data set can open, and it is closed before the members are
// destroyed.
class TDBDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb.Exec("CREATE TABLE T_DS (ID INTEGER, NAME VARCHAR(20), F FLOAT, D DOUBLE PRECISION, B BIGINT, "
                 "N NUMERIC(15,2), TS TIMESTAMP, DT DATE, TM TIME, S SMALLINT, BL BLOB SUB_TYPE TEXT)");
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 20000;
        ASSERT_EQ(mgr.Load(nullptr), 0);
        ds.pDBMngr = &mgr;
    }
    void TearDown() override { mgr.Close(); }

    // Inserts IDs 0 to count - 1, so a row's ID equals its position when the query orders by ID.
    void InsertNumbered(int count)
    {
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(count) +
                 ") DO BEGIN INSERT INTO T_DS (ID, NAME) VALUES (:I, 'row'); I = I + 1; END END");
    }

    TempDatabase tdb;
    TDBManager mgr;
    TDBDataSet ds;
};

TEST_F(TDBDataSetTest, ColumnsBecomeTypedFieldsWithTheirTexts)
{
    tdb.Exec("INSERT INTO T_DS VALUES (1234, 'abc', 2.5, 1234.5, 9000000000, 12.34, "
             "'2020-03-05 07:08:09', '2020-03-05', '17:08:09', 7, 'text blob')");
    ds.DBSQL = "SELECT ID, NAME, F, D, B, N, TS, DT, TM, S, BL FROM T_DS";
    ASSERT_EQ(ds.Open(), 0);
    EXPECT_EQ(ds.Opened, 1);
    EXPECT_FALSE(ds.isLoading.getCopy());
    ASSERT_EQ(ds.Count(), 1);
    EXPECT_EQ(ds.ColumnsCount(), 11);

    struct Expected {
        const char* column;
        int type;
        std::string text;
        std::string currencyText;
    };
    // Several SQL types share a field type: SMALLINT and INTEGER are both 2, BIGINT and NUMERIC
    // both 9. The blob comes back as type 10 with empty text, the same as a NULL. Numeric texts
    // are built with the MyUtils helpers, so the table pins which formatter is used, not its
    // separators.
    const Expected table[] = {
        {"ID", 2, MyUtils::int2str(1234), MyUtils::int2str(1234)},
        {"NAME", 1, "abc", "abc"},
        {"F", 3, MyUtils::double2string(2.5), MyUtils::currency2string(2.5)},
        {"D", 5, MyUtils::double2string(1234.5), MyUtils::currency2string(1234.5)},
        {"B", 9, MyUtils::dtos(9000000000.0, 0, true), MyUtils::currency2string(9000000000.0)},
        {"N", 9, MyUtils::dtos(12.34, 0, true), MyUtils::currency2string(12.34)},
        {"TS", 6, "2020:03:05 07:08:09", "2020:03:05 07:08:09"},
        {"DT", 7, "2020:03:05", "2020:03:05"},
        {"TM", 8, " 17:08:09", " 17:08:09"},
        {"S", 2, MyUtils::int2str(7), MyUtils::int2str(7)},
        {"BL", 10, "", ""},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.column);
        TDBField* field = ds.GetFieldByName(e.column);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->fType, e.type);
        EXPECT_EQ(field->asString(false), e.text);
        EXPECT_EQ(field->asString(true), e.currencyText);
    }
    EXPECT_EQ(ds.GetFieldByName("ID")->asInteger(), 1234);
    EXPECT_EQ(ds.GetFieldByName("ID")->asInt64(), 1234);
    EXPECT_DOUBLE_EQ(ds.GetFieldByName("N")->asDouble(), 12.34);
    // Nine billion is beyond 32 bits, so a field that passed through an int would fail here.
    EXPECT_DOUBLE_EQ(ds.GetFieldByName("B")->asDouble(), 9000000000.0);
    EXPECT_FLOAT_EQ(ds.GetFieldByName("F")->asFloat(), 2.5f);
    // asInteger does not round a floating-point field; like the text 'abc' below, it answers -1.
    EXPECT_EQ(ds.GetFieldByName("D")->asInteger(), -1);
    EXPECT_EQ(ds.GetFieldByName("NAME")->asInteger(), -1);
}

// A NULL still yields a field object, so callers can tell it from an unknown column, which yields
// a null pointer. Its type is 10 whatever the column's type, its text is empty and its numbers are
// -1.
TEST_F(TDBDataSetTest, NullValuesAreFieldsWithoutType)
{
    tdb.Exec("INSERT INTO T_DS (ID) VALUES (NULL)");
    ds.DBSQL = "SELECT ID, NAME, TS FROM T_DS";
    ASSERT_EQ(ds.Open(), 0);
    for (const char* column : {"ID", "NAME", "TS"}) {
        TDBField* field = ds.GetFieldByName(column);
        ASSERT_NE(field, nullptr) << column;
        EXPECT_EQ(field->fType, 10);
        EXPECT_EQ(field->asString(true), "");
        EXPECT_EQ(field->asInteger(), -1);
        EXPECT_EQ(field->asDouble(), -1);
    }
}

TEST(TDBField, TextConversionsToNumbers)
{
    struct Case {
        const char* text;
        int asInteger;
        int64_t asInt64;
    };
    // "-5" and "4x" both give -1, so a sign is refused like a letter and -1 cannot be told from a
    // failed conversion. The last text exceeds an int and is held at 2147483647, while asInt64
    // returns it in full.
    const Case cases[] = {{"42", 42, 42}, {"-5", -1, -1}, {"", -1, -1}, {"4x", -1, -1},
                          {"12345678901", 2147483647, 12345678901LL}};
    for (const Case& c : cases) {
        TDBField field;
        field.fType = TDBField::FT_TEXT;
        field.STR_Data = c.text;
        EXPECT_EQ(field.asInteger(), c.asInteger) << c.text;
        EXPECT_EQ(field.asInt64(), c.asInt64) << c.text;
    }
}

// Captions collect the columns of successive queries and give each name a lasting index, while the
// fields that can be looked up come from the rows now loaded.
TEST_F(TDBDataSetTest, AliasNamesTheColumnAndCaptionsOutliveRefreshes)
{
    tdb.Exec("INSERT INTO T_DS (ID, NAME) VALUES (5, 'five')");
    ds.DBSQL = "SELECT ID AS X, NAME FROM T_DS";
    ASSERT_EQ(ds.Open(), 0);
    ASSERT_EQ(ds.Captions.size(), 2u);
    EXPECT_EQ(ds.Captions[0].FieldName, "X");
    EXPECT_EQ(ds.Captions[0].FieldAlias, "X");
    ASSERT_NE(ds.GetFieldByName("X"), nullptr);
    EXPECT_EQ(ds.GetFieldByName("X")->asInteger(), 5);
    // The column is known by its alias alone; its name in the table finds nothing.
    EXPECT_EQ(ds.GetFieldByName("ID"), nullptr);
    EXPECT_EQ(ds.GetFieldIxByName("NAME"), 1);
    EXPECT_EQ(ds.GetFieldByIndex(1)->STR_Data, "five");
    EXPECT_EQ(ds.GetFieldByIndex(-1), nullptr);
    EXPECT_EQ(ds.GetFieldByIndex(7), nullptr);

    // A new query keeps the old columns' indexes and adds its own.
    ds.Close();
    EXPECT_EQ(ds.Opened, 0);
    EXPECT_EQ(ds.Count(), 0);
    ds.DBSQL = "SELECT NAME, ID FROM T_DS";
    ASSERT_EQ(ds.Open(), 0);
    // X keeps 0 and NAME keeps 1 from the first query, and ID is new and gets 2, although this
    // query selects NAME first.
    ASSERT_EQ(ds.Captions.size(), 3u);
    EXPECT_EQ(ds.GetFieldIxByName("NAME"), 1);
    EXPECT_EQ(ds.GetFieldIxByName("ID"), 2);
    // A field carries its caption's index, not its position in the select list.
    EXPECT_EQ(ds.GetFieldByName("ID")->ix, 2);

    // FetchField steps through the captions and returns null after the last, so the walk has to be
    // rewound first.
    ASSERT_EQ(ds.ResetFieldsIx(), 0);
    std::vector<std::string> names;
    while (TDBFieldCaption* caption = ds.FetchField())
        names.push_back(caption->FieldName);
    EXPECT_EQ(names, (std::vector<std::string>{"X", "NAME", "ID"}));

    // No rows: nothing is seen of the columns, the captions stay.
    ds.Close();
    ds.DBSQL = "SELECT ID AS OTHER FROM T_DS WHERE ID < 0";
    ASSERT_EQ(ds.Open(), 0);
    EXPECT_EQ(ds.Count(), 0);
    EXPECT_TRUE(ds.Empty());
    // The column count follows the loaded rows, so an empty result gives 0 even with three
    // captions kept.
    EXPECT_EQ(ds.ColumnsCount(), 0);
    EXPECT_EQ(ds.GetFieldByName("NAME"), nullptr);
    EXPECT_EQ(ds.Captions.size(), 3u);
}

TEST_F(TDBDataSetTest, CursorWalksTheRowsAndStopsPastTheLast)
{
    InsertNumbered(3);
    ds.DBSQL = "SELECT ID FROM T_DS ORDER BY ID";
    ASSERT_EQ(ds.Open(), 0);
    std::vector<int> seen;
    // Open leaves the cursor on the first row, so the field is read before the first Next. Next
    // returns false as it steps off the last row, which ends the loop after 0, 1 and 2.
    do {
        if (TDBField* field = ds.GetFieldByName("ID"))
            seen.push_back(field->asInteger());
    } while (ds.Next());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ds.GetFieldByName("ID"), nullptr);  // past the last row
    EXPECT_FALSE(ds.Next());

    // Last returns the number of rows but stands on the last one, here ID 2. First returns 0.
    EXPECT_EQ(ds.Last(), 3);
    EXPECT_EQ(ds.GetFieldByName("ID")->asInteger(), 2);
    EXPECT_TRUE(ds.Prev());
    EXPECT_EQ(ds.GetFieldByName("ID")->asInteger(), 1);
    EXPECT_EQ(ds.First(), 0);
    EXPECT_FALSE(ds.Prev());

    // Deleting empties the row's slot without closing the gap: the count stays 3, and the cursor,
    // still on that slot, finds no field.
    ds.DeleteRow(ds.Rows[0]);
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_EQ(ds.GetFieldByName("ID"), nullptr);
}

TEST_F(TDBDataSetTest, RowWindowAndMoveAssignment)
{
    InsertNumbered(100);
    ds.DBSQL = "SELECT ID FROM T_DS ORDER BY ID";
    // RowWin caps how many rows Open loads, here 5 of 100.
    ds.RowWin = 5;
    ASSERT_EQ(ds.Open(), 0);
    EXPECT_EQ(ds.Count(), 5);
    // Moves the cursor off the first row, so that ID 1 after the move assignment proves the cursor
    // position went along.
    ds.Next();

    TDBDataSet other;
    other = std::move(ds);
    EXPECT_EQ(other.Count(), 5);
    EXPECT_EQ(other.RowWin, 5);
    EXPECT_EQ(other.Opened, 1);
    EXPECT_EQ(other.pDBMngr, &mgr);
    EXPECT_EQ(other.GetFieldByName("ID")->asInteger(), 1);

    // With -1 the limit is lifted. The second Open also shows that the SQL and the manager were
    // moved over, since neither is set again.
    other.RowWin = -1;
    ASSERT_EQ(other.Open(), 0);
    EXPECT_EQ(other.Count(), 100);
}

// Without a manager or without SQL, Open returns -1. A query that the database rejects returns -1
// too, but leaves the two rows of the previous query loaded and the data set open.
TEST_F(TDBDataSetTest, OpenFailsWithoutManagerOrSqlAndKeepsEarlierRowsOnBadSql)
{
    TDBDataSet unbound;
    unbound.DBSQL = "SELECT ID FROM T_DS";
    EXPECT_EQ(unbound.Open(), -1);
    EXPECT_FALSE(unbound.isLoading.getCopy());
    EXPECT_EQ(ds.Open(), -1);  // no SQL

    InsertNumbered(2);
    ds.DBSQL = "SELECT ID FROM T_DS";
    ASSERT_EQ(ds.Open(), 0);
    ds.DBSQL = "SELECT NO_SUCH_COLUMN FROM T_DS";
    EXPECT_EQ(ds.Open(), -1);
    EXPECT_EQ(ds.Count(), 2);
    EXPECT_EQ(ds.Opened, 1);
    EXPECT_TRUE(ds.isLoading.getCopy());
}

} // namespace
