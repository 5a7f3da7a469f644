#include "support/TempDatabase.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <firebird/Interface.h>

#include "TDatabaseCreator.h"
#include "support/ReadFile.h"

namespace {

// FNV-1a over the names and contents of the schema's scripts: a changed
// script gives a new template.
std::string SchemaHash(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".sql") == 0) names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        h ^= 0xFF;
        h *= 1099511628211ULL;
    };
    for (const std::string& name : names) {
        mix(name);
        mix(ReadFile(dir + "/" + name));
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

void CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    if (!in || !out) throw std::runtime_error("Cannot copy " + from + " to " + to);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void Bind(IBPP::Statement& st, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) st->Set(static_cast<int>(i + 1), values[i]);
}

// Runs one statement in a transaction of its own, lets `read` fetch from it,
// then commits.
void RunAndCommit(IBPP::Database db, const std::string& sql, const std::vector<std::string>& values,
                  const std::function<void(IBPP::Statement&)>& read) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare(sql);
    Bind(st, values);
    st->Execute();
    read(st);
    tr->Commit();
}

// Firebird's plug-in manager unloads the engine plug-in once it has been
// unused for a minute. The sanitizer runs keep every library loaded
// (scripts/sanitizers/keep_loaded.c), and an engine kept in memory past its
// unload stays shut down: every later attach fails with "connection
// shutdown". A test that waits long without an attachment (a child process
// owns the database for a while, several times slower under a sanitizer)
// would lose its database. Each TempDatabase keeps the engine in use while
// it lives; the last one lets go of it before the process ends, where the
// engine's own exit handler waits for every user to let go.
std::mutex gEngineMutex;
int gEngineUsers = 0;
Firebird::IPluginBase* gEngine = nullptr;

void HoldEngine() {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (gEngineUsers++ > 0) return;
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::CheckStatusWrapper status(master->getStatus());
    Firebird::IPluginSet* plugins = master->getPluginManager()->getPlugins(
        &status, Firebird::IPluginManager::TYPE_PROVIDER, "Engine12", nullptr);
    if (plugins != nullptr && !(status.getState() & Firebird::IStatus::STATE_ERRORS))
        gEngine = plugins->getPlugin(&status);
    if (plugins != nullptr) plugins->release();
    status.dispose();
}

void ReleaseEngine() {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (--gEngineUsers > 0 || gEngine == nullptr) return;
    Firebird::fb_get_master_interface()->getPluginManager()->releasePlugin(gEngine);
    gEngine = nullptr;
}

}  // namespace

std::string TempDatabase::ScratchDir() {
    const char* dir = std::getenv("STATION_TEST_TMP");
    std::string path = (dir && *dir) ? dir : "/tmp";
    mkdir(path.c_str(), 0777);
    return path;
}

std::string TempDatabase::TemplateFor(const std::string& schema) {
    static std::mutex mutex;
    static std::map<std::string, std::string> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(schema);
    if (it != known.end()) return it->second;
    std::string path = ScratchDir() + "/template-" + schema + "-" +
                       SchemaHash(TDatabaseCreator::SchemaDir(schema)) + ".fdb";
    if (!Exists(path)) {
        // Built under a name of this process, then renamed into place, so that
        // test programs running side by side never see a half-built template.
        std::string building = path + ".building." + std::to_string(getpid());
        unlink(building.c_str());
        TDatabaseCreator::Create(building, schema, false);
        if (rename(building.c_str(), path.c_str()) != 0) {
            unlink(building.c_str());
            throw std::runtime_error("Cannot place the template database " + path);
        }
    }
    known[schema] = path;
    return path;
}

TempDatabase::TempDatabase(const std::string& schema) {
    static std::atomic<int> counter{0};
    std::string source = TemplateFor(schema);
    mPath = ScratchDir() + "/" + schema + "-" + std::to_string(getpid()) + "-" +
            std::to_string(counter++) + ".fdb";
    unlink(mPath.c_str());
    CopyFile(source, mPath);
    // Last: a constructor that throws has nothing to let go of.
    HoldEngine();
}

TempDatabase::~TempDatabase() {
    unlink(mPath.c_str());
    ReleaseEngine();
}

IBPP::Database TempDatabase::Connect() const {
    IBPP::Database db = IBPP::DatabaseFactory("", mPath, "", "");
    db->Connect();
    return db;
}

void TempDatabase::Exec(const std::string& sql, const std::vector<std::string>& values) const {
    RunAndCommit(Connect(), sql, values, [](IBPP::Statement&) {});
}

void TempDatabase::ExecAll(const std::vector<Statement>& statements) const {
    if (statements.empty())
        return;
    IBPP::Database db = Connect();
    for (const auto& [sql, values] : statements)
        RunAndCommit(db, sql, values, [](IBPP::Statement&) {});
}

std::string TempDatabase::QueryString(const std::string& sql, const std::vector<std::string>& values) const {
    std::string value;
    RunAndCommit(Connect(), sql, values, [&value](IBPP::Statement& st) {
        if (st->Fetch()) st->Get(1, value);
    });
    return value;
}

int64_t TempDatabase::QueryInt(const std::string& sql, const std::vector<std::string>& values) const {
    std::string text = QueryString(sql, values);
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}
