#pragma once
// Millisecond timer of the SAS link on the station's tick counter. Every
// operation runs under the timer's own lock, so one timer may be read by the
// link thread and started by the channel thread.
#include <cstdint>
#include <mutex>

class TSASTimer {
public:
    TSASTimer() = default;
    TSASTimer(const TSASTimer& other);
    TSASTimer& operator=(const TSASTimer& other);

    void Start(uint32_t ms);
    void Restart();
    void Stop();
    void Reset();
    void RememberTime();
    bool IsSet() const;
    // True when set and more than the interval has passed since the start.
    bool IsTimeout();
    // Ms until IsTimeout() turns true (0 once it has); unset: UINT32_MAX.
    uint32_t Remaining();
    // Ms since the remembered time.
    uint32_t Elapsed();
    uint32_t RememberedTime() const;

private:
    // A start time in the future or more than 2^31 ms away is taken as now.
    static void Correct(uint32_t& stamp, uint32_t now);

    mutable std::mutex mMutex;
    bool bTimerSet = false;
    uint32_t nStartTime = 0;
    uint32_t nTimerTime = 0;
    uint32_t nRememberedTime = 0;
};
