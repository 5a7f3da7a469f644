/*
 * Gives a picture its size at once and its texture late. Make reads the size from the PNG header,
 * while FromDecoded takes it from the caller or the decoded surface. getSurface loads the file at
 * the first request and tries only once; the pixel methods and getBlendMode call it first, so that
 * their base versions find the texture made.
 */
#include "terminal/gui/comp/TFirstDrawImage.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"

namespace {

// A PNG's width and height from its header; false for any other file.
bool PngSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    // The 24 bytes reach just past the size: signature at 0, chunk length at 8, "IHDR" at 12,
    // width at 16, height at 20. A shorter file fails the read.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0 gives 4 << 8 = 1024.
    auto big = [&](int at) {
        return (static_cast<long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    const long w = big(16), h = big(20);
    // Also refuses a top byte of 0x80 or more, which comes out negative or huge depending on the
    // width of long. The outputs are written only after this test.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

gcn::Image* TFirstDrawImage::Make(const std::string& path, int blendMode)
{
    int width = 0, height = 0;
    if (!PngSize(path, width, height))
        return nullptr;
    auto* image = new TFirstDrawImage(path, width, height, blendMode);
    gcn::Image::incRef(image);
    return image;
}

TFirstDrawImage* TFirstDrawImage::FromDecoded(const std::string& path, SDL_Surface* decoded, int width, int height,
                                              int blendMode)
{
    if (decoded == nullptr)
        return nullptr;
    // A width or height of 0 or less stands for the decoded surface's own.
    auto* image = new TFirstDrawImage(path, width > 0 ? width : decoded->w, height > 0 ? height : decoded->h,
                                      blendMode);
    // Borrowed: ForgetDecoded has to be called before the surface is freed, or CutFromDecoded
    // would read freed pixels.
    image->mDecoded = decoded;
    gcn::Image::incRef(image);
    return image;
}

SDL_Texture* TFirstDrawImage::CutFromDecoded(int x, int y, int w, int h) const
{
    return mDecoded != nullptr ? tavik_sdl2::TAppGuiModule::TextureFromSurface(mDecoded, x, y, w, h) : nullptr;
}

TFirstDrawImage::TFirstDrawImage(std::string path, int width, int height, int blendMode)
    : gcn::SDLTexture(nullptr, true), mPath(std::move(path)), mWidth(width), mHeight(height), mBlendMode(blendMode)
{
}

int TFirstDrawImage::getWidth() const
{
    return mWidth;
}

int TFirstDrawImage::getHeight() const
{
    return mHeight;
}

gcn::Color TFirstDrawImage::getPixel(int x, int y)
{
    getSurface();
    return gcn::SDLTexture::getPixel(x, y);
}

void TFirstDrawImage::putPixel(int x, int y, const gcn::Color& color)
{
    getSurface();
    gcn::SDLTexture::putPixel(x, y, color);
}

void TFirstDrawImage::setBlendMode(int mode)
{
    // Kept as well as passed on, since there may be no texture yet; getSurface applies the kept
    // mode to the one it makes.
    mBlendMode = mode;
    gcn::SDLTexture::setBlendMode(mode);
}

int TFirstDrawImage::getBlendMode() const
{
    getSurface();
    return gcn::SDLTexture::getBlendMode();
}

SDL_Texture* TFirstDrawImage::getSurface() const
{
    if (mSurface == nullptr && !mTried) {
        // Set before the renderer and the file are tried, so a failure is not repeated, nor its
        // message printed, at each draw.
        mTried = true;
        tavik_sdl2::TAppGuiModule* gui = tavik_sdl2::pApp != nullptr ? tavik_sdl2::pApp->GUI() : nullptr;
        SDL_Renderer* renderer = gui != nullptr ? gui->GetRenderer() : nullptr;
        if (renderer != nullptr) {
            // As the image loader makes it: the same texture as at the start.
            auto* self = const_cast<TFirstDrawImage*>(this);
            self->mSurface = MyUtils::LoadTexture(renderer, mPath);
            if (self->mSurface != nullptr)
                self->gcn::SDLTexture::setBlendMode(mBlendMode);
            else
                std::printf("Unable to load image file: %s\n", mPath.c_str());
        }
    }
    return mSurface;
}
