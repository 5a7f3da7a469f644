#pragma once
// Where the NARO2 panel (1280 x 1024) puts what a player reads and touches,
// in which font and colour, and what each key says: the panel builds its
// widgets from these rows.
#include <cstdint>

#include "terminal/gui/styles/TStylePlaces.h"

namespace naro2 {

using Place = styleplaces::Place;

// The panel's fonts: the file and size of each, in the order of Font.
enum Font {
    APP10, APP11, APP12, APP14, APP16, APP18, APP22, APP26, APP64, APP110,
    BOLD14, BOLD18, BOLD22, BOLD25,
    // Two digits inside a history ball's face; a chip's value inside its
    // light inlay.
    HISTORY24, CHIP21,
    FONT_COUNT
};
using FontFile = styleplaces::FontFile;
inline constexpr FontFile kFonts[FONT_COUNT] = {
    {"AppFont.ttf", 10},     {"AppFont.ttf", 11},     {"AppFont.ttf", 12},     {"AppFont.ttf", 14},
    {"AppFont.ttf", 16},     {"AppFont.ttf", 18},     {"AppFont.ttf", 22},     {"AppFont.ttf", 26},
    {"AppFont.ttf", 64},     {"AppFont.ttf", 110},    {"AppFontBold.ttf", 14}, {"AppFontBold.ttf", 18},
    {"AppFontBold.ttf", 22}, {"AppFontBold.ttf", 25}, {"NumbersHistoryFont.ttf", 24},
    {"NumbersHistoryFont.ttf", 21},
};

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kLight = 0xCDCDCD;
inline constexpr uint32_t kDark = 0x373737;
// A light caption on a disabled key: the grey of the captions the disabled
// faces have painted.
inline constexpr uint32_t kDisabledCaption = 0x969696;

// A key's caption: its message and the text without one (no message: none
// set from the language), upper-cased or as the language writes it, split
// over the key's two lines at the first blank or on one.
struct Caption {
    int message;
    const char* text;
    bool upper, split;
};
inline constexpr Caption kNoCaption{0, nullptr, false, false};
// The game message line's words in kiosk mode.
inline constexpr Caption kKioskMessage{1907, "Please put some bets and then select CREATE TICKET.", false, false};

// A key: its id, place, font, colour, caption and the caption's lowering.
struct Key {
    const char* id;
    Place at;
    Font font;
    uint32_t colour;
    Caption caption;
    int textY;
};

// ---- the command row above the board and the keys at the top
inline constexpr Key kLockKey{"btnLock", {513, 268, 97, 42}, APP18, kLight, {676, "Lock", false, false}, 0};
inline constexpr Key kInfoKey{"btnStatistics", {617, 268, 97, 42}, APP16, kLight, {624, "Info", false, false}, 0};
inline constexpr Key kCashOutKey{"btnPay", {721, 268, 97, 42}, APP18, kLight, {717, "Cash Out", false, false}, 0};
inline constexpr Key kDenomiKey{"btnDenomi", {216, 225, 200, 42}, APP16, kBlack, kNoCaption, 0};
inline constexpr Key kDenomiPlusKey{"btnDenomi", {16, 226, 200, 40}, APP14, kBlack, kNoCaption, 0};
// The language's own place in the bar of the game's and the player's
// numbers (its face).
inline constexpr Key kLanguageKey{"btnLang", {1003, 21, 100, 30}, APP14, kBlack, kNoCaption, 0};
inline constexpr Key kStartKey{"btnStart", {1203, 0, 77, 58}, APP18, kLight, kNoCaption, 0};
inline constexpr Key kHelpKey{"btnHelp", {0, 0, 84, 61}, APP18, kLight, kNoCaption, 0};
inline constexpr Key kSoundKey{"btnMute", {17, 268, 100, 42}, BOLD14, kWhite, kNoCaption, 0};
inline constexpr Key kLastGameKey{"btnLastGame", {118, 268, 100, 42}, APP14, kBlack, {1741, "Last Game", true, true}, 0};
inline constexpr Key kHideChipsKey{
    "btnShowChipsTransparent", {216, 268, 100, 42}, APP14, kBlack, {1734, "Hide Chips", true, true}, 0};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {316, 267, 100, 42}, APP14, kBlack, {699, "Show Wins", true, true}, 0};
// The kiosk's ticket key over the balances.
inline constexpr Key kTicketKey{"btnTicket", {866, 70, 396, 40}, APP14, kBlack, kNoCaption, 0};

