/*
 * Cuts clock readings down to whole units and converts between the two scales by swapping one
 * start-up reading for the other.
 */
#include "Timing.h"

#include <chrono>

namespace monotime {

uint64_t GetTimeUsec()
{
    auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

uint64_t GetTimeMsec() { return GetTimeUsec() / 1000; }

uint64_t GetSystemTimeMsec()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

// Declaration order fixes the initialisation order within this unit.
const uint64_t OnStartMonotonic = GetTimeMsec();
const uint64_t OnStartEpoch = GetSystemTimeMsec();

// With start readings of 5000 steady and 1000000 wall, 999000 gives 4000: the subtraction wraps
// below zero and the addition wraps it back.
uint64_t EpochToMonotonic(uint64_t epochMs) { return epochMs - OnStartEpoch + OnStartMonotonic; }

uint64_t MonotonicToEpoch(uint64_t monotonicMs) { return monotonicMs - OnStartMonotonic + OnStartEpoch; }

} // namespace monotime
