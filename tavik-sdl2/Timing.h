#pragma once
// Steady-clock and wall-clock readings in whole micro- and milliseconds, and
// conversion between the two time bases as they stood when the program started.
#include <cstdint>

namespace monotime {

// Both captured once before main runs: first the steady clock, then the wall clock.
extern const uint64_t OnStartMonotonic;
extern const uint64_t OnStartEpoch;

uint64_t GetTimeUsec();
uint64_t GetTimeMsec();
uint64_t GetSystemTimeMsec();

// Fixed offsets from start-up: a later change of the wall clock is deliberately
// not followed, so converted times stay on one consistent scale for the whole run.
uint64_t EpochToMonotonic(uint64_t epochMs);
uint64_t MonotonicToEpoch(uint64_t monotonicMs);

} // namespace monotime
