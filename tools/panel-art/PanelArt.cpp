#include "PanelArt.h"
#include "PanelArtKit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "terminal/gui/player/TPresetButtons.h"
#include "terminal/gui/styles/KORVA/TKorvaPlaces.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"

namespace panelart {
namespace kit {

namespace fs = std::filesystem;


SDL_Surface* Canvas(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void Fill(SDL_Surface* s, const SDL_Rect* area, Rgba c)
{
    SDL_FillRect(s, area, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// A face with a lighter frame: the look of a button in one state.
void Face(SDL_Surface* s, Rgba face, Rgba frame, int border)
{
    Fill(s, nullptr, frame);
    SDL_Rect inner = {border, border, s->w - 2 * border, s->h - 2 * border};
    Fill(s, &inner, face);
}

void Disc(SDL_Surface* s, Rgba c, Rgba ring)
{
    const double cx = (s->w - 1) / 2.0;
    const double cy = (s->h - 1) / 2.0;
    const double r = std::min(s->w, s->h) / 2.0 - 1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            Rgba p = d > r ? Rgba{0, 0, 0, 0} : (d > r - 6 ? ring : c);
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
        }
    SDL_UnlockSurface(s);
}

void Ring(SDL_Surface* s, int x0, int y0, int w, int h, Rgba fill, Rgba ring, int thickness, double inset)
{
    const double cx = x0 + (w - 1) / 2.0, cy = y0 + (h - 1) / 2.0, r = std::min(w, h) / 2.0 - inset;
    SDL_LockSurface(s);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > r)
                continue;
            const Rgba c = d > r - thickness ? ring : fill;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    SDL_UnlockSurface(s);
}

void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, SDL_Color colour)
{
    if (font == nullptr || text.empty())
        return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (glyphs == nullptr)
        return;
    SDL_Rect at = {(s->w - glyphs->w) / 2, (s->h - glyphs->h) / 2, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, s, &at);
    SDL_FreeSurface(glyphs);
}


Rgba NumberColour(int n)
{
    if (n == 0 || n == 37)
        return {20, 130, 50, 255};
    const bool lowRange = (n >= 1 && n <= 10) || (n >= 19 && n <= 28);
    const bool red = lowRange ? n % 2 == 1 : n % 2 == 0;
    return red ? Rgba{190, 20, 30, 255} : Rgba{20, 20, 20, 255};
}


// A picture the size of a mini view, clear but for one number's spot.
void PaintSpot(SDL_Surface* s, const SDL_Rect& at, Rgba fill, Rgba ring)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    SDL_Rect frame = at;
    Fill(s, &frame, ring);
    SDL_Rect inner = {at.x + 3, at.y + 3, at.w - 6, at.h - 6};
    Fill(s, &inner, fill);
}

// Where a number stands on the mini table (556 x 220): the zero column at
// the left (0 below 00 on a double-zero table), then 12 columns of 3. The
// band below the numbers stays clear: the racetrack view writes the LAST
// WIN line there.
SDL_Rect TableSpot(int n, bool doubleZero)
{
    if (n == 0 || n == 37) {
        if (!doubleZero)
            return {4, 4, 44, 169};
        return n == 37 ? SDL_Rect{4, 4, 44, 83} : SDL_Rect{4, 90, 44, 83};
    }
    const int column = (n - 1) / 3;
    const int row = 2 - (n - 1) % 3;
    return {52 + column * 42, 4 + row * 57, 40, 55};
}

// Where the pocket at a wheel place stands on the mini racetrack (an oval).
SDL_Rect TrackSpot(int place, int pockets)
{
    const double a = 2 * 3.14159265358979 * place / pockets - 3.14159265358979 / 2;
    const int cx = 278 + static_cast<int>(std::lround(245 * std::cos(a)));
    const int cy = 110 + static_cast<int>(std::lround(88 * std::sin(a)));
    return {cx - 13, cy - 13, 26, 26};
}

const int kWheelSingle[37] = {0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8,  23, 10,
                              5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
const int kWheelDouble[38] = {0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34, 15, 3,  24, 36, 13, 1,
                              37, 27, 10, 25, 29, 12, 8,  19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};


// A bitmap font of the printable ASCII characters in one colour: the glyphs
// side by side in "<stem>.png", their places in "<stem>.fnt".
bool BitmapFont(const std::string& folder, const std::string& stem, int size, SDL_Color colour)
{
    TTF_Font* font = TTF_OpenFont(kBoldFont, size);
    if (font == nullptr)
        return false;
    struct Glyph {
        int id, x, w, h, advance;
    };
    std::vector<Glyph> glyphs;
    std::vector<SDL_Surface*> pictures;
    int width = 0;
    // The printable ASCII letters and those the demo's other languages
    // write with: German and Romanian words lost theirs.
    std::vector<Uint16> letters;
    for (Uint16 c = 32; c <= 126; ++c)
        letters.push_back(c);
    for (Uint16 c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0xC2, 0xE2, 0xCE, 0xEE, 0x102, 0x103, 0x218, 0x219,
                     0x21A, 0x21B})
        letters.push_back(c);
    for (Uint16 c : letters) {
        int minX, maxX, minY, maxY, advance;
        if (TTF_GlyphMetrics(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0)
            continue;
        SDL_Surface* picture = c == ' ' ? nullptr : TTF_RenderGlyph_Blended(font, c, colour);
        const int w = picture != nullptr ? picture->w : 1;
        glyphs.push_back({c, width, w, TTF_FontHeight(font), advance});
        pictures.push_back(picture);
        width += w + 2;
    }
    const int height = TTF_FontHeight(font);
    SDL_Surface* page = Canvas(std::max(width, 1), height);
    bool ok = page != nullptr;
    if (ok) {
        Fill(page, nullptr, {0, 0, 0, 0});
        for (size_t k = 0; k < glyphs.size(); ++k)
            if (pictures[k] != nullptr) {
                SDL_SetSurfaceBlendMode(pictures[k], SDL_BLENDMODE_NONE);
                SDL_Rect at = {glyphs[k].x, 0, pictures[k]->w, pictures[k]->h};
                SDL_BlitSurface(pictures[k], nullptr, page, &at);
            }
        const fs::path png = fs::path(folder) / (stem + ".png");
        std::error_code error;
        fs::create_directories(png.parent_path(), error);
        ok = IMG_SavePNG(page, png.string().c_str()) == 0;
        std::ofstream fnt(fs::path(folder) / (stem + ".fnt"));
        fnt << "<?xml version=\"1.0\"?>\n<font>\n <info face=\"panel\" padding=\"0,0,0,0\"/>\n"
            << " <common lineHeight=\"" << height << "\" base=\"" << TTF_FontAscent(font) << "\"/>\n"
            << " <pages><page id=\"0\" file=\"" << png.filename().string() << "\"/></pages>\n"
            << " <chars count=\"" << glyphs.size() << "\">\n";
        for (const Glyph& g : glyphs)
            fnt << "  <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"0\" width=\"" << g.w << "\" height=\"" << g.h
                << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" << g.advance << "\"/>\n";
        fnt << " </chars>\n</font>\n";
        ok = ok && fnt.good();
        SDL_FreeSurface(page);
    }
    for (SDL_Surface* picture : pictures)
        if (picture != nullptr)
            SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    return ok;
}

// A digit strip for a counting display: eleven cells from top to bottom,
// "0" to "9" and "0" again.
void DigitStrip(SDL_Surface* s, TTF_Font* font, SDL_Color colour)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    const int cell = s->h / 11;
    for (int k = 0; k < 11; ++k) {
        SDL_Surface* digit = TTF_RenderUTF8_Blended(font, std::to_string(k % 10).c_str(), colour);
        if (digit == nullptr)
            continue;
        SDL_SetSurfaceBlendMode(digit, SDL_BLENDMODE_NONE);
        SDL_Rect at = {(s->w - digit->w) / 2, k * cell + (cell - digit->h) / 2, digit->w, digit->h};
        SDL_BlitSurface(digit, nullptr, s, &at);
        SDL_FreeSurface(digit);
    }
}

// A pot display's mark: the display hangs it a third of its height below
// the digits' top, so the dot, a digit's stroke wide, ends on their baseline.
void MarkOnBaseline(SDL_Surface* s, Rgba c, bool tail, TTF_Font* digits, int cell)
{
    if (digits == nullptr) {
        Mark(s, c, tail);
        return;
    }
    Fill(s, nullptr, {0, 0, 0, 0});
    const int baseline = (cell - TTF_FontHeight(digits)) / 2 + TTF_FontAscent(digits) - s->h / 3;
    const int size = std::max(3, TTF_FontHeight(digits) / 8);
    SDL_Rect dot = {(s->w - size) / 2, baseline - size, size, size};
    Fill(s, &dot, c);
    if (tail) {
        SDL_Rect down = {(s->w - size) / 2 + size / 3, baseline, std::max(2, size * 2 / 3), size};
        Fill(s, &down, c);
    }
}

// A round dot low in its cell (the decimal point or the thousands mark).
void Mark(SDL_Surface* s, Rgba c, bool tail)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    SDL_Rect dot = {s->w / 2 - 4, s->h - 20, 8, 8};
    Fill(s, &dot, c);
    if (tail) {
        SDL_Rect down = {s->w / 2 - 2, s->h - 12, 4, 8};
        Fill(s, &down, c);
    }
}

