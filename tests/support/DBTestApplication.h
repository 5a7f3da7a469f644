#pragma once
// A database-backed application on a test's embedded database file, with
// the real database thread: parameters are stored to and read from the
// CONFIGURATION table through the station's own procedures.
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "TDBApplication.h"
#include "THash.h"
#include "TRouletteDBSrv.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "support/TestApplicationEnd.h"

// The database file the next DBTestApplication's server opens.
inline std::string& DBTestApplicationPath()
{
    static std::string path;
    return path;
}

class DBTestServer : public TRouletteDBSrv {
public:
    DBTestServer() { mDBAlias = DBTestApplicationPath(); }
};

class DBTestApplication : private NoRebootEnvironment, public TDBApplication {
public:
    explicit DBTestApplication(const std::string& databasePath) : NoRebootEnvironment(true)
    {
        DBTestApplicationPath() = databasePath;
        const std::string file = TempDatabase::ScratchDir() + "/dbtestapp_" + std::to_string(getpid()) + ".log";
        TLogManager::Init(file, nullptr, nullptr, false);
    }
    ~DBTestApplication() override { EndTestApplication(*this, destroyed); }

    int Init() override { return 0; }
    int RunOnce() override { return 0; }
    int DrawOnce() override { return 0; }
    void Destroy() override
    {
        destroyed = true;
        TDBApplication::Destroy();
    }

    // Connects and registers as TERMINAL_1; 0 on success.
    int Start()
    {
        SetParam("DBUser", HashKey(ScrambleCredentialForEnvironment("SYSDBA"), true), tavik_sdl2::PARAM_CACHE);
        SetParam("MACAddress", "00:11:22:33:44:55", tavik_sdl2::PARAM_CACHE);
        SetParam("realClientIP", "10.1.2.3", tavik_sdl2::PARAM_CACHE);
        SetParam("ClientPort", "6666", tavik_sdl2::PARAM_CACHE);
        if (InitDB<DBTestServer>() != 0)
            return -1;
        if (RegisterWithDB("TERMINAL", {"STANDALONE"}) < 0)
            return -1;
        Turn();
        Flush();
        return 0;
    }
    void Turn()
    {
        ExecuteDeferredMethods();
        ProcessActions();
        ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        ProcessTasks(tavik_sdl2::TASK_NORMAL);
        TParamMan::Poll();
        ExecuteDeferredMethods();
    }
    void Flush()
    {
        DBManager()->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, false, false);
    }

    int _WriteLog(uint8_t colour, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override
    {
        {
            std::lock_guard<std::mutex> lock(mLogMutex);
            mLogLines.push_back(text);
        }
        return TDBApplication::_WriteLog(colour, type, gameId, text);
    }
    // How many log lines hold the text.
    int CountLog(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mLogMutex);
        int count = 0;
        for (const std::string& line : mLogLines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

protected:
    // A class derived from this one ends the application in its own
    // destructor, before this one's; this one then has nothing left to end.
    bool destroyed = false;

private:
    std::mutex mLogMutex;
    std::vector<std::string> mLogLines;
};
