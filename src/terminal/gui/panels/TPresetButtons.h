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

} // namespace presets
