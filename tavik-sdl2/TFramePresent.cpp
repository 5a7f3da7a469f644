#include "TFramePresent.h"

#include <mutex>
#include <utility>

namespace tavik_sdl2 {

namespace {
std::mutex gPresentMutex;
std::function<void(uint32_t)> gPresentListener;
const void* gPresentOwner = nullptr;
} // namespace

void SetPresentListener(const void* owner, std::function<void(uint32_t)> listener)
{
    std::lock_guard<std::mutex> lock(gPresentMutex);
    if (!listener && owner != gPresentOwner)
        return;
    gPresentListener = std::move(listener);
    gPresentOwner = gPresentListener ? owner : nullptr;
}

void FramePresented(uint32_t presentedAt)
{
    std::lock_guard<std::mutex> lock(gPresentMutex);
    if (gPresentListener)
        gPresentListener(presentedAt);
}

} // namespace tavik_sdl2
