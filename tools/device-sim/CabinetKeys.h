#pragma once
// The cabinet's button keys by the words the device commands take, with the
// key number each sends (the station's key map for the keyboard's model
// turns it into the station's button).
#include <cstddef>
#include <cstdint>
#include <string>

namespace devicesim {

struct NamedKey {
    const char* name;
    uint8_t key;
};

// FYO's button deck (tools/device-sim/deck).
inline constexpr NamedKey kDeckButtons[] = {
    {"help", 6},        {"cashout", 7},    {"bet", 205},   {"language", 207},
    {"big-series", 208}, {"orphans", 209}, {"series58", 210}, {"neighbours", 211},
    {"clear", 212},      {"repeat", 213},  {"chip", 214},
};

// The TKP1 button keyboard's keys for the buttons PERUX's panel acts on
// (tools/device-sim/keys); help and lock are on no other place of its
// screen.
inline constexpr NamedKey kKeyboardKeys[] = {
    {"help", 209},        {"lock", 215},    {"cashout", 213}, {"clear", 221},      {"repeat", 239},
    {"start", 247},       {"chip", 249},    {"zero-game", 235}, {"big-series", 208}, {"orphans", 229},
    {"series58", 231},    {"neighbours", 241},
};

// The key of that name in a table, or null.
template <size_t N>
const NamedKey* FindKey(const NamedKey (&keys)[N], const std::string& name)
{
    for (const NamedKey& k : keys)
        if (name == k.name)
            return &k;
    return nullptr;
}

} // namespace devicesim
