#pragma once
// Wake-ups for threads that sleep until a tick time (see Ticks.h).
#include <functional>

namespace tavik_sdl2 {

// Called after every move of a ManualTicks clock (never by SDL's clock), so a
// thread that sleeps until a tick time wakes when a hand-driven clock gets
// there instead of after the same span of real time. Returns an id for
// RemoveTickListener, which returns once no call of the listener runs.
// A listener must not take a lock held around AddTickListener/RemoveTickListener.
int AddTickListener(std::function<void()> listener);
void RemoveTickListener(int id);

} // namespace tavik_sdl2
