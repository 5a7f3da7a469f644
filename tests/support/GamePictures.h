#pragma once
// The game-history pictures of the whole station: the ring slot of the
// last round's final picture, that picture once written, and how far two
// pictures differ (a share of sampled pixels).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <functional>
#include <string>

#include "station/StationScreen.h"
#include "terminal/gui/player/TLastGames.h"

namespace station_test {

// The ring slot of the last round's final picture; -1 before the first.
inline int64_t GamePictureSlot(StationUnderTest& station)
{
    int64_t slot = -1;
    station.Defer(
        [&] {
            if (tavik_sdl2::TAppParam* p = station.GetParam("LAST_G_SAVE_IX", 15))
                slot = p->AsInteger(-1);
        },
        false, true);
    return slot;
}

// The final picture of the round ending now, once written whole; empty
// when no picture came within the wait.
inline std::string NextGamePicture(StationUnderTest& station, const std::string& gamesFolder, int64_t slotBefore,
                                   const std::function<bool(const std::function<bool()>&)>& wait)
{
    auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
    if (pictures == nullptr)
        return "";
    int64_t slot = -1;
    if (!wait([&] { return (slot = GamePictureSlot(station)) != slotBefore; }))
        return "";
    pictures->WaitForWriters();
    return gamesFolder + "/" + std::to_string(slot) + ".png";
}

// The share of sampled pixels (every 9th of each 9th row) in which two
// pictures differ; 1 when one cannot be read.
inline double PictureDifference(const std::string& a, const std::string& b)
{
    SDL_Surface* picture[2] = {nullptr, nullptr};
    const std::string files[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* loaded = IMG_Load(files[i].c_str());
        if (loaded != nullptr) {
            picture[i] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    size_t samples = 0, differing = 0;
    if (picture[0] != nullptr && picture[1] != nullptr)
        for (int y = 0; y < std::min(picture[0]->h, picture[1]->h); y += 9)
            for (int x = 0; x < std::min(picture[0]->w, picture[1]->w); x += 9) {
                const auto at = [&](int i) {
                    return static_cast<const uint32_t*>(picture[i]->pixels)[y * picture[i]->pitch / 4 + x] & 0xFFFFFF;
                };
                ++samples;
                differing += at(0) != at(1) ? 1 : 0;
            }
    for (SDL_Surface* p : picture)
        if (p != nullptr)
            SDL_FreeSurface(p);
    return samples == 0 ? 1.0 : static_cast<double>(differing) / samples;
}

} // namespace station_test
