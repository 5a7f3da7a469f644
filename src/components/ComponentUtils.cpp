/*
 * Reads integer settings through the global application object and uses the screen size among them
 * to place a component just outside the screen before it slides in.
 */
#include "ComponentUtils.h"

#include "TApplication.h"

namespace components {

int IntParam(const std::string& key, int fallback)
{
    if (tavik_sdl2::pApp == nullptr)
        return fallback;
    // A missing parameter also gives the fallback.
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(key, 15);
    return param != nullptr ? int(param->AsInteger(fallback)) : fallback;
}

SDL_Rect SlideInStart(int direction, const SDL_Rect& dest)
{
    SDL_Rect start = dest;
    switch (direction) {
    case 0: start.x = IntParam("ScreenW"); break;
    case 1: start.x = -dest.w; break;
    case 2: start.y = IntParam("ScreenH"); break;
    case 3: start.y = -dest.h; break;
    default: break;
    }
    return start;
}

} // namespace components
