/*
 * Keeps one texture of a set size, made on the first Get and destroyed by Free, by a new size or
 * with the object.
 */
#include "TBoardLayer.h"

#include "TAppGuiModule.h"

using tavik_sdl2::TAppGuiModule;

TBoardLayer::~TBoardLayer()
{
    Free();
}

void TBoardLayer::SetSize(int w, int h)
{
    // The old texture has the old size, so pointers from an earlier Get end here. If either side
    // is zero or less, both are stored as 0.
    Free();
    mW = w > 0 && h > 0 ? w : 0;
    mH = w > 0 && h > 0 ? h : 0;
}

SDL_Texture* TBoardLayer::Get()
{
    if (mTexture == nullptr && CanBeMade())
        mTexture = TAppGuiModule::CreateLayer(TAppGuiModule::mGlobalPixelFormat, mW, mH, true, 0, 0, 0, 32);
    return mTexture;
}

void TBoardLayer::Free()
{
    if (mTexture != nullptr)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
}
