#pragma once
// Builds a Firebird database file from the schema scripts in db/<schema>/
// ("station" or "jackpot"): every *.sql applied in name order, isql style
// (statements end with the current terminator, SET TERM changes it, each
// statement is committed on its own as with AUTODDL).
#include <string>
#include <vector>

class TDatabaseCreator {
public:
    // The folder of a schema's scripts: $STATION_DB_DIR/<schema> when set,
    // else the source tree's db/<schema>.
    static std::string SchemaDir(const std::string& schema);

    // Splits an isql-style script into its statements: comments removed,
    // SET TERM applied (and dropped), isql-only SET commands dropped.
    static std::vector<std::string> SplitScript(const std::string& script);

    // Creates the database file (it must not exist) on the embedded engine and
    // applies the schema. Throws std::runtime_error naming the script and the
    // statement that failed; a half-built file is removed.
    static void Create(const std::string& path, const std::string& schema, bool forcedWrites = true);

    // Creates the file when it does not exist yet; true when it was created.
    static bool CreateIfMissing(const std::string& path, const std::string& schema);
};
