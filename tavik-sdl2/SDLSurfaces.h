#pragma once
// The program-wide cache of surfaces by picture name. Pictures come from the
// image folder; the cache owns the surfaces until Destroy.
#include <SDL2/SDL.h>

#include <string>

#include "TMappedData.h"

namespace MyUtils {

class SDLSurfaces : public TMappedData<SDL_Surface*> {
public:
    SDL_Surface* Get(const std::string& Name) { return GetData(Name); }
    // Frees every cached surface and empties the cache.
    void Destroy();

protected:
    SDL_Surface* CreateNew(const std::string& Name) override;
};

} // namespace MyUtils
