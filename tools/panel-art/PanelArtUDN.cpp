// The UDN player panel's pictures and fonts: counters, camera frame, mini
// racetrack, jackpot display, chips and their glow, history balls, lucky
// hints, statistics dot, lock picture and the buttons' caption pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PanelArt.h"
#include "PanelArtKit.h"
#include "terminal/gui/player/TLuckyHints.h"
#include "terminal/gui/styles/UDN/TUdnPlaces.h"

namespace panelart {
namespace {

using namespace kit;

const Rgba kGold{230, 180, 30, 255};
const Rgba kSilver{200, 200, 215, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kFelt{15, 70, 40, 255};
// Where the system's message box writes its lines on this style's screen.
constexpr int kErrorBandY = 382;
constexpr int kErrorBandH = 316;

// The atlas of an animation of frames in a row, "<stem>.xml" beside its
// picture "<stem>.png".
void Atlas(const std::string& folder, const std::string& stem, int w, int h, int frames = 4)
{
    const std::string slash = stem.find('/') == std::string::npos ? stem : stem.substr(stem.rfind('/') + 1);
    std::ofstream atlas((std::filesystem::path(folder) / (stem + ".xml")).string());
    atlas << "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" << slash << ".png\">\n";
    for (int k = 0; k < frames; ++k)
        atlas << " <sprite n=\"" << k << "\" x=\"" << k * w << "\" y=\"0\" w=\"" << w << "\" h=\"" << h << "\"/>\n";
    atlas << "</TextureAtlas>\n";
}

// A looping animation of four frames in a row: a band of light sweeping
// across the frame.
void Sweep(Painter& p, const std::string& folder, const std::string& stem, int w, int h, Rgba c)
{
    p.Save(stem + ".png", 4 * w, h, [&](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 0});
        for (int k = 0; k < 4; ++k) {
            SDL_Rect band = {k * w + (w / 5) * (k + 1) - w / 10, h / 4, std::max(4, w / 8), h / 2};
            Fill(s, &band, Rgba{c.r, c.g, c.b, 120});
        }
    });
    Atlas(folder, stem, w, h);
}

// The jackpot win's show over the whole screen, its intro and its loop: a
// dark veil in a gold frame whose lamps run along it (every other lamp lit,
// the other half in the next frame), the middle left dark for the won
// amount the panel writes over it. The lamps stand in the frame's band,
// over nothing of the screen. Two frames each, drawn as they are: of the
// screen's size.
void WinShow(Painter& p, const std::string& folder)
{
    constexpr int w = 1920, h = 1080, frames = 2, band = 24, lamp = 12, pitch = 48;
    const Rgba dim{120, 90, 20, 255}, lit{255, 236, 140, 255};
    for (const char* stem : {"Jackpot/WinAnimation/Intro4", "Jackpot/WinAnimation/Loop4"}) {
        p.Save(std::string(stem) + ".png", frames * w, h, [&](SDL_Surface* s) {
            for (int k = 0; k < frames; ++k) {
                SDL_Rect frame = {k * w, 0, w, h};
                Fill(s, &frame, kGold);
                SDL_Rect veil = {k * w + band, band, w - 2 * band, h - 2 * band};
                Fill(s, &veil, {12, 12, 24, 240});
                const int inset = (band - lamp) / 2;
                int n = 0;
                for (int x = inset; x + lamp <= w - inset; x += pitch, ++n)
                    for (int y : {inset, h - inset - lamp}) {
                        SDL_Rect bulb = {k * w + x, y, lamp, lamp};
                        Fill(s, &bulb, (n + k) % 2 == 0 ? lit : dim);
                    }
                n = 0;
                for (int y = inset + pitch; y + lamp <= h - inset - pitch; y += pitch, ++n)
                    for (int x : {inset, w - inset - lamp}) {
                        SDL_Rect bulb = {k * w + x, y, lamp, lamp};
                        Fill(s, &bulb, (n + k) % 2 == 0 ? lit : dim);
                    }
            }
        });
        Atlas(folder, stem, w, h, frames);
    }
}

// A pocket's place on the round mini racetrack (187 x 187).
SDL_Rect MiniPocket(int place, int pockets)
{
    const double a = 2 * 3.14159265358979 * place / pockets - 3.14159265358979 / 2;
    return {93 + static_cast<int>(std::lround(80 * std::cos(a))) - 7,
            93 + static_cast<int>(std::lround(80 * std::sin(a))) - 7, 14, 14};
}

void Spot(SDL_Surface* s, const SDL_Rect& at, Rgba fill)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    SDL_Rect frame = at;
    Fill(s, &frame, kGold);
    SDL_Rect inner = {at.x + 2, at.y + 2, at.w - 4, at.h - 4};
    Fill(s, &inner, fill);
}

