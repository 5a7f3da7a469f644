#pragma once
// Where the NARO panel (1024 x 768) puts what a player reads and touches, in
// which font and colour, and what the player's language writes on which of
// its widgets: the panel builds and recaptions its widgets from these rows.
#include <cstdint>

#include "terminal/gui/styles/TStylePlaces.h"

namespace naro {

namespace sp = styleplaces;
using Place = sp::Place;
using sp::Key;
using sp::Line;

// The panel's fonts, in the order of Font.
enum Font { APP11, APP15, APP22, CHIP23, CHIP21, FONT_COUNT };
inline constexpr sp::FontFile kFonts[FONT_COUNT] = {
    {"AppFont.ttf", 11}, {"AppFont.ttf", 15}, {"AppFont.ttf", 22}, {"PlayChipFont.ttf", 23}, {"PlayChipFont.ttf", 21},
};

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
// The grey of the greyed keys' captions the table picture carries.
inline constexpr uint32_t kGreyedCaption = 0x969696;

// ---- the keys beside the last win number and beside the board; the three
// at the top write their captions themselves, their pictures lowered.
inline constexpr Key kSideKeys[] = {
    {sp::HELP_KEY, "btnHelp", {378, 175, 108, 36}, sp::KEY_ENABLED, "", sp::kToolkitFont, kWhite, 8},
    {sp::LOCK_KEY, "btnLock", {378, 142, 108, 31}, 0, "", sp::kToolkitFont, kWhite, 8},
    {sp::LANGUAGE_KEY, "btnLang", {378, 103, 108, 30}, 0, "", sp::kToolkitFont, kWhite, 8},
    {sp::REPEAT_KEY, "btnRepeat", {946, 540, 71, 68}, sp::KEY_QUIET},
    {sp::CLEAR_KEY, "btnClear", {946, 608, 71, 68}, sp::KEY_QUIET},
    {sp::NEIGHBOURS_KEY, "btnNeighb", {7, 540, 71, 67}, sp::KEY_QUIET},
    {sp::TRACK_KEY, "btnTrack", {7, 607, 71, 68}},
    {sp::BOARD_KEY, "btnTrack", {7, 607, 71, 68}, sp::KEY_FROM_TRACK | sp::KEY_HIDDEN},
};

// ---- the bottom row, left to right; the double-zero wheel has no zero game
inline constexpr int kRowY = 686;
inline constexpr int kRowKeyW = 65;
inline constexpr int kRowKeyH = 66;
inline constexpr int kRowX[] = {10, 82, 151, 221, 292, 363, 435};
constexpr Place RowKey(int k)
{
    return {kRowX[k], kRowY, kRowKeyW, kRowKeyH};
}
inline constexpr Key kSingleRow[] = {
    {sp::ZERO_GAME_KEY, "btnZerroGame", RowKey(0), sp::KEY_QUIET},
    {sp::BIG_SERIES_KEY, "btnBigSeries", RowKey(1), sp::KEY_QUIET},
    {sp::ORPHANS_KEY, "btnOrphans", RowKey(2), sp::KEY_QUIET},
    {sp::SMALL_SERIES_KEY, "btnSeries58", RowKey(3), sp::KEY_QUIET},
    {sp::MAX_KEY, "btnMax", RowKey(4), sp::KEY_QUIET},
    {sp::MEMORY_KEY, "btnMem", RowKey(5), sp::KEY_QUIET},
    {sp::PAY_KEY, "btnPay", RowKey(6)},
};
inline constexpr Key kTwinRow[] = {
    {sp::BIG_SERIES_KEY, "btnBigSeries", RowKey(0), sp::KEY_QUIET},
    {sp::SMALL_SERIES_KEY, "btnSeries58", RowKey(1), sp::KEY_QUIET},
    {sp::ORPHANS_KEY, "btnOrphans", RowKey(2), sp::KEY_QUIET},
    {sp::MAX_KEY, "btnMax", RowKey(3), sp::KEY_QUIET},
    {sp::MEMORY_KEY, "btnMem", RowKey(4), sp::KEY_QUIET},
    {sp::PAY_KEY, "btnPay", RowKey(5)},
};
// The racetrack's wide bets over the first five places of the row, in the
// order 0, 1, 2, 4, 6.
inline constexpr const char* kWideGroup = "grpWideBets";
inline constexpr const char* kWideIds[5] = {"btnWideBet0", "btnWideBet1", "btnWideBet2", "btnWideBet4",
                                            "btnWideBet6"};

inline constexpr Key kDenomiKey{sp::DENOMI_KEY, "btnDenomi", {390, 14, 88, 88}, 0, "0.05", CHIP21, kBlack};

// ---- the last win number, the chips, the start button in its ring
inline constexpr Place kLastWinNumber{85, 19, 283, 133};
inline constexpr sp::SkinChipRow kChips{6, {505, 591, 677, 761, 846, 931}, {4, 3, 3, 3, 3, 3}, 674, 85, 85, 2};
inline constexpr Key kStartKey{sp::START_KEY, "btnStart", {796, 73, 153, 153}, sp::KEY_DISABLED};
// The ring of lights around the start button: the double-zero wheel's, its
// light button over the start button.
inline constexpr Place kLights{727, 0, 289, 289};
inline constexpr int kTwinLights = 38;
inline constexpr const char* kTwinLightStem = "00Elipsa/elipsa";
inline constexpr const char* kLightType = ".png";
inline constexpr Place kLightStart{69, 73, 153, 153};

// ---- the betting time and the game message over the board
inline constexpr Place kTimeBar{82, 250, 620, 30};
inline constexpr Line kGameMessage{
    sp::GAME_MESSAGE_LINE, {90, 224, 601, 37}, sp::ALIGN_CENTER, sp::kGameMessageFont, kWhite, {}, false};

// ---- the balance list over its toggle
inline constexpr Place kCreditToggle{491, 12, 211, 198};
inline constexpr sp::ListBox kCreditList{{512, 8, 169, 192}, 1, 6, 0, 3};

// ---- the status line along the bottom edge; the game number left of the
// chips (the first starts at 505). The devices' states beside the last win
// number, in the felt the chips along the bottom edge leave none of.
inline constexpr Line kStatusLines[] = {
    // The link's words as long as German's "Master sichtbar", a space
    // before the station's.
    {sp::VERSION_LINE, {8, 749, 70, 20}, sp::ALIGN_CENTER, APP15, kWhite, {}, true},
    {sp::LINK_LINE, {80, 749, 136, 20}, sp::ALIGN_CENTER, APP15, kWhite, {767, "No master!"}, true},
    {sp::STATION_LINE, {226, 748, 114, 20}, sp::ALIGN_LEFT, APP15, kWhite, {}, true},
    // A master numbering its games by the clock gives ten digits.
    {sp::GAME_LINE, {340, 749, 164, 20}, sp::ALIGN_CENTER, APP15, kWhite, sp::kGameNumberWords, false},
    {sp::MALFUNCTION_LINE, {12, 671, 450, 16}, sp::ALIGN_LEFT, APP11, kWhite, {}, true},
    {sp::BILL_LINE, {190, 22, 180, 14}, sp::ALIGN_LEFT, APP11, kWhite, sp::Plain("Bill: Not ready"), true},
    {sp::TICKET_LINE, {190, 38, 180, 14}, sp::ALIGN_LEFT, APP11, kWhite, sp::Plain("Ticket: Not ready"), true},
    {sp::COIN_LINE, {190, 54, 180, 14}, sp::ALIGN_LEFT, APP11, kWhite, sp::Plain("Coins: Not ready"), true},
};

// ---- the column of recent win numbers and the statistics
// Inside its painted frame (23, 15, 55 x 258), wide enough for a red ball
// moved left and a black one moved right.
inline constexpr sp::NumberBar kWinNumbers{{26, 18, 49, 252}, APP15, ".bmp", 1, 2, true, 7, 10};
// Over the whole panel: the keys along the board's sides and the chips
// leave no height for a window that stops short of them, and one edge
// across them would cut them.
inline constexpr Place kStatistics{0, 0, 1024, 768};
inline constexpr int kStatisticsNumbers = 200;
// An invisible touch area over the column opens the statistics and, kept
// over them with the column, closes them.
inline constexpr Key kStatisticsKey{sp::STATISTICS_KEY, "btnStatistics", {23, 15, 55, 258}};

// ---- over the table, top down: the lock's sign, the panel's own box, the
// station's box (535), clear of each other's words. The panel's box comes
// up while the player plays on (no credit, the lock's question): under it,
// the chips and the row of keys stay free.
inline constexpr Place kLockSign{310, 286, 400, 144};
inline constexpr Place kMessageBox{0, 433, 499, 100};

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot
enum Slot { LANGUAGE_KEY, MALFUNCTION_LINE, STATION_LINE, HELP_KEY, LOCK_KEY, SLOT_COUNT };
inline constexpr sp::CaptionRow kCaptions[] = {
    // The key names the language it changes to.
    sp::LanguageCaption(LANGUAGE_KEY, sp::CaptionKind::NEXT_LANGUAGE),
    sp::TextCaption(MALFUNCTION_LINE, sp::kMalfunctionWords),
    sp::StationCaption(STATION_LINE, sp::kPlayboardWords),
    sp::TextCaption(HELP_KEY, {677, "Help", sp::Case::AS_WRITTEN}),
    sp::TextCaption(LOCK_KEY, {676, "Lock", sp::Case::AS_WRITTEN}),
};
static_assert(sp::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace naro
