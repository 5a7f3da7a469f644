// The demo's database the build makes for a first run: the same tables,
// procedures and rows as one the schema scripts and the demo rows make now.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/TempDatabase.h"

namespace {

std::string Source() {
    const char* source = std::getenv("STATION_SOURCE_DIR");
    return source ? source : ".";
}

// What a shell line prints (the build's own paths only).
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The metadata as isql extracts it, without the lines that name the file.
std::string Metadata(const std::string& file) {
    std::istringstream in(Output("isql-fb -x '" + file + "' 2>&1"));
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind("/*", 0) != 0 && line.find("CREATE DATABASE") == std::string::npos) out += line + "\n";
    return out;
}

// Every row of every table, without the times the rows were written.
std::string Rows(const std::string& file) {
    const std::string tables = Output(
        "echo \"SET HEADING OFF; SELECT TRIM(RDB\\$RELATION_NAME) FROM RDB\\$RELATIONS"
        " WHERE RDB\\$SYSTEM_FLAG = 0 AND RDB\\$VIEW_BLR IS NULL ORDER BY 1;\" | isql-fb -q '" + file + "'");
    std::istringstream names(tables);
    std::string query = "SET LIST ON;\n", name;
    while (names >> name) query += "SELECT '" + name + "' AS TABLE_NAME, t.* FROM " + name + " t;\n";
    const std::string script = file + ".rows.sql";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(query.c_str(), f);
        std::fclose(f);
    }
    std::istringstream in(Output("isql-fb -q '" + file + "' -i '" + script + "' 2>&1"));
    std::remove(script.c_str());
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind("LAST_CHANGE", 0) != 0 && line.rfind("INSTANCE_LAST_UPDATE_TIMESTAMP", 0) != 0) out += line + "\n";
    return out;
}

// The first line where two texts part, "" where none does.
std::string FirstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || x != y)
            return "line " + std::to_string(line) + ": \"" + (moreA ? x : "<end>") + "\", the scripts make \"" +
                   (moreB ? y : "<end>") + "\"";
    }
}

TEST(DemoDatabaseTemplate, HasTheSchemaAndRowsTheScriptsMakeNow) {
    const std::string made = TempDatabase::ScratchDir() + "/demo-from-scripts-" + std::to_string(getpid()) + ".GDB";
    std::remove(made.c_str());
    ASSERT_EQ(std::system(("'" + Source() + "/db/create-database.sh' '" + made + "' station >/dev/null && isql-fb -q -b '" +
                           made + "' -i '" + Source() + "/db/demo/station-demo.sql'").c_str()),
              0);
    const std::string metadata = Metadata(made);
    const std::string rows = Rows(made);
    std::remove(made.c_str());
    ASSERT_NE(metadata.find("CREATE TABLE CONFIGURATION"), std::string::npos) << metadata.substr(0, 500);
    ASSERT_NE(rows.find("TERMINAL_FLAVOUR"), std::string::npos) << rows.substr(0, 500);

    // A copy: an attachment writes to the file, and a run may be copying it.
    const std::string copy = made + ".template";
    ASSERT_EQ(std::system(("cp '" STATION_DATABASE_TEMPLATE "' '" + copy + "'").c_str()), 0);
    EXPECT_EQ(FirstDifference(Metadata(copy), metadata), "");
    EXPECT_EQ(FirstDifference(Rows(copy), rows), "");
    std::remove(copy.c_str());
}

}  // namespace
