#pragma once
// The one place where the position of a hardware button becomes an action
// id. The input layer delivers a button press as a key whose value packs the
// button's column X in bits 16 to 31 and its row Y in bits 0 to 15.
#include <cstdint>

// The action id of the button at (x, y), or null for a position without one.
const char* HardwareButtonId(uint16_t x, uint16_t y);
// The same for a packed key value; the value is decoded whatever its origin,
// so an ordinary key of value 3 reads as (0, 3).
const char* HardwareButtonIdForKey(int keyValue);

inline uint32_t HardwareKeyValue(uint16_t x, uint16_t y)
{
    return (static_cast<uint32_t>(x) << 16) | y;
}
