#pragma once
// The mark that something on screen changed since the GUI module last drew a
// frame. Whatever changes what the next frame would show marks it (component
// setters, fades, window events, draw-thread actions, tasks and deferred
// calls that ran); the GUI module takes the mark once per draw turn and
// draws and presents only when it was set. Any thread may mark.
#include <cstdint>

namespace tavik_sdl2 {

void MarkFrameChanged();
// Whether the frame was marked since the last call; clears the mark.
bool TakeFrameChanged();
// Work queued for the draw thread (a draw action, a deferred draw call, a
// task): an idle draw turn waiting in WaitForDrawWork wakes for it.
void WakeDrawTurn();
// The draw thread's idle wait: until the frame is marked, WakeDrawTurn is
// called or ms pass. Takes the wake-up, not the mark.
void WaitForDrawWork(unsigned int ms);

// Draw thread, from drawLogic: what is on screen changes by itself at that
// tick (a time-out runs out). The idle draw turn looks again by then; each
// turn that still waits for it asks again.
void DrawLookDueAt(uint32_t ticks);
// Draw thread: ms from now until the look asked for (0 when past), at most
// limit; forgets the ask.
uint32_t TakeDrawLookDue(uint32_t limit);

// While one lives, marks from this thread are ignored: for changes that are
// undone before the frame ends (a parent's opacity lent to its children).
class QuietFrameChanges {
public:
    QuietFrameChanges();
    ~QuietFrameChanges();
    QuietFrameChanges(const QuietFrameChanges&) = delete;
    QuietFrameChanges& operator=(const QuietFrameChanges&) = delete;
};

} // namespace tavik_sdl2