// ---- beside the board: the table's keys, and the racetrack's (cut from
// the racetrack sheets, shown with it)
struct SideKey {
    Key key;
    bool track;
    int tag;
};
inline constexpr SideKey kRepeatKey{{"btnRepeat", {1183, 725, 89, 89}, APP14, kLight, {696, "Repeat", true, true}, 18}, false, 2};
inline constexpr SideKey kNeighbourKey{
    {"btnNeighb", {9, 724, 89, 89}, APP14, kLight, {694, "Neighbour Bet", true, true}, 17}, false, 2};
inline constexpr SideKey kTrackKey{{"btnTrack", {8, 817, 89, 89}, APP14, kLight, {697, "Track Layout", true, true}, 22}, false, 0};
inline constexpr SideKey kTableKey{{"btnTrack", {8, 817, 89, 89}, APP14, kLight, {698, "Table Layout", true, true}, 22}, true, 1};
inline constexpr SideKey kTrackSideKeys[] = {
    {{"btnAdditionalRedLeft", {8, 536, 90, 90}, APP14, kLight, {1722, "Left Reds", true, true}, 0}, true, 1},
    {{"btnAdditionalBlackLeft", {9, 445, 90, 90}, APP14, kLight, {1723, "Left Blacks", true, true}, 0}, true, 1},
    {{"btnAdditionalRedRight", {1182, 536, 90, 90}, APP14, kLight, {1724, "Right Reds", true, true}, 0}, true, 1},
    {{"btnAdditionalBlackRight", {1182, 445, 90, 90}, APP14, kLight, {1725, "Right Blacks", true, true}, 0}, true, 1},
};
inline constexpr Key kUndoKey{"btnUndo", {1183, 818, 89, 89}, APP14, kLight, {1714, "Undo", true, true}, 18};

// ---- the bottom row
inline constexpr int kRowY = 916;
// The wheel's series (on the wheel with 00), left to right.
inline constexpr Key kSeriesKeys[] = {
    {"btnBigSeries", {8, kRowY, 101, 98}, APP14, kDark, {1716, "Double Zero Game", true, true}, -12},
    {"btnSeries58", {113, kRowY, 101, 98}, APP14, kDark, {1715, "Single Zero Game", true, true}, -12},
    {"btnOrphans", {218, kRowY, 101, 98}, APP14, kDark, {691, "Orphans", true, true}, -15},
};
// The racetrack's sector keys: invisible touch areas over the sector of the
// board's art that their caption names.
inline constexpr Key kTrackSectors[] = {
    {"btnBigSeriesTrack", {448, 736, 372, 58}, APP18, kWhite, {1716, "Double Zero Game", true, false}, 0},
    {"btnOrphansTrack", {301, 636, 669, 73}, APP18, kWhite, {691, "Orphans", true, false}, 0},
    {"btnSeries58Track", {448, 557, 372, 58}, APP18, kWhite, {1715, "Single Zero Game", true, false}, 0},
};
inline constexpr Key kMaxKey{"btnMax", {323, kRowY, 101, 98}, APP14, kDark, {693, "Crown", true, true}, -15};
inline constexpr Key kMemoryKey{"btnMem", {700, 917, 101, 98}, APP14, kBlack, {687, "Memory", true, true}, 20};
inline constexpr Key kPresetsKey{"btnPresets", {478, 917, 105, 98}, APP14, kLight, {1720, "Presets", true, false}, 0};
inline constexpr Key kBetModeKey{"btnBetMode", {590, kRowY, 101, 98}, APP16, kWhite, kNoCaption, 0};
// The racetrack's wide bets in the series' places: +0, +1, +2, +4.
inline constexpr Key kWideKeys[] = {
    {"btnWideBet0", {8, kRowY, 101, 98}, APP18, kDark, {1701, "+0", true, false}, 0},
    {"btnWideBet1", {113, kRowY, 101, 98}, APP18, kDark, {1702, "+1", true, false}, 0},
    {"btnWideBet2", {218, kRowY, 101, 98}, APP18, kDark, {1703, "+2", true, false}, 0},
    {"btnWideBet4", {323, kRowY, 101, 98}, APP18, kDark, {1704, "+4", true, false}, 0},
};
// Six chips side by side between the memory key and the screen's edge, each
// with its glow around it.
inline constexpr int kChipX[6] = {812, 890, 968, 1046, 1124, 1202};
inline constexpr int kChipY = 928;
inline constexpr int kChipSize = 76;
inline constexpr Place kChipGlow{-28, 900, 132, 132};
inline constexpr styleplaces::ChipRow kChipRow = styleplaces::EvenChipRow(kChipX, kChipY, kChipSize, kChipGlow);

