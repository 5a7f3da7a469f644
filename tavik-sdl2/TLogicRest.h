#pragma once
// The logic loop at rest. Once no input came and no frame was drawn for a
// second, the loop sleeps until queued work, input, a due timed task or at
// most the resting interval. A task may then run up to 200 ms after it falls
// due, so that the tasks share their wake-ups; the turn takes the logic step
// with it. Input and a drawn frame end the rest. A turn that changed what is
// on screen without a mark wakes the draw thread's look, which otherwise
// waits for marks at rest.
#include <cstdint>

namespace tavik_sdl2 {

// 0 (the default): the loop never rests.
void SetRestingLogicInterval(uint32_t ms);
uint32_t RestingLogicInterval();
// Logic thread, from the step: the step has work due at that tick (an
// alarm's next beep); the loop at rest takes its next step then. A step
// forgets the ask: one that still has such work asks again.
void LogicStepDueAt(uint32_t ticks);

} // namespace tavik_sdl2
