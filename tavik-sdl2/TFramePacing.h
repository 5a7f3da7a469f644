#pragma once
// The arithmetic of the GUI module's frame loop: the frame period, the
// pacing sleep that carries each sleep's overrun into the next frame, and
// the running frame-rate averages. Kept apart from the loop so it can be
// checked without a display or a clock.
#include <cstdint>

namespace tavik_sdl2 {
namespace FramePacing {

// The target used when the configured one is 0 or less.
constexpr int FALLBACK_TARGET_FPS = 60;

// The frames per second the loop aims at: the target, or the fall-back.
int EffectiveTargetFps(int targetFps);

// Milliseconds per frame (integer division).
int64_t FrameDurationMs(int targetFps);

// Whether the display refresh paces the frames, so the loop takes no sleep.
bool VsyncPaces(bool drawEnabled, bool vsync, int targetFps);

// The sleep before the present: the rest of the frame period, shortened by
// the previous sleep's overrun (sleepDiffMs); 0 when none is due.
int64_t SleepMs(int64_t frameDurationMs, uint32_t elapsedMs, int64_t sleepDiffMs, bool vsyncPaces);

// The running average with one more sample of the period (ms); a period of
// 0 or less is a 1000 frames-a-second sample.
float RunningAverage(float average, uint64_t numFrames, int64_t periodMs);

} // namespace FramePacing
} // namespace tavik_sdl2
