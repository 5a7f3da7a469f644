/*
 * Writes flat-coloured picture strips with SDL and reads single pixels back from picture files,
 * both through ARGB8888 surfaces.
 */
#include "TestImages.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>

std::string TestImagePath(const std::string& name)
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    return std::string(folder ? folder : "/tmp") + "/img_" + std::to_string(getpid()) + "_" + name;
}

bool WriteStripPng(const std::string& path, int w, int h, const std::vector<SDL_Color>& colours, bool vertical)
{
    const int n = int(colours.size());
    // The strip grows along one axis: three colours at 10 x 20 give 30 x 20 side by side or 10 x
    // 60 stacked.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, vertical ? w : w * n, vertical ? h * n : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return false;
    for (int i = 0; i < n; ++i) {
        SDL_Rect area = vertical ? SDL_Rect{0, i * h, w, h} : SDL_Rect{i * w, 0, w, h};
        const SDL_Color& c = colours[size_t(i)];
        SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

uint32_t FilePixel(const std::string& file, int x, int y)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return 0xFFFFFFFFu;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr)
        return 0xFFFFFFFFu;
    // The pitch is in bytes, hence the division by 4. Masking off alpha keeps a white pixel
    // (0x00FFFFFF) distinct from the failure value. The caller must keep x and y inside the
    // picture.
    const uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFFu;
    SDL_FreeSurface(argb);
    return pixel;
}
