#pragma once
// SDL user-event codes of the player's input as the devices post them: the
// buttons of a button keyboard or I/O board (the pair of key codes in the
// data words) and the touch screen's events, which all carry its class bit.
#include <cstdint>

namespace inputcode {

constexpr int32_t KEY_PRESS = 0x20001;
constexpr int32_t KEY_RELEASE = 0x20002;
constexpr int32_t TOUCH_CLASS = 0x10000;
constexpr int32_t SWIPE = 0x1010000;

} // namespace inputcode
