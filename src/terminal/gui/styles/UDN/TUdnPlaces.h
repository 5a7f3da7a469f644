#pragma once
// Where the UDN panel (1920 x 1080) puts the keys a player reads and touches
// above the table, and what each says: the panel builds them from these rows.

#include <SDL2/SDL_rect.h>

namespace udn {

// A key's caption: its message and the text without one, cased upper or
// lower, only the first word where the key's picture carries the rest.
struct Caption {
    int message;
    const char* text;
    bool upper, firstWord;
};
struct Key {
    const char* id;
    Caption caption;
    SDL_Rect at;
};

// The row between the counters and the table, left to right.
inline constexpr int kRowY = 154;
inline constexpr int kRowW = 111;
inline constexpr int kRowH = 42;
inline constexpr Key kHelpKey{"btnHelp", {677, "Help", false, true}, {326, kRowY, kRowW, kRowH}};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {699, "Show Wins", true, true}, {443, kRowY, kRowW, kRowH}};
inline constexpr Key kLastGameKey{"btnLastGame", {1741, "Last Game", true, false}, {560, kRowY, kRowW, kRowH}};
inline constexpr Key kDenomiKey{"btnDenomi", {797, "Denomination", false, true}, {1255, kRowY, 222, kRowH}};
inline constexpr Key kLockKey{"btnLock", {676, "Lock", false, true}, {1482, kRowY, kRowW, kRowH}};
inline constexpr Key kCashOutKey{"btnPay", {717, "Cash Out", true, true}, {1714, kRowY, kRowW, kRowH}};
// The start key at the end of the betting time bar.
inline constexpr Key kStartKey{"btnStart", {628, "START", true, false}, {1643, 255, 115, 34}};

// The panel's own message box below the table's band of the station's
// messages.
inline constexpr int kMessageY = 833;
inline constexpr int kMessageW = 1021;
inline constexpr int kMessageH = 112;

} // namespace udn
