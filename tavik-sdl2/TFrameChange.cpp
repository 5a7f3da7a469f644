#include "TFrameChange.h"

#include "Ticks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tavik_sdl2 {

namespace {
// Set at start: the first frame is always drawn.
std::atomic<bool> frameChanged{true};
std::atomic<bool> drawWork{false};
std::mutex waitLock;
std::condition_variable waiting;
thread_local int quietDepth = 0;
thread_local bool lookAsked = false;
thread_local uint32_t lookDueAt = 0;

// Taken after the flag is set: a waiter is either still to test the flags
// or already waiting, and then gets the notice.
void Notify()
{
    { std::lock_guard<std::mutex> lock(waitLock); }
    waiting.notify_all();
}
} // namespace

void MarkFrameChanged()
{
    if (quietDepth > 0)
        return;
    // Only the first mark of a turn wakes the waiter.
    if (!frameChanged.exchange(true, std::memory_order_acq_rel))
        Notify();
}

void WakeDrawTurn()
{
    if (!drawWork.exchange(true, std::memory_order_acq_rel))
        Notify();
}

void WaitForDrawWork(unsigned int ms)
{
    std::unique_lock<std::mutex> lock(waitLock);
    waiting.wait_for(lock, std::chrono::milliseconds(ms), [] {
        return frameChanged.load(std::memory_order_acquire) || drawWork.load(std::memory_order_acquire);
    });
    drawWork.store(false, std::memory_order_release);
}

bool TakeFrameChanged()
{
    return frameChanged.exchange(false, std::memory_order_acq_rel);
}

void DrawLookDueAt(uint32_t ticks)
{
    // The soonest of this turn's asks.
    if (!lookAsked || static_cast<int32_t>(ticks - lookDueAt) < 0)
        lookDueAt = ticks;
    lookAsked = true;
}

uint32_t TakeDrawLookDue(uint32_t limit)
{
    if (!lookAsked)
        return limit;
    lookAsked = false;
    const int32_t left = static_cast<int32_t>(lookDueAt - GetTicks());
    return left <= 0 ? 0 : std::min(limit, static_cast<uint32_t>(left));
}

QuietFrameChanges::QuietFrameChanges() { ++quietDepth; }
QuietFrameChanges::~QuietFrameChanges() { --quietDepth; }

} // namespace tavik_sdl2
