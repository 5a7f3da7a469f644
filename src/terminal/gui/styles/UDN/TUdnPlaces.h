#pragma once
// Where the UDN panel (1920 x 1080) puts what a player reads and touches, in
// which bitmap font, and what each key says: the panel builds its widgets
// from these rows and recaptions its keys from the same rows.

#include "terminal/gui/styles/TStylePlaces.h"

namespace udn {

using Place = styleplaces::Place;

// The bitmap fonts of the style's picture folder.
inline constexpr const char* kSmallFont = "/Fonts/HelveticaBold15px_Malfunction";
inline constexpr const char* kInfoFont = "/Fonts/HelveticaBold40px_InfoText";
inline constexpr const char* kCounterCaptionFont = "/Fonts/HelveticaBold20px_CreditsText";
inline constexpr const char* kCounterValueFont = "/Fonts/HelveticaBold26px_CreditsNumber";
inline constexpr const char* kJackpotCaptionFont = "/Fonts/HelveticaBlack34px_JackpotGoldNapis";
inline constexpr const char* kHistoryFont = "Fonts/HelveticaMedBd32px_HistoryNumbers";
inline constexpr const char* kChipFont = "/Fonts/Swiss45px_ChipsBig";

// A caption: its message and the text without one, cased upper or lower,
// only the first word where the key's picture carries the rest.
struct Caption {
    int message;
    const char* text;
    bool upper, firstWord;
};
constexpr styleplaces::Words Said(const Caption& caption)
{
    return styleplaces::UpperOrLower(caption.message, caption.text, caption.upper);
}
struct Key {
    const char* id;
    Caption caption;
    Place at;
};

// The row between the counters and the table, left to right.
inline constexpr int kRowY = 154;
inline constexpr int kRowW = 111;
inline constexpr int kRowH = 42;
inline constexpr Place kLanguageKey{93, kRowY, kRowW, 34};
inline constexpr styleplaces::FontFile kLanguageFont{"AppFontBold.ttf", 16};
inline constexpr Key kVolumeKey{"btnMute", {1743, "Volume", true, false}, {209, kRowY, kRowW, kRowH}};
inline constexpr Key kHelpKey{"btnHelp", {677, "Help", false, true}, {326, kRowY, kRowW, kRowH}};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {699, "Show Wins", true, true}, {443, kRowY, kRowW, kRowH}};
inline constexpr Key kLastGameKey{"btnLastGame", {1741, "Last Game", true, false}, {560, kRowY, kRowW, kRowH}};
inline constexpr Key kDenomiKey{"btnDenomi", {797, "Denomination", false, true}, {1255, kRowY, 222, kRowH}};
inline constexpr Key kLockKey{"btnLock", {676, "Lock", false, true}, {1482, kRowY, kRowW, kRowH}};
inline constexpr Key kCreditsKey{"btnCreditsVisibility", {1742, "Show Credits", true, false}, {1598, kRowY, kRowW, kRowH}};
inline constexpr Key kCashOutKey{"btnPay", {717, "Cash Out", true, true}, {1714, kRowY, kRowW, kRowH}};
// The start key at the end of the betting time bar.
inline constexpr Key kStartKey{"btnStart", {628, "START", true, false}, {1643, 255, 115, 34}};

