/*
 * Keeps a timeout and a separate stopwatch on the same tick clock, each call under the object's
 * mutex. The timeout runs from nStartTime and counts only while bTimerSet; the stopwatch runs from
 * nRememberedTime, even when the timeout is stopped.
 */
#include "terminal/drv/system/SAS/TSASTimer.h"

#include "Ticks.h"

TSASTimer::TSASTimer(const TSASTimer& other)
{
    *this = other;
}

TSASTimer& TSASTimer::operator=(const TSASTimer& other)
{
    // Self-assignment must leave here, as the lock below would take the same mutex twice.
    if (this == &other)
        return *this;
    std::scoped_lock lock(mMutex, other.mMutex);
    bTimerSet = other.bTimerSet;
    nStartTime = other.nStartTime;
    nTimerTime = other.nTimerTime;
    nRememberedTime = other.nRememberedTime;
    return *this;
}

// Unsigned subtraction survives a tick wrap: stamp 0xFFFFFFFB, now 5 gives 10. A stamp ahead of
// now (1000 against 990) gives a huge difference and is pulled back to now, so no false timeout
// results.
void TSASTimer::Correct(uint32_t& stamp, uint32_t now)
{
    if (now - stamp > 0x80000000u)
        stamp = now;
}

void TSASTimer::Start(uint32_t ms)
{
    std::lock_guard<std::mutex> lock(mMutex);
    nTimerTime = ms;
    nStartTime = nRememberedTime = tavik_sdl2::GetTicks();
    bTimerSet = true;
}

void TSASTimer::Restart()
{
    // Keeps the duration and the remembered time, unlike Start.
    std::lock_guard<std::mutex> lock(mMutex);
    nStartTime = tavik_sdl2::GetTicks();
    bTimerSet = true;
}

void TSASTimer::Stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    bTimerSet = false;
}

void TSASTimer::Reset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    bTimerSet = false;
    nRememberedTime = tavik_sdl2::GetTicks();
}

void TSASTimer::RememberTime()
{
    std::lock_guard<std::mutex> lock(mMutex);
    nRememberedTime = tavik_sdl2::GetTicks();
}

bool TSASTimer::IsSet() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return bTimerSet;
}

bool TSASTimer::IsTimeout()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!bTimerSet)
        return false;
    const uint32_t now = tavik_sdl2::GetTicks();
    Correct(nStartTime, now);
    return now - nStartTime > nTimerTime;
}

uint32_t TSASTimer::Remaining()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!bTimerSet)
        return UINT32_MAX;
    const uint32_t now = tavik_sdl2::GetTicks();
    Correct(nStartTime, now);
    const uint32_t passed = now - nStartTime;
    // IsTimeout needs strictly more than nTimerTime, hence the extra tick: with 200 set, 200
    // passed leaves 1, 201 leaves 0.
    return passed > nTimerTime ? 0 : nTimerTime - passed + 1;
}

uint32_t TSASTimer::Elapsed()
{
    std::lock_guard<std::mutex> lock(mMutex);
    const uint32_t now = tavik_sdl2::GetTicks();
    Correct(nRememberedTime, now);
    return now - nRememberedTime;
}

uint32_t TSASTimer::RememberedTime() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return nRememberedTime;
}
