// The NARO and PERUX player panels' pictures: what they share with the FYO
// and ZELK panels is painted by those painters, the rest is added here.
// These panels cut their buttons, chips and time bar from the full-screen
// table and racetrack pictures at each widget's own place, so their faces
// are painted into those pictures (written before by the style art tool).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PanelArt.h"
#include "PanelArtKit.h"

namespace panelart {
namespace {

namespace fs = std::filesystem;

// A flat framed picture (backgrounds the panels lay text over).
bool Framed(const fs::path& file, int w, int h, SDL_Color face, SDL_Color frame)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, frame.r, frame.g, frame.b, frame.a));
    SDL_Rect inner = {6, 6, w - 12, h - 12};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, face.r, face.g, face.b, face.a));
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The same picture under another name (the loader goes by the bytes).
bool CopyAs(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
}

// The statistics window (at the panel's size for it), its hot and cold
// marks, and the denomination chooser at the panel's place for it.
bool StatisticsAndChooser(const std::string& folder, int statW, int statH, const chooser::Place& place)
{
    const fs::path dir(folder);
    const SDL_Color frame{230, 180, 30, 255};
    kit::Painter p(folder);
    kit::PaintChooser(p, place);
    return Framed(dir / "StatisticsWindow.png", statW, statH, {15, 40, 25, 235}, frame) &&
           Framed(dir / "00_StatisticsWindow.png", statW, statH, {15, 40, 25, 235}, frame) &&
           Framed(dir / "HotNum.png", 40, 40, {190, 60, 20, 255}, {255, 255, 255, 255}) &&
           Framed(dir / "ColdNum.png", 40, 40, {20, 60, 190, 255}, {255, 255, 255, 255}) && p.Ok();
}

// What is painted at a widget's place in the table or racetrack picture.
enum class Shape {
    Button,  // a framed face with its caption
    Disc,    // a round button with its caption
    Chip,    // a chip; the widget writes its value on the light inlay
    Frame,   // a dark framed field the panel writes or draws on
    Bar      // the time bar: full in the normal picture, empty in the hover one
};

struct Spot {
    const char* caption;  // lines split by '\n'; empty: the widget has its own
    int x, y, w, h;
    Shape shape;
    kit::Rgba base;
};

// The three pictures a panel cuts its widgets from: normal, pressed or
// marked (hover), disabled.
enum Look { NORMAL, HOVER, DISABLED };

const kit::Rgba kBlue{28, 62, 128, 255};
const kit::Rgba kRed{150, 28, 34, 255};
const kit::Rgba kGreen{24, 120, 60, 255};
const kit::Rgba kGoldFace{242, 196, 58, 255};
const kit::Rgba kChipColours[6] = {{200, 30, 40, 255}, {30, 150, 70, 255}, {30, 80, 190, 255},
                                   {120, 40, 160, 255}, {30, 30, 34, 255}, {220, 120, 20, 255}};

kit::Rgba Shade(kit::Rgba c, int d)
{
    auto clamp = [](int v) { return static_cast<Uint8>(std::max(0, std::min(255, v))); };
    return {clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a};
}

// Lines centred on the surface, in the largest size up to `size` that fits.
void Caption(SDL_Surface* s, const std::string& caption, int size, SDL_Color colour)
{
    std::vector<std::string> lines;
    std::istringstream in(caption);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.empty())
        return;
    TTF_Font* font = nullptr;
    for (; size >= 8; size -= 1) {
        font = TTF_OpenFont(kBoldFont, size);
        if (font == nullptr)
            return;
        int widest = 0;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        if (widest <= s->w - 10 && TTF_FontLineSkip(font) * static_cast<int>(lines.size()) <= s->h - 8)
            break;
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (font == nullptr)
        return;
    const int skip = TTF_FontLineSkip(font);
    int top = (s->h - skip * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        if (glyphs != nullptr) {
            SDL_Rect at = {(s->w - glyphs->w) / 2, top + (skip - glyphs->h) / 2, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, s, &at);
            SDL_FreeSurface(glyphs);
        }
        top += skip;
    }
    TTF_CloseFont(font);
}

