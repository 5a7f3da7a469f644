#pragma once
#include <cstddef>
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

// ---- captions: what the language writes on a style's widgets
// A caption's words in the language shown: the text of `message` (message
// 0: the text as written), in their case, then the tail as written; no
// text: none.
enum class Case : unsigned char { AS_WRITTEN, UPPER, LOWER };
struct Words {
    int message;
    const char* text;
    Case casing = Case::AS_WRITTEN;
    const char* tail = "";
};
// Words as written, not from the catalogue.
constexpr Words Plain(const char* text)
{
    return {0, text};
}
// How a key's words stand on its two lines.
enum class Cut : unsigned char {
    // On the first line; the second left as it is.
    WHOLE,
    // On the first line; the second emptied.
    WHOLE_CLEARED,
    // On the first line; the second emptied and hidden.
    ONE_LINE,
    // Up to the first blank, the rest on the second line, which shows.
    TWO_LINES,
    // The same, the second line shown or hidden as it was.
    TWO_LINES_AS_SET,
    // Up to the first blank only.
    FIRST_WORD,
};
enum class CaptionKind : unsigned char {
    // The widget's own text: a label's, a bitmap-font label's, a key's, a
    // radio's.
    TEXT,
    // A key's picture of the message in the language shown, the key given
    // the words for where there is none (the text as written where the
    // language's are empty).
    PICTURE,
    // The language key: the language shown, in its own name (message 3).
    LANGUAGE,
    // The language key naming the language it changes to.
    NEXT_LANGUAGE,
    // The words, ": " and the station's number.
    STATION,
    // The bet-mode radio: `words` while not chosen (painting), `other`
    // while chosen (dragging).
    BET_MODE,
    // The bet-mode radio with both: `words` on the first line, padded to
    // ten bytes, `other` on the second.
    BET_MODES,
};
// The stations a caption is for.
enum class Only : unsigned char { ANY, SINGLE_ZERO, DOUBLE_ZERO, KIOSK, NOT_KIOSK };

// A caption of a style's table: on the panel's widget in `slot`, the words
// cut and written as the kind says.
struct CaptionRow {
    int slot;
    Words words;
    Cut cut = Cut::WHOLE;
    CaptionKind kind = CaptionKind::TEXT;
    Only only = Only::ANY;
    // In money the balance's unit instead of the words.
    bool orCurrency = false;
    // With `longFrom` bytes or more on its first line the key takes the
    // style's font `longFont`, with fewer `font` (longFrom 0: the key keeps
    // its font).
    unsigned longFrom = 0;
    int font = 0;
    int longFont = 0;
    // In `lateLanguage` two lines part at the first blank from byte
    // `lateFrom` on.
    int lateLanguage = 0;
    unsigned lateFrom = 0;
    // The bet mode's second words.
    Words other = {0, nullptr, Case::AS_WRITTEN};
    // A key's narrower words: taken where its own stand wider than the key
    // less its margins and the language shown has these (a shorter word of
    // the language for a key whose width its art fixes).
    Words narrow = {0, nullptr, Case::AS_WRITTEN};

    constexpr CaptionRow For(Only stations) const
    {
        CaptionRow row = *this;
        row.only = stations;
        return row;
    }
    constexpr CaptionRow OrCurrency() const
    {
        CaptionRow row = *this;
        row.orCurrency = true;
        return row;
    }
    constexpr CaptionRow LongFrom(unsigned bytes, int shortFont, int longerFont) const
    {
        CaptionRow row = *this;
        row.longFrom = bytes;
        row.font = shortFont;
        row.longFont = longerFont;
        return row;
    }
    constexpr CaptionRow PartsLaterIn(int language, unsigned from) const
    {
        CaptionRow row = *this;
        row.lateLanguage = language;
        row.lateFrom = from;
        return row;
    }
    constexpr CaptionRow OrNarrow(int message) const
    {
        CaptionRow row = *this;
        row.narrow = {message, words.text, words.casing, words.tail};
        return row;
    }
};

// The narrower words of the repeat key (message 696) and of its auto-repeat
// look (message 1721), where a language has them.
inline constexpr int kNarrowRepeat = 1952;
inline constexpr int kNarrowAutoRepeat = 1953;
// The least room left and right of a key's words.
inline constexpr int kKeyWordsMargin = 5;