// The square keys on the board, in the screen's pixels: the table view's
// set and the racetrack view's cross-fade with the view.
enum View { TABLE_VIEW, TRACK_VIEW };
struct BoardKey {
    Key key;
    View view;
};
inline constexpr int kSquare = 111;
inline constexpr BoardKey kRepeatKey{{"btnRepeat", {696, "Repeat Add", false, true}, {167, 834, kSquare, kSquare}}, TABLE_VIEW};
inline constexpr BoardKey kClearKey{{"btnUndo", {695, "Delete", false, true}, {1642, 834, kSquare, kSquare}}, TABLE_VIEW};
inline constexpr BoardKey kDoubleKey{{"btnDoubleUp", {1717, "Double", true, true}, {1642, 382, kSquare, kSquare}}, TABLE_VIEW};
inline constexpr BoardKey kTrackKey{{"btnTrack", {697, "Track view", false, true}, {168, 382, kSquare, kSquare}}, TABLE_VIEW};
inline constexpr BoardKey kTrackRepeatKey{{"btnRepeat", {696, "Repeat Add", false, true}, {511, 662, kSquare, kSquare}}, TRACK_VIEW};
inline constexpr BoardKey kTrackClearKey{{"btnUndo", {695, "Undo", false, true}, {1297, 662, kSquare, kSquare}}, TRACK_VIEW};
inline constexpr BoardKey kTrackDoubleKey{{"btnDoubleUp", {1717, "Double", true, true}, {1297, 550, kSquare, kSquare}}, TRACK_VIEW};
inline constexpr BoardKey kTableKey{{"btnTrack", {698, "Table View", false, true}, {511, 550, kSquare, kSquare}}, TRACK_VIEW};

// The bet keys along the bottom, stepping down towards the chips: the
// table's own on the left, the wheel's series on the right.
inline constexpr int kBetKeyH = 50;
inline constexpr Key kNeighbourKey{"btnNeighb", {694, "Neighbours", false, true}, {166, 969, kSquare, kBetKeyH}};
inline constexpr Key kMaxKey{"btnMax", {693, "Crown", false, true}, {281, 977, kSquare, kBetKeyH}};
inline constexpr Key kFinaliKey{"btnFinali", {1726, "Finali", true, true}, {394, 986, kSquare, kBetKeyH}};
inline constexpr Key kSnakeKey{"btnSnake", {1747, "Snake", false, true}, {507, 994, kSquare, kBetKeyH}};
// The series of the single-zero wheel: series 5/8, big series, zero game,
// orphans; of the double-zero wheel: its two zero games, orphans plain and
// orphans cheval. Their longer names take two lines, which stand on the
// row's baseline only with room above it: those keys reach up to the arc's
// top, their bottoms where the arc puts them.
inline constexpr int kArcTop = 969;
constexpr Place ArcKey(int x, int y)
{
    return {x, kArcTop, kSquare, y + kBetKeyH - kArcTop};
}
inline constexpr Key kSingleSeries[] = {
    {"btnSeries58", {692, "Serie 5/8", false, true}, {1301, 994, kSquare, kBetKeyH}},
    {"btnBigSeries", {689, "Big series", false, true}, {1415, 986, kSquare, kBetKeyH}},
    {"btnZerroGame", {688, "Zero game", false, true}, {1530, 977, kSquare, kBetKeyH}},
    {"btnOrphans", {691, "Orphans", false, true}, {1644, 969, kSquare, kBetKeyH}},
};
inline constexpr Key kTwinSeries[] = {
    {"btnBigSeries", {1716, "Double Zero Game", false, true}, ArcKey(1415, 986)},
    {"btnSeries58", {1715, "Zero Game", false, true}, ArcKey(1301, 994)},
    {"btnOrphans1", {1745, "Orphans plain", false, true}, ArcKey(1530, 977)},
    {"btnOrphans", {1746, "Orphans cheval", false, true}, ArcKey(1644, 969)},
};

// Chips along the bottom edge: the eraser small on the left, the others
// large, ending on the screen's bottom edge.
// Their pictures: <stem>_D not chosen, <stem>_N chosen, the chips' stems
// numbered from 1; a chip's glow numbered the same.
inline constexpr const char* kEraserPictures = "Chips/chipX";
inline constexpr const char* kChipPictures = "Chips/chip";
inline constexpr const char* kChipGlow = "Chips/Animation/Chip0";
inline constexpr Place kChips[6] = {{639, 965, 90, 90},    {723, 935, 145, 145}, {833, 935, 145, 145},
                                    {943, 935, 145, 145},  {1053, 935, 145, 145}, {1163, 935, 145, 145}};