bool Fonts(const std::string& folder)
{
    const struct {
        const char* stem;
        int size;
        SDL_Color colour;
    } fonts[] = {{"Fonts/HelveticaBold26px_CreditsNumber", 26, {255, 255, 255, 255}},
                 {"Fonts/HelveticaBold20px_CreditsText", 20, {255, 220, 120, 255}},
                 {"Fonts/HelveticaBold15px_Malfunction", 15, {230, 230, 230, 255}},
                 {"Fonts/HelveticaBold40px_InfoText", 40, {255, 255, 255, 255}},
                 // Two digits inside the 46-pixel history ball.
                 {"Fonts/HelveticaMedBd32px_HistoryNumbers", 24, {255, 255, 255, 255}},
                 {"Fonts/Swiss45px_ChipsBig", 40, {255, 255, 255, 255}},
                 // The jackpot's title: a line of 34 pixels, its box's height.
                 {"Fonts/HelveticaBlack34px_JackpotGoldNapis", 29, {255, 220, 90, 255}},
                 {"Fonts/HelveticaBlack70px_JackpotGoldNumberBIG", 60, {255, 220, 90, 255}},
                 {"Fonts/HelveticaBlack60px_JackpotGoldNumberSMALL", 50, {255, 220, 90, 255}},
                 {"Fonts/HelveticaBlack42px_JackpotSilverNumberSMALL", 36, {220, 220, 235, 255}},
                 {"Fonts/HelveticaBoldCN80px_ErrorSmall", 48, {255, 255, 255, 255}},
                 // The won amount over the jackpot show: its glyphs in one row
                 // stay within a texture's width at this size.
                 {"Fonts/HelveticaBlack200px_JackpotGold", 100, {255, 220, 90, 255}}};
    bool ok = true;
    for (const auto& font : fonts)
        ok = BitmapFont(folder, font.stem, font.size, font.colour) && ok;
    return ok;
}

// A small pie chart in the middle of a round button: red, black and green
// shares, rimmed in the button's colour.
void StatisticsPie(SDL_Surface* s, Rgba rim)
{
    const double cx = (s->w - 1) / 2.0, cy = (s->h - 1) / 2.0, r = std::min(s->w, s->h) / 2.0 - 16;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > r)
                continue;
            const double a = std::fmod(std::atan2(y - cy, x - cx) * 180 / 3.14159265358979 + 450, 360);
            const Rgba c = d > r - 2 ? rim : a < 170 ? NumberColour(1) : a < 340 ? Rgba{10, 10, 10, 255} : NumberColour(0);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    SDL_UnlockSurface(s);
}

// The last win number in the camera frame when no camera is there: a
// disc of the number's colour with the figure; while the ball runs, the
// wheel's pockets round the felt.
void LastWinNumbers(Painter& p)
{
    constexpr int kSide = 176;
    TTF_Font* font = TTF_OpenFont(kBoldFont, 84);
    for (int n = 0; n <= 37; ++n) {
        const std::string text = n == 37 ? "00" : std::to_string(n);
        const auto paint = [&](SDL_Surface* s) {
            Fill(s, nullptr, {0, 0, 0, 0});
            Disc(s, NumberColour(n), kGold);
            Text(s, font, text, SDL_Color{255, 255, 255, 255});
        };
        if (n < 37)
            p.Save("WinNumbers/LastWin" + text + ".png", kSide, kSide, paint);
        p.Save("00_WinNumbers/LastWin" + text + ".png", kSide, kSide, paint);
    }
    if (font != nullptr)
        TTF_CloseFont(font);
    p.Save("WinNumbers/Wheel.png", kSide, kSide, [&](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 0});
        Disc(s, kFelt, kGold);
        for (int k = 0; k < 37; ++k) {
            const double a = 2 * 3.14159265358979 * k / 37 - 3.14159265358979 / 2;
            SDL_Rect at = {kSide / 2 + static_cast<int>(std::lround(72 * std::cos(a))) - 6,
                           kSide / 2 + static_cast<int>(std::lround(72 * std::sin(a))) - 6, 12, 12};
            Fill(s, &at, NumberColour(kWheelSingle[k]));
        }
    });
}

