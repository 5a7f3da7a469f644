#include "guisan/sdl/sdltextureloader.hpp"

#include <cstdio>
#include <exception>

#include "MyUtilsImages.h"
#include "guisan/exception.hpp"
#include "guisan/sdl/sdltexture.hpp"

namespace gcn {

Image* SDLTextureLoader::load(const std::string& filename, bool, int blendMode)
{
    SDL_Texture* texture = loadSDLSurface(filename);
    if (texture == nullptr) {
        printf("********************************* SDLTextureLoader Unable to load image file: %s\n",
               filename.c_str());
        throw GCN_EXCEPTION("Unable to load image file: " + filename);
    }
    SDLTexture* image = new SDLTexture(texture, true);
    image->setBlendMode(blendMode);
    return image;
}

SDL_Texture* SDLTextureLoader::loadSDLSurface(const std::string& filename)
{
    try {
        return MyUtils::LoadTexture(mRenderer, filename);
    } catch (const std::exception&) {
        return nullptr;
    } catch (const Exception&) {
        return nullptr;
    }
}

SDL_Texture* SDLTextureLoader::convertToStandardFormat(SDL_Texture* surface)
{
    return surface;
}

} // namespace gcn
