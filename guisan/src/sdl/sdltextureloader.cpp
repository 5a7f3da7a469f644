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

std::vector<Image*> SDLTextureLoader::loadAll(const std::vector<std::string>& filenames, bool, int blendMode)
{
    const std::vector<SDL_Surface*> surfaces = MyUtils::LoadSurfaces(filenames);
    std::vector<Image*> images;
    for (size_t k = 0; k < surfaces.size(); ++k) {
        // As IMG_LoadTexture makes it from the same surface.
        SDL_Texture* texture = surfaces[k] != nullptr ? SDL_CreateTextureFromSurface(mRenderer, surfaces[k]) : nullptr;
        if (surfaces[k] != nullptr)
            SDL_FreeSurface(surfaces[k]);
        if (texture == nullptr) {
            printf("********************************* SDLTextureLoader Unable to load image file: %s\n",
                   filenames[k].c_str());
            images.push_back(nullptr);
            continue;
        }
        SDLTexture* image = new SDLTexture(texture, true);
        image->setBlendMode(blendMode);
        images.push_back(image);
    }
    return images;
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