// The jackpot display's pictures for one level: frame, digit strip, marks,
// the looping glow's atlas (four frames) and its fonts.
bool PaintJackpotLevel(Painter& p, const std::string& folder, const std::string& level, Rgba c, TTF_Font* digits)
{
    const SDL_Color text{c.r, c.g, c.b, 255};
    p.Save("Jackpot" + level + ".png", 504, 83, [&](SDL_Surface* s) { Face(s, {20, 20, 30, 255}, c, 4); });
    p.Save("Fonts/" + level + "NumbersSmall.png", 60, 11 * 70, [&](SDL_Surface* s) { DigitStrip(s, digits, text); });
    p.Save("Fonts/" + level + "Dot.png", 20, 70, [&](SDL_Surface* s) { MarkOnBaseline(s, c, false, digits, 70); });
    p.Save("Fonts/" + level + "Comma.png", 20, 70, [&](SDL_Surface* s) { MarkOnBaseline(s, c, true, digits, 70); });
    p.Save("Jackpot/" + level + "JackpotPlayer.png", 1600, 400, [&](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 0});
        // Where the frame lies in a picture of the glow: the band stays
        // inside its height.
        constexpr int frameTop = korva::kGold.frameY - korva::kGold.animationY;
        static_assert(korva::kGoldAlone.frameY - korva::kGoldAlone.animationY == frameTop &&
                          korva::kSilver.frameY - korva::kSilver.animationY == frameTop,
                      "each level's glow stands as far above its frame");
        const int frameLeft = korva::kJackpotFrameX - korva::kJackpotAnimationX;
        for (int k = 0; k < 4; ++k) {
            // A band of light sweeping along the frame.
            SDL_Rect band = {(k % 2) * korva::kJackpotAnimationW + frameLeft + 1 + k * 120,
                             (k / 2) * korva::kJackpotAnimationH + frameTop, 80, korva::kJackpotFrameH};
            Fill(s, &band, Rgba{c.r, c.g, c.b, 120});
        }
    });
    std::ofstream atlas(fs::path(folder) / "Jackpot" / (level + "JackpotPlayer.xml"));
    atlas << "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" << level << "JackpotPlayer.png\">\n";
    for (int k = 0; k < 4; ++k)
        atlas << " <sprite n=\"" << k << "\" x=\"" << (k % 2) * 800 << "\" y=\"" << (k / 2) * 200
              << "\" w=\"800\" h=\"200\"/>\n";
    atlas << "</TextureAtlas>\n";
    return atlas.good() && BitmapFont(folder, "Fonts/Jackpot" + level + "Small", 40, text);
}