// A disc of `inner` inside the surface's own disc, `inset` pixels in.
void Inlay(SDL_Surface* s, kit::Rgba inner, int inset)
{
    SDL_Surface* in = kit::Canvas(s->w - 2 * inset, s->h - 2 * inset);
    if (in == nullptr)
        return;
    kit::Disc(in, inner, inner);
    SDL_Rect at = {inset, inset, in->w, in->h};
    SDL_BlitSurface(in, nullptr, s, &at);
    SDL_FreeSurface(in);
}

// One widget's face in one look; every pixel it covers is opaque, so
// painting it again over itself gives the same picture.
SDL_Surface* PaintSpot(const Spot& spot, Look look)
{
    SDL_Surface* s = kit::Canvas(spot.w, spot.h);
    if (s == nullptr)
        return nullptr;
    kit::Fill(s, nullptr, {0, 0, 0, 0});
    const kit::Rgba grey{70, 72, 74, 255};
    const kit::Rgba face = look == DISABLED ? grey : (look == HOVER ? Shade(spot.base, 50) : spot.base);
    const kit::Rgba frame = look == HOVER ? kGoldFace : (look == DISABLED ? Shade(grey, 40) : Shade(spot.base, 110));
    const SDL_Color text = look == DISABLED ? SDL_Color{150, 150, 150, 255} : SDL_Color{255, 255, 255, 255};
    const int size = std::min({spot.h * 2 / 5, spot.w / 4, 26});
    switch (spot.shape) {
    case Shape::Button:
        kit::Face(s, face, frame, 3);
        Caption(s, spot.caption, size, text);
        break;
    case Shape::Disc:
        kit::Disc(s, face, frame);
        Caption(s, spot.caption, std::min(spot.h / 4, 30), text);
        break;
    case Shape::Chip:
        kit::Disc(s, face, look == HOVER ? kGoldFace : kit::Rgba{245, 245, 240, 255});
        Inlay(s, look == DISABLED ? kit::Rgba{170, 170, 170, 255} : kit::Rgba{250, 248, 240, 255},
              std::min(spot.w, spot.h) / 5);
        // The first chip is the eraser (its value 0 shows no number).
        if (spot.caption[0] == 'X')
            Caption(s, "X", std::min(spot.h / 2, 40), look == DISABLED ? text : SDL_Color{200, 30, 40, 255});
        break;
    case Shape::Frame:
        kit::Face(s, {10, 18, 30, 255}, {230, 180, 30, 255}, 2);
        Caption(s, spot.caption, size, SDL_Color{255, 255, 255, 255});
        break;
    case Shape::Bar:
        if (look == NORMAL)
            kit::Face(s, kGoldFace, {255, 236, 150, 255}, 2);
        else
            kit::Face(s, {18, 28, 22, 255}, {6, 10, 8, 255}, 2);
        break;
    }
    return s;
}

// The spots painted into the pictures "<prefix><Screen|Track><width>_*.png"
// of the folder; a picture the folder lacks is left out (the panel's own
// pictures are painted without the board's).
bool PaintSpots(const std::string& folder, const std::string& prefix, const std::string& width,
                const std::vector<Spot>& spots)
{
    const std::pair<Look, const char*> looks[] = {{NORMAL, "_normal.png"}, {HOVER, "_hover.png"},
                                                  {DISABLED, "_disable_win.png"}};
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    bool ok = true;
    for (const auto& [look, suffix] : looks) {
        const fs::path file = fs::path(folder) / (prefix + width + suffix);
        if (!fs::exists(file))
            continue;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* picture = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded != nullptr)
            SDL_FreeSurface(loaded);
        if (picture == nullptr) {
            ok = false;
            continue;
        }
        for (const Spot& spot : spots) {
            // The time bar is cut from the normal and the hover pictures only.
            if (spot.shape == Shape::Bar && look == DISABLED)
                continue;
            SDL_Surface* face = PaintSpot(spot, look);
            if (face == nullptr) {
                ok = false;
                continue;
            }
            SDL_Rect at = {spot.x, spot.y, spot.w, spot.h};
            SDL_BlitSurface(face, nullptr, picture, &at);
            SDL_FreeSurface(face);
        }
        ok = IMG_SavePNG(picture, file.string().c_str()) == 0 && ok;
        SDL_FreeSurface(picture);
    }
    if (!ttfWasUp)
        TTF_Quit();
    return ok;
}

