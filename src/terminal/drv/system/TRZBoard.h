#pragma once
// The RZ board as the system devices module's I/O board: owns the driver's
// handle and maps its doors, keys, counters and measurements.
#include "terminal/drv/money/TCoinBoard.h"
#include "terminal/drv/system/TIOBoard.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_drv.h"

class TRZBoard : public TIOBoard {
public:
    static constexpr int MODEL = MODEL_VIRIDARARIZ6;
    // The code of each coin system event: the coin class, the board's model
    // bits and the event's offset.
    static constexpr int COIN_EVENTS = COIN_EVENT_CLASS | MODEL;

    explicit TRZBoard(RZPboard::TRZPboard handle) : mHandle(handle) {}
    ~TRZBoard() override { RZPboard::Destroy(mHandle); }

    RZPboard::TRZPboard Handle() const { return mHandle; }
    // The events of the board's coin system (acceptor and hoppers) as the
    // money device manager reads them; coin channel n is money id 3000 + 2(n-1).
    static void SetCoinSystemEvents(RZPboard::TDrvConfig& config)
    {
        config.SDLEventCode_OnCoinAccepted = COIN_EVENTS | COIN_EVENT_ACCEPTED;
        config.SDLEventCode_OnHoperDone = COIN_EVENTS | COIN_EVENT_HOPPER_DONE;
        config.SDLEventCode_OnCommandFailed = COIN_EVENTS | COIN_EVENT_COMMAND_FAILED;
        config.SDLEventCode_OnHoperEmpty = COIN_EVENTS | COIN_EVENT_HOPPER_EMPTY;
        config.SDLEventCode_OnHoperPayAck = COIN_EVENTS | COIN_EVENT_HOPPER_PAY_ACK;
        config.SDLEventCode_OnHoperCoinOut = COIN_EVENTS | COIN_EVENT_HOPPER_COIN_OUT;
        config.SDLEventCode_OnCctalkDeviceCommunicationOk = COIN_EVENTS | COIN_EVENT_CCTALK_OK;
        config.SDLEventCode_OnCctalkDeviceCommunicationError = COIN_EVENTS | COIN_EVENT_CCTALK_ERROR;
        for (int n = 1; n <= 8; ++n)
            config.SDLEventData_COIN_Denomi[n - 1] = 3000 + 2 * (n - 1);
    }
    int64_t Type() const override { return MODEL; }
    int CounterIncrement(uint16_t index, uint16_t count) override
    {
        return RZPboard::CounterIncrement(mHandle, index, count);
    }
    int CounterClear(uint16_t index) override
    {
        return RZPboard::CounterClear(mHandle, static_cast<uint8_t>(index));
    }
    // The board's door byte: bit 0 deposit box, 1 big, 2 small, 3 logic.
    uint32_t DoorBits() override
    {
        const uint8_t d = RZPboard::GetDoorStatus(mHandle);
        return ((d >> 1) & 1) * ICabinetDoors::DOOR_BIG | (d & 1) * ICabinetDoors::DOOR_DEPOSIT_BOX |
               ((d >> 3) & 1) * ICabinetDoors::DOOR_LOGIC | ((d >> 2) & 1) * ICabinetDoors::DOOR_SMALL;
    }
    bool DoorsReported() override { return RZPboard::DoorStatusReported(mHandle); }
    bool PowerSavePin() override { return RZPboard::GetMotionSensorStatus(mHandle) != 0; }
    uint32_t Keys() override { return RZPboard::GetKeysStatus(mHandle) & 0x3FF; }
    double EnvironmentTemperature() override { return RZPboard::GetEnvironmentTemperature(mHandle); }
    bool SupplyVoltages(double& v5, double& v12) override
    {
        v5 = RZPboard::GetSupplyVoltage5V(mHandle);
        v12 = RZPboard::GetSupplyVoltage12V(mHandle);
        return true;
    }

private:
    RZPboard::TRZPboard mHandle;
};
