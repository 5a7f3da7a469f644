#include "MyUtilsImages.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>

namespace MyUtils {

SDLTextures loaderTexture;
SDLSurfaces loaderSurface;

namespace {

std::string mImageDir;

// SDL makes the one pixel format of a kind for the first picture of that
// kind and hands it to every later one, under a spin lock of its own that
// the thread sanitizer cannot see. Loaders on several threads (the sprite
// animations) take their turn here, so the thread that made a format is
// seen to come before every thread that reads it.
std::mutex gSurfaceLoadLock;

const char* const FALLBACK_EXTENSIONS[] = {".png", ".jpg", ".jpeg", ".webp", ".tiff", ".gif", ".exif", ".bmp"};

// Loads the path as given, then under its stem with each fallback extension.
template <typename Picture>
Picture* LoadWithFallback(const std::string& path, const std::function<Picture*(const std::string&)>& load)
{
    // Only the file name's own extension counts: a point in a folder name
    // (a checkout under "tmp.X1") is no extension.
    const size_t point = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = point != std::string::npos && (slash == std::string::npos || point > slash);
    std::string stem = hasExtension ? path.substr(0, point) : path;

    Picture* picture = load(path);
    if (picture != nullptr)
        return picture;
    for (const char* extension : FALLBACK_EXTENSIONS) {
        std::string candidate = stem + extension;
        picture = load(candidate);
        if (picture != nullptr) {
            std::printf("\n******************* Tried to load image file %s, but loaded %s!!!\n\n", path.c_str(),
                        candidate.c_str());
            return picture;
        }
    }
    std::printf("\n******************* Unable to load image file %s!!!\n\n", stem.c_str());
    return nullptr;
}

} // namespace

const std::string& ImageDir()
{
    return mImageDir;
}

void SetImageDir(const std::string& Dir)
{
    mImageDir = Dir;
}

SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& path)
{
    return LoadWithFallback<SDL_Texture>(
        path, [renderer](const std::string& file) { return IMG_LoadTexture(renderer, file.c_str()); });
}

SDL_Surface* LoadSurface(const std::string& path)
{
    std::lock_guard<std::mutex> turn(gSurfaceLoadLock);
    return LoadWithFallback<SDL_Surface>(path, [](const std::string& file) { return IMG_Load(file.c_str()); });
}

SDL_Texture* GetTexture(SDL_Renderer* renderer, const std::string& Name)
{
    return loaderTexture.Get(renderer, Name);
}

SDL_Surface* GetSurface(const std::string& Name)
{
    return loaderSurface.Get(Name);
}

void DestroyImages()
{
    loaderSurface.Destroy();
    loaderTexture.Destroy();
}

// Pixels need not be aligned to their size: copy bytes rather than cast.
uint32_t GetPixel(const uint8_t* pixelStart, uint8_t bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1:
        return pixelStart[0];
    case 2: {
        uint16_t value;
        std::memcpy(&value, pixelStart, sizeof(value));
        return value;
    }
    case 3:
        return pixelStart[0] | (pixelStart[1] << 8) | (static_cast<uint32_t>(pixelStart[2]) << 16);
    case 4: {
        uint32_t value;
        std::memcpy(&value, pixelStart, sizeof(value));
        return value;
    }
    default:
        return 0;
    }
}

void SetPixel(uint8_t* pixelStart, uint8_t bytesPerPixel, const uint32_t* pixelValue)
{
    uint32_t value = *pixelValue;
    switch (bytesPerPixel) {
    case 1:
        pixelStart[0] = static_cast<uint8_t>(value);
        break;
    case 2: {
        uint16_t narrow = static_cast<uint16_t>(value);
        std::memcpy(pixelStart, &narrow, sizeof(narrow));
        break;
    }
    case 3:
        pixelStart[0] = static_cast<uint8_t>(value);
        pixelStart[1] = static_cast<uint8_t>(value >> 8);
        pixelStart[2] = static_cast<uint8_t>(value >> 16);
        break;
    case 4:
        std::memcpy(pixelStart, &value, sizeof(value));
        break;
    default:
        break;
    }
}

void SDL_ConvertToGrayscale(SDL_Surface* surf)
{
    if (surf == nullptr)
        return;
    bool locked = SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) == 0;
    const uint8_t bytesPerPixel = surf->format->BytesPerPixel;
    uint8_t* pixels = static_cast<uint8_t*>(surf->pixels);
    for (int y = 0; y < surf->h; ++y) {
        for (int x = 0; x < surf->w; ++x) {
            uint8_t* pixel = pixels + y * surf->pitch + x * bytesPerPixel;
            uint8_t r, g, b, a;
            SDL_GetRGBA(GetPixel(pixel, bytesPerPixel), surf->format, &r, &g, &b, &a);
            // Luminance of the encoded values, encoded once more with the sRGB curve.
            double luminance = 0.2126 * (r / 255.0) + 0.7152 * (g / 255.0) + 0.0722 * (b / 255.0);
            double encoded =
                luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1.0 / 2.4) - 0.055;
            long level = std::lround(encoded * 255.0);
            uint8_t gray = static_cast<uint8_t>(level < 0 ? 0 : (level > 255 ? 255 : level));
            uint32_t value = SDL_MapRGBA(surf->format, gray, gray, gray, a);
            SetPixel(pixel, bytesPerPixel, &value);
        }
    }
    if (locked)
        SDL_UnlockSurface(surf);
}

} // namespace MyUtils
