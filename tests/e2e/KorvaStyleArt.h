#pragma once
// The KORVA board's pictures as the build paints them (the style art tool),
// copied into a station's assets folder; the panel's are the fixture's.
#include <string>

#include "support/PaintedStyle.h"

inline bool PaintKorvaStyle(const std::string& assets)
{
    return PaintStyleBoard("korva", boardgeo::STYLE_KORVA, assets);
}