void MiniTrack(Painter& p)
{
    for (const bool twin : {false, true}) {
        const int pockets = twin ? 38 : 37;
        const int* wheel = twin ? kWheelDouble : kWheelSingle;
        const std::string folder = twin ? "MiniTrack/00/" : "MiniTrack/0/";
        p.Save(folder + "Background.png", 187, 187, [&](SDL_Surface* s) {
            Disc(s, kFelt, kGold);
            for (int k = 0; k < pockets; ++k) {
                const SDL_Rect at = MiniPocket(k, pockets);
                Fill(s, &at, NumberColour(wheel[k]));
            }
        });
        for (int k = 0; k < pockets; ++k) {
            const int n = wheel[k];
            const std::string nn = (n <= 9 ? "0" : "") + std::to_string(n) + ".png";
            const SDL_Rect at = MiniPocket(k, pockets);
            p.Save(folder + "Normal/" + nn, 187, 187, [&](SDL_Surface* s) { Spot(s, at, Rgba{240, 200, 60, 255}); });
            p.Save(folder + "Win/" + nn, 187, 187, [&](SDL_Surface* s) { Spot(s, at, kWhite); });
        }
    }
}

// A dark box with the jackpot display's rim in the colour.
void Rimmed(SDL_Surface* s, SDL_Rect box, Rgba rim)
{
    Fill(s, &box, rim);
    constexpr int r = udn::kJackpotRim;
    SDL_Rect inner = {box.x + r, box.y + r, box.w - 2 * r, box.h - 2 * r};
    Fill(s, &inner, {20, 20, 30, 255});
}

bool Jackpot(Painter& p, const std::string& folder)
{
    // The display's size, framed in gold to its edges.
    const udn::Place& at = udn::kJackpot;
    const SDL_Rect whole{0, 0, at.w, at.h};
    p.Save(udn::kOneLevelBackground, at.w, at.h, [&](SDL_Surface* s) { Rimmed(s, whole, kGold); });
    p.Save(udn::kTwoLevelsBackground, at.w, at.h, [&](SDL_Surface* s) {
        Rimmed(s, whole, kGold);
        const udn::Place& silver = udn::kSilverBox;
        Rimmed(s, {silver.x - at.x, silver.y - at.y, silver.w, silver.h}, kSilver);
    });
    const struct {
        const char* stem;
        Rgba c;
    } sprites[] = {{"Jackpot/JackpotGame/JackpotGame", kGold},     {"Jackpot/Bet/Bet", kGold},
                   {"Jackpot/JackpotGame/JackpotGameGold", kGold}, {"Jackpot/Bet/BetGold", kGold},
                   {"Jackpot/JackpotGame/JackpotGameSilver", kSilver}, {"Jackpot/Bet/BetSilver", kSilver}};
    for (const auto& sprite : sprites)
        Sweep(p, folder, sprite.stem, at.w, at.h, sprite.c);
    const struct {
        const char* file;
        int number;
    } balls[] = {{"Jackpot/GreenBig.png", 0}, {"Jackpot/RedBig.png", 1}, {"Jackpot/BlackBig.png", 2}};
    for (const auto& ball : balls)
        p.Save(ball.file, 59, 59, [&](SDL_Surface* s) { Disc(s, NumberColour(ball.number), kWhite); });
    const struct {
        const char* digits;
        const char* dot;
        const char* comma;
        int w, h;
        Rgba c;
    } pots[] = {{"Cyphers/66px_JackpotGoldNumberBIG.png", "Cyphers/DotGoldBIG.png", "Cyphers/CommaGoldBIG.png", 52, 66,
                 kGold},
                {"Cyphers/58px_JackpotGoldSMALL.png", "Cyphers/DotGoldSMALL.png", "Cyphers/CommaGoldSMALL.png", 46, 58,
                 kGold},
                {"Cyphers/42px_JackpotSilverSMALL.png", "Cyphers/DotSilverSMALL.png", "Cyphers/CommaSilverSMALL.png",
                 34, 42, kSilver}};
    for (const auto& pot : pots) {
        // Each strip's digits as tall as its cells allow: a taller digit
        // runs into the cells above and below, and shows their strokes.
        TTF_Font* digits = TTF_OpenFont(kBoldFont, pot.h * 52 / 66);
        if (digits == nullptr)
            return false;
        const SDL_Color text{pot.c.r, pot.c.g, pot.c.b, 255};
        p.Save(pot.digits, pot.w, 11 * pot.h, [&](SDL_Surface* s) { DigitStrip(s, digits, text); });
        p.Save(pot.dot, 16, pot.h, [&](SDL_Surface* s) { MarkOnBaseline(s, pot.c, false, digits, pot.h); });
        p.Save(pot.comma, 16, pot.h, [&](SDL_Surface* s) { MarkOnBaseline(s, pot.c, true, digits, pot.h); });
        TTF_CloseFont(digits);
    }
    WinShow(p, folder);
    // The lucky hints, in the order of the hint button's states.
    TTF_Font* words = TTF_OpenFont(kBoldFont, 22);
    const char* hints[9] = {"1-12", "13-24", "25-36", "1-18", "19-36", "EVEN", "ODD", "BLACK", "RED"};
    for (int k = 0; k < 9; ++k)
        p.Save(luckyhints::kPictures[k], 104, 120, [&](SDL_Surface* s) {
            const Rgba face = k == 7 ? Rgba{20, 20, 20, 255} : (k == 8 ? Rgba{190, 20, 30, 255} : kFelt);
            Face(s, face, kGold, 3);
            Text(s, words, hints[k], SDL_Color{255, 255, 255, 255});
        });
    if (words != nullptr)
        TTF_CloseFont(words);
    return true;
}