void Arrow(SDL_Surface* s, bool up)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    const Rgba gold{230, 180, 30, 255};
    for (int row = 0; row < 24; ++row) {
        SDL_Rect line = {s->w / 2 - row, up ? 8 + row : s->h - 9 - row, 2 * row + 1, 1};
        Fill(s, &line, gold);
    }
}

bool PaintJackpot(Painter& p, const std::string& folder)
{
    TTF_Font* digits = TTF_OpenFont(kBoldFont, 52);
    if (digits == nullptr)
        return false;
    bool ok = PaintJackpotLevel(p, folder, "Gold", {230, 180, 30, 255}, digits) &&
              PaintJackpotLevel(p, folder, "Silver", {200, 200, 215, 255}, digits);
    TTF_CloseFont(digits);
    ok = ok && BitmapFont(folder, "Fonts/JackpotTitleSmall", 18, SDL_Color{255, 240, 200, 255});
    p.Save("LuckyNumber.png", 106, 176, [](SDL_Surface* s) { Face(s, {20, 20, 30, 255}, {230, 180, 30, 255}, 4); });
    p.Save("LuckyNumberUp.png", 106, 176, [](SDL_Surface* s) { Arrow(s, true); });
    p.Save("LuckyNumberDown.png", 106, 176, [](SDL_Surface* s) { Arrow(s, false); });
    return ok;
}


void PaintChooserPictures(Painter& p)
{
    p.Save("PlayerSelectPanel.png", 1920, 1080, [](SDL_Surface* s) {
        // A dimmed screen with the strip the selector's buttons stand on.
        Fill(s, nullptr, {0, 0, 0, 150});
        SDL_Rect strip = {540, 490, 840, 160};
        Fill(s, &strip, {25, 60, 35, 240});
    });
    p.Button("PlayerSelectButton", 148, 80, {40, 80, 140, 255});
    p.Save("JackpotHistory.png", 1920, 1080, [](SDL_Surface* s) { Face(s, {10, 10, 30, 235}, {205, 165, 0, 255}, 6); });
}

void PaintChooser(Painter& p, const chooser::Place& place)
{
    const Rgba frame{230, 180, 30, 255};
    p.Save("PlayerSelectPanel.png", place.w, place.h, [&](SDL_Surface* s) { Face(s, {20, 20, 30, 240}, frame, 6); });
    const struct {
        const char* look;
        Rgba face;
    } looks[] = {{"N", {40, 70, 120, 255}}, {"H", {70, 110, 170, 255}}, {"P", {20, 40, 80, 255}}, {"D", {90, 90, 90, 255}}};
    for (const auto& look : looks)
        p.Save(std::string("PlayerSelectButton") + look.look + ".png", chooser::kButtonW, chooser::kButtonH,
               [&](SDL_Surface* s) { Face(s, look.face, frame, 6); });
}

void PaintPresetsPictures(Painter& p, const presets::Look& place)
{
    // The three looks cover the pop-up whole. Each button's tile where the
    // pop-up cuts it: light under the dark captions, dark enough under the
    // light ones (grey in some styles), so every caption stands out.
    const struct {
        const char* file;
        Rgba face, frame, tile, lightTile;
    } looks[] = {
        {"PresetsPanelN.png", {25, 60, 35, 255}, {200, 170, 90, 255}, {40, 95, 55, 255}, {225, 205, 150, 255}},
        {"PresetsPanelH.png", {60, 110, 70, 255}, {240, 210, 120, 255}, {55, 120, 70, 255}, {250, 235, 185, 255}},
        {"PresetsPanelD.png", {70, 70, 70, 255}, {110, 110, 110, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}},
    };
    for (const auto& look : looks)
        p.Save(look.file, place.w, place.h, [&](SDL_Surface* s) {
            Face(s, look.face, look.frame, 4);
            for (int i = 0; i < presets::kCount; ++i) {
                const presets::Button b = presets::InPopup(place, i);
                SDL_Rect tile = {b.x + 3, b.y + 3, b.w - 6, b.h - 6};
                Fill(s, &tile, b.blackText ? look.lightTile : look.tile);
            }
        });
}

