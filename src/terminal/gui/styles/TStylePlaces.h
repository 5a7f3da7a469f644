#pragma once
#include <cstdint>
// A place on a style's screen, in the screen's pixels: the rectangle a
// widget of the style's places table stands in; the fonts of the table.

namespace styleplaces {

struct Place {
    int x, y, w, h;
};

// A font of a style's table: its file among the pictures and its size.
struct FontFile {
    const char* file;
    int size;
};

// A button's four pictures by file: null leaves a face as the button has
// it, "" takes it away.
struct Faces {
    const char* normal;
    const char* high;
    const char* down;
    const char* disabled;
};
inline constexpr Faces kNoFaces{"", "", "", ""};

// The jackpot win show over the screen: its caption and amount over the
// video; where the video does not play, the still picture with the amount
// at pictureAmount (no picture where that place is empty).
struct JackpotWin {
    Place caption, amount;
    Place pictureAmount;
    bool pictureShadow;
    // The video plays without its own sound.
    bool muted;
    // Where neither video nor picture is to be had, a veil over the screen
    // carries the video's caption and amount.
    bool veilWithoutVideo;
};
// The shared panel's show over the middle of the screen.
inline constexpr JackpotWin kMiddleJackpotWin{{246, 350, 780, 126}, {246, 500, 780, 126}, {}, false, false, false};

// A falling figure's red, light enough to read on a dark felt.
inline constexpr uint32_t kFallingRed = 0xFF7878;

// ---- the short panels' rows (NARO, PERUX, ZELK and FYO)
// The words a widget starts with: its message in the catalogue and the
// words without one (message 0: the words as written), then the tail as
// written.
struct Words {
    int message;
    const char* text;
    const char* tail = "";
};
// Words as written, not from the catalogue.
constexpr Words Plain(const char* text)
{
    return {0, text};
}

// A line's alignment, as the toolkit's graphics count them.
enum Align : unsigned { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// A row's font: its index in the style's font table, or one of these.
enum RowFont : int { kToolkitFont = -1, kGameMessageFont = -2, kBalanceFont = -3 };

// The panel's label a line is (NO_LINE: a label no field keeps).
enum LineOf {
    NO_LINE,
    // The station's version: its words are the version.
    VERSION_LINE,
    LINK_LINE,
    STATION_LINE,
    GAME_LINE,
    MALFUNCTION_LINE,
    BILL_LINE,
    TICKET_LINE,
    COIN_LINE,
    DENOMI_LINE,
    GAME_MESSAGE_LINE,
};
// A label: which it is, its place, alignment, font and ink, its first
// words, on the layer above the panel or on the panel itself, its letters
// forced to capitals.
struct Line {
    LineOf of;
    Place at;
    unsigned align;
    int font;
    uint32_t ink;
    Words words;
    bool onLayer;
    bool upper = false;
};

// The panel's button a key is (NO_KEY: a button no field keeps).
enum KeyOf {
    NO_KEY,
    HELP_KEY,
    LOCK_KEY,
    LANGUAGE_KEY,
    REPEAT_KEY,
    DOUBLE_KEY,
    CLEAR_KEY,
    NEIGHBOURS_KEY,
    TRACK_KEY,
    // The racetrack's key to the table.
    BOARD_KEY,
    ZERO_GAME_KEY,
    BIG_SERIES_KEY,
    ORPHANS_KEY,
    SMALL_SERIES_KEY,
    MAX_KEY,
    MEMORY_KEY,
    PAY_KEY,
    START_KEY,
    STATISTICS_KEY,
    DENOMI_KEY,
    DENOMI_PLUS_KEY,
    DENOMI_MINUS_KEY,
};
// How a key starts: clicking without a sound, cut from the racetrack's
// skins, hidden, made touchable or untouchable.
enum KeyTrait : unsigned {
    KEY_QUIET = 1u,
    KEY_FROM_TRACK = 2u,
    KEY_HIDDEN = 4u,
    KEY_ENABLED = 8u,
    KEY_DISABLED = 16u,
};
// A key: which it is, its id and place, its traits, its caption (no
// message), font and ink; its pictures lowered by imageY.
struct Key {
    KeyOf of;
    const char* id;
    Place at;
    unsigned traits = 0;
    const char* caption = "";
    int font = kToolkitFont;
    uint32_t ink = 0xFFFFFF;
    int imageY = 0;
};

// The chips side by side: how many, each one's x and the x of its value
// on it, the row's y, the chips' size and the value's y.
struct ChipRow {
    int count;
    int x[6];
    int textX[6];
    int y, w, h;
    int textY;
};

// The history bar of win numbers: its place and font, its balls' pictures
// (of that file type), the gap after the newest and between the others,
// upwards or along, the red and black balls' offset, how many it shows,
// the numbers' lowering and ink.
struct NumberBar {
    Place at;
    int font;
    const char* ballType;
    int firstGap, normalGap;
    bool vertical;
    int redBlackOffset;
    int count;
    int textY = 0;
    uint32_t ink = 0xFFFFFF;
};

// The balance list: its place, columns and lines, its top offset and
// border.
struct ListBox {
    Place at;
    int columns, lines;
    int top, border;
};

} // namespace styleplaces