// A label drawn in a bitmap font.
struct Glyph {
    const char* name;
    Place at;
    const char* font;
};
// The value of one credit under the denomination key it explains.
inline constexpr Glyph kDenomiLine{"plDenomi", {1255, 198, 222, 22}, kSmallFont};
// Up the right edge, turned: the game's number and the table's limits. The
// limits' centres stand 251 pixels apart: their German lines, over 200
// pixels long each, ran into each other at 201.
inline constexpr Glyph kGameLine{"plRegistrationInfo", {1770, 130, 251, 251}, kSmallFont};
inline constexpr Glyph kMinBetLine{"plMinBet", {1770, 420, 251, 251}, kSmallFont};
inline constexpr Glyph kMaxBetLine{"plMaxBet", {1770, 671, 251, 251}, kSmallFont};
// Over the credit counters at the top right: along the bottom edge the
// chips would cover it.
inline constexpr Glyph kMalfunctionLine{"plMalfunction", {1224, 0, 628, 18}, kSmallFont};
inline constexpr Caption kGameTitle{768, "Game", true, false};
inline constexpr Caption kMalfunctionNotice{765, "Malfunction voids all plays and pays", true, false};
// The game phase over the betting time bar, below the "1 credit =" line,
// whose columns a long phase text reaches.
inline constexpr Glyph kPhaseLine{"pMainText", {167, 214, 1585, 50}, kInfoFont};
// The station's number on its badge right of the table.
inline constexpr Place kStationBadge{1794, 376, 88, 88};
inline constexpr const char* kStationBadgePicture = "Player.png";
inline constexpr Glyph kStationNumber{"pPlayboardNum", kStationBadge, kInfoFont};

// The game phase's time bar, its looks cut from the skins at its place.
inline constexpr Place kTimeBar{167, 265, 1469, 15};
inline constexpr Place kDebugLine{168, 267, 1467, 11};
inline constexpr Place kLinkLine{130, 749, 120, 20};
inline constexpr Place kWinHistory{168, 298, 1582, 67};
// The history's 34 balls side by side without gaps, the newest 59 pixels
// square, the others 46.
struct HistoryBalls {
    int count, gap, firstGap, ballW, ballH, firstW, firstH;
};
inline constexpr HistoryBalls kWinHistoryBalls{34, 0, 0, 46, 46, 59, 59};
// The balls' pictures <stem><Black|Red|Green><Small|Big>[_click].png: the
// clicking look for a number with bets and for a pressed ball.
inline constexpr const char* kHistoryPictures = "LastNumbers/LastNumber";
inline constexpr Place kStatisticsKey{75, 291, 85, 80};
// The statistics key's faces; its high face is its normal one.
using Faces = styleplaces::Faces;
inline constexpr Faces kStatisticsFaces{"/ExtendedStatistic/Dot_normal.png", nullptr,
                                        "/ExtendedStatistic/Dot_click.png", "/ExtendedStatistic/Dot_disable.png"};

// The camera's video in its frame, the mini racetrack left of it; without a
// camera the last win number stands right of the mini racetrack.
inline constexpr Place kVideo{825, 5, 390, 185};
inline constexpr Place kCameraFrame{697, 0, 520, 191};
inline constexpr Faces kCameraFrameFaces{"/CameraFrame.png", "", "", "/CameraFrame.png"};
// Without a camera, the wheel while the ball runs.
inline constexpr const char* kWheelPicture = "/WinNumbers/Wheel.png";
inline constexpr Place kMiniTrack{699, 3, 187, 187};
// The mini racetrack's lights of either wheel, over its background.
inline constexpr const char* kSingleZeroMiniTrack = "/MiniTrack/0/";
inline constexpr const char* kDoubleZeroMiniTrack = "/MiniTrack/00/";
inline constexpr const char* kMiniTrackBackground = "Background.png";
inline constexpr Place kLastWinNumber{962, 8, 176, 176};