void PaintStatisticsWheels(Painter& p)
{
    const Rgba gold{205, 165, 0, 255};
    for (const bool twin : {false, true})
        p.Save(twin ? "00_StatisticsWheel.png" : "StatisticsWheel.png", 557, 557, [twin, gold](SDL_Surface* s) {
            Disc(s, {60, 40, 20, 255}, gold);
            const int pockets = twin ? 38 : 37;
            const int* wheel = twin ? kWheelDouble : kWheelSingle;
            for (int k = 0; k < pockets; ++k) {
                const double a = 2 * 3.14159265358979 * k / pockets - 3.14159265358979 / 2;
                SDL_Rect pocket = {278 + static_cast<int>(std::lround(255 * std::cos(a))) - 9,
                                   278 + static_cast<int>(std::lround(255 * std::sin(a))) - 9, 18, 18};
                const Rgba c = NumberColour(wheel[k]);
                Fill(s, &pocket, c);
            }
        });
}

// The locked station's sign on its opaque red board: a closed door beside a
// padlock, centred on the height midY (KORVA's message box covers the
// board's lower part).
void LockAndDoor(SDL_Surface* s, int midY, int border)
{
    Face(s, {120, 0, 0, 255}, {255, 200, 0, 255}, border);
    const Rgba gold{235, 190, 40, 255}, dark{40, 10, 10, 255}, wood{150, 95, 45, 255};
    const int unit = std::min(s->w / 4, s->h * 4 / 15);
    // The door: a frame, its leaf and the knob.
    const int doorX = s->w / 2 - unit * 3 / 2 - unit / 4, doorY = midY - unit, doorW = unit, doorH = unit * 2;
    SDL_Rect frame = {doorX - 6, doorY - 6, doorW + 12, doorH + 6};
    Fill(s, &frame, gold);
    SDL_Rect leaf = {doorX, doorY, doorW, doorH};
    Fill(s, &leaf, wood);
    SDL_Rect knob = {doorX + doorW - 18, doorY + doorH / 2 - 5, 10, 10};
    Fill(s, &knob, gold);
    // The padlock: the shackle's arch, its legs, the body and the keyhole.
    const int cx = s->w / 2 + unit * 3 / 4, bodyTop = midY - unit / 6;
    const int outer = unit * 2 / 5, inner = outer - std::max(6, unit / 8);
    SDL_LockSurface(s);
    for (int y = bodyTop - outer * 2; y < bodyTop; ++y)
        for (int x = cx - outer; x <= cx + outer; ++x) {
            const int archY = bodyTop - outer;
            const double d = y < archY ? std::hypot(x - cx, y - archY) : std::abs(x - cx);
            if (d <= outer && d >= inner && y >= 0 && x >= 0 && x < s->w)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, gold.r, gold.g, gold.b, gold.a);
        }
    SDL_UnlockSurface(s);
    SDL_Rect body = {cx - outer - unit / 5, bodyTop, 2 * (outer + unit / 5), unit};
    Fill(s, &body, gold);
    SDL_Rect hole = {cx - 6, bodyTop + unit / 4, 12, 14};
    Fill(s, &hole, dark);
    SDL_Rect slot = {cx - 3, bodyTop + unit / 4 + 10, 6, unit / 3};
    Fill(s, &slot, dark);
}

void LockAndDoor(SDL_Surface* s, double middle)
{
    LockAndDoor(s, static_cast<int>(s->h * middle), 8);
}

} // namespace kit

using namespace kit;

