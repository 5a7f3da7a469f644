// The NARO and PERUX player panels' pictures: what they share with the FYO
// and ZELK panels is painted by those painters, the rest is added here.
// These panels cut their buttons, chips and time bar from the full-screen
// table and racetrack pictures at each widget's own place, so their faces
// are painted into those pictures (written before by the style art tool).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PanelArt.h"
#include "PanelArtKit.h"
#include "terminal/gui/styles/NARO/TNaroPlaces.h"
#include "terminal/gui/styles/PERUX/TPeruxPlaces.h"

namespace panelart {
namespace {

namespace fs = std::filesystem;
using kit::Shape;
using kit::SkinSpot;
using kit::PaintSpots;
using kit::kBlue;
using kit::kRed;
using kit::kGreen;
using kit::kGoldFace;
using kit::kChipColours;

// A flat framed picture (backgrounds the panels lay text over).
bool Framed(const fs::path& file, int w, int h, SDL_Color face, SDL_Color frame, int border = 6)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, frame.r, frame.g, frame.b, frame.a));
    SDL_Rect inner = {border, border, w - 2 * border, h - 2 * border};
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
// marks (a thin frame: two digits have the face), the history's balls as
// PNG (the column's or bar's balls, painted before), and the denomination
// chooser at the panel's place for it.
bool StatisticsAndChooser(const std::string& folder, int statW, int statH, const chooser::Place& place)
{
    const fs::path dir(folder);
    const SDL_Color frame{230, 180, 30, 255};
    kit::Painter p(folder);
    kit::PaintChooser(p, place);
    bool ok = true;
    for (const char* stem : {"BlkNum", "RedNum", "GrnNum", "EmptyNum", "BlkNumL", "RedNumL", "GrnNumL"}) {
        SDL_Surface* ball = SDL_LoadBMP((dir / (std::string(stem) + ".bmp")).string().c_str());
        ok = ball != nullptr && IMG_SavePNG(ball, (dir / (std::string(stem) + ".png")).string().c_str()) == 0 && ok;
        if (ball != nullptr)
            SDL_FreeSurface(ball);
    }
    return ok && Framed(dir / "StatisticsWindow.png", statW, statH, {15, 40, 25, 235}, frame) &&
           Framed(dir / "00_StatisticsWindow.png", statW, statH, {15, 40, 25, 235}, frame) &&
           Framed(dir / "HotNum.png", 40, 40, {190, 60, 20, 255}, {200, 200, 200, 255}, 2) &&
           Framed(dir / "ColdNum.png", 40, 40, {20, 60, 190, 255}, {200, 200, 200, 255}, 2) && p.Ok();
}

// The chips at their places; the first one the eraser.
void AddChips(std::vector<SkinSpot>& spots, const int* xs, int count, int y, int w, int h)
{
    for (int k = 0; k < count; ++k)
        spots.push_back({k == 0 ? "X" : "", xs[k], y, w, h, Shape::Chip, kChipColours[k]});
}

// The x of NARO's row of keys under the table, left to right.
constexpr int kNaroRowX[] = {10, 82, 151, 221, 292, 363, 435};

