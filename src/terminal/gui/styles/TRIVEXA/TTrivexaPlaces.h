#pragma once
// Where the TRIVEXA panel (1280 x 1024) puts what a player reads and
// touches, and what each key says: the panel builds its widgets from these
// rows.
#include <guisan/graphics.hpp>

#include "terminal/gui/styles/TStylePlaces.h"

namespace trivexa {

using Place = styleplaces::Place;

// The panel's fonts: the file and size of each, in the order of Font.
enum Font {
    APP11, APP14, APP18, APP28, APP46, APP110,
    // A chip's value.
    CHIP25,
    BOLD12, BOLD14, BOLD15, BOLD20,
    FONT_COUNT
};
using FontFile = styleplaces::FontFile;
inline constexpr FontFile kFonts[FONT_COUNT] = {
    {"AppFont.ttf", 11},     {"AppFont.ttf", 14},     {"AppFont.ttf", 18},     {"AppFont.ttf", 28},
    {"AppFont.ttf", 46},     {"AppFont.ttf", 110},    {"AppFont.ttf", 25},     {"AppFontBold.ttf", 12},
    {"AppFontBold.ttf", 14}, {"AppFontBold.ttf", 15}, {"AppFontBold.ttf", 20},
};

// A key's caption: its message and the text without one (no message: none
// set from the language), in lower or upper case, split over the key's two
// lines at the first blank.
struct Caption {
    int message;
    const char* text;
    bool upper;
};
inline constexpr Caption kNoCaption{0, nullptr, false};
constexpr styleplaces::Words Said(const Caption& caption)
{
    return styleplaces::UpperOrLower(caption.message, caption.text, caption.upper);
}

// A key: its id, place, the caption's lowering and the caption.
struct Key {
    const char* id;
    Place at;
    int textY;
    Caption caption;
};

// ---- the corners above the board
inline constexpr Key kDenomiKey{"btnDenomi", {6, 7, 84, 36}, 0, kNoCaption};
// What the denomination key's amount is, under it.
inline constexpr Caption kDenomiKeyWords{797, "Denomination", false};
inline constexpr Key kCashOutKey{"btnPay", {6, 60, 83, 94}, 0, {717, "Cash Out", true}};
inline constexpr Key kLanguageKey{"btnLang", {8, 158, 80, 43}, 0, kNoCaption};
inline constexpr Key kHelpKey{"btnHelp", {1192, 7, 80, 49}, 0, {677, "Help", false}};
inline constexpr Key kShowWinsKey{"btnShowPossibleWins", {1192, 57, 79, 70}, 0, {699, "Show Wins", true}};
// Under the player's number: the padlock's face is the key.
inline constexpr Key kLockKey{"btnLock", {1205, 169, 58, 33}, 0, kNoCaption};
// The statistics' touch area over the hot and cold numbers.
inline constexpr Key kInfoKey{"btnStatistics", {90, 0, 372, 69}, 0, kNoCaption};
inline constexpr Place kHotCold{90, 0, 372, 69};

// ---- beside the board: the table's keys, and the racetrack's in their
// places
inline constexpr Key kRepeatKey{"btnRepeat", {1180, 723, 90, 94}, 3, {696, "Repeat", false}};
inline constexpr Key kTrackKey{"btnTrack", {10, 723, 90, 94}, 0, {697, "Track Layout", false}};
// Shown over the racetrack too, with their faces cut from the table's
// pictures: clear of the table's edge lines (x 99-100 and 1179-1180), which
// would stand on the racetrack's felt.
inline constexpr Key kClearKey{"btnClear", {1181, 817, 89, 94}, -3, {695, "Clear", false}};
inline constexpr Key kUndoKey{"btnUndo", {10, 817, 89, 94}, 10, {1714, "Undo", false}};
// The racetrack's two keys in its upper corners, where its oval leaves the
// board free: beside the table's keys they would stand over its cells.
inline constexpr Key kTrackRepeatKey{"btnRepeat", {1178, 360, 94, 98}, 3, {696, "Repeat", false}};
inline constexpr Key kTableKey{"btnTrack", {8, 360, 94, 98}, 0, {698, "Table Layout", false}};

// ---- the row below the board
inline constexpr int kRowY = 925;
inline constexpr int kRowKey = 90;
inline constexpr Key kMaxKey{"btnMax", {460, kRowY, kRowKey, kRowKey}, 0, {693, "Crown", false}};
inline constexpr Key kNeighbourKey{"btnNeighb", {550, kRowY, kRowKey, kRowKey}, 0, {694, "Neighbour Bet", false}};
// The wheel's series, by the wheel: the double-zero wheel has no key at 370
// and its zero game is the big series key. The two orphans keys: the plain
// one (btnOrphans1) and the split one (btnOrphans).
enum Series { ZERO_GAME, BIG_SERIES, ORPHANS_PLAIN, ORPHANS, SMALL_SERIES };
struct SeriesKey {
    Series series;
    Key key;
};
inline constexpr SeriesKey kSingleSeries[] = {
    {ZERO_GAME, {"btnZerroGame", {370, kRowY, kRowKey, kRowKey}, 0, {688, "Zero game", false}}},
    {BIG_SERIES, {"btnBigSeries", {100, kRowY, kRowKey, kRowKey}, 0, {689, "Big series", false}}},
    {ORPHANS_PLAIN, {"btnOrphans1", {280, kRowY, kRowKey, kRowKey}, 0, {690, "Orphans plain", false}}},
    {ORPHANS, {"btnOrphans", {190, kRowY, kRowKey, kRowKey}, 0, {691, "Orphans", false}}},
    {SMALL_SERIES, {"btnSeries58", {10, kRowY, kRowKey, kRowKey}, 0, {692, "Serie 5/8", false}}},
};
inline constexpr SeriesKey kTwinSeries[] = {
    {SMALL_SERIES, {"btnSeries58", {10, kRowY, kRowKey, kRowKey}, 0, {1715, "Single Zero Game", false}}},
    {BIG_SERIES, {"btnBigSeries", {100, kRowY, kRowKey, kRowKey}, 0, {1716, "Double Zero Game", false}}},
    {ORPHANS_PLAIN, {"btnOrphans1", {280, kRowY, kRowKey, kRowKey}, 0, {690, "Orphans plain", false}}},
    {ORPHANS, {"btnOrphans", {190, kRowY, kRowKey, kRowKey}, 0, {691, "Orphans", false}}},
};
// The racetrack's captions over its series' bands, each the caption of its
// series' key: on one line, or on two like the key (`twoLines`).
struct TrackCaption {
    Series series;
    const char* id;
    Place at;
    unsigned align;
    bool twoLines;
};
inline constexpr TrackCaption kSingleTrack[] = {
    {ZERO_GAME, "btnZeroGameTrack", {463, 533, 211, 29}, gcn::Graphics::CENTER, false},
    {BIG_SERIES, "btnBigSeriesTrack", {264, 534, 115, 49}, gcn::Graphics::LEFT, true},
    // On the slanting part beyond zero, where the band is as high as the
    // line over the length of the words.
    {BIG_SERIES, "btnBigSeriesTrack", {872, 494, 150, 28}, gcn::Graphics::CENTER, false},
    {ORPHANS_PLAIN, "btnOrphansTrackPlain", {256, 684, 115, 49}, gcn::Graphics::LEFT, true},
    {ORPHANS, "btnOrphansTrackCheval", {945, 594, 109, 53}, gcn::Graphics::RIGHT, true},
    {SMALL_SERIES, "btnSeries58Track", {612, 704, 211, 29}, gcn::Graphics::CENTER, false},
};
inline constexpr TrackCaption kTwinTrack[] = {
    {BIG_SERIES, "btnBigSeriesTrack", {528, 698, 226, 28}, gcn::Graphics::CENTER, false},
    {ORPHANS_PLAIN, "btnOrphansTrackPlain", {231, 619, 200, 28}, gcn::Graphics::LEFT, false},
    {ORPHANS, "btnOrphansTrackCheval", {848, 619, 200, 28}, gcn::Graphics::RIGHT, false},
    {SMALL_SERIES, "btnSeries58Track", {528, 546, 226, 28}, gcn::Graphics::CENTER, false},
};
// The racetrack's wide bets in the series' places: +0 to +6.
inline constexpr Key kWideKeys[] = {
    {"btnWideBet0", {10, kRowY, kRowKey, kRowKey}, 0, {1701, "+0", false}},
    {"btnWideBet1", {100, kRowY, kRowKey, kRowKey}, 0, {1702, "+1", false}},
    {"btnWideBet2", {190, kRowY, kRowKey, kRowKey}, 0, {1703, "+2", false}},
    {"btnWideBet4", {280, kRowY, kRowKey, kRowKey}, 0, {1704, "+4", false}},
    {"btnWideBet6", {370, kRowY, kRowKey, kRowKey}, 0, {1705, "+6", false}},
};
inline constexpr Key kBetModeKey{"btnBetMode", {664, 923, 97, 97}, 0, kNoCaption};
// The bet mode's caption: the mode a touch bets in.
inline constexpr Caption kPaintCaption{1707, "Paint", false};
inline constexpr Caption kDragCaption{1706, "Drag&Drop", false};
// Six chips side by side between the bet mode's key and the screen's edge,
// each with its glow around it.
inline constexpr int kChipX[6] = {776, 860, 944, 1028, 1112, 1196};
inline constexpr styleplaces::ChipRow kChipRow = styleplaces::EvenChipRow(kChipX, 930, 80, {-26, 904, 132, 132});

// ---- the band of the game message, between the history and the board
inline constexpr Key kStartKey{"btnStart", {1182, 322, 89, 34}, 0, {628, "Start", true}};
inline constexpr Key kLastGameKey{"btnLastGame", {11, 322, 89, 34}, 0, {1741, "Last Game", true}};
inline constexpr Key kSoundKey{"btnMute", {11, 221, 89, 34}, 0, kNoCaption};
inline constexpr Key kCreditsKey{"btnCreditsVisibility", {1182, 221, 89, 34}, 0, kNoCaption};
inline constexpr Place kTimeBar{102, 322, 1079, 34};
inline constexpr Place kGameMessage{100, 223, 1082, 26};
inline constexpr Place kDebugLine{100, 325, 1080, 15};
// Two digits of the bold 20-pixel font inside a ball's face; a pressed
// ball shows its own look.
inline constexpr styleplaces::HistoryBar kWinHistory{{12, 263, 1260, 50}, 28, 4, 4, 41, 50, "down"};
// The denomination and the limits under the game message.
struct Line {
    Place at;
    unsigned align;
};
inline constexpr Line kDenomiLine{{105, 223, 159, 13}, gcn::Graphics::LEFT};
inline constexpr Line kDenomiKeyLine{{6, 43, 84, 13}, gcn::Graphics::CENTER};
inline constexpr Line kMinBetLine{{1015, 223, 159, 13}, gcn::Graphics::RIGHT};
inline constexpr Line kMaxBetLine{{1015, 236, 159, 13}, gcn::Graphics::RIGHT};
inline constexpr Line kGameNumberLine{{105, 236, 153, 13}, gcn::Graphics::LEFT};
inline constexpr Line kMalfunctionLine{{790, 188, 400, 13}, gcn::Graphics::CENTER};
// As the language writes it.
inline constexpr Caption kMalfunctionNotice{765, "Malfunction voids all plays and pays.", false};

// ---- the top centre and right: the last win number or the video, the
// jackpot, the counters
inline constexpr Place kLastWinNumber{461, 7, 331, 195};
// The logo in the last win number's place, where the style ships one.
inline constexpr const char* kLogoPicture = "/WinNumbers/Logo.png";
inline constexpr Place kVideo{463, 7, 327, 195};
inline constexpr Place kVideoLarge{331, 7, 592, 350};
inline constexpr Place kJackpot{97, 70, 350, 120};
// On the jackpot's display, from its corner: one pot alone, or gold and
// silver with their selectors; the lucky number and its least bet. The
// least bet stands over the number, ending at its right edge: under it the
// line had room for neither its letters' height nor a money amount.
inline constexpr Place kGoldAlonePot{5, 50, 240, 70};
inline constexpr Place kGoldPot{25, 48, 210, 40};
inline constexpr Place kSilverPot{25, 85, 210, 40};
inline constexpr Place kPotSelectors[2] = {{240, 66, 20, 14}, {240, 93, 20, 14}};
inline constexpr Place kLuckyNumber{367, 101, 67, 67};
inline constexpr Place kLuckyBet{180, 13, 157, 14};
// The jackpot win's words over its silent video (caption, then amount) or
// the amount on its still picture, in APP110.
inline constexpr styleplaces::JackpotWin kJackpotWin{
    {246, 350, 780, 126}, {246, 500, 780, 126}, {246, 809, 780, 126}, true, true, false};
inline constexpr Place kCounters{808, 10, 382, 172};
inline constexpr Place kCreditToggle{817, 9, 375, 176};
// Each counter: the caption, and the value under it.
struct Counter {
    int captionX, captionY, valueY;
    Caption caption;
};
inline constexpr int kCounterValueX = 1020;
// A caption's and a plain figure's width, an odometer's, their height.
inline constexpr int kCaptionW = 177;
inline constexpr int kCounterValueW = 170;
inline constexpr int kCounterH = 25;
inline constexpr Counter kCreditCounter{1013, 10, 34, {1011, "Credit", false}};
inline constexpr Counter kBetCounter{1013, 71, 95, {1013, "BET", false}};
inline constexpr Counter kWinCounter{1012, 133, 157, {1012, "WIN", false}};
// The plain figures at the counters' left: top win, last bet, last win.
inline constexpr int kFigureValueX = 815;
inline constexpr Counter kMaxWinFigure{808, 10, 34, {1016, "MAX WIN", false}};
inline constexpr Counter kLastBetFigure{808, 71, 95, {1014, "Last bet", false}};
inline constexpr Counter kLastWinFigure{808, 133, 157, {1010, "LAST WIN", false}};

// ---- on the layer
// The player and the station's number above the lock key.
inline constexpr Place kPlayerCaption{1195, 134, 74, 16};
inline constexpr Caption kPlayerTitle{790, "Player", true};
inline constexpr Place kPlayerNumber{1195, 150, 74, 18};
inline constexpr Place kLinkLine{130, 749, 120, 20};
// The device lines (hidden on this style's screen).
inline constexpr Place kDeviceLines[3] = {{530, 757, 120, 12}, {650, 757, 150, 12}, {770, 757, 150, 12}};
// The panel's box under the station's (721 to 819), not over its words.
inline constexpr Place kLockSign{419, 396, 400, 300};
inline constexpr Place kMessageBox{0, 823, 724, 98};

// The faces of the keys and marks that are pictures of their own.
using Faces = styleplaces::Faces;
inline constexpr Faces kLockFaces{"Lock_Button.png", "", "Lock_Button.png", ""};
inline constexpr Faces kTrackRepeatFaces{"RepetirButtonN.png", "RepetirButtonN.png", "RepetirButtonH.png",
                                         "RepetirButtonD.png"};
inline constexpr Faces kTableFaces{"MesaButtonN.png", "MesaButtonN.png", "MesaButtonH.png", "MesaButtonD.png"};
inline constexpr Faces kLuckyFaces{"LuckyNumberBlk.png", "LuckyNumberGrn.png", "LuckyNumberRed.png", ""};
inline constexpr Faces kSelectorFaces{"JackpotSelector.png", nullptr, nullptr, ""};

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot
enum Slot {
    LANGUAGE_KEY, CREDIT_CAPTION, BET_CAPTION, LAST_BET_CAPTION, WIN_CAPTION, LAST_WIN_CAPTION, MAX_WIN_CAPTION,
    START_KEY, LAST_GAME_KEY, SHOW_WINS_KEY, LOCK_KEY, HELP_KEY, REPEAT_KEY, CLEAR_KEY, NEIGHBOUR_KEY, TRACK_KEY,
    TRACK_REPEAT_KEY, TABLE_KEY, UNDO_KEY, MAX_KEY, CASH_OUT_KEY, BET_MODE_RADIO,
    // The series' keys by the members they fill (the plain orphans' key
    // fills the first orphans member), then their racetrack captions.
    ZERO_GAME_KEY, BIG_SERIES_KEY, ORPHANS_KEY, SECOND_ORPHANS_KEY, SMALL_SERIES_KEY,
    ZERO_GAME_TRACK_CAPTION, BIG_SERIES_TRACK_CAPTION, SECOND_BIG_SERIES_TRACK_CAPTION, ORPHANS_TRACK_CAPTION,
    SECOND_ORPHANS_TRACK_CAPTION, SMALL_SERIES_TRACK_CAPTION,
    WIDE_0_RADIO, WIDE_1_RADIO, WIDE_2_RADIO, WIDE_4_RADIO, WIDE_6_RADIO, MALFUNCTION_LINE, PLAYER_CAPTION,
    SLOT_COUNT
};
using styleplaces::Case;
using styleplaces::Cut;
using styleplaces::Only;
// A key's words on its two lines.
constexpr styleplaces::CaptionRow TwoLines(int slot, const Key& key)
{
    return styleplaces::TextCaption(slot, Said(key.caption), Cut::TWO_LINES);
}
constexpr styleplaces::CaptionRow CounterCaption(int slot, const Counter& counter)
{
    return styleplaces::TextCaption(slot, Said(counter.caption));
}
// A series' key of a wheel on its two lines; the key's words over the
// racetrack's band, on one line or on two like the key.
template <size_t N>
constexpr Caption SeriesCaption(const SeriesKey (&row)[N], Series series)
{
    for (const SeriesKey& key : row)
        if (key.series == series)
            return key.key.caption;
    return kNoCaption;
}
template <size_t N>
constexpr styleplaces::CaptionRow SeriesRow(int slot, const SeriesKey (&row)[N], Series series, Only wheel)
{
    return styleplaces::TextCaption(slot, Said(SeriesCaption(row, series)), Cut::TWO_LINES).For(wheel);
}
template <size_t N>
constexpr styleplaces::CaptionRow TrackRow(int slot, const SeriesKey (&row)[N], const TrackCaption& band, Only wheel)
{
    return styleplaces::TextCaption(slot, Said(SeriesCaption(row, band.series)),
                                    band.twoLines ? Cut::TWO_LINES : Cut::ONE_LINE)
        .For(wheel);
}
inline constexpr styleplaces::Words kPlayerWords{790, "Player", Case::UPPER};
inline constexpr styleplaces::CaptionRow kCaptions[] = {
    styleplaces::LanguageCaption(LANGUAGE_KEY),
    CounterCaption(CREDIT_CAPTION, kCreditCounter).OrCurrency(),
    CounterCaption(BET_CAPTION, kBetCounter),
    CounterCaption(LAST_BET_CAPTION, kLastBetFigure),
    CounterCaption(WIN_CAPTION, kWinCounter),
    CounterCaption(LAST_WIN_CAPTION, kLastWinFigure),
    CounterCaption(MAX_WIN_CAPTION, kMaxWinFigure),
    styleplaces::TextCaption(START_KEY, Said(kStartKey.caption)),
    styleplaces::TextCaption(LAST_GAME_KEY, Said(kLastGameKey.caption)),
    TwoLines(SHOW_WINS_KEY, kShowWinsKey),
    // The padlock's face says it all: both lines empty.
    TwoLines(LOCK_KEY, kLockKey),
    TwoLines(HELP_KEY, kHelpKey),
    TwoLines(REPEAT_KEY, kRepeatKey).OrNarrow(styleplaces::kNarrowRepeat),
    TwoLines(CLEAR_KEY, kClearKey),
    TwoLines(NEIGHBOUR_KEY, kNeighbourKey),
    TwoLines(TRACK_KEY, kTrackKey),
    TwoLines(TRACK_REPEAT_KEY, kTrackRepeatKey).OrNarrow(styleplaces::kNarrowRepeat),
    TwoLines(TABLE_KEY, kTableKey),
    TwoLines(UNDO_KEY, kUndoKey),
    TwoLines(MAX_KEY, kMaxKey),
    TwoLines(CASH_OUT_KEY, kCashOutKey),
    styleplaces::BetModeCaption(BET_MODE_RADIO, Said(kPaintCaption), Said(kDragCaption),
                                styleplaces::CaptionKind::BET_MODE),
    SeriesRow(ZERO_GAME_KEY, kSingleSeries, ZERO_GAME, Only::SINGLE_ZERO),
    SeriesRow(BIG_SERIES_KEY, kSingleSeries, BIG_SERIES, Only::SINGLE_ZERO),
    SeriesRow(ORPHANS_KEY, kSingleSeries, ORPHANS_PLAIN, Only::SINGLE_ZERO),
    SeriesRow(SECOND_ORPHANS_KEY, kSingleSeries, ORPHANS, Only::SINGLE_ZERO),
    SeriesRow(SMALL_SERIES_KEY, kSingleSeries, SMALL_SERIES, Only::SINGLE_ZERO),
    SeriesRow(SMALL_SERIES_KEY, kTwinSeries, SMALL_SERIES, Only::DOUBLE_ZERO),
    SeriesRow(BIG_SERIES_KEY, kTwinSeries, BIG_SERIES, Only::DOUBLE_ZERO),
    SeriesRow(ORPHANS_KEY, kTwinSeries, ORPHANS_PLAIN, Only::DOUBLE_ZERO),
    SeriesRow(SECOND_ORPHANS_KEY, kTwinSeries, ORPHANS, Only::DOUBLE_ZERO),
    TrackRow(ZERO_GAME_TRACK_CAPTION, kSingleSeries, kSingleTrack[0], Only::SINGLE_ZERO),
    TrackRow(BIG_SERIES_TRACK_CAPTION, kSingleSeries, kSingleTrack[1], Only::SINGLE_ZERO),
    TrackRow(SECOND_BIG_SERIES_TRACK_CAPTION, kSingleSeries, kSingleTrack[2], Only::SINGLE_ZERO),
    TrackRow(ORPHANS_TRACK_CAPTION, kSingleSeries, kSingleTrack[3], Only::SINGLE_ZERO),
    TrackRow(SECOND_ORPHANS_TRACK_CAPTION, kSingleSeries, kSingleTrack[4], Only::SINGLE_ZERO),
    TrackRow(SMALL_SERIES_TRACK_CAPTION, kSingleSeries, kSingleTrack[5], Only::SINGLE_ZERO),
    TrackRow(BIG_SERIES_TRACK_CAPTION, kTwinSeries, kTwinTrack[0], Only::DOUBLE_ZERO),
    TrackRow(ORPHANS_TRACK_CAPTION, kTwinSeries, kTwinTrack[1], Only::DOUBLE_ZERO),
    TrackRow(SECOND_ORPHANS_TRACK_CAPTION, kTwinSeries, kTwinTrack[2], Only::DOUBLE_ZERO),
    TrackRow(SMALL_SERIES_TRACK_CAPTION, kTwinSeries, kTwinTrack[3], Only::DOUBLE_ZERO),
    styleplaces::TextCaption(WIDE_0_RADIO, Said(kWideKeys[0].caption)),
    styleplaces::TextCaption(WIDE_1_RADIO, Said(kWideKeys[1].caption)),
    styleplaces::TextCaption(WIDE_2_RADIO, Said(kWideKeys[2].caption)),
    styleplaces::TextCaption(WIDE_4_RADIO, Said(kWideKeys[3].caption)),
    styleplaces::TextCaption(WIDE_6_RADIO, Said(kWideKeys[4].caption)),
    styleplaces::TextCaption(MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    styleplaces::TextCaption(PLAYER_CAPTION, kPlayerWords),
};
static_assert(styleplaces::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace trivexa
