#pragma once
// Where the KORVA panel (1920 x 1080) puts what a player reads and touches,
// in which font and colour, and what each key says: the panel builds its
// widgets from these rows.
#include <cstdint>

#include "terminal/gui/styles/TStylePlaces.h"

namespace korva {

using Place = styleplaces::Place;

// The panel's fonts: the file and size of each, in the order of Font.
enum Font {
    APP10, APP11, APP20, APP110,
    BOLD14, BOLD16, BOLD20, BOLD22,
    // The kiosk's ticket key.
    BOLD36,
    // The history balls' numbers; a chip's value.
    HISTORY30, HISTORY36,
    FONT_COUNT
};
using FontFile = styleplaces::FontFile;
inline constexpr FontFile kFonts[FONT_COUNT] = {
    {"AppFont.ttf", 10},     {"AppFont.ttf", 11},     {"AppFont.ttf", 20},          {"AppFont.ttf", 110},
    {"AppFontBold.ttf", 14}, {"AppFontBold.ttf", 16}, {"AppFontBold.ttf", 20},      {"AppFontBold.ttf", 22},
    {"AppFontBold.ttf", 36}, {"NumbersHistoryFont.ttf", 30}, {"NumbersHistoryFont.ttf", 36},
};

// A key's caption: its message, the text without one, and whether it is
// split over two lines at its first space.
struct Caption {
    int message;
    const char* text;
    bool split;
};

// Where a key is cut from and stands: the panel's skins, the board panel
// (the table's skins; it fades with the view its tag names) or the
// racetrack's skins.
enum On { PANEL, BOARD, TRACK };
// A key's click: with the panel's sound or silent; its caption moving down
// with the press or still (the bits of the panel's key traits).
enum Click : unsigned { CLICKS = 0, SILENT = 1, STILL = 2 };
// The length from which a caption takes a smaller font; 0 keeps the font.
struct LongCaption {
    unsigned from;
    Font font;
};

// The inks of captions and labels: white on the felt, black on the chips
// and the link line, dark grey on the special bets' light faces; a greyed
// caption that still reads on the felt.
inline constexpr uint32_t kInk = 0xFFFFFF;
inline constexpr uint32_t kChipInk = 0x000000;
inline constexpr uint32_t kFaceInk = 0x373737;
inline constexpr uint32_t kGreyedInk = 0xAFAFAF;

// A line of text: its place and font, written centred in white.
struct Line {
    Place at;
    Font font;
};

// A key: its id, caption and place, in its font, the caption lowered by
// textY; cut from `on` in the blend mode, with its view's tag (-1: none),
// its click, shown or hidden at the start.
struct Key {
    const char* id;
    Caption caption;
    Place at;
    Font font;
    int textY = 0;
    On on = PANEL;
    int blend = 0;
    int tag = -1;
    unsigned click = CLICKS;
    bool shown = true;
    LongCaption longCaption = {0, FONT_COUNT};
};

// The row under the wheel's window, left to right: one-line captions in
// BOLD20, two-line ones in BOLD16.
inline constexpr int kRowY = 213;
inline constexpr int kRowW = 117;
inline constexpr int kRowH = 47;
inline constexpr Key kHelpKey{"btnHelp", {677, "Help", true}, {264, kRowY, kRowW, kRowH}, BOLD20};
inline constexpr Key kLastGameKey{
    "btnLastGame", {1741, "Last Game", true}, {392, kRowY, kRowW, kRowH}, BOLD16, 0, PANEL, 0, -1, STILL};
inline constexpr Key kInfoKey{"btnStatistics", {624, "Info", false}, {1410, kRowY, kRowW, kRowH}, BOLD20,
                              0, PANEL, 0, -1, CLICKS, true, {9, BOLD14}};
inline constexpr Key kLockKey{"btnLock", {676, "Lock", false}, {1538, kRowY, kRowW, kRowH}, BOLD20,
                              0, PANEL, 0, -1, CLICKS, true, {6, BOLD16}};
inline constexpr Key kCashOutKey{"btnPay", {717, "Cash Out", false}, {1666, kRowY, kRowW, kRowH}, BOLD16};
inline constexpr Key kCreditsKey{
    "btnCreditsVisibility", {1742, "Show Credits", true}, {1794, kRowY, kRowW, kRowH}, BOLD16};

// The keys beside the table, in the board's font: repeat and neighbours
// fade with the table, the view switch with both views.
inline constexpr int kSideW = 123;
inline constexpr int kSideH = 103;
inline constexpr Key kRepeatKey{
    "btnRepeat", {696, "Repeat", true}, {1736, 732, kSideW, kSideH}, BOLD16, 18, BOARD, 0, 2, SILENT};
inline constexpr Key kUndoKey{
    "btnUndo", {1714, "Undo", true}, {1736, 842, kSideW, kSideH}, BOLD16, 18, PANEL, 0, -1, SILENT};
inline constexpr Key kNeighbourKey{
    "btnNeighb", {694, "Neighbour Bet", true}, {62, 732, kSideW, kSideH}, BOLD16, 17, BOARD, 0, 2, SILENT};
// The view switch: the racetrack's key on the table, the table's on the
// racetrack, in one place.
inline constexpr Key kTrackKey{
    "btnTrack", {697, "Track Layout", true}, {62, 842, kSideW, kSideH}, BOLD16, 22, BOARD, 1, 0, SILENT};
inline constexpr Key kTableKey{
    "btnTrack", {698, "Table Layout", true}, {62, 842, kSideW, kSideH}, BOLD16, 22, TRACK, 1, 1, SILENT, false};
// The racetrack view's bets on the reds and blacks of either side.
inline constexpr Key kTrackSideKeys[] = {
    {"btnAdditionalRedLeft", {1722, "Left Reds", true}, {62, 506, kSideW, kSideH}, BOLD16, 0, TRACK, 1, 1, SILENT,
     false},
    {"btnAdditionalBlackLeft", {1723, "Left Blacks", true}, {62, 397, kSideW, kSideH}, BOLD16, 0, TRACK, 1, 1,
     SILENT, false},
    {"btnAdditionalRedRight", {1724, "Right Reds", true}, {1736, 506, kSideW, kSideH}, BOLD16, 0, TRACK, 1, 1,
     SILENT, false},
    {"btnAdditionalBlackRight", {1725, "Right Blacks", true}, {1736, 397, kSideW, kSideH}, BOLD16, 0, TRACK, 1, 1,
     SILENT, false},
};

// The keys between the presets and the chips: the chips see-through, the
// wins a chip would bring.
inline constexpr Key kHideChipsKey{"btnShowChipsTransparent", {1734, "Hide Chips", true}, {1032, 966, 122, 50}, BOLD16};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {699, "Show Wins", true}, {1032, 1019, 122, 50}, BOLD16};

