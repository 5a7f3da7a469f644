#pragma once
// A database-backed application on a fresh embedded station database, with
// the real database thread and the station's roulette server object, for the
// tests of the betting client. Modules are registered by the test.
//
//   RouletteStation st;                   // app().DBManager() is connected
//   st.Param("IS_DOUBLE_ZERO", "1");      // a cache value before modules load
//   st.Exec("update ...", {"1"});
//   st.app().Turn();                       // one logic-loop turn
//   st.Restart();                          // a new application on the same file
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TDBApplication.h"
#include "TRouletteDBSrv.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"

class RouletteTestServer : public TRouletteDBSrv {
public:
    RouletteTestServer() { mDBAlias = DatabasePath(); }
    static std::string& DatabasePath()
    {
        static std::string path;
        return path;
    }
};

class RouletteTestApp : private NoRebootEnvironment, public TDBApplication {
public:
    RouletteTestApp();
    ~RouletteTestApp() override;

    int Init() override { return 0; }
    int RunOnce() override { return 0; }
    int DrawOnce() override { return 0; }
    void Destroy() override;
    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override;

    // One logic-loop turn: deferred calls, actions, tasks, parameters, log.
    void Turn();
    // Every action raised since the last call, in order (names only).
    std::vector<std::string> TakeActions();
    // Records every action whose name begins with the given name, as that
    // name or, with data, "name:<data as integer>".
    void RecordActions(const std::string& prefix);
    int CountLog(const std::string& text);
    // Hosts a test's GUI module: the draw thread ends first (it ends at
    // once at APP_LOADING without a GUI), so the test thread draws.
    void UseGui(tavik_sdl2::TAppGuiModule* gui);

    bool destroyed = false;

private:
    std::mutex mMutex;
    std::vector<std::string> mLogLines;
    std::vector<std::string> mActions;
};

class RouletteStation {
public:
    explicit RouletteStation(const std::string& clientID = "TERMINAL_1");
    ~RouletteStation();

    // A cache-only parameter value, as the station configuration sets them.
    void Param(const std::string& name, const std::string& value);
    // A stored global setting, as the operator menu leaves it in the database.
    void Setting(const std::string& name, const std::string& value);
    // Runs one statement through the application's database thread.
    void Exec(const std::string& sql, const std::vector<std::string>& values = {});
    int64_t QueryInt(const std::string& sql, const std::vector<std::string>& values = {});
    // Ends the application (every module and what it kept in memory goes)
    // and starts a new one on the same database: a restart of the station.
    void Restart();

    RouletteTestApp& app() { return *mApp; }

    TempDatabase tdb;

private:
    void StartApp();

    std::string mClientID;
    std::unique_ptr<RouletteTestApp> mApp;
};
