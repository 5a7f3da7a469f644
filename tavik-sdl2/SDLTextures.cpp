#include "SDLTextures.h"

#include "MyUtilsImages.h"

namespace MyUtils {

SDL_Texture* SDLTextures::Get(SDL_Renderer* renderer, const std::string& Name)
{
    pRenderer = renderer;
    return GetData(Name);
}

SDL_Texture* SDLTextures::CreateNew(const std::string& Name)
{
    return LoadTexture(pRenderer, ImageDir() + Name);
}

void SDLTextures::Destroy()
{
    for (Element& element : mMappedData)
        SDL_DestroyTexture(element.Data);
    mMappedData.clear();
}

} // namespace MyUtils
