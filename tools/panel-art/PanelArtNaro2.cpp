// The NARO2 player panel's pictures. It shares most of them with the KORVA
// panel (chips, number balls, statistics windows, lock overlay, kiosk
// buttons, the mini views and the win numbers), under its own names in
// places; what is its own (the preset pop-up's places among it) is painted
// here.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "PanelArt.h"
#include "PanelArtKit.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"

namespace panelart {
namespace {

namespace fs = std::filesystem;

struct Look {
    Uint8 r, g, b, a;
};

// A face with a frame of another colour, saved as a PNG.
bool Framed(const fs::path& file, int w, int h, Look face, Look frame, int border)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, frame.r, frame.g, frame.b, frame.a));
    SDL_Rect inner = {border, border, w - 2 * border, h - 2 * border};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, face.r, face.g, face.b, face.a));
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool CopyAs(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
}

using kit::Shape;
using kit::SkinSpot;

// The widgets the panel cuts from its table and racetrack pictures: dark
// faces under the light captions, light faces under the dark ones; the
// start button's caption is painted (the widget has none). On the wheel
// with 00 the racetrack's sector bands carry the panel's own captions, so
// their faces cover the names the board picture has there.
//
// The game message line's field: the racetrack's pictures show its lower
// part, the board's place starting above its end.
const SkinSpot kMessageLine = {"", 240, 321, 800, 36, Shape::Button, kit::kLightFace};

std::vector<SkinSpot> Naro2Table(bool doubleZero)
{
    const kit::Rgba dark = kit::kBlue, light = kit::kLightFace;
    const int kJackpotEnd = naro2::kJackpot.y + naro2::kJackpot.h;
    std::vector<SkinSpot> table = {
        {"", 513, 268, 97, 42, Shape::Button, dark},      {"", 617, 268, 97, 42, Shape::Button, dark},
        {"", 721, 268, 97, 42, Shape::Button, kit::kRed}, {"SOUND", 17, 268, 100, 42, Shape::Button, dark},
        {"", 1183, 725, 89, 89, Shape::Button, dark},     {"", 9, 724, 89, 89, Shape::Button, dark},
        {"", 8, 817, 89, 89, Shape::Button, dark},        {"", 1183, 818, 89, 89, Shape::Button, dark},
        {"", 478, 917, 105, 98, Shape::Button, dark},     {"", 590, 916, 101, 98, Shape::Button, dark},
        {"START", 1203, 0, 77, 58, Shape::Button, kit::kGreen},
        {"", 216, 225, 200, 42, Shape::Button, light},    {"", 16, 226, 200, 40, Shape::Button, light},
        {"", 865, 21, 338, 30, Shape::Button, light},     {"", 118, 268, 100, 42, Shape::Button, light},
        {"", 216, 268, 100, 42, Shape::Button, light},    {"", 316, 267, 100, 42, Shape::Button, light},
        {"", 323, 916, 101, 98, Shape::Button, light},    {"", 700, 917, 101, 98, Shape::Button, light},
        // Light fields under the dark figures: the balance, bet, win and top
        // win, and the game message line. The top win's ends with the
        // jackpot display, which stands over it.
        {"", 998, 68, 242, 44, Shape::Button, light},     {"", 998, 114, 242, 44, Shape::Button, light},
        {"", 998, 162, 242, 44, Shape::Button, light},    {"", 1008, 266, 248, kJackpotEnd - 266, Shape::Button, light},
        kMessageLine,
        // The betting time bar's two looks, as high as the panel cuts them.
        {"", naro2::kTimeBar.x, naro2::kTimeBar.y, naro2::kTimeBar.w, naro2::kTimeBar.h - 1, Shape::Bar, dark},
    };
    // The series keys stand on the wheel with 00 only: the single-zero
    // table keeps the felt in their places.
    if (doubleZero)
        for (const naro2::Key& key : naro2::kSeriesKeys)
            table.push_back({"", key.at.x, key.at.y, key.at.w, key.at.h, Shape::Button, light});
    return table;
}

std::vector<SkinSpot> Naro2Track(bool doubleZero)
{
    const kit::Rgba dark = kit::kBlue, light = kit::kLightFace;
    std::vector<SkinSpot> track = {
        {"", 8, 817, 89, 89, Shape::Button, dark},        {"", 1183, 725, 89, 89, Shape::Button, dark},
        {"", 8, 536, 90, 90, Shape::Button, dark},        {"", 9, 445, 90, 90, Shape::Button, dark},
        {"", 1182, 536, 90, 90, Shape::Button, dark},     {"", 1182, 445, 90, 90, Shape::Button, dark},
        {"", 8, 916, 101, 98, Shape::Button, light},      {"", 113, 916, 101, 98, Shape::Button, light},
        {"", 218, 916, 101, 98, Shape::Button, light},    {"", 323, 916, 101, 98, Shape::Button, light},
        kMessageLine,
    };
    // The single-zero racetrack keeps the board's own sectors and their
    // names.
    const kit::Rgba band{16, 70, 40, 255};
    if (doubleZero)
        for (const naro2::Key& sector : naro2::kTrackSectors)
            track.push_back({"", sector.at.x, sector.at.y, sector.at.w, sector.at.h, Shape::Button, band});
    return track;
}

