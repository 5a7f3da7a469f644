#pragma once
// The cabinet's light shows: named colours, the slide that the boards play,
// a slide builder, the preset lists and the three publishers that announce a
// list to whichever board plays its target. A list ends with its first slide
// whose DurationDS is dLOOP (the board loops the list) or dFOREVER (the
// board holds that slide); that slide belongs to the list.
#include <cstdint>
#include <string>

#include "TRGBSlide.h"

namespace rgbanimation {

struct TRGBColor {
    uint8_t r, g, b;
};

static_assert(sizeof(TRGBSlide) == 6, "a slide is six bytes on the wire");

enum SlideDuration : uint8_t {
    dLOOP = 0, d100ms = 1, d200ms = 2, d300ms = 3, d400ms = 4, d500ms = 5, d600ms = 6, d700ms = 7,
    d800ms = 8, d900ms = 9, d1000ms = 10, d1200ms = 12, d1400ms = 14, d1500ms = 15, d1600ms = 16,
    d1800ms = 18, d2000ms = 20, d2500ms = 25, d3000ms = 30, d3500ms = 35, d4000ms = 40, d4500ms = 45,
    d5000ms = 50, d5500ms = 55, d6000ms = 60, d6500ms = 65, d7000ms = 70, d7500ms = 75, d8000ms = 80,
    dFOREVER = 255
};

enum LedPWMIntensity : uint8_t { PWM_0 = 0, PWM_1 = 25, PWM_2 = 50, PWM_3 = 100, PWM_4 = 150, PWM_5 = 200, PWM_6 = 255 };

constexpr int ILLUMINATION_SLIDES = 20;
constexpr int SHORT_LIST_SLIDES = 10;  // tower light and buttons

extern const TRGBColor Red, Orange, Gold, Yellow, LimeGreen, Green, Cyan, SkyBlue, Blue, Violet, Pink, Magenta,
    White, Black, SemaphoreRed, SemaphoreGreen, SemaphoreBlue, SemaphoreYellow;

// Button backlight lists.
extern const TRGBSlide ButtonsOn[SHORT_LIST_SLIDES];
extern const TRGBSlide ButtonsFade[SHORT_LIST_SLIDES];
extern const TRGBSlide ButtonsBlink[SHORT_LIST_SLIDES];
extern const TRGBSlide AnimationStop[SHORT_LIST_SLIDES];

// Illumination lists.
extern TRGBSlide DefaultIllumination[ILLUMINATION_SLIDES];
extern TRGBSlide WinDefault[ILLUMINATION_SLIDES];
extern TRGBSlide Win[ILLUMINATION_SLIDES];
extern TRGBSlide BetsOpen[ILLUMINATION_SLIDES];
extern TRGBSlide BetsClosed[ILLUMINATION_SLIDES];
extern TRGBSlide CalculatingWins[ILLUMINATION_SLIDES];
extern TRGBSlide RouletteError[ILLUMINATION_SLIDES];
extern TRGBSlide Gamble_1[ILLUMINATION_SLIDES];
extern TRGBSlide Gamble_2[ILLUMINATION_SLIDES];
extern TRGBSlide Gamble_3[ILLUMINATION_SLIDES];
extern TRGBSlide Gamble_4[ILLUMINATION_SLIDES];
extern TRGBSlide Gamble_5[ILLUMINATION_SLIDES];
extern TRGBSlide Bonus[ILLUMINATION_SLIDES];

// The colour scaled to the intensity (percent) and blended towards white as
// the saturation (percent) falls.
TRGBSlide CreateSlide(TRGBColor color, int intensity, int saturation, int duration, int speed);

// Each publisher raises its action with the list itself as data (the list
// must outlive the action) only when the list differs from the one it
// raised last; a null list does nothing.
void SetIlluminationPreset(const TRGBSlide* list, const std::string& name);  // "SetRGBIllumination"
void SetSempahorePreset(const TRGBSlide* list);                            // "SetRGBSemaphore"
void SetButtonPWMPreset(const TRGBSlide* list);                            // "SetButtonsPWM"
// The name given with the illumination list published last; empty before.
std::string LastPresetName();

void CreateGameDefault();
void CreateWinDefault();
void CreateGambleDefault();

} // namespace rgbanimation
