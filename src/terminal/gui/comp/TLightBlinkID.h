#pragma once
// Lamp modes of a hardware key. Widgets tied to a key raise "KeyLightSet"
// with the key id in bits 0 to 15 and the mode from bit 16 up.
#include <cstdint>

enum TLightBlinkID : uint8_t {
    LIGHT_OFF_BLINK_OFF = 0,
    LIGHT_AUTO = 0,
    LIGHT_ON = 1,
    LIGHT_BLINK200MS_A = 2,
    LIGHT_BLINK200MS_B = 3,
    LIGHT_BLINK500MS_A = 4,
    LIGHT_BLINK500MS_B = 5,
    LIGHT_BLINK800MS_A = 6,
    LIGHT_BLINK800MS_B = 7,
    LIGHT_BLINK1200MS_A = 8,
    LIGHT_BLINK1200MS_B = 9,
    LIGHT_BLINK_ASYNC_100ms = 10,
    LIGHT_BLINK_ASYNC_200ms = 20,
    LIGHT_BLINK_ASYNC_400ms = 40,
    LIGHT_BLINK_ASYNC_500ms = 50,
    LIGHT_BLINK_ASYNC_800ms = 80
};

// The data word of "KeyLightSet".
inline uintptr_t KeyLightWord(uint16_t keyId, unsigned mode)
{
    return (static_cast<uintptr_t>(mode) << 16) | keyId;
}
