#pragma once
// The counters/switches/battery board as the system devices module's I/O
// board: owns the driver's handle; doors and keys from its switch mask.
#include "terminal/drv/system/DovUvUza/dovuvuza_drv.h"
#include "terminal/drv/system/TIOBoard.h"

class TDovUvUzaBoard : public TIOBoard {
public:
    explicit TDovUvUzaBoard(dovuvuzadrv::TDovUvUza handle) : mHandle(handle) {}
    ~TDovUvUzaBoard() override { dovuvuzadrv::Destroy(mHandle); }

    int64_t Type() const override { return MODEL_DOVUVUZA; }
    int CounterIncrement(uint16_t index, uint16_t count) override
    {
        return dovuvuzadrv::CounterIncrement(mHandle, index, count);
    }
    int CounterClear(uint16_t index) override { return dovuvuzadrv::CounterClear(mHandle, index); }
    void ClearCounterErrors() override
    {
        dovuvuzadrv::ClearCounterErrors(mHandle);
        dovuvuzadrv::EnableCounters(mHandle);
    }
    // Big, deposit box and logic door; this board has no small door.
    uint32_t DoorBits() override
    {
        return dovuvuzadrv::GetSwitchStatus(mHandle) &
               (ICabinetDoors::DOOR_BIG | ICabinetDoors::DOOR_DEPOSIT_BOX | ICabinetDoors::DOOR_LOGIC);
    }
    bool DoorsReported() override { return dovuvuzadrv::SwitchStatusReported(mHandle); }
    bool PowerSavePin() override { return (dovuvuzadrv::GetSwitchStatus(mHandle) >> 3) & 1; }
    uint32_t Keys() override { return dovuvuzadrv::GetSwitchStatus(mHandle) & 0xF0u; }

private:
    dovuvuzadrv::TDovUvUza mHandle;
};