bool PaintNaro2Skin(const std::string& folder)
{
    bool ok = kit::PaintSpots(folder, "Screen", "1280", Naro2Table(false));
    ok = kit::PaintSpots(folder, "00_Screen", "1280", Naro2Table(true)) && ok;
    ok = kit::PaintSpots(folder, "Track", "1280", Naro2Track(false)) && ok;
    ok = kit::PaintSpots(folder, "00_Track", "1280", Naro2Track(true)) && ok;
    return ok;
}

// The help button's two lines.
constexpr const char* kHelpMark = "?";
constexpr const char* kHelpWord = "HELP";

// The help button's looks: a question mark over its name.
void HelpButton(kit::Painter& p, const char* name, kit::Rgba face, kit::Rgba frame, SDL_Color text)
{
    p.Save(name, 84, 61, [&](SDL_Surface* s) {
        kit::Face(s, face, frame, 3);
        TTF_Font* mark = TTF_OpenFont(kBoldFont, 30);
        TTF_Font* word = TTF_OpenFont(kBoldFont, 12);
        if (mark != nullptr && word != nullptr) {
            SDL_Surface* upper = kit::Canvas(78, 40);
            SDL_Surface* lower = kit::Canvas(78, 16);
            if (upper != nullptr && lower != nullptr) {
                kit::Fill(upper, nullptr, face);
                kit::Fill(lower, nullptr, face);
                kit::Text(upper, mark, kHelpMark, text);
                kit::Text(lower, word, kHelpWord, text);
                SDL_Rect top = {3, 2, 78, 40}, bottom = {3, 39, 78, 16};
                SDL_BlitSurface(upper, nullptr, s, &top);
                SDL_BlitSurface(lower, nullptr, s, &bottom);
            }
            if (upper != nullptr)
                SDL_FreeSurface(upper);
            if (lower != nullptr)
                SDL_FreeSurface(lower);
        }
        if (mark != nullptr)
            TTF_CloseFont(mark);
        if (word != nullptr)
            TTF_CloseFont(word);
    });
}

// What stands in the wheel video's place when the source has none: the
// game's name over a strip of pockets.
// The jackpot display's ground: a dark band under the white minimum-bet
// line, a light field under the pots (the display draws their digits
// black) and the lucky number.
bool PotDisplay(const std::string& folder, const char* name, kit::Rgba frame, kit::Rgba band, kit::Rgba field)
{
    const naro2::Place& at = naro2::kJackpot;
    const int border = 3;
    kit::Painter p(folder);
    p.Save(name, at.w, at.h, [&](SDL_Surface* s) {
        kit::Face(s, band, frame, border);
        const int top = naro2::kLuckyBet.y + naro2::kLuckyBet.h + 1;
        const SDL_Rect pots{border, top, at.w - 2 * border, at.h - top - border};
        kit::Fill(s, &pots, field);
    });
    return p.Ok();
}

// The pot digits and marks, as high as the lowest pot row of the display
// (three levels): the display draws its digits at their pictures' size.
bool PotDigits(const std::string& folder, kit::Rgba gold)
{
    int cell = naro2::kPotLevels[0][0].h;
    for (const auto& levels : naro2::kPotLevels)
        for (const naro2::PotLevel& l : levels)
            if (l.h > 0)
                cell = std::min(cell, l.h);
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    TTF_Font* digits = TTF_OpenFont(kBoldFont, cell - 4);
    if (digits == nullptr) {
        if (!ttfWasUp)
            TTF_Quit();
        return false;
    }
    kit::Painter p(folder);
    const SDL_Color colour{gold.r, gold.g, gold.b, 255};
    const int w = cell * 5 / 6;
    p.Save("JackpotCypherNumbers.png", w, 11 * cell, [&](SDL_Surface* s) { kit::DigitStrip(s, digits, colour); });
    p.Save("JackpotCypherDot.png", w / 2, cell, [&](SDL_Surface* s) { kit::MarkOnBaseline(s, gold, false, digits, cell); });
    p.Save("JackpotCypherComma.png", w / 2, cell,
           [&](SDL_Surface* s) { kit::MarkOnBaseline(s, gold, true, digits, cell); });
    TTF_CloseFont(digits);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok();
}

