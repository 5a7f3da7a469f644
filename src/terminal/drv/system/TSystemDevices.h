#pragma once
// The system devices module, "SystemDevices1": the owner of the cabinet
// hardware that is not a money device. It starts the I/O board chosen by
// IOBOARD_TYPE on IOBOARD_PORT, loads the money device manager and the SAS
// link, keeps the doors and their locks, turns the board's switch, key,
// counter and link events into door updates and key events, feeds the
// mechanical counters and drives the tower light every poll.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

#include "ICabinetDoors.h"
#include "IMechanicalCounters.h"
#include "TAppModule.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/drv/system/TIOBoard.h"

class TAnyGameClient;
class TDBManager;
class TLocks;
class TMoneyAcceptor;
class TSemaphoreController;
namespace tavik_sdl2 {
class TAppParam;
}

// Pushes one SDL user event with the code and the two data values.
int PostSDLEvnt(int code, void* data1, void* data2);

// What the RZ board's start decides for the money device manager: the
// board is its coin system, and these are the channels' values and ids.
struct TBoardMoneySetup {
    int BillValue[14] = {};         // bill channel 1 ... 14
    bool BillAccept[10] = {};       // entries 1 ... 9
    int Recycler1BillValueCents = 0;
    int Recycler1MCID = 0;
    int Hoper1CoinsValueCents = 0;
    int Hoper2CoinsValueCents = 0;
    int Hoper1MCID = 0;
    int Hoper2MCID = 0;
    int CoinValueCents[8] = {};     // coin channel 1 ... 8
    bool CoinAccept[8] = {};
    std::string CoinsStatus;        // "Driver loaded" / "RiRodod COM Error"
    int CoinsType = 0;
    void* hCoinsDriver = nullptr;   // the board's handle, borrowed
};

class TSystemDevices : public tavik_sdl2::TAppModule, public IMechanicalCounters, public ICabinetDoors {
public:
    static constexpr int64_t BOARD_DOVUVUZA = TIOBoard::MODEL_DOVUVUZA;
    static constexpr int64_t BOARD_VIRIDARARIZ6 = TIOBoard::MODEL_VIRIDARARIZ6;
    // The ONLINE_SYSTEM_TYPE codes: either names the SAS link.
    static constexpr int64_t ONLINE_SAS = 0x201000;
    static constexpr int64_t ONLINE_SAS_ALT = 0x101000;

    enum LockID : int32_t {
        LOCK_GROUP_DOORS = 6,
        LOCK_MECHANICAL_COUNTERS = 9,
        LOCK_BIG_DOOR = 502,
        LOCK_DEPOSIT_BOX_DOOR = 503,
        LOCK_LOGIC_DOOR = 504,
        LOCK_SMALL_DOOR = 505,
    };
    // Event codes the module gives the boards and takes back in Ioctl.
    enum EventCode : int32_t {
        EV_SWITCH = inputcode::BOARD_SWITCH_EVENT,
        EV_COUNTERS_READY = 0x800030,
        EV_COUNTERS_ERROR = 0x800028,
        EV_DOVUVUZA_COMM_ERROR = 0x801001,
        EV_DOVUVUZA_COMM_OK = 0x801000,
        EV_DOVUVUZA_SWITCH = 0x801040,
        EV_DOVUVUZA_COUNTERS_BUSY = 0x801022,
        EV_DOVUVUZA_COUNTERS_DONE = 0x801024,
        EV_DOVUVUZA_COUNTERS_OK = 0x801030,
        EV_DOVUVUZA_COUNTERS_ERROR = 0x801028,
        EV_RZ_COMM_ERROR = 0x802001,
        EV_RZ_COMM_OK = 0x802000,
        EV_RZ_SWITCH = 0x802040,
        // Key events the module posts, as the button keyboards do.
        EV_KEY_PRESS = inputcode::KEY_PRESS,
        EV_KEY_RELEASE = inputcode::KEY_RELEASE,
    };

    TSystemDevices();
    ~TSystemDevices() override;

    int Load(void* initData) override;
    int Unload() override;
    int Poll() override;
    int Open() override;
    int Close() override { return 0; }
    // Id 1 with the address of an SDL event: 1 when the event was taken.
    int Ioctl(unsigned int Id, unsigned long Param) override;

    // ---- mechanical counters (counter id 1 ... 8, index 0 ... 7)
    int IncrementMechanicalCounter(int16_t counter, uint64_t counts) override;
    int ClearMechanicalCounter(int16_t index) override;
    int ClearMechanicalCounterError();
    int isMechanicalCountersStatusReady() const override;
    // Counts not yet handed to the board, of counter id 1 ... 8.
    int64_t PendingMechanicalCounts(int counter) const;

    // ---- board status
    bool GetPowerSavePinStatus();
    unsigned int GetKeysStatus();
    double GetEnviromentTemperature();
    void GetSupplyVoltage(double& v5, double& v12);

    // ---- doors
    // The door bits from the board; with onlyLocking, only the doors that
    // lock the station.
    uint8_t GetDoorStatus(bool onlyLocking);
    uint32_t DoorStatus() override { return GetDoorStatus(false); }
    // Reads the doors (at most once a second unless forced), reports every
    // opening, closing and still-open door and follows the door locks.
    // True when a door changed.
    bool updateDoorState(bool force);
    bool CheckDoorClosedBig() const;
    bool CheckDoorClosedDeposit() const;
    bool CheckDoorClosedLogic() const;
    bool CheckDoorClosedSmall() const;
    bool CheckDoorClosedAll() const;
    // The door bits of a station without an I/O board (a test, a bench).
    void SetDoorStatus(uint32_t bits) { mDoorsWithoutBoard = bits; }

