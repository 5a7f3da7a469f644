#pragma once
// A picture of the station's screen as its screenshot file holds it, in
// ARGB, and what a test compares on it: pixels that differ between two
// readings within an area, and pixels away from a colour.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using ScreenPicture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The file read and removed; null when it cannot be read.
inline ScreenPicture LoadScreenPicture(const std::string& file)
{
    if (file.empty())
        return ScreenPicture(nullptr, SDL_FreeSurface);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    if (loaded == nullptr)
        return ScreenPicture(nullptr, SDL_FreeSurface);
    ScreenPicture argb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    return argb;
}

// A picture file (the style's art) in ARGB, kept; null when it cannot be
// read.
inline SDL_Surface* LoadPicture(const std::string& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

inline Uint32 PictureAt(const SDL_Surface* s, int x, int y)
{
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

inline bool NearColour(Uint32 a, Uint32 b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// Pixels (every other one each way) of the area that differ between two
// pictures.
inline int ChangedWithin(const SDL_Surface* a, const SDL_Surface* b, const SDL_Rect& area)
{
    int n = 0;
    for (int y = area.y; y < area.y + area.h && y < a->h && y < b->h; y += 2)
        for (int x = area.x; x < area.x + area.w && x < a->w && x < b->w; x += 2)
            if (!NearColour(PictureAt(a, x, y), PictureAt(b, x, y), 24))
                ++n;
    return n;
}

// Pixels of the area not near the colour.
inline int OtherThan(const SDL_Surface* s, const SDL_Rect& area, Uint32 colour, int tolerance = 24)
{
    int n = 0;
    for (int y = area.y; y < area.y + area.h && y < s->h; ++y)
        for (int x = area.x; x < area.x + area.w && x < s->w; ++x)
            if (!NearColour(PictureAt(s, x, y), colour, tolerance))
                ++n;
    return n;
}
