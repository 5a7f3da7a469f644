#pragma once
// The logic loop at rest. Once no input came and no frame was drawn for a
// second, the loop sleeps up to the resting interval between two logic
// steps instead of the logic interval. A timed task that falls due meanwhile
// runs with the next step (at most a resting interval late); a turn woken
// for queued work takes the step as well (once the logic interval has
// passed), input and a drawn frame end the rest. Each step wakes the draw
// thread's look, which otherwise waits the longer at rest.
#include <cstdint>

namespace tavik_sdl2 {

// 0 (the default): the loop never rests.
void SetRestingLogicInterval(uint32_t ms);
uint32_t RestingLogicInterval();

} // namespace tavik_sdl2