void Chips(Painter& p, const std::string& folder)
{
    const Rgba colours[6] = {{150, 150, 150, 255}, {30, 90, 200, 255}, {200, 40, 40, 255},
                             {30, 150, 60, 255},   {120, 40, 160, 255}, {220, 150, 20, 255}};
    for (int k = 0; k < 6; ++k) {
        const int size = k == 0 ? 90 : 145;
        const Rgba c = colours[k];
        const std::string stem = k == 0 ? std::string("Chips/chipX") : "Chips/chip" + std::to_string(k);
        p.Save(stem + "_D.png", size, size, [&](SDL_Surface* s) {
            Disc(s, Rgba{Uint8(c.r / 2), Uint8(c.g / 2), Uint8(c.b / 2), 255}, Rgba{200, 200, 200, 255});
        });
        // The eraser's selected picture is the board's own.
        if (k == 0)
            continue;
        p.Save(stem + "_N.png", size, size, [&](SDL_Surface* s) { Disc(s, c, kWhite); });
        const std::string glow = "Chips/Animation/Chip0" + std::to_string(k);
        Sweep(p, folder, glow, size, size, kWhite);
    }
}

void History(Painter& p)
{
    const struct {
        const char* colour;
        int number;
    } kinds[] = {{"Black", 2}, {"Red", 1}, {"Green", 0}};
    for (const auto& kind : kinds)
        for (const bool big : {false, true})
            for (const bool click : {false, true}) {
                const int size = big ? 59 : 46;
                const Rgba c = NumberColour(kind.number);
                const std::string file = std::string("LastNumbers/LastNumber") + kind.colour + (big ? "Big" : "Small") +
                                         (click ? "_click" : "") + ".png";
                // A disc two pixels inside its cell: neighbours do not touch,
                // at either of the bar's two heights.
                p.Save(file, size, size, [&](SDL_Surface* s) {
                    Fill(s, nullptr, {0, 0, 0, 0});
                    if (click)
                        Inlay(s, kGold, 2);
                    else
                        Inlay(s, c, 2);
                    Inlay(s, click ? c : Rgba{Uint8(c.r / 2 + 10), Uint8(c.g / 2 + 10), Uint8(c.b / 2 + 10), 255}, 4);
                });
            }
}

// The caption pictures ("TextImages/<language>/<message>N.png", pressed
// "C", disabled "D") of the panel's picture-captioned buttons, each the
// size of its button, in the languages the demo offers: English (11), German
// (12) and Romanian (22, the catalogue's built-in language), each in its own
// words (the demo's catalogue has the same ones); and language 23, whose
// words the board's even and odd cells carry, in English. A picture has room
// for the whole message, on two lines where one does not take it.
struct CaptionText {
    int message;
    const char* english;
    const char* german;
    const char* romanian;
};
// The buttons of one size share their picture size.
struct CaptionSize {
    int w, h;
    // The text box inside the picture when narrower than it; 0: the whole
    // width.
    int textW;
    std::vector<CaptionText> texts;
};
const CaptionSize kCaptions[] = {
    {111, 42, 0,
     {{699, "SHOW WINS", "GEWINNE ZEIGEN", "ARATĂ CÂȘTIGURI"},
      {676, "lock", "sperren", "blocare"},
      {677, "help", "hilfe", "ajutor"},
      {1741, "LAST GAME", "LETZTES SPIEL", "ULTIMUL JOC"},
      {1742, "SHOW CREDITS", "GUTHABEN ZEIGEN", "ARATĂ CREDITE"},
      {717, "CASH OUT", "AUSZAHLEN", "RETRAGERE"}}},
    // The "1 credit =" line stands under the button: the caption takes the
    // button's whole width.
    {222, 42, 0, {{797, "denomination", "stückelung", "denominație"}}},
    {115, 34, 0, {{628, "START", "START", "START"}}},
    {111, 111, 0,
     {{696, "repeat add", "wiederholen", "repetă"},
      {695, "delete", "löschen", "șterge"},
      {1717, "DOUBLE", "DOPPELN", "DUBLU"},
      {697, "track view", "kessel", "vedere pistă"},
      {698, "table view", "tableau", "vedere masă"}}},
    {142, 102, 0,
     {{1729, "HOT NUMBERS", "HEISSE ZAHLEN", "NUMERE CALDE"}, {1730, "COLD NUMBERS", "KALTE ZAHLEN", "NUMERE RECI"}}},
};
const int kLanguages[] = {11, 12, 22, 23};
// The words of the keys along the bottom (the panel's places give their
// messages and places).
const CaptionText kBottomRowTexts[] = {
    {694, "neighbours", "nachbarn", "vecini"},
    {693, "crown", "krone", "coroana"},
    {1726, "FINALI", "FINALI", "FINALE"},
    {1747, "SNAKE", "SCHLANGE", "ȘARPE"},
    {688, "zero game", "zero spiel", "joc zero"},
    {689, "big series", "große serie", "seria mare"},
    {692, "serie 5/8", "serie 5/8", "seria 5/8"},
    {691, "orphans", "orphelins", "orfeline"},
    {1715, "zero game", "null spiel", "joc zero simplu"},
    {1716, "double zero game", "doppelnull spiel", "joc dublu zero"},
    {1745, "orphans plain", "orphelins plein", "orfeline plain"},
    {1746, "orphans cheval", "orphelins cheval", "orfeline cheval"},
};