// The rest of the row: the language's key (its flag) and the sound's, its
// sign painted on the table picture.
inline constexpr Place kLanguageKey{8, kRowY, kRowW, kRowH};
inline constexpr Place kSoundKey{136, kRowY, kRowW, kRowH};
// Above the row: the credit's worth and the stake's limits.
inline constexpr Place kDenomiKey{1666, 163, 247, 43};
inline constexpr Place kLimitsKey{1409, 163, 247, 43};
// The start key, and the last win number's picture in its place.
inline constexpr Place kStartKey{1274, 71, 96, 95};
inline constexpr Caption kStartCaption{628, "Start", false};
// The betting time bar along the strip between board and panel, its two
// looks cut from the skins.
inline constexpr Place kTimeBar{0, 369, 1920, 11};
// The wheel's window: the live video, inside it the mini racetrack or table
// (the source chooser's touch area).
inline constexpr Place kVideo{682, 9, 556, 251};
inline constexpr Place kMiniLights{682, 35, 556, 220};
// The folders of the mini racetrack's and table's lights and the picture
// under them, of either wheel.
struct MiniDisplays {
    const char* track;
    const char* table;
    const char* background;
};
inline constexpr MiniDisplays kSingleZeroMini{"MiniTrack/", "MiniTable/", "BG0.png"};
inline constexpr MiniDisplays kDoubleZeroMini{"00MiniTrack/", "00MiniTable/", "BG00.png"};