// ---- the top
inline constexpr Place kChooser{261, 0, 499, 100};
// The betting time bar, its two looks cut a line shorter from the skins.
inline constexpr Place kTimeBar{0, 419, 1280, 15};
inline constexpr Place kMiniLights{417, 0, 439, 267};
inline constexpr Place kVideo{17, 23, 398, 201};
inline constexpr Place kVideoLarge{17, 23, 659, 333};
inline constexpr Place kLastWinNumber{521, 68, 237, 125};
inline constexpr Place kLastWinCaption{520, 173, 237, 25};
inline constexpr Caption kLastWinTitle{1010, "LAST WIN", true, false};
inline constexpr Place kCreditToggle{862, 65, 402, 141};
inline constexpr Place kGameMessage{0, 324, 1280, 30};
// A pressed ball shows its empty look.
inline constexpr styleplaces::HistoryBar kWinHistory{{10, 358, 1260, 62}, 22, 4, 10, 53, 53, "empty"};
// The mini racetrack's and mini table's folders, in the mini lights' place:
// each number's pictures <folder>normal|win/MiniLight-<n>.png over the
// folder's Background.png.
inline constexpr const char* kMiniTrackFolder = "00MiniTrack/";
inline constexpr const char* kMiniTableFolder = "00MiniTable/";
inline constexpr const char* kMiniLightsBackground = "Background.png";
// Where the live video does not play, the promotion's pictures in its place.
inline constexpr const char* kPromoPicture = "/Promo-LeftUP.png";
// The promotion's band under its wheel, where the game phase's words stand
// as the bar says them (the picture leaves the band bare).
inline constexpr Place kPromoLine{26, 173, 380, 30};
// The cash-out confirmation and the kiosk's tickets in the panel's middle.
inline constexpr int kSheetW = 480;
inline constexpr int kSheetH = 800;
// The jackpot's display in the top win's place.
inline constexpr Place kJackpot{848, 211, 414, 97};

// The jackpot's display: the pots by the number of levels, each at
// (x, y) with its height and its selector's y (0: none), from the
// display's corner; the lucky number and its least bet; the history's
// touch area on the screen (the display less its top 20 lines).
struct PotLevel {
    int x, y, h, selectorY;
};
inline constexpr PotLevel kPotLevels[3][3] = {
    {{153, 44, 28, 0}},
    {{143, 22, 28, 29}, {143, 61, 28, 68}},
    {{143, 19, 24, 24}, {143, 43, 24, 48}, {143, 67, 24, 72}},
};
inline constexpr int kPotW = 245;
inline constexpr Place kPotSelector{391, 0, 20, 14};
inline constexpr Place kLuckyNumber{1009, 242, 53, 53};
// The minimum-bet line above the pots, as high as its letters.
inline constexpr Place kLuckyBet{153, 0, 258, 17};
inline constexpr Place kJackpotHistory{848, 231, 414, 77};
// The jackpot win's words over its video, in APP110, or the amount on its
// still picture, in APP64.
inline constexpr styleplaces::JackpotWin kJackpotWin{
    {246, 350, 780, 126}, {246, 500, 780, 126}, {311, 865, 655, 78}, false, false, false};

// The faces of the keys and marks that are pictures of their own.
using Faces = styleplaces::Faces;
inline constexpr Faces kHelpFaces{"helpButtonN.png", "helpButtonH.png", "helpButtonH.png", "helpButtonD.png"};
inline constexpr Faces kTicketFaces{"specialButtonN.png", nullptr, "specialButtonP.png", "specialButtonD.png"};
inline constexpr Faces kLuckyFaces{"BlkNum_empty.png", "GrnNum_empty.png", "RedNum_empty.png", "GrnNum_empty.png"};
inline constexpr Faces kSelectorFaces{"JackpotSelector.png", nullptr, nullptr, ""};