// The volume button's word, over the bars of its state.
const CaptionText kVolumeWord{1743, "VOLUME", "LAUTSTÄRKE", "VOLUM"};

std::string InLanguage(const CaptionText& caption, int language)
{
    return language == 12 ? caption.german : language == 22 ? caption.romanian : caption.english;
}

// The lines of a text in a font: on one line when it fits the box, else
// cut at its first blank onto two; whether they fit.
bool LinesFit(TTF_Font* font, int boxW, int boxH, const std::string& text, std::vector<std::string>& lines)
{
    const size_t blank = text.find(' ');
    lines = {text};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    if ((w > boxW - 8 || h > boxH - 4) && blank != std::string::npos)
        lines = {text.substr(0, blank), text.substr(blank + 1)};
    int widest = 0;
    for (const std::string& line : lines) {
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
    }
    return widest <= boxW - 8 && TTF_FontLineSkip(font) * static_cast<int>(lines.size()) <= boxH - 4;
}

// The largest size (from `largest` down to 8) at which the text fits the box.
int FittingSize(int boxW, int boxH, const std::string& text, int largest)
{
    for (int size = largest; size > 8; --size) {
        TTF_Font* font = TTF_OpenFont(kBoldFont, size);
        if (font == nullptr)
            return 8;
        std::vector<std::string> lines;
        const bool fits = LinesFit(font, boxW, boxH, text, lines);
        TTF_CloseFont(font);
        if (fits)
            return size;
    }
    return 8;
}

// The text in the box, as large as fits (at most `largest`, 0: half the
// box's height): on one line, else cut at its first blank onto two.
void FittedText(SDL_Surface* s, int boxW, const std::string& text, SDL_Color colour, int largest = 0)
{
    const int size = FittingSize(boxW, s->h, text, largest > 0 ? std::min(largest, s->h / 2) : s->h / 2);
    TTF_Font* font = TTF_OpenFont(kBoldFont, size);
    if (font == nullptr)
        return;
    std::vector<std::string> lines;
    LinesFit(font, boxW, s->h, text, lines);
    const int lineH = TTF_FontLineSkip(font);
    int y = (s->h - lineH * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), colour)) {
            SDL_Rect at = {(boxW - glyphs->w) / 2, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, s, &at);
            SDL_FreeSurface(glyphs);
        }
        y += lineH;
    }
    TTF_CloseFont(font);
}

// The keys along the bottom stand on a shallow arc over a felt without
// frames: their captions read as one row only in one size on one baseline,
// each within its key. Both wheels' rows take the largest size that holds
// all their words on one line or, where one does not hold them, on two
// rising from the baseline.
struct RowKey {
    const udn::Key* key;
    SDL_Rect box; // the room for the words, in the screen's pixels
};

RowKey RowKeyOf(const udn::Key& key)
{
    constexpr int kMargin = 3;
    const udn::Place& at = key.at;
    return {&key, {at.x + kMargin, at.y + kMargin, at.w - 2 * kMargin, at.h - 2 * kMargin}};
}