// NARO (1024 x 768): the table picture's buttons, chips, start button,
// denomination button, time bar and the fields behind the balance list and
// the win-number column, with the row of keys of a wheel; the racetrack
// picture's wide-bet selectors and its view button.
std::vector<SkinSpot> NaroTable(bool doubleZero)
{
    std::vector<SkinSpot> table = {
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
    const char* single[] = {"ZERO", "VOISINS", "ORPHE-\nLINS", "TIERS\n5/8", "MAX", "MEMORY", "CASH\nOUT"};
    const char* twin[] = {"VOISINS", "TIERS\n5/8", "ORPHE-\nLINS", "MAX", "MEMORY", "CASH\nOUT"};
    const int keys = doubleZero ? 6 : 7;
    for (int k = 0; k < keys; ++k)
        table.push_back({doubleZero ? twin[k] : single[k], kNaroRowX[k], 686, 65, 66, Shape::Button,
                         k == keys - 1 ? kRed : kBlue});
    return table;
}

std::vector<SkinSpot> NaroTrack()
{
    std::vector<SkinSpot> track = {{"TABLE", 7, 607, 71, 68, Shape::Button, kBlue}};
    const char* wide[] = {"+0", "+1", "+2", "+4", "+6"};
    for (int k = 0; k < 5; ++k)
        track.push_back({wide[k], kNaroRowX[k], 686, 65, 66, Shape::Button, kGreen});
    return track;
}

bool PaintNaroSkin(const std::string& folder)
{
    return PaintSpots(folder, "Screen", "1024", NaroTable(false)) &&
           PaintSpots(folder, "00_Screen", "1024", NaroTable(true)) && PaintSpots(folder, "Track", "1024", NaroTrack()) &&
           PaintSpots(folder, "00_Track", "1024", NaroTrack());
}

// PERUX (1280 x 1024): the racetrack sectors and the neighbours' buttons at
// the top, the time bar, the field behind the balance row, four chips, the
// denomination's plus and minus and the round's buttons along the bottom;
// the racetrack picture's view button and the double-up in the repeat's
// place. Both wheels' pictures alike.
std::vector<SkinSpot> PeruxTable()
{
    std::vector<SkinSpot> table = {
        {"TIERS 5/8", 34, 21, 140, 70, Shape::Button, kBlue},
        {"VOISINS", 180, 21, 140, 70, Shape::Button, kBlue},
        {"ZERO", 34, 96, 140, 70, Shape::Button, kBlue},
        {"ORPHELINS", 180, 96, 140, 70, Shape::Button, kBlue},
        {"1", 1041, 22, 48, 68, Shape::Button, kBlue},
        {"2", 1091, 22, 48, 68, Shape::Button, kBlue},
        {"3", 1140, 22, 48, 68, Shape::Button, kBlue},
        {"4", 1189, 22, 48, 68, Shape::Button, kBlue},
        {"NEIGHBOURS", 1041, 97, 197, 72, Shape::Button, kBlue},
        {"", perux::kWinNumbersFrame.x, perux::kWinNumbersFrame.y, perux::kWinNumbersFrame.w,
         perux::kWinNumbersFrame.h, Shape::Frame, kBlue},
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
    return table;
}

std::vector<SkinSpot> PeruxTrack()
{
    return {{"TABLE", 563, 905, 169, 94, Shape::Button, kBlue}, {"DOUBLE", 913, 905, 169, 94, Shape::Button, kGreen}};
}

bool PaintPeruxSkin(const std::string& folder)
{
    return PaintSpots(folder, "Screen", "1280", PeruxTable()) && PaintSpots(folder, "00_Screen", "1280", PeruxTable()) &&
           PaintSpots(folder, "Track", "1280", PeruxTrack()) && PaintSpots(folder, "00_Track", "1280", PeruxTrack());
}

} // namespace

bool PaintNaroPanel(const std::string& folder)
{
    // Fonts, balls, last win numbers, jackpot backgrounds; the chip font and
    // the double-zero wheel's ring of lights.
    bool ok = PaintFyoPanel(folder) && PaintZelkPanel(folder) && PaintPotDigits(folder);
    // The history column's balls: a red one moved left and a black one
    // moved right both fit its frame, two digits inside each.
    ok = kit::PaintSizedBalls(folder, 32, true, false) && ok;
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
    // The lock's sign fills the table between the time bar and the panel's box.
    fonts.Save("ClientLock.png", 400, 144, [](SDL_Surface* s) { kit::LockAndDoor(s, 0.5); });
    return ok && fonts.Ok() && StatisticsAndChooser(folder, naro::kStatistics.w, naro::kStatistics.h, chooser::kNaro) &&
           PaintNaroSkin(folder);
}

bool PaintPeruxPanel(const std::string& folder)
{
    bool ok = PaintFyoPanel(folder) && PaintZelkPanel(folder) && PaintPotDigits(folder);
    // Seventeen balls and their gaps fill the 665 pixels of the bar.
    ok = kit::PaintSizedBalls(folder, 36, true, false) && ok;
    const fs::path dir(folder);
    // The lock's sign over the table, above the panel's box.
    kit::Painter lock(folder);
    lock.Save("ClientLock.png", 500, 176, [](SDL_Surface* s) { kit::LockAndDoor(s, 0.5); });
    return ok && lock.Ok() && StatisticsAndChooser(folder, perux::kStatistics.w, perux::kStatistics.h, chooser::kPerux) &&
           Framed(dir / "JackpotBack.png", perux::kJackpot.w, perux::kJackpot.h, {20, 20, 30, 255}, {230, 180, 30, 255}) &&
           Framed(dir / "JackpotBackDisabled.png", perux::kJackpot.w, perux::kJackpot.h, {40, 40, 40, 255}, {90, 90, 90, 255}) &&
           // The second level's display, framed in silver.
           Framed(dir / "JackpotBackLevel2.png", perux::kJackpotLevel2.w, perux::kJackpotLevel2.h, {20, 20, 30, 255},
                  {200, 200, 215, 255}) &&
           Framed(dir / "JackpotBackLevel2Disabled.png", perux::kJackpotLevel2.w, perux::kJackpotLevel2.h,
                  {40, 40, 40, 255}, {110, 110, 120, 255}) &&
           Framed(dir / "BonusSpinMsg.png", 596, 596, {20, 40, 90, 235}, {230, 180, 30, 255}) && PaintPeruxSkin(folder);
}

std::vector<std::string> NaroCaptions(bool doubleZero)
{
    return kit::CaptionsOf(NaroTable(doubleZero), NaroTrack());
}

std::vector<std::string> PeruxCaptions(bool)
{
    return kit::CaptionsOf(PeruxTable(), PeruxTrack());
}

} // namespace panelart
