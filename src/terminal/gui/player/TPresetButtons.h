#pragma once
// The preset-bets pop-up's buttons and where they stand on its pictures:
// the pop-up cuts its buttons from the pictures at these places, and the art
// tool paints each button's tile there (light under dark captions).
namespace presets {

struct Button {
    const char* id;
    int message;
    const char* text;
    int x, y, w, h;
    bool blackText;
};

// The KORVA pop-up's, in its own coordinates.
inline constexpr Button kButtons[] = {
    {"btnPresets", 1720, "Presets", 766, 587, 123, 103, false},
    {"btnFinali", 1726, "Finali", 706, 355, 124, 104, false},
    {"btnRedSplit", 1727, "Red Split", 835, 355, 124, 104, false},
    {"btnBlackSplit", 1728, "Black Split", 963, 355, 124, 104, false},
    {"btnHotNumbers", 1729, "Hot Numbers", 1092, 355, 124, 104, false},
    {"btnRedSnake", 1731, "Red Snake", 708, 465, 124, 104, false},
    {"btnPrisonBets", 1732, "Prison Bets", 835, 465, 124, 104, true},
    {"btnMagicRing", 1733, "Magic Ring", 963, 465, 124, 104, true},
    {"btnColdNumbers", 1730, "Cold Numbers", 1090, 465, 124, 104, false},
};
inline constexpr int kCount = sizeof(kButtons) / sizeof(kButtons[0]);

struct Place {
    int x, y, w, h;
};

// Where a style puts the pop-up on its player panel and the buttons on it.
struct Look {
    int x, y, w, h;
    // The buttons in kButtons' order, in the player panel's coordinates;
    // null: kButtons' own places.
    const Place* places;
    // The colour of the light captions (0xRRGGBB).
    unsigned lightText;
};

inline constexpr Look kKorva = {0, 381, 1920, 699, nullptr, 0xFFFFFF};
// NARO2's Presets button lies exactly over the panel's own.
inline constexpr Place kNaro2Places[kCount] = {
    {478, 917, 105, 98}, {478, 708, 100, 96}, {579, 708, 100, 96}, {680, 708, 100, 96}, {782, 708, 100, 96},
    {479, 805, 100, 96}, {579, 805, 100, 96}, {682, 805, 100, 96}, {782, 805, 100, 96},
};
inline constexpr Look kNaro2 = {0, 431, 1280, 592, kNaro2Places, 0xCDCDCD};

// Button i of a look, in the pop-up's own coordinates.
constexpr Button InPopup(const Look& look, int i)
{
    Button b = kButtons[i];
    if (look.places != nullptr) {
        b.x = look.places[i].x - look.x;
        b.y = look.places[i].y - look.y;
        b.w = look.places[i].w;
        b.h = look.places[i].h;
    }
    return b;
}

} // namespace presets
