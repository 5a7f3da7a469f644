// The setup pages' parameter list on a real embedded database: only changed
// parameters are stored, a refused store is reported while the others are
// kept, and saving for all stations is one transaction.
#include <gtest/gtest.h>

#include "Ticks.h"
#include "support/DBTestApplication.h"
#include "support/QueryText.h"
#include "terminal/gui/operator/TSetupParams.h"

using namespace tavik_sdl2;

namespace {

// The tests run TSetupParams against a started application and compare what the parameter objects
// hold with what the CONFIGURATION table holds. SetUp plants a row and a trigger that refuses
// writes to it, so a failed store comes from a real database error. Query, Stored and RowsOf read
// the table directly, and OtherStation writes to it without going through a parameter object. The
// refused row has to exist before the trigger, and the application has to be started before
// parameters are fetched.
class TSetupParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inserted before the trigger exists, because the trigger would refuse this insert too.
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                 "VALUES ('TERMINAL_1', 'SETUP_FAIL', '1')");
        tdb.Exec("CREATE EXCEPTION E_SETUP_REFUSED 'store refused'");
        tdb.Exec("CREATE TRIGGER SETUP_REFUSE FOR CONFIGURATION BEFORE UPDATE OR INSERT AS "
                 "BEGIN IF (NEW.ATTR_NAME = 'SETUP_FAIL') THEN EXCEPTION E_SETUP_REFUSED; END");
        ASSERT_EQ(0, app.Start());
        a = app.GetOrSetParam("SETUP_A", "1", "A", "", PARAM_READ_MINE_WRITE_MINE);
        b = app.GetOrSetParam("SETUP_B", "1", "B", "", PARAM_READ_MINE_WRITE_MINE);
        failing = app.GetParam("SETUP_FAIL", PARAM_CACHE | PARAM_MINE);
        app.Turn();
        app.Flush();
        // Makes sure the starting value has reached the table, so later checks compare against a
        // known row.
        ASSERT_EQ("1", Stored("TERMINAL_1", "SETUP_A"));
    }

    std::string Query(const std::string& sql, const std::string& name)
    {
        return QueryText(app.DBManager(), sql, name);
    }
    // The client is pasted into the SQL as a literal, so it must hold no quote; the name is bound
    // to the placeholder. A missing row reads as an empty string, which the tests use to prove a
    // deletion.
    std::string Stored(const std::string& client, const std::string& name)
    {
        return Query("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = '" + client +
                         "' AND ATTR_NAME = ?",
                     name);
    }
    // The count is cast to text because Query returns a string, and stoi turns it back. COUNT
    // yields a row even when nothing matches.
    int RowsOf(const std::string& name)
    {
        return std::stoi(Query("SELECT CAST(COUNT(*) AS VARCHAR(10)) FROM CONFIGURATION WHERE ATTR_NAME = ?", name));
    }
    void OtherStation(const std::string& name, const std::string& value)
    {
        app.DBManager()->ExecuteSync(
            [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                st->Prepare("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                            "VALUES ('TERMINAL_2', ?, ?)");
                // IBPP numbers statement parameters from 1.
                st->Set(1, name);
                st->Set(2, value);
                st->Execute();
            },
            0, false, true, false);
    }

    ManualTicks ticks;
    // Declared before app, whose initialiser needs the path; members are destroyed in reverse, so
    // the application goes before its database.
    TempDatabase tdb;
    DBTestApplication app{tdb.Path()};
    TAppParam* a = nullptr;
    TAppParam* b = nullptr;
    TAppParam* failing = nullptr;
};

} // namespace

TEST_F(TSetupParamsTest, SavesOnlyChangesAndReportsARefusedStore)
{
    TSetupParams params;
    params.Add(a);
    params.Add(b);
    params.Add(failing);
    params.Add(nullptr);
    ASSERT_EQ(3u, params.Params().size());
    // With no edits even SETUP_FAIL is not written, or the trigger would make this save fail.
    TSetupParams::Result nothing = params.SaveChanged();
    EXPECT_TRUE(nothing.Ok());
    EXPECT_EQ(0, nothing.stored);

    a->SetValue("2");
    failing->SetValue("5");
    TSetupParams::Result result = params.SaveChanged();
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(std::vector<std::string>{"SETUP_FAIL"}, result.failed);
    EXPECT_EQ(1, result.stored);
    EXPECT_EQ("2", Stored("TERMINAL_1", "SETUP_A"));
    EXPECT_EQ("1", Stored("TERMINAL_1", "SETUP_FAIL"));
    EXPECT_TRUE(failing->Modified()); // still to be saved
    EXPECT_FALSE(a->Modified());

    params.Refresh();
    EXPECT_EQ("1", failing->Value()); // the edit is dropped on reload
}

TEST_F(TSetupParamsTest, SaveForAllIsOneTransaction)
{
    OtherStation("SETUP_A", "7");
    TSetupParams params;
    params.Add(a);
    ASSERT_EQ(2, RowsOf("SETUP_A"));
    TSetupParams::Result result = params.SaveForAll(app.DBManager(), app.GetGlobalDomain());
    EXPECT_TRUE(result.Ok());
    // Every station's row went; one row in the save-for-all place, unchanged value or not.
    EXPECT_EQ(1, RowsOf("SETUP_A"));
    EXPECT_EQ("", Stored("TERMINAL_2", "SETUP_A"));

    // One refused store rolls the whole save back and keeps the edits.
    OtherStation("SETUP_B", "9");
    TSetupParams both;
    both.Add(b);
    both.Add(failing);
    b->SetValue("3");
    failing->SetValue("6");
    // SETUP_B is acceptable by itself, so finding 9 and 1 still in its two rows shows that its
    // part was undone with the refused one.
    result = both.SaveForAll(app.DBManager(), app.GetGlobalDomain());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ("9", Stored("TERMINAL_2", "SETUP_B"));
    EXPECT_EQ("1", Stored("TERMINAL_1", "SETUP_B"));
    EXPECT_EQ("3", b->Value());
    EXPECT_TRUE(b->Modified());
    EXPECT_EQ("6", failing->Value());
}

TEST_F(TSetupParamsTest, DefaultsFallBackToTheWiderScope)
{
    app.DBManager()->ExecuteSync(
        [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
                        "VALUES ('GLOBAL', 'SETUP_A', 'global')");
        },
        0, false, true, false);
    TSetupParams params;
    params.Add(a);
    // The station's own row with 1 is removed, and the value then comes from the GLOBAL row
    // inserted above.
    params.Defaults(app.ClientID());
    EXPECT_EQ("global", a->Value());
    EXPECT_EQ("", Stored("TERMINAL_1", "SETUP_A"));
}
