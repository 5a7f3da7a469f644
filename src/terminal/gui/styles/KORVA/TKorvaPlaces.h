#pragma once
// Where the KORVA panel (1920 x 1080) puts the keys a player reads and
// touches, and what each says: the panel builds them from these rows.

namespace korva {

struct Place {
    int x, y, w, h;
};

// A key's caption: its message, the text without one, and whether it is
// split over two lines at its first space.
struct Caption {
    int message;
    const char* text;
    bool split;
};

// A key: its id, caption and place; in the row under the wheel's window the
// small font carries two lines, beside the table the caption stands lowered
// by textY.
struct Key {
    const char* id;
    Caption caption;
    Place at;
    bool smallFont;
    int textY;
};

// The row under the wheel's window, left to right.
inline constexpr int kRowY = 213;
inline constexpr int kRowW = 117;
inline constexpr int kRowH = 47;
inline constexpr Key kHelpKey{"btnHelp", {677, "Help", true}, {264, kRowY, kRowW, kRowH}, false, 0};
inline constexpr Key kLastGameKey{"btnLastGame", {1741, "Last Game", true}, {392, kRowY, kRowW, kRowH}, true, 0};
inline constexpr Key kInfoKey{"btnStatistics", {624, "Info", false}, {1410, kRowY, kRowW, kRowH}, false, 0};
inline constexpr Key kLockKey{"btnLock", {676, "Lock", false}, {1538, kRowY, kRowW, kRowH}, false, 0};
inline constexpr Key kCashOutKey{"btnPay", {717, "Cash Out", false}, {1666, kRowY, kRowW, kRowH}, true, 0};
inline constexpr Key kCreditsKey{
    "btnCreditsVisibility", {1742, "Show Credits", true}, {1794, kRowY, kRowW, kRowH}, true, 0};

// The keys beside the table, in the board's font.
inline constexpr int kSideW = 123;
inline constexpr int kSideH = 103;
inline constexpr Key kRepeatKey{"btnRepeat", {696, "Repeat", true}, {1736, 732, kSideW, kSideH}, false, 18};
inline constexpr Key kUndoKey{"btnUndo", {1714, "Undo", true}, {1736, 842, kSideW, kSideH}, false, 18};
inline constexpr Key kNeighbourKey{"btnNeighb", {694, "Neighbour Bet", true}, {62, 732, kSideW, kSideH}, false, 17};
// The view switch: the racetrack's key on the table, the table's on the
// racetrack, in one place.
inline constexpr Key kTrackKey{"btnTrack", {697, "Track Layout", true}, {62, 842, kSideW, kSideH}, false, 22};
inline constexpr Key kTableKey{"btnTrack", {698, "Table Layout", true}, {62, 842, kSideW, kSideH}, false, 22};
// The racetrack view's bets on the reds and blacks of either side.
inline constexpr Key kTrackSideKeys[] = {
    {"btnAdditionalRedLeft", {1722, "Left Reds", true}, {62, 506, kSideW, kSideH}, false, 0},
    {"btnAdditionalBlackLeft", {1723, "Left Blacks", true}, {62, 397, kSideW, kSideH}, false, 0},
    {"btnAdditionalRedRight", {1724, "Right Reds", true}, {1736, 506, kSideW, kSideH}, false, 0},
    {"btnAdditionalBlackRight", {1725, "Right Blacks", true}, {1736, 397, kSideW, kSideH}, false, 0},
};

// The keys between the presets and the chips: the chips see-through, the
// wins a chip would bring.
inline constexpr Key kHideChipsKey{"btnShowChipsTransparent", {1734, "Hide Chips", true}, {1032, 966, 122, 50}, true, 0};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {699, "Show Wins", true}, {1032, 1019, 122, 50}, true, 0};

// The lock's sign above the station's message box, clear of it.
inline constexpr Place kLockSign{760, 420, 400, 300};
inline constexpr Place kMessageBox{449, 729, 1021, 112};

} // namespace korva
