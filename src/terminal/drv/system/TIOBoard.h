#pragma once
// What the system devices module needs of its I/O board, whichever board
// the station has: each board driver's binding derives from this and owns
// the driver's handle (the destructor destroys the driver).
#include <cstdint>

#include "ICabinetDoors.h"

class TIOBoard {
public:
    // The IOBOARD_TYPE codes of the boards.
    static constexpr int64_t MODEL_DOVUVUZA = 0x801000;
    static constexpr int64_t MODEL_VIRIDARARIZ6 = 0x802000;
    // Both models' bits: a type that carries them names no one board.
    static constexpr int64_t MODEL_BITS = MODEL_DOVUVUZA | MODEL_VIRIDARARIZ6;

    virtual ~TIOBoard() = default;
    // The IOBOARD_TYPE code of this board.
    virtual int64_t Type() const = 0;
    // Mechanical counter index 0 ... 7: the driver's result (0 queued).
    virtual int CounterIncrement(uint16_t index, uint16_t count) = 0;
    virtual int CounterClear(uint16_t index) = 0;
    virtual void ClearCounterErrors() {}
    // The cabinet's door bits (ICabinetDoors::DoorBit); set = open.
    virtual uint32_t DoorBits() = 0;
    // False while the board has not yet reported its doors since the start.
    virtual bool DoorsReported() { return true; }
    virtual bool PowerSavePin() = 0;
    virtual uint32_t Keys() = 0;
    virtual double EnvironmentTemperature() { return 0; }
    // False when the board does not measure its supplies.
    virtual bool SupplyVoltages(double& /*v5*/, double& /*v12*/) { return false; }
};
