// The NARO and PERUX player panels' pictures: what they share with the FYO
// and ZELK panels is painted by those painters, the rest is added here.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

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
           Framed(dir / "ClientLock.png", 400, 300, {120, 0, 0, 230}, {255, 200, 0, 255});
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
           Framed(dir / "BonusSpinMsg.png", 596, 596, {20, 40, 90, 235}, {230, 180, 30, 255});
}

} // namespace panelart
