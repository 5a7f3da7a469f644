/*
 * Passes a light preset to the application as an action when it differs from the one sent last.
 * Presets are compared by address and handed on as a bare pointer, so a caller must give one that
 * stays alive.
 */
#include "RGBAnimation.h"

#include <mutex>

#include "TApplication.h"

namespace rgbanimation {

// Green, steady.
const RGBPreset BetsOpen{{{0, 255, 0, 1000}}};
// Amber, steady.
const RGBPreset BetsClosed{{{255, 140, 0, 1000}}};
// Gold and white, alternating.
const RGBPreset CalculatingWins{{{255, 200, 0, 300}, {255, 255, 255, 300}}};
// Red, blinking.
const RGBPreset RouletteError{{{255, 0, 0, 500}, {0, 0, 0, 500}}};

namespace {

std::mutex gMutex;
const RGBPreset* gLast = nullptr;
std::string gLastName;

} // namespace

void SetIlluminationPreset(const RGBPreset* preset, const std::string& name)
{
    if (preset == nullptr)
        return;
    {
        // Unlocked before the action goes out, so its handling may call LastPresetName.
        std::lock_guard<std::mutex> lock(gMutex);
        if (preset == gLast)
            return;
        gLast = preset;
        gLastName = name;
    }
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->GenerateAction("SetRGBIllumination", const_cast<RGBPreset*>(preset), tavik_sdl2::ACTION_ANY);
}

std::string LastPresetName()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gLastName;
}

} // namespace rgbanimation