// ---- below the table: the special bets (their faces painted on the table
// picture; the racetrack's wide bets in the same places), the presets and
// the bet mode.
inline constexpr Place kSpecialBets[4] = {
    {62, 966, 123, 103}, {190, 966, 123, 103}, {319, 966, 123, 103}, {447, 966, 123, 103}};
inline constexpr Font kSpecialBetFont = BOLD16;
// Which of the panel's keys a special bet's row makes.
enum Special { BIG_SERIES, SMALL_SERIES, ORPHANS, CROWN, ZERO_GAME };
// A special bet's key: below the table split over two lines, raised by
// textY; on the racetrack one line over its sector.
struct SpecialKey {
    Special special;
    const char* id;
    Caption caption;
    int textY;
};
// Below the table, in the order of kSpecialBets.
inline constexpr SpecialKey kDoubleZeroTableBets[] = {
    {BIG_SERIES, "btnBigSeries", {1716, "Double Zero Game", true}, -12},
    {SMALL_SERIES, "btnSeries58", {1715, "Single Zero Game", true}, -12},
    {ORPHANS, "btnOrphans", {691, "Orphans", true}, -15},
    {CROWN, "btnMax", {693, "Crown", true}, -30}};
inline constexpr SpecialKey kSingleZeroTableBets[] = {
    {ZERO_GAME, "btnZerroGame", {688, "Zero game", true}, -15},
    {BIG_SERIES, "btnBigSeries", {689, "Big series", true}, -15},
    {ORPHANS, "btnOrphans", {691, "Orphans", true}, -15},
    {SMALL_SERIES, "btnSeries58", {692, "Serie 5/8", true}, -15}};
// On the racetrack, in the order of its sectors below.
inline constexpr SpecialKey kDoubleZeroTrackBets[] = {
    {SMALL_SERIES, "btnBigSeriesTrack", {1715, "Single Zero Game", false}, 0},
    {ORPHANS, "btnOrphansTrack", {691, "Orphans", false}, 0},
    {BIG_SERIES, "btnSeries58Track", {1716, "Double Zero Game", false}, 0}};
inline constexpr SpecialKey kSingleZeroTrackBets[] = {
    {ZERO_GAME, "btnZerroGameTrack", {688, "Zero game", false}, 0},
    {BIG_SERIES, "btnBigSeriesTrack", {689, "Big series", false}, 0},
    {ORPHANS, "btnOrphansTrack", {691, "Orphans", false}, 0},
    {SMALL_SERIES, "btnSeries58Track", {692, "Serie 5/8", false}, 0}};
// The racetrack's wide bets in the special bets' places, one for one, their
// captions raised by kWideBetTextY.
struct WideKey {
    const char* id;
    Caption caption;
};
inline constexpr WideKey kWideBets[] = {{"btnWideBet0", {1701, "+0", false}},
                                        {"btnWideBet1", {1702, "+1", false}},
                                        {"btnWideBet2", {1703, "+2", false}},
                                        {"btnWideBet4", {1704, "+4", false}}};
inline constexpr Font kWideBetFont = BOLD20;
inline constexpr int kWideBetTextY = -5;
// The presets' key, and the bet mode's two captions: painting bets, or
// dragging chips (its second line).
inline constexpr Key kPresetsKey{"btnPresets", {1720, "Presets", true}, {766, 966, 123, 103}, BOLD20,
                                 0, PANEL, 0, -1, CLICKS, true, {9, BOLD16}};
inline constexpr Caption kPaintCaption{1707, "Paint", false};
inline constexpr Caption kDragCaption{1706, "Drag&Drop", false};
inline constexpr Place kBetModeKey{901, 966, 123, 103};
// The racetrack's sector keys: invisible touch areas over the sectors of its
// picture, by the wheel.
inline constexpr Place kDoubleZeroSectors[3] = {{660, 505, 600, 90}, {500, 610, 920, 125}, {660, 750, 600, 86}};
inline constexpr Place kSingleZeroSectors[4] = {
    {785, 503, 260, 60}, {510, 550, 260, 105}, {1150, 615, 260, 90}, {960, 745, 370, 70}};

