#pragma once
// The program-wide cache of textures by picture name. Pictures come from the
// image folder; the cache owns the textures until Destroy.
#include <SDL2/SDL.h>

#include <string>

#include "TMappedData.h"

namespace MyUtils {

class SDLTextures : public TMappedData<SDL_Texture*> {
public:
    // A name already cached is answered whatever renderer is passed.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& Name);
    // Destroys every cached texture and empties the cache.
    void Destroy();

protected:
    SDL_Texture* CreateNew(const std::string& Name) override;

    // The renderer for the next texture to create.
    SDL_Renderer* pRenderer = nullptr;
};

} // namespace MyUtils
