#pragma once
// Turns at the draw mutex. A timed lock is not fair: a draw thread that
// draws frame after frame takes the mutex back at once, and a logic step
// waiting for it may never get it (no touch, no device event handled). The
// waiting side says so; the draw thread, having let go, steps aside until
// the waiter is in.
namespace tavik_sdl2 {

// Around a wait for the draw mutex, on any thread but the draw thread.
void DrawMutexWaitBegins();
void DrawMutexWaitEnds();
// On the draw thread, the mutex released: while someone waits for it, give
// way (a few milliseconds at most).
void GiveWayAtTheDrawMutex();

} // namespace tavik_sdl2
