#include "SDLSurfaces.h"

#include "MyUtilsImages.h"

namespace MyUtils {

SDL_Surface* SDLSurfaces::CreateNew(const std::string& Name)
{
    return LoadSurface(ImageDir() + Name);
}

void SDLSurfaces::Destroy()
{
    for (Element& element : mMappedData)
        SDL_FreeSurface(element.Data);
    mMappedData.clear();
}

} // namespace MyUtils