// The text on one line, else on two cut at the blank that leaves the
// narrower longer line; empty when neither fits the width.
std::vector<std::string> Lines(TTF_Font* font, const std::string& text, int width)
{
    auto wide = [font](const std::string& line) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        return w;
    };
    if (wide(text) <= width)
        return {text};
    std::vector<std::string> best;
    int bestWidth = width + 1;
    for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        const std::string first = text.substr(0, blank), second = text.substr(blank + 1);
        const int widest = std::max(wide(first), wide(second));
        if (widest < bestWidth) {
            bestWidth = widest;
            best = {first, second};
        }
    }
    return best;
}

struct RowLooks {
    int language;
    char letter[3];
    SDL_Color colour[3];
};

std::string WordsOf(const udn::Key& key, int language)
{
    for (const CaptionText& text : kBottomRowTexts)
        if (text.message == key.caption.message)
            return InLanguage(text, language);
    return key.caption.text;
}

// A key's words in a font: their lines, and the baselines of the last line
// its box allows (none where low > high or no lines).
struct KeyLines {
    std::vector<std::string> lines;
    int low = 1, high = 0;
};
KeyLines LinesIn(TTF_Font* font, const RowKey& k, int language)
{
    KeyLines fit;
    fit.lines = Lines(font, WordsOf(*k.key, language), k.box.w);
    if (fit.lines.empty())
        return fit;
    const int rising = TTF_FontLineSkip(font) * (static_cast<int>(fit.lines.size()) - 1);
    fit.low = k.box.y + TTF_FontAscent(font) + rising;
    fit.high = k.box.y + k.box.h + TTF_FontDescent(font);
    return fit;
}

// The largest size that holds every key's words on one baseline, and that
// baseline; {8, 0} where none does.
std::pair<int, int> RowFit(const std::vector<RowKey>& row, int language)
{
    for (int size = 24; size > 8; --size) {
        TTF_Font* font = TTF_OpenFont(kBoldFont, size);
        if (font == nullptr)
            break;
        int low = -100000, high = 100000;
        for (const RowKey& k : row) {
            const KeyLines fit = LinesIn(font, k, language);
            low = fit.lines.empty() ? 100000 : std::max(low, fit.low);
            high = std::min(high, fit.high);
        }
        TTF_CloseFont(font);
        if (low <= high)
            return {size, (low + high) / 2};
    }
    return {8, 0};
}

// Each key's caption pictures: in the size (smaller only where its words do
// not fit its key in it), its last line on the baseline or as near it as
// the key allows.
void PaintKeys(Painter& p, const std::vector<RowKey>& row, const RowLooks& looks, int size, int baseline)
{
    for (const RowKey& k : row) {
        TTF_Font* font = nullptr;
        KeyLines fit;
        for (int s = size; s >= 8 && fit.low > fit.high; --s) {
            if (font != nullptr)
                TTF_CloseFont(font);
            font = TTF_OpenFont(kBoldFont, s);
            if (font == nullptr)
                return;
            fit = LinesIn(font, k, looks.language);
        }
        const int at = std::clamp(baseline, std::min(fit.low, fit.high), fit.high);
        const int skip = TTF_FontLineSkip(font);
        const udn::Place& face = k.key->at;
        const std::string stem =
            "TextImages/" + std::to_string(looks.language) + "/" + std::to_string(k.key->caption.message);
        for (int look = 0; look < 3; ++look)
            p.Save(stem + looks.letter[look] + ".png", face.w, face.h, [&](SDL_Surface* s) {
                Fill(s, nullptr, {0, 0, 0, 0});
                int top = at - face.y - TTF_FontAscent(font) - skip * (static_cast<int>(fit.lines.size()) - 1);
                for (const std::string& line : fit.lines) {
                    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), looks.colour[look])) {
                        SDL_Rect to = {k.box.x - face.x + (k.box.w - glyphs->w) / 2, top, glyphs->w, glyphs->h};
                        SDL_BlitSurface(glyphs, nullptr, s, &to);
                        SDL_FreeSurface(glyphs);
                    }
                    top += skip;
                }
            });
        TTF_CloseFont(font);
    }
}

void BottomRowCaptions(Painter& p, const RowLooks& looks)
{
    std::vector<RowKey> single, twin;
    for (const udn::Key* key : {&udn::kNeighbourKey, &udn::kMaxKey, &udn::kFinaliKey, &udn::kSnakeKey})
        single.push_back(RowKeyOf(*key));
    for (const udn::Key& key : udn::kSingleSeries)
        single.push_back(RowKeyOf(key));
    for (const udn::Key& key : udn::kTwinSeries)
        twin.push_back(RowKeyOf(key));
    // One size and baseline for both wheels: the left keys are the same.
    std::vector<RowKey> both = single;
    both.insert(both.end(), twin.begin(), twin.end());
    const auto [size, baseline] = RowFit(both, looks.language);
    PaintKeys(p, single, looks, size, baseline);
    PaintKeys(p, twin, looks, size, baseline);
}

