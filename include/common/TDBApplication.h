#pragma once
// The application base that binds the framework's parameters and log to the
// station's Firebird database: it owns the database manager "DBManager1",
// answers the parameter manager's backend hooks with database requests,
// copies log entries into the database log, registers the station as an
// instance, executes the framework's own database commands, keeps
// POWER_STATE and DB_ACCESS_MODE, and switches the database to forced
// writes on a power failure.
#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "DBCommand.h"
#include "TApplication.h"
#include "TDBEventHandler.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"

class TDBApplication : public tavik_sdl2::TApplication, public TDBEventHandler {
public:
    TDBApplication();
    ~TDBApplication() override;

    // ---- database
    // Creates, registers and loads the database manager with Server as its
    // server class. 0 connected, -1 failed.
    template <class Server>
    int InitDB()
    {
        TDBManager* manager = new TDBManager();
        if (manager->Init(this, "DBManager1", nullptr, 100) != 0 || GetModuleByName("DBManager1") != manager) {
            // Not in the registry, so nothing else would ever free it.
            DropModule(manager);
            delete manager;
            return -1;
        }
        pDBMngr = manager;
        manager->SetProvider([]() -> TGameDBSrv* { return new Server(); });
        const int result = manager->Load(nullptr);
        // The database client has just taken SIGTERM and SIGINT to shut its
        // connections down at once; the station ends in order instead.
        InstallSignalHandlers();
        tavik_sdl2::TLogManager::Poll();
        return result;
    }

    // Registers the station as an instance of the type with the features,
    // subscribes to its command events and applies the stored power state
    // and access mode. Negative on failure.
    int RegisterWithDB(const std::string& type, const std::vector<std::string>& features);

    TDBManager* DBManager() const { return pDBMngr.load(); }
    const TGameDBSrv::Instance& RegisteredInstance() const { return mRegisteredInstance; }
    void SetRegisteredInstance(const TGameDBSrv::Instance& instance);

    // ---- framework hooks
    void OnWriteLog(const std::shared_ptr<tavik_sdl2::TLogEntry>& entry, int LinesToGo) override;
    void Destroy() override;
    void OnAppStateChanged(ApplicationState state) override;
    void OnPowerFailure() override;
    void OnPowerOK() override;

    // ---- parameter backend
    Parameter OnRequestValue(const std::string& domain, const std::string& name) override;
    Parameter OnRequestValueAgain(const std::string& domain, const std::string& name) override;
    // A store that fails leaves the parameter as it was; a synchronous one
    // then throws, so the caller does not take the value as stored.
    void OnStoreValue(tavik_sdl2::TAppParam& parameter, int saveMode) override;
    void OnDeleteValue(const tavik_sdl2::TAppParam& parameter) override;
    void OnStoreValues(const std::list<tavik_sdl2::TAppParam*>& parameters) override;

    // ---- database commands
    // True when the command was fully handled here.
    bool OnDBCommand(const DBCommand& command, const std::string& callerID) override;

    // The start reads hundreds of settings one by one: after the
    // registration they come from one query of them all, until the station
    // runs, a command arrives or it reads one again. False when not read.
    bool LoadParamSnapshot();

    // Hands the commands queued while the station was off to the logic thread.
    void OnPowerUp();

    // Queues a fetch of the station's new commands as a request of its own;
    // they go to the logic thread once the fetch has committed. The request's
    // id, 0 without a database manager.
    uint64_t QueueCommandFetch();

    // POWER_STATE as the last run left it, read when this run first marked
    // itself ("POWER_ON": the last run did not end in order); empty before.
    const std::string& PowerStateAtStart() const { return mPowerStateAtStart; }

protected:
    // Marks the running station in POWER_STATE, written before the call
    // returns; a stored "POWER_ON" at the next start means the run did not
    // end in order. Nothing without the registration that declares it.
    void MarkPowerStateOn();
    // The manager exists and its last connection reached the database.
    bool DatabaseReachable() const;
    // Settings read from then on come from the database each time.
    void DropParamSnapshot();
    // A command event fired: the fetch runs as a request of its own.
    void OnNewCommandEvent(TGameDBSrv* db, const std::string& clientID) override;

    std::atomic<TDBManager*> pDBMngr{nullptr};
    tavik_sdl2::TAppParam* mAccessModeParam = nullptr;
    TGameDBSrv::Instance mRegisteredInstance;

private:
    // The server's connection count when the commands were last read in
    // full; 0 until the station has registered. Database thread only.
    uint64_t mSeenConnections = 0;
    // An event trigger is queued and has not ended: a held database thread
    // must not collect one per second.
    std::atomic<bool> mEventTriggerPending{false};
    std::string mPowerStateAtStart;
    bool mPowerStateRead = false;

    // Marks an orderly end in POWER_STATE, written before the call returns.
    void MarkPowerStateQuit();
    void EndOnCommand(tavik_sdl2::ETerminateType type);
    void QueueEventTrigger();
    void OnPowerStateChanged(tavik_sdl2::TAppParam* parameter, int flags);
    void OnAccessModeChanged(tavik_sdl2::TAppParam* parameter, int flags);
};