// The promotion: its title and a row of the wheel's pockets; the band under
// them is left bare for the game phase's words the panel writes there.
void Promo(kit::Painter& p)
{
    p.Save("Promo-LeftUP.png", 398, 201, [](SDL_Surface* s) {
        kit::Face(s, {14, 52, 30, 255}, {230, 180, 30, 255}, 6);
        TTF_Font* title = TTF_OpenFont(kBoldFont, 40);
        SDL_Surface* top = kit::Canvas(380, 70);
        if (title != nullptr && top != nullptr) {
            kit::Fill(top, nullptr, {14, 52, 30, 255});
            kit::Text(top, title, "ROULETTE", {242, 196, 58, 255});
            SDL_Rect a = {9, 18, 380, 70};
            SDL_BlitSurface(top, nullptr, s, &a);
            for (int k = 0; k < 11; ++k) {
                SDL_Rect pocket = {24 + k * 32, 100, 28, 36};
                kit::Fill(s, &pocket, kit::NumberColour(kit::kWheelDouble[k]));
            }
        }
        if (top != nullptr)
            SDL_FreeSurface(top);
        if (title != nullptr)
            TTF_CloseFont(title);
    });
}

// The small racetrack and table of the double-zero game at the size of
// their place (439 x 267): a background with every number, and per number
// a light over its spot, covered and won, on a clear sheet of that size.
// The table's numbers keep the band under them clear (the racetrack view
// writes the LAST WIN line there, 173 to 198).
constexpr int kMiniW = 439, kMiniH = 267;

// The wheel's 38 spots at equal steps along an ellipse, from the top
// clockwise: at equal angles they crowded at its narrow ends, each over its
// neighbours, so a lit spot covered the next ones.
SDL_Rect MiniTrackPlace(int place)
{
    constexpr double kPi = 3.14159265358979, kA = 200, kB = 115;
    constexpr int kSteps = 3800;
    const auto point = [&](double t) { return std::pair{kA * std::cos(t), kB * std::sin(t)}; };
    double total = 0;
    for (int k = 0; k < kSteps; ++k) {
        const auto [x0, y0] = point(2 * kPi * k / kSteps - kPi / 2);
        const auto [x1, y1] = point(2 * kPi * (k + 1) / kSteps - kPi / 2);
        total += std::hypot(x1 - x0, y1 - y0);
    }
    const double wanted = total * place / 38;
    double walked = 0, t = -kPi / 2;
    for (int k = 0; k < kSteps && walked < wanted; ++k) {
        const auto [x0, y0] = point(t);
        t = 2 * kPi * (k + 1) / kSteps - kPi / 2;
        const auto [x1, y1] = point(t);
        walked += std::hypot(x1 - x0, y1 - y0);
    }
    const auto [x, y] = point(t);
    const int cx = 219 + static_cast<int>(std::lround(x)), cy = 130 + static_cast<int>(std::lround(y));
    return {cx - 9, cy - 9, 18, 18};
}

SDL_Rect MiniTablePlace(int n)
{
    if (n == 0 || n == 37)
        return {8, n == 37 ? 38 : 104, 34, 64};
    return {46 + (n - 1) / 3 * 32, 38 + (2 - (n - 1) % 3) * 44, 30, 42};
}

bool MiniViews(const std::string& folder)
{
    kit::Painter p(folder);
    const kit::Rgba gold{230, 180, 30, 255}, white{255, 255, 255, 255};
    for (const bool track : {true, false}) {
        const std::string view = track ? "00MiniTrack/" : "00MiniTable/";
        std::vector<std::pair<int, SDL_Rect>> spots;
        for (int k = 0; k < 38; ++k) {
            const int n = track ? kit::kWheelDouble[k] : k;
            spots.push_back({n, track ? MiniTrackPlace(k) : MiniTablePlace(n)});
        }
        p.Save(view + "Background.png", kMiniW, kMiniH, [&](SDL_Surface* s) {
            kit::Face(s, {10, 50, 25, 255}, gold, 2);
            for (const auto& [n, at] : spots)
                kit::Fill(s, &at, kit::NumberColour(n));
        });
        for (const auto& [n, at] : spots) {
            const std::string light = "MiniLight-" + std::to_string(n) + ".png";
            const SDL_Rect spot = at;
            p.Save(view + "normal/" + light, kMiniW, kMiniH,
                   [&](SDL_Surface* s) { kit::PaintSpot(s, spot, kit::NumberColour(n), gold); });
            p.Save(view + "win/" + light, kMiniW, kMiniH, [&](SDL_Surface* s) { kit::PaintSpot(s, spot, white, gold); });
        }
    }
    return p.Ok();
}

} // namespace

