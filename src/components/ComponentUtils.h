#pragma once
// Small helpers shared by the drawable components.
#include <string>

#include <SDL2/SDL_rect.h>

namespace components {

// The integer configuration parameter (ScreenW, ScreenH, ...) read with the
// station's read scope; 0 without an application or value.
int IntParam(const std::string& key, int fallback = 0);

// Where a component sliding in to `dest` starts: just off the screen edge
// it comes from (direction 0 from the right edge moving left, 1 from the
// left moving right, 2 from the bottom moving up, 3 from the top moving down,
// as the components' TAnimationDirection numbers them).
SDL_Rect SlideInStart(int direction, const SDL_Rect& dest);

} // namespace components
