#pragma once
// The cabinet's mechanical counters (module "SystemDevices1") as the money
// code and the station's commands use them.
#include <cstdint>

class IMechanicalCounters {
public:
    static constexpr int MECHANICAL_COUNTERS = 8;

    virtual ~IMechanicalCounters() = default;

    virtual int ClearMechanicalCounter(int16_t index) = 0;
    // Non-zero when the counters took every count they were given.
    virtual int isMechanicalCountersStatusReady() const = 0;
};
