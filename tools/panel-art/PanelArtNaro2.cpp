// The NARO2 player panel's pictures. It shares most of them with the KORVA
// panel (chips, number balls, statistics windows, lock overlay, kiosk
// buttons, the mini views and the win numbers), under its own names in
// places; what is its own (the preset pop-up's places among it) is painted
// here.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "PanelArt.h"
#include "PanelArtKit.h"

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

} // namespace

bool PaintNaro2Panel(const std::string& folder)
{
    if (!PaintKorvaPanel(folder) || !PaintKorvaNumbers(folder))
        return false;
    const fs::path root(folder);
    // The preset pop-up at NARO2's size and places, over the KORVA one's.
    kit::Painter popup(folder);
    kit::PaintPresetsPictures(popup, presets::kNaro2);
    bool ok = popup.Ok();
    const Look gold{230, 180, 30, 255};
    const Look night{20, 20, 30, 255};
    const Look grey{90, 90, 90, 255};
    // The help button's three looks and the promo in the video's place.
    ok = Framed(root / "helpButtonN.png", 87, 64, {30, 90, 160, 255}, {200, 220, 255, 255}, 3) && ok;
    ok = Framed(root / "helpButtonH.png", 87, 64, {60, 130, 210, 255}, {230, 240, 255, 255}, 3) && ok;
    ok = Framed(root / "helpButtonD.png", 87, 64, grey, {120, 120, 120, 255}, 3) && ok;
    ok = Framed(root / "Promo-LeftUP.png", 398, 201, {25, 60, 35, 255}, gold, 6) && ok;
    // The jackpot display: its two backgrounds, the level marker, the pot
    // digits and marks (the gold level's), the still of a won jackpot.
    ok = Framed(root / "JackpotBack.png", 414, 97, night, gold, 3) && ok;
    ok = Framed(root / "JackpotBackDisabled.png", 414, 97, {40, 40, 40, 255}, grey, 3) && ok;
    ok = Framed(root / "JackpotSelector.png", 20, 14, gold, gold, 0) && ok;
    ok = Framed(root / "JackpotWin.png", 1280, 1024, night, gold, 8) && ok;
    ok = CopyAs(root / "Fonts/GoldNumbersSmall.png", root / "JackpotCypherNumbers.png") && ok;
    ok = CopyAs(root / "Fonts/GoldDot.png", root / "JackpotCypherDot.png") && ok;
    ok = CopyAs(root / "Fonts/GoldComma.png", root / "JackpotCypherComma.png") && ok;
    // The small racetrack and table of the double-zero game: one light per
    // number, covered and won.
    for (const char* view : {"00MiniTrack/", "00MiniTable/"}) {
        ok = CopyAs(root / view / "BG00.png", root / view / "Background.png") && ok;
        for (int n = 0; n <= 37; ++n) {
            const std::string nn = (n <= 9 ? "0" : "") + std::to_string(n) + ".png";
            const std::string light = "MiniLight-" + std::to_string(n) + ".png";
            ok = CopyAs(root / view / "Normal" / nn, root / view / "normal" / light) && ok;
            ok = CopyAs(root / view / "Win" / nn, root / view / "win" / light) && ok;
        }
    }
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

} // namespace panelart
