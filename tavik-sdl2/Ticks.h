#pragma once
// The program's one source of milliseconds. Every loop, task, fade, time-out
// and driver reads time through GetTicks(), so tests can drive time by hand
// instead of sleeping.
#include <cstdint>
#include <functional>

namespace tavik_sdl2 {

// Milliseconds since SDL started (SDL_GetTicks), or the installed test source.
uint32_t GetTicks();

// Installs a different tick source; an empty function restores SDL's ticks.
void SetTickSource(std::function<uint32_t()> source);

// A hand-driven clock for tests: while an instance lives, GetTicks() returns
// its value and nothing else moves it.
class ManualTicks {
public:
    explicit ManualTicks(uint32_t start = 1000);
    ~ManualTicks();
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    void Set(uint32_t ms);
    void Advance(uint32_t ms);
    uint32_t Now() const;
};

} // namespace tavik_sdl2
