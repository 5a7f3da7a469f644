/*
 * Decodes a set of pictures in one batch and keeps, under each file's index, the surface and a
 * look made from it. The surfaces are owned here and freed after the looks are released.
 */
#include "terminal/gui/system/TDecodedLooks.h"

#include "TAppGuiModule.h"
#include "terminal/gui/comp/TFirstDrawImage.h"

TDecodedLooks::TDecodedLooks(const std::string& folder, const std::vector<std::string>& files)
{
    std::vector<std::string> paths;
    for (const std::string& file : files)
        paths.push_back(folder + file);
    mSurfaces = tavik_sdl2::TAppGuiModule::LoadSurfaces(paths);
    // Pads a short result with nulls, so mSurfaces[i] below exists for every path.
    mSurfaces.resize(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i)
        mLooks.push_back(TFirstDrawImage::FromDecoded(paths[i], mSurfaces[i], 0, 0, 1));
}

TDecodedLooks::~TDecodedLooks()
{
    for (TFirstDrawImage* look : mLooks)
        if (look != nullptr) {
            look->ForgetDecoded();
            gcn::Image::decRef(look);
        }
    for (SDL_Surface* surface : mSurfaces)
        if (surface != nullptr)
            SDL_FreeSurface(surface);
}

gcn::SDLTexture* TDecodedLooks::operator[](size_t i) const
{
    // An index past the end gives null too.
    return i < mLooks.size() ? mLooks[i] : nullptr;
}
