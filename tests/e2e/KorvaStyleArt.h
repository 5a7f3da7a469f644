#pragma once
// The KORVA board's and system screens' pictures as the build paints them,
// copied into a station's assets folder (the panel's own come with the
// station fixture).
#include <SDL2/SDL_ttf.h>

#include <string>

#include "StyleArt.h"
#include "support/PaintedArt.h"

inline bool CopyKorvaStyleArt(const std::string& assets)
{
    return CopyPaintedArt("korva-style", assets, [](const std::string& root) {
        if (!TTF_WasInit())
            TTF_Init();
        const bool painted = styleart::WriteStyle(boardgeo::STYLE_KORVA, root) == 0;
        styleart::CloseFonts();
        return painted;
    });
}