// The counters: credit, bet and win in their frame at the top right, and
// opposite them the max win, last bet and last win. With the jackpot on,
// its display takes the top left and all six share the right frame.
inline constexpr Place kCountersFrame{1225, 16, 629, 128};
inline constexpr Place kLeftCountersFrame{77, 16, 616, 128};
// The right frame's picture with the jackpot on and without it; the left's.
inline constexpr const char* kCountersPicture = "CounterNormal.png";
inline constexpr const char* kCountersAlonePicture = "CounterRight.png";
inline constexpr const char* kLeftCountersPicture = "CounterLeft.png";
inline constexpr int kCounterH = 37;
struct Counter {
    const char* captionName;
    const char* valueName;
    Caption caption;
};
// Caption and value of a counter with the jackpot on, and without it.
struct CounterPlaces {
    Place caption, value;
};
struct CounterRow {
    Counter counter;
    CounterPlaces withJackpot, alone;
};
inline constexpr CounterRow kCreditCounter{{"plCurrentCreditCaption", "polCurrentCreditValue", {1011, "Credit", true, false}},
                                           {{1241, 23, 100, 37}, {1341, 23, 176, 37}},
                                           {{1250, 23, 100, 37}, {1449, 23, 390, 37}}};
inline constexpr CounterRow kBetCounter{{"plCurrentBetCaption", "polCurrentBetValue", {1013, "BET", true, false}},
                                        {{1241, 62, 100, 37}, {1341, 62, 176, 37}},
                                        {{1250, 62, 100, 37}, {1449, 62, 390, 37}}};
inline constexpr CounterRow kWinCounter{{"plCurrentWinCaption", "polCurrentWinValue", {1012, "WIN", true, false}},
                                        {{1241, 101, 100, 37}, {1341, 101, 176, 37}},
                                        {{1250, 101, 100, 37}, {1449, 101, 390, 37}}};
// Each figure whole in its row, the last clear of the frame.
inline constexpr CounterRow kMaxWinFigure{{"plMaxWinCaption", "plMaxWinValue", {1016, "MAX WIN", true, false}},
                                          {{1553, 23, 120, 37}, {1686, 23, 153, 37}},
                                          {{95, 23, 120, 37}, {250, 23, 425, 37}}};
inline constexpr CounterRow kLastBetFigure{{"plLastBetCaption", "plLastBetValue", {1014, "LAST BET", true, false}},
                                           {{1553, 62, 100, 37}, {1686, 62, 153, 37}},
                                           {{95, 62, 205, 37}, {300, 62, 375, 37}}};
inline constexpr CounterRow kLastWinFigure{{"plLastWinCaption", "plLastWinValue", {1010, "LAST WIN", true, false}},
                                           {{1553, 101, 100, 37}, {1686, 101, 153, 37}},
                                           {{95, 101, 205, 37}, {300, 101, 375, 37}}};