bool PaintKorvaPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    p.Copy(kBoldFont, "AppFontBold.ttf");
    p.Copy(kBoldFont, "GameStatusFont.ttf");
    p.Copy(kBoldFont, "NumbersHistoryFont.ttf");
    p.Copy(kBoldFont, "BalanceFont.ttf");
    TTF_Font* numbers = TTF_OpenFont(kBoldFont, 40);

    // Chips: unselected (_D) darker than selected (_N); the eraser is grey.
    // The value, written dark, stands on a light inlay.
    const Rgba chipColours[6] = {{150, 150, 150, 255}, {30, 90, 200, 255}, {200, 40, 40, 255},
                                 {30, 150, 60, 255},   {120, 40, 160, 255}, {220, 150, 20, 255}};
    for (int k = 0; k < 6; ++k) {
        const std::string stem = k == 0 ? std::string("chipX") : "chip" + std::to_string(k);
        const int w = k == 0 ? 95 : 106;
        const int h = k == 0 ? 100 : 106;
        const Rgba c = chipColours[k];
        const int inset = std::min(w, h) * 17 / 100;
        p.Save(stem + "_D.png", w, h, [&](SDL_Surface* s) {
            Disc(s, Rgba{Uint8(c.r / 2), Uint8(c.g / 2), Uint8(c.b / 2), 255}, Rgba{200, 200, 200, 255});
            if (k != 0)
                Inlay(s, {205, 200, 188, 255}, inset);
        });
        // The board paints the eraser's selected strip; the others are here.
        if (k != 0)
            p.Save(stem + "_N.png", w, h, [&](SDL_Surface* s) {
                Disc(s, c, Rgba{255, 255, 255, 255});
                Inlay(s, {250, 248, 240, 255}, inset);
            });
    }
    p.Save("StartN.png", 96, 95, [](SDL_Surface* s) { Disc(s, {30, 160, 60, 255}, {200, 255, 200, 255}); });
    p.Save("StartP.png", 96, 95, [](SDL_Surface* s) { Disc(s, {20, 110, 40, 255}, {150, 220, 150, 255}); });
    p.Save("StartD.png", 96, 95, [](SDL_Surface* s) { Disc(s, {80, 80, 80, 255}, {130, 130, 130, 255}); });
    p.Save("ClientLock.png", 400, 300, [](SDL_Surface* s) { LockAndDoor(s, s->h * 2 / 5, 8); });
    p.Flat("SemiTransBackground.png", 64, 64, {0, 0, 0, 170});
    p.Flat("BackgroundOverlay.png", 508, 48, {0, 0, 0, 140});
    PaintPresetsPictures(p, presets::kKorva);
    PaintChooserPictures(p);
    p.Button("kioskButton", 245, 47, {230, 230, 230, 255});
    p.Save("kioskButtonNO.png", 235, 47, [](SDL_Surface* s) { Face(s, {150, 30, 30, 255}, {220, 220, 220, 255}, 3); });
    p.Save("kioskButtonYES.png", 235, 47, [](SDL_Surface* s) { Face(s, {30, 150, 40, 255}, {220, 220, 220, 255}, 3); });
    p.Save("KioskPanel.png", 1280, 1024, [](SDL_Surface* s) { Face(s, {20, 45, 30, 245}, {200, 170, 90, 255}, 6); });
    p.Button("specialButton", 501, 149, {150, 110, 20, 255});
    // Win-number pictures of the wheel kind, one per number; 37 is "00".
    for (int n = 0; n <= 37; ++n)
        p.Save("WinNumber/WHEEL/" + std::to_string(n) + ".png", 96, 95, [&](SDL_Surface* s) {
            Face(s, NumberColour(n), Rgba{230, 230, 230, 255}, 3);
            Text(s, numbers, n == 37 ? "00" : std::to_string(n), SDL_Color{255, 255, 255, 255});
        });
    // The source chooser: a picture per source kind, the phase bar's two
    // strips and the last numbers' balls.
    for (const char* kind : {"WHEEL", "RNG"})
        p.Save(std::string("RNG_") + kind + ".png", 580, 380, [&](SDL_Surface* s) {
            Face(s, {20, 45, 30, 255}, {200, 170, 90, 255}, 6);
            Text(s, numbers, kind, SDL_Color{255, 255, 255, 255});
        });
    p.Flat("RNG_Timebar_FULL.png", 580, 19, {40, 170, 60, 255});
    p.Flat("RNG_Timebar_EMPTY.png", 580, 19, {40, 40, 40, 255});
    const struct {
        const char* file;
        int number;
    } balls[] = {{"BlkNum.png", 2}, {"RedNum.png", 1}, {"GrnNum.png", 0}};
    for (const auto& ball : balls)
        p.Save(ball.file, 40, 40, [&](SDL_Surface* s) { Disc(s, NumberColour(ball.number), {230, 230, 230, 255}); });
    if (numbers != nullptr)
        TTF_CloseFont(numbers);
    // The jackpot display: frames, pot digits, glow animations, fonts.
    const bool jackpot = PaintJackpot(p, folder);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && jackpot;
}