// The rows by kind.
constexpr CaptionRow TextCaption(int slot, Words words, Cut cut = Cut::WHOLE)
{
    return {slot, words, cut};
}
constexpr CaptionRow PictureCaption(int slot, Words words, Cut cut = Cut::WHOLE)
{
    return {slot, words, cut, CaptionKind::PICTURE};
}
inline constexpr Words kLanguageName{3, "SELECT LANGUAGE", Case::AS_WRITTEN};
constexpr CaptionRow LanguageCaption(int slot, CaptionKind kind = CaptionKind::LANGUAGE)
{
    return {slot, kLanguageName, Cut::WHOLE, kind};
}
constexpr CaptionRow StationCaption(int slot, Words words)
{
    return {slot, words, Cut::WHOLE, CaptionKind::STATION};
}
constexpr CaptionRow BetModeCaption(int slot, Words paint, Words drag, CaptionKind kind)
{
    CaptionRow row{slot, paint, Cut::WHOLE, kind};
    row.other = drag;
    return row;
}
// Words more than one style writes, as the catalogue holds them.
inline constexpr Words kNoWords{0, nullptr, Case::AS_WRITTEN};
inline constexpr Words kMinBetWords{1526, "Min Bet", Case::AS_WRITTEN};
inline constexpr Words kMaxBetWords{1527, "Max Bet", Case::AS_WRITTEN};
inline constexpr Words kMalfunctionWords{765, "Malfunction voids all plays and pays.", Case::AS_WRITTEN};
inline constexpr Words kPlayboardWords{715, "Playboard", Case::AS_WRITTEN};
// The game's line before the first game's number.
inline constexpr Words kGameNumberWords{768, "Game", Case::AS_WRITTEN, ": 0"};
// A style's caption in capitals or in small letters.
constexpr Words UpperOrLower(int message, const char* text, bool upper)
{
    return {message, text, upper ? Case::UPPER : Case::LOWER};
}
// The words in another case.
constexpr Words Cased(Words words, Case casing)
{
    words.casing = casing;
    return words;
}
// Every row's slot below `slots`.
template <size_t N>
constexpr bool SlotsWithin(const CaptionRow (&rows)[N], int slots)
{
    for (const CaptionRow& row : rows)
        if (row.slot < 0 || row.slot >= slots)
            return false;
    return true;
}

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
    // The video's words on a dark band: its pictures run from dark to
    // light grey, and white words on the light ones do not read.
    bool wordsOnBand = false;
};
// The shared panel's show over the middle of the screen (the words centred
// on the panel, whatever its width).
inline constexpr JackpotWin kMiddleJackpotWin{{0, 350, 780, 126}, {0, 500, 780, 126}, {}, false, false, false, true};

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
// or the words as given where that is 0; as a word inside a line is written
// where headInLine) and the joint before the amount; credits with their
// word (as inside a line where creditInLine; after a blank unless unitBlank
// is off); money with the currency in capitals after it, or on the side the
// operator's sign setting gives where currencyBySign; the whole line in
// capitals where upper.
struct JackpotBetWords {
    const char* lead = "";
    int headText = 0;
    const char* head = "";
    bool headInLine = false;
    const char* joint = "";
    bool creditInLine = false;
    bool unitBlank = true;
    bool currencyBySign = false;
    bool upper = false;
    // The head alone in capitals, the credit word as the catalogue has it.
    bool headUpper = false;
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

// A row of chips of their own pictures (AddChip's): each chip's place and
// its glow's, chip 0 the eraser.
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

// A win-number history bar of equal balls (a TStyleNumberBar2): its place, the balls' count,
// gaps and size, and the look of a pressed ball's pictures ("empty" or
// "down").
struct HistoryBar {
    Place at;
    int balls, gap, firstGap, ballW, ballH;
    const char* pressedLook;
};

// ---- the short panels' rows (NARO, PERUX, ZELK and FYO)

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

// Chips cut from the screen's skins, side by side (ChipRow's chips have
// pictures of their own): how many, each one's x and the x of its value on
// it, the row's y, the chips' size and the value's y.
struct SkinChipRow {
    int count;
    int x[6];
    int textX[6];
    int y, w, h;
    int textY;
};

// A history bar of win numbers (a TStyleNumberBar): its place and font,
// its balls' pictures (of that file type), the gap after the newest and
// between the others, upwards or along, the red and black balls' offset,
// how many it shows, the numbers' lowering and ink.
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