// The jackpot display at the top left, framed all round: inside the screen,
// clear of the camera frame (697) and ending above the row of keys (154)
// with a gap of felt. The places inside it are the screen's.
inline constexpr Place kJackpot{31, 0, 660, 150};
// Its touch area: the display as it is painted.
inline constexpr Place kJackpotKey = kJackpot;
// Its background with one level and with two; the two levels' frame holds
// the silver level's box below the gold pot, left of the lucky number.
inline constexpr const char* kOneLevelBackground = "Jackpot/Background.png";
inline constexpr const char* kTwoLevelsBackground = "Jackpot/Background2.png";
inline constexpr int kJackpotRim = 4;
inline constexpr Place kSilverBox{41, 90, 556, 52};
// A level's animations over the display: the jackpot game, a bet that
// takes part.
struct JackpotSprites {
    const char* game;
    const char* bet;
};
inline constexpr JackpotSprites kOneLevelSprites{"Jackpot/JackpotGame/JackpotGame", "Jackpot/Bet/Bet"};
inline constexpr JackpotSprites kGoldSprites{"Jackpot/JackpotGame/JackpotGameGold", "Jackpot/Bet/BetGold"};
inline constexpr JackpotSprites kSilverSprites{"Jackpot/JackpotGame/JackpotGameSilver", "Jackpot/Bet/BetSilver"};
inline constexpr Caption kJackpotTitle{944, "Jackpot", true, false};
// The least bet's line along the top inside the frame, the title below it.
inline constexpr Glyph kJackpotCaption{"plJackpotLable", {76, 22, 510, 35}, kJackpotCaptionFont};
inline constexpr Glyph kLuckyBetLine{"plLuckyBetValue", {36, kJackpotRim, 610, 18}, kSmallFont};
inline constexpr Place kLuckyNumber{603, 48, 59, 59};
// The lucky number's ball: black, green on high, red when down.
inline constexpr Faces kLuckyNumberFaces{"Jackpot/BlackBig.png", "Jackpot/GreenBig.png", "Jackpot/RedBig.png", ""};
inline constexpr Place kLuckyHint{579, 19, 104, 120};
// A pot's display: its place on the screen, its digit strip, its
// separators' pictures ("Cyphers/Dot" or "Comma" and their end), its name
// and the font of the currency beside it; its digits 10 pixels closer.
using Pot = styleplaces::PotLook;
// One level: the one pot large.
inline constexpr Pot kOnePot{{76, 63, 510, 66}, "/Cyphers/66px_JackpotGoldNumberBIG.png", "Cyphers/", "GoldBIG.png",
                             "PotCyphersGold", "Fonts/HelveticaBlack70px_JackpotGoldNumberBIG", -10};
// Two levels: gold above silver.
inline constexpr Pot kGoldPot{{152, 23, 422, 64}, "/Cyphers/58px_JackpotGoldSMALL.png", "Cyphers/", "GoldSMALL.png",
                              "PotCyphersGold", "Fonts/HelveticaBlack60px_JackpotGoldNumberSMALL", -10};
inline constexpr Pot kSilverPot{{162, 95, 422, 42}, "/Cyphers/42px_JackpotSilverSMALL.png", "Cyphers/",
                                "SilverSMALL.png", "PotCyphersSilver", "Fonts/HelveticaBlack42px_JackpotSilverNumberSMALL",
                                -10};

