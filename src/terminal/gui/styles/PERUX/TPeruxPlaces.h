#pragma once
// Where the PERUX panel (1280 x 1024) puts what a player reads and touches,
// in which font and colour, and what the player's language writes on which
// of its widgets: the panel builds and recaptions its widgets from these
// rows.
#include <cstdint>

#include "terminal/gui/styles/TStylePlaces.h"

namespace perux {

namespace sp = styleplaces;
using Place = sp::Place;
using sp::Key;
using sp::Line;

// The panel's fonts, in the order of Font.
enum Font { APP14, APP15, APP18, APP27, APP32, CHIP26, FONT_COUNT };
inline constexpr sp::FontFile kFonts[FONT_COUNT] = {
    {"AppFont.ttf", 14}, {"AppFont.ttf", 15}, {"AppFont.ttf", 18},
    {"AppFont.ttf", 27}, {"AppFont.ttf", 32}, {"PlayChipFont.ttf", 26},
};

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
// Light enough to read on the felt.
inline constexpr uint32_t kCream = 0xFFFFD6;
inline constexpr uint32_t kGrey = 0x8A988F;
// The numbers on the history's balls.
inline constexpr uint32_t kBallInk = 0xFFFFAD;

// The cash-out question above the station's message box, from the screen's
// middle: a box shown while the question stands (bets closing) stays
// readable.
inline constexpr int kPayoutLeftOfMiddle = 150;
inline constexpr int kPayoutY = 100;

// ---- the denomination under the chips, with its two keys
inline constexpr Line kDenomiLine{
    sp::DENOMI_LINE, {218, 916, 148, 26}, sp::ALIGN_CENTER, CHIP26, kCream, sp::Plain("EUR 0.05"), false};
inline constexpr Key kDenomiKeys[] = {
    {sp::DENOMI_PLUS_KEY, "btnDenomiPlus", {293, 950, 91, 48}, 0, "", CHIP26, kBlack},
    {sp::DENOMI_MINUS_KEY, "btnDenomiMinus", {198, 950, 91, 48}, 0, "", CHIP26, kBlack},
};

// ---- above the board: the lock (no place on this screen), the wheel's
// series and the neighbours with their widths
inline constexpr Key kTopKeys[] = {
    {sp::LOCK_KEY, "btnLock", {0, 0, 0, 0}},
    {sp::ZERO_GAME_KEY, "btnZerroGame", {34, 96, 140, 70}, sp::KEY_QUIET},
    {sp::BIG_SERIES_KEY, "btnBigSeries", {180, 21, 140, 70}, sp::KEY_QUIET},
    {sp::ORPHANS_KEY, "btnOrphans", {180, 96, 140, 70}, sp::KEY_QUIET},
    {sp::SMALL_SERIES_KEY, "btnSeries58", {34, 21, 140, 70}, sp::KEY_QUIET},
    {sp::NEIGHBOURS_KEY, "btnNeighb1", {1041, 97, 197, 72}, sp::KEY_QUIET},
};
// The neighbours' widths 1 to 4: their ids the stem and the width.
inline constexpr const char* kWidthStem = "btnSetNeighbWide";
inline constexpr const char* kWidthGroup = "grpNeighboursWide";
inline constexpr int kWidthX[4] = {1041, 1091, 1140, 1189};
inline constexpr int kWidthY = 22;
inline constexpr int kWidthW = 48;
inline constexpr int kWidthH = 68;

inline constexpr Place kTimeBar{351, 100, 595, 39};

// ---- under the board: the game message, the balance row's captions over
// their values, the chips and the balance toggle over the row
inline constexpr Line kGameMessage{
    sp::GAME_MESSAGE_LINE, {111, 769, 1068, 25}, sp::ALIGN_CENTER, sp::kGameMessageFont, kCream, {}, false, true};
// Credit, bet, last bet, win, last win and the top win, each caption and
// its value.
struct Balance {
    Line caption, value;
};
constexpr Balance BalanceAt(int captionX, int captionW, int valueX)
{
    return {{sp::NO_LINE, {captionX, 825, captionW, 15}, sp::ALIGN_CENTER, APP18, kGrey, {}, false},
            {sp::NO_LINE, {valueX, 844, 142, 27}, sp::ALIGN_CENTER, sp::kBalanceFont, kCream, {}, false}};
}
inline constexpr Balance kBalances[6] = {BalanceAt(387, 133, 382), BalanceAt(681, 133, 676),
                                         BalanceAt(829, 133, 824), BalanceAt(974, 133, 970),
                                         BalanceAt(1118, 140, 1116), BalanceAt(533, 133, 529)};
// Four chips; the value's place 43, 29 is its middle and its top from the
// chip's corner.
inline constexpr sp::SkinChipRow kChips{4, {29, 111, 192, 273}, {43, 43, 43, 43}, 811, 82, 81, 29};
inline constexpr Place kCreditToggle{381, 816, 880, 68};

// ---- the bottom row; the racetrack's keys over the table's, hidden
inline constexpr Key kPayKey{sp::PAY_KEY, "btnPay", {23, 905, 169, 94}};
inline constexpr Key kStatisticsKey{sp::STATISTICS_KEY, "btnStatistics", {392, 907, 163, 88}};
inline constexpr Key kViewKeys[] = {
    {sp::BOARD_KEY, "btnTrack", {563, 905, 169, 94}, sp::KEY_FROM_TRACK | sp::KEY_HIDDEN},
    {sp::TRACK_KEY, "btnTrack", {563, 905, 169, 94}},
};
inline constexpr const char* kClearId = "btnClear";
inline constexpr const char* kClearGroup = "grpCLEAR";
inline constexpr Place kClearKey{738, 905, 169, 94};
inline constexpr Key kRepeatKeys[] = {
    {sp::REPEAT_KEY, "btnRepeat", {913, 905, 169, 94}, sp::KEY_QUIET},
    {sp::DOUBLE_KEY, "btnRepeat", {913, 905, 169, 94}, sp::KEY_FROM_TRACK | sp::KEY_HIDDEN},
};
inline constexpr Key kStartKey{sp::START_KEY, "btnStart", {1088, 905, 169, 94}, sp::KEY_DISABLED};

// ---- the status line along the bottom edge; the malfunction line above
// the sector keys (from 21) and left of the history (347)
constexpr Line StatusLine(sp::LineOf of, int x, int w, unsigned align, sp::Words words, bool upper = false)
{
    return {of, {x, 1003, w, 20}, align, APP15, kCream, words, true, upper};
}
inline constexpr Line kStatusLines[] = {
    StatusLine(sp::VERSION_LINE, 1120, 120, sp::ALIGN_RIGHT, {}),
    StatusLine(sp::LINK_LINE, 17, 140, sp::ALIGN_CENTER, sp::Plain("Network error!")),
    StatusLine(sp::STATION_LINE, 900, 120, sp::ALIGN_RIGHT, {}),
    {sp::GAME_LINE, {660, 1003, 171, 20}, sp::ALIGN_CENTER, APP15, kCream, sp::kGameNumberWords, false},
    {sp::MALFUNCTION_LINE, {12, 2, 330, 18}, sp::ALIGN_LEFT, APP15, kCream, {}, true},
    StatusLine(sp::BILL_LINE, 230, 250, sp::ALIGN_LEFT, sp::Plain("Bill: Not ready"), true),
    StatusLine(sp::TICKET_LINE, 435, 250, sp::ALIGN_LEFT, sp::Plain("Ticket: Not ready"), true),
};

// The statistics over the board, the chips and the balance box whole: a
// window that stopped short of them would cut them at its edge.
inline constexpr Place kStatistics{8, 226, 1264, 676};
inline constexpr int kStatisticsNumbers = 200;
// Seventeen balls side by side fill the bar, each number inside its ball.
// The history's balls inside their frame (kWinNumbersFrame): the newest's
// ring clear of its left edge, the raised reds and lowered blacks of its
// top and bottom.
inline constexpr Place kWinNumbersFrame{347, 18, 665, 64};
inline constexpr sp::NumberBar kWinNumbers{{351, 18, 657, 64}, APP18, ".png", 7, 2, false, 7, 17, 1, kBallInk};

// The jackpot displays between the board's last row (to 740) and the
// chips and balances (from 811): the first level's at the left, the second
// level's mirrored at the right (with two levels on); on each the pot, and
// the lucky number's place left of it on the first, under them the first's
// least bet and the second's name.
inline constexpr Place kJackpot{5, 742, 254, 66};
inline constexpr Place kJackpotLevel2{1021, 742, 254, 66};
inline constexpr Place kJackpotPot{73, 9, 165, 35};
inline constexpr Place kJackpotFootLine{16, 47, 223, 13};

// ---- over the table, top down: the lock's sign, the panel's own box, the
// station's box (612 to 801), clear of each other's words. The panel's box
// comes up while the player plays on (no credit, the lock's question): the
// bet keys above the table and the chips and keys under it stay free.
inline constexpr Place kLockSign{390, 240, 500, 176};
inline constexpr Place kMessageBox{0, 420, 858, 189};
inline constexpr int kMessageTop = 10;
// The bonus spin's message, centred at the top.
inline constexpr int kBonusSpinSize = 596;
inline constexpr const char* kBonusSpinPicture = "BonusSpinMsg.png";
inline constexpr int kBonusSpinTop = 60;
inline constexpr int kBonusSpinBorder = 8;

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot: the balance row's captions in capitals, the status
// line's texts
enum Slot {
    CREDIT_CAPTION, BET_CAPTION, LAST_BET_CAPTION, WIN_CAPTION, LAST_WIN_CAPTION, MAX_WIN_CAPTION, MALFUNCTION_LINE,
    STATION_LINE, SLOT_COUNT
};
using sp::Case;
inline constexpr sp::CaptionRow kCaptions[] = {
    sp::TextCaption(CREDIT_CAPTION, {1011, "Credit", Case::UPPER}).OrCurrency(),
    sp::TextCaption(BET_CAPTION, {1013, "BET", Case::UPPER}),
    sp::TextCaption(LAST_BET_CAPTION, {1014, "Last bet", Case::UPPER}),
    sp::TextCaption(WIN_CAPTION, {1012, "WIN", Case::UPPER}),
    sp::TextCaption(LAST_WIN_CAPTION, {1010, "LAST WIN", Case::UPPER}),
    sp::TextCaption(MAX_WIN_CAPTION, {1016, "MAX WIN", Case::UPPER}),
    sp::TextCaption(MALFUNCTION_LINE, sp::kMalfunctionWords),
    // The station's number after a word of the style's own, not the catalogue's.
    sp::StationCaption(STATION_LINE, sp::Plain("BOARD")),
};
static_assert(sp::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace perux
