#include "RGBAnimation.h"

#include <mutex>

#include "TApplication.h"

namespace rgbanimation {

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