// The panel's own message box below the table's band of the station's
// messages, above the chips (935).
inline constexpr Place kMessageBox{0, 818, 1021, 112};
// The counters' light is the I/O board's tenth button.
inline constexpr uint16_t kCountersIlluminationKey = 280;

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot
enum Slot {
    LANGUAGE_KEY, CREDIT_CAPTION, BET_CAPTION, LAST_BET_CAPTION, WIN_CAPTION, LAST_WIN_CAPTION, MAX_WIN_CAPTION,
    SHOW_WINS_KEY, LOCK_KEY, HELP_KEY, LAST_GAME_KEY, CREDITS_KEY, CASH_OUT_KEY, DENOMI_KEY, START_KEY,
    REPEAT_KEY, CLEAR_KEY, DOUBLE_KEY, TRACK_KEY, TRACK_REPEAT_KEY, TRACK_CLEAR_KEY, TRACK_DOUBLE_KEY, TABLE_KEY,
    NEIGHBOUR_KEY, MAX_KEY, FINALI_KEY, SNAKE_KEY,
    // The series' keys by the members they fill (the plain orphans' key is
    // the second orphans key on the single-zero wheel).
    SMALL_SERIES_KEY, BIG_SERIES_KEY, ZERO_GAME_KEY, ORPHANS_KEY, SECOND_ORPHANS_KEY,
    VOLUME_KEY, JACKPOT_CAPTION, MALFUNCTION_LINE,
    SLOT_COUNT
};
using styleplaces::Case;
using styleplaces::Cut;
using styleplaces::Only;
// A key's caption picture, its first word where its picture carries the rest.
constexpr styleplaces::CaptionRow Picture(int slot, const Caption& caption)
{
    return styleplaces::PictureCaption(slot, Said(caption), caption.firstWord ? Cut::FIRST_WORD : Cut::WHOLE);
}
constexpr styleplaces::CaptionRow CounterCaption(int slot, const CounterRow& row)
{
    return styleplaces::TextCaption(slot, Said(row.counter.caption));
}
// The limits' heads.
inline constexpr styleplaces::Words kMinBetWords = styleplaces::Cased(styleplaces::kMinBetWords, Case::UPPER);
inline constexpr styleplaces::Words kMaxBetWords = styleplaces::Cased(styleplaces::kMaxBetWords, Case::UPPER);
inline constexpr styleplaces::CaptionRow kCreditCaption = CounterCaption(CREDIT_CAPTION, kCreditCounter).OrCurrency();
inline constexpr styleplaces::CaptionRow kCaptions[] = {
    styleplaces::LanguageCaption(LANGUAGE_KEY),
    kCreditCaption,
    CounterCaption(BET_CAPTION, kBetCounter),
    CounterCaption(LAST_BET_CAPTION, kLastBetFigure),
    CounterCaption(WIN_CAPTION, kWinCounter),
    CounterCaption(LAST_WIN_CAPTION, kLastWinFigure),
    CounterCaption(MAX_WIN_CAPTION, kMaxWinFigure),
    Picture(SHOW_WINS_KEY, kShowWinsKey.caption),
    Picture(LOCK_KEY, kLockKey.caption),
    Picture(HELP_KEY, kHelpKey.caption),
    Picture(LAST_GAME_KEY, kLastGameKey.caption),
    Picture(CREDITS_KEY, kCreditsKey.caption),
    Picture(CASH_OUT_KEY, kCashOutKey.caption),
    Picture(DENOMI_KEY, kDenomiKey.caption),
    Picture(START_KEY, kStartKey.caption),
    Picture(REPEAT_KEY, kRepeatKey.key.caption),
    Picture(CLEAR_KEY, kClearKey.key.caption),
    Picture(DOUBLE_KEY, kDoubleKey.key.caption),
    Picture(TRACK_KEY, kTrackKey.key.caption),
    Picture(TRACK_REPEAT_KEY, kTrackRepeatKey.key.caption),
    Picture(TRACK_CLEAR_KEY, kTrackClearKey.key.caption),
    Picture(TRACK_DOUBLE_KEY, kTrackDoubleKey.key.caption),
    Picture(TABLE_KEY, kTableKey.key.caption),
    Picture(NEIGHBOUR_KEY, kNeighbourKey.caption),
    Picture(MAX_KEY, kMaxKey.caption),
    Picture(FINALI_KEY, kFinaliKey.caption),
    Picture(SNAKE_KEY, kSnakeKey.caption),
    Picture(SMALL_SERIES_KEY, kSingleSeries[0].caption).For(Only::SINGLE_ZERO),
    Picture(BIG_SERIES_KEY, kSingleSeries[1].caption).For(Only::SINGLE_ZERO),
    Picture(ZERO_GAME_KEY, kSingleSeries[2].caption).For(Only::SINGLE_ZERO),
    Picture(SECOND_ORPHANS_KEY, kSingleSeries[3].caption).For(Only::SINGLE_ZERO),
    Picture(BIG_SERIES_KEY, kTwinSeries[0].caption).For(Only::DOUBLE_ZERO),
    Picture(SMALL_SERIES_KEY, kTwinSeries[1].caption).For(Only::DOUBLE_ZERO),
    Picture(ORPHANS_KEY, kTwinSeries[2].caption).For(Only::DOUBLE_ZERO),
    Picture(SECOND_ORPHANS_KEY, kTwinSeries[3].caption).For(Only::DOUBLE_ZERO),
    Picture(VOLUME_KEY, kVolumeKey.caption),
    styleplaces::TextCaption(JACKPOT_CAPTION, Said(kJackpotTitle)),
    styleplaces::TextCaption(MALFUNCTION_LINE, Said(kMalfunctionNotice)),
};
static_assert(styleplaces::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace udn
