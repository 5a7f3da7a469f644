#pragma once
// Where the ZELK and FYO panels put what a player sees and touches: the
// panels build their widgets there, and the style art tool paints the faces,
// chips, frames and captions of their skins at the same places.
#include <cmath>

#include "terminal/gui/styles/TStylePlaces.h"

namespace zelkfyo {

struct Place {
    const char* id;
    int x, y, w, h;
};

// ---- ZELK (1024 x 768)
// The buttons cut from the skins, and the word (or mark) painted on each.
// MAX and MEMORY stand above the chip row: lower down the chips would cover
// them.
inline constexpr Place kZelkButtons[] = {
    {"btnHelp", 6, 6, 78, 78},       {"btnPay", 940, 6, 78, 78},     {"btnLock", 24, 531, 31, 38},
    {"btnLang", 19, 589, 110, 31},   {"btnRepeat", 843, 516, 65, 66}, {"btnClear", 119, 516, 66, 67},
    {"btnMax", 813, 635, 143, 37},   {"btnMem", 680, 635, 128, 37},  {"btnNeighb", 831, 582, 149, 51},
};
inline constexpr Place kZelkStart{"btnStart", 470, 535, 85, 84};
inline constexpr int kZelkChipX[6] = {505, 591, 677, 761, 846, 931};
inline constexpr int kZelkChipY = 674;
// The chips end above the status line (749): lower, they would hide its
// right half.
inline constexpr int kZelkChipW = 85;
inline constexpr int kZelkChipH = 74;
inline constexpr Place kZelkTimeBars[] = {{"left", 94, 494, 258, 11}, {"right", 673, 494, 258, 11}};
inline constexpr Place kZelkCreditList{"credit", 24, 633, 207, 97};
// The wheel of lights and its announced-bet areas (inside the wheel's
// rectangle).
inline constexpr Place kZelkWheel{"wheel", 347, 414, 329, 329};
// The wheel's lights stand on an oval inside the wheel's rectangle (centre
// and half axes from the rectangle's corner), each light a disc of
// kZelkLightRadius, the win number's of kZelkWinLightRadius; the names of
// the announced bets keep clear of both wheels' lights.
struct Ring {
    int cx, cy, a, b;
};
inline constexpr Ring kZelkRing{164, 146, 146, 76};
inline constexpr int kZelkLightRadius = 11;
inline constexpr int kZelkWinLightRadius = 17;
// The centre of light k of a wheel of `pockets` lights (k 0 at the top, on
// clockwise), from the wheel rectangle's corner.
inline void ZelkLightCentre(int k, int pockets, double& x, double& y)
{
    const double a = 2 * 3.14159265358979 * k / pockets - 3.14159265358979 / 2;
    x = kZelkRing.cx + kZelkRing.a * std::cos(a);
    y = kZelkRing.cy + kZelkRing.b * std::sin(a);
}
inline constexpr Place kZelkAnnounced[] = {
    {"btnZerroGame", 77, 38, 152, 61},    {"btnBigSeries", 25, 100, 99, 64},  {"btnBigSeries1", 210, 100, 109, 36},
    {"btnOrphans", 24, 167, 99, 87},      {"btnOrphans1", 210, 137, 118, 55}, {"btnSeries58", 128, 206, 159, 71},
};
// The status line's free stretch between the denomination and the game
// number: the malfunction line stays there only when it fits.
inline constexpr int kZelkStatusFreeLeft = 352;
inline constexpr int kZelkStatusFreeRight = 620;
// Where it goes when it does not fit there: beside the wheel, under the
// table, two lines high, its left edge kept that far right of the system's
// message box.
inline constexpr Place kZelkMalfunctionBeside{"plMalfunction", 668, 440, 347, 42};
inline constexpr int kZelkBoxGap = 7;

// ---- FYO (1024 x 768)
// The four values and the caption painted above each.
struct Value {
    const char* caption;
    int x, y, w, h;
};
inline constexpr Value kFyoValues[] = {{"CREDIT", 68, 615, 306, 30},
                                       {"WIN", 68, 684, 306, 30},
                                       {"BET", 645, 684, 306, 30},
                                       {"CHIP", 645, 616, 306, 30}};
inline constexpr int kFyoCaptionH = 20;
// The denomination button under the betting time bar.
inline constexpr Place kFyoDenomi{"btnDenomi", 388, 709, 244, 13};

// ---- the captions the language writes, on the widgets each panel lists in
// the order of its slots
enum ZelkSlot { ZELK_MALFUNCTION_LINE, ZELK_STATION_LINE, ZELK_SLOT_COUNT };
inline constexpr styleplaces::CaptionRow kZelkCaptions[] = {
    styleplaces::TextCaption(ZELK_MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    styleplaces::StationCaption(ZELK_STATION_LINE, styleplaces::kPlayboardWords),
};
static_assert(styleplaces::SlotsWithin(kZelkCaptions, ZELK_SLOT_COUNT));
enum FyoSlot { FYO_MALFUNCTION_LINE, FYO_STATION_LINE, FYO_SLOT_COUNT };
inline constexpr styleplaces::CaptionRow kFyoCaptions[] = {
    styleplaces::TextCaption(FYO_MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    // The station's number after a word of the style's own, not the catalogue's.
    styleplaces::StationCaption(FYO_STATION_LINE, {0, "Board", styleplaces::Case::AS_WRITTEN}),
};
static_assert(styleplaces::SlotsWithin(kFyoCaptions, FYO_SLOT_COUNT));
// The jackpot display's name, on the live and on the dimmed display.
inline constexpr styleplaces::CaptionRow kFyoJackpotCaption =
    styleplaces::TextCaption(0, {944, "Jackpot", styleplaces::Case::AS_WRITTEN});

} // namespace zelkfyo
