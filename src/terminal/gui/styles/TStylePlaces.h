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

// A pot's figure in a glyph look: its place, its digits' picture, its
// marks' ("Dot" or "Comma" between marks and markType), its name, the font
// of the currency beside it and the gap between its digits.
struct PotLook {
    Place at;
    const char* digits;
    const char* marks;
    const char* markType;
    const char* name;
    const char* currencyFont;
    int gap;
};

// The words of the jackpot's least bet: the lead, the head (its message,
// or the words as given where that is 0; in lower case where headLower)
// and the joint before the amount; credits with their word (in lower case
// where creditLower; after a blank unless unitBlank is off); money with the
// currency in capitals after it, or on the side the operator's sign
// setting gives where currencyBySign; the whole line in capitals where
// upper.
struct JackpotBetWords {
    const char* lead = "";
    int headText = 0;
    const char* head = "";
    bool headLower = false;
    const char* joint = "";
    bool creditLower = false;
    bool unitBlank = true;
    bool currencyBySign = false;
    bool upper = false;
};
// "Jackpot min bet = 5 credit".
inline constexpr JackpotBetWords kJackpotMinBetIs{"Jackpot ", 1526, "Min Bet", true, " = ", true};
// "Min Bet: 5 credit".
inline constexpr JackpotBetWords kMinBetColon{"", 1526, "Min Bet", false, ": ", true};

// A falling figure's red, light enough to read on a dark felt.
inline constexpr uint32_t kFallingRed = 0xFF7878;

// The click of the keys that open a window of their own.
inline constexpr const char* kMenuSelectSound = "menu_select.wav";

// The bets whose cells light nothing on a mini racetrack or table:
// columns, dozens and even chances.
inline constexpr unsigned kMiniLightsUnlit = 0xF80;

// A row of chips: each chip's place and its glow's, chip 0 the eraser.
struct ChipRow {
    Place chips[6];
    Place glows[6];
};
// Chips of one size side by side at the x's, each glow as `glow` moved
// along with its chip's x.
constexpr ChipRow EvenChipRow(const int (&x)[6], int y, int size, Place glow)
{
    ChipRow row{};
    for (int k = 0; k < 6; ++k) {
        row.chips[k] = Place{x[k], y, size, size};
        row.glows[k] = Place{x[k] + glow.x, glow.y, glow.w, glow.h};
    }
    return row;
}

// A win-number history bar of equal balls: its place, the balls' count,
// gaps and size, and the look of a pressed ball's pictures ("empty" or
// "down").
struct HistoryBar {
    Place at;
    int balls, gap, firstGap, ballW, ballH;
    const char* pressedLook;
};

} // namespace styleplaces
