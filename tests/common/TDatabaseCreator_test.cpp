// Building a database file from isql-style schema scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "TDatabaseCreator.h"
#include "ibpp/ibpp.h"
#include "support/TempDatabase.h"

namespace {

TEST(TDatabaseCreator, SplitsStatementsHonouringTerminatorsQuotesAndComments) {
    const std::string script =
        "/* header; with a semicolon */\n"
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b'); -- trailing; comment\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES ('it''s;');\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "INSERT INTO \"A\" VALUES ('x')";
    std::vector<std::string> statements = TDatabaseCreator::SplitScript(script);
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[0], "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b')");
    EXPECT_EQ(statements[1], "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES ('it''s;');\nEND");
    EXPECT_EQ(statements[2], "COMMIT");
    EXPECT_EQ(statements[3], "INSERT INTO \"A\" VALUES ('x')");
}

class TDatabaseCreatorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = TempDatabase::ScratchDir() + "/schema-" + std::to_string(getpid());
        mkdir(root.c_str(), 0777);
        mkdir((root + "/mini").c_str(), 0777);
        setenv("STATION_DB_DIR", root.c_str(), 1);
        path = TempDatabase::ScratchDir() + "/creator-" + std::to_string(getpid()) + ".fdb";
        unlink(path.c_str());
    }
    void TearDown() override {
        unsetenv("STATION_DB_DIR");
        unlink(path.c_str());
        system(("rm -rf '" + root + "'").c_str());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root + "/mini/" + name) << text;
    }
    std::string root, path;
};

TEST_F(TDatabaseCreatorFiles, AppliesScriptsInNameOrderAndCreatesOnlyWhenMissing) {
    // 20 depends on 10: name order matters.
    Write("20_proc.sql", "SET TERM ^ ;\nCREATE PROCEDURE ADD_ONE AS BEGIN INSERT INTO T VALUES (1); END^\nSET TERM ; ^\n");
    Write("10_table.sql", "CREATE TABLE T (X INTEGER);\n");
    EXPECT_TRUE(TDatabaseCreator::CreateIfMissing(path, "mini"));
    EXPECT_FALSE(TDatabaseCreator::CreateIfMissing(path, "mini"));

    IBPP::Database db = IBPP::DatabaseFactory("", path, "", "");
    db->Connect();
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute("EXECUTE PROCEDURE ADD_ONE");
    st->Execute("SELECT COUNT(*), (SELECT MON$FORCED_WRITES FROM MON$DATABASE) FROM T");
    ASSERT_TRUE(st->Fetch());
    int64_t rows = 0, forced = 0;
    st->Get(1, rows);
    st->Get(2, forced);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(forced, 1);  // a station database writes synchronously
}

TEST_F(TDatabaseCreatorFiles, FailingStatementNamesTheScriptAndLeavesNoFile) {
    Write("10_table.sql", "CREATE TABLE T (X INTEGER);\nCREATE TABLE T (X INTEGER);\n");
    try {
        TDatabaseCreator::Create(path, "mini");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("10_table.sql"), std::string::npos);
    }
    struct stat st;
    EXPECT_NE(stat(path.c_str(), &st), 0);
}

TEST(TDatabaseCreatorSchemas, StationAndJackpotSchemasBuild) {
    // The real schema scripts of the repository.
    for (const char* schema : {"station", "jackpot"}) {
        TempDatabase tdb(schema);
        EXPECT_GT(tdb.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"), 0) << schema;
    }
}

}  // namespace