void Captions(Painter& p)
{
    const struct {
        char look;
        SDL_Color colour;
    } looks[] = {{'N', {255, 255, 255, 255}}, {'C', {255, 220, 90, 255}}, {'D', {150, 150, 150, 255}}};
    for (const int language : kLanguages)
        for (const CaptionSize& size : kCaptions) {
            // The keys of one size side by side: their words at one size,
            // the one the longest takes (one squeezed alone reads as
            // another kind of key).
            const int boxW = size.textW != 0 ? size.textW : size.w;
            int shared = size.h / 2;
            for (const CaptionText& caption : size.texts)
                shared = std::min(shared, FittingSize(boxW, size.h, InLanguage(caption, language), size.h / 2));
            for (const CaptionText& caption : size.texts) {
                const std::string text = InLanguage(caption, language);
                const std::string stem =
                    "TextImages/" + std::to_string(language) + "/" + std::to_string(caption.message);
                for (const auto& look : looks)
                    p.Save(stem + look.look + ".png", size.w, size.h, [&](SDL_Surface* s) {
                        Fill(s, nullptr, {0, 0, 0, 0});
                        FittedText(s, boxW, text, look.colour, shared);
                    });
            }
        }
    for (const int language : kLanguages)
        BottomRowCaptions(p, {language,
                              {looks[0].look, looks[1].look, looks[2].look},
                              {looks[0].colour, looks[1].colour, looks[2].colour}});
    // The volume button's states (full, half, low): its word over as many bars.
    for (const int language : kLanguages)
        for (int state = 1; state <= 3; ++state)
            p.Save("TextImages/" + std::to_string(language) + "/1743_" + std::to_string(state) + ".png", 111, 42,
                   [&](SDL_Surface* s) {
                       Fill(s, nullptr, {0, 0, 0, 0});
                       SDL_Surface* word = Canvas(111, 26);
                       if (word != nullptr) {
                           Fill(word, nullptr, {0, 0, 0, 0});
                           FittedText(word, 111, InLanguage(kVolumeWord, language), SDL_Color{255, 255, 255, 255});
                           SDL_BlitSurface(word, nullptr, s, nullptr);
                           SDL_FreeSurface(word);
                       }
                       for (int bar = 0; bar < 4 - state; ++bar) {
                           SDL_Rect at = {36 + bar * 14, 28, 10, 10};
                           Fill(s, &at, kGold);
                       }
                   });
}

// The board's win animations, a band of light sweeping over the won number
// (each of its cell's size, the racetrack's of its rectangles), and the even
// and odd cells' pictures for the languages 22 and 23, of the cells' sizes.
void BoardArt(Painter& p, const std::string& folder)
{
    const Rgba light{255, 240, 170, 255};
    for (int n = 0; n <= 36; ++n) {
        const std::string id = std::to_string(n);
        if (n == 0)
            Sweep(p, folder, "NumbersWin/0/0", 111, 336, light);
        else
            Sweep(p, folder, "NumbersWin/0/" + id, 112, 112, light);
        Sweep(p, folder, "NumbersWin/0/t" + id, 99, 109, light);
    }
    for (int n = 0; n <= 37; ++n)
        Sweep(p, folder, "NumbersWin/00/t" + std::to_string(n), 99, 109, light);
    Sweep(p, folder, "NumbersWin/00/0", 111, 166, light);
    Sweep(p, folder, "NumbersWin/00/37", 111, 166, light);
    const struct {
        const char* look;
        Rgba face;
        SDL_Color text;
    } looks[] = {{"normal", kFelt, {255, 255, 255, 255}},
                 {"hover", {30, 110, 60, 255}, {255, 255, 255, 255}},
                 {"win", {200, 160, 40, 255}, {20, 20, 20, 255}},
                 {"disable", {40, 50, 45, 255}, {140, 140, 140, 255}}};
    const struct {
        const char* stem;
        int w, h;
    } places[] = {{"Screen_", 223, 110}, {"Track_", 111, 111}};
    for (const auto& place : places)
        for (const auto& [word, stem] : {std::pair{"PAR", "par_"}, std::pair{"IMPAR", "impar_"}})
            for (const auto& look : looks)
                p.Save(std::string("BoardButtons/") + place.stem + stem + look.look + ".png", place.w, place.h,
                       [&](SDL_Surface* s) {
                           Face(s, look.face, kWhite, 2);
                           FittedText(s, place.w - 12, word, look.text);
                       });
}

} // namespace

