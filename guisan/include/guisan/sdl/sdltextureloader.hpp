#pragma once
// Loads picture files as textures on one renderer.
#include <SDL2/SDL.h>

#include "guisan/imageloader.hpp"

namespace gcn {

class SDLTextureLoader : public ImageLoader {
public:
    Image* load(const std::string& filename, bool convertToDisplayFormat, int blendMode) override;
    // The files decoded at once on worker threads; the textures made here.
    std::vector<Image*> loadAll(const std::vector<std::string>& filenames, bool convertToDisplayFormat,
                                int blendMode) override;
    virtual SDL_Texture* loadSDLSurface(const std::string& filename);
    virtual SDL_Texture* convertToStandardFormat(SDL_Texture* surface);
    void setRenderer(SDL_Renderer* renderer) { mRenderer = renderer; }
    SDL_Renderer* getRenderer() const { return mRenderer; }

protected:
    SDL_Renderer* mRenderer = nullptr;
};

} // namespace gcn
