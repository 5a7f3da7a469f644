#pragma once
// A fresh embedded Firebird database for one test, built from the schema
// scripts in db/<schema>/ ("station" or "jackpot").
//
//   #include "support/TempDatabase.h"
//   TempDatabase tdb;                       // new file in $STATION_TEST_TMP
//   IBPP::Database db = tdb.Connect();      // an attachment of your own
//   tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME) VALUES (?, ?)",
//            {"C1", "KEY"});
//   int64_t n = tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION");
//   tdb.Path();                             // the file, for a TDBManager's DatabaseName
//
// The schema is applied once per schema version into a template file in
// $STATION_TEST_TMP (shared by every test program); each TempDatabase is a
// copy of it, removed again by the destructor.
#include <cstdint>
#include <string>
#include <vector>

#include <utility>

#include "ibpp/ibpp.h"

class TempDatabase {
public:
    explicit TempDatabase(const std::string& schema = "station");
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    const std::string& Path() const { return mPath; }

    // A new attachment (embedded, no credentials).
    IBPP::Database Connect() const;

    // Runs one statement in a transaction of its own and commits it; the
    // values are bound to the "?" placeholders in order, as text.
    void Exec(const std::string& sql, const std::vector<std::string>& values = {}) const;
    // Statements as Exec runs them, each committed in turn, on one
    // attachment: an attachment of the embedded engine costs far more than
    // a statement.
    using Statement = std::pair<std::string, std::vector<std::string>>;
    void ExecAll(const std::vector<Statement>& statements) const;
    // First column of the first row; "" / 0 for no row or NULL.
    std::string QueryString(const std::string& sql, const std::vector<std::string>& values = {}) const;
    int64_t QueryInt(const std::string& sql, const std::vector<std::string>& values = {}) const;

    // The scratch folder ($STATION_TEST_TMP, else /tmp).
    static std::string ScratchDir();

private:
    static std::string TemplateFor(const std::string& schema);

    std::string mPath;
};