// The balances: caption right-aligned left of its rolling value.
struct Balance {
    int captionX, captionW, y;
    uint32_t colour;
    Font font;
    Caption caption;
};
inline constexpr int kBalanceCaptionH = 24;
// The value stands 7 lines above its caption's row.
inline constexpr int kBalanceValueX = 1004;
inline constexpr int kBalanceValueDY = -7;
inline constexpr int kBalanceValueW = 230;
inline constexpr int kBalanceValueH = 38;
// The captions end a short gap before their values and start clear of the
// mini lights' frame on their left (to 856): a longer word ("GEWINN") stays
// off the frame.
inline constexpr int kBalanceCaptionX = 864;
inline constexpr int kBalanceCaptionW = 126;
inline constexpr Balance kCreditRow{kBalanceCaptionX, kBalanceCaptionW, 78, 0xD6C292, BOLD25, {1011, "Credit", true, false}};
inline constexpr Balance kBetRow{kBalanceCaptionX, kBalanceCaptionW, 124, 0xAEAD57, BOLD22, {1013, "BET", true, false}};
inline constexpr Balance kWinRow{kBalanceCaptionX, kBalanceCaptionW, 172, 0x929292, BOLD22, {1012, "WIN", true, false}};
// Beside its value: at the WIN row the two captions lay over each other.
inline constexpr Place kMaxWinCaption{799, 276, 190, 24};
inline constexpr Place kMaxWinValue{1014, 269, 236, 38};

// The status labels, centred.
struct Label {
    Place at;
    uint32_t colour;
    Font font;  // FONT_COUNT: the toolkit's own
};
inline constexpr Label kLinkLabel{{130, 749, 120, 20}, kBlack, FONT_COUNT};
inline constexpr Label kPlayerCaption{{1105, 29, 70, 14}, kBlack, APP14};
inline constexpr Label kPlayerNumber{{1170, 29, 20, 14}, kBlack, APP14};
// Ten digits where the master numbers its games by the clock.
inline constexpr Label kGameNumber{{868, 27, 132, 18}, kBlack, APP12};
// Before the game's number, as the language writes it.
inline constexpr Caption kGameTitle{768, "Game", false, false};
// Above the game number's bar, clear of the jackpot display, which takes
// the top win's place.
inline constexpr Label kMalfunction{{868, 2, 322, 17}, kLight, APP12};
// The device lines on the layer (hidden on this style's screen).
inline constexpr Place kDeviceLines[3] = {{530, 757, 0, 12}, {650, 757, 0, 12}, {770, 757, 0, 12}};

