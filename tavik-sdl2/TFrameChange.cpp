#include "TFrameChange.h"

#include <atomic>

namespace tavik_sdl2 {

namespace {
// Set at start: the first frame is always drawn.
std::atomic<bool> frameChanged{true};
thread_local int quietDepth = 0;
} // namespace

void MarkFrameChanged()
{
    if (quietDepth > 0)
        return;
    frameChanged.store(true, std::memory_order_release);
}

bool TakeFrameChanged()
{
    return frameChanged.exchange(false, std::memory_order_acq_rel);
}

QuietFrameChanges::QuietFrameChanges() { ++quietDepth; }
QuietFrameChanges::~QuietFrameChanges() { --quietDepth; }

} // namespace tavik_sdl2