// The chips at their places; the first one the eraser.
void AddChips(std::vector<Spot>& spots, const int* xs, int count, int y, int w, int h)
{
    for (int k = 0; k < count; ++k)
        spots.push_back({k == 0 ? "X" : "", xs[k], y, w, h, Shape::Chip, kChipColours[k]});
}

// NARO (1024 x 768): the table picture's buttons, chips, start button,
// denomination button, time bar and the fields behind the balance list and
// the win-number column; the racetrack picture's wide-bet selectors and its
// view button.
bool PaintNaroSkin(const std::string& folder)
{
    std::vector<Spot> table = {
        {"", 378, 103, 108, 30, Shape::Button, kBlue},
        {"", 378, 142, 108, 31, Shape::Button, kBlue},
        {"", 378, 175, 108, 36, Shape::Button, kBlue},
        {"REPEAT", 946, 540, 71, 68, Shape::Button, kBlue},
        {"CLEAR", 946, 608, 71, 68, Shape::Button, kBlue},
        {"NEIGH-\nBOURS", 7, 540, 71, 67, Shape::Button, kBlue},
        {"RACE-\nTRACK", 7, 607, 71, 68, Shape::Button, kBlue},
        {"", 390, 14, 88, 88, Shape::Chip, kGoldFace},
        {"START", 796, 73, 153, 153, Shape::Disc, kGreen},
        {"", 491, 12, 211, 198, Shape::Frame, kBlue},
        {"", 23, 15, 55, 258, Shape::Frame, kBlue},
        {"", 82, 250, 620, 30, Shape::Bar, kBlue},
    };
    const int chipX[] = {505, 591, 677, 761, 846, 931};
    AddChips(table, chipX, 6, 674, 85, 85);
    const int rowX[] = {10, 82, 151, 221, 292, 363, 435};
    const char* single[] = {"ZERO", "VOISINS", "ORPHE-\nLINS", "TIERS\n5/8", "MAX", "MEMORY", "CASH\nOUT"};
    const char* twin[] = {"VOISINS", "TIERS\n5/8", "ORPHE-\nLINS", "MAX", "MEMORY", "CASH\nOUT"};
    std::vector<Spot> singleTable = table, twinTable = table;
    for (int k = 0; k < 7; ++k)
        singleTable.push_back({single[k], rowX[k], 686, 65, 66, Shape::Button, k == 6 ? kRed : kBlue});
    for (int k = 0; k < 6; ++k)
        twinTable.push_back({twin[k], rowX[k], 686, 65, 66, Shape::Button, k == 5 ? kRed : kBlue});
    std::vector<Spot> track = {{"TABLE", 7, 607, 71, 68, Shape::Button, kBlue}};
    const char* wide[] = {"+0", "+1", "+2", "+4", "+6"};
    for (int k = 0; k < 5; ++k)
        track.push_back({wide[k], rowX[k], 686, 65, 66, Shape::Button, kGreen});
    return PaintSpots(folder, "Screen", "1024", singleTable) && PaintSpots(folder, "00_Screen", "1024", twinTable) &&
           PaintSpots(folder, "Track", "1024", track) && PaintSpots(folder, "00_Track", "1024", track);
}

