/*
 * Reads time from SDL unless a source is installed; an atomic flag spares the usual read the
 * mutex. The hand-driven clock is such a source over one global value. Each move stores that value
 * before running the listeners, so they see the new time.
 */
#include "Ticks.h"
#include "TickListeners.h"

#include <SDL2/SDL_timer.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace tavik_sdl2 {

namespace {
std::mutex gSourceMutex;
std::shared_ptr<std::function<uint32_t()>> gSource;
std::atomic<bool> gHasSource{false};
std::atomic<uint32_t> gManualNow{0};
std::mutex gListenerMutex;
std::map<int, std::function<void()>> gListeners;
int gNextListenerId = 1;

void NotifyListeners()
{
    // Held through the calls, so RemoveTickListener waits for a running listener; a listener
    // calling it would lock this mutex twice.
    std::lock_guard<std::mutex> lock(gListenerMutex);
    for (auto& entry : gListeners)
        entry.second();
}
} // namespace

uint32_t GetTicks()
{
    if (!gHasSource.load(std::memory_order_acquire))
        return SDL_GetTicks();
    std::shared_ptr<std::function<uint32_t()>> source;
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        // The copy keeps the function alive if it is replaced during the call, which runs outside
        // the lock.
        source = gSource;
    }
    // Null if the source was removed after the flag was read.
    return source ? (*source)() : SDL_GetTicks();
}

void SetTickSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    if (source) {
        gSource = std::make_shared<std::function<uint32_t()>>(std::move(source));
        gHasSource.store(true, std::memory_order_release);
    } else {
        gSource.reset();
        gHasSource.store(false, std::memory_order_release);
    }
}

int AddTickListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(gListenerMutex);
    const int id = gNextListenerId++;
    gListeners.emplace(id, std::move(listener));
    return id;
}

void RemoveTickListener(int id)
{
    std::lock_guard<std::mutex> lock(gListenerMutex);
    gListeners.erase(id);
}

ManualTicks::ManualTicks(uint32_t start)
{
    gManualNow.store(start);
    SetTickSource([] { return gManualNow.load(); });
}

ManualTicks::~ManualTicks()
{
    SetTickSource(nullptr);
    NotifyListeners();
}

void ManualTicks::Set(uint32_t ms)
{
    gManualNow.store(ms);
    NotifyListeners();
}

void ManualTicks::Advance(uint32_t ms)
{
    // Wraps as uint32_t does: 4294967295 advanced by 2 gives 1.
    gManualNow.fetch_add(ms);
    NotifyListeners();
}
uint32_t ManualTicks::Now() const { return gManualNow.load(); }

} // namespace tavik_sdl2
