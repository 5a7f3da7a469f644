#pragma once
// The preset pop-up's pictures as a style's art folder has them: each button
// is cut from the three looks, so every caption (dark, or the look's light
// colour) must stand out from the tile under it in each.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "terminal/gui/player/TPresetButtons.h"

// The buttons whose caption does not stand out, "<file> <id> " each; empty
// when all do. A picture not of the pop-up's size counts as failing whole.
inline std::string PresetCaptionsHiddenOnTheirTiles(const std::filesystem::path& dir, const presets::Look& place)
{
    std::string hidden;
    auto luminance = [](unsigned rgb) {
        return 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
    };
    for (const char* file : {"PresetsPanelN.png", "PresetsPanelH.png", "PresetsPanelD.png"}) {
        SDL_Surface* loaded = IMG_Load((dir / file).string().c_str());
        SDL_Surface* look = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded != nullptr)
            SDL_FreeSurface(loaded);
        if (look == nullptr || look->w != place.w || look->h != place.h) {
            hidden += std::string(file) + " (size) ";
            if (look != nullptr)
                SDL_FreeSurface(look);
            continue;
        }
        for (int i = 0; i < presets::kCount; ++i) {
            const presets::Button b = presets::InPopup(place, i);
            // Beside the caption, inside the button.
            const Uint32 pixel = static_cast<const Uint32*>(look->pixels)[(b.y + b.h / 2) * look->pitch / 4 + b.x + 8];
            const double caption = b.blackText ? 0 : luminance(place.lightText);
            if (std::abs(luminance(pixel & 0xFFFFFF) - caption) < 100)
                hidden += std::string(file) + " " + b.id + " ";
        }
        SDL_FreeSurface(look);
    }
    return hidden;
}
