#pragma once
// An image over an SDL texture.
#include <SDL2/SDL.h>

#include "guisan/image.hpp"

namespace gcn {

class SDLTexture : public Image {
public:
    SDLTexture(SDL_Texture* surface, bool autoFree);
    ~SDLTexture() override;

    void free() override;
    int getWidth() const override;
    int getHeight() const override;
    // Textures are not read back: opaque white everywhere.
    Color getPixel(int x, int y) override;
    void putPixel(int x, int y, const Color& color) override;
    void convertToDisplayFormat() override;
    void setBlendMode(int mode) override;
    int getBlendMode() const override;
    virtual SDL_Texture* getSurface() const { return mSurface; }

protected:
    SDL_Texture* mSurface;
    bool mAutoFree;
};

} // namespace gcn