bool PaintKorvaNumbers(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    const Rgba white{255, 255, 255, 255};
    const Rgba gold{205, 165, 0, 255};
    // Number balls: full for games with bets, a ring only for the others;
    // the data tile leaves room for a game id beside the ball.
    const struct {
        const char* stem;
        Rgba c;
    } balls[] = {{"Blk", {20, 20, 20, 255}}, {"Red", {190, 20, 30, 255}}, {"Grn", {20, 130, 50, 255}}};
    for (const auto& b : balls) {
        for (const char* size : {"Num", "NumL"}) {
            p.Save(std::string(b.stem) + size + "_full.png", 50, 50, [&](SDL_Surface* s) { Disc(s, b.c, white); });
            p.Save(std::string(b.stem) + size + "_empty.png", 50, 50,
                   [&](SDL_Surface* s) { Disc(s, Rgba{Uint8(b.c.r / 2), Uint8(b.c.g / 2), Uint8(b.c.b / 2), 255}, b.c); });
        }
        p.Save(std::string(b.stem) + "Num_data.png", 170, 60, [&](SDL_Surface* s) {
            Face(s, Rgba{30, 30, 30, 200}, b.c, 2);
            SDL_Rect ball = {4, 4, 52, 52};
            Fill(s, &ball, b.c);
        });
    }
    // The statistics windows and the wheel under the frequency circle.
    p.Save("StatisticsWindow.png", 1920, 1080, [&](SDL_Surface* s) { Face(s, {15, 40, 25, 235}, gold, 6); });
    p.Save("StatisticsWindow2.png", 1920, 1080, [&](SDL_Surface* s) { Face(s, {15, 25, 40, 235}, gold, 6); });
    PaintStatisticsWheels(p);
    p.Save("StatisticsWindow_fadeTop.png", 1735, 80, [](SDL_Surface* s) { Fill(s, nullptr, {15, 25, 40, 160}); });
    p.Save("StatisticsWindow_fadeBottom.png", 1735, 80, [](SDL_Surface* s) { Fill(s, nullptr, {15, 25, 40, 160}); });

    // Mini racetrack and mini table: a background and, per number, a
    // covered and a winning picture of its spot.
    bool placesWritten = true;
    for (const bool twin : {false, true}) {
        const int pockets = twin ? 38 : 37;
        const int* wheel = twin ? kWheelDouble : kWheelSingle;
        const std::string background = twin ? "BG00.png" : "BG0.png";
        const std::string track = twin ? "00MiniTrack/" : "MiniTrack/";
        const std::string table = twin ? "00MiniTable/" : "MiniTable/";
        p.Save(track + background, 556, 220, [&](SDL_Surface* s) {
            Fill(s, nullptr, {10, 50, 25, 255});
            for (int k = 0; k < pockets; ++k) {
                const SDL_Rect at = TrackSpot(k, pockets);
                Fill(s, &at, NumberColour(wheel[k]));
            }
        });
        p.Save(table + background, 556, 220, [&](SDL_Surface* s) {
            Fill(s, nullptr, {10, 50, 25, 255});
            for (int n = 0; n < pockets; ++n) {
                const SDL_Rect at = TableSpot(n, twin);
                Fill(s, &at, NumberColour(n));
            }
        });
        // Each light is only its spot, with its place in the view beside it:
        // the station loads no whole view per light.
        std::ofstream trackPlaces(fs::path(folder) / track / "Places.txt");
        std::ofstream tablePlaces(fs::path(folder) / table / "Places.txt");
        for (int k = 0; k < pockets; ++k) {
            const int n = wheel[k];
            const std::string nn = (n <= 9 ? "0" : "") + std::to_string(n) + ".png";
            const struct {
                const std::string& view;
                std::ofstream& places;
                SDL_Rect spot;
            } views[] = {{track, trackPlaces, TrackSpot(k, pockets)}, {table, tablePlaces, TableSpot(n, twin)}};
            for (const auto& v : views) {
                const SDL_Rect piece{0, 0, v.spot.w, v.spot.h};
                p.Save(v.view + "Normal/" + nn, piece.w, piece.h,
                       [&](SDL_Surface* s) { PaintSpot(s, piece, NumberColour(n), gold); });
                p.Save(v.view + "Win/" + nn, piece.w, piece.h, [&](SDL_Surface* s) { PaintSpot(s, piece, white, gold); });
                for (const char* look : {"Normal/", "Win/"})
                    v.places << look << nn << ' ' << v.spot.x << ' ' << v.spot.y << '\n';
            }
        }
        placesWritten = placesWritten && trackPlaces && tablePlaces;
    }
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && placesWritten;
}

namespace {

// The number balls of a history bar (normal and newest size) and its empty
// place, as Windows bitmaps.
bool PaintBalls(const std::string& folder, TTF_Font* font)
{
    bool ok = true;
    const struct {
        const char* stem;
        int number;
    } balls[] = {{"BlkNum", 2}, {"RedNum", 1}, {"GrnNum", 0}, {"EmptyNum", -1}};
    for (const auto& ball : balls)
        for (const char* size : {"", "L"}) {
            if (ball.number < 0 && size[0] != '\0')
                continue;
            SDL_Surface* s = Canvas(size[0] ? 40 : 34, size[0] ? 40 : 34);
            if (s == nullptr)
                return false;
            const Rgba c = ball.number < 0 ? Rgba{60, 60, 60, 255} : NumberColour(ball.number);
            Disc(s, c, Rgba{230, 230, 230, 255});
            (void)font;
            const std::string file = folder + "/" + ball.stem + size + ".bmp";
            ok = SDL_SaveBMP(s, file.c_str()) == 0 && ok;
            SDL_FreeSurface(s);
        }
    return ok;
}

} // namespace

