#pragma once
// The KORVA board's pictures as the build paints them (the style art tool),
// copied into a station's assets folder; the panel's are the fixture's.
#include <SDL2/SDL_ttf.h>

#include <string>

#include "StyleArt.h"
#include "support/PaintedArt.h"

inline bool PaintKorvaStyle(const std::string& assets)
{
    return CopyPaintedArt("korva-style", assets, [](const std::string& root) {
        if (!TTF_WasInit())
            TTF_Init();
        const bool painted = styleart::WriteStyle(boardgeo::STYLE_KORVA, root) == 0;
        styleart::CloseFonts();
        return painted;
    });
}
