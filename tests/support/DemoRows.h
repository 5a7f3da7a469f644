#pragma once
// The demo's own rows (db/demo/station-demo.sql) on a test database: its
// statements in order, and all of them applied but the wheel source, which
// a fixture points at its own simulator; a setting the fixture made takes
// the demo's value.
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDatabase.h"

// The statements of a SQL file (comments dropped), in order; a ';' inside
// a quoted value stays in its statement.
inline std::vector<std::string> SqlStatements(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = std::regex_replace(all.str(), std::regex(R"(/\*[\s\S]*?\*/)"), "");
    std::vector<std::string> statements;
    std::string statement;
    bool quoted = false;
    for (char c : text) {
        if (c == '\'')
            quoted = !quoted;
        if (c != ';' || quoted) {
            statement += c;
            continue;
        }
        statement = std::regex_replace(statement, std::regex(R"(^\s+|\s+$)"), "");
        if (!statement.empty())
            statements.push_back(statement);
        statement.clear();
    }
    return statements;
}

// The number of statements applied; 0 when the file was not found.
inline size_t ApplyDemoRows(TempDatabase& tdb)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const auto rows = SqlStatements(std::string(source ? source : ".") + "/db/demo/station-demo.sql");
    std::vector<TempDatabase::Statement> statements;
    for (const std::string& row : rows)
        if (row.rfind("INSERT INTO CONFIGURATION", 0) == 0)
            statements.push_back({"UPDATE OR " + row + " MATCHING (CLIENT_IP, ATTR_NAME)", {}});
        else if (row != "COMMIT" && row.find("INTO INSTANCES") == std::string::npos)
            statements.push_back({row, {}});
    tdb.ExecAll(statements);
    return rows.size();
}