// Over the board, top down and a clear gap apart: the panel's own box under
// the time bar (to 434), the lock's sign, the station's box (721 to 819),
// none standing on another. The panel's box
// comes up while the player plays on (no credit, the lock's question): it
// covers only cells, above the racetrack's series keys (from 557), and the
// row of keys (from 916) stays free.
inline constexpr Place kMessageBox{0, 436, 724, 98};
inline constexpr Place kLockSign{419, 544, 400, 168};

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot. The repeat key has no row: its caption follows the
// round every frame.
enum Slot {
    LANGUAGE_KEY, CREDIT_CAPTION, BET_CAPTION, WIN_CAPTION, MAX_WIN_CAPTION, START_KEY, HELP_KEY,
    INFO_KEY, LOCK_KEY, CASH_OUT_KEY, HIDE_CHIPS_KEY, SHOW_WINS_KEY, LAST_GAME_KEY, UNDO_KEY, NEIGHBOUR_KEY,
    TRACK_KEY, TABLE_KEY, MEMORY_KEY, ORPHANS_KEY, MAX_KEY, SMALL_SERIES_KEY, RED_LEFT_KEY, BLACK_LEFT_KEY,
    RED_RIGHT_KEY, BLACK_RIGHT_KEY, BIG_SERIES_TRACK_KEY, ORPHANS_TRACK_KEY, SMALL_SERIES_TRACK_KEY, BIG_SERIES_KEY,
    PRESETS_KEY, BET_MODE_RADIO, WIDE_0_RADIO, WIDE_1_RADIO, WIDE_2_RADIO, WIDE_4_RADIO, MALFUNCTION_LINE,
    PLAYER_CAPTION,
    SLOT_COUNT
};
constexpr styleplaces::Words Said(const Caption& caption)
{
    return {caption.message, caption.text, caption.upper ? styleplaces::Case::UPPER : styleplaces::Case::AS_WRITTEN};
}
// A caption on its key: on the first line, or split over both, the
// second shown or hidden as the key was built.
constexpr styleplaces::CaptionRow KeyCaption(int slot, const Caption& caption)
{
    return styleplaces::TextCaption(slot, Said(caption),
                                    caption.split ? styleplaces::Cut::TWO_LINES_AS_SET : styleplaces::Cut::WHOLE);
}
// The same with the second line shown.
constexpr styleplaces::CaptionRow ShownTwoLines(int slot, const Caption& caption)
{
    return styleplaces::TextCaption(slot, Said(caption), styleplaces::Cut::TWO_LINES);
}
constexpr styleplaces::Words Capitals(const Caption& caption)
{
    return styleplaces::Cased(Said(caption), styleplaces::Case::UPPER);
}
inline constexpr Caption kMaxWinCaptionText{1016, "MAX WIN", true, false};
// The bet mode's two words: painting bets on the first line, dragging
// chips on the second.
inline constexpr Caption kPaintCaption{1707, "Paint", true, false};
inline constexpr Caption kDragCaption{1706, "Drag&Drop", true, false};
inline constexpr styleplaces::Words kPlayerWords{790, "Player", styleplaces::Case::AS_WRITTEN};
// One language parts the double zero game's name after its second word.
inline constexpr int kLateLanguage = 23;
inline constexpr unsigned kLateFrom = 8;
// The presets key takes the smaller font from nine bytes on.
inline constexpr unsigned kPresetsLongFrom = 9;
inline constexpr styleplaces::CaptionRow kCaptions[] = {
    styleplaces::LanguageCaption(LANGUAGE_KEY),
    styleplaces::TextCaption(CREDIT_CAPTION, Capitals(kCreditRow.caption)).OrCurrency(),
    styleplaces::TextCaption(BET_CAPTION, Capitals(kBetRow.caption)),
    styleplaces::TextCaption(WIN_CAPTION, Capitals(kWinRow.caption)),
    styleplaces::TextCaption(MAX_WIN_CAPTION, Capitals(kMaxWinCaptionText)),
    // The start key's face carries its word.
    styleplaces::TextCaption(START_KEY, styleplaces::kNoWords),
    styleplaces::TextCaption(HELP_KEY, styleplaces::kNoWords, styleplaces::Cut::WHOLE_CLEARED),
    KeyCaption(INFO_KEY, kInfoKey.caption),
    KeyCaption(LOCK_KEY, kLockKey.caption),
    KeyCaption(CASH_OUT_KEY, kCashOutKey.caption),
    ShownTwoLines(HIDE_CHIPS_KEY, kHideChipsKey.caption),
    ShownTwoLines(SHOW_WINS_KEY, kShowWinsKey.caption),
    ShownTwoLines(LAST_GAME_KEY, kLastGameKey.caption),
    KeyCaption(UNDO_KEY, kUndoKey.caption),
    KeyCaption(NEIGHBOUR_KEY, kNeighbourKey.key.caption),
    KeyCaption(TRACK_KEY, kTrackKey.key.caption),
    KeyCaption(TABLE_KEY, kTableKey.key.caption),
    KeyCaption(MEMORY_KEY, kMemoryKey.caption),
    KeyCaption(ORPHANS_KEY, kSeriesKeys[2].caption),
    KeyCaption(MAX_KEY, kMaxKey.caption),
    KeyCaption(SMALL_SERIES_KEY, kSeriesKeys[1].caption),
    KeyCaption(RED_LEFT_KEY, kTrackSideKeys[0].key.caption),
    KeyCaption(BLACK_LEFT_KEY, kTrackSideKeys[1].key.caption),
    KeyCaption(RED_RIGHT_KEY, kTrackSideKeys[2].key.caption),
    KeyCaption(BLACK_RIGHT_KEY, kTrackSideKeys[3].key.caption),
    KeyCaption(BIG_SERIES_TRACK_KEY, kTrackSectors[0].caption),
    KeyCaption(ORPHANS_TRACK_KEY, kTrackSectors[1].caption),
    KeyCaption(SMALL_SERIES_TRACK_KEY, kTrackSectors[2].caption),
    KeyCaption(BIG_SERIES_KEY, kSeriesKeys[0].caption).PartsLaterIn(kLateLanguage, kLateFrom),
    styleplaces::TextCaption(PRESETS_KEY, Said(kPresetsKey.caption), styleplaces::Cut::WHOLE_CLEARED)
        .LongFrom(kPresetsLongFrom, APP16, APP14),
    styleplaces::BetModeCaption(BET_MODE_RADIO, Capitals(kPaintCaption), Capitals(kDragCaption),
                                styleplaces::CaptionKind::BET_MODES),
    styleplaces::TextCaption(WIDE_0_RADIO, Capitals(kWideKeys[0].caption)),
    styleplaces::TextCaption(WIDE_1_RADIO, Capitals(kWideKeys[1].caption)),
    styleplaces::TextCaption(WIDE_2_RADIO, Capitals(kWideKeys[2].caption)),
    styleplaces::TextCaption(WIDE_4_RADIO, Capitals(kWideKeys[3].caption)),
    styleplaces::TextCaption(MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    styleplaces::TextCaption(PLAYER_CAPTION, kPlayerWords),
};
static_assert(styleplaces::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace naro2