namespace kit {

// A history ball of a given size, as a Windows bitmap: a disc, or a tile
// with round corners where two digits of the bar's font need the width; a
// thin frame, so that the number has the whole face; the newest ball of a
// bar may carry a gold frame.
bool SaveBall(const std::string& file, int size, Rgba face, Rgba frame, bool tile)
{
    SDL_Surface* s = Canvas(size, size);
    if (s == nullptr)
        return false;
    const double c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
    const double corner = tile ? size / 5.0 : r;
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the inner rectangle whose rounded outline is the ball.
            const double dx = std::max(0.0, std::fabs(x - c) - (r - corner));
            const double dy = std::max(0.0, std::fabs(y - c) - (r - corner));
            const double d = std::hypot(dx, dy);
            const Rgba p = d > corner ? Rgba{0, 0, 0, 0} : (d > corner - 2 ? frame : face);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
        }
    SDL_UnlockSurface(s);
    const bool ok = SDL_SaveBMP(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A style's history balls sized to its bar: the three colours and the empty
// place, and the newest ball's set when the style uses one.
bool PaintSizedBalls(const std::string& folder, int size, bool newest, bool tile)
{
    const Rgba light{230, 230, 230, 255}, gold{240, 190, 40, 255};
    bool ok = SaveBall(folder + "/EmptyNum.bmp", size, Rgba{60, 60, 60, 255}, Rgba{90, 90, 90, 255}, tile);
    const struct {
        const char* stem;
        int number;
    } balls[] = {{"BlkNum", 2}, {"RedNum", 1}, {"GrnNum", 0}};
    for (const auto& ball : balls) {
        ok = SaveBall(folder + "/" + ball.stem + ".bmp", size, NumberColour(ball.number), light, tile) && ok;
        if (newest)
            ok = SaveBall(folder + "/" + ball.stem + "L.bmp", size, NumberColour(ball.number), gold, tile) && ok;
    }
    return ok;
}

} // namespace kit

namespace {

// ZELK's wheel of lights: the pockets on the oval of TZelkFyoPlaces around
// the start button, kept above the chip row below it, each numbered; a covered pocket lit in
// its colour, the running light and the win number a large white light.
bool PaintZelkLights(Painter& p)
{
    TTF_Font* small = TTF_OpenFont(kBoldFont, 10);
    TTF_Font* large = TTF_OpenFont(kBoldFont, 15);
    if (small == nullptr || large == nullptr) {
        if (small != nullptr)
            TTF_CloseFont(small);
        if (large != nullptr)
            TTF_CloseFont(large);
        return false;
    }
    auto light = [](SDL_Surface* s, int cx, int cy, int radius, Rgba fill, Rgba ring, TTF_Font* font,
                    const std::string& text, SDL_Color colour) {
        SDL_LockSurface(s);
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                if (d > radius || x < 0 || y < 0 || x >= s->w || y >= s->h)
                    continue;
                const Rgba c = d > radius - 2 ? ring : fill;
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        SDL_UnlockSurface(s);
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), colour)) {
            SDL_Rect t = {cx - glyphs->w / 2, cy - glyphs->h / 2, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, s, &t);
            SDL_FreeSurface(glyphs);
        }
    };
    for (const bool twin : {false, true}) {
        const int pockets = twin ? 38 : 37;
        const int* wheel = twin ? kWheelDouble : kWheelSingle;
        for (int k = 0; k < pockets; ++k) {
            double x = 0, y = 0;
            zelkfyo::ZelkLightCentre(k, pockets, x, y);
            const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
            char nn[8];
            std::snprintf(nn, sizeof nn, "%02d", k + 1);
            const std::string stem = std::string(twin ? "00Elipsa/elipsa" : "Elipsa/elipsa") + nn;
            const int n = wheel[k];
            const std::string text = n == 37 ? "00" : std::to_string(n);
            const Rgba colour = NumberColour(n);
            const Rgba dim{Uint8(colour.r / 2 + 20), Uint8(colour.g / 2 + 20), Uint8(colour.b / 2 + 20), 255};
            const SDL_Color white{255, 255, 255, 255}, grey{190, 190, 190, 255}, black{0, 0, 0, 255};
            p.Save(stem + "b.gif", 329, 329, [&](SDL_Surface* s) {
                Fill(s, nullptr, {0, 0, 0, 0});
                light(s, cx, cy, zelkfyo::kZelkLightRadius - 1, dim, Rgba{120, 120, 120, 255}, small, text, grey);
            });
            p.Save(stem + "r.gif", 329, 329, [&](SDL_Surface* s) {
                Fill(s, nullptr, {0, 0, 0, 0});
                light(s, cx, cy, zelkfyo::kZelkLightRadius, colour, Rgba{240, 190, 40, 255}, small, text, white);
            });
            p.Save(stem + "w.gif", 329, 329, [&](SDL_Surface* s) {
                Fill(s, nullptr, {0, 0, 0, 0});
                light(s, cx, cy, zelkfyo::kZelkWinLightRadius, Rgba{255, 255, 255, 255}, Rgba{240, 190, 40, 255}, large,
                      text, black);
            });
        }
    }
    TTF_CloseFont(small);
    TTF_CloseFont(large);
    return p.Ok();
}

} // namespace