    // A door switch as the board pushes it, on the board's thread: the host
    // hears the move at once, not once the logic's event loop runs (it does
    // only after the screen has loaded). Moves before the SAS link exists
    // wait for it here.
    static int OnEventPushed(void* self, SDL_Event* event);
    void DoorSwitchMoved(int doorBit, bool open);
    void WatchDoorSwitches(bool on);
    // The moves so far, then every move as it comes, go to the link.
    void ListenToDoorMoves(class TStationSAS* sas);
    void StopDoorMovesTo(const class TStationSAS* sas);
    // Hands the SAS link this starts its ports (the application's wiring).
    std::function<void(class TStationSAS&)> WireOnline;
    // Whether an operator key is in (its delay passed): the doors and the
    // guarded switches let it be. Unset, the devices do not load.
    std::function<bool()> OperatorKeyIn;

    // The SAS port beside the RZ board: two USB ports below the board's.
    static std::string SasPortOfBoardPort(const std::string& boardPort);

    int64_t IOBoardTypeCode() const { return IOBoardType; }
    const std::string& CountersCommunicationStatus() const { return mCountersCommunicationStatus; }
    TSemaphoreController* SemaphoreController() const { return pSemaphoreController.get(); }
    TIOBoard* IOBoard() const { return mBoard.get(); }
    const TBoardMoneySetup& BoardMoneySetup() const { return mMoneySetup; }

private:
    tavik_sdl2::TApplication* App() const;
    void RegisterDoorLocks();
    void OnLockSwitchChanged(tavik_sdl2::TAppParam* param, int flags);
    void DeclareLockSwitches();
    void DeclareCounterSettings();
    void DeclareOnlineSystem();
    void StartOnlineSystem();
    std::string DerivedSASPort();
    void StartIOBoard();
    void StartRZBoard(tavik_sdl2::TAppModule* money);
    void HandMoneySetupTo(TMoneyAcceptor* manager) const;
    void RestoreCountsToGo();
    void RunDoorAlarm();
    void SendStationEvent(int code);
    void StatusFile(const std::string& name, const std::string& value) const;
    TIOBoard* BoardOfType(int64_t type) const;
    void HandleSwitch(intptr_t code, const std::string& when);
    void HandleKey(int switchNumber, bool press, const std::string& when);
    void LockCounters();

    TLocks* doorLockGroup = nullptr;
    uint32_t mLastDoorStatusUpdateTimestamp = 0;
    uint32_t mDoorStatus = 0;
    uint32_t mLastBeepAnchor = 0;
    uint32_t mDoorAlarmStartAnchor = 0xFFFFFFFF;
    bool mFirstDoorUpdate = true;
    TAnyGameClient* pClient = nullptr;
    TDBManager* pDBMngr = nullptr;
    std::unique_ptr<TSemaphoreController> pSemaphoreController;
    int64_t OnlineSystemType = 0;
    std::string OnlineSystemPort;
    int64_t OnlineSystemAddress = 1;
    tavik_sdl2::TAppModule* pOnline = nullptr;
    int64_t SASSerialPortSpeed = 19200;
    int64_t SASCommErrorTimeoutMs = 5000;
    int64_t SASResponseTimeoutMs = 50;
    int64_t IOBoardType = 0;
    std::string IOBoardPort;
    std::unique_ptr<TIOBoard> mBoard;
    // Before Load the doors lock as the settings' defaults say.
    std::atomic<int64_t> LockIfBigDoorOpen{1};
    std::atomic<int64_t> LockIfDepositBoxDoorOpen{0};
    std::atomic<int64_t> LockIfLogicDoorOpen{0};
    std::atomic<int64_t> LockIfSmallDoorOpen{0};
    std::atomic<int64_t> LockIfMechanicalCountersError{0};
    mutable std::mutex mCountersMutex;  // MechanicalCTG
    int64_t MechanicalCTG[MECHANICAL_COUNTERS] = {};
    int64_t mMCNTDivisor = 1;
    int64_t mMCNTDivisorMask = 0;
    int64_t mcntToggleTime = 28;
    int64_t mcntSenseConnect = 0;
    int64_t mBillRecycleChannel = 0;
    bool mClearCountsToGo = false;
    int64_t btnJugada_AutoplayCounter = 0;
    int64_t btnRiesgo_AutoplayCounter = 0;
    int64_t btnCobrar_AutoplayCounter = 0;
    std::string mCountersCommunicationStatus;
    std::atomic<bool> mMechanicalCountersCommunicationOk{true};
    std::atomic<bool> mMechanicalCountersConnectedAndReady{true};
    std::atomic<uint32_t> mDoorsWithoutBoard{0};
    std::mutex mDoorMovesMutex;
    class TStationSAS* mDoorListener = nullptr;  // under mDoorMovesMutex
    std::vector<std::pair<int, bool>> mEarlyDoorMoves;
    bool mWatching = false;
    std::string mStatusFolder;
    TBoardMoneySetup mMoneySetup;
    bool mLoaded = false;
};
