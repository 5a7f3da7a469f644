#pragma once
// A frame reaching the screen: the GUI module tells one listener, on the
// draw thread after each present and outside the draw mutex, the tick of
// the present. What the frame drew is on the screen from then.
#include <cstdint>
#include <functional>

namespace tavik_sdl2 {

// One listener, of `owner`; an empty function removes the owner's (waiting
// for a call under way), not another's set since.
void SetPresentListener(const void* owner, std::function<void(uint32_t presentedAt)> listener);
// The GUI module, after each present.
void FramePresented(uint32_t presentedAt);

} // namespace tavik_sdl2
