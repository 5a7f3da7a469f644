#pragma once
// The system devices module, "SystemDevices1": doors, mechanical counters and
// the I/O board. This is the station's stand-in until the real board driver
// arrives: it registers the door locks, answers the door and counter questions
// from the last door status and counter state that the board driver (or a
// test) reports, and keeps the pending mechanical counts. It drives no board.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "TAppModule.h"

class TAnyGameClient;
class TStationSAS;

class TSystemDevices : public tavik_sdl2::TAppModule {
public:
    static constexpr int MECHANICAL_COUNTERS = 8;

    // Door bits of the board's door status.
    enum DoorBit : uint32_t {
        DOOR_BIG = 1,
        DOOR_DEPOSIT_BOX = 2,
        DOOR_LOGIC = 4,
        DOOR_SMALL = 8,
    };
    enum LockID : int32_t {
        LOCK_GROUP_DOORS = 6,
        LOCK_BIG_DOOR = 502,
        LOCK_DEPOSIT_BOX_DOOR = 503,
        LOCK_LOGIC_DOOR = 504,
        LOCK_SMALL_DOOR = 505,
    };

    int Load(void* initData) override;
    // Polls the SAS link, when one was started.
    int Poll() override;

    // ---- mechanical counters
    bool isMechanicalCountersStatusReady() const { return mCountersReady.load(); }
    // Counter 1..8; -1 outside, in demo mode or in replay play mode.
    int IncrementMechanicalCounter(int counter, int64_t counts);
    // Sets "MCNT_<index>_CTG" to 0 and clears the pending counts; -3 without
    // a board.
    int ClearMechanicalCounter(int counter);
    int64_t PendingMechanicalCounts(int counter) const;

    // ---- doors: false while the door's lock setting is on and the door is open
    bool CheckDoorClosedBig() const { return DoorClosed("LOCK_IF_BIG_DOOR_OPEN", DOOR_BIG); }
    bool CheckDoorClosedDeposit() const { return DoorClosed("LOCK_IF_DEPOSIT_BOX_DOOR_OPEN", DOOR_DEPOSIT_BOX); }
    bool CheckDoorClosedLogic() const { return DoorClosed("LOCK_IF_LOGIC_DOOR_OPEN", DOOR_LOGIC); }
    bool CheckDoorClosedSmall() const { return DoorClosed("LOCK_IF_SMALL_DOOR_OPEN", DOOR_SMALL); }

    // ---- reported by the board driver
    void SetDoorStatus(uint32_t bits) { mDoorStatus = bits; }
    uint32_t DoorStatus() const { return mDoorStatus.load(); }
    void SetMechanicalCountersReady(bool ready) { mCountersReady = ready; }
    void SetBoardPresent(bool present) { mBoardPresent = present; }

private:
    TAnyGameClient* Client() const;
    bool DoorClosed(const char* setting, uint32_t bit) const;
    void RegisterLocks(TAnyGameClient* client);

    // "SAS1", owned by the application; started by Load when configured.
    TStationSAS* mSAS = nullptr;
    std::atomic<uint32_t> mDoorStatus{0};
    std::atomic<bool> mCountersReady{true};
    std::atomic<bool> mBoardPresent{false};
    mutable std::mutex mCountersMutex;
    int64_t mPendingCounts[MECHANICAL_COUNTERS] = {};
};
