#pragma once
// Where the ZELK and FYO panels put what a player sees and touches: the
// panels build their widgets there, and the style art tool paints the faces,
// chips, frames and captions of their skins at the same places.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "terminal/gui/styles/TStylePlaces.h"

namespace zelkfyo {

namespace sp = styleplaces;

struct Place {
    const char* id;
    int x, y, w, h;
};

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

// ---- ZELK (1024 x 768)
enum ZelkFont { ZELK_APP15, ZELK_CHIP25, ZELK_FONT_COUNT };
inline constexpr sp::FontFile kZelkFonts[ZELK_FONT_COUNT] = {{"AppFont.ttf", 15}, {"PlayChipFont.ttf", 25}};
// The buttons cut from the skins, and the word (or mark) painted on each.
// MAX and MEMORY stand above the chip row: lower down the chips would cover
// them.
inline constexpr Place kZelkButtons[] = {
    {"btnHelp", 6, 6, 78, 78},       {"btnPay", 940, 6, 78, 78},     {"btnLock", 24, 531, 31, 38},
    {"btnLang", 19, 589, 110, 31},   {"btnRepeat", 843, 516, 65, 66}, {"btnClear", 119, 516, 66, 67},
    {"btnMax", 813, 635, 143, 37},   {"btnMem", 680, 635, 128, 37},  {"btnNeighb", 831, 582, 149, 51},
};
inline constexpr Place kZelkStart{"btnStart", 470, 535, 85, 84};
// The chips end above the status line (749): lower, they would hide its
// right half. The value on the chip's disc: the widget adds its text
// offsets to the centre.
inline constexpr sp::SkinChipRow kZelkChips{6, {505, 591, 677, 761, 846, 931}, {}, 674, 85, 74, 0};
inline constexpr const int (&kZelkChipX)[6] = kZelkChips.x;
inline constexpr int kZelkChipY = kZelkChips.y;
inline constexpr int kZelkChipW = kZelkChips.w;
inline constexpr int kZelkChipH = kZelkChips.h;
// The history bar of 22 win numbers along the top.
inline constexpr sp::NumberBar kZelkWinNumbers{{104, 7, 835, 27}, ZELK_APP15, ".bmp", 20, 10, false, 0, 22};
inline constexpr sp::Line kZelkGameMessage{
    sp::GAME_MESSAGE_LINE, {179, 49, 668, 26}, sp::ALIGN_CENTER, sp::kGameMessageFont, kWhite, {}, false};
inline constexpr Place kZelkTimeBars[] = {{"left", 94, 494, 258, 11}, {"right", 673, 494, 258, 11}};
inline constexpr Place kZelkCreditList{"credit", 24, 633, 207, 97};
// The list over its background, where the balance toggle lies; the caption
// column holds "Balance" with the currency.
inline constexpr sp::ListBox kZelkCreditLines{{24, 633, 206, 97}, 2, 4, 1, 5};
inline constexpr int kZelkCaptionW = 124;
inline constexpr int kZelkValueX = 119;
inline constexpr sp::Place kZelkCreditToggle{25, 633, 206, 97};
// The wheel of lights and its announced-bet areas (inside the wheel's
// rectangle).
inline constexpr Place kZelkWheel{"wheel", 347, 414, 329, 329};
// The wheel's lights stand on an oval inside the wheel's rectangle (centre
// and half axes from the rectangle's corner), each light a disc of
// kZelkLightRadius, the win number's of kZelkWinLightRadius; the names of
// the announced bets keep clear of both wheels' lights.
struct Ring {
    int cx, cy, a, b;
};
inline constexpr Ring kZelkRing{164, 146, 146, 76};
inline constexpr int kZelkLightRadius = 11;
inline constexpr int kZelkWinLightRadius = 17;
// The centre of light k of a wheel of `pockets` lights (k 0 at the top, on
// clockwise), from the wheel rectangle's corner.
inline void ZelkLightCentre(int k, int pockets, double& x, double& y)
{
    const double a = 2 * 3.14159265358979 * k / pockets - 3.14159265358979 / 2;
    x = kZelkRing.cx + kZelkRing.a * std::cos(a);
    y = kZelkRing.cy + kZelkRing.b * std::sin(a);
}
inline constexpr Place kZelkAnnounced[] = {
    {"btnZerroGame", 77, 38, 152, 61},    {"btnBigSeries", 25, 100, 99, 64},  {"btnBigSeries1", 210, 100, 109, 36},
    {"btnOrphans", 24, 167, 99, 87},      {"btnOrphans1", 210, 137, 118, 55}, {"btnSeries58", 128, 206, 159, 71},
};
// The lights' pictures of either wheel: the stem, the light's number, its
// state, the type.
inline constexpr const char* kZelkSingleLightStem = "Elipsa/elipsa";
inline constexpr const char* kZelkTwinLightStem = "00Elipsa/elipsa";
inline constexpr const char* kZelkLightType = ".gif";
// The numbers each announced bet lights, on the single-zero and on the
// double-zero wheel, in the order of kZelkAnnounced.
struct Numbers {
    const int* first;
    size_t count;
};
template <size_t N>
constexpr Numbers NumbersOf(const int (&numbers)[N])
{
    return {numbers, N};
}
inline constexpr int kZelkZeroGame[] = {12, 35, 3, 26, 0, 32, 15};
inline constexpr int kZelkZeroGame00[] = {24, 36, 13, 1, 37, 27, 10};
inline constexpr int kZelkBigSeries[] = {22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25};
inline constexpr int kZelkBigSeries00[] = {5, 22, 34, 15, 3, 24, 36, 13, 1, 37, 27, 10, 25, 29, 12, 8, 19};
inline constexpr int kZelkOrphans[] = {1, 20, 14, 31, 9, 6, 34, 17};
inline constexpr int kZelkOrphans00[] = {17, 32, 20, 7, 11, 31, 18, 6, 21};
inline constexpr int kZelkSeries[] = {33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27};
inline constexpr int kZelkSeries00[] = {30, 26, 9, 28, 0, 2, 14, 35, 23, 4, 16, 33};
struct AnnouncedNumbers {
    Numbers single, twin;
};
inline constexpr AnnouncedNumbers kZelkAnnouncedNumbers[] = {
    {NumbersOf(kZelkZeroGame), NumbersOf(kZelkZeroGame00)}, {NumbersOf(kZelkBigSeries), NumbersOf(kZelkBigSeries00)},
    {NumbersOf(kZelkBigSeries), NumbersOf(kZelkBigSeries00)}, {NumbersOf(kZelkOrphans), NumbersOf(kZelkOrphans00)},
    {NumbersOf(kZelkOrphans), NumbersOf(kZelkOrphans00)},     {NumbersOf(kZelkSeries), NumbersOf(kZelkSeries00)},
};
static_assert(std::size(kZelkAnnouncedNumbers) == std::size(kZelkAnnounced), "an announced bet without its numbers");
// The status line along the bottom edge. The denomination's line is wider
// to the left than the playboard's text needs: the line of a whole
// currency does not fit 150 pixels. The game number grows to the left up
// to the link status: a number of seven digits does not fit a hundred
// pixels.
inline constexpr sp::Line kZelkStatusLines[] = {
    {sp::STATION_LINE, {30, 748, 170, 20}, sp::ALIGN_LEFT, ZELK_APP15, kWhite, {}, true},
    {sp::DENOMI_LINE, {140, 749, 210, 20}, sp::ALIGN_CENTER, sp::kToolkitFont, kWhite,
     sp::Plain("1 CREDIT = 10 CURRENCY"), false},
    {sp::MALFUNCTION_LINE, {0, 748, 1024, 20}, sp::ALIGN_CENTER, ZELK_APP15, kWhite, {}, true},
    {sp::VERSION_LINE, {0, 749, 1024, 20}, sp::ALIGN_RIGHT, ZELK_APP15, kWhite, {}, true},
    {sp::LINK_LINE, {750, 749, 130, 20}, sp::ALIGN_CENTER, ZELK_APP15, kWhite, {767, "No master!"}, true},
    {sp::GAME_LINE, {560, 749, 190, 20}, sp::ALIGN_RIGHT, ZELK_APP15, kWhite, sp::kGameNumberWords, false},
};
// The malfunction line moves beside the wheel when it does not fit the
// bottom line (bytes, as the catalogue stores them).
inline constexpr size_t kZelkMalfunctionBottomBytes = 38;
// The status line's free stretch between the denomination and the game
// number: the malfunction line stays there only when it fits.
inline constexpr int kZelkStatusFreeLeft = 352;
inline constexpr int kZelkStatusFreeRight = 620;
// Where it goes when it does not fit there: beside the wheel, under the
// table, two lines high, its left edge kept that far right of the system's
// message box.
inline constexpr Place kZelkMalfunctionBeside{"plMalfunction", 668, 440, 347, 42};
inline constexpr int kZelkBoxGap = 7;
// Over the table, top down: the lock's sign, the panel's own box, the
// station's box (435), clear of each other's words. The panel's box comes
// up while the player plays on (no credit, the lock's question): the
// wheel's keys and the start key under the table stay free, and so does
// the strip above the wheel where a popup next to them shows.
inline constexpr sp::Place kZelkLockSign{398, 90, 228, 130};
inline constexpr sp::Place kZelkMessageBox{0, 226, 499, 100};

// ---- FYO (1024 x 768)
enum FyoFont { FYO_APP12, FYO_APP15, FYO_APP20, FYO_APP22, FYO_APP27, FYO_FONT_COUNT };
inline constexpr sp::FontFile kFyoFonts[FYO_FONT_COUNT] = {
    {"AppFont.ttf", 12}, {"AppFont.ttf", 15}, {"AppFont.ttf", 20}, {"AppFont.ttf", 22}, {"AppFont.ttf", 27}};
// The master link's line in these words.
inline constexpr const char* kFyoLinkUp = "Link ok.";
inline constexpr const char* kFyoLinkDown = "Network error!";
// The four values and the caption painted above each.
struct Value {
    const char* caption;
    int x, y, w, h;
};
inline constexpr Value kFyoValues[] = {{"CREDIT", 68, 615, 306, 30},
                                       {"WIN", 68, 684, 306, 30},
                                       {"BET", 645, 684, 306, 30},
                                       {"CHIP", 645, 616, 306, 30}};
inline constexpr int kFyoCaptionH = 20;
// Each value's line at its place.
inline constexpr sp::Line kFyoValueLine{sp::NO_LINE, {}, sp::ALIGN_CENTER, sp::kBalanceFont, kWhite, {}, false};
inline constexpr sp::Line kFyoGameMessage{
    sp::GAME_MESSAGE_LINE, {119, 534, 809, 44}, sp::ALIGN_CENTER, sp::kGameMessageFont, kWhite, {}, false};
// The same line while the jackpot display (751 on) shows: it ends 8 short.
inline constexpr sp::Place kFyoGameMessageBesideJackpot{119, 534, 624, 44};
// The denomination button under the betting time bar, the bar drawn over
// it.
inline constexpr Place kFyoDenomi{"btnDenomi", 388, 709, 244, 13};
inline constexpr sp::Key kFyoDenomiKey{
    sp::DENOMI_KEY, kFyoDenomi.id, {kFyoDenomi.x, kFyoDenomi.y, kFyoDenomi.w, kFyoDenomi.h}, 0, "0.05", FYO_APP20,
    kBlack};
// The last win number beside the history bar.
inline constexpr sp::Place kFyoLastWinNumber{1, 456, 96, 96};
inline constexpr sp::NumberBar kFyoWinNumbers{{115, 488, 902, 37}, FYO_APP27, ".bmp", 8, 14, false, 0, 18};
inline constexpr sp::Line kFyoStatusLines[] = {
    {sp::VERSION_LINE, {885, 740, 120, 20}, sp::ALIGN_RIGHT, FYO_APP15, kWhite, {}, true},
    {sp::LINK_LINE, {17, 740, 120, 20}, sp::ALIGN_CENTER, FYO_APP15, kWhite, sp::Plain(kFyoLinkDown), true},
    {sp::STATION_LINE, {818, 459, 120, 20}, sp::ALIGN_RIGHT, FYO_APP15, kWhite, {}, true},
    {sp::GAME_LINE, {421, 736, 171, 26}, sp::ALIGN_CENTER, FYO_APP15, kWhite, sp::kGameNumberWords, false},
    {sp::MALFUNCTION_LINE, {12, 7, 450, 16}, sp::ALIGN_LEFT, FYO_APP15, kWhite, {}, true},
    {sp::BILL_LINE, {190, 740, 180, 20}, sp::ALIGN_CENTER, FYO_APP15, kWhite, sp::Plain("Bill: Not ready"), true},
};
// Over the table, top down and apart: the panel's own box (no credit, a
// jackpot won; between the balance frames, 374 to 645, it would cut CREDIT,
// WIN, CHIP and BET), the lock's sign, the station's box (438 to 538).
inline constexpr sp::Place kFyoLockSign{210, 268, 600, 153};
inline constexpr sp::Place kFyoMessageBox{0, 158, 499, 100};

// ---- the captions the language writes, on the widgets each panel lists in
// the order of its slots
enum ZelkSlot { ZELK_MALFUNCTION_LINE, ZELK_STATION_LINE, ZELK_SLOT_COUNT };
inline constexpr sp::CaptionRow kZelkCaptions[] = {
    sp::TextCaption(ZELK_MALFUNCTION_LINE, sp::kMalfunctionWords),
    sp::StationCaption(ZELK_STATION_LINE, sp::kPlayboardWords),
};
static_assert(sp::SlotsWithin(kZelkCaptions, ZELK_SLOT_COUNT));
enum FyoSlot { FYO_MALFUNCTION_LINE, FYO_STATION_LINE, FYO_SLOT_COUNT };
inline constexpr sp::CaptionRow kFyoCaptions[] = {
    sp::TextCaption(FYO_MALFUNCTION_LINE, sp::kMalfunctionWords),
    // The station's number after a word of the style's own, not the catalogue's.
    sp::StationCaption(FYO_STATION_LINE, sp::Plain("Board")),
};
static_assert(sp::SlotsWithin(kFyoCaptions, FYO_SLOT_COUNT));
// The jackpot display's name, on the live and on the dimmed display.
inline constexpr sp::CaptionRow kFyoJackpotCaption =
    sp::TextCaption(0, {944, "Jackpot", sp::Case::AS_WRITTEN});

} // namespace zelkfyo
