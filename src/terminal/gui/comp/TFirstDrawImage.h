#pragma once

#include <string>

#include "guisan/sdl/sdltexture.hpp"

// A picture whose texture is made when it is first
// drawn, on the draw thread: a page shown only later (the operator's) costs
// nothing at the start. Its size is read from the file's header.
class TFirstDrawImage : public gcn::SDLTexture {
public:
    // The picture of the file at path, with one reference; null where its
    // size cannot be read (not a PNG, missing): the caller loads it then.
    static gcn::Image* Make(const std::string& path, int blendMode);
    // The picture of the file at path, of which the loader holds the decoded
    // pixels for a while (not owned): pieces are cut from them while they
    // last, and the whole texture is made from the file only when asked
    // for. With one reference.
    static TFirstDrawImage* FromDecoded(const std::string& path, SDL_Surface* decoded, int width, int height,
                                        int blendMode);
    // A piece as a texture of its own, straight from the decoded pixels;
    // null without them or outside them.
    SDL_Texture* CutFromDecoded(int x, int y, int w, int h) const;
    // The loader lets its decoded pixels go.
    void ForgetDecoded() { mDecoded = nullptr; }

    int getWidth() const override;
    int getHeight() const override;
    gcn::Color getPixel(int x, int y) override;
    void putPixel(int x, int y, const gcn::Color& color) override;
    void setBlendMode(int mode) override;
    int getBlendMode() const override;
    SDL_Texture* getSurface() const override;
    // Whether the texture is made (it was drawn or asked for).
    bool IsMade() const { return mSurface != nullptr; }

private:
    TFirstDrawImage(std::string path, int width, int height, int blendMode);

    std::string mPath;
    int mWidth;
    int mHeight;
    int mBlendMode;
    mutable bool mTried = false;
    SDL_Surface* mDecoded = nullptr;
};
