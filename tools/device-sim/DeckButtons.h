#pragma once
// The function buttons of the FYO button deck by the words the deck command
// takes, with the key number each sends (the deck driver's FYO key map turns
// it into the station's button).
#include <cstdint>

namespace devicesim {

struct DeckButton {
    const char* name;
    uint8_t key;
};

inline constexpr DeckButton kDeckButtons[] = {
    {"help", 6},        {"cashout", 7},    {"bet", 205},   {"language", 207},
    {"big-series", 208}, {"orphans", 209}, {"series58", 210}, {"neighbours", 211},
    {"clear", 212},      {"repeat", 213},  {"chip", 214},
};

} // namespace devicesim
