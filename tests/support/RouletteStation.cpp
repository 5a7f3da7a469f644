/*
 * Runs a database application inside a test: it starts the application on a temporary database,
 * drives its logic loop by hand and records its log lines and actions. The database path reaches
 * the server class through a static string, which has to be set before the application starts. One
 * mutex guards both records, and nothing that can log or record an action may run while it is
 * held. The SQL helpers hand their statement to the database manager and wait for the result.
 */
#include "support/RouletteStation.h"

#include <cstdlib>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "THash.h"
#include "support/TestApplicationEnd.h"

using namespace tavik_sdl2;

RouletteTestApp::RouletteTestApp() : NoRebootEnvironment(true)
{
    const std::string file = TempDatabase::ScratchDir() + "/roulette_" + std::to_string(getpid()) + ".log";
    TLogManager::Init(file, nullptr, nullptr, false);
}

RouletteTestApp::~RouletteTestApp()
{
    EndTestApplication(*this, destroyed);
}

void RouletteTestApp::UseGui(tavik_sdl2::TAppGuiModule* gui)
{
    // The status is put to APP_LOADING just long enough for the draw thread to end, then restored.
    // The pointer is cleared because SDL_WaitThread frees the thread and it must not be waited for
    // again.
    if (mpDrawThread != nullptr) {
        const auto previous = status();
        setStatus(APP_LOADING);
        SDL_WaitThread(mpDrawThread, nullptr);
        mpDrawThread = nullptr;
        setStatus(previous);
    }
    pAppGUI = gui;
}

void RouletteTestApp::Destroy()
{
    destroyed = true;
    TDBApplication::Destroy();
}

int RouletteTestApp::_WriteLog(uint8_t color, TLogType type, uint64_t gameId, const std::string& text)
{
    {
        // The block ends before the base call, so the mutex, which is not recursive, is free while
        // the line is written.
        std::lock_guard<std::mutex> lock(mMutex);
        mLogLines.push_back(text);
    }
    return TLogManager::_WriteLog(color, type, gameId, text);
}

void RouletteTestApp::Turn()
{
    ExecuteDeferredMethods();
    ProcessActions();
    ExecuteActions(ACTION_NORMAL);
    ExecuteActions(ACTION_THREAD_SAFE);
    ProcessTasks(TASK_NORMAL);
    TParamMan::Poll();
    TLogManager::Poll();
    // A second pass, so calls deferred by the actions and tasks above still run in this turn.
    ExecuteDeferredMethods();
}

std::vector<std::string> RouletteTestApp::TakeActions()
{
    // Pending actions run before the lock is taken: the recorder locks the same mutex and would
    // deadlock otherwise.
    ProcessActions();
    ExecuteActions(ACTION_NORMAL);
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> taken;
    taken.swap(mActions);
    return taken;
}

void RouletteTestApp::RecordActions(const std::string& prefix)
{
    AddActionListener(prefix,
                      new TahLambda(
                          [this](std::string name, void* data) {
                              // Null data leaves the bare name, so data of 0 looks like no data;
                              // data of 5 adds ":5".
                              std::lock_guard<std::mutex> lock(mMutex);
                              mActions.push_back(data ? name + ":" + std::to_string(reinterpret_cast<intptr_t>(data))
                                                      : name);
                          },
                          TActionHandler::ahtExecuteEndless),
                      ACTION_NORMAL);
}

int RouletteTestApp::CountLog(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    int count = 0;
    for (const std::string& line : mLogLines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

namespace {

// The engine knows database files by device and inode and may still hold a
// file a moment after its last detach: a later file must not reuse the
// inode. A second link keeps each inode taken until the program ends.
std::vector<std::string>& KeptLinks()
{
    static std::vector<std::string> links;
    return links;
}

void RemoveKeptLinks()
{
    for (const std::string& link : KeptLinks())
        ::unlink(link.c_str());
}

void KeepInode(const std::string& path)
{
    // The list exists before the handler is registered, so it is destroyed
    // only after the handler has walked it.
    static const bool registered = [] {
        KeptLinks();
        return std::atexit(RemoveKeptLinks) == 0;
    }();
    (void)registered;
    const std::string link = path + ".keep";
    // Only links that were made are listed, so the exit handler removes no other file.
    if (::link(path.c_str(), link.c_str()) == 0)
        KeptLinks().push_back(link);
}

} // namespace

RouletteStation::RouletteStation(const std::string& clientID) : mClientID(clientID)
{
    KeepInode(tdb.Path());
    RouletteTestServer::DatabasePath() = tdb.Path();
    StartApp();
}

void RouletteStation::StartApp()
{
    mApp.reset(new RouletteTestApp());
    mApp->SetClientID(mClientID);
    mApp->SetParam("DBUser", HashKey(ScrambleCredentialForEnvironment("SYSDBA"), true), PARAM_CACHE);
    if (mApp->InitDB<RouletteTestServer>() != 0 || !mApp->DBManager())
        throw std::runtime_error("no database for the roulette station");
}

void RouletteStation::Restart()
{
    // The old application is gone before the new one is built; StartApp alone would build the new
    // one first and delete the old one after.
    mApp->Destroy();
    mApp.reset();
    StartApp();
}

RouletteStation::~RouletteStation()
{
    // The application goes first, while tdb still exists: members are destroyed in reverse order
    // and mApp is declared after tdb.
    if (mApp && !mApp->destroyed)
        mApp->Destroy();
}

void RouletteStation::Param(const std::string& name, const std::string& value)
{
    mApp->SetParam(name, value, PARAM_CACHE);
}

void RouletteStation::Setting(const std::string& name, const std::string& value)
{
    Exec("update or insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) values ('GLOBAL', ?, ?) "
         "matching (CLIENT_IP, ATTR_NAME)",
         {name, value});
}

void RouletteStation::Exec(const std::string& sql, const std::vector<std::string>& values)
{
    const bool ok = mApp->DBManager()->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            // Placeholders count from 1, so values[0] fills the first question mark.
            st->Prepare(sql);
            for (size_t i = 0; i < values.size(); ++i)
                st->Set(static_cast<int>(i + 1), values[i]);
            st->Execute();
        },
        0, false, true, false);
    if (!ok)
        throw std::runtime_error("statement failed: " + sql);
}

int64_t RouletteStation::QueryInt(const std::string& sql, const std::vector<std::string>& values)
{
    return mApp->DBManager()->ExecuteSync<int64_t>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            st->Prepare(sql);
            for (size_t i = 0; i < values.size(); ++i)
                st->Set(static_cast<int>(i + 1), values[i]);
            st->Execute();
            // No row and a NULL both give 0, the same as a stored 0.
            int64_t value = 0;
            if (st->Fetch() && !st->IsNull(1))
                st->Get(1, value);
            return value;
        },
        int64_t(-999999), 0, false, true, false);
}
