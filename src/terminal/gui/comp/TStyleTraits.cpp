/*
 * Picks one constant row of traits by style, and the helpers below answer from the row of the
 * running style. A style without a row of its own gets the plain one.
 */
#include "TStyleTraits.h"

namespace {

constexpr TStyleTraits kPlain = {false, false, 0, 0, false};

const TStyleTraits& Traits(tavik_sdl2::TFlavour flavour)
{
    static const TStyleTraits fyo = {true, false, 0, 0, false};
    static const TStyleTraits udn = {false, true, 5, 35, true};
    static const TStyleTraits morvelt = {false, false, 5, 0, false};
    switch (flavour) {
    case tavik_sdl2::FYO_FLAVOUR:
        return fyo;
    case tavik_sdl2::UDN_FLAVOUR:
        return udn;
    case tavik_sdl2::MORVELT_FLAVOUR:
        return morvelt;
    default:
        return kPlain;
    }
}

} // namespace

const TStyleTraits& StyleTraitsOf(tavik_sdl2::TFlavour flavour)
{
    return Traits(flavour);
}

const TStyleTraits& StyleTraits()
{
    return Traits(tavik_sdl2::TerminalFlavour);
}

int StepOfActionId(const std::string& id)
{
    int step = 0;
    if (id == "btnBlack" || id == "btnGambleBlack")
        step = 1;
    else if (id == "btnRed" || id == "btnGambleRed")
        step = -1;
    // "btnRed" gives -1 in the plain style and 1 where the keys are reversed; an unknown id stays
    // 0 either way.
    return StyleTraits().redBlackStepsReversed ? -step : step;
}

const char* ForwardStepId()
{
    return StyleTraits().redBlackStepsReversed ? "btnRed" : "btnBlack";
}

const char* BackwardStepId()
{
    return StyleTraits().redBlackStepsReversed ? "btnBlack" : "btnRed";
}

uint32_t StyleTextColor(uint32_t rgb)
{
    // The top byte is ignored in the test: 0xFFFFFFFF counts as white too and becomes 0.
    if (StyleTraits().whiteTextDrawnBlack && (rgb & 0xFFFFFF) == 0xFFFFFF)
        return 0x000000;
    return rgb;
}
