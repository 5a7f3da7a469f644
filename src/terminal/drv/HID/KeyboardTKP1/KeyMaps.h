#pragma once
// The key maps of the serial button keyboards: for each key number the bet
// cell (column, row) it bets on, a function code twice, or (0, 0).
#include <cstdint>

namespace keyboard_drv {

struct TKeyMap {
    int16_t Row[256][2];
};

const TKeyMap& KeyboardKeyCodes();  // TKP1
const TKeyMap& TrivexaKeyCodes();   // TVX
const TKeyMap& FYOKeyCodes();       // FYO
const TKeyMap& FYOV2KeyCodes();     // FYO V2

} // namespace keyboard_drv