// PERUX (1280 x 1024): the racetrack sectors and the neighbours' buttons at
// the top, the time bar, the field behind the balance row, four chips, the
// denomination's plus and minus and the round's buttons along the bottom;
// the racetrack picture's view button and the double-up in the repeat's place.
bool PaintPeruxSkin(const std::string& folder)
{
    std::vector<Spot> table = {
        {"TIERS 5/8", 34, 21, 140, 70, Shape::Button, kBlue},
        {"VOISINS", 180, 21, 140, 70, Shape::Button, kBlue},
        {"ZERO", 34, 96, 140, 70, Shape::Button, kBlue},
        {"ORPHELINS", 180, 96, 140, 70, Shape::Button, kBlue},
        {"1", 1041, 22, 48, 68, Shape::Button, kBlue},
        {"2", 1091, 22, 48, 68, Shape::Button, kBlue},
        {"3", 1140, 22, 48, 68, Shape::Button, kBlue},
        {"4", 1189, 22, 48, 68, Shape::Button, kBlue},
        {"NEIGHBOURS", 1041, 97, 197, 72, Shape::Button, kBlue},
        {"", 347, 18, 665, 64, Shape::Frame, kBlue},
        {"", 351, 100, 595, 39, Shape::Bar, kBlue},
        {"", 381, 816, 880, 68, Shape::Frame, kBlue},
        {"", 218, 914, 148, 30, Shape::Frame, kBlue},
        {"-", 198, 950, 91, 48, Shape::Button, kBlue},
        {"+", 293, 950, 91, 48, Shape::Button, kBlue},
        {"CASH OUT", 23, 905, 169, 94, Shape::Button, kRed},
        {"STATISTICS", 392, 907, 163, 88, Shape::Button, kBlue},
        {"RACETRACK", 563, 905, 169, 94, Shape::Button, kBlue},
        {"CLEAR", 738, 905, 169, 94, Shape::Button, kBlue},
        {"REPEAT", 913, 905, 169, 94, Shape::Button, kBlue},
        {"START", 1088, 905, 169, 94, Shape::Button, kGreen},
    };
    const int chipX[] = {29, 111, 192, 273};
    AddChips(table, chipX, 4, 811, 82, 81);
    const std::vector<Spot> track = {{"TABLE", 563, 905, 169, 94, Shape::Button, kBlue},
                                     {"DOUBLE", 913, 905, 169, 94, Shape::Button, kGreen}};
    return PaintSpots(folder, "Screen", "1280", table) && PaintSpots(folder, "00_Screen", "1280", table) &&
           PaintSpots(folder, "Track", "1280", track) && PaintSpots(folder, "00_Track", "1280", track);
}

} // namespace

bool PaintNaroPanel(const std::string& folder)
{
    // Fonts, balls, last win numbers, jackpot backgrounds; the chip font and
    // the double-zero wheel's ring of lights.
    bool ok = PaintFyoPanel(folder) && PaintZelkPanel(folder) && PaintPotDigits(folder);
    const fs::path dir(folder);
    for (int light = 1; ok && light <= 38; ++light)
        for (const char* state : {"b", "r", "w"}) {
            char stem[32];
            std::snprintf(stem, sizeof stem, "00Elipsa/elipsa%02d%s", light, state);
            ok = CopyAs(dir / (std::string(stem) + ".gif"), dir / (std::string(stem) + ".png")) && ok;
        }
    // The statistics window's plain (not bold) numbers.
    kit::Painter fonts(folder);
    fonts.Copy(kSansFont, "AppFontNoBld.ttf");
    return ok && fonts.Ok() && StatisticsAndChooser(folder, 1019, 572, chooser::kNaro) &&
           Framed(dir / "ClientLock.png", 400, 300, {120, 0, 0, 230}, {255, 200, 0, 255}) && PaintNaroSkin(folder);
}

bool PaintPeruxPanel(const std::string& folder)
{
    bool ok = PaintFyoPanel(folder) && PaintZelkPanel(folder) && PaintPotDigits(folder);
    const fs::path dir(folder);
    // The win-number bar's balls as PNG.
    for (const char* stem : {"BlkNum", "RedNum", "GrnNum", "EmptyNum", "BlkNumL", "RedNumL", "GrnNumL"}) {
        SDL_Surface* ball = SDL_LoadBMP((dir / (std::string(stem) + ".bmp")).string().c_str());
        ok = ball != nullptr && IMG_SavePNG(ball, (dir / (std::string(stem) + ".png")).string().c_str()) == 0 && ok;
        if (ball != nullptr)
            SDL_FreeSurface(ball);
    }
    return ok && StatisticsAndChooser(folder, 1185, 662, chooser::kPerux) &&
           Framed(dir / "ClientLock.png", 722, 665, {120, 0, 0, 230}, {255, 200, 0, 255}) &&
           Framed(dir / "JackpotBack.png", 254, 157, {20, 20, 30, 255}, {230, 180, 30, 255}) &&
           Framed(dir / "JackpotBackDisabled.png", 254, 157, {40, 40, 40, 255}, {90, 90, 90, 255}) &&
           Framed(dir / "BonusSpinMsg.png", 596, 596, {20, 40, 90, 235}, {230, 180, 30, 255}) && PaintPeruxSkin(folder);
}

} // namespace panelart
