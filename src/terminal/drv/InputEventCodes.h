#pragma once
// SDL user-event codes of the player's input as the devices post them: the
// buttons of a button keyboard or I/O board (the pair of key codes in the
// data words) and the touch screen's events, which all carry its class bit.
#include <cstdint>

namespace inputcode {

constexpr int32_t KEY_PRESS = 0x20001;
constexpr int32_t KEY_RELEASE = 0x20002;

// An I/O board's switch n posts SWITCH_BASE + SWITCH_STEP n + SWITCH_OPEN
// when it opens (a key: is pressed) and + SWITCH_CLOSE when it closes
// (released); the button events above are switch 0's.
constexpr int32_t SWITCH_BASE = 0x20000;
constexpr int32_t SWITCH_STEP = 8;
constexpr int32_t SWITCH_OPEN = 1;
constexpr int32_t SWITCH_CLOSE = 2;
// The switches of the doors and of the four guarded keys.
enum TSwitchNumber : int32_t {
    SWITCH_BIG_DOOR = 1,
    SWITCH_DEPOSIT_BOX_DOOR = 2,
    SWITCH_LOGIC_DOOR = 3,
    SWITCH_SMALL_DOOR = 4,
    SWITCH_KEY_CLEAR = 5,
    SWITCH_KEY_REPEAT = 6,
    SWITCH_KEY_UNDO = 7,
    SWITCH_KEY_START = 8,
};
constexpr int32_t SwitchCode(int32_t number, bool open)
{
    return SWITCH_BASE + SWITCH_STEP * number + (open ? SWITCH_OPEN : SWITCH_CLOSE);
}
// The event a board posts a switch code with (data1), whichever board.
constexpr int32_t BOARD_SWITCH_EVENT = 0x800040;
constexpr int32_t TOUCH_CLASS = 0x10000;
constexpr int32_t SWIPE = 0x1010000;

} // namespace inputcode