bool PaintZelkPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    p.Copy(kBoldFont, "PlayChipFont.ttf");
    // The lock's sign over the table, above the panel's box.
    p.Save("ClientLock.png", 228, 130, [](SDL_Surface* s) { LockAndDoor(s, s->h / 2, 6); });
    // The wheel of lights: per wheel place a picture of the whole wheel,
    // clear but for its pocket, at rest, covered and running (the loader
    // goes by the file's bytes, not its name).
    for (const bool twin : {false, true}) {
        const int pockets = twin ? 38 : 37;
        const int* wheel = twin ? kWheelDouble : kWheelSingle;
        for (int k = 0; k < pockets; ++k) {
            const double a = 2 * 3.14159265358979 * k / pockets - 3.14159265358979 / 2;
            const SDL_Rect at = {164 + static_cast<int>(std::lround(140 * std::cos(a))) - 11,
                                 164 + static_cast<int>(std::lround(140 * std::sin(a))) - 11, 22, 22};
            char nn[8];
            std::snprintf(nn, sizeof nn, "%02d", k + 1);
            const std::string stem = std::string(twin ? "00Elipsa/elipsa" : "Elipsa/elipsa") + nn;
            const Rgba colour = NumberColour(wheel[k]);
            const Rgba dim{Uint8(colour.r / 2 + 20), Uint8(colour.g / 2 + 20), Uint8(colour.b / 2 + 20), 255};
            p.Save(stem + "b.gif", 329, 329, [&](SDL_Surface* s) { PaintSpot(s, at, dim, Rgba{120, 120, 120, 255}); });
            p.Save(stem + "r.gif", 329, 329, [&](SDL_Surface* s) { PaintSpot(s, at, colour, Rgba{230, 180, 30, 255}); });
            p.Save(stem + "w.gif", 329, 329, [&](SDL_Surface* s) { PaintSpot(s, at, Rgba{255, 255, 255, 255}, colour); });
        }
    }
    PaintChooser(p, chooser::kZelk);
    PaintStatisticsWheels(p);
    const bool balls = PaintBalls(folder, nullptr);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && balls;
}

bool PaintFyoPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    TTF_Font* numbers = TTF_OpenFont(kBoldFont, 40);
    p.Save("ClientLock.png", 600, 153, [](SDL_Surface* s) { LockAndDoor(s, s->h / 2, 6); });
    p.Save("JackpotBack.png", 271, 60, [](SDL_Surface* s) { Face(s, {20, 20, 30, 255}, {230, 180, 30, 255}, 3); });
    p.Save("JackpotBackDisabled.png", 271, 60, [](SDL_Surface* s) { Face(s, {40, 40, 40, 255}, {90, 90, 90, 255}, 3); });
    // The last win number, one picture per number; the double zero's in
    // the double-zero folder.
    for (int n = 0; n <= 37; ++n) {
        const std::string text = n == 37 ? "00" : std::to_string(n);
        auto paint = [&](SDL_Surface* s) {
            Face(s, NumberColour(n), Rgba{230, 230, 230, 255}, 3);
            Text(s, numbers, text, SDL_Color{255, 255, 255, 255});
        };
        if (n < 37)
            p.Save("WinNumbers/LastWin" + text + ".png", 96, 96, paint);
        p.Save("00_WinNumbers/LastWin" + text + ".png", 96, 96, paint);
    }
    if (numbers != nullptr)
        TTF_CloseFont(numbers);
    PaintChooser(p, chooser::kFyo);
    PaintStatisticsWheels(p);
    const bool balls = PaintBalls(folder, nullptr);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && balls;
}

bool PaintZelkStyle(const std::string& folder)
{
    if (!PaintZelkPanel(folder))
        return false;
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    // 22 balls and their gaps fill the 835 pixels of the bar.
    const bool ok = PaintZelkLights(p) && PaintSizedBalls(folder, 27, true, false);
    if (!ttfWasUp)
        TTF_Quit();
    return ok;
}

bool PaintFyoStyle(const std::string& folder)
{
    // 18 balls and their gaps fill the 902 pixels of the bar; two digits of
    // its 27-pixel font take the width of a tile; the newest in gold.
    return PaintFyoPanel(folder) && PaintSizedBalls(folder, 36, true, true);
}

bool PaintPotDigits(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    const Rgba gold{230, 180, 30, 255};
    TTF_Font* digits = TTF_OpenFont(kBoldFont, 28);
    p.Save("JackpotCypherNumbers.png", 18, 11 * 34,
           [&](SDL_Surface* s) { DigitStrip(s, digits, SDL_Color{gold.r, gold.g, gold.b, 255}); });
    p.Save("JackpotCypherDot.gif", 8, 34, [&](SDL_Surface* s) { MarkOnBaseline(s, gold, false, digits, 34); });
    p.Save("JackpotCypherComma.gif", 8, 34, [&](SDL_Surface* s) { MarkOnBaseline(s, gold, true, digits, 34); });
    if (digits != nullptr)
        TTF_CloseFont(digits);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && digits != nullptr;
}

Spot MiniTrackSpot(int number, bool doubleZero)
{
    const int pockets = doubleZero ? 38 : 37;
    const int* wheel = doubleZero ? kWheelDouble : kWheelSingle;
    for (int k = 0; k < pockets; ++k)
        if (wheel[k] == number) {
            const SDL_Rect r = TrackSpot(k, pockets);
            return {r.x, r.y, r.w, r.h};
        }
    return {0, 0, 0, 0};
}

Spot MiniTableSpot(int number, bool doubleZero)
{
    const SDL_Rect r = TableSpot(number, doubleZero);
    return {r.x, r.y, r.w, r.h};
}

} // namespace panelart
