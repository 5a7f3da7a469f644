#pragma once
// The station layer of the application object: it turns the database-backed
// application into a player station. It carries out the station's database
// commands (money, locks, restart, PIN access to the menu, mechanical
// counters, operator keys), keeps the tilt lock that nothing releases while
// the program runs, reacts to the SAS link going down and up, announces the
// changes of the keys other modules follow, reads the backup file and
// flushes the file system every few seconds. It carries the CORE package's
// checksum, with the backup file's value as the installed reference, and
// checks it once its Init runs.
//
// The roulette application derives from it, overrides Client, and calls
// TStandaloneApplication::Init as the last step of its own Init.
#include <json/json.h>

#include <cstdint>
#include <string>

#include "TDBApplication.h"
#include "TPackageIntegrity.h"

class TAnyGameClient;
class IAttendantPayout;
class IOperatorKeys;
class TLocks;
class TStandaloneBalanceManager;
namespace tavik_sdl2 {
class TAsyncTimedTaskHandler;
}

class TStandaloneApplication : public TDBApplication, public TPackageIntegrity {
public:
    // Machine lock ids this layer raises or releases on the game client's
    // registry.
    enum StationLockID : int32_t {
        LOCK_ID_GENERAL = 1,
        LOCK_ID_OUT_OF_ORDER = 4,
        LOCK_ID_USER = 15,
        LOCK_ID_TILT = 17,
        LOCK_ID_ONLINE_SYSTEM = 18,
        LOCK_ID_ONLINE_SYSTEM_DOWN = 19,
        LOCK_ID_RESTART_REQUIRED = 30,
        LOCK_ID_TILT_GROUP = 5000,
    };
    static constexpr uint8_t TILT_GROUP_LEVEL = 17;
    static constexpr int32_t TILT_MESSAGE_ID = 339;
    static const char* const BACKUP_FILE_PATH;   // "/var/RZP/backup.chk"
    static const char* const DISK_SYNC_TASK_NAME;

    TStandaloneApplication();
    ~TStandaloneApplication() override;

    // Jurisdiction, tilt lock, SAS link reactions, the disk-sync task and
    // the package integrity check; called last in the derived Init, once
    // the modules exist and before the operator menu can open. 0.
    int Init() override;
    // Stops the disk-sync task, then tears the application down.
    void Destroy() override;

    // The station's game client; null here, the derived application returns
    // its "GameClient1".
    virtual TAnyGameClient* Client() const { return nullptr; }

    // The station's commands; anything else goes to the database layer
    // first. True when handled.
    bool OnDBCommand(const DBCommand& command, const std::string& callerID) override;

    // A key registered with RebootOnParam changed: the station stays locked
    // until it restarts.
    void OnRebootRequired() override;

    // Commands that move money or hand out rights; the station takes them
    // only from its own group or from registered operator programs.
    bool NeedsOperatorSender(const std::string& commandName) const override;

    // The parsed backup file; the null value when there was no usable file.
    const Json::Value& BackupFile() const { return mBackupFile; }
    // The JSON content of the file, or the null value when it is missing,
    // unreadable or not valid JSON.
    static Json::Value ReadBackupFile(const std::string& path);

protected:
    // What the disk-sync task does every 5000 ms: the log written so far
    // reaches the disk.
    virtual void DiskSync();

    Json::Value mBackupFile;

private:
    void DoCommandPayin(int monConvID, int64_t cents, int64_t commandID);
    void DoCommandPayout();
    void DoCommandHandpayReset(bool confirm);
    void DoCommandUnlock();
    void DoCommandOpenMenuWithPin(const DBCommand& command);
    void DoCommandResetMechanicalCounters();
    bool DoCommandRefreshKeys();
    void OnSASLinkDown();
    void OnSASLinkUp();
    void RegisterTilt();
    void StopDiskSync();
    // The game client's lock registry, or null.
    TLocks* Locks() const;
    IOperatorKeys* AdminKeys() const;
    IAttendantPayout* Attendant() const;
    // The game client's balance manager, or null.
    TStandaloneBalanceManager* Balance() const;

    tavik_sdl2::TAsyncTimedTaskHandler* pDiskSyncTask = nullptr;
};
