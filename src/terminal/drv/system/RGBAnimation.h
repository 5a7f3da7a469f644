#pragma once
// Light presets of the cabinet's RGB illumination. A preset is a short list of
// colour slides; the light controller plays the last preset sent through the
// action "SetRGBIllumination" (its data: the preset).
#include <cstdint>
#include <string>
#include <vector>

namespace rgbanimation {

struct RGBSlide {
    uint8_t r, g, b;
    uint16_t ms; // how long the slide shows
};

struct RGBPreset {
    static constexpr size_t MAX_SLIDES = 20;
    std::vector<RGBSlide> slides;
};

// The round's phases as the cabinet shows them.
extern const RGBPreset BetsOpen;
extern const RGBPreset BetsClosed;
extern const RGBPreset CalculatingWins;
// The game is stopped by an error or a tilt.
extern const RGBPreset RouletteError;

// Sends the preset unless it is the one sent last; a null preset does nothing.
void SetIlluminationPreset(const RGBPreset* preset, const std::string& name);
// The name of the preset sent last; empty before the first.
std::string LastPresetName();

} // namespace rgbanimation