// The start key's faces; the credit switch's on a demo station.
using Faces = styleplaces::Faces;
inline constexpr Faces kStartFaces{"StartN.png", "StartP.png", "StartP.png", "StartD.png"};
inline constexpr Faces kDemoFaces{"ClientDemo.png", "ClientDemo.png", "ClientDemo.png", "ClientDemo.png"};

// ---- the kiosk: its ticket key and price in the jackpot's place, the
// overlay that greys the credit's switch, the tickets' panel centred on the
// screen.
inline constexpr Place kTicketKey{8, 57, 501, 149};
inline constexpr Font kTicketFont = BOLD36;
inline constexpr Faces kTicketFaces{"specialButtonN.png", nullptr, "specialButtonP.png", "specialButtonD.png"};
inline constexpr Faces kKioskOverlayFaces{"", nullptr, "", "BackgroundOverlay.png"};
inline constexpr int kKioskTicketsW = 1280;
inline constexpr int kKioskTicketsH = 1024;
inline constexpr Line kTicketPrice{{8, 40, 501, 14}, BOLD14};
inline constexpr Place kKioskOverlay{1406, 7, 508, 48};
// The ticket key's captions: too few bets, ready, each combination of an
// order under way (with its number) and its way out; the price's caption
// in the menu's language and the message line's.
inline constexpr Caption kPutBetsCaption{1748, "Put bets to create ticket", false};
inline constexpr Caption kCreateTicketCaption{1749, "Create ticket", false};
inline constexpr Caption kAddCombinationCaption{1792, "Add combination", false};
inline constexpr Caption kOrCancelCaption{1922, "or Cancel", false};
inline constexpr Caption kTicketPriceCaption{1923, "Ticket min price", false};
inline constexpr Caption kKioskMessage{1907, "Please put some bets and then select CREATE TICKET.", false};

// The lock's sign above the station's message box, clear of it.
inline constexpr Place kLockSign{760, 420, 400, 300};
inline constexpr Place kMessageBox{449, 729, 1021, 112};

// ---- the balances, top right: caption left of its rolling value, both
// in the credits panel's place.
inline constexpr Place kCreditsPanel{1406, 9, 508, 140};
struct Balance {
    int y;
    uint32_t colour;
    int message;
    const char* text;
};
inline constexpr int kBalanceCaptionX = 1423;
inline constexpr int kBalanceCaptionW = 133;
inline constexpr int kBalanceValueX = 1556;
inline constexpr int kBalanceValueW = 340;
inline constexpr int kBalanceH = 44;
inline constexpr Font kBalanceFont = BOLD22;
inline constexpr Balance kCreditRow{9, 0xD6C292, 1011, "Credit"};
inline constexpr Balance kBetRow{57, 0xAEAD57, 1013, "BET"};
inline constexpr Balance kWinRow{105, 0x929292, 1012, "WIN"};
// The kiosk's WIN row shows the largest win the bets may bring.
inline constexpr Balance kKioskWinRow{105, 0x929292, 1016, "MAX WIN"};
using styleplaces::kFallingRed;
// The credit's switch between credits and money over the balances.
inline constexpr Place kCreditToggle{1423, 9, 473, 140};
// The last win's caption over the table; on the racetrack lower, at
// kLastWinTrackY. Wide enough for the German "LETZTER GEWINN: 36,00 EUR".
inline constexpr Line kLastWin{{770, 126, 380, 40}, BOLD22};
inline constexpr Caption kLastWinCaption{1010, "LAST WIN", false};
inline constexpr int kLastWinTrackY = 215;