bool PaintNaro2Panel(const std::string& folder)
{
    if (!PaintKorvaPanel(folder) || !PaintKorvaNumbers(folder))
        return false;
    const fs::path root(folder);
    // The preset pop-up at NARO2's size and places, over the KORVA one's.
    kit::Painter popup(folder);
    kit::PaintPresetsPictures(popup, presets::kNaro2);
    // The history's balls in the KORVA looks with a thin ring: two digits
    // of the bar's font have the face.
    const struct {
        const char* stem;
        kit::Rgba c;
    } balls[] = {{"Blk", {20, 20, 20, 255}}, {"Red", {190, 20, 30, 255}}, {"Grn", {20, 130, 50, 255}}};
    for (const auto& b : balls)
        for (const char* size : {"Num", "NumL"}) {
            const kit::Rgba dim{Uint8(b.c.r / 2), Uint8(b.c.g / 2), Uint8(b.c.b / 2), 255};
            popup.Save(std::string(b.stem) + size + "_full.png", 50, 50,
                       [&](SDL_Surface* s) { kit::Ring(s, 0, 0, 50, 50, b.c, {255, 255, 255, 255}, 3); });
            popup.Save(std::string(b.stem) + size + "_empty.png", 50, 50,
                       [&](SDL_Surface* s) { kit::Ring(s, 0, 0, 50, 50, dim, b.c, 3); });
        }
    // The lock's sign between the panel's box and the station's.
    popup.Save("ClientLock.png", naro2::kLockSign.w, naro2::kLockSign.h,
               [](SDL_Surface* s) { kit::LockAndDoor(s, 0.5); });
    bool ok = popup.Ok();
    const Look gold{230, 180, 30, 255};
    const Look night{20, 20, 30, 255};
    const Look grey{90, 90, 90, 255};
    // The help button's three looks and the promo in the video's place.
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    kit::Painter faces(folder);
    const SDL_Color white{255, 255, 255, 255};
    HelpButton(faces, "helpButtonN.png", {30, 90, 160, 255}, {200, 220, 255, 255}, white);
    HelpButton(faces, "helpButtonH.png", {60, 130, 210, 255}, {230, 240, 255, 255}, white);
    HelpButton(faces, "helpButtonD.png", {90, 90, 90, 255}, {120, 120, 120, 255}, {160, 160, 160, 255});
    Promo(faces);
    if (!ttfWasUp)
        TTF_Quit();
    ok = faces.Ok() && PaintNaro2Skin(folder) && ok;
    // The jackpot display: its two backgrounds, the level marker, the pot
    // digits and marks (the gold level's), the still of a won jackpot.
    ok = PotDisplay(folder, "JackpotBack.png", {gold.r, gold.g, gold.b, gold.a}, {night.r, night.g, night.b, night.a},
                    {236, 226, 190, 255}) &&
         ok;
    ok = PotDisplay(folder, "JackpotBackDisabled.png", {grey.r, grey.g, grey.b, grey.a}, {40, 40, 40, 255},
                    {170, 170, 170, 255}) &&
         ok;
    ok = Framed(root / "JackpotSelector.png", 20, 14, gold, gold, 0) && ok;
    ok = Framed(root / "JackpotWin.png", 1280, 1024, night, gold, 8) && ok;
    ok = PotDigits(folder, {gold.r, gold.g, gold.b, gold.a}) && ok;
    // The six chips side by side between the memory button and the
    // screen's right edge.
    kit::Painter chips(folder);
    ok = MiniViews(folder) && kit::PaintInlaidChips(chips, 76) && ok;
    // The last win number of each source kind, in both games, and the
    // picture shown between rounds.
    for (const char* kind : {"WHEEL", "RNG"})
        for (const char* game : {"WinNumbers/", "00_WinNumbers/"}) {
            const fs::path to = root / game / kind;
            for (int n = 0; n <= 37; ++n)
                if (n < 37 || game[0] == '0')
                    ok = CopyAs(root / "WinNumber/WHEEL" / (std::to_string(n) + ".png"),
                                to / ("LastWin" + (n == 37 ? std::string("00") : std::to_string(n)) + ".png")) &&
                         ok;
            ok = Framed(to / "LastWinNone.png", 237, 125, night, gold, 3) && ok;
        }
    return ok;
}

std::vector<std::string> Naro2Captions(bool doubleZero)
{
    std::vector<std::string> captions = kit::CaptionsOf(Naro2Table(doubleZero), Naro2Track(doubleZero));
    captions.push_back(std::string(kHelpMark) + "\n" + kHelpWord);
    return captions;
}

} // namespace panelart
