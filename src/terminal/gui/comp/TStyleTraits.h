#pragma once
// What the styles do differently in the widget set, in one table: widgets
// read their style's traits here instead of testing the style themselves.
#include <cstdint>
#include <string>

#include "TApplication.h"

struct TStyleTraits {
    // The red and black keys ("btnRed"/"btnBlack", "btnGambleRed"/
    // "btnGambleBlack") step values the other way round.
    bool redBlackStepsReversed;
    // Buttons made by panel factories and boxes draw black text where white
    // is asked for.
    bool whiteTextDrawnBlack;
    // Pixels added to the height of a slider's value label.
    int sliderValueLabelExtraHeight;
    // Inset of a glyph radio button's caption from each edge.
    int glyphRadioCaptionInset;
    // A click on a radio button brings the selected buttons of its group,
    // and their glow, to the front.
    bool radioRaisesSelectedOnClick;
};

const TStyleTraits& StyleTraitsOf(tavik_sdl2::TFlavour flavour);
// The traits of the station's style (TerminalFlavour).
const TStyleTraits& StyleTraits();

// +1 for a key that steps a value forwards, -1 backwards, 0 for any other
// id: "btnBlack" and "btnGambleBlack" step forwards unless the style
// reverses the red and black keys.
int StepOfActionId(const std::string& id);
// The ids that the forward and backward arrows of a slider send.
const char* ForwardStepId();
const char* BackwardStepId();
// The text colour (0xRRGGBB) a factory-made button really uses.
uint32_t StyleTextColor(uint32_t rgb);
