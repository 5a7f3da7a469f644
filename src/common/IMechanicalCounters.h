#pragma once
// The cabinet's mechanical counters (module "SystemDevices1") as the meters,
// the money code and the station's commands use them.
#include <cstdint>

class IMechanicalCounters {
public:
    static constexpr int MECHANICAL_COUNTERS = 8;

    virtual ~IMechanicalCounters() = default;

    // Counts for a counter 1..MECHANICAL_COUNTERS. 0 taken.
    virtual int IncrementMechanicalCounter(int16_t counter, uint64_t counts) = 0;
    virtual int ClearMechanicalCounter(int16_t index) = 0;
    // Non-zero when the counters took every count they were given.
    virtual int isMechanicalCountersStatusReady() const = 0;
};
