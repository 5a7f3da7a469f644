#include "TFramePacing.h"

namespace tavik_sdl2 {
namespace FramePacing {

int EffectiveTargetFps(int targetFps)
{
    return targetFps > 0 ? targetFps : FALLBACK_TARGET_FPS;
}

int64_t FrameDurationMs(int targetFps)
{
    return 1000 / EffectiveTargetFps(targetFps);
}

bool VsyncPaces(bool drawEnabled, bool vsync, int targetFps)
{
    return drawEnabled && vsync && EffectiveTargetFps(targetFps) >= 60;
}

int64_t SleepMs(int64_t frameDurationMs, uint32_t elapsedMs, int64_t sleepDiffMs, bool vsyncPaces)
{
    if (vsyncPaces || sleepDiffMs + static_cast<int64_t>(elapsedMs) >= frameDurationMs)
        return 0;
    return frameDurationMs - static_cast<int64_t>(elapsedMs) - sleepDiffMs;
}

float RunningAverage(float average, uint64_t numFrames, int64_t periodMs)
{
    if (numFrames == 0)
        numFrames = 1;
    float sample = periodMs <= 0 ? 1000.0f : 1000.0f / static_cast<float>(periodMs);
    return (sample + average * static_cast<float>(numFrames - 1)) / static_cast<float>(numFrames);
}

} // namespace FramePacing
} // namespace tavik_sdl2
