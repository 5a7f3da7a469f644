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
