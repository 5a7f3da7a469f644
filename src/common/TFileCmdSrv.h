#pragma once
// Module "FileCommandService1": commands dropped as one-line files into the
// station's command folder (the games folder + "/CMD", written by the
// stations overview) and the first line of ".roulette.cmd" on a USB stick.
// A folder file's line is a command once its line feed is written: until
// then the file is left for a later turn.
// Two threads watch the folder (every 3000 ms) and the stick (every 5000 ms);
// they only raise actions, so every command runs on the logic thread.
// The folder is read a few files a step, and a step starts only once the
// lines of the last one were carried out and the database has written what
// was queued before it: a flood of files never queues its log rows ahead of
// the round's bookings.
//
// Paying out, opening the operator menu and starting a USB update need an
// operator key in at the station, and act with its rights: paying out needs
// its PayOUT right, full access a key that holds every right, a PIN login a
// key that holds every right of the PIN's key, a USB update the service
// right. The stick never pays out nor opens the menu. The stick is mounted
// through an argument list, never a shell line.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "TAppModule.h"
#include "ThreadSafeProperty.h"

class TAnyGameClient;
class TDBManager;
class TGUIMessageData;

class TFileCmdSrv : public tavik_sdl2::TAppModule {
public:
    static constexpr uint32_t FOLDER_INTERVAL_MS = 3000;
    static constexpr uint32_t USB_INTERVAL_MS = 5000;
    // Files read in one step of the folder thread, and its pause before the
    // next step while files are left.
    static constexpr size_t FILES_PER_STEP = 10;
    static constexpr uint32_t FOLDER_BUSY_INTERVAL_MS = 100;
    // What the station logs of a command's outcome, in its own rows of the
    // shared log: the stations page that sent a PAYOUT reads them back.
    static constexpr const char* PAYOUT_STARTED = "Payout started.";
    static constexpr const char* PAYOUT_NOT_STARTED = "Payout not started: the station refused it.";
    static constexpr const char* REFUSED_NO_KEY = "refused: no operator key in the station";
    static constexpr const char* REFUSED_NO_RIGHT = "refused: the operator key in does not hold the right for it";
    static const char* const DEFAULT_PIN_RIGHTS;
    static const char* const EMPTY_PIN_RIGHTS;

    TFileCmdSrv();
    ~TFileCmdSrv() override;

    int Load(void* initData) override;
    int Unload() override;
    int Ioctl(unsigned int, unsigned long) override { return 0; }

    // One command, on the logic thread. fromStick: the line came from a
    // USB stick.
    int ParseCommand(const std::string& line, bool fromStick = false);
    // A line of the command folder taken apart: the command ParseCommand
    // gets, and the message box's text or the PIN and rights it carries.
    struct TFolderLine {
        std::string Command;
        bool HasMessage = false;
        std::string Message;
        bool HasPin = false;
        std::string Pin;
        std::string Rights;
    };
    static TFolderLine ReadFolderLine(const std::string& line);
    // Mounts the stick, carries out its file and unmounts it.
    void PollUSBStick();
    void HandPayCheck();
    void ConfirmPayout();
    void handleLineRead(std::string name, void* actionData, void* userData);

    // One turn of each watching thread (the threads call them in their loop).
    // The folder's turn reads at most FILES_PER_STEP files; true when it
    // left files for the next.
    bool FolderTurn();
    void USBTurn();
    // The folder thread's next step may read: the last step's lines were
    // carried out and the database has written what was queued before now.
    bool FolderStepMayStart();

    // A device name as the kernel lists it: letters and digits only.
    static bool IsValidDeviceName(const std::string& name);

    // Seams to the parts that carry out the money and menu commands, handed
    // in by the application before Load (Load sets the payout to the game
    // client's when none was).
    std::function<int(int64_t credits)> UnattendedPayout;
    std::function<void(const std::string& pin, const std::string& rights)> OpenMenuWithPin;
    // Confirms the payout the operator keys prepared.
    std::function<void()> CommitAttendantPayout;

    // What the guards ask of the operator keys, the doors and the touch
    // screen, handed in by the application before Load. A port left unset
    // is a part the station has not: no key is in, the door is closed.
    struct TStationPorts {
        // An operator key is in now.
        std::function<bool()> KeyIn;
        // The key in holds the right; every right the text grants ('y' at
        // its place).
        std::function<bool(int right)> KeyInGrants;
        std::function<bool(const std::string& rights)> KeyInGrantsAll;
        // The rights of the programmed key this PIN belongs to; empty for none.
        std::function<std::string(const std::string& pin)> PinKeyRights;
        std::function<bool()> LogicDoorIsOpen;
        std::function<void()> CalibrateTouch;
    } Station;

    // Where the kernel lists its disks, and the pauses of the two threads
    // (set before Load).
    std::string DiskStatsFile = "/proc/diskstats";
    uint32_t FolderIntervalMs = FOLDER_INTERVAL_MS;
    uint32_t FolderBusyIntervalMs = FOLDER_BUSY_INTERVAL_MS;
    uint32_t USBIntervalMs = USB_INTERVAL_MS;
    // A command file whose first line has had no line end for this long
    // (since the file last changed) is deleted unread.
    static constexpr long UNFINISHED_FILE_SECONDS = 60;

    // The line the master runs to forget the station's folder; empty when
    // the folder name is not a plain name.
    static std::string ForgetScriptLine(const std::string& prefix, int number);

    // State, read by the operator pages and tests.
    std::string CommandFolder() const { return mCommandDir; }
    std::string MountDevice() { return mount_dev.getCopy(); }
    const std::string& MountPoint() const { return mount_point; }
    bool IsStickParsed() { return StickParsed.getCopy(); }
    bool IsWaitingPayoutConfirmation() const { return WaitingPayoutConfirmation; }
    const std::string& PinRights() const { return mCmdKEY_RIGHTS; }
    bool HasPin() const { return !mCmdPIN_CODE.empty(); }
    TGUIMessageData* Message() const { return pGUIMessage.get(); }

private:
    struct Stopper {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Stop = false;
        // Waits up to ms; true when asked to stop.
        bool Wait(uint32_t ms);
        void Post();
    };

    void StopThreads();
    void CommitPayoutNow();
    // The key in holds what the guarded command needs.
    bool KeyInMay(const std::string& command) const;
    bool StickIsPresent(const std::string& device) const;
    bool Mount(const std::string& device);
    // The first line of the stick's command file; false when there is none.
    bool ReadStickCommand(std::string& line);
    void FileCheckThread();
    // Reads, deletes and hands on one file of the folder; false when it was
    // left for a later turn (its line is still being written).
    bool TakeCommandFile(const std::filesystem::directory_entry& entry);
    void PollUSBStickThread();

    Stopper QuitUSBThread;
    Stopper QuitFileThread;
    ThreadSafeProperty<bool, std::recursive_mutex> StickParsed{false};
    ThreadSafeProperty<std::string, std::recursive_mutex> mount_dev;
    std::unique_ptr<TGUIMessageData> pGUIMessage;
    std::string mCmdPIN_CODE;
    std::string mCmdKEY_RIGHTS;
    TAnyGameClient* pClient = nullptr;
    TDBManager* pDBMngr = nullptr;
    bool WaitingPayoutConfirmation = false;
    // Lines raised by the folder thread and not yet carried out.
    std::atomic<int> mLinesPending{0};
    std::string mount_point;
    std::string mCommandDir;
    std::thread pThread;
    std::thread PollUSBStickThread_;
};
