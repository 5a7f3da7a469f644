// Data sets with bound parameters on a real embedded database: values never
// become SQL, pages are chosen by bound row numbers, and a reader holding the
// rows lock never meets a half-refilled list.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TDBManager.h"
#include "support/TempDatabase.h"
#include "terminal/gui/widgets/TDBDataSet.h"

namespace {

// The table holds IDs 0 to 999, all named 'row', and one extra row with a quote in its name.
// Members are destroyed in reverse order, so the data set goes before the manager it points to,
// and the manager before the database file.
class TDBDataSetParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb.Exec("CREATE TABLE T_DSP (ID INTEGER, NAME VARCHAR(40))");
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
                 "INSERT INTO T_DSP (ID, NAME) VALUES (:I, 'row'); I = I + 1; END END");
        // The doubled quote is SQL's escape for one quote. ID 5000 keeps this row out of the
        // paging test, which asks for IDs below 1000.
        tdb.Exec("INSERT INTO T_DSP (ID, NAME) VALUES (5000, 'O''Brien')");
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 20000;
        ASSERT_EQ(mgr.Load(nullptr), 0);
        ds.pDBMngr = &mgr;
    }
    void TearDown() override { mgr.Close(); }

    TempDatabase tdb;
    TDBManager mgr;
    TDBDataSet ds;
};

} // namespace

TEST_F(TDBDataSetParamsTest, ValuesAreBoundNeverSpliced)
{
    ds.DBSQL = "SELECT ID FROM T_DSP WHERE NAME = ?";
    const struct {
        // The second name would match every row if it were pasted into the SQL text; bound as a
        // value it is just a name that no row has.
        const char* name;
        int rows;
    } cases[] = {{"O'Brien", 1}, {"x' OR '1'='1", 0}, {"row", 1000}};
    for (const auto& c : cases) {
        ds.ClearParams();
        ds.AddParam(c.name);
        ASSERT_EQ(0, ds.Open()) << c.name;
        EXPECT_EQ(c.rows, ds.Count()) << c.name;
    }
    ds.ClearParams();
    // A comparison with NULL is never true in SQL, so Open succeeds and finds nothing.
    ds.AddNullParam();
    ASSERT_EQ(0, ds.Open());
    EXPECT_EQ(0, ds.Count());
}

TEST_F(TDBDataSetParamsTest, PagesByBoundRowNumbers)
{
    // ROWS counts from 1 and includes both ends: page 3 binds 151 and 200 and so starts at ID 150.
    // Page 19 ends exactly on the last row.
    ds.DBSQL = "SELECT ID FROM T_DSP WHERE ID < ? ORDER BY ID ROWS ? TO ?";
    for (int page : {0, 3, 19}) {
        ds.ClearParams();
        ds.AddParam(1000);
        ds.AddParam(page * 50 + 1);
        ds.AddParam(page * 50 + 50);
        ASSERT_EQ(0, ds.Open());
        ASSERT_EQ(50, ds.Count());
        ds.First();
        EXPECT_EQ(page * 50, ds.GetFieldByName("ID")->INT_Data);
    }
}

TEST_F(TDBDataSetParamsTest, ReaderUnderTheRowsLockSeesWholeLists)
{
    ds.DBSQL = "SELECT ID FROM T_DSP WHERE NAME = ?";
    ds.AddParam("row");
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            // The lock lives for one pass of the loop, so Open gets its chance to replace the rows
            // between two passes.
            auto lock = ds.LockRows();
            const size_t n = ds.Rows.size();
            // Zero rows is valid before the first Open has finished; any other count than 1000 is
            // a list caught halfway.
            if (n != 0 && n != 1000)
                ++bad;
            for (TDBRow* row : ds.Rows)
                if (row == nullptr || row->Fields.empty())
                    ++bad;
        }
    });
    // The parameter bound once above stays in force for each repeated Open.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(0, ds.Open());
    stop = true;
    reader.join();
    EXPECT_EQ(0, bad.load());
}
