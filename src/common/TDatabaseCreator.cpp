#include "TDatabaseCreator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// The checkout's path, from a file generated in the build folder.
extern const char* const kStationSourceDir;

#include "ibpp/ibpp.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Upper-cased words of a statement, collapsed to single spaces.
std::string Words(const std::string& s) {
    std::istringstream in(Upper(s));
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// isql's own SET commands; SET GENERATOR, SET STATISTICS are SQL.
bool IsIsqlSetCommand(const std::string& words) {
    static const char* const commands[] = {"SET AUTODDL", "SET SQL DIALECT", "SET NAMES", "SET ECHO",
                                           "SET LIST", "SET BAIL", "SET WARNINGS", "SET HEADING",
                                           "SET STATS", "SET PLAN", "SET COUNT", "SET TIME",
                                           "SET BLOB", "SET ROWCOUNT", "SET WNG"};
    for (const char* c : commands)
        if (words == c || StartsWith(words, std::string(c) + " ")) return true;
    return false;
}

std::vector<std::string> SqlFiles(const std::string& dir) {
    std::vector<std::string> files;
    DIR* d = opendir(dir.c_str());
    if (!d) throw std::runtime_error("Schema folder not found: " + dir);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".sql") == 0) files.push_back(name);
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string TDatabaseCreator::SchemaDir(const std::string& schema) {
    const char* root = std::getenv("STATION_DB_DIR");
    std::string base = (root && *root) ? root : std::string(kStationSourceDir) + "/db";
    return base + "/" + schema;
}

std::vector<std::string> TDatabaseCreator::SplitScript(const std::string& script) {
    std::vector<std::string> statements;
    std::string terminator = ";";
    std::string current;
    size_t i = 0;
    const size_t n = script.size();
    auto finish = [&]() {
        std::string stmt = Trim(current);
        current.clear();
        if (stmt.empty()) return;
        std::string words = Words(stmt);
        if (StartsWith(words, "SET TERM ")) {
            std::istringstream in(stmt);
            std::string set, term;
            in >> set >> term >> terminator;
            if (terminator.empty()) throw std::runtime_error("SET TERM without a terminator");
            return;
        }
        if (IsIsqlSetCommand(words)) return;
        statements.push_back(stmt);
    };
    while (i < n) {
        char c = script[i];
        if (c == '\'' || c == '"') {  // quoted text or identifier, doubled quote inside
            size_t j = i + 1;
            for (; j < n; ++j) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) ++j;
                    else break;
                }
            }
            current.append(script, i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            size_t end = script.find("*/", i + 2);
            i = (end == std::string::npos) ? n : end + 2;
            current += ' ';
        } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            size_t end = script.find('\n', i);
            i = (end == std::string::npos) ? n : end;
        } else if (script.compare(i, terminator.size(), terminator) == 0) {
            i += terminator.size();
            finish();
        } else {
            current += c;
            ++i;
        }
    }
    finish();
    return statements;
}

void TDatabaseCreator::Create(const std::string& path, const std::string& schema, bool forcedWrites) {
    if (FileExists(path)) throw std::runtime_error("Database file exists already: " + path);
    std::string dir = SchemaDir(schema);
    std::vector<std::string> files = SqlFiles(dir);
    try {
        IBPP::Database db = IBPP::DatabaseFactory("", path, "", "");
        // Loading runs with asynchronous writes; the file gets its final
        // mode once the schema is in.
        db->Create(3, false);
        IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrWait);
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        for (const std::string& file : files) {
            for (const std::string& stmt : SplitScript(ReadFile(dir + "/" + file))) {
                std::string words = Words(stmt);
                if (words == "COMMIT" || words == "COMMIT WORK") continue;  // every statement commits
                try {
                    tr->Start();
                    st->Execute(stmt);
                    st->Close();
                    tr->Commit();
                } catch (const IBPP::Exception& e) {
                    throw std::runtime_error(file + ": " + e.ErrorMessage() + "\nin statement:\n" +
                                             stmt.substr(0, 400));
                }
            }
        }
        st.clear();
        tr.clear();
        db->Disconnect();
        if (forcedWrites) {
            IBPP::Service svc = IBPP::ServiceFactory("", "", "");
            svc->Connect();
            svc->SetSyncWrite(path, true);
            svc->Disconnect();
        }
    } catch (...) {
        unlink(path.c_str());
        throw;
    }
}

bool TDatabaseCreator::CreateIfMissing(const std::string& path, const std::string& schema) {
    if (FileExists(path)) return false;
    Create(path, schema);
    return true;
}