// ---- the status line between the wheel's window and the history
inline constexpr Place kGameMessage{319, 267, 1282, 48};
inline constexpr Line kGameNumber{{8, 267, 245, 48}, BOLD14};
inline constexpr Caption kGameCaption{768, "Game", false};
inline constexpr Line kPlayerNumber{{1666, 267, 245, 48}, BOLD14};
inline constexpr Caption kPlayerCaption{790, "Player", false};
inline constexpr Place kLinkLabel{130, 749, 120, 20};
// The devices' lines (bills, tickets, coins) on the layer.
inline constexpr Font kDeviceLineFont = BOLD14;
// Along the video's top edge, high enough for capitals with umlauts.
inline constexpr Line kMalfunction{{685, 7, 551, 20}, BOLD14};
inline constexpr Caption kMalfunctionCaption{765, "Malfunction voids all plays and pays.", false};
// 33 balls of 53 pixels with their gaps: 1909 pixels, from x 5 to 5 pixels
// before the screen's right edge.
inline constexpr Place kWinHistory{5, 315, 1910, 53};
inline constexpr int kWinHistoryBalls = 33;
inline constexpr int kWinHistoryBall = 53;
inline constexpr int kWinHistoryGap = 5;

// ---- the chips, bottom right: the eraser first, smaller, then five chips,
// each with its glow around it.
inline constexpr int kChipX[6] = {1314, 1422, 1504, 1587, 1669, 1751};
inline constexpr int kChipY = 963;
inline constexpr int kEraserW = 95;
inline constexpr int kEraserH = 100;
inline constexpr int kChipSize = 106;
inline constexpr int kChipGlowX[6] = {805, 900, 966, 1030, 1095, 1160};
inline constexpr int kChipGlowY = 899;
inline constexpr int kChipGlowSize = 132;
// A chip's value; the max chip's word.
inline constexpr Font kChipFont = HISTORY36;
inline constexpr Font kMaxChipFont = APP20;

// ---- the jackpot, top left: a frame per level with its title, pot and
// win animation; with two levels both stand higher.
// A level's pictures are named after it: its frame Jackpot<name>.png, its
// animation Jackpot/<name>JackpotPlayer, its pot's digits under Fonts/<name>.
struct JackpotLevel {
    const char* name;
    int frameY, animationY, potY;
};
inline constexpr JackpotLevel kGoldAlone{"Gold", 76, 18, 102};
inline constexpr JackpotLevel kGold{"Gold", 27, -31, 52};
inline constexpr JackpotLevel kSilver{"Silver", 120, 62, 145};
inline constexpr int kJackpotFrameX = 7;
inline constexpr int kJackpotFrameW = 504;
inline constexpr int kJackpotFrameH = 83;
inline constexpr int kJackpotAnimationX = -142;
inline constexpr int kJackpotAnimationW = 800;
inline constexpr int kJackpotAnimationH = 200;
// The title, from the frame's corner: the word, then the level's name.
inline constexpr Place kJackpotTitle{133, 2, 240, 22};
inline constexpr Caption kJackpotCaption{944, "Jackpot", false};
inline constexpr int kPotX = 40;
inline constexpr int kPotW = 440;
inline constexpr int kPotH = 54;
// The jackpot's least bet above the frames; with two levels at
// kLuckyBetTwoY.
inline constexpr Line kLuckyBet{{7, 60, 503, 14}, BOLD14};
inline constexpr int kLuckyBetTwoY = 11;
// The lucky number's frame right of the jackpot, its picture inside; the
// level's selector over the frame.
inline constexpr Place kLuckyFrame{544, 27, 106, 176};
inline constexpr const char* kLuckyFramePicture = "LuckyNumber.png";
// The selector of each level over the lucky number's frame.
struct Selector {
    const char* id;
    const char* picture;
};
inline constexpr Selector kLuckySelectors[2] = {{"gold_selector", "LuckyNumberUp.png"},
                                                {"silver_selector", "LuckyNumberDown.png"}};
inline constexpr Place kLuckyNumber{549, 69, 96, 95};
// Touching the jackpot's frames opens its history.
inline constexpr Place kJackpotHistory{7, 27, 504, 175};
// The jackpot win's words over its video, in APP110: the caption, then
// the amount; no still picture: without the video they stand on a veil.
inline constexpr styleplaces::JackpotWin kJackpotWin{
    {570, 350, 780, 140}, {570, 520, 780, 126}, {}, false, false, true};
inline constexpr Font kJackpotWinFont = APP110;
// Without a jackpot the logo takes its place.
inline constexpr Place kLogo{7, 11, 502, 195};

} // namespace korva