bool PaintUdnPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    p.Copy(kBoldFont, "AppFontBold.ttf");
    // One frame around the mini wheel and the camera's picture: the wheel
    // stands left of the video in it, and no edge of the frame runs past it.
    p.Save("CameraFrame.png", 520, 191, [](SDL_Surface* s) {
        Fill(s, nullptr, kGold);
        SDL_Rect hole = {5, 5, 513, 185};
        Fill(s, &hole, {0, 0, 0, 0});
    });
    p.Save("CounterNormal.png", 629, 128, [](SDL_Surface* s) { Face(s, {20, 30, 45, 235}, kGold, 3); });
    p.Save("CounterRight.png", 629, 128, [](SDL_Surface* s) { Face(s, {20, 30, 45, 235}, kGold, 3); });
    p.Save("CounterLeft.png", 616, 128, [](SDL_Surface* s) { Face(s, {20, 30, 45, 235}, kGold, 3); });
    p.Save("Player.png", 88, 88, [](SDL_Surface* s) { Disc(s, {20, 30, 45, 255}, kGold); });
    // The lock over the whole screen: the table dimmed, and the sign above
    // the band the lock's message stands in (ErrorBG below). The lock is
    // drawn over that message: the band stays clear so its words keep their
    // colour.
    p.Save("ClientLock.png", 1920, 1080, [](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 150});
        SDL_Rect band = {0, kErrorBandY, 1920, kErrorBandH};
        Fill(s, &band, {0, 0, 0, 0});
        SDL_Surface* sign = Canvas(400, 300);
        if (sign == nullptr)
            return;
        LockAndDoor(sign, sign->h / 2, 8);
        SDL_SetSurfaceBlendMode(sign, SDL_BLENDMODE_NONE);
        SDL_Rect at = {760, kErrorBandY - 300 - 30, 400, 300};
        SDL_BlitSurface(sign, nullptr, s, &at);
        SDL_FreeSurface(sign);
    });
    const struct {
        const char* file;
        Rgba c;
    } dots[] = {{"ExtendedStatistic/Dot_normal.png", kGold},
                {"ExtendedStatistic/Dot_click.png", kWhite},
                {"ExtendedStatistic/Dot_disable.png", {90, 90, 90, 255}}};
    // The statistics window's ground over the whole screen.
    p.Save("ExtendedStatistic/Window.png", 1920, 1080, [](SDL_Surface* s) { Fill(s, nullptr, {6, 22, 14, 238}); });
    // The statistics button: a pie of red, black and green shares in the
    // ring, so that it says what it opens.
    for (const auto& dot : dots)
        p.Save(dot.file, 85, 80, [&](SDL_Surface* s) {
            Disc(s, {20, 30, 45, 255}, dot.c);
            StatisticsPie(s, dot.c);
        });
    // The station's message box of this style covers the screen and draws its
    // picture from the top left corner; its lines stand in a band over the
    // board's width from y 382 on: the band is opaque, so that no caption of
    // the table shows through the words.
    p.Save("ErrorBG.png", 1920, 1080, [](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 0});
        SDL_Surface* band = Canvas(1920, kErrorBandH);
        if (band == nullptr)
            return;
        Face(band, {90, 0, 0, 255}, {255, 200, 0, 255}, 6);
        SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
        SDL_Rect at = {0, kErrorBandY, 1920, kErrorBandH};
        SDL_BlitSurface(band, nullptr, s, &at);
        SDL_FreeSurface(band);
    });
    PaintChooserPictures(p);
    PaintStatisticsWheels(p);
    MiniTrack(p);
    LastWinNumbers(p);
    Chips(p, folder);
    History(p);
    Captions(p);
    BoardArt(p, folder);
    const bool jackpot = Jackpot(p, folder);
    const bool fonts = Fonts(folder);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && jackpot && fonts;
}

std::vector<std::string> UdnCaptions(bool doubleZero, int language)
{
    std::vector<std::string> captions{InLanguage(kVolumeWord, language)};
    for (const CaptionSize& size : kCaptions)
        for (const CaptionText& caption : size.texts)
            captions.push_back(InLanguage(caption, language));
    for (const udn::Key* key : {&udn::kNeighbourKey, &udn::kMaxKey, &udn::kFinaliKey, &udn::kSnakeKey})
        captions.push_back(WordsOf(*key, language));
    const auto series = [&](const auto& keys) {
        for (const udn::Key& key : keys)
            captions.push_back(WordsOf(key, language));
    };
    if (doubleZero)
        series(udn::kTwinSeries);
    else
        series(udn::kSingleSeries);
    return captions;
}

} // namespace panelart
