/*
 * Presents an SDL texture as an image, giving its size and blend mode. The texture may be owned or
 * borrowed: autoFree decides whether the destructor destroys it. After free the object holds no
 * texture, and size and pixel calls throw.
 */
#include "guisan/sdl/sdltexture.hpp"

#include "guisan/exception.hpp"

namespace gcn {

SDLTexture::SDLTexture(SDL_Texture* surface, bool autoFree) : mSurface(surface), mAutoFree(autoFree) {}

SDLTexture::~SDLTexture()
{
    if (mAutoFree)
        free();
}

void SDLTexture::free()
{
    if (mSurface != nullptr)
        SDL_DestroyTexture(mSurface);
    // Cleared so that a second free, or the destructor after an explicit free, does not destroy
    // the texture again.
    mSurface = nullptr;
}

int SDLTexture::getWidth() const
{
    if (mSurface == nullptr)
        throw GCN_EXCEPTION("The image has no texture: no width.");
    int w = 0;
    SDL_QueryTexture(mSurface, nullptr, nullptr, &w, nullptr);
    return w;
}

int SDLTexture::getHeight() const
{
    if (mSurface == nullptr)
        throw GCN_EXCEPTION("The image has no texture: no height.");
    int h = 0;
    SDL_QueryTexture(mSurface, nullptr, nullptr, nullptr, &h);
    return h;
}

Color SDLTexture::getPixel(int, int)
{
    if (mSurface == nullptr)
        throw GCN_EXCEPTION("The image has no texture to read a pixel from.");
    // The texture is not read back: every position gives opaque white.
    return Color(255, 255, 255, 255);
}

void SDLTexture::putPixel(int, int, const Color&)
{
    if (mSurface == nullptr)
        throw GCN_EXCEPTION("The image has no texture to put a pixel in.");
}

void SDLTexture::convertToDisplayFormat() {}

void SDLTexture::setBlendMode(int mode)
{
    // Indexed by mode, 0 to 3; another value leaves the texture's blend mode as it was.
    static const SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,
                                          SDL_BLENDMODE_MOD};
    if (mSurface != nullptr && mode >= 0 && mode <= 3)
        SDL_SetTextureBlendMode(mSurface, modes[mode]);
}

int SDLTexture::getBlendMode() const
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // -1 stands for no texture, a failed query, or a mode outside the four below.
    if (mSurface == nullptr || SDL_GetTextureBlendMode(mSurface, &mode) != 0)
        return -1;
    switch (mode) {
    case SDL_BLENDMODE_NONE:
        return BLEND_NONE;
    case SDL_BLENDMODE_BLEND:
        return BLEND_BLEND;
    case SDL_BLENDMODE_ADD:
        return BLEND_ADD;
    case SDL_BLENDMODE_MOD:
        return BLEND_MOD;
    default:
        return -1;
    }
}

} // namespace gcn
