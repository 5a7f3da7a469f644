#pragma once
// One slide of a cabinet light sequence, as the boards take it. A list ends
// after the first slide whose DurationDS is 0 or 255, or at its target's
// limit (20 slides of illumination, 10 of tower light or buttons).
#include <cstdint>

namespace rgbanimation {

struct TRGBSlide {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t DurationDS = 0;  // tenths of a second; 0 or 255 ends the list
    uint8_t SpeedDS = 0;
    uint8_t StroboSpecial = 0;
};

} // namespace rgbanimation
